/*
 * Copies single values out of the latest wallet state and looks wallets up in its list by id.
 * While no value has arrived, the field reads give none or an empty list. findWallet serves the
 * three wallet lookups, which differ in what they return for an unknown id: the first wallet of
 * the list, none, or the empty wallet.
 */
#include "business_layer/src/providers/web3/web3_wallet_selector.h"

#include <algorithm>

namespace korvella::bl {

const provider::NotifierProvider<CurrentWallet> currentWalletProvider{"currentWalletProvider"};

namespace {

// The value() call inside decltype is not executed; it only names the field's type. A field that
// is itself optional would come back nested, so those readers test the value themselves.
template <class F>
auto fromLatest(const Web3WalletSelector::Value& v, F field) -> std::optional<decltype(field(v.value()))> {
  if (!v.valueOrNull()) return std::nullopt;
  return field(*v.valueOrNull());
}

// The pointer leads into the state's own list, so callers copy the wallet at once. With duplicate
// ids the first match wins.
const WalletInfo* findWallet(const WalletState& s, const std::string& id) {
  const auto it = std::find_if(s.walletInfoList.begin(), s.walletInfoList.end(),
                               [&id](const WalletInfo& w) { return w.walletId == id; });
  return it == s.walletInfoList.end() ? nullptr : &*it;
}

}  // namespace

std::optional<BlockchainNetwork> Web3WalletSelector::network(const Value& v) {
  return fromLatest(v, [](const WalletState& s) { return s.selectedNetwork; });
}
std::optional<WalletTokenBalance> Web3WalletSelector::tokenBalance(const Value& v) {
  return fromLatest(v, [](const WalletState& s) { return s.walletTokenBalance; });
}
std::vector<TokenInfo> Web3WalletSelector::customTokens(const Value& v) {
  return v.valueOrNull() ? v.valueOrNull()->customTokens : std::vector<TokenInfo>{};
}
std::optional<double> Web3WalletSelector::amount(const Value& v) {
  return fromLatest(v, [](const WalletState& s) { return s.walletAmount; });
}
std::optional<double> Web3WalletSelector::bitcoinPrice(const Value& v) {
  return v.valueOrNull() ? v.valueOrNull()->bitcoinPrice : std::nullopt;
}
std::optional<double> Web3WalletSelector::legacyBalance(const Value& v) {
  return v.valueOrNull() ? v.valueOrNull()->legacyBalance : std::nullopt;
}
std::optional<double> Web3WalletSelector::segWitBalance(const Value& v) {
  return v.valueOrNull() ? v.valueOrNull()->segWitBalance : std::nullopt;
}
// The reply always carries its data record here, so only a missing value loads.
bool Web3WalletSelector::loadingBalance(const Value& v) { return !v.valueOrNull(); }
std::optional<std::string> Web3WalletSelector::selectedWalletId(const Value& v) {
  return v.valueOrNull() ? v.valueOrNull()->selectedWalletId : std::nullopt;
}
std::optional<WalletInfo> Web3WalletSelector::selectedWallet(const Value& v) {
  const auto& s = v.valueOrNull();
  if (!s || !s->selectedWalletId) return std::nullopt;
  if (const WalletInfo* w = findWallet(*s, *s->selectedWalletId)) return *w;
  // A set id that is not in the list falls back to the front: "b" over [a, c] gives a. Without a
  // selected id there is no such fallback.
  if (s->walletInfoList.empty()) return std::nullopt;
  return s->walletInfoList.front();
}
std::optional<WalletInfo> Web3WalletSelector::walletById(const Value& v, const std::string& walletId) {
  const auto& s = v.valueOrNull();
  if (!s) return std::nullopt;
  if (const WalletInfo* w = findWallet(*s, walletId)) return *w;
  return std::nullopt;
}

WalletInfo CurrentWallet::build(provider::Ref& ref) {
  const auto& value = ref.watch(web3WalletProvider);
  const auto& s = value.valueOrNull();
  if (!s || !s->selectedWalletId) return WalletInfo{};
  if (const WalletInfo* w = findWallet(*s, *s->selectedWalletId)) return *w;
  // Unlike selectedWallet, an unknown id does not fall back to the first wallet, so signing cannot
  // move to a wallet that was not selected.
  return WalletInfo{};
}

}  // namespace korvella::bl
