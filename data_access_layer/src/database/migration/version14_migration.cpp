/*
 * Copies the channels and users of an older per-user database file into the open database, then
 * deletes that file; separately, moves two key-value box files into the current data folder.
 * migrateSqliteFromVersion14 opens the old file and awaits the channel copy, then the user copy.
 * Each copy looks up the current database anew, turns the rows into companions through the cell
 * readers and sends the upserts as one batch. Folders come from databaseSettings, or from a
 * default where the setting is empty.
 */
#include "data_access_layer/src/database/migration/version14_migration.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>

#include <filesystem>
#include <memory>
#include <stdexcept>

#include "data_access_layer/src/database/app_database.h"
#include "data_access_layer/src/database/entity/tables.h"
#include "data_access_layer/src/database/mapper/dm_channel_mapper.h"
#include "data_access_layer/src/database/mapper/user_mapper.h"
#include "extensions/src/logger.h"

namespace korvella::db {

namespace {

// An empty id is rejected too. The id becomes part of file and folder names, so allowing digits
// alone keeps separators and dots out of the paths.
void v14RequireDecimalId(const std::string& userId) {
  bool digits = !userId.empty();
  for (char c : userId) digits = digits && c >= '0' && c <= '9';
  if (!digits) throw std::invalid_argument("The user id is not a decimal number; no old file is looked up for it");
}

// A folder from the settings wins over the platform's. An empty platform answer throws, since QDir
// would take an empty path as the working directory.
QString v14SupportFolder() {
  const auto& folder = databaseSettings().supportFolder;
  if (!folder.isEmpty()) return folder;
  const QString location = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  if (location.isEmpty()) throw std::runtime_error("The platform reports no application-data folder");
  return location;
}

QString v14DocumentsFolder() {
  const auto& folder = databaseSettings().documentsFolder;
  if (!folder.isEmpty()) return folder;
  const QString location = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (location.isEmpty()) throw std::runtime_error("The platform reports no documents folder");
  return location;
}

QString v14DataFolder() {
  const auto& folder = databaseSettings().folder;
  if (!folder.isEmpty()) return folder;
  const QString location = AppDatabase::defaultFolder();
  if (location.isEmpty()) throw std::runtime_error("The platform reports no documents folder");
  return location;
}

// The current database, when it is the one of `userId`.
std::shared_ptr<AppDatabase> v14Target(const std::string& userId) {
  // Holding the shared_ptr keeps the database object alive across the caller's co_await, even if
  // another one becomes current meanwhile. The id check keeps one user's rows out of another's
  // database.
  auto db = currentDatabasePointer();
  if (!db) throw NoCurrentDatabaseError();
  if (db->userId() != userId) throw std::runtime_error("The open database belongs to another user");
  return db;
}

bool v14HasTable(Connection& old, const char* sql) { return !old.query(sql).empty(); }

// ---- cell readers: a cell of the wrong storage class fails the conversion

std::string v14TextOrEmpty(const SqlValue& v) { return isNull(v) ? std::string() : TextColumn::fromSql(v); }
int64_t v14IntOrZero(const SqlValue& v) { return isNull(v) ? 0 : IntColumn::fromSql(v); }
bool v14IsOne(const SqlValue& v) { return v14IntOrZero(v) == 1; }
Slot<std::string> v14OptionalText(const SqlValue& v) {
  if (isNull(v)) return std::nullopt;
  return TextColumn::fromSql(v);
}
// NULL stays NULL here, whereas v14IsOne turns it into false. In both, a number other than 1, such
// as 2, counts as false.
Slot<bool> v14OptionalFlag(const SqlValue& v) {
  if (isNull(v)) return std::nullopt;
  return IntColumn::fromSql(v) == 1;
}

// Whatever the stored kind, its text must be a decimal integer.
Slot<int64_t> v14BigInt(const SqlValue& v) {
  if (isNull(v)) return std::nullopt;
  std::string text;
  if (auto* i = std::get_if<int64_t>(&v)) {
    text = std::to_string(*i);
  } else if (auto* d = std::get_if<double>(&v)) {
    // A stored 42.0 gives "42", while 1.5 gives "1.5", which is no integer.
    text = QString::number(*d).toStdString();
  } else if (auto* s = std::get_if<std::string>(&v)) {
    text = *s;
  } else {
    // NULL, integer, real and text are ruled out by now, so the value is read as a blob whose
    // bytes are the digits.
    text = std::get<Blob>(v).bytes;
  }
  return SqlBigIntConverter<int64_t>::fromSql(SqlValue(text));
}

// NULL is looked up as code 0. A code the strict lookup does not know becomes directMessage
// instead of failing the row.
models::ChannelType v14ChannelType(const SqlValue& v) {
  return models::channelTypeFromValueStrict(v14IntOrZero(v)).value_or(models::ChannelType::directMessage);
}

// NULL counts as code 0. A code that matches none of the four listed modes becomes
// InviteMode::all, not unknown.
models::InviteMode v14InviteMode(const SqlValue& v) {
  const int64_t code = v14IntOrZero(v);
  for (auto mode : {models::InviteMode::all, models::InviteMode::onlyOwner, models::InviteMode::ownerConfirm,
                    models::InviteMode::unknown})
    if (models::inviteModeValue(mode) == code) return mode;
  return models::InviteMode::all;
}

// Builds the companion for one old row. Fields with no counterpart in the old SELECT are not
// assigned. A cell of the wrong kind throws, which ends the whole channel copy.
DmChannelsCompanion v14DmChannel(const Row& r) {
  DmChannelsCompanion c;
  c.channelId = v14TextOrEmpty(r["channel_id"]);
  c.recipient = v14TextOrEmpty(r["recipient"]);
  c.type = v14ChannelType(r["type"]);
  c.dmMuteMessage = v14IntOrZero(r["dm_mute_message"]);
  c.flags = v14IntOrZero(r["flags"]);
  c.clearHistoryMessageId = v14BigInt(r["clear_history_message_id"]);
  c.icon = v14OptionalText(r["icon"]);
  c.name = v14OptionalText(r["name"]);
  if (isNull(r["members"])) {
    c.avatarMembers = std::nullopt;
  } else {
    // The result is dropped: the call is there so that a cell that is not text fails before the
    // list converter sees it.
    TextColumn::fromSql(r["members"]);
    c.avatarMembers = UserStructListConverter::fromSql(r["members"]);
  }
  c.ownerId = v14OptionalText(r["owner_id"]);
  c.groupCount = isNull(r["group_count"]) ? Slot<int64_t>(std::nullopt) : Slot<int64_t>(IntColumn::fromSql(r["group_count"]));
  c.groupJoined = v14OptionalFlag(r["group_joined"]);
  c.closeInvite = v14OptionalFlag(r["close_invite"]);
  c.isPrivate = v14IsOne(r["private"]);
  if (isNull(r["security"])) {
    c.security = std::nullopt;
  } else {
    TextColumn::fromSql(r["security"]);
    c.security = Slot<models::SecurityInfo>::of(SecurityInfoConverter::fromSql(r["security"]));
  }
  c.inviteMode = v14InviteMode(r["invite_mode"]);
  return c;
}

UsersCompanion v14User(const Row& r) {
  UsersCompanion c;
  c.userId = v14TextOrEmpty(r["user_id"]);
  c.username = v14TextOrEmpty(r["username"]);
  c.nickname = v14TextOrEmpty(r["nickname"]);
  c.avatar = TextColumn::fromSql(r["avatar"]);  // NULL fails
  c.introduction = v14TextOrEmpty(r["introduction"]);
  c.bot = v14IsOne(r["bot"]);
  c.nftCardShow = v14IsOne(r["nft_card_show"]);
  c.avatarNft = v14OptionalText(r["avatar_nft"]);
  c.accountDeleted = v14IsOne(r["account_deleted"]);
  return c;
}

QCoro::Task<> v14MigrateDmChannels(Connection& old, const std::string& userId) {
  auto db = v14Target(userId);
  log::debug("Checking for dm_channels table...");
  if (!v14HasTable(old, "SELECT name FROM sqlite_master WHERE type='table' AND name='dm_channels'")) {
    log::debug("dm_channels table not found in old database");
    co_return;
  }
  log::debug("dm_channels table found, reading data...");
  const auto rows = old.query(
      "SELECT channel_id, recipient, type, dm_mute_message, flags, clear_history_message_id, icon, name, members, "
      "owner_id, group_count, group_joined, close_invite, private, security, invite_mode FROM dm_channels");
  log::debug("Found " + std::to_string(rows.size()) + " dm_channels records");
  if (rows.empty()) co_return;
  log::debug("Migrating dm_channels data to new database...");
  std::vector<SqlStatement> batch;
  batch.reserve(rows.size());
  // All rows are converted before the batch is sent, so a bad cell throws with nothing written. As
  // upserts, rows whose key already exists are overwritten instead of failing.
  for (const auto& row : rows) batch.push_back(upsertStatement(tables::dmChannels(), v14DmChannel(row).toValues()));
  co_await db->sql().batch(std::move(batch));
  log::debug("Successfully migrated " + std::to_string(rows.size()) + " dm_channels records");
}

QCoro::Task<> v14MigrateUsers(Connection& old, const std::string& userId) {
  auto db = v14Target(userId);
  log::debug("Checking for users table...");
  if (!v14HasTable(old, "SELECT name FROM sqlite_master WHERE type='table' AND name='users'")) {
    log::debug("users table not found in old database, skip users migration");
    co_return;
  }
  log::debug("users table found, checking columns...");
  // A users table lacking even one of these columns makes the SELECT fail, including those v14User
  // does not read, such as gender. The query stands outside the try below, so its error reaches
  // migrateSqliteFromVersion14.
  static const char* const columns[] = {"user_id",       "username",         "nickname",     "avatar",
                                        "gender",        "banner_image",     "banner_color", "introduction",
                                        "joined_at",     "community_joined_at", "bot",       "role_ids",
                                        "bot_commands",  "relation",         "account_deleted", "nft_card_show",
                                        "avatar_nft"};
  std::string sql = "SELECT ";
  for (size_t i = 0; i < std::size(columns); ++i) sql += (i ? ", " : "") + std::string(columns[i]);
  sql += " FROM users";
  const auto rows = old.query(sql);
  log::debug("Found " + std::to_string(rows.size()) + " users records");
  if (rows.empty()) co_return;
  log::debug("Migrating users data to new database...");
  std::string failure;
  try {
    std::vector<SqlStatement> batch;
    batch.reserve(rows.size());
    for (const auto& row : rows) batch.push_back(upsertStatement(tables::users(), v14User(row).toValues()));
    co_await db->sql().batch(std::move(batch));
    log::debug("Successfully migrated " + std::to_string(rows.size()) + " users records");
  } catch (const std::exception& e) {
    failure = e.what();
  }
  if (!failure.empty()) log::error("Error migrating users data: " + failure);
}

// For user 42 the file moves from 42-1 under the documents folder to 42-1 under the data folder. A
// missing source is no error: it may never have existed, or an earlier run may have moved it.
void v14MoveFile(const std::string& userId, const QString& fileName) {
  const QString folderName = QString::fromStdString(userId) + "-1";
  const QString source = QDir(QDir(v14DocumentsFolder()).filePath(folderName)).filePath(fileName);
  if (!QFileInfo::exists(source)) return;
  const QString targetFolder = QDir(v14DataFolder()).filePath(folderName);
  if (!QDir().mkpath(targetFolder)) throw std::runtime_error("Cannot create the folder " + targetFolder.toStdString());
  // rename(2) replaces a file of the same name in one step.
  std::filesystem::rename(source.toStdString(), QDir(targetFolder).filePath(fileName).toStdString());
}

}  // namespace

// For user 42 this is 42-14.sqlite in the support folder. Whether the file exists is not checked.
QString version14DatabasePath(const std::string& userId) {
  v14RequireDecimalId(userId);
  return QDir(v14SupportFolder()).filePath(QString::fromStdString(userId) + "-14.sqlite");
}

// The id is taken by value because this coroutine and the two copies it awaits use it after
// suspensions, when a caller's temporary could be gone. Exceptions derived from std::exception
// that are caught here end in the log, so awaiting the task does not tell success from failure.
QCoro::Task<> migrateSqliteFromVersion14(std::string userId) {
  std::unique_ptr<Connection> old;
  std::string failure;
  try {
    const QString path = version14DatabasePath(userId);
    log::debug("Opening old database with sqlite3...");
    old = std::make_unique<Connection>();
    old->open(path.toStdString());
    log::debug("Successfully opened old database");
    co_await v14MigrateDmChannels(*old, userId);
    co_await v14MigrateUsers(*old, userId);
    // The close comes before the delete because Windows can refuse to remove an open file.
    // Clearing the pointer then keeps the failure branch from closing again when the delete fails.
    old->close();
    old.reset();
    if (QFileInfo::exists(path) && !QFile::remove(path))
      throw std::runtime_error("Cannot delete the old database file");
  } catch (const std::exception& e) {
    failure = e.what();
    // An empty string means success below, so an exception without a message needs some text.
    if (failure.empty()) failure = "unknown error";
  }
  if (!failure.empty()) {
    log::error("Migration from version 14 failed: " + failure);
    if (old) old->close();
    co_return;
  }
  log::debug("Migration completed");
}

// Without a catch here, a bad id or a failed move reaches whoever awaits the task. The data file
// goes first: if its move throws, the lock file stays where it is.
QCoro::Task<> migrateBoxesFromVersion14(std::string userId) {
  v14RequireDecimalId(userId);
  v14MoveFile(userId, QStringLiteral("user-prefs-2") + kBoxDataFileExtension);
  v14MoveFile(userId, QStringLiteral("user-prefs-2.lock"));
  co_return;
}

}  // namespace korvella::db
