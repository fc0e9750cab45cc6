/*
 * Sends tokens and collectibles from the selected wallet and keeps the address book's dialogs and
 * rows. The rules are plain functions over texts and balances; both send pages run them first,
 * then authenticate, then hand the transfer to the wallet notifier and report the outcome by toast
 * and signal. The token page's state is one value, replaced as a whole through
 * setSendTokenState(). The pages' coroutines hold a copy of alive_, which the destructors set to
 * false, and test it after a wait before they touch the page again.
 */
#include "app/pages/web3_wallet/src/send_screens.h"

#include <cxxabi.h>

#include <nlohmann/json.hpp>

#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QWindow>
#include <QtQuick/QQuickWindow>

#include "app/pages/web3_wallet/src/screen_support.h"
#include "app/pages/web3_wallet/src/wallet_screens.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/permissions/permissions.h"
#include "business_layer/src/global_events/global_event_records.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/web3/web3_wallet_selector.h"
#include "data_access_layer/src/api/wallet_api.h"
#include "data_access_layer/src/http/http_setup.h"
#include "extensions/src/logger.h"
#include "kvl_design/src/components/toast/toast.h"
#include "web3_wallet/src/utils/big_int_util.h"

namespace korvella::wallet_screens {
namespace {

using support::nav;
using support::root;
using support::walletState;

// Unscoped, so that the values convert to the plain int which say() takes.
enum SendToastKind { warn, fail, good };

void toastOf(int kind, const QString& text) {
  auto* t = design::Toast::instance();
  if (kind == warn) t->warning(text);
  else if (kind == fail) t->error(text);
  else t->success(text);
}

const provider::AsyncValue<bl::WalletState>* sendWalletValue() {
  return root() ? &root()->read(bl::web3WalletProvider) : nullptr;
}

// Returned by value: a coroutine that keeps the result in a local may hold pointers into it while
// it is suspended.
std::optional<web3::WalletInfo> sendSelectedWallet() {
  const auto* v = sendWalletValue();
  return v ? bl::Web3WalletSelector::selectedWallet(*v) : std::nullopt;
}

bool textContainsI(const std::string& hay, const char* needle) {
  return QString::fromStdString(hay).contains(QLatin1String(needle), Qt::CaseInsensitive);
}

// The error's class, for the log: never its payload beyond the core's message.
std::string errorTypeName(const std::exception& e) {
  int status = 0;
  // On success the buffer comes from malloc and is released with free below; on failure it is
  // null, the raw type name is used, and freeing null does nothing.
  char* name = abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status);
  std::string out = status == 0 && name ? name : typeid(e).name();
  std::free(name);
  return out;
}

// The callback captures nothing of the page, so it still fires after a successful send has closed
// the page.
void fireBalanceLater() {
  QTimer::singleShot(sendScreenSettings().balanceEventDelayMs, [] {
    GlobalEvents::instance().fire(GlobalEventUpdateBalance{});
  });
}

void dropFocus() {
  // The cast gives null when no window has the focus or when it is not a Qt Quick window; nothing
  // happens then.
  if (auto* w = qobject_cast<QQuickWindow*>(QGuiApplication::focusWindow()))
    if (auto* item = w->activeFocusItem()) item->setFocus(false);
}

// Pushes a route that answers a text and hands a non-empty one to `onText`.
QCoro::Task<> askText(QString location, QJSValue onText, std::shared_ptr<bool> alive) {
  // The parameters are taken by value because they must live in the coroutine's frame; references
  // could dangle while the pushed page is open.
  if (!nav()) co_return;
  const auto text = co_await nav()->push<QString>(location);
  // A page closed without a result gives no text, and the callback is then not called.
  if (*alive && text && !text->isEmpty() && onText.isCallable()) onText.call({QJSValue(*text)});
}

QCoro::Task<> scanText(QJSValue onText, std::shared_ptr<bool> alive) {
  using app::permissions::Permission;
  // alive is read after the permission answer, since the user may leave the page while the
  // question stands.
  if (!co_await app::permissions::SystemPermissionAction::checkSystemPermission(Permission::camera) || !*alive)
    co_return;
  routes::ScanQrCodeRoute route;
  // askText() waits for the result of the pushed route, so the scanner has to answer that way.
  route.returnResultByRouteInsteadOfLinkHandler = true;
  co_await askText(route.location(), std::move(onText), std::move(alive));
}

QCoro::Task<> addressBookText(QJSValue onText, std::shared_ptr<bool> alive) {
  co_await askText(routes::RecentlyContactPageRoute{}.location(), std::move(onText), std::move(alive));
}

}  // namespace

// ---- rules ---------------------------------------------------------------------------------

SendScreenSettings& sendScreenSettings() {
  static SendScreenSettings s;
  return s;
}

// Counts the significant fraction digits. With 2 decimals "1.2300" is cut to "23" and passes,
// while "0.001" keeps three digits and exceeds; "5.000" passes even with 0 decimals.
bool isDecimalExceed(const QString& amount, int decimals) {
  const int dot = amount.indexOf(QChar('.'));
  if (dot < 0) return false;
  // A second point ends the fraction; without one, the length -1 makes mid() take the rest of the
  // text.
  const int next = amount.indexOf(QChar('.'), dot + 1);
  QString part = amount.mid(dot + 1, next < 0 ? -1 : next - dot - 1);
  if (const int e = part.indexOf(QChar('e')); e >= 0) part = part.left(e);
  while (part.endsWith(QChar('0'))) part.chop(1);
  return part.size() > decimals;
}

double amountOf(const QString& text) {
  bool ok = false;
  const double v = text.toDouble(&ok);  // the C locale: a decimal comma does not read
  // Unreadable text counts as 0, so checkSend() answers zeroAmount for it.
  return ok ? v : 0;
}

// The first failing rule decides, so the order sets which message the user sees. With a balance of
// 2 and 2 decimals, "3" gives overBalance, "1.255" gives precision and "1.25" passes.
SendCheck checkSend(const SendInput& in) {
  if (in.recipient == in.sender) return SendCheck::sameAddress;
  if (!in.name || in.name->empty()) return SendCheck::noToken;
  if (in.amount.isEmpty()) return SendCheck::emptyAmount;
  const double amount = amountOf(in.amount);
  if (amount == 0) return SendCheck::zeroAmount;
  if (amount > in.balance) return SendCheck::overBalance;
  if (isDecimalExceed(in.amount, int(in.decimals.value_or(18)))) return SendCheck::precision;
  return SendCheck::ok;
}

// The empty text stands for ok; sendToken() asks only for the other results.
QString sendCheckText(SendCheck c) {
  const auto& t = l10n::tr();
  switch (c) {
    case SendCheck::sameAddress: return t.w3SendSameAddress();
    case SendCheck::noToken: return t.w3SelectNetworkAndToken();
    case SendCheck::emptyAmount: return t.w3QuantityEmpty();
    case SendCheck::zeroAmount: return t.w3QuantityZero();
    case SendCheck::overBalance: return t.w3QuantityOverBalance();
    case SendCheck::precision: return t.w3QuantityPrecision();
    case SendCheck::ok: break;
  }
  return {};
}

double sendBalance(const bl::WalletState& state, BlockchainNetwork network, const std::optional<std::string>& address) {
  // The two Bitcoin balances have fields of their own in the wallet state and are not searched in
  // the token list.
  if (network == BlockchainNetwork::bitcoinLegacy) return state.legacyBalance.value_or(0);
  if (network == BlockchainNetwork::bitcoinSegWit) return state.segWitBalance.value_or(0);
  const std::string key = address.value_or("");
  const web3::TokenItem* found = nullptr;
  int matches = 0;
  for (const auto& item : state.walletTokenBalance.data.tokens) {
    bool match = false;
    // A token with a contract address is matched by that address, ignoring case.
    if (item.tokenAddress) {
      match = QString::fromStdString(*item.tokenAddress).contains(QString::fromStdString(key), Qt::CaseInsensitive);
    } else {
      // Without a token address the key has to name the item's chain. The two sides use different
      // words for some chains: "BNB" pairs with "bsc" and "matic" with "polygon".
      const std::string& n = item.network;
      match = (textContainsI(n, "ETH") && textContainsI(key, "ETH")) || (textContainsI(n, "Solana") && textContainsI(key, "Solana")) ||
              (textContainsI(n, "BNB") && textContainsI(key, "bsc")) || (textContainsI(n, "matic") && textContainsI(key, "polygon"));
    }
    if (match) {
      found = &item;
      ++matches;
    }
  }
  // Several matches are ambiguous and count as none, so the balance of a wrong token is not shown.
  if (matches != 1) found = nullptr;
  // The token's own metadata comes first, then 9 for Solana's native coin, then 18. The choice
  // scales the result: a raw 1000000000 is one coin at 9 decimals and a billionth of one at 18.
  int decimals = 18;
  if (found && found->tokenMetadata && found->tokenMetadata->decimals) decimals = int(*found->tokenMetadata->decimals);
  else if (found && found->network == "solana-mainnet") decimals = 9;
  return web3::BigIntUtil::convertHexBalanceToDecimal(found ? found->tokenBalance.value_or("") : std::string(), decimals);
}

// The result points into the wallet, which must outlive it. Without an entry of the network the
// wallet's first entry is used; null means the wallet has no entries.
const web3::WalletItem* senderItem(const web3::WalletInfo& wallet, BlockchainNetwork network) {
  const auto& entries = wallet.addressMap.entries();
  for (const auto& [key, item] : entries)
    if (models::blockchainNetworkFromCode(item.type) == network) return &item;
  return entries.empty() ? nullptr : &entries.front().second;
}

QString totalText(double balance) {
  // Whole numbers are printed as integers, because the 'g' format may switch to an exponent:
  // 1000000 stays "1000000", and 0.25 takes the line below.
  if (balance == double(qint64(balance))) return QString::number(qint64(balance));
  return QString::number(balance, 'g', QLocale::FloatingPointShortest);
}

// An empty result means the address is accepted. Empty input and a refused address have different
// messages.
QString recipientError(const QString& text) {
  const auto& t = l10n::tr();
  if (text.isEmpty()) return t.w3WrongAddressWarning();
  bool valid = false;
  // An exception from the validator counts as a refused address, so the caller gets a message
  // instead of a throw.
  try {
    auto* w = walletState();
    valid = w && w->isValidContractAddress(text.toStdString());
  } catch (const std::exception&) {
    valid = false;
  }
  return valid ? QString() : t.w3ReceiveAddressError();
}

// Only Ethereum collectibles are limited: "ERC721" passes, while "ERC1155" or a missing standard
// does not. On other chains the standard is not looked at.
bool nftKindSupported(const models::Nft& nft) {
  if (!textContainsI(nft.blockchain, "ethereum")) return true;
  return nft.tokenStandard && textContainsI(*nft.tokenStandard, "erc721");
}

// The given text may be a part of a network's code, but it has to fit exactly one. An empty text
// is contained in all seven codes and therefore gives none.
std::optional<BlockchainNetwork> nftPageNetwork(const std::string& blockchain) {
  std::optional<BlockchainNetwork> found;
  int matches = 0;
  for (auto n : {BlockchainNetwork::all, BlockchainNetwork::ethereum, BlockchainNetwork::solana, BlockchainNetwork::bsc,
                 BlockchainNetwork::polygon, BlockchainNetwork::bitcoinLegacy, BlockchainNetwork::bitcoinSegWit}) {
    if (QString::fromUtf8(models::blockchainNetworkCode(n).data())
            .contains(QString::fromStdString(blockchain), Qt::CaseInsensitive)) {
      found = n;
      ++matches;
    }
  }
  return matches == 1 ? found : std::nullopt;
}

// The names are compared exactly, with their letter case; every other text gives ethereum.
BlockchainNetwork nftKeyNetwork(const std::string& blockchain) {
  if (blockchain == "Solana") return BlockchainNetwork::solana;
  if (blockchain == "bsc") return BlockchainNetwork::bsc;
  return BlockchainNetwork::ethereum;
}

namespace {
QString contactLengthError(const QString& text, int most) {
  const auto& t = l10n::tr();
  if (text.isEmpty()) return t.w3EnterText();
  // Length is counted in UTF-16 units. The message fits only the limits 60 and 100; another limit
  // would get the text for 100.
  if (text.size() > most) return most == 60 ? t.w3Max60() : t.w3Max100();
  return {};
}
}  // namespace

QString contactNameError(const QString& text) { return contactLengthError(text, 60); }
QString contactAddressError(const QString& text) { return contactLengthError(text, 100); }

std::string WalletSendTokenState::toJson() const {
  // Missing values are written as null and not left out, so the set of keys is the same for every
  // state.
  nlohmann::json j{{"network", network ? nlohmann::json(std::string(models::blockchainNetworkCode(*network))) : nlohmann::json()},
              {"address", address ? nlohmann::json(*address) : nlohmann::json()},
              {"name", name ? nlohmann::json(*name) : nlohmann::json()},
              {"thumbnail", thumbnail ? nlohmann::json(*thumbnail) : nlohmann::json()},
              {"decimals", decimals ? nlohmann::json(*decimals) : nlohmann::json()},
              {"gasPrice", gasPrice},
              {"usdPrice", usdPrice},
              {"balance", balance}};
  return j.dump();
}

// ---- the send-token state ------------------------------------------------------------------

WalletSendToken::WalletSendToken(QObject* parent) : QObject(parent) {
  // Keeps the recent addresses alive while the page is open.
  if (root()) contacts_ = root()->listen(bl::recentlyContactProvider, [](const auto*, const auto&) {});
  if (const auto r = support::topRoute<routes::WalletSendTokenPageRoute>())
    QTimer::singleShot(0, this, [this, token = r->extra] { start(token); });
}

// The flag is shared and outlives the page for as long as a suspended coroutine holds its copy.
WalletSendToken::~WalletSendToken() { *alive_ = false; }

QString WalletSendToken::network() const {
  return state_.network ? QString::fromUtf8(models::blockchainNetworkCode(*state_.network).data()) : QString();
}

QString WalletSendToken::tag() const {
  if (state_.network != BlockchainNetwork::bitcoinLegacy && state_.network != BlockchainNetwork::bitcoinSegWit)
    return {};
  return tokenTagText(address(), network());
}

QString WalletSendToken::balanceText() const { return quantityText(state_.balance); }

QString WalletSendToken::feeText() const {
  // No text is shown until an estimate above zero has arrived.
  if (!showsFee() || state_.gasPrice <= 0) return {};
  return quantityText(state_.gasPrice) + QStringLiteral("ETH") + priceText(state_.usdPrice);
}

void WalletSendToken::start(const TokenInfo& token) {
  const BlockchainNetwork n = models::blockchainNetworkFromString(token.blockchain.value_or(""));
  if (auto* w = walletState()) w->switchTransactionNetWork(n);
  WalletSendTokenState s = state_;
  s.address = token.address;
  s.network = n;
  s.name = token.name;
  s.thumbnail = token.thumbnail;
  s.decimals = token.decimals;
  // The state must be in place before the two calls below, since both read the network from
  // state_.
  setSendTokenState(s);
  (void)refreshCurrentBalance();
  (void)updateGasPrice();
}

void WalletSendToken::setSendTokenState(const WalletSendTokenState& next) {
  // An equal state sends no signal, so a refresh that finds nothing new does not update the
  // bindings.
  if (next == state_) return;
  state_ = next;
  emit changed();
}

QCoro::Task<> WalletSendToken::refreshCurrentBalance() {
  const auto* v = sendWalletValue();
  WalletSendTokenState s = state_;
  // Nothing is awaited here, so the balance is set before the call returns. It is 0 while the
  // wallet state has no value or no network is chosen.
  s.balance = v && v->valueOrNull() && state_.network ? sendBalance(*v->valueOrNull(), *state_.network, state_.address)
                                                      : 0.0;
  setSendTokenState(s);
  co_return;
}

QCoro::Task<> WalletSendToken::updateGasPrice() {
  if (state_.network != BlockchainNetwork::ethereum) co_return;
  auto alive = alive_;
  auto* w = walletState();
  const auto wallet = sendSelectedWallet();
  const auto* item = wallet ? senderItem(*wallet, BlockchainNetwork::ethereum) : nullptr;
  if (!w || !item) co_return;
  const std::string from = item->content;
  // The ether entry's unit price: the native coin's price, as the token list shows it.
  double unit = 0;
  // A failed price request is only logged: unit stays 0 and the fee in ether is still worked out.
  try {
    const api::WalletApi api(dal::walletApiDio());
    const auto coins = co_await dal::maybeError(api.getTokenPrice(coinPriceIds()));
    if (const auto* d = models::findPriceDatum(coins, "ethereum")) unit = d->usdPrice();
  } catch (const std::exception& e) {
    log::warning(std::string("the ether price failed: ") + e.what());
  }
  if (!*alive) co_return;
  const web3::BigInt wei = co_await w->getEstimateGas(from);
  // The user may have picked another network during the wait, and an ether fee must not be written
  // into its state.
  if (!*alive || state_.network != BlockchainNetwork::ethereum) co_return;
  // The copy is taken after the waits; an earlier one would overwrite changes made in the
  // meantime.
  WalletSendTokenState s = state_;
  // Wei to ether: 21000 gas at 20 gwei is 420000000000000 wei, or 0.00042 ether, and at a unit
  // price of 2000 usdPrice becomes 0.84.
  s.gasPrice = wei.convert_to<double>() / 1e18;
  s.usdPrice = s.gasPrice * unit;
  setSendTokenState(s);
}

void WalletSendToken::say(int kind, const QString& text) {
  toastOf(kind, text);
  emit toasted(text);
}

design::Pending* WalletSendToken::send(const QString& recipient, const QString& amount) {
  // A running send or a refused address gives null instead of a Pending, so the caller has to
  // expect null.
  if (busy_ || !recipientError(recipient.trimmed()).isEmpty()) return nullptr;
  return design::Pending::fromTask(sendToken(recipient.trimmed(), amount.trimmed()), this);
}

QCoro::Task<> WalletSendToken::sendToken(QString recipient, QString amount) {
  auto alive = alive_;
  const auto wallet = sendSelectedWallet();
  if (!wallet) co_return;
  const BlockchainNetwork network = state_.network.value_or(BlockchainNetwork::ethereum);
  const auto* item = senderItem(*wallet, network);
  const std::string sender = item ? item->content : std::string();
  const SendCheck check = checkSend({sender, recipient.toStdString(), state_.name, amount, state_.balance,
                                     state_.decimals});
  // This runs before authentication, so a recipient can be recorded even if the send is then
  // cancelled. recordsRecipient() must refuse any result that allows a missing name, because the
  // name is dereferenced here.
  if (recordsRecipient(check) && root())
    (void)root()->notifier(bl::recentlyContactProvider).addRecently(recipient.toStdString(), *state_.name, network);
  if (check != SendCheck::ok) {
    say(warn, sendCheckText(check));
    co_return;
  }
  const bool verified = co_await authenticate(QString::fromStdString(wallet->walletId));
  if (!*alive || !verified) co_return;
  dropFocus();
  // From here until the outcome is known, send() refuses a second transfer.
  busy_ = true;
  emit changed();
  const auto& t = l10n::tr();
  try {
    auto* w = walletState();
    // Thrown inside the try so that missing data ends like a failed transfer, with busy_ reset and
    // a toast.
    if (!w) throw std::runtime_error("no wallet state");
    if (!state_.address) throw std::runtime_error("no token address");
    const auto hash = co_await w->sendTokenTransaction(*state_.address, sender, recipient.toStdString(), network,
                                                       int(state_.decimals.value_or(18)), amountOf(amount));
    if (!*alive) co_return;
    busy_ = false;
    emit changed();
    // A missing or empty hash is a failure that came without an exception.
    if (!hash || hash->empty()) {
      say(fail, t.w3Failure());
      co_return;
    }
    fireBalanceLater();
    say(good, t.w3Sending());
    emit sent(QString::fromStdString(*hash));
    if (auto* r = nav()) r->pop();
  } catch (const std::exception& e) {
    // Logged before the alive test, since it touches no member and a failure should leave a trace
    // even when the page is gone.
    log::error("send: " + errorTypeName(e) + ": " + e.what());
    if (!*alive) co_return;
    busy_ = false;
    emit changed();
    say(fail, t.w3SendFailedLater());
  }
}

void WalletSendToken::networkChosen(BlockchainNetwork n) {
  if (auto* w = walletState()) w->switchTransactionNetWork(n);
  WalletSendTokenState s = state_;
  // The picker wrote the picked token; the network comes back as the page's result.
  if (auto& picked = sendTokenState()) {
    s.address = picked->address;
    s.thumbnail = picked->thumbnail;
    s.name = picked->name;
    s.decimals = picked->decimals;
    // Emptied after use, so that a later choice without a picked token does not apply this one
    // again.
    picked.reset();
  }
  s.network = n;
  setSendTokenState(s);
  (void)refreshCurrentBalance();
  (void)updateGasPrice();
}

void WalletSendToken::chooseToken() {
  // The lambda captures nothing and takes parameters instead: parameters live in the coroutine's
  // frame, whereas captures would end with the temporary lambda at the first suspension.
  [](WalletSendToken* self, std::shared_ptr<bool> alive) -> QCoro::Task<> {
    if (!nav()) co_return;
    const auto chosen = co_await nav()->push<QString>(routes::WalletChooseNetworkPageRoute{}.location());
    if (!*alive || !chosen || chosen->isEmpty()) co_return;
    // A code that names no network is ignored and the current token stays.
    if (const auto n = models::blockchainNetworkFromCode(chosen->toStdString())) self->networkChosen(*n);
  }(this, alive_);
}

void WalletSendToken::scan(const QJSValue& onText) { (void)scanText(onText, alive_); }
void WalletSendToken::openAddressBook(const QJSValue& onText) { (void)addressBookText(onText, alive_); }

// ---- the collectible send page -------------------------------------------------------------

WalletSendNft::WalletSendNft(QObject* parent) : QObject(parent) {
  if (const auto r = support::topRoute<routes::WalletSendNftPageRoute>()) setNft(r->extra);
}

WalletSendNft::~WalletSendNft() { *alive_ = false; }

void WalletSendNft::setNft(const models::Nft& nft) {
  nft_ = nft;
  // With no single matching network this stays empty, and run() later refuses with the
  // unsupported-network message.
  network_ = nftPageNetwork(nft.blockchain);
  if (network_)
    if (auto* w = walletState()) w->switchTransactionNetWork(*network_);
}

void WalletSendNft::say(int kind, const QString& text) {
  toastOf(kind, text);
  emit toasted(text);
}

void WalletSendNft::scan(const QJSValue& onText) { (void)scanText(onText, alive_); }
void WalletSendNft::openAddressBook(const QJSValue& onText) { (void)addressBookText(onText, alive_); }

// Unlike WalletSendToken::send(), this gives a Pending for a refused address too, because the
// checks are inside run().
design::Pending* WalletSendNft::confirm(const QString& recipient) {
  return design::Pending::fromTask(run(recipient), this);
}

QCoro::Task<> WalletSendNft::run(QString recipient) {
  auto alive = alive_;
  const auto& t = l10n::tr();
  if (!nftKindSupported(nft_)) {
    say(warn, t.w3NftTypeUnsupported());
    co_return;
  }
  if (!network_) {
    say(warn, t.w3NetworkUnsupported());
    co_return;
  }
  const QString message = recipientError(recipient);
  // Also sent with an empty message, which lets the field drop an earlier error.
  emit fieldError(message);
  if (!message.isEmpty()) co_return;
  recipient = recipient.trimmed();
  if (recipient.isEmpty()) co_return;
  const auto wallet = sendSelectedWallet();
  if (!co_await authenticate(wallet ? QString::fromStdString(wallet->walletId) : QString()) || !*alive) co_return;
  dropFocus();
  try {
    auto* w = walletState();
    // The fields are dereferenced below. Off Ethereum nftKindSupported() lets a missing standard
    // through, so it is caught here and ends in the failure toast.
    if (!w || !nft_.contract || !nft_.tokenId || !nft_.tokenStandard) throw std::runtime_error("incomplete collectible");
    // A token id can need up to 256 bits, so it is read as a big integer.
    const auto id = web3::parseDecimalBigInt(*nft_.tokenId);
    if (!id) throw std::runtime_error("token id is no number");
    // The sender is the address stored with the collectible, not one looked up in the selected
    // wallet.
    const auto hash = co_await w->sendNftTransaction(*nft_.contract, nft_.walletAddress, recipient.toStdString(),
                                                     nftKeyNetwork(nft_.blockchain), *id, *nft_.tokenStandard);
    if (!*alive) co_return;
    if (!hash || hash->empty()) {
      say(fail, t.w3Failure());
      co_return;
    }
    fireBalanceLater();
    say(good, t.w3SuccessfulTransaction());
    if (auto* r = nav()) r->pop();
  } catch (const std::exception&) {
    if (*alive) say(fail, t.w3SendFailedLater());
  }
}

// ---- the address book ------------------------------------------------------------------------

namespace {
QVariantList contactRowsOf(const std::vector<models::RecentlyContactItem>& items) {
  QVariantList out;
  for (const auto& i : items) {
    // A missing network or id becomes an empty text, so each row has the same keys with string
    // values.
    const QString code = i.network ? QString::fromUtf8(models::blockchainNetworkCode(*i.network).data()) : QString();
    out << QVariantMap{{"address", QString::fromStdString(i.address)},
                       {"name", QString::fromStdString(i.name)},
                       {"id", QString::fromStdString(i.id.value_or(""))},
                       {"network", code},
                       {"icon", i.network ? networkIcon(*i.network) : QString()}};
  }
  return out;
}
}  // namespace

WalletRecentContacts::WalletRecentContacts(QObject* parent) : QObject(parent) {
  // The callback uses this object, so the subscription kept in sub_ must not outlive it.
  if (root()) sub_ = root()->listen(bl::recentlyContactProvider, [this](const auto*, const auto&) { emit changed(); });
}

const provider::AsyncValue<bl::RecentlyContactState>* WalletRecentContacts::value() const {
  return root() ? &root()->read(bl::recentlyContactProvider) : nullptr;
}

QVariantList WalletRecentContacts::recently() const {
  const auto* v = value();
  // An error hides a value that is still held from before; the list is then empty.
  return v && !v->hasError() && v->valueOrNull() ? contactRowsOf(v->valueOrNull()->recently) : QVariantList{};
}

QVariantList WalletRecentContacts::contacts() const {
  const auto* v = value();
  return v && !v->hasError() && v->valueOrNull() ? contactRowsOf(v->valueOrNull()->contact) : QVariantList{};
}

bool WalletRecentContacts::loading() const {
  const auto* v = value();
  // Only a load without an earlier value counts, so a reload keeps the list on screen. Without a
  // container the answer stays true.
  return !v || (v->isLoading() && !v->hasValue());
}

bool WalletRecentContacts::contactsLoaded() const {
  const auto* v = value();
  return v && v->hasValue() && !v->isLoading();
}

void WalletRecentContacts::add() {
  // The limit can be judged only on a settled list; during a load the count could be too low.
  if (!contactsLoaded()) return;
  if (contacts().size() >= kMaxContacts) {
    toastOf(warn, l10n::tr().w3ContactLimit());
    emit toasted(l10n::tr().w3ContactLimit());
    return;
  }
  (void)showPackageDialog(QStringLiteral("WalletContactDialog.qml"), {{QStringLiteral("contacts"), QVariant::fromValue(this)}},
                          true);
}

void WalletRecentContacts::edit(const QString& id, const QString& name, const QString& address) {
  (void)showPackageDialog(QStringLiteral("WalletContactDialog.qml"),
                          {{QStringLiteral("contacts"), QVariant::fromValue(this)},
                           {QStringLiteral("contactId"), id},
                           {QStringLiteral("initialName"), name},
                           {QStringLiteral("initialAddress"), address}},
                          true);
}

design::Pending* WalletRecentContacts::save(const QString& id, const QString& name, const QString& address) {
  if (!contactNameError(name).isEmpty() || !contactAddressError(address).isEmpty() || !root()) return nullptr;
  auto& book = root()->notifier(bl::recentlyContactProvider);
  // An empty id means a new contact. The arguments are all strings and their order differs between
  // the two calls: address and name here, address, id and name for an update.
  return design::Pending::fromTask(id.isEmpty() ? book.addContact(address.toStdString(), name.toStdString())
                                                : book.updateContact(address.toStdString(), id.toStdString(),
                                                                     name.toStdString()),
                                   this);
}

void WalletRecentContacts::remove(const QString& id) {
  if (!root()) return;
  // Nobody awaits this task, so the exception is caught inside it. The id is passed by value to
  // stay valid while the request runs.
  [](provider::Container* c, std::string id) -> QCoro::Task<> {
    try {
      co_await c->notifier(bl::recentlyContactProvider).deleteContact(std::move(id));
    } catch (const std::exception& e) {
      log::warning(std::string("deleting a contact failed: ") + e.what());  // the state showed the refusal
    }
  }(root(), id.toStdString());
}

void WalletRecentContacts::pick(const QString& address) {
  // The address becomes the result of the pushed route, which askText() on the send page is
  // waiting for.
  if (auto* r = nav()) r->pop(address);
}

}  // namespace korvella::wallet_screens
