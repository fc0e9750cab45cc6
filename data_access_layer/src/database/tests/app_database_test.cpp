/*
 * Exercises AppDatabase against real files in a temporary directory: schema, encryption, version
 * checks, write order, expiry, threads and shutdown. Tests often open the same user id several
 * times, because what one instance leaves on disk is what the next must find or refuse. Work is
 * queued through the database or its DAOs and awaited; where a task is deliberately not awaited,
 * the order of the queue is what is being tested. The current database is state shared by the
 * whole process, so the last test depends on what ran before it.
 */
#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QThread>

#include <set>

#include "data_access_layer/src/database/dao/provider_storage_dao.h"
#include "data_access_layer/src/database/tests/db_test_support.h"

namespace korvella::db {
namespace {

using testing::await;

std::string scalarText(AppDatabase& db, const std::string& sql) {
  auto rows = await(db.sql().query({sql, {}}));
  const auto& v = rows.at(0).values().at(0);
  if (auto* s = std::get_if<std::string>(&v)) return *s;
  if (auto* i = std::get_if<int64_t>(&v)) return std::to_string(*i);
  return "NULL";
}

// Gives the exception's message, or an empty text when the task succeeds, so a search for an
// expected message also fails if nothing was thrown.
std::string errorOf(QCoro::Task<std::vector<Row>>&& task) {
  try {
    await(std::move(task));
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

// Every settings() call hands over the same directory and clock, so databases opened one after
// another in a test share their files and their time.
class AppDatabaseTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  testing::TestClock clock;
  DatabaseSettings settings(std::string key = {}) { return testing::testSettings(dir, clock, std::move(key)); }
};

TEST_F(AppDatabaseTest, NewFileHasTheSchemaWalAndCipherSettings) {
  AppDatabase db("42", settings());
  EXPECT_EQ(db.path(), QDir(dir.path()).filePath("42-15.sqlite").toStdString());
  EXPECT_EQ(scalarText(db, "PRAGMA user_version"), "17");
  EXPECT_EQ(scalarText(db, "PRAGMA journal_mode"), "wal");
  EXPECT_EQ(scalarText(db, "PRAGMA foreign_keys"), "1");
  EXPECT_EQ(scalarText(db, "PRAGMA cipher"), "sqlcipher");
  EXPECT_EQ(scalarText(db, "PRAGMA legacy"), "4");

  std::set<std::string> indices;
  // SQLite creates the sqlite_autoindex entries itself for key and unique constraints, so they are
  // left out and just the named indices are compared.
  for (const auto& row : await(db.sql().query(
           {"SELECT name FROM sqlite_master WHERE type = 'index' AND name NOT LIKE 'sqlite_autoindex%'", {}})))
    indices.insert(std::get<std::string>(row["name"]));
  EXPECT_EQ(indices, (std::set<std::string>{"indices", "channel_id", "community_id"}));

  std::vector<std::string> tablesInOrder;
  // Ordering by rowid lists the tables as they were created, which must match the registry order.
  // The full-text tables and message_sizes are filtered out because they are not expected among
  // the registry's tables.
  for (const auto& row : await(db.sql().query(
           {"SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'messages_fts%' AND "
            "name != 'message_sizes' ORDER BY rowid", {}})))
    tablesInOrder.push_back(std::get<std::string>(row["name"]));
  std::vector<std::string> expected;
  for (const auto& entity : AppDatabase::allSchemaEntities())
    if (std::holds_alternative<TableSpec>(entity)) expected.push_back(entityName(entity));
  EXPECT_EQ(tablesInOrder, expected);
  // The comparison above would still pass if a table vanished from the registry and the file
  // together; the fixed count catches that.
  EXPECT_EQ(expected.size(), 17u);
  EXPECT_EQ(scalarText(db, "SELECT count(*) FROM sqlite_master WHERE name IN ('messages_fts', 'messages_fts_delete')"),
            "2");
  // Creating the full-text table again leaves it as it was.
  EXPECT_NO_THROW(await(db.createFtsTable()));
  await(db.close());
}

TEST_F(AppDatabaseTest, FileIsUnreadableWithoutTheKeyAndReopensWithIt) {
  {
    // The inner scope ends this instance before the raw file is examined and reopened below.
    AppDatabase db("42", settings());
    await(db.providerStorageDao().insertRow(ProviderStorageData{"theme", "{\"dark\":true}", {}, {}}.toCompanion()));
    await(db.close());
  }
  const QString file = QDir(dir.path()).filePath("42-15.sqlite");
  ASSERT_TRUE(QFile::exists(file));
  QFile raw(file);
  ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
  // A plain SQLite file starts with this text in its 16-byte header, while in an encrypted file
  // those bytes must not show it.
  EXPECT_FALSE(raw.read(16).startsWith("SQLite format 3"));

  QProcess cli;
  // Needs a sqlite3 program on the path; if it cannot start, the wait returns false and the test
  // stops there.
  cli.start("sqlite3", {file, "SELECT count(*) FROM sqlite_master;"});
  ASSERT_TRUE(cli.waitForFinished(10000));
  EXPECT_NE(cli.exitCode(), 0);
  EXPECT_TRUE(cli.readAllStandardError().contains("not a database"));

  {
    AppDatabase db("42", settings());
    auto row = await(db.providerStorageDao().getRow("theme"));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->json, "{\"dark\":true}");
    await(db.close());
  }
  // Constructing with another key does not throw. The failure comes out of the first awaited
  // statement, so that is where the message is looked for.
  AppDatabase wrong("42", settings("not-the-key"));
  const auto first = errorOf(wrong.sql().query({"SELECT 1 FROM provider_storage", {}}));
  EXPECT_NE(first.find("cannot be decrypted: the key is wrong"), std::string::npos) << first;
  // The failed open stays failed for every later statement.
  EXPECT_EQ(errorOf(wrong.sql().query({"SELECT 1", {}})), first);
}

TEST_F(AppDatabaseTest, RefusesSchemaVersionsItCannotOpen) {
  struct Case {
    int version;
    std::string error;
  };
  const std::vector<Case> cases{
      {18, "Migration steps can only upgrade: the file has schema version 18"},
      {-1, "Unknown migration from -1"},
  };
  {
    AppDatabase db("7", settings());
    // Running a statement makes sure the file exists with its normal version before the cases
    // start to alter it.
    await(db.sql().exec("SELECT 1"));
    await(db.close());
  }
  // Each round opens the file normally, stamps a version on it and closes it, then expects the
  // next open to fail. 18 lies above the current 17 and would need a downgrade; -1 is below it but
  // no migration starts there.
  for (const auto& c : cases) {
    {
      AppDatabase db("7", settings());
      await(db.sql().exec("PRAGMA user_version = " + std::to_string(c.version)));
      await(db.close());
    }
    // The version now set makes the next open fail; the raw connection puts 17 back.
    AppDatabase db("7", settings());
    const auto error = errorOf(db.sql().query({"SELECT 1", {}}));
    EXPECT_NE(error.find(c.error), std::string::npos) << c.version << ": " << error;
    await(db.close());
    // A bare connection skips AppDatabase's version check, so it can read the stamped value and
    // show that the refused open did not alter it.
    Connection raw;
    raw.open(db.path());
    AppDatabase::setUpConnection(raw, DatabaseSettings{}.key);
    EXPECT_EQ(std::get<int64_t>(raw.query("PRAGMA user_version").at(0)["user_version"]), c.version) << "left as it was";
    // Without this the next round's first open would itself be refused, and its version could not
    // be set.
    raw.exec("PRAGMA user_version = 17");
  }
}

// The id becomes part of the file name, so "../42" would lead out of the directory. Unlike a wrong
// key, a bad id is refused by the constructor itself.
TEST_F(AppDatabaseTest, UserIdMustBeDecimalDigits) {
  for (const std::string id : {"", "../42", "42/x", "4 2", "-42", "42a"}) {
    EXPECT_THROW(AppDatabase(id, settings()), SqlError) << id;
  }
  // The refusals must come before any file or folder is created.
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

TEST_F(AppDatabaseTest, WritesQueuedBeforeCloseAreOnDiskAfterReopen) {
  databaseSettings() = settings();
  auto first = AppDatabase::defaults("42");
  std::vector<QCoro::Task<>> pending;
  for (int i = 0; i < 50; ++i)
    pending.push_back(first->providerStorageDao().insertRow(
        ProviderStorageData{"k" + std::to_string(i), "{}", {}, {}}.toCompanion()));
  pending.clear();  // nobody waits for them
  first->providerStorageDao().clear();
  // Queued after the clear, this row must survive, while k49, queued before it, must be gone.
  // Together the two lookups show that the writes ran in the order they were queued.
  auto last = first->providerStorageDao().insertRow(ProviderStorageData{"last", "{}", {}, {}}.toCompanion());
  // Dropped without awaiting close(), while writes may still be queued; they have to land
  // regardless.
  first.reset();

  // The same user again: the earlier instance closes in the background and
  // the new one opens only after that.
  auto second = AppDatabase::defaults("42");
  EXPECT_EQ(&currentDatabase(), second.get());
  auto& dao = second->providerStorageDao();
  EXPECT_TRUE(await(dao.getRow("last")));
  EXPECT_FALSE(await(dao.getRow("k49"))) << "the clear ran after the upserts, in order";
  await(second->close());
}

TEST_F(AppDatabaseTest, OpenPurgesExpiredProviderState) {
  {
    AppDatabase db("9", settings());
    auto& dao = db.providerStorageDao();
    await(dao.insertRow(ProviderStorageData{"old", "{}", clock.now->load() + 10, {}}.toCompanion()));
    await(dao.insertRow(ProviderStorageData{"kept", "{}", clock.now->load() + 1000, {}}.toCompanion()));
    await(db.close());
  }
  // Time moves 500 on: "old", due at +10, is now past its expiry, while "kept", due at +1000, has
  // 500 left.
  clock.now->fetch_add(500);
  AppDatabase db("9", settings());
  EXPECT_FALSE(await(db.providerStorageDao().getRow("old")));
  EXPECT_TRUE(await(db.providerStorageDao().getRow("kept")));
  await(db.close());
}

// Reports the thread on which the coroutine continues after a query, which the test compares with
// the thread that started it.
QCoro::Task<QThread*> threadAfterAwait(SqlDatabase& db) {
  SqlStatement statement{"SELECT 1", {}};
  co_await db.query(std::move(statement));
  co_return QThread::currentThread();
}

TEST_F(AppDatabaseTest, JobsRunOnTheWorkerAndResumeOnTheCaller) {
  AppDatabase db("5", settings());
  QThread* caller = QThread::currentThread();
  QThread* worker = await(db.sql().run([](Connection&) { return QThread::currentThread(); }));
  EXPECT_NE(worker, caller);
  EXPECT_EQ(await(threadAfterAwait(db.sql())), caller);
  await(db.close());
  EXPECT_NE(errorOf(db.sql().query({"SELECT 1", {}})).find("The database is closed"), std::string::npos);
}

// A database still current when the application ends is closed by it, its queued write landed, and its worker has
// ended before main returns, not in the exit's clean-up (tests/exit/database_exit_child.cpp).
TEST_F(AppDatabaseTest, TheApplicationsEndClosesTheCurrentDatabaseAndEndsItsWorker) {
  // The end of an application cannot be observed from inside the test process, so a child program
  // goes through it in the shared directory.
  QProcess child;
  // Merging puts the child's error output into the text shown when an expectation fails.
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(QStringLiteral(KORVELLA_DATABASE_EXIT_CHILD), {dir.path()});
  ASSERT_TRUE(child.waitForFinished(30000));
  const QByteArray output = child.readAll();
  EXPECT_TRUE(output.contains("workers 0\n")) << output.toStdString();
  EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
  EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
  AppDatabase db("42", settings());
  // Reopening the child's file shows that the queued write reached the disk before the process
  // ended.
  EXPECT_EQ(scalarText(db, "SELECT count(*) FROM left_at_exit"), "1");
  await(db.close());
}

TEST(CurrentDatabase, EmptyUntilTheFirstOpen) {
  // The current database outlives a single test, so the empty state can be seen only if nothing in
  // this process has opened one yet.
  if (currentDatabasePointer()) GTEST_SKIP() << "another test opened one in this process";
  EXPECT_THROW(currentDatabase(), NoCurrentDatabaseError);
}

}  // namespace
}  // namespace korvella::db
