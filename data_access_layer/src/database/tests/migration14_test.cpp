// The version-14 copy: old plain files made with Debian's sqlite3 tool.
#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include "data_access_layer/src/database/app_database.h"
#include "data_access_layer/src/database/migration/version14_migration.h"
#include "data_access_layer/src/database/tests/db_test_support.h"
#include "tools/testing/log_capture.h"

namespace korvella::db::migration14_tests {

using testing::await;

// Column order matters: some tests insert with VALUES and no column names, so all 17 values must
// line up with this list.
const char* const kOldDmTable =
    "CREATE TABLE dm_channels (channel_id TEXT NOT NULL PRIMARY KEY, recipient TEXT, type INTEGER, "
    "dm_mute_message INTEGER, flags INTEGER, clear_history_message_id TEXT, icon TEXT, name TEXT, members TEXT, "
    "owner_id TEXT, group_count INTEGER, group_joined INTEGER, close_invite INTEGER, private INTEGER, "
    "security TEXT, invite_mode INTEGER, hide INTEGER);\n";
// Leaves out avatar_nft on purpose. Each test adds that column or not, because the migration
// treats a table without it as a failure.
const char* const kOldUsersColumns =
    "user_id TEXT NOT NULL PRIMARY KEY, username TEXT, nickname TEXT, avatar TEXT, gender INTEGER, "
    "banner_image TEXT, banner_color INTEGER, introduction TEXT, joined_at INTEGER, community_joined_at INTEGER, "
    "bot INTEGER, role_ids TEXT, bot_commands TEXT, relation INTEGER, account_deleted INTEGER, "
    "nft_card_show INTEGER";

// Runs the migration with its folders placed inside a temporary directory. The database settings
// and the log level are global, so both are saved when the fixture is built, replaced in SetUp and
// put back in TearDown; otherwise later tests would inherit a folder that no longer exists.
class Version14Test : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  testing::TestClock clock;
  DatabaseSettings saved = databaseSettings();
  log::Level savedLevel = log::level();
  std::shared_ptr<AppDatabase> db;

  void SetUp() override {
    auto s = testing::testSettings(dir, clock);
    s.folder = dir.filePath("data");
    s.supportFolder = dir.filePath("support");
    s.documentsFolder = dir.filePath("docs");
    QDir().mkpath(s.supportFolder);
    // Must come before the database is opened: defaults and the migration functions take only a
    // user id and no settings.
    databaseSettings() = s;
    log::setLevel(log::Level::debug);
    db = AppDatabase::defaults("42");
  }
  void TearDown() override {
    // Closed first, while the settings it was opened with are still in force and its folder still
    // exists.
    await(db->close());
    databaseSettings() = saved;
    log::setLevel(savedLevel);
  }
  QString oldPath() { return version14DatabasePath("42"); }
  // Builds the old plain file with the sqlite3 command-line tool.
  void makeOldFile(const std::string& script) {
    QProcess tool;
    tool.start("sqlite3", {oldPath()});
    ASSERT_TRUE(tool.waitForStarted());
    tool.write(QByteArray::fromStdString(script));
    // Ends the input. Without it the tool would keep waiting for more SQL and waitForFinished
    // would run into its timeout.
    tool.closeWriteChannel();
    ASSERT_TRUE(tool.waitForFinished());
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
  }
  // Keeps only the lines about the migration, so that tests can compare them exactly even if other
  // code logs too. The cut-off words ecords and igrat match with a capital or a small first
  // letter.
  std::vector<std::string> migrationLines(const korvella::testing::LogCapture& capture) {
    std::vector<std::string> out;
    for (const auto& line : capture.lines())
      if (line.find("database") != std::string::npos || line.find("table") != std::string::npos ||
          line.find("ecords") != std::string::npos || line.find("igrat") != std::string::npos)
        out.push_back(line);
    return out;
  }
  std::vector<Row> rows(const std::string& sql) {
    SqlStatement s{sql, {}};
    return await(db->sql().query(std::move(s)));
  }
};

TEST_F(Version14Test, WithoutAnOldFileLogsTheStepsAndLeavesNoFile) {
  korvella::testing::LogCapture capture;
  await(migrateSqliteFromVersion14("42"));
  // Compares the whole list in order. A missing old file is no error: the open step reports
  // success, both tables are simply not found, and no empty file may be left behind.
  EXPECT_EQ(migrationLines(capture),
            (std::vector<std::string>{"Opening old database with sqlite3...", "Successfully opened old database",
                                      "Checking for dm_channels table...", "dm_channels table not found in old database",
                                      "Checking for users table...",
                                      "users table not found in old database, skip users migration",
                                      "Migration completed"}));
  EXPECT_FALSE(QFile::exists(oldPath()));
}

TEST_F(Version14Test, CopiesDirectMessagesAndUsersThenDeletesTheOldFile) {
  // A channel already stored keeps the columns the old file does not have.
  {
    // This row exists before the copy, with hide, admin_ids and last_update_time set. The old file
    // also has d3, so the test shows which columns the copy overwrites.
    SqlStatement s{"INSERT INTO dm_channels (channel_id, type, invite_mode, hide, admin_ids, last_update_time) "
                   "VALUES ('d3', 3, 0, 1, '[\"1\"]', 77)", {}};
    await(db->sql().execute(std::move(s)));
  }
  makeOldFile(std::string(kOldDmTable) +
              "INSERT INTO dm_channels VALUES ('d1', 'r1', NULL, 1, 2, '9007199254740993', 'i', 'n', "
              "'[{\"user_id\":\"7\",\"nickname\":\"a\",\"username\":\"b\",\"avatar\":\"c\"}]', 'o', 3, 1, 0, NULL, "
              "NULL, 255, 1);\n"
              "INSERT INTO dm_channels VALUES ('d2', NULL, 99, NULL, NULL, 123, NULL, NULL, NULL, NULL, NULL, NULL, "
              "NULL, 1, '', NULL, 0);\n"
              "INSERT INTO dm_channels (channel_id, type, invite_mode, name) VALUES ('d3', 4, 9, 'renamed');\n"
              "CREATE TABLE users (" + kOldUsersColumns + ", avatar_nft TEXT);\n"
              "INSERT INTO users VALUES ('u1', 'name1', 'nick1', 'av1', 1, 'b', 5, 'intro', 1, 2, 1, '[]', '[]', "
              "1, 0, 1, 'nft');\n"
              "INSERT INTO users (user_id, avatar) VALUES ('u2', 'av2');\n");
  korvella::testing::LogCapture capture;
  await(migrateSqliteFromVersion14("42"));

  const auto lines = migrationLines(capture);
  // Only the presence of these lines is checked, not their order or what stands between them.
  for (const char* expected : {"Found 3 dm_channels records", "Migrating dm_channels data to new database...",
                               "Successfully migrated 3 dm_channels records", "users table found, checking columns...",
                               "Found 2 users records", "Successfully migrated 2 users records", "Migration completed"})
    EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << expected;
  EXPECT_FALSE(capture.contains("failed"));
  EXPECT_FALSE(QFile::exists(oldPath()));

  // Sorted by id, so the indexes 0, 1 and 2 below are d1, d2 and d3.
  const auto dm = rows("SELECT * FROM dm_channels ORDER BY channel_id");
  ASSERT_EQ(dm.size(), 3u);
  EXPECT_EQ(std::get<int64_t>(dm[0]["type"]), 0) << "NULL type is the type of code 0";
  EXPECT_EQ(std::get<int64_t>(dm[0]["private"]), 0);
  EXPECT_EQ(std::get<int64_t>(dm[0]["invite_mode"]), 255);
  // This is 2^53 + 1, which a double cannot hold; it would come back as ...992 if the id passed
  // through a floating-point number on the way.
  EXPECT_EQ(std::get<std::string>(dm[0]["clear_history_message_id"]), "9007199254740993");
  // The old column held whole user objects; the new one holds only their ids.
  EXPECT_EQ(std::get<std::string>(dm[0]["members"]), "[\"7\"]");
  EXPECT_EQ(std::get<int64_t>(dm[0]["group_joined"]), 1);
  EXPECT_EQ(std::get<int64_t>(dm[0]["hide"]), 0) << "new row: the column default, not the old value";
  EXPECT_EQ(std::get<int64_t>(dm[1]["type"]), 3) << "an unknown code becomes directMessage";
  EXPECT_EQ(std::get<std::string>(dm[1]["recipient"]), "");
  // Written as a bare number, but the old column has type TEXT, so SQLite stored it as text.
  EXPECT_EQ(std::get<std::string>(dm[1]["clear_history_message_id"]), "123");
  EXPECT_TRUE(isNull(dm[1]["security"]));
  EXPECT_EQ(std::get<int64_t>(dm[1]["invite_mode"]), 0);
  EXPECT_EQ(std::get<std::string>(dm[2]["name"]), "renamed");
  // The type comes from the old file and replaces the stored 3.
  EXPECT_EQ(std::get<int64_t>(dm[2]["type"]), 4);
  EXPECT_EQ(std::get<int64_t>(dm[2]["invite_mode"]), 0) << "code 9 becomes all";
  // The old row has no value for hide, and the stored 1 survives. Together with d1, whose old
  // value 1 was not taken over, this shows that hide is not copied.
  EXPECT_EQ(std::get<int64_t>(dm[2]["hide"]), 1);
  EXPECT_EQ(std::get<std::string>(dm[2]["admin_ids"]), "[\"1\"]");
  EXPECT_EQ(std::get<int64_t>(dm[2]["last_update_time"]), 77);

  const auto users = rows("SELECT * FROM users ORDER BY user_id");
  ASSERT_EQ(users.size(), 2u);
  EXPECT_EQ(std::get<std::string>(users[0]["nickname"]), "nick1");
  EXPECT_EQ(std::get<int64_t>(users[0]["bot"]), 1);
  EXPECT_EQ(std::get<int64_t>(users[0]["nft_card_show"]), 1);
  EXPECT_EQ(std::get<std::string>(users[0]["avatar_nft"]), "nft");
  EXPECT_EQ(std::get<int64_t>(users[0]["gender"]), 0) << "gender is read, not carried over";
  // The old file had a value here. Like gender, it is not carried over, whereas the name,
  // avatar_nft and bot values are.
  EXPECT_TRUE(isNull(users[0]["banner_image"]));
  // For u2 only the id and avatar were set; missing texts such as this one become empty strings,
  // not NULL.
  EXPECT_EQ(std::get<std::string>(users[1]["username"]), "");
  EXPECT_EQ(std::get<std::string>(users[1]["introduction"]), "");
}

TEST_F(Version14Test, UsersWithoutAvatarNftFailTheMigrationAndKeepTheOldFile) {
  // The channels are copied and committed before the users table is looked at, so the failure
  // there comes too late to undo them.
  makeOldFile(std::string(kOldDmTable) + "INSERT INTO dm_channels (channel_id, type, invite_mode) VALUES ('d1', 3, 0);\n" +
              "CREATE TABLE users (" + kOldUsersColumns + ");\n");
  korvella::testing::LogCapture capture;
  await(migrateSqliteFromVersion14("42"));
  EXPECT_TRUE(capture.contains("Migration from version 14 failed: "));
  EXPECT_TRUE(capture.contains("avatar_nft"));
  EXPECT_FALSE(capture.contains("Migration completed")) << "the success line belongs to a success";
  // The old file is deleted only after a completed migration; here it still holds the only copy of
  // the users.
  EXPECT_TRUE(QFile::exists(oldPath()));
  EXPECT_EQ(rows("SELECT channel_id FROM dm_channels").size(), 1u) << "the committed batch stays";
}

// A bad user row is handled differently from a missing column: the error is logged, the users step
// is given up, and the migration still completes.
TEST_F(Version14Test, UserWithNullAvatarIsLoggedAndSkipped) {
  makeOldFile(std::string("CREATE TABLE users (") + kOldUsersColumns + ", avatar_nft TEXT);\n" +
              "INSERT INTO users (user_id, avatar) VALUES ('u1', 'a');\nINSERT INTO users (user_id) VALUES ('u2');\n");
  korvella::testing::LogCapture capture;
  await(migrateSqliteFromVersion14("42"));
  EXPECT_TRUE(capture.contains("Error migrating users data: "));
  // Not even u1 is stored, although that row has an avatar: users are written all together or not
  // at all.
  EXPECT_TRUE(rows("SELECT user_id FROM users").empty());
  EXPECT_FALSE(QFile::exists(oldPath()));
  EXPECT_EQ(capture.lines().back(), "Migration completed");
}

// The id becomes part of a file path, so anything but digits is refused before a path is built.
// The two entry points report it differently: the database copy logs the failure and returns
// normally, while the box move throws.
TEST_F(Version14Test, UserIdOtherThanDigitsBuildsNoPath) {
  korvella::testing::LogCapture capture;
  await(migrateSqliteFromVersion14("../42"));
  EXPECT_TRUE(capture.contains("Migration from version 14 failed: The user id is not a decimal number"));
  EXPECT_FALSE(capture.contains("Opening old database"));
  EXPECT_THROW(await(migrateBoxesFromVersion14("42/../1")), std::invalid_argument);
}

TEST_F(Version14Test, BoxFilesMoveIntoTheBoxFolder) {
  const QString oldFolder = dir.filePath("docs/42-1");
  const QString newFolder = dir.filePath("data/42-1");
  QDir().mkpath(oldFolder);
  auto write = [](const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  };
  // Only the lock file: only it moves.
  write(oldFolder + "/user-prefs-2.lock", "old lock");
  // Moves whatever is there: a lock file without its box file is enough, and no empty box file is
  // made up for it. This first run also leaves the target folder in place, which the write below
  // needs.
  await(migrateBoxesFromVersion14("42"));
  EXPECT_FALSE(QFile::exists(oldFolder + "/user-prefs-2.lock"));
  EXPECT_TRUE(QFile::exists(newFolder + "/user-prefs-2.lock"));
  EXPECT_FALSE(QFile::exists(newFolder + "/user-prefs-2.box"));

  // A file of the same name in the target is replaced.
  write(newFolder + "/user-prefs-2.box", "newer");
  write(oldFolder + "/user-prefs-2.box", "moved");
  await(migrateBoxesFromVersion14("42"));
  QFile moved(newFolder + "/user-prefs-2.box");
  ASSERT_TRUE(moved.open(QIODevice::ReadOnly));
  EXPECT_EQ(moved.readAll(), QByteArray("moved"));
  EXPECT_FALSE(QFile::exists(oldFolder + "/user-prefs-2.box"));
}

}  // namespace korvella::db::migration14_tests
