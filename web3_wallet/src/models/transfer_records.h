// What the chain services hand back: token balances with prices, Bitcoin
// balances, pages of transfer history and collectible metadata, with the
// readers of the outside data services' answers and the JSON forms the wallet
// state and the wallet back end exchange.
//
// Readers throw RecordDecodeError when a required key is missing or has the
// wrong type. One transfer is the shared `models::TransferInfo`; its readers
// of the service answers are TransferInfoReader's.
#pragma once

#include <QtCore/QDateTime>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data_access_layer/src/models/record_support.h"
#include "data_access_layer/src/models/wallet_records.h"

namespace korvella::web3 {

using models::TransferInfo;

struct TransferRecordSettings {
  // The image of a Bitcoin transfer; the explorer gives none.
  std::string bitcoinLogoUrl = "https://assets.coingecko.com/coins/images/1/large/bitcoin.png";
};
TransferRecordSettings& transferRecordSettings();

// Whole seconds since the epoch <-> local date-times.
struct DateTimeConverter {
  static QDateTime fromJson(int64_t seconds) { return QDateTime::fromMSecsSinceEpoch(seconds * 1000); }
  static int64_t toJson(const QDateTime& time) { return time.toMSecsSinceEpoch() / 1000; }
};

struct TransferInfoReader {
  // One element of the EVM data API's wallet history "result".
  static TransferInfo fromEthData(const Json& json);
  // One explorer transaction, seen from `ownAddress`.
  static TransferInfo fromBitcoinData(const Json& json, std::string_view ownAddress);
};

// One page of history.
struct TransferResult {
  std::optional<std::string> cursor;
  std::optional<int64_t> pageSize;
  std::optional<int64_t> limit;
  std::optional<int64_t> page;
  std::vector<TransferInfo> transferList;

  static TransferResult fromEthData(const Json& json);
  // The cursor of the next page is the last transfer's hash.
  static TransferResult fromBitCoinData(const Json& json, std::string_view ownAddress);
  Json toJson() const;
  bool operator==(const TransferResult&) const = default;
  size_t hash() const;
  std::string toString() const;
};

struct NFTMetaData {
  std::optional<std::string> image;
  std::optional<std::string> name;
  std::optional<std::string> description;

  // From "normalized_metadata" of an EVM data API NFT object.
  static NFTMetaData fromMetaData(const Json& json);
  // From a Solana "getAsset" answer; its "result"."content"."links" is required.
  static NFTMetaData fromSolMetaData(const Json& json);
  // All three keys, null when absent.
  Json toJson() const;
  bool operator==(const NFTMetaData&) const = default;
  size_t hash() const;
  std::string toString() const;
};

struct TokenMetadata {
  std::optional<std::string> symbol;
  std::optional<int64_t> decimals;  // any JSON number, truncated
  std::optional<std::string> name;
  std::optional<std::string> logo;

  static TokenMetadata fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const TokenMetadata&) const = default;
  size_t hash() const;
  std::string toString() const;
};

struct TokenPrice {
  std::string currency;
  std::string value;        // a decimal number
  QDateTime lastUpdatedAt;  // ISO-8601 in JSON

  static TokenPrice fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const TokenPrice&) const = default;
  size_t hash() const;
  std::string toString() const;
};

// One token held at one address on one network.
struct TokenItem {
  std::string address;
  std::string network;                      // the data API's name, such as "eth-mainnet"
  std::optional<std::string> tokenAddress;  // absent for a native coin
  std::optional<std::string> tokenBalance;  // hex text
  std::optional<TokenMetadata> tokenMetadata;
  std::optional<std::vector<TokenPrice>> tokenPrices;

  static TokenItem fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const TokenItem&) const = default;
  size_t hash() const;
  std::string toString() const;
};

struct DataInfo {
  std::vector<TokenItem> tokens;
  std::optional<Json> pageKey;  // any JSON value

  static DataInfo fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const DataInfo&) const = default;
  size_t hash() const;
  std::string toString() const;
};

// The token data API's answer.
struct WalletTokenBalance {
  DataInfo data;

  static WalletTokenBalance fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const WalletTokenBalance&) const = default;
  size_t hash() const;
  std::string toString() const;
};

struct BtcBalance {
  std::string address;
  double balance = 0;  // BTC

  bool operator==(const BtcBalance&) const = default;
  size_t hash() const;
  std::string toString() const;
};

struct BtcParser {
  // Confirmed plus unconfirmed funds of an explorer address answer (JSON
  // text). RecordDecodeError for a text that is not such an object.
  static BtcBalance getBalanceFromJson(std::string_view text);
};

}  // namespace korvella::web3
