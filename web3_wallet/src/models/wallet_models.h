// The wallet's own records: the providers of a network, what a chain service
// keeps of them, and a wallet with its per-network address and key entries.
//
// The networks and token records (`BlockchainNetwork`, `TokenInfo`,
// `CurrencyData`) are the shared ones of data_access_layer's wallet records.
// Text forms (toString) never show a mnemonic, a key or a password: they are
// for log lines.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data_access_layer/src/models/record_support.h"
#include "data_access_layer/src/models/wallet_records.h"

namespace korvella::web3 {

using models::BlockchainNetwork;

// The three provider URLs of one network. Written only, never read.
struct Endpoint {
  std::string nodeApi;
  std::string advancedApi;
  std::string walletAssembleApi;

  Json toJson() const;
  bool operator==(const Endpoint&) const = default;
  size_t hash() const;
  std::string toString() const;
};

// What one chain service keeps of the endpoints.
struct ServiceConfig {
  std::optional<std::string> nodeRpcUrl;
  std::string walletAssembleUrl;

  bool operator==(const ServiceConfig&) const = default;
  size_t hash() const;
  std::string toString() const;
};

// One network entry of a wallet: an address, or a private key in the chain's
// text form. `name` is the network's label, `type` its code.
struct WalletItem {
  std::string name;
  std::string content;
  std::string type;

  // All three keys are required texts; RecordDecodeError otherwise.
  static WalletItem fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const WalletItem&) const = default;
  size_t hash() const;
  // Leaves `content` out: in a key map it is a private key.
  std::string toString() const;
};

// Entries under "<address>-<network code>", in the order they were added.
// Two maps are equal when they hold the same entries, whatever their order.
class WalletItemMap {
 public:
  using Entry = std::pair<std::string, WalletItem>;

  WalletItemMap() = default;
  // A key given twice keeps its first place and its last item.
  explicit WalletItemMap(std::vector<Entry> entries);

  // The map key of a network's entry: address, "-", the network's code.
  static std::string keyFor(std::string_view address, BlockchainNetwork network);

  // Adds an entry at the end, or replaces the item of a key already held in place.
  void insert(std::string key, WalletItem item);
  const WalletItem* find(std::string_view key) const;
  const std::vector<Entry>& entries() const { return entries_; }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

  // An object of WalletItem objects under the map keys, in order.
  Json toJson() const;
  // Members in order; RecordDecodeError unless an object of WalletItem objects.
  static WalletItemMap fromJson(const Json& json);

  bool operator==(const WalletItemMap& other) const;
  // Independent of entry order, as equality is.
  size_t hash() const;

 private:
  std::vector<Entry> entries_;
};

struct WalletInfo {
  std::optional<std::string> password;  // the stored verifier; absent until one is set
  std::string walletId;                 // lower-case hex MD5 of the mnemonic (or of the key text)
  std::string mnemonic;                 // empty for a wallet imported from a key
  WalletItemMap privateKeyMap;
  WalletItemMap addressMap;
  std::string walletName;

  // Replaces the password (kClear removes it) and the name; copies the rest.
  WalletInfo copyWith(Nullable<std::string> password = {}, std::optional<std::string> walletName = {}) const;
  // "password" is left out when absent.
  Json toJson() const;
  bool operator==(const WalletInfo&) const = default;
  size_t hash() const;
  // Id, name and networks only.
  std::string toString() const;
};

}  // namespace korvella::web3
