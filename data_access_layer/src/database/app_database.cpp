/*
 * Opens one encrypted SQLite file per user and hands out the data access objects that work on it.
 * The constructor only fills in a configuration: its setup callback applies the key to a
 * connection, and its open callback creates or upgrades the schema, so setup has to come first.
 * One process-wide slot holds the current database; defaults replaces it and lets the previous one
 * close in the background. All data access objects share the single sql_ member.
 */
#include "data_access_layer/src/database/app_database.h"

#include <QtCore/QDir>
#include <QtCore/QStandardPaths>

#include <sqlite3.h>

#include "data_access_layer/src/database/dao/contact_sync_dao.h"
#include "data_access_layer/src/database/dao/message_dao.h"
#include "data_access_layer/src/database/dao/provider_storage_dao.h"
#include "data_access_layer/src/database/dao/channels_dao.h"
#include "data_access_layer/src/database/dao/communities_dao.h"
#include "data_access_layer/src/database/dao/community_users_dao.h"
#include "data_access_layer/src/database/dao/dm_channels_dao.h"
#include "data_access_layer/src/database/dao/user_random_nickname_dao.h"
#include "data_access_layer/src/database/dao/users_dao.h"
#include "data_access_layer/src/database/dao/reaction_dao.h"
#include "data_access_layer/src/database/dao/translation_dao.h"
#include "data_access_layer/src/database/dao/user_operation_dao.h"
#include "data_access_layer/src/database/entity/tables.h"
#include "data_access_layer/src/database/migration/schema_steps.h"
#include "extensions/src/logger.h"

namespace korvella::db {

namespace {

// Returned by reference so that defaults can exchange the pointer in place. The slot is empty
// until defaults first succeeds.
std::shared_ptr<AppDatabase>& currentSlot() {
  static std::shared_ptr<AppDatabase> current;
  return current;
}

// Accepts ASCII digits only: "42" passes, while "", "-1", "4a" and "../4" do not.
bool appDbIsDecimalId(const std::string& id) {
  if (id.empty()) return false;
  for (char c : id)
    if (c < '0' || c > '9') return false;
  return true;
}

IndexSpec appDbIndex(std::string name, std::string table, std::string sql) {
  return {std::move(name), std::move(table), std::move(sql)};
}

// The first statement that reads the file fails with SQLITE_NOTADB when the
// key does not decrypt it.
void appDbExplainUnreadable(const SqlError& e) {
  // Must be called from inside a catch block: the bare throw below passes on the exception being
  // handled, with its type and codes unchanged. It never returns normally.
  if (e.code() == SQLITE_NOTADB)
    throw SqlError("The database file cannot be decrypted: the key is wrong or the file is not an encrypted database",
                   e.code(), e.extendedCode());
  throw;
}

}  // namespace

// The pointer is taken by value so that the coroutine owns a share of the database across the
// await; a reference would dangle once defaults returns. Errors end here in the log, since nobody
// awaits this task.
QCoro::Task<> AppDatabase::closeInBackground(std::shared_ptr<AppDatabase> db) {
  try {
    co_await db->close();
  } catch (const std::exception& e) {
    log::error(std::string("Closing the previous database failed: ") + e.what());
  }
}

// Shared and mutable. defaults copies the settings into each new database, so a change affects
// only databases opened afterwards.
DatabaseSettings& databaseSettings() {
  static DatabaseSettings settings;
  return settings;
}

std::string AppDatabase::fileNameFor(const std::string& userId) {
  // The id becomes part of a path: only digits, so it cannot leave the folder.
  if (!appDbIsDecimalId(userId)) throw SqlError("The user id is not a decimal number; no database is opened for it");
  // User "42" gets "42-15.sqlite", so users never share a file.
  return userId + "-15.sqlite";
}

QString AppDatabase::defaultFolder() {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // An empty result means there is no usable location; the constructor turns it into an error
  // unless a folder was set.
  if (documents.isEmpty()) return {};
  return QDir(documents).filePath(QStringLiteral("korvella"));
}

// The order matters: openSchema runs the entries from first to last, and an index can only be
// created once its table exists. Keep new tables ahead of the indices on them.
const std::vector<SchemaEntity>& AppDatabase::allSchemaEntities() {
  static const std::vector<SchemaEntity> entities{
      tables::users(),
      tables::drafts(),
      tables::messages(),
      tables::reactions(),
      tables::communities(),
      tables::channels(),
      tables::dmChannels(),
      tables::roles(),
      tables::channelOverwriteEntity(),
      tables::communityUsers(),
      tables::translateMessages(),
      tables::userRandomNickname(),
      tables::userOperation(),
      tables::providerStorage(),
      tables::contactLocalEntries(),
      tables::contactMatchedResults(),
      tables::contactSyncMetas(),
      appDbIndex("indices", "messages", "CREATE INDEX indices ON messages (channel_id)"),
      appDbIndex("channel_id", "reactions", "CREATE INDEX channel_id ON reactions (channel_id)"),
      appDbIndex("community_id", "user_random_nickname",
                 "CREATE INDEX community_id ON user_random_nickname (community_id)"),
  };
  return entities;
}

// The initializer of sql_ reads settings_, not the parameter, which has already been moved from.
// Members are initialized in declaration order, so settings_ must stay declared before sql_.
AppDatabase::AppDatabase(const std::string& userId, DatabaseSettings settings)
    : userId_(userId),
      settings_(std::move(settings)),
      sql_([&] {
        // Checked first, so a malformed id throws before a path is built.
        const std::string fileName = fileNameFor(userId);
        const QString folder = settings_.folder.isEmpty() ? defaultFolder() : settings_.folder;
        if (folder.isEmpty()) throw SqlError("The platform reports no documents folder");
        auto clock = settings_.clock ? settings_.clock : &ProviderStorageDao::systemTimestamp;
        SqlDatabase::Config config;
        config.path = QDir(folder).filePath(QString::fromStdString(fileName)).toStdString();
        // The key is captured by copy because the callback is stored in the configuration and can
        // outlive this initializer.
        config.setup = [key = settings_.key](Connection& c) { setUpConnection(c, key); };
        migration::UpgradeHooks hooks{settings_.deleteBoxEntry};
        // The clock is captured and read when the callback runs, so the cleanup in openSchema uses
        // the time of opening and not of construction.
        config.onOpen = [clock, hooks](Connection& c) { openSchema(c, clock(), hooks); };
        config.label = "database " + fileName;
        return config;
      }()) {}

// Defined here because destroying the owned data access objects needs their complete types, which
// this file includes.
AppDatabase::~AppDatabase() = default;

std::shared_ptr<AppDatabase> AppDatabase::defaults(const std::string& userId) {
  // Built before the slot is touched: if the id or folder is refused, the exception leaves the
  // current database in place.
  auto next = std::make_shared<AppDatabase>(userId, databaseSettings());
  auto previous = std::exchange(currentSlot(), next);
  if (previous) {
    // Not awaited: the coroutine keeps the instance alive until its queue has
    // drained and the file is closed; a reopen of that file waits for it.
    closeInBackground(std::move(previous));
  }
  return next;
}

// The reference does not keep the database alive. Code that holds on to it across a user switch
// should take currentDatabasePointer instead.
AppDatabase& currentDatabase() {
  auto& current = currentSlot();
  if (!current) throw NoCurrentDatabaseError();
  return *current;
}

// Gives a null pointer when no database is current, where currentDatabase throws. The copy shares
// ownership, so the instance lives as long as it is held.
std::shared_ptr<AppDatabase> currentDatabasePointer() { return currentSlot(); }

ProviderStorageDao& AppDatabase::providerStorageDao() {
  // Created on first use and kept for later calls, as in the accessors below; the returned
  // reference is valid only as long as this AppDatabase.
  if (!providerStorageDao_) providerStorageDao_ = std::make_unique<ProviderStorageDao>(sql_, settings_.clock);
  return *providerStorageDao_;
}

MessageDao& AppDatabase::messageDao() {
  if (!messageDao_) {
    // A settings clock (tests) also drives the self-destruct filters.
    MessageDao::Clock now;
    // Converts the millisecond clock to QDateTime. Without a settings clock, `now` stays an empty
    // function and is handed over as such.
    if (settings_.clock) now = [clock = settings_.clock] { return QDateTime::fromMSecsSinceEpoch(clock()); };
    messageDao_ = std::make_unique<MessageDao>(sql_, std::move(now));
  }
  return *messageDao_;
}

ReactionDao& AppDatabase::reactionDao() {
  if (!reactionDao_) reactionDao_ = std::make_unique<ReactionDao>(sql_);
  return *reactionDao_;
}

TranslationDao& AppDatabase::translationDao() {
  if (!translationDao_) translationDao_ = std::make_unique<TranslationDao>(sql_);
  return *translationDao_;
}

UserOperationDao& AppDatabase::userOperationDao() {
  if (!userOperationDao_) userOperationDao_ = std::make_unique<UserOperationDao>(sql_);
  return *userOperationDao_;
}

ContactSyncDao& AppDatabase::contactSyncDao() {
  if (!contactSyncDao_) contactSyncDao_ = std::make_unique<ContactSyncDao>(sql_);
  return *contactSyncDao_;
}

UsersDao& AppDatabase::usersDao() {
  if (!usersDao_) usersDao_ = std::make_unique<UsersDao>(sql_);
  return *usersDao_;
}

UserRandomNicknameDao& AppDatabase::userRandomNicknameDao() {
  if (!userRandomNicknameDao_) userRandomNicknameDao_ = std::make_unique<UserRandomNicknameDao>(sql_);
  return *userRandomNicknameDao_;
}

CommunitiesDao& AppDatabase::communitiesDao() {
  if (!communitiesDao_) communitiesDao_ = std::make_unique<CommunitiesDao>(sql_);
  return *communitiesDao_;
}

CommunityUsersDao& AppDatabase::communityUsersDao() {
  if (!communityUsersDao_) communityUsersDao_ = std::make_unique<CommunityUsersDao>(sql_);
  return *communityUsersDao_;
}

ChannelsDao& AppDatabase::channelsDao() {
  if (!channelsDao_) channelsDao_ = std::make_unique<ChannelsDao>(sql_);
  return *channelsDao_;
}

ChannelOverwriteDao& AppDatabase::channelOverwriteDao() {
  if (!channelOverwriteDao_) channelOverwriteDao_ = std::make_unique<ChannelOverwriteDao>(sql_);
  return *channelOverwriteDao_;
}

RolesDao& AppDatabase::rolesDao() {
  if (!rolesDao_) rolesDao_ = std::make_unique<RolesDao>(sql_);
  return *rolesDao_;
}

DmChannelsDao& AppDatabase::dmChannelsDao() {
  if (!dmChannelsDao_) dmChannelsDao_ = std::make_unique<DmChannelsDao>(sql_);
  return *dmChannelsDao_;
}

// Drafts are stamped with the service-aligned clock unless a settings clock (tests) is set.
DraftDao& AppDatabase::draftDao() {
  if (!draftDao_) {
    std::function<QDateTime()> now;
    if (settings_.clock) now = [clock = settings_.clock] { return QDateTime::fromMSecsSinceEpoch(clock()); };
    draftDao_ = std::make_unique<DraftDao>(sql_, std::move(now));
  }
  return *draftDao_;
}

QCoro::Task<> AppDatabase::close() { return sql_.close(); }

QCoro::Task<> AppDatabase::createFtsTable() {
  // The lambda picks the static overload that takes a connection. Repeating the call is harmless,
  // since both statements use IF NOT EXISTS.
  return sql_.run([](Connection& c) { createFtsTable(c); });
}

void AppDatabase::setUpConnection(Connection& c, const std::string& key) {
  if (c.query("pragma cipher").empty())
    throw UnsupportedOperationError(
        "This database needs to run with sqlite3multipleciphers, but that library is not available!");
  // The cipher and its legacy mode must be chosen before the key is set, because the key is
  // applied with the scheme selected at that moment.
  c.exec("PRAGMA cipher = 'sqlcipher';");
  c.exec("PRAGMA legacy = 4");
  // The length is passed explicitly, so a key containing a zero byte is not cut short. A wrong key
  // is not noticed here but at the first read, in openSchema.
  c.check(sqlite3_key_v2(c.handle(), "main", key.data(), int(key.size())), "setting the database key");
}

void AppDatabase::createFtsTable(Connection& c) {
  // Contentless with deletes, so an entry can be removed by its row id alone;
  // the trigger removes the entry of every deleted message.
  c.exec(
      "CREATE VIRTUAL TABLE IF NOT EXISTS messages_fts USING fts5(\n"
      "content,\n"
      "content_links,\n"
      "tokenize = 'porter unicode61 remove_diacritics 2',\n"
      "content = '',\n"
      "contentless_delete = 1,\n"
      ");");
  // Relies on each index entry having the message's message_id as its rowid; an entry written
  // under another rowid would outlive its message.
  c.exec(
      "CREATE TRIGGER IF NOT EXISTS messages_fts_delete AFTER DELETE ON messages BEGIN "
      "DELETE FROM messages_fts WHERE rowid = old.message_id; END;");
}

// Upgrades with empty hooks, for callers that have no box entries to delete.
void AppDatabase::openSchema(Connection& c, int64_t now) { openSchema(c, now, migration::UpgradeHooks{}); }

void AppDatabase::openSchema(Connection& c, int64_t now, const migration::UpgradeHooks& hooks) {
  int64_t stored = 0;
  try {
    // A new file reports version 0, SQLite's default. This is also the first read of the file, so
    // a wrong key surfaces here.
    stored = std::get<int64_t>(c.query("PRAGMA user_version").at(0)["user_version"]);
  } catch (const SqlError& e) {
    appDbExplainUnreadable(e);
  }
  // False both for a new file and for one already at schemaVersion.
  const bool upgraded = stored != 0 && stored != schemaVersion;
  if (stored == 0) {
    // One transaction, so a failed creation leaves a file that the next open
    // creates afresh instead of one that fails on the half-made schema.
    c.transaction([&] {
      for (const auto& entity : allSchemaEntities()) {
        if (auto* table = std::get_if<TableSpec>(&entity)) {
          c.exec(table->createSql());
        } else {
          c.exec(std::get<IndexSpec>(entity).createSql);
        }
      }
      createFtsTable(c);
      c.exec("PRAGMA user_version = " + std::to_string(schemaVersion));
    });
  } else if (stored != schemaVersion) {
    // Reached for any other stored version, whether lower or higher than schemaVersion.
    migration::upgradeSchema(c, stored, schemaVersion, hooks);
    // Older files may predate the full-text table; every message write needs it.
    c.transaction([&] { createFtsTable(c); });
  }
  // An upgrade may change what a row renders: its sizes are filled afresh.
  MessageDao::keepRenderedSizes(c, upgraded);
  // Switched on only after creation and upgrade, so this line does not impose foreign key checks
  // on those steps. The setting belongs to the connection and has no effect inside a transaction,
  // so it is repeated here at each open, outside one.
  c.exec("PRAGMA foreign_keys = ON;");
  // SQLite answers with the mode now in force instead of failing, so the reply has to be compared;
  // an in-memory database, for example, answers "memory".
  const auto mode = c.query("PRAGMA journal_mode = WAL;");
  if (mode.empty() || std::get<std::string>(mode.front().values().front()) != "wal")
    throw SqlError("The database could not switch to the write-ahead journal");
  // Runs last because it needs the provider storage table, which a new file gets only in the steps
  // above.
  c.execute(ProviderStorageDao::deleteOutOfDateStatement(now));
}

}  // namespace korvella::db
