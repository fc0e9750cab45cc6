#include "data_access_layer/src/models/wallet_records.h"

#include <cctype>

#include "data_access_layer/src/models/record_support_extra.h"

namespace korvella::models {

namespace wallet_json {

template <class T>
Json listJson(const std::vector<T>& items) {
  Json list = Json::array();
  for (const auto& i : items) list.push_back(i.toJson());
  return list;
}

// Reads a required enumeration by its code table; any other code fails.
template <class E, size_t N>
E requireCode(const Json& obj, std::string_view key, const std::string_view (&codes)[N]) {
  std::string code = rj::requireString(obj, key);
  for (size_t i = 0; i < N; ++i)
    if (codes[i] == code) return static_cast<E>(i);
  rj::throwUnsupported(key, code, std::vector<std::string>(std::begin(codes), std::end(codes)));
}

constexpr std::string_view kNetworkCodes[] = {"all",     "ethereum",      "solana",       "bsc",
                                              "polygon", "bitcoinLegacy", "bitcoinSegWit"};
constexpr std::string_view kTransferTypeCodes[] = {"nft", "token"};
constexpr std::string_view kTokenTypeCodes[] = {"eth", "solana", "erc20", "spl", "btc"};
constexpr std::string_view kDirectionCodes[] = {"sent", "received"};
constexpr std::string_view kSendingStateCodes[] = {"success", "failed", "sending"};

// Compares JSON values by content: object members in any order.
nlohmann::json plain(const Json& v) { return nlohmann::json::parse(v.dump()); }
bool sameContent(const std::optional<Json>& a, const std::optional<Json>& b) {
  if (a.has_value() != b.has_value()) return false;
  return !a || plain(*a) == plain(*b);
}
size_t contentHash(const std::optional<Json>& v) { return v ? std::hash<nlohmann::json>{}(plain(*v)) + 1 : 0; }

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

}  // namespace wallet_json

// ---- TokenInfo / CurrencyData ----

TokenInfo TokenInfo::copyWith(Nullable<std::string> newBlockchain, Nullable<double> newUnitPrice) const {
  TokenInfo copy = *this;
  copy.blockchain = newBlockchain.apply(blockchain);
  copy.unitPrice = newUnitPrice.apply(unitPrice);
  return copy;
}

TokenInfo TokenInfo::fromJson(const Json& json) {
  rj::expectObject(json, "");
  TokenInfo t;
  t.address = rj::optString(json, "address");
  t.blockchain = rj::optString(json, "blockchain");
  t.thumbnail = rj::optString(json, "thumbnail");
  t.name = rj::optString(json, "name");
  t.symbol = rj::optString(json, "symbol");
  t.decimals = rj::optInt(json, "decimals");
  t.unitPrice = rj::optDouble(json, "unit_price");
  t.totalPrice = rj::optDouble(json, "total_price");
  t.balance = rj::optDouble(json, "balance");
  return t;
}

Json TokenInfo::toJson() const {
  Json out = Json::object();
  rj::put(out, "address", address);
  rj::put(out, "blockchain", blockchain);
  rj::put(out, "thumbnail", thumbnail);
  rj::put(out, "name", name);
  rj::put(out, "symbol", symbol);
  rj::put(out, "decimals", decimals);
  rj::put(out, "unit_price", unitPrice);
  rj::put(out, "total_price", totalPrice);
  rj::put(out, "balance", balance);
  return out;
}

size_t TokenInfo::hash() const {
  return hashFields("TokenInfo", address, blockchain, thumbnail, name, symbol, decimals, unitPrice, totalPrice,
                    balance);
}

std::string TokenInfo::toString() const {
  return RecordText("TokenInfo")
      .add("address", address)
      .add("blockchain", blockchain)
      .add("thumbnail", thumbnail)
      .add("name", name)
      .add("symbol", symbol)
      .add("decimals", decimals)
      .add("unitPrice", unitPrice)
      .add("totalPrice", totalPrice)
      .add("balance", balance)
      .str();
}

CurrencyData CurrencyData::fromJson(const Json& json) {
  rj::expectObject(json, "");
  return {rj::optRecord<TokenInfo>(json, "currency")};
}

Json CurrencyData::toJson() const {
  Json out = Json::object();
  if (currency) out["currency"] = currency->toJson();
  return out;
}

size_t CurrencyData::hash() const { return hashFields("CurrencyData", currency); }
std::string CurrencyData::toString() const { return RecordText("CurrencyData").add("currency", currency).str(); }

// ---- enums ----

std::string_view blockchainNetworkCode(BlockchainNetwork n) noexcept {
  return wallet_json::kNetworkCodes[static_cast<size_t>(n)];
}
std::optional<BlockchainNetwork> blockchainNetworkFromCode(std::string_view code) noexcept {
  for (size_t i = 0; i < std::size(wallet_json::kNetworkCodes); ++i)
    if (wallet_json::kNetworkCodes[i] == code) return static_cast<BlockchainNetwork>(i);
  return std::nullopt;
}
std::string toString(BlockchainNetwork n) { return "BlockchainNetwork." + std::string(blockchainNetworkCode(n)); }
BlockchainNetwork blockchainNetworkFromString(std::string_view text) noexcept {
  for (size_t i = 0; i < std::size(wallet_json::kNetworkCodes); ++i)
    if (wallet_json::equalsIgnoringCase(wallet_json::kNetworkCodes[i], text)) return static_cast<BlockchainNetwork>(i);
  return BlockchainNetwork::ethereum;
}
std::string_view blockchainNetworkLabel(BlockchainNetwork n) noexcept {
  static constexpr std::string_view labels[] = {"All", "Ethereum", "Solana", "BSC", "Polygon", "Bitcoin", "Bitcoin"};
  return labels[static_cast<size_t>(n)];
}
const std::array<BlockchainNetwork, 7>& allBlockchainNetworks() noexcept {
  static constexpr std::array<BlockchainNetwork, 7> all = {
      BlockchainNetwork::all,          BlockchainNetwork::ethereum, BlockchainNetwork::solana,
      BlockchainNetwork::bsc,          BlockchainNetwork::polygon,  BlockchainNetwork::bitcoinLegacy,
      BlockchainNetwork::bitcoinSegWit};
  return all;
}
std::string toString(TransferType v) {
  return "TransferType." + std::string(wallet_json::kTransferTypeCodes[static_cast<size_t>(v)]);
}
std::string toString(TokenType v) {
  return "TokenType." + std::string(wallet_json::kTokenTypeCodes[static_cast<size_t>(v)]);
}
std::string toString(TransferDirection v) {
  return "TransferDirection." + std::string(wallet_json::kDirectionCodes[static_cast<size_t>(v)]);
}
std::string toString(SendingState v) {
  return "SendingState." + std::string(wallet_json::kSendingStateCodes[static_cast<size_t>(v)]);
}

// ---- TransferInfo ----

TransferInfo TransferInfo::fromJson(const Json& json) {
  rj::expectObject(json, "");
  TransferInfo t;
  t.hash = rj::requireString(json, "hash");
  t.transferType = wallet_json::requireCode<TransferType>(json, "transfer_type", wallet_json::kTransferTypeCodes);
  t.tokenType = wallet_json::requireCode<TokenType>(json, "token_type", wallet_json::kTokenTypeCodes);
  t.transferDirection =
      wallet_json::requireCode<TransferDirection>(json, "transfer_direction", wallet_json::kDirectionCodes);
  t.sendingState = wallet_json::requireCode<SendingState>(json, "sending_state", wallet_json::kSendingStateCodes);
  t.fromAddress = rj::optString(json, "from_address");
  t.toAddress = rj::optString(json, "to_address");
  t.timestamp = QDateTime::fromMSecsSinceEpoch(epochSecondsToMSecs(rj::requireInt(json, "timestamp"), "timestamp"));
  t.tokenSymbol = rj::optString(json, "token_symbol");
  t.tokenIcon = rj::optString(json, "token_icon");
  t.nftAddress = rj::optString(json, "nft_address");
  t.value = rj::optString(json, "value");
  t.mint = rj::optString(json, "mint");
  t.gasValue = rj::optString(json, "gas_value");
  return t;
}

Json TransferInfo::toJson() const {
  Json out = Json::object();
  rj::put(out, "hash", hash);
  out["transfer_type"] = std::string(wallet_json::kTransferTypeCodes[static_cast<size_t>(transferType)]);
  out["token_type"] = std::string(wallet_json::kTokenTypeCodes[static_cast<size_t>(tokenType)]);
  out["transfer_direction"] = std::string(wallet_json::kDirectionCodes[static_cast<size_t>(transferDirection)]);
  out["sending_state"] = std::string(wallet_json::kSendingStateCodes[static_cast<size_t>(sendingState)]);
  rj::put(out, "from_address", fromAddress);
  rj::put(out, "to_address", toAddress);
  out["timestamp"] = timestamp.toSecsSinceEpoch();
  rj::put(out, "token_symbol", tokenSymbol);
  rj::put(out, "token_icon", tokenIcon);
  rj::put(out, "nft_address", nftAddress);
  rj::put(out, "value", value);
  rj::put(out, "mint", mint);
  rj::put(out, "gas_value", gasValue);
  return out;
}

size_t TransferInfo::hashValue() const {
  return hashFields("TransferInfo", hash, transferType, tokenType, transferDirection, sendingState, fromAddress,
                    toAddress, timestamp, tokenSymbol, tokenIcon, nftAddress, value, mint, gasValue);
}

std::string TransferInfo::toString() const {
  return RecordText("TransferInfo")
      .add("hash", hash)
      .add("transferType", models::toString(transferType))
      .add("tokenType", models::toString(tokenType))
      .add("transferDirection", models::toString(transferDirection))
      .add("sendingState", models::toString(sendingState))
      .add("fromAddress", fromAddress)
      .add("toAddress", toAddress)
      .add("timestamp", timeText(std::optional<QDateTime>(timestamp)))
      .add("tokenSymbol", tokenSymbol)
      .add("tokenIcon", tokenIcon)
      .add("nftAddress", nftAddress)
      .add("value", value)
      .add("mint", mint)
      .add("gasValue", gasValue)
      .str();
}

// ---- prices ----

Data Data::fromJson(const Json& json) {
  rj::expectObject(json, "");
  Data d;
  d.usd24HChange = rj::optDouble(json, "usd_24h_change");
  d.usd24HVol = rj::optDouble(json, "usd_24h_vol");
  d.usd = rj::optDouble(json, "usd");
  d.balance = rj::optDouble(json, "balance");
  d.balanceRawInteger = rj::optDouble(json, "balance_raw_integer");
  d.balanceUsd = rj::optDouble(json, "balance_usd");
  d.usdMarketCap = rj::optDouble(json, "usd_market_cap");
  return d;
}

Json Data::toJson() const {
  Json out = Json::object();
  rj::put(out, "usd_24h_change", usd24HChange);
  rj::put(out, "usd_24h_vol", usd24HVol);
  rj::put(out, "usd", usd);
  rj::put(out, "balance", balance);
  rj::put(out, "balance_raw_integer", balanceRawInteger);
  rj::put(out, "balance_usd", balanceUsd);
  rj::put(out, "usd_market_cap", usdMarketCap);
  return out;
}

size_t Data::hash() const {
  return hashFields("Data", usd24HChange, usd24HVol, usd, balance, balanceRawInteger, balanceUsd, usdMarketCap);
}

std::string Data::toString() const {
  return RecordText("Data")
      .add("usd24HChange", usd24HChange)
      .add("usd24HVol", usd24HVol)
      .add("usd", usd)
      .add("balance", balance)
      .add("balanceRawInteger", balanceRawInteger)
      .add("balanceUsd", balanceUsd)
      .add("usdMarketCap", usdMarketCap)
      .str();
}

PriceDatum PriceDatum::fromJson(const Json& json) {
  rj::expectObject(json, "");
  return {rj::optString(json, "id"), rj::optRecord<Data>(json, "data"), rj::optRecord<TokenInfo>(json, "token_info")};
}

Json PriceDatum::toJson() const {
  Json out = Json::object();
  rj::put(out, "id", id);
  if (data) out["data"] = data->toJson();
  if (tokenInfo) out["token_info"] = tokenInfo->toJson();
  return out;
}

size_t PriceDatum::hash() const { return hashFields("PriceDatum", id, data, tokenInfo); }

std::string PriceDatum::toString() const {
  return RecordText("PriceDatum").add("id", id).add("data", data).add("tokenInfo", tokenInfo).str();
}

TokenPriceResult TokenPriceResult::fromJson(const Json& json) {
  rj::expectObject(json, "");
  return {rj::optRecordList<PriceDatum>(json, "price_data"), rj::optInt(json, "last_updated_at")};
}

Json TokenPriceResult::toJson() const {
  Json out = Json::object();
  if (priceData) out["price_data"] = wallet_json::listJson(*priceData);
  rj::put(out, "last_updated_at", lastUpdatedAt);
  return out;
}

size_t TokenPriceResult::hash() const { return hashFields("TokenPriceResult", priceData, lastUpdatedAt); }

std::string TokenPriceResult::toString() const {
  return RecordText("TokenPriceResult").add("priceData", priceData).add("lastUpdatedAt", lastUpdatedAt).str();
}

const PriceDatum* findPriceDatum(const TokenPriceResult& result, std::string_view key) {
  if (key.empty() || !result.priceData) return nullptr;
  for (const auto& datum : *result.priceData)
    if (datum.id && wallet_json::equalsIgnoringCase(*datum.id, key)) return &datum;
  return nullptr;
}

Json Networks::toJson() const {
  Json out = Json::object();
  out["ethereum"] = ethereum;
  out["solana"] = solana;
  out["bsc"] = bsc;
  return out;
}

size_t Networks::hash() const { return hashFields("Networks", ethereum, solana, bsc); }

std::string Networks::toString() const {
  return RecordText("Networks").add("ethereum", ethereum).add("solana", solana).add("bsc", bsc).str();
}

Json PriceBatchBody::toJson() const {
  Json out = Json::object();
  out["networks"] = networks.toJson();
  rj::put(out, "vs_currencies", vsCurrencies);
  rj::put(out, "include_market_cap", includeMarketCap);
  rj::put(out, "include24_hr_vol", include24HrVol);
  rj::put(out, "include24_hr_change", include24HrChange);
  rj::put(out, "include_last_updated_at", includeLastUpdatedAt);
  return out;
}

size_t PriceBatchBody::hash() const {
  return hashFields("PriceBatchBody", networks, vsCurrencies, includeMarketCap, include24HrVol, include24HrChange,
                    includeLastUpdatedAt);
}

std::string PriceBatchBody::toString() const {
  return RecordText("PriceBatchBody")
      .add("networks", networks)
      .add("vsCurrencies", vsCurrencies)
      .add("includeMarketCap", includeMarketCap)
      .add("include24HrVol", include24HrVol)
      .add("include24HrChange", include24HrChange)
      .add("includeLastUpdatedAt", includeLastUpdatedAt)
      .str();
}

// ---- collectibles ----

NftCardInfo NftCardInfo::fromJson(const Json& json) {
  rj::expectObject(json, "");
  return {rj::requireString(json, "address"), rj::requireString(json, "chain"), rj::requireString(json, "name"),
          rj::requireString(json, "identifier"), rj::optString(json, "cloudfront_url")};
}

Json NftCardInfo::toJson() const {
  Json out = Json::object();
  rj::put(out, "address", address);
  rj::put(out, "chain", chain);
  rj::put(out, "name", name);
  rj::put(out, "identifier", identifier);
  rj::put(out, "cloudfront_url", cloudfrontUrl);
  return out;
}

size_t NftCardInfo::hash() const { return hashFields("NftCardInfo", address, chain, name, identifier, cloudfrontUrl); }

std::string NftCardInfo::toString() const {
  return RecordText("NftCardInfo")
      .add("address", address)
      .add("chain", chain)
      .add("name", name)
      .add("identifier", identifier)
      .add("cloudfrontUrl", cloudfrontUrl)
      .str();
}

Json WalletAddress::toJson() const {
  Json out = Json::object();
  rj::put(out, "address", address);
  rj::put(out, "chain_type", chainType);
  return out;
}

size_t WalletAddress::hash() const { return hashFields("WalletAddress", address, chainType); }

std::string WalletAddress::toString() const {
  return RecordText("WalletAddress").add("address", address).add("chainType", chainType).str();
}

Json NFTRequestBody::toJson() const {
  Json out = Json::object();
  out["tokens"] = wallet_json::listJson(tokens);
  rj::put(out, "limit", limit);
  return out;
}

size_t NFTRequestBody::hash() const { return hashFields("NFTRequestBody", tokens, limit); }

std::string NFTRequestBody::toString() const {
  return RecordText("NFTRequestBody").add("tokens", tokens).add("limit", limit).str();
}

Nft Nft::fromJson(const Json& json) {
  rj::expectObject(json, "");
  Nft n;
  n.identifier = rj::requireString(json, "identifier");
  n.walletAddress = rj::requireString(json, "wallet_address");
  n.blockchain = rj::requireString(json, "blockchain");
  n.collection = rj::optString(json, "collection");
  n.contract = rj::optString(json, "contract");
  n.tokenStandard = rj::optString(json, "token_standard");
  n.name = rj::optString(json, "name");
  n.description = rj::optString(json, "description");
  n.tokenId = rj::optString(json, "token_id");
  n.cloudfrontUrl = rj::optString(json, "cloudfront_url");
  return n;
}

Json Nft::toJson() const {
  Json out = Json::object();
  rj::put(out, "identifier", identifier);
  rj::put(out, "wallet_address", walletAddress);
  rj::put(out, "blockchain", blockchain);
  rj::put(out, "collection", collection);
  rj::put(out, "contract", contract);
  rj::put(out, "token_standard", tokenStandard);
  rj::put(out, "name", name);
  rj::put(out, "description", description);
  rj::put(out, "token_id", tokenId);
  rj::put(out, "cloudfront_url", cloudfrontUrl);
  return out;
}

size_t Nft::hash() const {
  return hashFields("Nft", identifier, walletAddress, blockchain, collection, contract, tokenStandard, name,
                    description, tokenId, cloudfrontUrl);
}

std::string Nft::toString() const {
  return RecordText("Nft")
      .add("identifier", identifier)
      .add("walletAddress", walletAddress)
      .add("blockchain", blockchain)
      .add("collection", collection)
      .add("contract", contract)
      .add("tokenStandard", tokenStandard)
      .add("name", name)
      .add("description", description)
      .add("tokenId", tokenId)
      .add("cloudfrontUrl", cloudfrontUrl)
      .str();
}

std::optional<std::string> NFTData::nextPageTokenText() const {
  if (nextPageToken && nextPageToken->is_string()) return nextPageToken->get<std::string>();
  return std::nullopt;
}

NFTData NFTData::fromJson(const Json& json) {
  rj::expectObject(json, "");
  NFTData d;
  d.nfts = rj::optRecordList<Nft>(json, "nfts");
  if (const Json* v = rj::find(json, "next_page_token")) d.nextPageToken = *v;
  if (const Json* v = rj::find(json, "total")) d.total = *v;
  d.chain = rj::requireString(json, "chain");
  d.walletAddress = rj::requireString(json, "wallet_address");
  return d;
}

Json NFTData::toJson() const {
  Json out = Json::object();
  if (nfts) out["nfts"] = wallet_json::listJson(*nfts);
  if (nextPageToken) out["next_page_token"] = *nextPageToken;
  if (total) out["total"] = *total;
  rj::put(out, "chain", chain);
  rj::put(out, "wallet_address", walletAddress);
  return out;
}

bool NFTData::operator==(const NFTData& o) const {
  return nfts == o.nfts && wallet_json::sameContent(nextPageToken, o.nextPageToken) &&
         wallet_json::sameContent(total, o.total) && chain == o.chain && walletAddress == o.walletAddress;
}

size_t NFTData::hash() const {
  size_t seed = hashFields("NFTData", nfts);
  hashCombine(seed, wallet_json::contentHash(nextPageToken));
  hashCombine(seed, wallet_json::contentHash(total));
  hashCombine(seed, hashOf(chain));
  hashCombine(seed, hashOf(walletAddress));
  return seed;
}

std::string NFTData::toString() const {
  return RecordText("NFTData")
      .add("nfts", nfts)
      .add("nextPageToken", nextPageToken)
      .add("total", total)
      .add("chain", chain)
      .add("walletAddress", walletAddress)
      .str();
}

// ---- address book ----

RecentlyContactItem RecentlyContactItem::fromJson(const Json& json) {
  rj::expectObject(json, "");
  RecentlyContactItem c;
  c.address = rj::requireString(json, "address");
  c.name = rj::requireString(json, "name");
  c.id = rj::optString(json, "id");
  if (auto code = rj::optString(json, "network")) {
    c.network = blockchainNetworkFromCode(*code);
    if (!c.network)
      rj::throwUnsupported(
          "network", *code,
          std::vector<std::string>(std::begin(wallet_json::kNetworkCodes), std::end(wallet_json::kNetworkCodes)));
  }
  return c;
}

Json RecentlyContactItem::toJson() const {
  Json out = Json::object();
  rj::put(out, "address", address);
  rj::put(out, "name", name);
  rj::put(out, "id", id);
  if (network) out["network"] = std::string(blockchainNetworkCode(*network));
  return out;
}

size_t RecentlyContactItem::hash() const { return hashFields("RecentlyContactItem", address, name, id, network); }

std::string RecentlyContactItem::toString() const {
  return RecordText("RecentlyContactItem")
      .add("address", address)
      .add("name", name)
      .add("id", id)
      .add("network", network ? models::toString(*network) : std::string("null"))
      .str();
}

}  // namespace korvella::models
