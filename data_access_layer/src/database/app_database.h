// The per-user local database: one encrypted file per signed-in user.
//
// The file is "<user id>-15.sqlite" in the data folder, encrypted in the
// SQLCipher scheme with its version-4 settings. It opens on the first
// statement: cipher set-up, schema creation (or refusal of a version this
// build cannot handle) or the upgrade steps, then foreign keys, the write-ahead journal and the
// purge of expired provider state. `currentDatabase` is the instance of the
// signed-in user; read and replace it only on the UI thread.
#pragma once

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/database/sql/sql_database.h"
#include "data_access_layer/src/database/sql/table.h"

namespace korvella::db {

class ProviderStorageDao;
class UsersDao;
class UserRandomNicknameDao;
class CommunitiesDao;
class CommunityUsersDao;
class ChannelsDao;
class ChannelOverwriteDao;
class RolesDao;
class DmChannelsDao;
class DraftDao;
class MessageDao;
class ReactionDao;
class TranslationDao;
class UserOperationDao;
class ContactSyncDao;

namespace migration {
struct UpgradeHooks;
}

// Settings of every per-user database. The key is applied with
// sqlite3_key_v2, never put into SQL text, and never logged.
struct DatabaseSettings {
  std::string key = "Tq8WmbN4rLsv2Yk";
  QString folder;                       // empty: the documents folder joined with "korvella"
  std::function<int64_t()> clock;       // ms since the epoch (UTC); empty: the system clock
  // Deletes one entry of the user's key-value box when an upgrade step asks
  // for it. Runs on the database worker: queue the work, never wait for the
  // UI thread. Empty: nothing is deleted.
  std::function<void(const std::string& box, const std::string& key)> deleteBoxEntry;
  QString supportFolder;    // empty: the platform's application-data folder (old "<id>-14.sqlite")
  QString documentsFolder;  // empty: the platform's documents folder (old box files in "<id>-1")
};
// The process-wide settings that AppDatabase::defaults uses.
DatabaseSettings& databaseSettings();

// Reaching for the current database before any user's was opened.
class NoCurrentDatabaseError : public std::logic_error {
 public:
  NoCurrentDatabaseError() : std::logic_error("No user database is open") {}
};

class AppDatabase {
 public:
  static constexpr int schemaVersion = 17;

  // Builds the instance for `userId` (decimal digits only, else SqlError at
  // once) over the process settings and makes it current; the previous current
  // instance starts closing (its queued writes still land).
  static std::shared_ptr<AppDatabase> defaults(const std::string& userId);

  AppDatabase(const std::string& userId, DatabaseSettings settings);
  ~AppDatabase();

  // "<userId>-15.sqlite"; SqlError unless userId is decimal digits.
  static std::string fileNameFor(const std::string& userId);
  // The data folder: the documents folder joined with "korvella".
  static QString defaultFolder();
  // The 17 tables and 3 indices, in the order they are created.
  static const std::vector<SchemaEntity>& allSchemaEntities();

  // Creates the full-text table `messages_fts` (and its delete trigger) when missing.
  QCoro::Task<> createFtsTable();
  // Drains the queued statements and closes the file.
  QCoro::Task<> close();

  SqlDatabase& sql() { return sql_; }
  const std::string& path() const { return sql_.path(); }
  const std::string& userId() const { return userId_; }

  ProviderStorageDao& providerStorageDao();
  UsersDao& usersDao();
  UserRandomNicknameDao& userRandomNicknameDao();
  CommunitiesDao& communitiesDao();
  CommunityUsersDao& communityUsersDao();
  ChannelsDao& channelsDao();
  ChannelOverwriteDao& channelOverwriteDao();
  RolesDao& rolesDao();
  DmChannelsDao& dmChannelsDao();
  DraftDao& draftDao();
  MessageDao& messageDao();
  ReactionDao& reactionDao();
  TranslationDao& translationDao();
  UserOperationDao& userOperationDao();
  ContactSyncDao& contactSyncDao();

  // Worker-side open steps, public so tests can drive them on their own connection.
  static void setUpConnection(Connection& connection, const std::string& key);
  static void openSchema(Connection& connection, int64_t now);
  // Creation, or the upgrade steps from the stored version, then the before-open work.
  static void openSchema(Connection& connection, int64_t now, const migration::UpgradeHooks& hooks);
  static void createFtsTable(Connection& connection);

 private:
  static QCoro::Task<> closeInBackground(std::shared_ptr<AppDatabase> db);

  std::string userId_;
  DatabaseSettings settings_;
  SqlDatabase sql_;
  std::unique_ptr<ProviderStorageDao> providerStorageDao_;
  std::unique_ptr<UsersDao> usersDao_;
  std::unique_ptr<UserRandomNicknameDao> userRandomNicknameDao_;
  std::unique_ptr<CommunitiesDao> communitiesDao_;
  std::unique_ptr<CommunityUsersDao> communityUsersDao_;
  std::unique_ptr<ChannelsDao> channelsDao_;
  std::unique_ptr<ChannelOverwriteDao> channelOverwriteDao_;
  std::unique_ptr<RolesDao> rolesDao_;
  std::unique_ptr<DmChannelsDao> dmChannelsDao_;
  std::unique_ptr<DraftDao> draftDao_;
  std::unique_ptr<MessageDao> messageDao_;
  std::unique_ptr<ReactionDao> reactionDao_;
  std::unique_ptr<TranslationDao> translationDao_;
  std::unique_ptr<UserOperationDao> userOperationDao_;
  std::unique_ptr<ContactSyncDao> contactSyncDao_;
};

// The current instance; NoCurrentDatabaseError when none was opened yet.
AppDatabase& currentDatabase();
std::shared_ptr<AppDatabase> currentDatabasePointer();

}  // namespace korvella::db
