#include "web3_wallet/src/models/transfer_records.h"

#include "data_access_layer/src/models/record_support_extra.h"
#include "web3_wallet/src/utils/big_int_util.h"

namespace korvella::web3 {

namespace {

// The first element of the list under `key` when it is a non-empty list of objects.
const Json* firstElement(const Json& obj, std::string_view key) {
  const Json* list = rj::find(obj, key);
  if (!list || !list->is_array() || list->empty() || !(*list)[0].is_object()) return nullptr;
  return &(*list)[0];
}

QDateTime isoTime(const Json& obj, std::string_view key) {
  const std::string text = rj::requireString(obj, key);
  QDateTime time = QDateTime::fromString(QString::fromStdString(text), Qt::ISODateWithMs);
  if (!time.isValid()) throw RecordDecodeError(DecodeErrorKind::Format, std::string(key), "not an ISO-8601 date-time");
  return time;
}

// The explorer's address of a transaction input or output, empty when it has none.
std::string addressOf(const Json* output) {
  if (!output || !output->is_object()) return {};
  return rj::stringOr(*output, "scriptpubkey_address");
}

const Json* prevoutOf(const Json& input) { return input.is_object() ? rj::optObject(input, "prevout") : nullptr; }

BigInt satoshis(const Json& output) {
  if (!output.is_object()) return 0;
  const Json* v = rj::find(output, "value");
  if (!v) return 0;
  if (v->is_number_unsigned()) return BigInt(v->get<uint64_t>());
  if (v->is_number_integer()) return BigInt(v->get<int64_t>());
  rj::throwType("value", "integer", *v);
}

Json listJson(const auto& items) {
  Json list = Json::array();
  for (const auto& i : items) list.push_back(i.toJson());
  return list;
}

}  // namespace

TransferRecordSettings& transferRecordSettings() {
  static TransferRecordSettings settings;
  return settings;
}

// ---- transfers ----

TransferInfo TransferInfoReader::fromEthData(const Json& json) {
  rj::expectObject(json, "");
  const Json* categoryValue = rj::find(json, "category");
  const std::string category = categoryValue && categoryValue->is_string() ? categoryValue->get<std::string>() : "";
  if (!rj::find(json, "erc20_transfers")) throw RecordDecodeError(DecodeErrorKind::Type, "erc20_transfers", "missing");

  TransferInfo t;
  t.hash = rj::requireString(json, "hash");
  t.transferType =
      category == "nft send" || category == "nft receive" ? models::TransferType::nft : models::TransferType::token;
  t.transferDirection = category.find("receive") != std::string::npos ? models::TransferDirection::received
                                                                      : models::TransferDirection::sent;
  const Json* firstErc20 = firstElement(json, "erc20_transfers");
  t.tokenType = firstErc20 ? models::TokenType::erc20 : models::TokenType::eth;
  const Json* receipt = rj::find(json, "receipt_status");
  const std::string status = receipt && receipt->is_string() ? receipt->get<std::string>() : "";
  t.sendingState = status == "1"   ? models::SendingState::success
                   : status == "0" ? models::SendingState::failed
                                   : models::SendingState::sending;
  const Json* first = firstErc20 ? firstErc20 : firstElement(json, "native_transfers");
  t.tokenSymbol = first ? rj::stringOr(*first, "token_symbol") : "";
  t.tokenIcon = first ? rj::stringOr(*first, "token_logo") : "";
  t.value = first ? rj::stringOr(*first, "value_formatted") : "";
  const Json* firstNft = firstElement(json, "nft_transfers");
  t.nftAddress = firstNft ? rj::stringOr(*firstNft, "token_address") : "";
  t.fromAddress = rj::optString(json, "from_address");
  t.toAddress = rj::optString(json, "to_address");
  t.timestamp = rj::find(json, "block_timestamp") ? isoTime(json, "block_timestamp").toLocalTime()
                                                  : DateTimeConverter::fromJson(0);
  t.gasValue = rj::optString(json, "transaction_fee");
  t.mint = "";
  return t;
}

TransferInfo TransferInfoReader::fromBitcoinData(const Json& json, std::string_view ownAddress) {
  rj::expectObject(json, "");
  TransferInfo t;
  t.hash = rj::requireString(json, "txid");
  const Json* status = rj::optObject(json, "status");
  const bool confirmed = status && rj::boolOr(*status, "confirmed", false);
  const int64_t blockTime = status ? rj::intOr(*status, "block_time", 0) : 0;
  const int64_t fee = rj::intOr(json, "fee", 0);

  const Json* vin = rj::find(json, "vin");
  const Json* vout = rj::find(json, "vout");
  const Json empty = Json::array();
  const Json& inputs = vin && vin->is_array() ? *vin : empty;
  const Json& outputs = vout && vout->is_array() ? *vout : empty;

  t.fromAddress = inputs.empty() ? "" : addressOf(prevoutOf(inputs[0]));
  bool sent = false;
  for (const auto& input : inputs)
    if (const Json* prevout = prevoutOf(input); prevout && addressOf(prevout) == ownAddress) sent = true;

  BigInt amount = 0;
  if (sent) {
    std::optional<std::string> firstOther;
    for (const auto& output : outputs) {
      const std::string address = addressOf(&output);
      if (address == ownAddress) continue;
      if (!firstOther) firstOther = address;
      amount += satoshis(output);
    }
    t.toAddress = firstOther ? *firstOther : outputs.empty() ? "" : addressOf(&outputs[0]);
  } else {
    for (const auto& output : outputs)
      if (addressOf(&output) == ownAddress) amount += satoshis(output);
    t.toAddress = std::string(ownAddress);
  }
  t.value = BigIntUtil::dividerBigIntByDecimals(amount);
  t.gasValue = std::to_string(fee);
  t.timestamp = DateTimeConverter::fromJson(confirmed ? blockTime : 0);
  t.transferType = models::TransferType::token;
  t.tokenType = models::TokenType::btc;
  t.transferDirection = sent ? models::TransferDirection::sent : models::TransferDirection::received;
  t.sendingState = confirmed ? models::SendingState::success : models::SendingState::sending;
  t.tokenSymbol = "BTC";
  t.tokenIcon = transferRecordSettings().bitcoinLogoUrl;
  t.nftAddress = "";
  t.mint = "";
  return t;
}

TransferResult TransferResult::fromEthData(const Json& json) {
  rj::expectObject(json, "");
  TransferResult r;
  if (const Json* list = rj::find(json, "result"); list && list->is_array()) {
    for (size_t i = 0; i < list->size(); ++i) {
      const std::string path = "result[" + std::to_string(i) + "]";
      r.transferList.push_back(decodeNested(path, [&] { return TransferInfoReader::fromEthData((*list)[i]); }));
    }
  }
  r.cursor = rj::optString(json, "cursor");
  r.pageSize = rj::optInt(json, "page_size");
  r.limit = rj::optInt(json, "limit");
  r.page = rj::optInt(json, "page");
  return r;
}

TransferResult TransferResult::fromBitCoinData(const Json& json, std::string_view ownAddress) {
  TransferResult r;
  r.pageSize = 0;
  r.limit = 0;
  r.page = 0;
  if (!json.is_array()) {
    r.cursor = "";
    return r;
  }
  for (size_t i = 0; i < json.size(); ++i) {
    const std::string path = "[" + std::to_string(i) + "]";
    r.transferList.push_back(
        decodeNested(path, [&] { return TransferInfoReader::fromBitcoinData(json[i], ownAddress); }));
  }
  r.cursor = r.transferList.empty() ? "" : r.transferList.back().hash;
  return r;
}

Json TransferResult::toJson() const {
  Json out = Json::object();
  rj::put(out, "cursor", cursor);
  rj::put(out, "page_size", pageSize);
  rj::put(out, "limit", limit);
  rj::put(out, "page", page);
  out["transfer_list"] = listJson(transferList);
  return out;
}

size_t TransferResult::hash() const {
  size_t seed = hashFields("TransferResult", cursor, pageSize, limit, page);
  for (const auto& t : transferList) hashCombine(seed, t.hashValue());
  return seed;
}

std::string TransferResult::toString() const {
  return RecordText("TransferResult")
      .add("cursor", cursor)
      .add("pageSize", pageSize)
      .add("limit", limit)
      .add("page", page)
      .add("transferList", transferList)
      .str();
}

// ---- collectibles ----

NFTMetaData NFTMetaData::fromMetaData(const Json& json) {
  rj::expectObject(json, "");
  const Json* meta = rj::optObject(json, "normalized_metadata");
  if (!meta) throw RecordDecodeError(DecodeErrorKind::Type, "normalized_metadata", "missing");
  return {rj::stringOr(*meta, "image"), rj::stringOr(*meta, "name"), rj::stringOr(*meta, "description")};
}

NFTMetaData NFTMetaData::fromSolMetaData(const Json& json) {
  rj::expectObject(json, "");
  const Json emptyObject = Json::object();
  const Json* result = rj::optObject(json, "result");
  const Json* content = result ? rj::optObject(*result, "content") : nullptr;
  if (!content) content = &emptyObject;
  const Json* links = rj::optObject(*content, "links");
  if (!links) throw RecordDecodeError(DecodeErrorKind::Type, "result.content.links", "missing");
  const Json* metadata = rj::optObject(*content, "metadata");
  if (!metadata) metadata = &emptyObject;
  return {rj::stringOr(*links, "image"), rj::stringOr(*metadata, "name"), rj::stringOr(*metadata, "description")};
}

Json NFTMetaData::toJson() const {
  Json out = Json::object();
  out["image"] = image ? Json(*image) : Json(nullptr);
  out["name"] = name ? Json(*name) : Json(nullptr);
  out["description"] = description ? Json(*description) : Json(nullptr);
  return out;
}

size_t NFTMetaData::hash() const { return hashFields("NFTMetaData", image, name, description); }

std::string NFTMetaData::toString() const {
  return RecordText("NFTMetaData").add("image", image).add("name", name).add("description", description).str();
}

// ---- token balances ----

TokenMetadata TokenMetadata::fromJson(const Json& json) {
  rj::expectObject(json, "");
  return {rj::optString(json, "symbol"), rj::optInt(json, "decimals"), rj::optString(json, "name"),
          rj::optString(json, "logo")};
}

Json TokenMetadata::toJson() const {
  Json out = Json::object();
  rj::put(out, "symbol", symbol);
  rj::put(out, "decimals", decimals);
  rj::put(out, "name", name);
  rj::put(out, "logo", logo);
  return out;
}

size_t TokenMetadata::hash() const { return hashFields("TokenMetadata", symbol, decimals, name, logo); }

std::string TokenMetadata::toString() const {
  return RecordText("TokenMetadata")
      .add("symbol", symbol)
      .add("decimals", decimals)
      .add("name", name)
      .add("logo", logo)
      .str();
}

TokenPrice TokenPrice::fromJson(const Json& json) {
  rj::expectObject(json, "");
  return {rj::requireString(json, "currency"), rj::requireString(json, "value"), isoTime(json, "lastUpdatedAt")};
}

Json TokenPrice::toJson() const {
  Json out = Json::object();
  out["currency"] = currency;
  out["value"] = value;
  out["lastUpdatedAt"] = lastUpdatedAt.toString(Qt::ISODateWithMs).toStdString();
  return out;
}

size_t TokenPrice::hash() const { return hashFields("TokenPrice", currency, value, lastUpdatedAt); }

std::string TokenPrice::toString() const {
  return RecordText("TokenPrice")
      .add("currency", currency)
      .add("value", value)
      .add("lastUpdatedAt", timeText(std::optional<QDateTime>(lastUpdatedAt)))
      .str();
}

TokenItem TokenItem::fromJson(const Json& json) {
  rj::expectObject(json, "");
  TokenItem t;
  t.address = rj::requireString(json, "address");
  t.network = rj::requireString(json, "network");
  t.tokenAddress = rj::optString(json, "tokenAddress");
  t.tokenBalance = rj::optString(json, "tokenBalance");
  t.tokenMetadata = rj::optRecord<TokenMetadata>(json, "tokenMetadata");
  t.tokenPrices = rj::optRecordList<TokenPrice>(json, "tokenPrices");
  return t;
}

Json TokenItem::toJson() const {
  Json out = Json::object();
  out["address"] = address;
  out["network"] = network;
  rj::put(out, "tokenAddress", tokenAddress);
  rj::put(out, "tokenBalance", tokenBalance);
  if (tokenMetadata) out["tokenMetadata"] = tokenMetadata->toJson();
  if (tokenPrices) out["tokenPrices"] = listJson(*tokenPrices);
  return out;
}

size_t TokenItem::hash() const {
  return hashFields("TokenItem", address, network, tokenAddress, tokenBalance, tokenMetadata, tokenPrices);
}

std::string TokenItem::toString() const {
  return RecordText("TokenItem")
      .add("address", address)
      .add("network", network)
      .add("tokenAddress", tokenAddress)
      .add("tokenBalance", tokenBalance)
      .add("tokenMetadata", tokenMetadata)
      .add("tokenPrices", tokenPrices)
      .str();
}

DataInfo DataInfo::fromJson(const Json& json) {
  rj::expectObject(json, "");
  DataInfo d;
  auto tokens = rj::optRecordList<TokenItem>(json, "tokens");
  if (!tokens) throw RecordDecodeError(DecodeErrorKind::Type, "tokens", "missing");
  d.tokens = std::move(*tokens);
  if (const Json* key = rj::find(json, "page_key")) d.pageKey = *key;
  return d;
}

Json DataInfo::toJson() const {
  Json out = Json::object();
  out["tokens"] = listJson(tokens);
  if (pageKey) out["page_key"] = *pageKey;
  return out;
}

size_t DataInfo::hash() const {
  size_t seed = hashFields("DataInfo", tokens);
  hashCombine(seed, pageKey ? std::hash<std::string>{}(pageKey->dump()) + 1 : 0);
  return seed;
}

std::string DataInfo::toString() const {
  return RecordText("DataInfo").add("tokens", tokens).add("pageKey", pageKey).str();
}

WalletTokenBalance WalletTokenBalance::fromJson(const Json& json) {
  rj::expectObject(json, "");
  const Json* data = rj::find(json, "data");
  if (!data) throw RecordDecodeError(DecodeErrorKind::Type, "data", "missing");
  return {rj::objectAs<DataInfo>(*data, "data")};
}

Json WalletTokenBalance::toJson() const {
  Json out = Json::object();
  out["data"] = data.toJson();
  return out;
}

size_t WalletTokenBalance::hash() const { return hashFields("WalletTokenBalance", data); }

std::string WalletTokenBalance::toString() const { return RecordText("WalletTokenBalance").add("data", data).str(); }

// ---- Bitcoin balance ----

size_t BtcBalance::hash() const { return hashFields("BtcBalance", address, balance); }

std::string BtcBalance::toString() const {
  return RecordText("BtcBalance").add("address", address).add("balance", balance).str();
}

BtcBalance BtcParser::getBalanceFromJson(std::string_view text) {
  const Json json = Json::parse(text, nullptr, false);
  if (json.is_discarded()) throw RecordDecodeError(DecodeErrorKind::Format, "", "not JSON");
  rj::expectObject(json, "");
  const auto held = [&](const char* key) -> BigInt {
    const Json* stats = rj::optObject(json, key);
    if (!stats) return 0;
    return decodeNested(key, [&] {
      return BigInt(rj::requireStrictInt(*stats, "funded_txo_sum")) -
             BigInt(rj::requireStrictInt(*stats, "spent_txo_sum"));
    });
  };
  const BigInt satoshi = held("chain_stats") + held("mempool_stats");
  return {rj::requireString(json, "address"), satoshi.convert_to<double>() / 100000000.0};
}

}  // namespace korvella::web3
