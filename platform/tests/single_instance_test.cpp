/*
 * Tests the folder checks, the lock and the socket against the real file system. XDG_RUNTIME_DIR
 * and TMPDIR must be set, and the tests create and delete entries below them. The last two tests
 * use different instance names, so neither meets the other's lock or socket.
 */
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtTest/QTest>

#include <sys/stat.h>

#include "platform/src/single_instance.h"

using namespace korvella::platform;

namespace {

// Qt reports the owner's rights and the current user's rights as separate flags, so a 0700 folder
// of ours shows both sets.
QFile::Permissions ownerOnly() {
  return QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
}

}  // namespace

TEST(SingleInstance, RuntimeFolderIsPrivateEvenWhenItExistedOpen) {
  const QString expected = QDir(qEnvironmentVariable("XDG_RUNTIME_DIR")).filePath("korvella");
  QDir().mkpath(expected);
  ::chmod(QFile::encodeName(expected).constData(), 0755);
  const auto folder = privateRuntimeFolder();
  ASSERT_TRUE(folder);
  EXPECT_EQ(*folder, expected);
  EXPECT_EQ(QFileInfo(*folder).permissions(), ownerOnly());
}

TEST(SingleInstance, SymlinkedRuntimeFolderIsRefusedForTheCacheFolder) {
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  const QString link = QDir(runtime).filePath("korvella");
  // Clears a real folder left by an earlier test, because QFile::link fails when the name is
  // already taken.
  QDir(link).removeRecursively();
  QFile::remove(link);
  const QString elsewhere = QDir(qEnvironmentVariable("TMPDIR")).filePath("open-folder");
  QDir().mkpath(elsewhere);
  ASSERT_TRUE(QFile::link(elsewhere, link));
  const auto folder = privateRuntimeFolder();
  ASSERT_TRUE(folder);
  // The link target is an ordinary folder of the same user, so only the refusal to follow links
  // can lead to the cache folder.
  EXPECT_TRUE(folder->startsWith(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)))
      << folder->toStdString();
  EXPECT_EQ(QFileInfo(*folder).permissions(), ownerOnly());
  // Otherwise later calls would still meet the link and use the cache folder.
  QFile::remove(link);
}

TEST(SingleInstance, SecondHolderForwardsArgumentsToTheFirst) {
  SingleInstance first("com.korvella.test");
  ASSERT_EQ(first.acquire(), SingleInstance::Role::first);
  ASSERT_TRUE(first.listen());
  QStringList received;
  QObject::connect(&first, &SingleInstance::argumentsReceived, [&](const QStringList& a) { received = a; });

  SingleInstance second("com.korvella.test");
  // Both objects live in one process, yet the lock still counts as held because its owner is
  // alive.
  ASSERT_EQ(second.acquire(), SingleInstance::Role::second);
  // forward() blocks, so it runs where the first one's event loop can still accept: a helper thread.
  bool forwarded = false;
  std::unique_ptr<QThread> thread(QThread::create([&] {
    forwarded = second.forward({"korvella://invite-code?code=Ab1", "ü"});
  }));
  thread->start();
  // Waiting here runs the event loop, which the first instance needs to accept and read the
  // connection.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !received.isEmpty(); }, 10000));
  // The arguments can arrive before forward() returns, so the thread must finish before its result
  // is read.
  thread->wait();
  EXPECT_TRUE(forwarded);
  // The non-ASCII argument checks that text survives the JSON round trip.
  EXPECT_EQ(received, QStringList({"korvella://invite-code?code=Ab1", "ü"}));
}

TEST(SingleInstance, ForwardWithoutARunningInstanceGivesUp) {
  SingleInstance lone("com.korvella.lonely");
  ASSERT_EQ(lone.acquire(), SingleInstance::Role::first);
  // The lock is held but listen() was never called, so each connection attempt fails until the 200
  // ms run out.
  EXPECT_FALSE(lone.forward({"x"}, 200));
}
