// The database and its side files are the signed-in local account's alone: made 0600 in 0700 folders, and narrowed
// when an older build left them wider.
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "data_access_layer/src/database/sql/sql_database.h"
#include "data_access_layer/src/database/tests/db_test_support.h"

namespace korvella::db {
namespace {

using testing::await;

mode_t modeOf(const QString& path) {
  struct stat info {};
  if (::stat(QFile::encodeName(path).constData(), &info) != 0) return 07777;
  return info.st_mode & 0777;
}

void openAndWrite(const QString& path) {
  SqlDatabase db{SqlDatabase::Config{path.toStdString(), [](Connection& c) { c.exec("PRAGMA journal_mode=WAL"); },
                                     [](Connection& c) { c.exec("CREATE TABLE IF NOT EXISTS t (x TEXT)"); }, "modes"}};
  await(db.run([](Connection& c) { c.exec("INSERT INTO t VALUES ('secret')"); }));
  // -wal and -shm exist while the connection is open.
  EXPECT_EQ(modeOf(path + "-wal"), 0600u);
  EXPECT_EQ(modeOf(path + "-shm"), 0600u);
  await(db.close());
}

class FileModesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    // Only the modes the client sets may keep another account out, not the temporary folder's own.
    ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
  }
  QTemporaryDir dir;
  QString folder() const { return dir.filePath("data/users/42"); }
  QString file() const { return folder() + "/db.sqlite"; }
};

TEST_F(FileModesTest, AFreshDatabaseAndItsFoldersAreTheAccountsAlone) {
  const mode_t old = ::umask(022);
  openAndWrite(file());
  ::umask(old);
  EXPECT_EQ(modeOf(file()), 0600u);
  EXPECT_EQ(modeOf(folder()), 0700u);
  EXPECT_EQ(modeOf(dir.filePath("data/users")), 0700u);
  EXPECT_EQ(modeOf(dir.filePath("data")), 0700u);
}

TEST_F(FileModesTest, ADatabaseAnOlderBuildLeftReadableIsNarrowedOnOpen) {
  openAndWrite(file());
  for (const QString& path : {file(), file() + "-wal", file() + "-shm"}) {
    QFile f(path);
    if (!f.exists()) {
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ::chmod(QFile::encodeName(path).constData(), 0644);
  }
  ::chmod(QFile::encodeName(folder()).constData(), 0755);
  openAndWrite(file());
  EXPECT_EQ(modeOf(file()), 0600u);
  EXPECT_EQ(modeOf(folder()), 0700u);
}

// Root reads every file whatever its mode: the check runs in a child that has become `nobody`.
TEST_F(FileModesTest, AnotherLocalAccountCannotReadTheFile) {
  openAndWrite(file());
  const passwd* nobody = ::getpwnam("nobody");
  if (::geteuid() != 0 || !nobody) GTEST_SKIP() << "needs root to act as another account";
  // Even with a folder left open to all, the file's own mode keeps it out.
  ::chmod(QFile::encodeName(dir.filePath("data")).constData(), 0755);
  ::chmod(QFile::encodeName(dir.filePath("data/users")).constData(), 0755);
  ::chmod(QFile::encodeName(folder()).constData(), 0755);
  const QByteArray path = QFile::encodeName(file());
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0) ::_exit(2);
    const int fd = ::open(path.constData(), O_RDONLY);
    ::_exit(fd < 0 && errno == EACCES ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "2: could not become nobody; 1: nobody opened the file";
}

}  // namespace
}  // namespace korvella::db
