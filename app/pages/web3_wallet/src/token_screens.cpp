/*
 * Backs the wallet's token list, home, token picker and custom token page with objects that read
 * one shared wallet provider. The list and the home listen to that provider and select the parts
 * they show on each change; the list then prices its tokens asynchronously and filters them
 * locally. Tokens travel between pages as QVariantMaps, and sending or receiving with an empty map
 * means no token was chosen yet. The list's build and the custom token's run can outlast their
 * object, so both hold a copy of its shared alive flag and test it after waiting, before they
 * touch members again.
 */
#include "app/pages/web3_wallet/src/token_screens.h"

#include <QtCore/QUrl>

#include <qcoro/qcorosignal.h>

#include "app/pages/web3_wallet/src/screen_support.h"
#include "app/routes/generated/app_routes.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/global_events/global_event_records.h"
#include "business_layer/src/providers/web3/web3_wallet.h"
#include "business_layer/src/providers/web3/web3_wallet_selector.h"
#include "data_access_layer/src/api/wallet_api.h"
#include "data_access_layer/src/http/http_setup.h"
#include "extensions/src/logger.h"
#include "kvl_design/src/components/toast/toast.h"
#include "web3_wallet/src/web3_wallet_sdk.h"

namespace korvella::wallet_screens {
namespace {

using support::nav;
using support::root;
using support::walletState;

QString q(const std::optional<std::string>& s) { return s ? QString::fromStdString(*s) : QString(); }
// An invalid or null variant, such as a key the map lacks, becomes nullopt rather than an empty
// string.
std::optional<std::string> s(const QVariant& v) {
  return v.isValid() && !v.isNull() ? std::optional<std::string>(v.toString().toStdString()) : std::nullopt;
}
std::optional<double> d(const QVariant& v) {
  return v.isValid() && !v.isNull() ? std::optional<double>(v.toDouble()) : std::nullopt;
}

// The map keeps a missing number apart from zero: an absent balance goes out as an invalid
// QVariant and returns as nullopt, while 0 returns as 0. Text has no such form here, because q()
// writes an absent string as an empty one.
QVariantMap tokenToMap(const TokenInfo& t) {
  QVariantMap m{{"address", q(t.address)}, {"blockchain", q(t.blockchain)}, {"thumbnail", q(t.thumbnail)},
                {"name", q(t.name)},       {"symbol", q(t.symbol)}};
  m["decimals"] = t.decimals ? QVariant(qlonglong(*t.decimals)) : QVariant();
  m["unitPrice"] = t.unitPrice ? QVariant(*t.unitPrice) : QVariant();
  m["totalPrice"] = t.totalPrice ? QVariant(*t.totalPrice) : QVariant();
  m["balance"] = t.balance ? QVariant(*t.balance) : QVariant();
  return m;
}

// Inverse of tokenToMap: the keys must match its keys exactly, since a misspelt one would silently
// read as an absent field.
TokenInfo tokenFromMap(const QVariantMap& m) {
  TokenInfo t;
  t.address = s(m.value("address"));
  t.blockchain = s(m.value("blockchain"));
  t.thumbnail = s(m.value("thumbnail"));
  t.name = s(m.value("name"));
  t.symbol = s(m.value("symbol"));
  if (const QVariant v = m.value("decimals"); v.isValid() && !v.isNull()) t.decimals = v.toLongLong();
  t.unitPrice = d(m.value("unitPrice"));
  t.totalPrice = d(m.value("totalPrice"));
  t.balance = d(m.value("balance"));
  return t;
}

// An unknown or empty code falls back to all, so a filter using it hides no chain.
BlockchainNetwork networkOf(const QString& code) {
  return models::blockchainNetworkFromCode(code.toStdString()).value_or(BlockchainNetwork::all);
}

// Null when there is no provider root. Callers fetch the pointer afresh at each use instead of
// keeping it across a wait.
const provider::AsyncValue<bl::WalletState>* walletValue() {
  return root() ? &root()->read(bl::web3WalletProvider) : nullptr;
}

}  // namespace

// ---- the token list ---------------------------------------------------------------

WalletTokenList::WalletTokenList(QObject* parent) : QAbstractListModel(parent) {
  // The callback ignores the values it is handed, because read() selects its own inputs. The
  // direct call below builds from the state already there, without waiting for a change.
  if (root()) sub_ = root()->listen(bl::web3WalletProvider, [this](const auto*, const auto&) { read(); });
  read();
}

// A build still waiting for prices shares this flag and stops when it resumes, before it reaches
// the destroyed model.
WalletTokenList::~WalletTokenList() { *alive_ = false; }

// Network and keyword only re-filter the tokens already priced, so changing them sends no price
// request. An equal value returns early and spares the views a model reset.
void WalletTokenList::setNetwork(const QString& code) {
  if (code == network_) return;
  network_ = code;
  emit networkChanged();
  refilter();
}

void WalletTokenList::setKeyword(const QString& keyword) {
  if (keyword == keyword_) return;
  keyword_ = keyword;
  emit keywordChanged();
  refilter();
}

void WalletTokenList::setState(const QString& s) {
  if (s == state_) return;
  state_ = s;
  emit stateChanged();
}

// Turns the wallet state into build inputs and starts a build only when they differ from the last
// ones.
void WalletTokenList::read() {
  const auto* v = walletValue();
  if (!v) return;
  using Sel = bl::Web3WalletSelector;
  TokenListInputs in{Sel::tokenBalance(*v), Sel::customTokens(*v),   Sel::network(*v),
                     Sel::legacyBalance(*v), Sel::segWitBalance(*v), Sel::bitcoinPrice(*v)};
  // The provider also notifies about changes the list does not use; comparing the inputs keeps
  // those from asking for prices again.
  if (inputs_ && *inputs_ == in) return;
  inputs_ = in;
  // Raised before the balance check, so losing the balance also retires a build in flight.
  // Example: build 1 waits for prices, new inputs start build 2, build 1 resumes, finds 1 != 2 and
  // leaves the rows to build 2.
  const int generation = ++generation_;
  if (!in.balance) {
    setState(QStringLiteral("loading"));  // no balance reply yet
    return;
  }
  (void)build(std::move(in), generation);
}

// The inputs are taken by value because the coroutine outlives the read() call that started it,
// and a reference would dangle after the first wait.
QCoro::Task<> WalletTokenList::build(TokenListInputs in, int generation) {
  auto alive = alive_;
  setState(QStringLiteral("loading"));
  std::vector<TokenInfo> list;
  bool failed = false;
  try {
    const api::WalletApi api(dal::walletApiDio());
    const models::TokenPriceResult coins = co_await dal::maybeError(api.getTokenPrice(coinPriceIds()));
    // Checked between the two requests as well, so an outdated build does not send the second one.
    if (!*alive || generation != generation_) co_return;
    // Custom tokens the balance reply already carries are dropped here, so they are neither priced
    // nor listed twice.
    const auto custom = customTokensToAppend(in.balance->data.tokens, in.customTokens);
    // Used as it comes: a reply without data leaves the custom tokens their stored prices.
    auto reply = co_await api.getTokenAddressPriceBatch(priceBatchBody(custom));
    const std::optional<models::TokenPriceResult> batch = std::move(reply.data);
    list = composeTokenList(in, coins, batch);
  } catch (const std::exception& e) {
    // An exception from either request or from composing ends here: the list becomes empty and the
    // state "error", with no partly priced rows.
    log::warning(std::string("the token list's prices failed: ") + e.what());
    failed = true;
  }
  // A newer input started its own build: this answer is no longer the list's.
  if (!*alive || generation != generation_) co_return;
  // Until this point the previous tokens stay in place, so a rebuild shows "loading" over the old
  // rows. The rows are replaced before the state changes, so a handler reacting to "data" already
  // finds the new ones.
  tokens_ = failed ? std::vector<TokenInfo>{} : std::move(list);
  refilter();
  setState(failed ? QStringLiteral("error") : QStringLiteral("data"));
}

// Rebuilds the visible rows from tokens_, which stays unfiltered so that clearing the keyword
// brings rows back.
void WalletTokenList::refilter() {
  const int before = int(rows_.size());
  beginResetModel();
  rows_ = filterTokens(tokens_, networkOf(network_), keyword_);
  endResetModel();
  // Only a different number of rows is announced. Going from 5 rows to 5 others refreshes the
  // views through the reset alone.
  if (before != int(rows_.size())) emit countChanged();
}

QVariant WalletTokenList::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= int(rows_.size())) return {};
  const TokenInfo& t = rows_[size_t(index.row())];
  const QString address = q(t.address), chain = q(t.blockchain);
  switch (role) {
    case Symbol: return q(t.symbol);
    case Name: return q(t.name);
    case Address: return address;
    case Blockchain: return chain;
    case Thumbnail: return q(t.thumbnail);
    case IconSource: return WalletTokens::iconOf(address, q(t.thumbnail));
    // The chain badge matters only in the mixed list; under a single network the rows share one
    // chain.
    case ShowBadge: return !chain.isEmpty() && network_ == QLatin1String("all");
    case BadgeSource: return networkIcon(models::blockchainNetworkFromString(chain.toStdString()));
    // The chain name alone decides the tag, so the address is left empty; chains other than
    // Bitcoin get no tag.
    case Tag: return chain.contains(QLatin1String("bitcoin")) ? tokenTagText({}, chain) : QString();
    // A missing price counts as 0 and reads "$0.00".
    case UnitPriceText: return QStringLiteral("$") + currencyText(t.unitPrice.value_or(0));
    case QuantityText: return quantityText(t.balance.value_or(0));
    case TotalText: return priceText(t.totalPrice.value_or(0));
  }
  return {};
}

// These names are what QML delegates bind to; some differ from the enum, such as "icon" for
// IconSource.
QHash<int, QByteArray> WalletTokenList::roleNames() const {
  return {{Symbol, "symbol"},         {Name, "name"},
          {Address, "address"},       {Blockchain, "blockchain"},
          {Thumbnail, "thumbnail"},   {IconSource, "icon"},
          {ShowBadge, "showBadge"},   {BadgeSource, "badgeIcon"},
          {Tag, "tag"},               {UnitPriceText, "unitPriceText"},
          {QuantityText, "quantityText"}, {TotalText, "totalText"}};
}

// Hands out the raw values for send, receive and pick, where the roles above also give formatted
// text. A row out of range gives an empty map, which send() and receive() take as no token chosen.
QVariantMap WalletTokenList::token(int row) const {
  if (row < 0 || row >= int(rows_.size())) return {};
  return tokenToMap(rows_[size_t(row)]);
}

// ---- the vocabulary ----------------------------------------------------------------

QString WalletTokens::networkIcon(const QString& code) { return wallet_screens::networkIcon(networkOf(code)); }

QString WalletTokens::networkLabel(const QString& code) {
  // The label's length is passed on explicitly, so the text need not end in a null character.
  const auto label = models::blockchainNetworkLabel(networkOf(code));
  return QString::fromUtf8(label.data(), qsizetype(label.size()));
}

// Each choice's "value" is the network code that setNetwork() and chooseNetwork() accept. Only the
// Bitcoin entries get a subtitle, which names their address type.
QVariantList WalletTokens::networkChoices(bool excludeAll, bool excludeBitcoin) {
  QVariantList items;
  for (const auto n : models::allBlockchainNetworks()) {
    const bool bitcoin = n == BlockchainNetwork::bitcoinLegacy || n == BlockchainNetwork::bitcoinSegWit;
    if ((excludeAll && n == BlockchainNetwork::all) || (excludeBitcoin && bitcoin)) continue;
    const QString code = QString::fromUtf8(models::blockchainNetworkCode(n).data());
    items << QVariantMap{{"title", networkLabel(code)},
                         {"subtitle", bitcoin ? tokenTagText({}, code) : QString()},
                         {"icon", wallet_screens::networkIcon(n)},
                         {"value", code}};
  }
  return items;
}

// The first match wins: a native coin's network icon, then the token's own thumbnail, then a logo
// looked up by contract address, and an empty map when there is neither thumbnail nor address.
QVariantMap WalletTokens::iconOf(const QString& address, const QString& thumbnail) {
  if (const auto n = nativeNetworkOf(address)) return {{"network", wallet_screens::networkIcon(*n)}};
  // The test looks for ".svg" anywhere, so "a.svg?x=1" is also treated as a vector image.
  if (!thumbnail.isEmpty())
    return {{"image", thumbnail}, {"svg", thumbnail.contains(QLatin1String(".svg"))}};
  if (!address.isEmpty()) return {{"image", tokenLogoUrl(address)}, {"svg", false}};
  return {};
}

// ---- the home -----------------------------------------------------------------------

bool BackupReminder::examine(bool loadingBalance, const std::optional<std::string>& walletId) {
  // A reminder stays pending while the balance loads or while the wallet is the one last examined.
  // Example: after wallet "a" is examined, arming again returns false for "a" but true once "b" is
  // selected.
  if (loadingBalance || !pending || (lastChecked && *lastChecked == walletId)) return false;
  pending = false;
  lastChecked = walletId;
  return true;
}

WalletAssets::WalletAssets(QObject* parent) : QObject(parent) {
  if (root()) sub_ = root()->listen(bl::web3WalletProvider, [this](const auto*, const auto&) { read(); });
  balanceEvents_ =
      GlobalEvents::instance().subscribe<GlobalEventUpdateBalance>(this, [this](const GlobalEventUpdateBalance&) {
        if (home_) refresh();
      });
  // The home's flag is set after construction: the first look runs once QML has set it.
  QMetaObject::invokeMethod(this, [this] { read(); }, Qt::QueuedConnection);
}

WalletAssets::~WalletAssets() { *alive_ = false; }

// Runs on each provider change and compares with the wallet and loading flag of the previous run
// to decide what the home must do.
void WalletAssets::read() {
  const auto* v = walletValue();
  if (!v) return;
  const auto wallet = bl::Web3WalletSelector::selectedWallet(*v);
  const std::optional<std::string> id = wallet ? std::optional<std::string>(wallet->walletId) : std::nullopt;
  const bool loadingNow = loading();
  const bool walletChanged = id != lastWalletId_, loadingChanged = loadingNow != lastLoading_;
  // Stored before the calls below, because examineReminder() reads lastWalletId_ and must see the
  // new wallet.
  lastWalletId_ = id;
  lastLoading_ = loadingNow;
  if (home_) {
    // seen_ is set only on the home, so the first look there refreshes the balances even if an
    // earlier read already recorded the wallet.
    const bool first = !seen_;
    seen_ = true;
    if ((first || walletChanged) && id) refresh();
    if (first || walletChanged || loadingChanged) examineReminder();
  }
  // Emitted without comparing, since getters such as amountText() read the provider when called
  // and no earlier value is kept for them.
  emit changed();
}

void WalletAssets::refresh() {
  // The lambda captures nothing and gets the wallet as a parameter, which lives in the coroutine's
  // frame. It never uses this object, so the request may finish after the home is gone.
  if (auto* w = walletState()) [](bl::Web3Wallet* w) -> QCoro::Task<> {
      try {
        co_await w->getWalletBalance();
      } catch (const std::exception& e) {
        log::warning(std::string("refreshing the wallet's balances failed: ") + e.what());
      }
    }(w);
}

void WalletAssets::examineReminder() {
  if (!reminder_.examine(loading(), lastWalletId_)) return;
  // After this turn, and only while the home is still shown.
  QMetaObject::invokeMethod(
      this,
      [] {
        // The wallet is read again because the selection may have changed between queuing and
        // running.
        const auto* v = walletValue();
        const auto wallet = v ? bl::Web3WalletSelector::selectedWallet(*v) : std::nullopt;
        if (!wallet) return;
        const QString id = QString::fromStdString(wallet->walletId);
        if (!WalletBackupStatusTracker(id).isBackedUp())
          WalletScreens::showWalletBackupSheet(id, QString::fromStdString(wallet->walletName));
      },
      Qt::QueuedConnection);
}

void WalletAssets::armReminder() {
  // Arming tries at once; if the balance is still loading, the flag stays set and a later read()
  // tries again.
  reminder_.pending = true;
  examineReminder();
}

QString WalletAssets::walletId() const { return lastWalletId_ ? QString::fromStdString(*lastWalletId_) : QString(); }

QString WalletAssets::walletName() const {
  const auto* v = walletValue();
  const auto w = v ? bl::Web3WalletSelector::selectedWallet(*v) : std::nullopt;
  return w ? QString::fromStdString(w->walletName) : QString();
}

QString WalletAssets::network() const {
  const auto* v = walletValue();
  const auto n = v ? bl::Web3WalletSelector::network(*v) : std::nullopt;
  return QString::fromUtf8(models::blockchainNetworkCode(n.value_or(BlockchainNetwork::all)).data());
}

QString WalletAssets::amountText() const {
  const auto* v = walletValue();
  return currencyText(v ? bl::Web3WalletSelector::amount(*v).value_or(0) : 0);
}

// A missing state counts as loading, which also holds the backup reminder back until there is a
// state to judge.
bool WalletAssets::loading() const {
  const auto* v = walletValue();
  return !v || bl::Web3WalletSelector::loadingBalance(*v);
}

// "selected" compares with the id that read() stored last, not with a fresh look at the provider.
QVariantList WalletAssets::wallets() const {
  QVariantList out;
  const auto* v = walletValue();
  if (!v || !v->valueOrNull()) return out;
  for (const auto& w : v->valueOrNull()->walletInfoList)
    out << QVariantMap{{"id", QString::fromStdString(w.walletId)},
                       {"name", QString::fromStdString(w.walletName)},
                       {"selected", lastWalletId_ && *lastWalletId_ == w.walletId}};
  return out;
}

void WalletAssets::chooseNetwork(const QString& code) {
  if (auto* w = walletState()) w->switchDashboardNetWork(networkOf(code));
}

void WalletAssets::openCustomTokens() {
  if (auto* r = nav()) r->pushLocation(routes::AddCustomTokenPageRoute{}.location());
}

void WalletAssets::openCollectibleSettings() {
  if (auto* r = nav()) r->pushLocation(routes::NftAssetManagementPageRoute{}.location());
}

// Returns -1 when the wallet is already selected, 0 when the newly chosen one is backed up and 1
// when it is not.
int WalletAssets::selectWallet(const QString& walletId) {
  if (lastWalletId_ && QString::fromStdString(*lastWalletId_) == walletId) return -1;
  if (auto* w = walletState()) (void)w->setCurrentWallet(walletId.toStdString());
  return WalletBackupStatusTracker(walletId).isBackedUp() ? 0 : 1;
}

void WalletAssets::openWalletDetail(const QString& walletId) {
  routes::WalletAccountItemDetailPageRoute route;
  route.walletId = walletId;
  if (auto* r = nav()) r->pushLocation(route.location());
}

void WalletAssets::details() {
  if (auto* r = nav()) r->pushLocation(routes::WalletTransactionHistoryPageRoute{}.location());
}

// Without a token the user picks one first. popToExitPage = false makes WalletTokenPicker::pick()
// go on to the send page instead of returning its choice to the caller.
void WalletAssets::send(const QVariantMap& token) {
  auto* r = nav();
  if (!r) return;
  if (token.isEmpty()) {
    routes::WalletChooseNetworkPageRoute route;
    route.popToExitPage = false;
    r->pushLocation(route.location());
    return;
  }
  routes::WalletSendTokenPageRoute route;
  route.extra = tokenFromMap(token);
  r->pushLocation(route.location(), route.extraValue());
}

// Gives a key only if the wallet has an address whose type occurs in the token's chain name,
// ignoring case. Example: type "eth" matches chain "Ethereum", and token address "0xab" yields
// "0xab-ethereum". Empty types are skipped because any text contains the empty string.
std::optional<QString> receiveAddressKey(const web3::WalletInfo& wallet, const TokenInfo& token) {
  const QString chain = q(token.blockchain);
  for (const auto& [key, item] : wallet.addressMap.entries())
    if (!item.type.empty() && chain.contains(QString::fromStdString(item.type), Qt::CaseInsensitive))
      return q(token.address) + QStringLiteral("-") + chain.toLower();
  return std::nullopt;
}

// Without a token this opens the wallet's address list. With one, the wallet needs a matching
// address, otherwise a warning is shown and no page opens.
void WalletAssets::receive(const QVariantMap& token) {
  auto* r = nav();
  if (!r) return;
  const auto* v = walletValue();
  const auto wallet = v ? bl::Web3WalletSelector::selectedWallet(*v) : std::nullopt;
  const QString id = wallet ? QString::fromStdString(wallet->walletId) : QString();
  if (token.isEmpty()) {
    routes::WalletAddressListPageRoute route;
    route.walletId = id;
    r->pushLocation(route.location());
    return;
  }
  const TokenInfo t = tokenFromMap(token);
  const auto key = wallet ? receiveAddressKey(*wallet, t) : std::nullopt;
  if (!key) {
    design::Toast::instance()->warning(l10n::tr().w3AddressNotExist());
    return;
  }
  routes::WalletReceiveTokenPageRoute route;
  route.walletId = id;
  route.addressMapKey = *key;
  route.isFromAddressDetail = false;
  route.type = routes::WalletShareType::address;
  route.tokenName = q(t.name);
  route.thumbnail = q(t.thumbnail);
  route.blockchain = q(t.blockchain);
  route.tokenAddress = q(t.address);
  r->pushLocation(route.location());
}

// ---- the picker ------------------------------------------------------------------------

std::optional<SendTokenState>& sendTokenState() {
  // One slot for the whole process, created on first use; a later pick overwrites the earlier one.
  static std::optional<SendTokenState> state;
  return state;
}

WalletTokenPicker::WalletTokenPicker(QObject* parent) : QObject(parent) {
  // Read once at construction, so the picker's own route must be on top at that moment; otherwise
  // the member's default stays.
  if (const auto r = support::topRoute<routes::WalletChooseNetworkPageRoute>()) popToExitPage_ = r->popToExitPage;
}

void WalletTokenPicker::pick(const QVariantMap& token, const QString& network) {
  const TokenInfo t = tokenFromMap(token);
  auto* r = nav();
  if (popToExitPage_) {
    // The choice is stored before the pop, so the page underneath can read it as soon as it is
    // shown again.
    sendTokenState() = SendTokenState{models::blockchainNetworkFromString(t.blockchain.value_or("")),
                                      t.address.value_or(""), t.thumbnail.value_or(""), t.name.value_or(""),
                                      t.decimals};
    if (r) r->pop(network);
    return;
  }
  if (!r) return;
  routes::WalletSendTokenPageRoute route;
  route.extra = t;
  // Replaces the picker, so going back from the send page does not return to it.
  route.pushReplacement(*r);
}

// ---- the custom token -------------------------------------------------------------------

WalletCustomToken::WalletCustomToken(QObject* parent) : QObject(parent) {}
WalletCustomToken::~WalletCustomToken() { *alive_ = false; }

// Returns the message to show, or an empty string for a valid address.
QString WalletCustomToken::validate(const QString& address) const {
  const auto& t = l10n::tr();
  if (address.trimmed().isEmpty()) return t.w3EnterContractAddress();
  // The chosen network's service decides, not whichever chain is current.
  bool valid = false;
  // A network without a service leaves valid false and a throwing service sets it so; both end in
  // the same "incorrect" message.
  try {
    if (auto* service = web3::Web3WalletSdk::instance().serviceFor(networkOf(network_)))
      valid = service->isValidContractAddress(address.trimmed().toStdString());
  } catch (const std::exception&) {
    valid = false;
  }
  return valid ? QString() : t.w3ContractIncorrect();
}

// The member pointer selects the kind of toast. Default arguments do not apply through such a
// pointer, so the empty map is passed explicitly.
void WalletCustomToken::say(bool (design::Toast::*show)(const QString&, const QVariantMap&), const QString& text) {
  (design::Toast::instance()->*show)(text, {});
  emit toasted(text);
}

design::Pending* WalletCustomToken::submit(const QString& address) {
  // One submission at a time: a second call during a running one gets nullptr and starts nothing.
  if (busy_) return nullptr;
  return design::Pending::fromTask(run(address.trimmed()), this);
}

// Validates, refuses a token already present, looks up its data with a time limit and then stores
// it. The early exits come before busy_ is set, so they have nothing to reset.
QCoro::Task<> WalletCustomToken::run(QString address) {
  auto alive = alive_;
  const auto& t = l10n::tr();
  using design::Toast;
  error_ = validate(address);
  emit changed();
  if (!error_.isEmpty()) co_return;
  auto* w = walletState();
  if (!w) co_return;
  try {
    if (w->checkTokenExist(address.toStdString())) {
      say(&Toast::warning, t.w3TokenExists());
      co_return;
    }
  } catch (const std::exception& e) {
    // A failed duplicate check is only logged, and adding goes on.
    log::warning(std::string("checking a custom token failed: ") + e.what());
  }
  // No wait lies between the test in submit() and this line, so two submissions cannot both get
  // past it.
  busy_ = true;
  emit changed();
  const std::string chain(models::blockchainNetworkCode(networkOf(network_)));
  try {
    // The lookup runs on; a late answer is dropped and the page goes on with an empty token.
    auto lookup = std::make_shared<TokenLookup>();
    // The lookup shares ownership of its result object and does not use the page, so a late answer
    // can still be written and signalled after the timeout.
    [](std::shared_ptr<TokenLookup> l, bl::Web3Wallet* w, std::string a, std::string c) -> QCoro::Task<> {
      try {
        l->info = co_await w->getTokenInfoUsingAbi(std::move(a), std::move(c));
      } catch (const std::exception& e) {
        l->failure = e.what();
      }
      emit l->finished();
    }(lookup, w, address.toStdString(), chain);
    // The lookup may finish before anyone waits, and its signal would then be missed. Waiting only
    // when there is neither result nor failure avoids sitting out the whole timeout.
    if (!lookup->info && lookup->failure.empty()) {
      // The result is empty on timeout, by default after 10000 ms. The empty token then has no
      // address, so the "add failed" message follows the timeout one.
      const auto done =
          co_await qCoro(lookup.get(), &TokenLookup::finished, std::chrono::milliseconds(walletAssetSettings().tokenInfoTimeoutMs));
      if (!done && *alive) say(&Toast::error, t.w3RequestTimedOut());
    }
    // Raised again here so that a failed lookup takes the same path as a failed addToken().
    if (!lookup->failure.empty()) throw std::runtime_error(lookup->failure);
    TokenInfo info = lookup->info.value_or(TokenInfo{});
    if (!info.address || info.address->empty()) {
      if (*alive) say(&Toast::error, t.w3AddTokenFailed());
    } else {
      info.blockchain = normalisedBlockchain(info.blockchain.value_or(""));
      // Not tied to the alive flag: once the lookup has succeeded the token is stored even if the
      // page has closed, and only the page's own reactions are skipped.
      co_await w->addToken(std::move(info));
      if (*alive) {
        if (auto* r = nav()) r->pop();
        say(&Toast::success, t.w3AddTokenDone());
        emit added();
      }
    }
  } catch (const std::exception& e) {
    log::warning(std::string("adding a custom token failed: ") + e.what());
    if (*alive) say(&Toast::error, t.w3AddTokenFailed());
  }
  // The page may have gone during the waits, so its members are touched only after this check.
  if (!*alive) co_return;
  busy_ = false;
  emit changed();
}

}  // namespace korvella::wallet_screens
