/*
 * Drives the wallet state from first load to transfers. The state is built from the wallet core's
 * stored wallets plus the wallet id and network remembered in the preferences, while an import of
 * legacy data runs beside it and merges its result later. Coroutines that add, rename or delete a
 * wallet await the built state, write through the wallet core, and then apply their change to the
 * state as it is at that moment, so that updates made during the waits survive. Balance and
 * transfer calls go to the core's current chain service, which switchTransactionNetWork selects
 * separately from the dashboard network.
 */
#include "business_layer/src/providers/web3/web3_wallet.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include <QtCore/QTimer>

#include "boxes/src/boxes.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/cache_for.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/utils/api_future.h"
#include "data_access_layer/src/api/wallet_api.h"
#include "data_access_layer/src/http/http_result.h"
#include "data_access_layer/src/http/http_setup.h"
#include "extensions/src/logger.h"
#include "web3_wallet/src/services/ethereum/web3_eth_service.h"
#include "web3_wallet/src/utils/bip39.h"
#include "web3_wallet/src/web3_wallet_sdk.h"

namespace korvella::bl {

const provider::AsyncNotifierProvider<Web3Wallet> web3WalletProvider{"web3WalletProvider"};

// Returns a mutable reference to one shared object. The delay is read when an import starts its
// timer, so a changed value has no effect on a timer already running.
Web3WalletSettings& web3WalletSettings() {
  static Web3WalletSettings settings;
  return settings;
}

namespace {

web3::Web3WalletSdk& sdk() { return web3::Web3WalletSdk::instance(); }

// An entry of another kind counts as missing, so a non-text value yields the fallback instead of a
// failed conversion.
std::string storedText(const char* key, const std::string& fallback) {
  const auto value = boxes::Boxes::userPrefs.get(key);
  return value && value->kind() == boxes::BoxValue::Kind::text ? value->asText() : fallback;
}

// Both strings are taken by value because the caller does not await this task: the coroutine has
// to own them after the caller has returned. Errors end here in the log, since nobody is waiting
// to receive them.
QCoro::Task<> storeDetached(std::string key, std::string value) {
  try {
    co_await boxes::Boxes::userPrefs.put(key, boxes::BoxValue(std::move(value)));
  } catch (const std::exception& e) {
    log::warning("d-aze switchDashboardNetWork: storing " + key + " failed: " + e.what());
  }
}

// In this file outcome 1 follows a finished import, 0 follows an exception, and 2 goes with the
// loading notice and with an import that found no wallets.
void fireLoading(bool showLoading, int outcome) {
  GlobalEvents::instance().fire(GlobalEventLoadingWallet{.showLoading = showLoading, .outcome = outcome});
}

}  // namespace

// Tests the prefix only, not the digits after it. At least one character must follow, so "0x"
// alone is not treated as a hex address.
static bool isHexAddress(const std::string& text) {
  return text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
}

bool sameWalletAddress(const std::string& a, const std::string& b) {
  // The length check also protects the std::equal call below, which is given no end for the second
  // string and would read past a shorter one.
  if (a.size() != b.size()) return false;
  // If just one side has the 0x prefix, the exact comparison applies. "0xAb" matches "0xaB",
  // whereas "Ab" does not match "aB".
  if (!isHexAddress(a) || !isHexAddress(b)) return a == b;
  return std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
    // The cast to unsigned char is required because std::tolower is undefined for negative char
    // values other than EOF.
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

WalletTokenBalance emptyTokenBalance() {
  WalletTokenBalance empty;
  empty.data.pageKey = Json("");
  return empty;
}

// An unset field in the changes means "keep the present value", so callers name just what they
// alter.
WalletState WalletState::copyWith(const Changes& c) const {
  WalletState s = *this;
  if (c.walletInfoList) s.walletInfoList = *c.walletInfoList;
  if (c.customTokens) s.customTokens = *c.customTokens;
  if (c.walletTokenBalance) s.walletTokenBalance = *c.walletTokenBalance;
  // This field is an optional inside an optional. An unset outer one keeps the selection; a set
  // outer one holding nullopt clears it, which is how deleteWallet ends up with no selection. The
  // two Bitcoin balances and the price work the same way.
  if (c.selectedWalletId) s.selectedWalletId = *c.selectedWalletId;
  if (c.selectedNetwork) s.selectedNetwork = *c.selectedNetwork;
  if (c.walletAmount) s.walletAmount = *c.walletAmount;
  if (c.legacyBalance) s.legacyBalance = *c.legacyBalance;
  if (c.segWitBalance) s.segWitBalance = *c.segWitBalance;
  if (c.bitcoinPrice) s.bitcoinPrice = *c.bitcoinPrice;
  return s;
}

// The pointer refers into this state's own list, so it must not outlive the state or a change to
// the list. An empty id, which build sets when nothing is stored, is a set optional and still goes
// through the search.
const WalletInfo* WalletState::selected() const {
  if (!selectedWalletId) return nullptr;
  const auto it = std::find_if(walletInfoList.begin(), walletInfoList.end(),
                               [this](const WalletInfo& w) { return w.walletId == *selectedWalletId; });
  return it == walletInfoList.end() ? nullptr : &*it;
}

std::vector<WalletInfo> addWalletAndStayUnique(const std::vector<WalletInfo>& list, const WalletInfo& wallet) {
  std::vector<WalletInfo> out = list;
  const auto it =
      std::find_if(out.begin(), out.end(), [&wallet](const WalletInfo& w) { return w.walletId == wallet.walletId; });
  // Replacing in place keeps the wallet's position. Order matters, because deleteWallet and
  // getWalletTokenBalance both fall back to the first entry.
  if (it != out.end()) {
    *it = wallet;
  } else {
    out.push_back(wallet);
  }
  return out;
}

QCoro::Task<std::string> defaultWalletName() {
  const auto stored = boxes::Boxes::userPrefs.get(kWeb3WalletCounterKey);
  // A missing or non-numeric counter counts as 0, so the first name gets 1; a stored 4 gives 5.
  const int64_t next = (stored && stored->isNumber() ? stored->asTruncatedInt() : 0) + 1;
  // The new count is stored before the name is handed out, so a later failure in the caller leaves
  // a gap in the numbers and not a repeated name.
  co_await boxes::Boxes::userPrefs.put(kWeb3WalletCounterKey, boxes::BoxValue(next));
  co_return l10n::tr().walletDefaultName(QString::number(next)).toStdString();
}

// Compares with the same codes that switchDashboardNetWork stores. Renaming a code would therefore
// send users who had stored the old one back to ethereum.
BlockchainNetwork dashboardNetworkFrom(const std::string& stored) {
  for (const BlockchainNetwork n : models::allBlockchainNetworks())
    if (models::blockchainNetworkCode(n) == stored) return n;
  return BlockchainNetwork::ethereum;
}

// ---- start ---------------------------------------------------------------

QCoro::Task<WalletState> Web3Wallet::build(provider::Ref& ref) {
  // The legacy import started next must stay unawaited. It waits for current(), which needs the
  // state this very build is producing, so awaiting it here would make the two wait for each
  // other.
  cacheUntilLogout(ref);
  (void)dealWithCachedData();
  WalletState state;
  state.walletInfoList = co_await sdk().getWallets();
  const std::string id = storedText(kWeb3SelectedWalletIdKey, "");
  state.customTokens = co_await sdk().getTokenInfoList(id);
  // With nothing stored this is an empty string and not nullopt, so code that needs a selection
  // has to test for both, as addToken does.
  state.selectedWalletId = id;
  state.selectedNetwork = dashboardNetworkFrom(storedText(kWeb3SelectedNetworkKey, "ethereum"));
  state.walletTokenBalance = emptyTokenBalance();
  co_return state;
}

QCoro::Task<WalletState> Web3Wallet::current() {
  // The lambda captures nothing and receives the container as a parameter on purpose. The closure
  // is a temporary that dies with this statement, so a coroutine that read captures after
  // suspending would use a destroyed object.
  return [](provider::Container& c) -> QCoro::Task<WalletState> {
    co_return co_await provider::futureOf(c, web3WalletProvider);
  }(ref().container());
}

// Runs the change synchronously, before returning. That is why callers can capture their locals by
// reference and, as deleteWallet does, read a result out of the lambda afterwards.
void Web3Wallet::apply(const std::function<WalletState(const WalletState&)>& change) {
  const auto& now = state().valueOrNull();
  if (now) setData(change(*now));
}

QCoro::Task<> Web3Wallet::dealWithCachedData() {
  // The local copy shares ownership of the flag, so it can be read after a suspension without
  // touching any member of this object.
  auto alive = alive_;
  if (!co_await sdk().checkExistingData()) co_return;
  // Shared with the timer callback, which may run after this coroutine has finished and its frame
  // is gone.
  auto running = std::make_shared<bool>(true);
  // The notice appears only if the import is still running when the delay ends. With the default
  // 1000 ms, an import that takes 400 ms fires just its closing event.
  QTimer::singleShot(web3WalletSettings().loadingNoticeDelay, [running] {
    if (*running) fireLoading(true, 2);
  });
  const std::string userId = loggedInUserId();
  const std::vector<WalletInfo> imported = co_await sdk().loadingExistingData(userId);
  // Nothing was imported, so the legacy store is left untouched and the state is not changed.
  if (imported.empty()) {
    *running = false;
    fireLoading(false, 2);
    co_return;
  }
  try {
    // Written and checked before the store loses them.
    co_await sdk().saveWallestDataToDatabase(imported);
    // The legacy store keys its password entries by address, so the imported Ethereum addresses
    // identify which entries belong to this user.
    std::vector<std::string> addresses;
    for (const auto& wallet : imported)
      for (const auto& [key, item] : wallet.addressMap.entries())
        if (item.type == "ethereum") addresses.push_back(item.content);
    auto& store = sdk().legacyStore();
    for (const auto& [key, value] : co_await store.list()) {
      const std::string prefix = "wallet_password_";
      // The prefix test has to come before substr, which throws when a key is shorter than the
      // prefix. For example, "wallet_password_0xAB12" belongs to a wallet whose address is
      // "0xab12"; entries matching neither the user id nor an imported address stay in the store.
      const bool mine = key == userId || (key.starts_with(prefix) &&
                                          std::any_of(addresses.begin(), addresses.end(), [&k = key, &prefix](auto& a) {
                                            return sameWalletAddress(k.substr(prefix.size()), a);
                                          }));
      if (mine) co_await store.remove(key);
    }
    const std::string firstId = imported.front().walletId;
    co_await syncSelectedWalletId(firstId);
    if (!*alive) co_return;
    // The value is not used. The wait makes sure build has finished, because apply drops a change
    // made while the state has no value.
    co_await current();
    if (!*alive) co_return;
    // Build may have read the wallet list before or after the import was saved. Merging by id
    // gives the same wallets in either case, with no duplicates.
    apply([&imported, &firstId](const WalletState& s) {
      std::vector<WalletInfo> list = s.walletInfoList;
      for (const auto& wallet : imported) list = addWalletAndStayUnique(list, wallet);
      return s.copyWith({.walletInfoList = std::move(list),
                         .selectedWalletId = std::optional<std::string>(firstId),
                         .selectedNetwork = BlockchainNetwork::all});
    });
    *running = false;
    fireLoading(false, 1);
  } catch (const std::exception& e) {
    log::warning(std::string("d-aze dealWithCachedData failed: ") + e.what());
    *running = false;
    fireLoading(false, 0);
  }
}

// ---- the wallet list -----------------------------------------------------

QCoro::Task<> Web3Wallet::addNewWallet(WalletInfo wallet, std::optional<BlockchainNetwork> network) {
  auto alive = alive_;
  const WalletState before = co_await current();
  // A known wallet keeps the password verifier its row already holds.
  for (const auto& known : before.walletInfoList)
    if (known.walletId == wallet.walletId && !wallet.password) wallet.password = known.password;
  co_await web3::WalletDatabase::current().insertWallet(wallet);
  co_await syncSelectedWalletId(wallet.walletId);
  std::vector<TokenInfo> tokens = co_await sdk().getTokenInfoList(wallet.walletId);
  if (!*alive) co_return;
  apply([&wallet, &tokens, network](const WalletState& s) {
    WalletState::Changes c{.walletInfoList = addWalletAndStayUnique(s.walletInfoList, wallet),
                           .selectedWalletId = std::optional<std::string>(wallet.walletId)};
    if (!tokens.empty()) c.customTokens = tokens;
    // Without a network the dashboard keeps its present one, as after a mnemonic import. The
    // change is made in the state and is not written to the preferences here.
    if (network) c.selectedNetwork = *network;
    return s.copyWith(c);
  });
}

QCoro::Task<> Web3Wallet::createWallet() {
  // Waiting first means that a state which fails to load stops the call before a counter number is
  // used up.
  co_await current();
  const std::string name = co_await defaultWalletName();
  WalletInfo wallet = co_await sdk().createWallet(name);
  co_await addNewWallet(std::move(wallet), BlockchainNetwork::all);
}

QCoro::Task<> Web3Wallet::importWalletByMnemonic(std::string mnemonic) {
  const WalletState s = co_await current();
  const std::string normalized = web3::normalizeMnemonic(mnemonic);
  // The id is computed from the normalized phrase before anything is imported, so a phrase that is
  // already present can be recognised here.
  const std::string id = web3::walletIdOf(normalized);
  const auto known = std::find_if(s.walletInfoList.begin(), s.walletInfoList.end(),
                                  [&id](const WalletInfo& w) { return w.walletId == id; });
  // A known wallet keeps its name and uses no counter number, since defaultWalletName runs only in
  // the other branch. The iterator stays valid across the wait because it points into the local
  // copy of the state.
  const std::string name = known != s.walletInfoList.end() ? known->walletName : co_await defaultWalletName();
  WalletInfo wallet = co_await sdk().importWalletByMnemonic(normalized, name, id);
  co_await addNewWallet(std::move(wallet), std::nullopt);
}

QCoro::Task<> Web3Wallet::importWalletByPrivateKey(std::string privateKey) {
  co_await current();
  const std::string name = co_await defaultWalletName();
  WalletInfo wallet = co_await sdk().importWalletByPrivateKey(privateKey, name);
  std::string firstType;
  // The first address decides which network the dashboard shows. The type is lowercased before the
  // search, so "Ethereum" selects ethereum; any other type, or an empty address map, selects
  // solana.
  if (!wallet.addressMap.empty()) firstType = wallet.addressMap.entries().front().second.type;
  std::transform(firstType.begin(), firstType.end(), firstType.begin(),
                 [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  const BlockchainNetwork network =
      firstType.find("ethereum") != std::string::npos ? BlockchainNetwork::ethereum : BlockchainNetwork::solana;
  co_await addNewWallet(std::move(wallet), network);
}

QCoro::Task<> Web3Wallet::saveWalletPassword(std::string walletId, std::string password) {
  auto alive = alive_;
  co_await current();
  co_await sdk().saveWalletPassword(walletId, std::move(password));
  // The verifier is read back from the core after saving, so the state receives what the core
  // keeps and not the password typed by the user.
  std::optional<std::string> verifier;
  for (const auto& w : co_await sdk().getWallets())
    if (w.walletId == walletId) verifier = w.password;
  if (!*alive) co_return;
  apply([&walletId, &verifier](const WalletState& s) {
    std::vector<WalletInfo> list = s.walletInfoList;
    for (auto& w : list)
      if (w.walletId == walletId) w.password = verifier;
    return s.copyWith({.walletInfoList = std::move(list)});
  });
}

// Compares the key text exactly, across every wallet in the list and not just the selected one.
// While the state has no value the answer is false.
bool Web3Wallet::checkWalletExist(const std::string& privateKey) const {
  const auto& value = state().valueOrNull();
  if (!value) return false;
  for (const auto& w : value->walletInfoList)
    for (const auto& [key, item] : w.privateKeyMap.entries())
      if (item.content == privateKey) return true;
  return false;
}

bool Web3Wallet::isValidPrivateKey(const std::string& privateKey) const {
  // One accepting service is enough. An exception ends the search, so services not yet asked are
  // skipped and the result is false.
  try {
    for (const auto& [network, service] : sdk().services())
      if (service->isValidPrivateKey(privateKey)) return true;
  } catch (const std::exception&) {
  }
  return false;
}

bool Web3Wallet::isValidMnemonic(const std::string& mnemonic) const {
  // False can therefore also mean that the core is not ready yet, not just that the phrase is
  // wrong.
  if (!sdk().isInitialized()) return false;
  try {
    return web3::Bip39::validateMnemonic(web3::normalizeMnemonic(mnemonic));
  } catch (const std::exception&) {
    return false;
  }
}

QCoro::Task<> Web3Wallet::deleteWallet(std::string walletId) {
  auto alive = alive_;
  co_await current();
  co_await sdk().deleteWalletById(walletId);
  std::optional<std::string> next;
  if (!*alive) co_return;
  apply([&walletId, &next](const WalletState& s) {
    std::vector<WalletInfo> list;
    for (const auto& w : s.walletInfoList)
      if (w.walletId != walletId) list.push_back(w);
    // The id must be read before the list is moved into the new state. Deleting A from A, B, C
    // selects B; deleting the last wallet leaves nullopt, which clears the selection and is stored
    // below as an empty string.
    if (!list.empty()) next = list.front().walletId;
    return s.copyWith({.walletInfoList = std::move(list), .selectedWalletId = next});
  });
  // The stored choice follows, so the next start resolves to the same wallet.
  co_await boxes::Boxes::userPrefs.put(kWeb3SelectedWalletIdKey, boxes::BoxValue(next.value_or("")));
}

QCoro::Task<> Web3Wallet::updateWalletName(std::string walletId, std::string name) {
  auto alive = alive_;
  co_await current();
  const api::WalletApi api(dal::walletApiDio());
  // This comes before the local writes so that an error raised here leaves the database, the
  // preferences and the state with the old name.
  co_await toastErrorStatus(api.updateWalletGroupName(walletId, name));
  co_await sdk().updateWalletName(walletId, name);
  // Renaming also selects the wallet, here in the preferences and below in the state.
  co_await syncSelectedWalletId(walletId);
  if (!*alive) co_return;
  apply([&walletId, &name](const WalletState& s) {
    std::vector<WalletInfo> list = s.walletInfoList;
    for (auto& w : list)
      if (w.walletId == walletId) w.walletName = name;
    return s.copyWith({.walletInfoList = std::move(list), .selectedWalletId = std::optional<std::string>(walletId)});
  });
}

QCoro::Task<> Web3Wallet::setCurrentWallet(std::string walletId) {
  auto alive = alive_;
  co_await syncSelectedWalletId(walletId);
  co_await current();
  std::vector<TokenInfo> tokens = co_await sdk().getTokenInfoList(walletId);
  if (!*alive) co_return;
  apply([&walletId, &tokens](const WalletState& s) {
    // The previous wallet's token balances are emptied together with the switch, so they are not
    // shown under the new selection until getWalletBalance has run.
    WalletState::Changes c{.walletTokenBalance = emptyTokenBalance(),
                           .selectedWalletId = std::optional<std::string>(walletId)};
    if (!tokens.empty()) c.customTokens = tokens;
    return s.copyWith(c);
  });
}

// Writes the preference only. Callers change the selection in the state themselves.
QCoro::Task<> Web3Wallet::syncSelectedWalletId(std::string walletId) {
  co_await boxes::Boxes::userPrefs.put(kWeb3SelectedWalletIdKey, boxes::BoxValue(std::move(walletId)));
}

void Web3Wallet::switchDashboardNetWork(BlockchainNetwork network) {
  (void)storeDetached(kWeb3SelectedNetworkKey, std::string(models::blockchainNetworkCode(network)));
  // No wait lies between reading and writing the state, so nothing can change in between. The
  // switch shows at once and does not depend on the storing, whose failure is just logged.
  if (state().kind() == provider::AsyncValue<WalletState>::Kind::data)
    setData(state().value().copyWith({.selectedNetwork = network}));
}

void Web3Wallet::switchTransactionNetWork(BlockchainNetwork network) {
  // The combined view is a dashboard choice and not a chain to send on, so the current service
  // stays in place.
  if (network == BlockchainNetwork::all) return;
  sdk().switchService(network);
}

// ---- balances, tokens and transfers --------------------------------------

QCoro::Task<WalletBalance> Web3Wallet::getWalletTokenBalance(WalletState state) {
  // The state parameter is this coroutine's own copy, which keeps the pointer valid across the
  // requests below.
  const WalletInfo* wallet = state.selected();
  if (!wallet) {
    if (state.walletInfoList.empty()) throw std::runtime_error("there is no wallet to refresh");
    wallet = &state.walletInfoList.front();
  }
  Json addresses = Json::array();
  // Bitcoin addresses are collected apart because they go into a separate request; address types
  // not named below are left out of both.
  std::vector<std::string> bitcoin;
  for (const auto& [key, item] : wallet->addressMap.entries()) {
    if (item.type == "ethereum") {
      addresses.push_back(
          {{"address", item.content}, {"networks", Json::array({"eth-mainnet", "bnb-mainnet", "matic-mainnet"})}});
    } else if (item.type == "solana") {
      addresses.push_back({{"address", item.content}, {"networks", Json::array({"solana-mainnet"})}});
    } else if (item.type == "bitcoinLegacy" || item.type == "bitcoinSegWit") {
      bitcoin.push_back(item.content);
    }
  }
  // Taken once, so that both requests go to the same service even if the transaction network is
  // switched between them.
  web3::Web3BaseService& service = sdk().service();
  std::optional<WalletTokenBalance> reply;
  try {
    reply = co_await service.getWalletBalanceByNetwork(Json{{"addresses", addresses}}.dump());
  } catch (const std::exception& e) {
    // A reply that does not decode counts as no reply, as a refused one does.
    log::warning(std::string("d-aze getWalletBalanceByNetwork failed: ") + e.what());
  }
  // Unlike the token request, a failure here propagates, and getWalletBalance then leaves the
  // earlier numbers in the state.
  const auto [legacy, segWit, price] = co_await service.getBitCoinWalletBalance(bitcoin);
  double total = 0;
  // Without a token reply the total covers Bitcoin alone.
  if (reply)
    for (const auto& token : reply->data.tokens) total += web3::BigIntUtil::calculateTokenValue(token);
  // The price applies to both address kinds: 0.5 legacy and 0.25 SegWit at a price of 40000 add
  // 30000.
  total += (legacy + segWit) * price;
  co_return WalletBalance{total, std::move(reply), legacy, segWit, price};
}

QCoro::Task<> Web3Wallet::getWalletBalance() {
  auto alive = alive_;
  const WalletState s = co_await current();
  WalletBalance balance = co_await getWalletTokenBalance(s);
  if (!*alive) co_return;
  apply([&balance, &s](const WalletState& now) {
    // Another wallet was chosen meanwhile: these numbers are not its own.
    if (now.selectedWalletId != s.selectedWalletId) return now;
    auto& [total, reply, legacy, segWit, price] = balance;
    // A missing reply replaces the earlier token list with an empty one, in step with the total,
    // which then contains no token value either.
    return now.copyWith({.walletTokenBalance = reply.value_or(emptyTokenBalance()),
                         .walletAmount = total,
                         .legacyBalance = std::optional<double>(legacy),
                         .segWitBalance = std::optional<double>(segWit),
                         .bitcoinPrice = std::optional<double>(price)});
  });
}

QCoro::Task<> Web3Wallet::addToken(TokenInfo token) {
  auto alive = alive_;
  const WalletState s = co_await current();
  if (!s.selectedWalletId || s.selectedWalletId->empty()) throw std::runtime_error("no wallet is selected");
  // The state receives the token as the core returned it, not the one passed in. No search for
  // duplicates happens here; checkTokenExist can answer that beforehand.
  TokenInfo stored = co_await sdk().insertTokenInfoToDatabase(std::move(token), *s.selectedWalletId);
  if (!*alive) co_return;
  apply([&stored](const WalletState& now) {
    std::vector<TokenInfo> tokens = now.customTokens;
    tokens.push_back(stored);
    return now.copyWith({.customTokens = std::move(tokens)});
  });
}

bool Web3Wallet::checkTokenExist(const std::string& text) const {
  const auto& value = state().valueOrNull();
  if (!value) return false;
  const WalletInfo* wallet = value->selected();
  // A missing state gives false, but a loaded state whose selection matches no wallet throws, so
  // callers must be ready for both.
  if (!wallet) throw std::runtime_error("the selected wallet is not in the list");
  for (const auto& [key, item] : wallet->addressMap.entries())
    if (sameWalletAddress(item.content, text)) return true;
  for (const auto& token : value->customTokens)
    if (sameWalletAddress(token.address.value_or(""), text)) return true;
  return false;
}

QCoro::Task<TokenInfo> Web3Wallet::getTokenInfo(std::string contractAddress, std::string blockchain) {
  const api::WalletApi api(dal::walletApiDio());
  TokenInfo token;
  // Only a business error is turned into an unknown token. Other exceptions, such as a failed
  // connection, reach the caller.
  try {
    const auto result = co_await api.getTokenInfoByContract(contractAddress, blockchain);
    if (result.data && result.data->currency) token = *result.data->currency;
  } catch (const dal::HttpBusinessError&) {
    // A refused lookup is an unknown token: the empty address tells the screen.
  }
  if (!token.address) token.address = "";
  co_return token;
}

QCoro::Task<TokenInfo> Web3Wallet::getTokenInfoUsingAbi(std::string contractAddress, std::string blockchain) {
  // The same lookup as getTokenInfo, with the same result for an unknown token.
  return getTokenInfo(std::move(contractAddress), std::move(blockchain));
}

bool Web3Wallet::isValidContractAddress(const std::string& address) const {
  try {
    // The answer depends on the current service, so an address can be valid or not according to
    // the network last chosen. An exception from the service counts as not valid.
    return sdk().service().isValidContractAddress(address);
  } catch (const std::exception&) {
    return false;
  }
}

QCoro::Task<web3::BigInt> Web3Wallet::getEstimateGas(std::string fromAddress) {
  // Estimates exist here for the Ethereum service alone; with another current service the result
  // is zero, which does not mean a free transfer.
  if (auto* evm = dynamic_cast<web3::Web3EthService*>(&sdk().service()))
    co_return co_await evm->getEstimateGas(fromAddress);
  co_return web3::BigInt(0);
}

// The reference points into the state passed in, so the caller must keep that state alive while
// using it. There is no fallback to the first wallet as there is for balances: signing must not
// silently move to a wallet the user did not select.
const WalletInfo& Web3Wallet::signingWallet(const WalletState& state) const {
  const WalletInfo* wallet = state.selected();
  if (!wallet) throw std::runtime_error("the selected wallet is not in the list");
  return *wallet;
}

namespace {
// Looks the key up by the plain address first and then by the key formed from address and network.
// An empty result means that neither entry exists.
std::string signingKey(const WalletInfo& wallet, const std::string& from, BlockchainNetwork network) {
  const web3::WalletItem* entry = wallet.privateKeyMap.find(from);
  if (!entry) entry = wallet.privateKeyMap.find(web3::WalletItemMap::keyFor(from, network));
  return entry ? entry->content : std::string();
}
}  // namespace

QCoro::Task<std::optional<std::string>> Web3Wallet::sendTokenTransaction(std::string tokenAddress,
                                                                         std::string fromAddress, std::string toAddress,
                                                                         BlockchainNetwork network, int decimals,
                                                                         double amount) {
  const WalletState s = co_await current();
  std::string key = signingKey(signingWallet(s), fromAddress, network);
  // The network argument serves only to find the key. The transfer itself goes through the current
  // service, so switchTransactionNetWork must have selected the matching one before.
  co_return co_await sdk().service().sendTokenTransaction(tokenAddress, decimals, fromAddress, std::move(key),
                                                          toAddress, amount);
}

QCoro::Task<std::optional<std::string>> Web3Wallet::sendNftTransaction(std::string contractAddress,
                                                                       std::string fromAddress, std::string toAddress,
                                                                       BlockchainNetwork network, web3::BigInt tokenId,
                                                                       std::string tokenStandard) {
  // The state copy lives in this coroutine, so the wallet reference from signingWallet holds while
  // the key is copied out. As with tokens, the current service does the sending.
  const WalletState s = co_await current();
  std::string key = signingKey(signingWallet(s), fromAddress, network);
  co_return co_await sdk().service().sendNftTransaction(contractAddress, fromAddress, std::move(key), toAddress,
                                                        std::move(tokenId), tokenStandard);
}

QCoro::Task<std::optional<web3::NFTMetaData>> Web3Wallet::getNFTMetaData(std::string address,
                                                                         BlockchainNetwork network) {
  // Hands back the service's own task without waiting for the wallet state, so it also works while
  // that is still loading.
  return sdk().service().getNFTMetaData(std::move(address), network);
}

QCoro::Task<std::optional<web3::TransferResult>> Web3Wallet::getTransfersByAddress(std::string address,
                                                                                   BlockchainNetwork network,
                                                                                   std::optional<std::string> cursor) {
  return sdk().service().getTransfersByAddress(std::move(address), network, std::move(cursor));
}

QCoro::Task<std::optional<web3::TransferResult>> Web3Wallet::getBtcTransfersByAddress(
    std::string address, std::optional<std::string> cursor) {
  return sdk().service().getBtcTransfersByAddress(std::move(address), std::move(cursor));
}

QCoro::Task<std::vector<models::TransferInfo>> Web3Wallet::getSolTransfersByAddress(std::string address,
                                                                                    std::optional<std::string> after) {
  const api::WalletApi api(dal::walletApiDio());
  // Solana history comes from the wallet API with a fixed chain name, so unlike the two calls
  // above it does not depend on the current service.
  co_return co_await dal::maybeError(api.getTransactions(address, "solana", std::move(after)));
}

}  // namespace korvella::bl
