/*
 * Pages through the selected wallet's transfers, turns them into list rows, and holds one transfer
 * for a details page. A load resolves the wallet's address for the chosen network, asks the
 * replaceable page source for a page, keeps the transfers of the chosen type and appends them.
 * refreshTask() empties the list and starts again from no cursor. Loads suspend, so each one
 * carries a copy of the alive flag and of the generation number, and checks both before it touches
 * members again. A tapped row travels to the details object inside the route, which then looks up
 * display data the transfer lacks.
 */
#include "app/pages/web3_wallet/src/history_screens.h"

#include <algorithm>

#include <QtCore/QLocale>

#include "app/pages/web3_wallet/src/screen_support.h"
#include "app/pages/web3_wallet/src/token_list.h"
#include "app/routes/generated/app_routes.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/web3/web3_wallet_selector.h"
#include "extensions/src/logger.h"

namespace korvella::wallet_screens {
namespace {

QString historyCode(BlockchainNetwork n) { return QString::fromUtf8(models::blockchainNetworkCode(n).data()); }

bool isBitcoin(BlockchainNetwork n) {
  return n == BlockchainNetwork::bitcoinLegacy || n == BlockchainNetwork::bitcoinSegWit;
}

// Maps a missing answer to nullopt, but a missing cursor to an empty text. The difference matters
// in loadMoreTask(): an empty text replaces the stored cursor, while an absent one would leave it
// as it was.
std::optional<HistoryPage> pageOf(const std::optional<web3::TransferResult>& r) {
  if (!r) return std::nullopt;
  return HistoryPage{r->transferList, r->cursor.value_or("")};
}

// The default page source. Without a wallet state, or for `all`, it answers an empty page, which
// ends paging without an error. The arguments are taken by value because they must outlive the
// suspensions.
QCoro::Task<std::optional<HistoryPage>> walletHistory(std::string address, BlockchainNetwork network,
                                                      std::optional<std::string> cursor) {
  auto* w = support::walletState();
  if (!w || network == BlockchainNetwork::all) co_return HistoryPage{};
  if (network == BlockchainNetwork::solana) {
    auto list = co_await w->getSolTransfersByAddress(std::move(address), std::move(cursor));
    // The Solana call returns a bare list with no cursor, so the hash of the page's last transfer
    // becomes the next cursor. An empty page leaves it empty.
    HistoryPage page{std::move(list), std::string()};
    if (!page.transfers.empty()) page.cursor = page.transfers.back().hash;
    co_return page;
  }
  if (isBitcoin(network)) co_return pageOf(co_await w->getBtcTransfersByAddress(std::move(address), std::move(cursor)));
  co_return pageOf(co_await w->getTransfersByAddress(std::move(address), network, std::move(cursor)));
}

}  // namespace

// Hands out the one process-wide source by reference, so assigning to it changes the source of
// every history list from its next load on.
HistorySource& historySource() {
  static HistorySource source = walletHistory;
  return source;
}

std::string historyAddress(const web3::WalletInfo& wallet, BlockchainNetwork network) {
  const QString code = historyCode(network);
  // The test asks whether the code contains the item's type, not the reverse: for a code "solana",
  // a type "SOL" would match. An empty type is skipped because every text contains the empty one.
  // With no match the address is empty, and loadMoreTask() reads that as nothing to load.
  for (const auto& [key, item] : wallet.addressMap.entries())
    if (!item.type.empty() && code.contains(QString::fromStdString(item.type), Qt::CaseInsensitive)) return item.content;
  return {};
}

std::vector<TransferInfo> keepNewestFirst(std::vector<TransferInfo>&& page, TransferType type) {
  // Ordered by pointer, so each record moves once, into its place (a record is a dozen strings).
  std::vector<TransferInfo*> order;
  order.reserve(page.size());
  // The pointers lead into `page`, which must not grow or shrink until the records have been moved
  // out below. Records of the other type stay behind in it.
  for (auto& t : page)
    if (t.transferType == type) order.push_back(&t);
  // Stable, so transfers with equal timestamps keep the order in which the source listed them.
  std::stable_sort(order.begin(), order.end(),
                   [](const TransferInfo* a, const TransferInfo* b) { return a->timestamp > b->timestamp; });
  std::vector<TransferInfo> out;
  out.reserve(order.size());
  for (TransferInfo* t : order) out.push_back(std::move(*t));
  return out;
}

QString transferResultText(const TransferInfo& t) {
  const auto& tr = l10n::tr();
  // A received transfer reads as successful whatever its sendingState says; that field is
  // consulted just for sent ones.
  if (t.transferDirection == models::TransferDirection::received) return tr.w3ReceivedSuccessfully();
  switch (t.sendingState) {
    case models::SendingState::success: return tr.w3SendSuccessfully();
    case models::SendingState::failed: return tr.w3SendFailedState();
    case models::SendingState::sending: break;
  }
  return tr.w3Sending();
}

bool transferIsAlert(const TransferInfo& t) {
  return t.transferDirection == models::TransferDirection::sent && t.sendingState != models::SendingState::success;
}

QString transferTimeText(const TransferInfo& t, BlockchainNetwork network) {
  // The row shows no time in two cases: a Bitcoin transfer still on its way, and a timestamp that
  // is not valid. Otherwise the time is converted to the local zone; the locale supplies the
  // month's name, while the order of the parts is fixed by the pattern.
  if (isBitcoin(network) && t.sendingState == models::SendingState::sending) return {};
  if (!t.timestamp.isValid()) return {};
  const QLocale locale;
  return locale.toString(t.timestamp.toLocalTime().date(), QStringLiteral("MMMM d, yyyy")) + QStringLiteral(" ") +
         locale.toString(t.timestamp.toLocalTime().time(), QStringLiteral("HH:mm:ss"));
}

// ---- the history list --------------------------------------------------------------------------

WalletTransactionHistory::WalletTransactionHistory(QObject* parent) : QAbstractListModel(parent) {}
// Suspended loads own a share of this flag, so they can still read it once the object is gone.
WalletTransactionHistory::~WalletTransactionHistory() { *alive_ = false; }

QString WalletTransactionHistory::network() const { return historyCode(network_); }

// An unknown code is ignored and the old network stays. Changing the network changes the key
// alone: the rows remain until refresh() is called, which also discards a page still in flight.
void WalletTransactionHistory::setNetwork(const QString& code) {
  const auto n = models::blockchainNetworkFromCode(code.toStdString());
  if (!n || *n == network_) return;
  network_ = *n;
  emit networkChanged();
}

void WalletTransactionHistory::setTransactionType(const QString& type) {
  // Any text other than "nft" selects token transfers.
  const TransferType t = type == QLatin1String("nft") ? TransferType::nft : TransferType::token;
  if (t == type_) return;
  type_ = t;
  emit networkChanged();
}

QVariant WalletTransactionHistory::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= int(rows_.size())) return {};
  const auto& t = rows_[size_t(index.row())];
  switch (role) {
    case ResultText: return transferResultText(t);
    case ToAddress: return QString::fromStdString(t.toAddress.value_or(""));
    case TimeText: return transferTimeText(t, network_);
    case Sent: return t.transferDirection == models::TransferDirection::sent;
    case Alert: return transferIsAlert(t);
    default: return {};
  }
}

QHash<int, QByteArray> WalletTransactionHistory::roleNames() const {
  return {{ResultText, "resultText"}, {ToAddress, "toAddress"}, {TimeText, "timeText"}, {Sent, "sent"}, {Alert, "alert"}};
}

QCoro::Task<> WalletTransactionHistory::refreshTask() {
  ++generation_;  // a page in flight now belongs to the old cursor
  cursor_.clear();
  // The rows go before the new page is requested, so the view is empty while the first page loads.
  beginResetModel();
  rows_.clear();
  endResetModel();
  // loadMoreTask() returns at once while loading_ is set or hasMore_ is clear, so both are reset
  // before it is called, even if an older load is still running.
  loading_ = false;
  hasMore_ = true;
  hasError_ = false;
  emit stateChanged();
  co_await loadMoreTask();
}

QCoro::Task<> WalletTransactionHistory::loadMoreTask() {
  if (loading_ || !hasMore_) co_return;
  auto alive = alive_;
  const int generation = generation_;
  loading_ = true;
  hasError_ = false;
  emit stateChanged();
  try {
    auto* c = support::root();
    const auto* v = c ? &c->read(bl::web3WalletProvider) : nullptr;
    const auto wallet = v ? bl::Web3WalletSelector::selectedWallet(*v) : std::nullopt;
    const std::string address = wallet ? historyAddress(*wallet, network_) : std::string();
    // No wallet or no address for this network is not an error: the list ends here, and hasMore_
    // stays false until the next refresh.
    if (address.empty()) {
      loading_ = false;
      hasMore_ = false;
      emit stateChanged();
      co_return;
    }
    auto page = co_await historySource()(address, network_,
                                               cursor_.empty() ? std::nullopt : std::optional<std::string>(cursor_));
    // The alive flag is tested first because generation_ is itself a member. A load overtaken by a
    // refresh leaves without touching loading_, which by now belongs to the newer load.
    if (!*alive || generation != generation_) co_return;
    // Counted before the type filter, since fullness is a property of the fetched page. With 25
    // fetched and 3 of the wanted type, 3 rows are added and hasMore_ stays true; with 24 fetched
    // it becomes false.
    const size_t fetched = page ? page->transfers.size() : 0;
    if (page && page->cursor) cursor_ = *page->cursor;
    auto kept = page ? keepNewestFirst(std::move(page->transfers), type_) : std::vector<TransferInfo>{};
    if (!kept.empty()) {
      // The last row is inclusive: 3 new rows after 10 existing ones are announced as 10 to 12. An
      // empty batch would give a last row before the first, hence the check above.
      beginInsertRows({}, int(rows_.size()), int(rows_.size() + kept.size()) - 1);
      rows_.insert(rows_.end(), std::make_move_iterator(kept.begin()), std::make_move_iterator(kept.end()));
      endInsertRows();
    }
    loading_ = false;
    hasMore_ = fetched >= kHistoryPageSize;
  } catch (const std::exception& e) {
    log::warning(std::string("a history page failed: ") + e.what());
    if (!*alive || generation != generation_) co_return;
    // A refresh in the meantime took the list over; this stale failure is not its.
    loading_ = false;
    // cursor_ and hasMore_ are left alone, so the next loadMore() asks for the same page again.
    hasError_ = true;
  }
  emit stateChanged();
}

void WalletTransactionHistory::open(int row) const {
  if (row < 0 || row >= int(rows_.size())) return;
  routes::WalletTransactionDetailsPageRoute route;
  route.transactionDirection = rows_[size_t(row)].transferDirection;
  route.transactionType = type_;
  route.network = network_;
  // The whole record goes along with the route, so the details can show it without fetching the
  // transfer again.
  route.extra = rows_[size_t(row)];
  if (auto* r = support::nav()) r->pushLocation(route.location(), route.extraValue());
}

QString WalletHistoryPage::initialNetwork() const {
  auto* c = support::root();
  const auto* v = c ? &c->read(bl::web3WalletProvider) : nullptr;
  const auto n = v ? bl::Web3WalletSelector::network(*v) : std::nullopt;
  // `all` is replaced because walletHistory() has no transfers to give for it.
  return historyCode(!n || *n == BlockchainNetwork::all ? BlockchainNetwork::ethereum : *n);
}

// ---- the details ---------------------------------------------------------------------------------

WalletTransactionDetails::WalletTransactionDetails(QObject* parent) : QObject(parent) {
  if (const auto r = support::topRoute<routes::WalletTransactionDetailsPageRoute>()) {
    // The record must be in place before the lookup starts, since lookUp() decides from it what to
    // ask for.
    open(r->extra, r->transactionType, r->transactionDirection, r->network);
    (void)lookUp();
  }
}

WalletTransactionDetails::~WalletTransactionDetails() { *alive_ = false; }

// Emits no signal. Many of the properties are declared CONSTANT, so the values have to be set
// before QML reads them.
void WalletTransactionDetails::open(const TransferInfo& t, TransferType type, models::TransferDirection direction,
                                    BlockchainNetwork network) {
  t_ = t;
  type_ = type;
  direction_ = direction;
  network_ = network;
}

// Fetches what the transfer itself does not carry: metadata for an NFT, token data for a Solana or
// SPL token. Other tokens need no call. After each wait the alive flag is checked before a member
// is written.
QCoro::Task<> WalletTransactionDetails::lookUp() {
  auto alive = alive_;
  auto* w = support::walletState();
  if (!w) co_return;
  const bool solana = t_.tokenType == models::TokenType::solana || t_.tokenType == models::TokenType::spl;
  try {
    if (t_.transferType == TransferType::nft) {
      const std::string at = (solana ? t_.mint : t_.nftAddress).value_or("");
      const auto meta = co_await w->getNFTMetaData(at, solana ? BlockchainNetwork::solana : BlockchainNetwork::ethereum);
      if (*alive && meta) {
        meta_ = *meta;
        emit changed();
      }
    } else if (solana) {
      auto info = co_await w->getTokenInfo(t_.mint.value_or(""), "solana");
      if (*alive) {
        token_ = std::move(info);
        emit changed();
      }
    }
  } catch (const std::exception& e) {
    log::warning(std::string("a transfer's display data failed: ") + e.what());  // the row's own values stay
  }
}

QString WalletTransactionDetails::state() const {
  switch (t_.sendingState) {
    case models::SendingState::success: return QStringLiteral("success");
    case models::SendingState::failed: return QStringLiteral("failed");
    case models::SendingState::sending: break;
  }
  return QStringLiteral("sending");
}

QString WalletTransactionDetails::outcomeText() const {
  const auto& tr = l10n::tr();
  switch (t_.sendingState) {
    case models::SendingState::success: return tr.w3SuccessfulTransaction();
    case models::SendingState::failed: return tr.w3Failure();
    case models::SendingState::sending: break;
  }
  return tr.w3Sending();
}

QString WalletTransactionDetails::amountText() const {
  // A missing or non-numeric value counts as 0. The transfer's own symbol wins; the looked-up one
  // fills in once lookUp() has finished, and until then the text ends after the space.
  bool ok = false;
  const double v = QString::fromStdString(t_.value.value_or("0")).toDouble(&ok);
  const std::optional<std::string> symbol = t_.tokenSymbol ? t_.tokenSymbol : (token_ ? token_->symbol : std::nullopt);
  return quantityText(ok ? v : 0) + QStringLiteral(" ") + q(symbol);
}

QString WalletTransactionDetails::tokenThumbnail() const {
  if (t_.tokenIcon) return q(t_.tokenIcon);
  return token_ ? q(token_->thumbnail) : QString();
}

QString WalletTransactionDetails::feeText() const {
  // No fee is shown for received transfers, for native Solana ones, or when the record has no gas
  // value. SPL transfers are not excluded.
  if (!sent() || t_.tokenType == models::TokenType::solana || !t_.gasValue) return {};
  bool ok = false;
  const double fee = QString::fromStdString(*t_.gasValue).toDouble(&ok);
  return ok ? quantityText(fee) : QString();  // no decimal fee: no block
}

// The qualification is needed: inside the class the plain name finds this member, which takes no
// argument, and hides the free function.
QString WalletTransactionDetails::networkIcon() const { return wallet_screens::networkIcon(network_); }

}  // namespace korvella::wallet_screens
