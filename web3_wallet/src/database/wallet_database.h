// The user's own encrypted file of wallets and of the tokens added by hand.
//
// The file is "<user id>-wallet-2.sqlite" in the application data folder,
// encrypted in the SQLCipher scheme with its version-4 settings, under the
// setting `walletDatabaseKey` (applied with sqlite3_key_v2, never put into SQL
// text or a log line). It opens at the first statement, on the database
// worker: cipher set-up, then creation of the two tables at schema version 2,
// or a refusal of any other stored version. There is no upgrade step.
//
// The "mnemonic" and "private_key_map" columns hold sealed text (SecretSeal)
// under the user's key from the secure store; rows come back unsealed. A plain
// value written by an earlier build reads as it is and is sealed at the row's
// next write.
//
// A user keeps at most 100 wallets and a wallet at most 100 added tokens: a
// write beyond either fails with WalletLimitError and changes nothing.
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/database/sql/sql_database.h"
#include "data_access_layer/src/database/sql/table.h"
#include "data_access_layer/src/models/record_support.h"
#include "data_access_layer/src/models/wallet_records.h"
#include "web3_wallet/src/database/secret_seal.h"
#include "web3_wallet/src/models/wallet_models.h"

namespace korvella::secure_store {
class SecureStore;
}

namespace korvella::web3 {

struct WalletDatabaseSettings {
  std::string key = "Tq8WmbN4rLsv2Yk";                     // the setting walletDatabaseKey
  QString folder;                                          // empty: the application data folder
  std::shared_ptr<secure_store::SecureStore> secureStore;  // empty: the process-wide store
};
// The process-wide settings that openCurrent uses.
WalletDatabaseSettings& walletDatabaseSettings();

// A write that would take a user past 100 wallets, or a wallet past 100 tokens.
class WalletLimitError : public db::SqlError {
 public:
  using db::SqlError::SqlError;
};

// An operation before any wallet database was opened.
class NoCurrentWalletDatabaseError : public std::logic_error {
 public:
  NoCurrentWalletDatabaseError() : std::logic_error("No wallet database is open") {}
};

// One stored token row.
struct TokenInfoEntityData {
  int64_t id = 0;
  std::string contractAddress;
  std::string walletId;
  std::string name;
  std::string symbol;
  std::string decimals;  // the integer's digits, or "null"
  std::string blockchain;
  std::string thumbnail;
  QDateTime updatedAt;  // whole seconds

  // "updatedAt" in milliseconds since the epoch.
  static TokenInfoEntityData fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const TokenInfoEntityData&) const = default;
  size_t hash() const;
  std::string toString() const;
};

// A token row to insert: `id` is the table's; `updatedAt` defaults to now.
struct TokenInfoEntityCompanion {
  db::Slot<std::string> contractAddress;
  db::Slot<std::string> walletId;
  db::Slot<std::string> name;
  db::Slot<std::string> symbol;
  db::Slot<std::string> decimals;
  db::Slot<std::string> blockchain;
  db::Slot<std::string> thumbnail;
  db::Slot<QDateTime> updatedAt;

  // The row of `token` added to `walletId`: absent decimals become "null";
  // other absent fields stay absent, so the insert names the first of them.
  static TokenInfoEntityCompanion forToken(const models::TokenInfo& token, const std::string& walletId);
};

class WalletDatabase {
 public:
  static constexpr int schemaVersion = 2;
  static constexpr int maxWallets = 100;
  static constexpr int maxTokensPerWallet = 100;

  // "<userId>-wallet-2.sqlite"; db::SqlError unless userId is decimal digits.
  static std::string fileNameFor(const std::string& userId);
  // The secure-store entry of the user's seal key; names no secret.
  static QString sealEntryFor(const std::string& userId);
  static const db::TableSpec& tokenTable();
  static const db::TableSpec& walletTable();

  // Loads (or makes) the user's seal key, then builds the instance; the file
  // itself opens at the first statement.
  static QCoro::Task<std::shared_ptr<WalletDatabase>> open(std::string userId, WalletDatabaseSettings settings);
  WalletDatabase(const std::string& userId, WalletDatabaseSettings settings, std::shared_ptr<const SecretSeal> seal);
  ~WalletDatabase();

  // Opens the user's database over the process settings and makes it current;
  // the previous current one closes after its queued statements.
  static QCoro::Task<std::shared_ptr<WalletDatabase>> openCurrent(std::string userId);
  // The current instance; NoCurrentWalletDatabaseError when none is open.
  static WalletDatabase& current();
  // Closes the current instance, if any (the signed-in home's teardown).
  static QCoro::Task<> closeCurrent();

  // At most 100, in storage order.
  QCoro::Task<std::vector<WalletInfo>> getWallets();
  // Inserts, or updates every column but "password" of the row with its id.
  QCoro::Task<> insertWallet(WalletInfo wallet);
  // One transaction of upserts that carry "password" too.
  QCoro::Task<> insertWallets(std::vector<WalletInfo> wallets);
  QCoro::Task<> setWalletPassword(std::string walletId, std::string password);
  QCoro::Task<> updateWalletName(std::string walletId, std::string name);
  QCoro::Task<> deleteWallet(std::string walletId);
  QCoro::Task<> deleteWallets();

  // The wallet's tokens, newest "updated_at" first, at most 100.
  QCoro::Task<std::vector<TokenInfoEntityData>> getTokens(std::string walletId);
  // A new row each time; db::MissingFieldError names a missing column.
  QCoro::Task<> insertToken(TokenInfoEntityCompanion token);
  QCoro::Task<> deleteCustomerToken(std::string walletId);
  QCoro::Task<> deleteCustomerTokens();

  QCoro::Task<> close();
  db::SqlDatabase& sql() { return sql_; }
  const std::string& path() const { return sql_.path(); }
  const std::string& userId() const { return userId_; }

  // The worker-side open step after the cipher set-up (the user database's
  // one), public so tests can drive it on their own connection.
  static void openSchema(db::Connection& connection);

 private:
  std::string userId_;
  std::shared_ptr<const SecretSeal> seal_;
  db::SqlDatabase sql_;
};

}  // namespace korvella::web3
