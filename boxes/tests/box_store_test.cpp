// The box file: durability of un-awaited writes, compaction, interrupted and corrupted logs.
#include <gtest/gtest.h>

#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QSysInfo>
#include <QtCore/QTemporaryDir>

#include "boxes/src/box_adapters.h"
#include "boxes/src/box_store.h"
#include "tools/testing/await.h"

namespace korvella::boxes {
namespace {

using korvella::testing::await;

class BoxStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { ensureBoxAdapters(); }
  QTemporaryDir dir;
};

TEST_F(BoxStoreTest, WriteMadeJustBeforeCloseIsPresentAfterReopening) {
  {
    BoxStore store(dir.path());
    auto box = store.openBox("b");
    auto pending = box->put("k", BoxValue::of(LastMessageState{7, "t", "a", 0}));  // not awaited
    (void)pending;
    await(store.closeAll());
  }
  BoxStore store(dir.path());
  auto box = store.openBox("b");
  ASSERT_TRUE(box->get("k"));
  EXPECT_EQ(box->get("k")->as<LastMessageState>().messageId, 7);
}

TEST_F(BoxStoreTest, AwaitedWriteIsOnDiskBeforeClose) {
  BoxStore store(dir.path());
  auto box = store.openBox("b");
  await(box->put("key", BoxValue("value")));
  QFile f(store.boxPath("b"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.readAll().contains("value"));
}

TEST_F(BoxStoreTest, OpenCompactsALogFarLongerThanItsLiveEntries) {
  {
    BoxStore store(dir.path());
    auto box = store.openBox("b", {.compactMinDead = 10});
    for (int i = 0; i < 50; ++i) await(box->put("k", BoxValue(int64_t{i})));
    await(box->remove("gone"));
    await(store.closeAll());
  }
  const auto sizeBefore = QFile(dir.filePath("b.box")).size();
  BoxStore store(dir.path());
  auto box = store.openBox("b", {.compactMinDead = 10});
  EXPECT_EQ(box->logEntries(), 1u);
  EXPECT_LT(QFile(dir.filePath("b.box")).size(), sizeBefore);
  EXPECT_EQ(box->get("k")->asInt(), 49);
}

TEST_F(BoxStoreTest, ALogEndingInsideAnEntryKeepsTheEntriesBeforeIt) {
  {
    BoxStore store(dir.path());
    auto box = store.openBox("b");
    await(box->put("a", BoxValue("1")));
    await(box->put("b", BoxValue("2")));
    await(store.closeAll());
  }
  QFile::resize(dir.filePath("b.box"), QFile(dir.filePath("b.box")).size() - 3);
  {
    BoxStore store(dir.path());
    auto box = store.openBox("b");
    EXPECT_EQ(box->keys(), std::vector<std::string>{"a"});
    await(box->put("c", BoxValue("3")));  // lands after the cut, not after the garbage
    await(store.closeAll());
  }
  BoxStore store(dir.path());
  EXPECT_EQ(store.openBox("b")->keys(), (std::vector<std::string>{"a", "c"}));
}

TEST_F(BoxStoreTest, UnreadableFilesAreReportedAsSuch) {
  {
    BoxStore store(dir.path());
    await(store.openBox("b")->put("a", BoxValue("some text")));
    await(store.closeAll());
  }
  QFile f(dir.filePath("b.box"));
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  QByteArray all = f.readAll();
  all[all.size() - 2] = static_cast<char>(all[all.size() - 2] ^ 0x55);
  f.seek(0);
  f.write(all);
  f.close();
  BoxStore store(dir.path());
  EXPECT_THROW(store.openBox("b"), BoxUnreadableError);
  // A value the typed box cannot hold.
  await(store.openBox("t")->put("x", BoxValue("text")));
  await(store.closeAll());
  BoxStore again(dir.path());
  BoxOpenOptions typed{.check = TypedBox<bool>::check()};
  EXPECT_THROW(again.openBox("t", typed), BoxUnreadableError);
}

// A lock file as a holder writes it: process id, program name, host.
void writeLock(const QString& path, const QByteArray& text, qint64 ageSeconds = 10) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(text);
  f.close();
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds), QFileDevice::FileModificationTime));
}

QByteArray lockNaming(qint64 pid) {
  const QString program = QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid))).fileName();
  return QByteArray::number(pid) + "\n" + program.toUtf8() + "\n" + QSysInfo::machineHostName().toUtf8() + "\n";
}

TEST_F(BoxStoreTest, ALockNamingNoLiveProcessIsTakenOver) {
  QProcess gone;
  gone.start(QStringLiteral("true"), {});
  ASSERT_TRUE(gone.waitForFinished(5000));
  const std::pair<const char*, QByteArray> leftovers[] = {
      {"empty, left by a start killed while creating it", QByteArray()},
      {"no process id", QByteArray("garbage\n")},
      {"a process that has ended", lockNaming(gone.processId())},
  };
  for (const auto& [what, text] : leftovers) {
    SCOPED_TRACE(what);
    writeLock(dir.filePath("b.lock"), text);
    BoxStore store(dir.path());
    auto box = store.openBox("b");
    ASSERT_TRUE(box->isOpen());
    await(box->put("k", BoxValue("v")));
    await(store.closeAll());
  }
  BoxStore store(dir.path());
  EXPECT_EQ(store.openBox("b")->get("k")->asText(), "v");
}

TEST_F(BoxStoreTest, ALiveHolderKeepsTheLockUntilItEnds) {
  QProcess holder;
  holder.start(QStringLiteral("sleep"), {QStringLiteral("30")});
  ASSERT_TRUE(holder.waitForStarted(5000));
  writeLock(dir.filePath("b.lock"), lockNaming(holder.processId()));
  {
    BoxStore store(dir.path());
    EXPECT_THROW(store.openBox("b"), BoxIoError);
  }
  // An empty lock being created just now by a starting process is not taken either.
  writeLock(dir.filePath("c.lock"), QByteArray(), 0);
  {
    BoxStore store(dir.path());
    EXPECT_THROW(store.openBox("c"), BoxIoError);
  }
  holder.kill();
  ASSERT_TRUE(holder.waitForFinished(5000));
  BoxStore store(dir.path());
  EXPECT_TRUE(store.openBox("b")->isOpen());
}

TEST_F(BoxStoreTest, EncryptedBoxHoldsNoPlainTextAndNeedsItsKey) {
  BoxKey key(32, '\x11');
  {
    BoxStore store(dir.path());
    auto box = store.openBox("s", {.key = key, .requireEncrypted = true});
    await(box->put("42privateKey", BoxValue("very-secret-material")));
    await(store.closeAll());
  }
  QFile f(dir.filePath("s.box"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  QByteArray raw = f.readAll();
  EXPECT_FALSE(raw.contains("very-secret-material"));
  EXPECT_FALSE(raw.contains("privateKey"));
  BoxStore store(dir.path());
  EXPECT_THROW(store.openBox("s", {.key = BoxKey(32, '\x22'), .requireEncrypted = true}), BoxUnreadableError);
  EXPECT_EQ(store.openBox("s", {.key = key, .requireEncrypted = true})->get("42privateKey")->asText(),
            "very-secret-material");
}

TEST_F(BoxStoreTest, ChangesAreSignalledAndClosedBoxesRefuseAccess) {
  BoxStore store(dir.path());
  auto box = store.openBox("b");
  std::vector<std::pair<QString, bool>> seen;
  QObject::connect(box.get(), &Box::changed, [&](const QString& k, bool deleted) { seen.emplace_back(k, deleted); });
  await(box->put("a", true));
  await(box->remove("a"));
  EXPECT_EQ(seen, (std::vector<std::pair<QString, bool>>{{"a", false}, {"a", true}}));
  await(box->close());
  EXPECT_THROW(box->get("a"), BoxClosedError);
  EXPECT_THROW((void)box->put("a", true), BoxClosedError);
}

}  // namespace
}  // namespace korvella::boxes
