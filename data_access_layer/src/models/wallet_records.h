// Records of the wallet back end: prices, token metadata, collectibles,
// the wallet address book and the transfer history.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QtCore/QDateTime>

#include "data_access_layer/src/models/address_info.h"
#include "data_access_layer/src/models/record_support.h"

namespace korvella::models {

// ---- wallet core records -------------------------------------------------

struct TokenInfo {
  std::optional<std::string> address;
  std::optional<std::string> blockchain;
  std::optional<std::string> thumbnail;
  std::optional<std::string> name;
  std::optional<std::string> symbol;
  std::optional<int64_t> decimals;
  std::optional<double> unitPrice;
  std::optional<double> totalPrice;
  std::optional<double> balance;

  // Replaces the network text and the unit price (kClear removes either); copies the rest.
  TokenInfo copyWith(Nullable<std::string> blockchain = {}, Nullable<double> unitPrice = {}) const;
  static TokenInfo fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const TokenInfo&) const = default;
  size_t hash() const;
  std::string toString() const;
};

// The answer of the token lookup by contract.
struct CurrencyData {
  std::optional<TokenInfo> currency;

  static CurrencyData fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const CurrencyData&) const = default;
  size_t hash() const;
  std::string toString() const;
};

enum class BlockchainNetwork : uint8_t { all, ethereum, solana, bsc, polygon, bitcoinLegacy, bitcoinSegWit };
std::string_view blockchainNetworkCode(BlockchainNetwork n) noexcept;
std::optional<BlockchainNetwork> blockchainNetworkFromCode(std::string_view code) noexcept;
std::string toString(BlockchainNetwork n);
// The network whose code equals `text` ignoring ASCII case; `ethereum` for any other text.
BlockchainNetwork blockchainNetworkFromString(std::string_view text) noexcept;
// The title of network choices and the name of every wallet entry of that network.
std::string_view blockchainNetworkLabel(BlockchainNetwork n) noexcept;
// Every value in order, as choosers list them.
const std::array<BlockchainNetwork, 7>& allBlockchainNetworks() noexcept;

enum class TransferType : uint8_t { nft, token };
enum class TokenType : uint8_t { eth, solana, erc20, spl, btc };
enum class TransferDirection : uint8_t { sent, received };
enum class SendingState : uint8_t { success, failed, sending };
std::string toString(TransferType v);
std::string toString(TokenType v);
std::string toString(TransferDirection v);
std::string toString(SendingState v);

// One transfer of the history; its `hash` is the next page's cursor.
struct TransferInfo {
  std::string hash;
  TransferType transferType = TransferType::token;
  TokenType tokenType = TokenType::eth;
  TransferDirection transferDirection = TransferDirection::sent;
  SendingState sendingState = SendingState::success;
  std::optional<std::string> fromAddress;
  std::optional<std::string> toAddress;
  QDateTime timestamp;
  std::optional<std::string> tokenSymbol;
  std::optional<std::string> tokenIcon;
  std::optional<std::string> nftAddress;
  std::optional<std::string> value;
  std::optional<std::string> mint;
  std::optional<std::string> gasValue;

  static TransferInfo fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const TransferInfo&) const = default;
  size_t hashValue() const;
  std::string toString() const;
};

// ---- prices --------------------------------------------------------------

// Price figures of one token in US dollars.
struct Data {
  std::optional<double> usd24HChange;
  std::optional<double> usd24HVol;
  std::optional<double> usd;
  std::optional<double> balance;
  std::optional<double> balanceRawInteger;
  std::optional<double> balanceUsd;
  std::optional<double> usdMarketCap;

  static Data fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const Data&) const = default;
  size_t hash() const;
  std::string toString() const;
};

// `id` is a coin id for coin prices and a contract address for token prices.
struct PriceDatum {
  std::optional<std::string> id;
  std::optional<Data> data;
  std::optional<TokenInfo> tokenInfo;

  // The unit price in US dollars; 0 without figures.
  double usdPrice() const { return data && data->usd ? *data->usd : 0.0; }

  static PriceDatum fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const PriceDatum&) const = default;
  size_t hash() const;
  std::string toString() const;
};

struct TokenPriceResult {
  std::optional<std::vector<PriceDatum>> priceData;  // null, not empty, when absent
  std::optional<int64_t> lastUpdatedAt;

  static TokenPriceResult fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const TokenPriceResult&) const = default;
  size_t hash() const;
  std::string toString() const;
};

// The datum priced under `key` (a coin id or a contract address), compared
// whole and ignoring ASCII case. An empty key matches nothing, so a token
// without an address is never given another token's price.
const PriceDatum* findPriceDatum(const TokenPriceResult& result, std::string_view key);

struct Networks {
  std::vector<std::string> ethereum;
  std::vector<std::string> solana;
  std::vector<std::string> bsc;

  Json toJson() const;
  bool operator==(const Networks&) const = default;
  size_t hash() const;
  std::string toString() const;
};

struct PriceBatchBody {
  Networks networks;
  std::string vsCurrencies = "usd";
  bool includeMarketCap = true;
  bool include24HrVol = true;
  bool include24HrChange = true;
  bool includeLastUpdatedAt = true;

  Json toJson() const;
  bool operator==(const PriceBatchBody&) const = default;
  size_t hash() const;
  std::string toString() const;
};

// ---- collectibles --------------------------------------------------------

struct NftCardInfo {
  std::string address;
  std::string chain;
  std::string name;
  std::string identifier;
  std::optional<std::string> cloudfrontUrl;

  static NftCardInfo fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const NftCardInfo&) const = default;
  size_t hash() const;
  std::string toString() const;
};

struct WalletAddress {
  std::string address;
  std::string chainType;

  Json toJson() const;
  bool operator==(const WalletAddress&) const = default;
  size_t hash() const;
  std::string toString() const;
};

struct NFTRequestBody {
  std::vector<AddressInfo> tokens;
  int64_t limit = 0;

  Json toJson() const;
  bool operator==(const NFTRequestBody&) const = default;
  size_t hash() const;
  std::string toString() const;
};

struct Nft {
  std::string identifier;
  std::string walletAddress;
  std::string blockchain;
  std::optional<std::string> collection;
  std::optional<std::string> contract;
  std::optional<std::string> tokenStandard;
  std::optional<std::string> name;
  std::optional<std::string> description;
  std::optional<std::string> tokenId;
  std::optional<std::string> cloudfrontUrl;

  static Nft fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const Nft&) const = default;
  size_t hash() const;
  std::string toString() const;
};

// One page of one address on one chain. `nextPageToken` and `total` are
// kept as they came; they compare by content (object member order aside).
struct NFTData {
  std::optional<std::vector<Nft>> nfts;
  std::optional<Json> nextPageToken;
  std::optional<Json> total;
  std::string chain;
  std::string walletAddress;

  // The next page's token, or nothing when this was the last page.
  std::optional<std::string> nextPageTokenText() const;

  static NFTData fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const NFTData& other) const;
  size_t hash() const;
  std::string toString() const;
};

// ---- address book --------------------------------------------------------

struct RecentlyContactItem {
  std::string address;
  std::string name;
  std::optional<std::string> id;
  std::optional<BlockchainNetwork> network;

  static RecentlyContactItem fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const RecentlyContactItem&) const = default;
  size_t hash() const;
  std::string toString() const;
};

}  // namespace korvella::models
