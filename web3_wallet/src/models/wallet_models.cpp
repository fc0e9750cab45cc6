#include "web3_wallet/src/models/wallet_models.h"

#include <algorithm>

namespace korvella::web3 {

Json Endpoint::toJson() const {
  Json out = Json::object();
  out["node_api"] = nodeApi;
  out["advanced_api"] = advancedApi;
  out["wallet_assemble_api"] = walletAssembleApi;
  return out;
}

size_t Endpoint::hash() const { return hashFields("Endpoint", nodeApi, advancedApi, walletAssembleApi); }

std::string Endpoint::toString() const {
  return RecordText("Endpoint")
      .add("nodeApi", nodeApi)
      .add("advancedApi", advancedApi)
      .add("walletAssembleApi", walletAssembleApi)
      .str();
}

size_t ServiceConfig::hash() const { return hashFields("ServiceConfig", nodeRpcUrl, walletAssembleUrl); }

std::string ServiceConfig::toString() const {
  return RecordText("ServiceConfig").add("nodeRpcUrl", nodeRpcUrl).add("walletAssembleUrl", walletAssembleUrl).str();
}

WalletItem WalletItem::fromJson(const Json& json) {
  rj::expectObject(json, "");
  return {rj::requireString(json, "name"), rj::requireString(json, "content"), rj::requireString(json, "type")};
}

Json WalletItem::toJson() const {
  Json out = Json::object();
  out["name"] = name;
  out["content"] = content;
  out["type"] = type;
  return out;
}

size_t WalletItem::hash() const { return hashFields("WalletItem", name, content, type); }

std::string WalletItem::toString() const { return RecordText("WalletItem").add("name", name).add("type", type).str(); }

WalletItemMap::WalletItemMap(std::vector<Entry> entries) {
  entries_.reserve(entries.size());
  for (auto& [key, item] : entries) insert(std::move(key), std::move(item));
}

std::string WalletItemMap::keyFor(std::string_view address, BlockchainNetwork network) {
  std::string key(address);
  key += '-';
  key += models::blockchainNetworkCode(network);
  return key;
}

void WalletItemMap::insert(std::string key, WalletItem item) {
  for (auto& entry : entries_) {
    if (entry.first == key) {
      entry.second = std::move(item);
      return;
    }
  }
  entries_.emplace_back(std::move(key), std::move(item));
}

const WalletItem* WalletItemMap::find(std::string_view key) const {
  for (const auto& entry : entries_)
    if (entry.first == key) return &entry.second;
  return nullptr;
}

Json WalletItemMap::toJson() const {
  Json out = Json::object();
  for (const auto& [key, item] : entries_) out[key] = item.toJson();
  return out;
}

WalletItemMap WalletItemMap::fromJson(const Json& json) {
  rj::expectObject(json, "");
  WalletItemMap map;
  map.entries_.reserve(json.size());
  for (auto it = json.begin(); it != json.end(); ++it)
    map.entries_.emplace_back(it.key(), decodeNested(it.key(), [&] { return WalletItem::fromJson(it.value()); }));
  return map;
}

bool WalletItemMap::operator==(const WalletItemMap& other) const {
  // Keys are unique, so same size and every entry found equal is the same set.
  if (entries_.size() != other.entries_.size()) return false;
  return std::all_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
    const WalletItem* theirs = other.find(e.first);
    return theirs && *theirs == e.second;
  });
}

size_t WalletItemMap::hash() const {
  size_t sum = entries_.size();
  for (const auto& [key, item] : entries_) {
    size_t h = std::hash<std::string>{}(key);
    hashCombine(h, item.hash());
    sum += h;
  }
  return sum;
}

WalletInfo WalletInfo::copyWith(Nullable<std::string> newPassword, std::optional<std::string> newName) const {
  WalletInfo copy = *this;
  copy.password = newPassword.apply(password);
  copy.walletName = keepOr(newName, walletName);
  return copy;
}

Json WalletInfo::toJson() const {
  Json out = Json::object();
  rj::put(out, "password", password);
  out["wallet_id"] = walletId;
  out["mnemonic"] = mnemonic;
  out["private_key_map"] = privateKeyMap.toJson();
  out["address_map"] = addressMap.toJson();
  out["wallet_name"] = walletName;
  return out;
}

size_t WalletInfo::hash() const {
  return hashFields("WalletInfo", password, walletId, mnemonic, privateKeyMap, addressMap, walletName);
}

std::string WalletInfo::toString() const {
  std::vector<std::string> networks;
  for (const auto& [key, item] : addressMap.entries()) networks.push_back(item.type);
  return RecordText("WalletInfo")
      .add("walletId", walletId)
      .add("walletName", walletName)
      .add("hasPassword", password.has_value())
      .add("networks", networks)
      .str();
}

}  // namespace korvella::web3
