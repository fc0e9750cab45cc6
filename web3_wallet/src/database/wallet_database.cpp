/*
 * Stores a user's wallets and added tokens through one db::SqlDatabase per instance, on which
 * statements are queued. Opening goes in steps: the id is checked, the seal key is loaded, the
 * object is built, and the file itself is keyed and checked by openSchema when the database first
 * opens. Wallet rows pass through walletRow on the way in and readWallet on the way out, which
 * must use the same binding for a secret column. Inserts write first and count afterwards in the
 * same transaction, so an excess undoes the write. openCurrent and closeCurrent share a slot and a
 * generation counter that settles overlapping opens.
 */
#include "web3_wallet/src/database/wallet_database.h"

#include <QtCore/QDir>
#include <QtCore/QStandardPaths>

#include <sqlite3.h>

#include <utility>

#include "boxes/src/secure_store.h"
#include "data_access_layer/src/database/app_database.h"
#include "data_access_layer/src/database/converter/converters.h"
#include "data_access_layer/src/models/record_support_extra.h"
#include "extensions/src/logger.h"
#include "web3_wallet/src/database/wallet_item_converter.h"

namespace korvella::web3 {

using db::Connection;
using db::SqlError;
using db::SqlValue;

namespace {

// The empty id needs its own test because the loop would accept it. Signs and spaces are refused,
// while leading zeros pass, so "007" and "7" name different files.
bool isDecimalId(const std::string& id) {
  if (id.empty()) return false;
  for (char c : id)
    if (c < '0' || c > '9') return false;
  return true;
}

// Wallet "12" and column "mnemonic" give "12/mnemonic". Changing this format, or a column name
// passed to it, leaves the values already sealed unable to open.
std::string binding(const std::string& walletId, const char* column) { return walletId + "/" + column; }

// Builds the row for an upsert, sealing the two secret columns under the wallet's own id. Without
// withPassword the column is left out of the row altogether, which is what lets insertWallet keep
// a stored password.
db::RowValues walletRow(const WalletInfo& w, const SecretSeal& seal, bool withPassword) {
  db::RowValues row;
  row.set("wallet_id", w.walletId);
  row.set("mnemonic", seal.seal(w.mnemonic, binding(w.walletId, "mnemonic")));
  // An absent password becomes an explicit NULL, so an upsert with this column clears an earlier
  // password instead of keeping it.
  if (withPassword) row.set("password", w.password ? SqlValue(*w.password) : SqlValue(nullptr));
  row.set("private_key_map",
          seal.seal(WalletItemConverter::toText(w.privateKeyMap), binding(w.walletId, "private_key_map")));
  row.set("address_map", WalletItemConverter::toText(w.addressMap));
  row.set("wallet_name", w.walletName);
  return row;
}

const std::string& text(const db::Row& row, const char* column) {
  return db::convert::requireText(row[column], column);
}

// The reverse of walletRow. The wallet id has to be read first, since both bindings are built from
// it. A column that does not open or parse throws, which ends the whole getWallets call, not just
// this row.
WalletInfo readWallet(const db::Row& row, const SecretSeal& seal) {
  WalletInfo w;
  w.walletId = text(row, "wallet_id");
  w.mnemonic = seal.open(text(row, "mnemonic"), binding(w.walletId, "mnemonic"));
  if (!db::isNull(row["password"])) w.password = text(row, "password");
  w.privateKeyMap =
      WalletItemConverter::fromText(seal.open(text(row, "private_key_map"), binding(w.walletId, "private_key_map")));
  w.addressMap = WalletItemConverter::fromText(text(row, "address_map"));
  w.walletName = text(row, "wallet_name");
  return w;
}

TokenInfoEntityData readToken(const db::Row& row) {
  TokenInfoEntityData t;
  t.id = db::convert::requireInteger(row["id"], "id");
  t.contractAddress = text(row, "contract_address");
  t.walletId = text(row, "wallet_id");
  t.name = text(row, "name");
  t.symbol = text(row, "symbol");
  t.decimals = text(row, "decimals");
  t.blockchain = text(row, "blockchain");
  t.thumbnail = text(row, "thumbnail");
  t.updatedAt = db::SqlDateConverter::fromSql(row["updated_at"]);
  return t;
}

// Expects a query whose first column is an integer, such as count(*), which yields one row even
// for an empty table.
int64_t countOf(Connection& c, const std::string& sql, const std::vector<SqlValue>& args = {}) {
  return std::get<int64_t>(c.query(sql, args).at(0).values().at(0));
}

// Has to run after the write and inside its transaction: the throw is what rolls the write back.
// With 100 wallets stored, updating one leaves the count at 100 and passes, while a new one makes
// it 101 and fails. A check before the write could not tell these cases apart.
void requireWalletRoom(Connection& c) {
  if (countOf(c, "SELECT count(*) FROM wallet_info_entity") > WalletDatabase::maxWallets)
    throw WalletLimitError("A user keeps at most 100 wallets; nothing was stored");
}

// Owns the current instance; null means that none is open.
std::shared_ptr<WalletDatabase>& currentSlot() {
  static std::shared_ptr<WalletDatabase> current;
  return current;
}

// Counts the calls of openCurrent and closeCurrent, so that an open can tell after its wait
// whether another call came in between.
uint64_t& openGeneration() {
  static uint64_t generation = 0;
  return generation;
}

// Takes the pointer by value so that the coroutine keeps the database alive until its close ends.
// Nobody awaits this task, so a failure is logged here or it would go unnoticed.
QCoro::Task<> closeInBackground(std::shared_ptr<WalletDatabase> db) {
  try {
    co_await db->close();
  } catch (const std::exception& e) {
    log::error(std::string("Closing the previous wallet database failed: ") + e.what());
  }
}

}  // namespace

// The reference is writable, but openCurrent copies the settings when it opens, so a change
// affects later opens and not a database already built.
WalletDatabaseSettings& walletDatabaseSettings() {
  static WalletDatabaseSettings settings;
  return settings;
}

// ---- TokenInfoEntityData ----

TokenInfoEntityData TokenInfoEntityData::fromJson(const Json& json) {
  rj::expectObject(json, "");
  TokenInfoEntityData t;
  t.id = rj::requireStrictInt(json, "id");
  t.contractAddress = rj::requireString(json, "contractAddress");
  t.walletId = rj::requireString(json, "walletId");
  t.name = rj::requireString(json, "name");
  t.symbol = rj::requireString(json, "symbol");
  t.decimals = rj::requireString(json, "decimals");
  t.blockchain = rj::requireString(json, "blockchain");
  t.thumbnail = rj::requireString(json, "thumbnail");
  // JSON carries milliseconds while the column holds seconds: a stored 1700000000 corresponds to
  // 1700000000000 here.
  t.updatedAt = QDateTime::fromMSecsSinceEpoch(rj::requireStrictInt(json, "updatedAt"));
  return t;
}

Json TokenInfoEntityData::toJson() const {
  Json out = Json::object();
  out["id"] = id;
  out["contractAddress"] = contractAddress;
  out["walletId"] = walletId;
  out["name"] = name;
  out["symbol"] = symbol;
  out["decimals"] = decimals;
  out["blockchain"] = blockchain;
  out["thumbnail"] = thumbnail;
  out["updatedAt"] = updatedAt.toMSecsSinceEpoch();
  return out;
}

// Hashes the instant rather than the QDateTime's zone, so two rows that compare equal with times
// in different zones also hash alike.
size_t TokenInfoEntityData::hash() const {
  return hashFields("TokenInfoEntityData", id, contractAddress, walletId, name, symbol, decimals, blockchain, thumbnail,
                    updatedAt.toMSecsSinceEpoch());
}

std::string TokenInfoEntityData::toString() const {
  return RecordText("TokenInfoEntityData")
      .add("id", id)
      .add("contractAddress", contractAddress)
      .add("walletId", walletId)
      .add("name", name)
      .add("symbol", symbol)
      .add("decimals", decimals)
      .add("blockchain", blockchain)
      .add("thumbnail", thumbnail)
      .add("updatedAt", timeText(std::optional<QDateTime>(updatedAt)))
      .str();
}

// Leaves updatedAt unset, so the column's default supplies the time of the insert.
TokenInfoEntityCompanion TokenInfoEntityCompanion::forToken(const models::TokenInfo& token,
                                                            const std::string& walletId) {
  const auto slot = [](const std::optional<std::string>& v) {
    return v ? db::Slot<std::string>(*v) : db::Slot<std::string>();
  };
  TokenInfoEntityCompanion row;
  row.contractAddress = slot(token.address);
  row.walletId = walletId;
  row.name = slot(token.name);
  row.symbol = slot(token.symbol);
  // Tests for presence, not for zero: decimals of 0 are stored as "0", and "null" is stored when
  // there is no value.
  row.decimals = token.decimals ? std::to_string(*token.decimals) : std::string("null");
  row.blockchain = slot(token.blockchain);
  row.thumbnail = slot(token.thumbnail);
  return row;
}

// ---- the file ----

std::string WalletDatabase::fileNameFor(const std::string& userId) {
  // The id becomes part of a path: only digits, so it cannot leave the folder.
  if (!isDecimalId(userId)) throw SqlError("The user id is not a decimal number; no wallet database is opened for it");
  return userId + "-wallet-2.sqlite";
}

QString WalletDatabase::sealEntryFor(const std::string& userId) {
  return QStringLiteral("wallet-seal-key-") + QString::fromStdString(userId);
}

// AUTOINCREMENT keeps SQLite from reusing the id of a deleted row, so a higher id means a later
// insert, which getTokens relies on to order ties. The default of updated_at is in whole seconds
// since the epoch.
const db::TableSpec& WalletDatabase::tokenTable() {
  static const db::TableSpec table{
      "token_info_entity",
      {
          {"id", "id", "INTEGER", true, "", "PRIMARY KEY AUTOINCREMENT"},
          {"contract_address", "contractAddress", "TEXT", true, "", "", true},
          {"wallet_id", "walletId", "TEXT", true, "", "", true},
          {"name", "name", "TEXT", true, "", "", true},
          {"symbol", "symbol", "TEXT", true, "", "", true},
          {"decimals", "decimals", "TEXT", true, "", "", true},
          {"blockchain", "blockchain", "TEXT", true, "", "", true},
          {"thumbnail", "thumbnail", "TEXT", true, "", "", true},
          {"updated_at", "updatedAt", "INTEGER", true, "(CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER))"},
      },
      {}};
  return table;
}

const db::TableSpec& WalletDatabase::walletTable() {
  static const db::TableSpec table{"wallet_info_entity",
                                   {
                                       {"wallet_id", "walletId", "TEXT", true, "", "", true},
                                       {"mnemonic", "mnemonic", "TEXT", true, "", "", true},
                                       {"password", "password", "TEXT", false},
                                       {"private_key_map", "privateKeyMap", "TEXT", true},
                                       {"address_map", "addressMap", "TEXT", true},
                                       {"wallet_name", "walletName", "TEXT", true, "", "", true},
                                   },
                                   {"wallet_id"}};
  return table;
}

void WalletDatabase::openSchema(Connection& c) {
  int64_t stored = 0;
  try {
    // This is the first read of the file, so a wrong key shows up here as SQLITE_NOTADB and can be
    // given a clearer message. Other errors pass through unchanged.
    stored = std::get<int64_t>(c.query("PRAGMA user_version").at(0)["user_version"]);
  } catch (const SqlError& e) {
    if (e.code() == SQLITE_NOTADB)
      throw SqlError(
          "The wallet database cannot be decrypted: the key is wrong or the file is not an encrypted database",
          e.code(), e.extendedCode());
    throw;
  }
  // SQLite reports version 0 for a new file. The version is set in the same transaction as the
  // tables, so a failure midway leaves 0 behind and the next open starts over. A stored 2 needs no
  // work; a 1 or a 3 is refused.
  if (stored == 0) {
    c.transaction([&] {
      c.exec(tokenTable().createSql());
      c.exec(walletTable().createSql());
      c.exec("PRAGMA user_version = " + std::to_string(schemaVersion));
    });
  } else if (stored != schemaVersion) {
    throw SqlError("The wallet database has schema version " + std::to_string(stored) +
                   "; this build opens only version 2");
  }
}

QCoro::Task<std::shared_ptr<WalletDatabase>> WalletDatabase::open(std::string userId, WalletDatabaseSettings settings) {
  fileNameFor(userId);  // refuses a bad id before the store is touched
  auto store = settings.secureStore ? settings.secureStore : secure_store::defaultSecureStore();
  auto seal = co_await SecretSeal::forEntry(store, sealEntryFor(userId));
  // The seal key is at hand before the object exists, so no instance can read or write wallets
  // without it.
  co_return std::make_shared<WalletDatabase>(userId, std::move(settings), std::move(seal));
}

// Nothing here touches the file; the lambda just assembles the configuration from which sql_ is
// built.
WalletDatabase::WalletDatabase(const std::string& userId, WalletDatabaseSettings settings,
                               std::shared_ptr<const SecretSeal> seal)
    : userId_(userId), seal_(std::move(seal)), sql_([&] {
        const std::string fileName = fileNameFor(userId);
        const QString folder = settings.folder.isEmpty()
                                   ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                                   : settings.folder;
        db::SqlDatabase::Config config;
        config.path = QDir(folder).filePath(QString::fromStdString(fileName)).toStdString();
        // The key is copied into the callback because the set-up runs later, when the settings
        // parameter is gone.
        config.setup = [key = settings.key](Connection& c) { db::AppDatabase::setUpConnection(c, key); };
        config.onOpen = [](Connection& c) { openSchema(c); };
        config.label = "wallet database " + fileName;
        return config;
      }()) {}

WalletDatabase::~WalletDatabase() = default;

QCoro::Task<std::shared_ptr<WalletDatabase>> WalletDatabase::openCurrent(std::string userId) {
  // Taken before the wait. If open A takes 1 and open B takes 2 while A is waiting, A resumes,
  // finds 2, closes its own database and throws, whichever of them finishes first.
  const uint64_t generation = ++openGeneration();
  auto next = co_await open(std::move(userId), walletDatabaseSettings());
  // A later open began meanwhile: it is the one that becomes current.
  if (generation != openGeneration()) {
    co_await next->close();
    throw SqlError("A later wallet database open replaced this one");
  }
  // The slot is switched before the old instance starts to close, so current() does not hand out
  // one that is closing.
  if (auto previous = std::exchange(currentSlot(), next)) closeInBackground(std::move(previous));
  co_return next;
}

// The reference does not keep the instance alive: a later openCurrent or closeCurrent can release
// it, so it should not be held across a co_await.
WalletDatabase& WalletDatabase::current() {
  if (!currentSlot()) throw NoCurrentWalletDatabaseError();
  return *currentSlot();
}

QCoro::Task<> WalletDatabase::closeCurrent() {
  // Makes an open still in flight fail its generation check, so it cannot install a database after
  // this call.
  ++openGeneration();
  // The slot is emptied first, so current() throws while the close is still running.
  if (auto previous = std::exchange(currentSlot(), nullptr)) co_await previous->close();
}

QCoro::Task<> WalletDatabase::close() { return sql_.close(); }

// ---- wallets ----

QCoro::Task<std::vector<WalletInfo>> WalletDatabase::getWallets() {
  // The lambda holds its own share of the seal instead of using this, so the queued work does not
  // reach back into the object.
  return sql_.run([seal = seal_](Connection& c) {
    std::vector<WalletInfo> out;
    for (const auto& row : c.query(walletTable().selectAllSql() + " ORDER BY rowid LIMIT 100"))
      out.push_back(readWallet(row, *seal));
    return out;
  });
}

QCoro::Task<> WalletDatabase::insertWallet(WalletInfo wallet) {
  return sql_.run([seal = seal_, wallet = std::move(wallet)](Connection& c) {
    // Sealing happens before the transaction begins, so a failure there leaves the table
    // untouched.
    const auto statement = db::upsertStatement(walletTable(), walletRow(wallet, *seal, false));
    c.transaction([&] {
      c.execute(statement);
      requireWalletRoom(c);
    });
  });
}

QCoro::Task<> WalletDatabase::insertWallets(std::vector<WalletInfo> wallets) {
  return sql_.run([seal = seal_, wallets = std::move(wallets)](Connection& c) {
    std::vector<db::SqlStatement> statements;
    statements.reserve(wallets.size());
    for (const auto& w : wallets) statements.push_back(db::upsertStatement(walletTable(), walletRow(w, *seal, true)));
    // The batch stands or falls as a whole: with 99 wallets stored, two new ones make 101 and
    // neither is kept.
    c.transaction([&] {
      c.batch(statements);
      requireWalletRoom(c);
    });
  });
}

// An id without a row changes nothing and raises no error, since the number of updated rows is not
// looked at. The same goes for updateWalletName.
QCoro::Task<> WalletDatabase::setWalletPassword(std::string walletId, std::string password) {
  db::SqlStatement s{"UPDATE wallet_info_entity SET password = ? WHERE wallet_id = ?",
                     {std::move(password), std::move(walletId)}};
  co_await sql_.execute(std::move(s));
}

QCoro::Task<> WalletDatabase::updateWalletName(std::string walletId, std::string name) {
  db::SqlStatement s{"UPDATE wallet_info_entity SET wallet_name = ? WHERE wallet_id = ?",
                     {std::move(name), std::move(walletId)}};
  co_await sql_.execute(std::move(s));
}

// Touches the wallet row alone; the wallet's tokens are removed through deleteCustomerToken.
QCoro::Task<> WalletDatabase::deleteWallet(std::string walletId) {
  db::SqlStatement s{"DELETE FROM wallet_info_entity WHERE wallet_id = ?", {std::move(walletId)}};
  co_await sql_.execute(std::move(s));
}

QCoro::Task<> WalletDatabase::deleteWallets() {
  db::SqlStatement s{"DELETE FROM wallet_info_entity", {}};
  co_await sql_.execute(std::move(s));
}

// ---- tokens ----

QCoro::Task<std::vector<TokenInfoEntityData>> WalletDatabase::getTokens(std::string walletId) {
  // Times are whole seconds, so tokens added within one second tie on updated_at and the higher
  // id, the later insert, comes first.
  return sql_.run([walletId = std::move(walletId)](Connection& c) {
    const db::SqlDateConverter::ReadScope zone;
    std::vector<TokenInfoEntityData> out;
    for (const auto& row :
         c.query(tokenTable().selectAllSql() + " WHERE wallet_id = ? ORDER BY updated_at DESC, id DESC LIMIT 100",
                 {walletId}))
      out.push_back(readToken(row));
    return out;
  });
}

// Not a coroutine itself: a missing column throws from the call, not from awaiting the task. That
// check also comes before walletId.value() is read below, so the value is present by then.
QCoro::Task<> WalletDatabase::insertToken(TokenInfoEntityCompanion token) {
  db::RowValues row;
  row.put<db::PlainConverter<std::string>>("contract_address", token.contractAddress)
      .put<db::PlainConverter<std::string>>("wallet_id", token.walletId)
      .put<db::PlainConverter<std::string>>("name", token.name)
      .put<db::PlainConverter<std::string>>("symbol", token.symbol)
      .put<db::PlainConverter<std::string>>("decimals", token.decimals)
      .put<db::PlainConverter<std::string>>("blockchain", token.blockchain)
      .put<db::PlainConverter<std::string>>("thumbnail", token.thumbnail)
      .put<db::SqlDateConverter>("updated_at", token.updatedAt);
  // Refuses a row without a required column here, before anything is queued.
  auto statement = db::insertStatement(tokenTable(), std::move(row));
  return sql_.run([statement = std::move(statement), walletId = token.walletId.value()](Connection& c) {
    c.transaction([&] {
      c.execute(statement);
      // Counts after the insert, as for wallets: the 101st row of this wallet is seen here and
      // rolled back by the throw.
      if (countOf(c, "SELECT count(*) FROM token_info_entity WHERE wallet_id = ?", {walletId}) > maxTokensPerWallet)
        throw WalletLimitError("A wallet keeps at most 100 added tokens; nothing was stored");
    });
  });
}

QCoro::Task<> WalletDatabase::deleteCustomerToken(std::string walletId) {
  db::SqlStatement s{"DELETE FROM token_info_entity WHERE wallet_id = ?", {std::move(walletId)}};
  co_await sql_.execute(std::move(s));
}

QCoro::Task<> WalletDatabase::deleteCustomerTokens() {
  db::SqlStatement s{"DELETE FROM token_info_entity", {}};
  co_await sql_.execute(std::move(s));
}

}  // namespace korvella::web3
