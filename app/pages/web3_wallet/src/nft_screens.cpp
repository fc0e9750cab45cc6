/*
 * Shows collectibles: draws their SVG pictures, pages them into a grid, presents one in detail,
 * and manages the user's NFT card and avatar. Paging rests on a map from chain to next-page token:
 * an empty map means the first page, an entry without a token means that chain is exhausted.
 * Address records are built from that map, sent to the wallet service, and the answers update it.
 * The asset card keeps its screen state in one value that is copied, changed and put back through
 * setState(). Coroutines and callbacks check a shared alive flag before using their object after a
 * wait.
 */
#include "app/pages/web3_wallet/src/nft_screens.h"

#include <nlohmann/json.hpp>

#include <QtCore/QFileInfo>
#include <QtCore/QMimeDatabase>
#include <QtCore/QRegularExpression>
#include <QtCore/QThreadPool>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtSvg/QSvgRenderer>

#include "app/pages/web3_wallet/src/receive_screens.h"
#include "app/pages/web3_wallet/src/screen_support.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/permissions/image_cropping.h"
#include "business_layer/src/native/media_compressor.h"
#include "business_layer/src/storage/file_uploader.h"
#include "kvl_design/src/components/image/app_image.h"
#include "kvl_design/src/components/image/image_cache.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/user/users_store.h"
#include "business_layer/src/providers/web3/web3_wallet_selector.h"
#include "business_layer/src/utils/api_future.h"
#include "data_access_layer/src/api/account_api.h"
#include "data_access_layer/src/api/logged_in_user.h"
#include "data_access_layer/src/api/wallet_api.h"
#include "data_access_layer/src/http/app_bound_network.h"
#include "data_access_layer/src/http/http_setup.h"
#include "extensions/src/detached_task.h"
#include "extensions/src/logger.h"
#include "kvl_design/src/components/button/pending.h"
#include "kvl_design/src/components/toast/toast.h"
#include "router/src/page_kind.h"

namespace korvella::wallet_screens {

namespace {

bool containsBitcoin(const std::string& text) {
  return QString::fromStdString(text).contains(QLatin1String("bitcoin"), Qt::CaseInsensitive);
}
// Looks for the network's code inside the text, ignoring case, so a longer chain name that
// includes the code matches as well.
bool containsName(const std::string& text, BlockchainNetwork network) {
  return QString::fromStdString(text).contains(QString::fromUtf8(models::blockchainNetworkCode(network)),
                                               Qt::CaseInsensitive);
}
bool isBitcoinNetwork(BlockchainNetwork n) {
  return n == BlockchainNetwork::bitcoinLegacy || n == BlockchainNetwork::bitcoinSegWit;
}
// Gives nullopt both for a chain that is not in the map and for one whose token is used up.
// Callers treat the two alike: there is no further page to ask for.
std::optional<std::string> tokenOf(const ChainTokens& tokens, const std::string& chain) {
  const auto it = tokens.find(chain);
  return it == tokens.end() ? std::nullopt : it->second;
}
QString text(const std::optional<std::string>& value) { return QString::fromStdString(value.value_or("")); }
// Keeps absent and empty apart: a missing key gives nullopt, while an empty text stays a set
// value.
std::optional<std::string> optText(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return std::nullopt;
  return v.toString().toStdString();
}

api::WalletApi walletApi() { return api::WalletApi(dal::walletApiDio()); }
api::AccountApi accountApi() { return api::AccountApi(dal::dio()); }

const provider::AsyncValue<bl::WalletState>* nftWalletValue() {
  return support::root() ? &support::root()->read(bl::web3WalletProvider) : nullptr;
}
// Returns a copy, so the list may be kept across a suspension. It is empty while the wallet state
// has no value.
std::vector<web3::WalletInfo> localWallets() {
  const auto* v = nftWalletValue();
  return v && v->valueOrNull() ? v->valueOrNull()->walletInfoList : std::vector<web3::WalletInfo>{};
}

// Null once the application has ended.
QNetworkAccessManager* pictureNetwork() {
  static dal::AppBoundNetwork network;
  return network.get();
}

}  // namespace

// ---- pictures -------------------------------------------------------------------------------------------

NftImageForm nftImageForm(const QString& address) {
  // The order decides: an embedded SVG is recognised first, since its text could itself contain
  // ".svg". The suffix may stand anywhere, so "a.svg?w=200" counts as an SVG file. Whatever is
  // left is taken to be a raster picture.
  if (address.isEmpty()) return NftImageForm::none;
  if (address.contains(QLatin1String("data:image/svg+xml"))) return NftImageForm::svgData;
  if (address.contains(QLatin1String(".svg"))) return NftImageForm::svgFile;
  return NftImageForm::raster;
}

std::optional<QByteArray> svgDataBytes(const QString& address) {
  // Takes what follows the last comma, or the whole text if there is none.
  const QString part = address.section(QLatin1Char(','), -1);
  // Base64 grows by a third: a part this long cannot hold a picture within the limit.
  if (part.size() > kMaxSvgBytes / 3 * 4 + 4) return std::nullopt;
  // Decoding is strict, so a payload that is not Base64, such as a percent-encoded one, yields
  // nullopt instead of damaged bytes.
  auto decoded = QByteArray::fromBase64Encoding(part.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded || decoded.decoded.isEmpty()) return std::nullopt;
  return std::move(decoded.decoded);
}

// Rewrites each quoted href or xlink:href whose target is neither a fragment nor a data URI to
// "#", keeping the attribute's name. For example, xlink:href="pic.png" becomes xlink:href="#",
// while href="#g1" stays as it is.
QByteArray selfContainedSvg(QByteArray svg) {
  static const QRegularExpression outside(
      QStringLiteral(R"re(((?:xlink:)?href)\s*=\s*(["'])(?!#|data:)[^"']*\2)re"),
      QRegularExpression::CaseInsensitiveOption);
  QString textual = QString::fromUtf8(svg);
  textual.replace(outside, QStringLiteral("\\1=\"#\""));
  return textual.toUtf8();
}

// Runs on a pool thread when called from draw(), so it paints into a QImage and touches no item.
// An empty size, empty bytes or an unreadable SVG give a null image, which paint() skips.
QImage renderSvg(const QByteArray& svg, QSize size) {
  if (size.isEmpty() || svg.isEmpty()) return {};
  QSvgRenderer renderer(selfContainedSvg(svg));
  if (!renderer.isValid()) return {};
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  // Cover: the picture's shorter side fills the box, the rest is cut.
  const QSizeF natural = renderer.defaultSize().isEmpty() ? QSizeF(size) : QSizeF(renderer.defaultSize());
  // Example: a 100x50 picture in a 200x200 box is scaled to 400x200 and placed at x = (200 - 400)
  // / 2 = -100, so 100 pixels are cut on each side. A picture without a size of its own is
  // stretched to the box.
  const QSizeF scaled = natural.scaled(QSizeF(size), Qt::KeepAspectRatioByExpanding);
  renderer.render(&p, QRectF(QPointF((size.width() - scaled.width()) / 2, (size.height() - scaled.height()) / 2),
                             scaled));
  // Ends painting before the image is handed back, so that no active painter is left on it.
  p.end();
  return image;
}

NftSvgPicture::NftSvgPicture(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
  // The radius is just a clip in paint(), so a change needs a repaint and no new rendering.
  connect(this, &NftSvgPicture::radiusChanged, this, [this] { update(); });
}
NftSvgPicture::~NftSvgPicture() { *alive_ = false; }

void NftSvgPicture::setSource(const QString& source) {
  if (source == source_) return;
  source_ = source;
  emit sourceChanged();
  start();
}

void NftSvgPicture::start() {
  // Raising the number makes downloads and renderings begun for the previous source drop their
  // results when they arrive.
  const int generation = ++generation_;
  // Cleared so that a resize before the new bytes arrive cannot draw the previous picture again.
  bytes_.clear();
  if (!image_.isNull()) {
    image_ = {};
    emit readyChanged();
    update();
  }
  switch (nftImageForm(source_)) {
    case NftImageForm::svgData:
      if (auto bytes = svgDataBytes(source_)) draw(std::move(*bytes));
      return;
    case NftImageForm::svgFile: {
      QNetworkAccessManager* network = pictureNetwork();
      if (!network) return;
      QNetworkReply* reply = network->get(QNetworkRequest(QUrl(source_)));
      auto alive = alive_;
      // The reply, not the item, is the context object, so the handler still runs and frees the
      // reply after the item is gone. For that reason the alive flag is tested before any member
      // is read.
      QObject::connect(reply, &QNetworkReply::finished, reply, [this, alive, reply, generation] {
        reply->deleteLater();
        if (!*alive || generation != generation_ || reply->error() != QNetworkReply::NoError) return;
        // Reads at most one byte past the limit, which is enough to tell an oversized body from
        // one that just fits.
        const QByteArray body = reply->read(kMaxSvgBytes + 1);
        if (body.size() <= kMaxSvgBytes) draw(body);
      });
      QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 got, qint64) {
        // Stops a large download early. Aborting makes the reply finish with an error, so the
        // handler above does the cleanup and draws nothing.
        if (got > kMaxSvgBytes && reply->isRunning()) reply->abort();
      });
      return;
    }
    default:
      return;
  }
}

void NftSvgPicture::draw(QByteArray svg) {
  // The bytes are kept before the size is checked. An item that has no size yet returns below, and
  // geometryChange() draws them once it gets one.
  bytes_ = std::move(svg);
  // Renders in device pixels: a 40x40 item at a ratio of 2 gets an 80x80 image.
  const QSize size = (QSizeF(width(), height()) * (window() ? window()->devicePixelRatio() : 1.0)).toSize();
  if (size.isEmpty()) return;
  const int generation = generation_;
  auto alive = alive_;
  QPointer<NftSvgPicture> self(this);
  // The worker gets its own copies of the bytes and the size and does not look into the item. The
  // finished image is posted to the application object, so that the item is touched on the GUI
  // thread alone, after its checks.
  QThreadPool::globalInstance()->start([self, alive, generation, size, bytes = bytes_] {
    QImage image = renderSvg(bytes, size);
    QMetaObject::invokeMethod(
        qApp,
        [self, alive, generation, image = std::move(image)]() mutable {
          // Drops the image if the item is gone, or if a new source or size has raised the
          // generation since this rendering was queued.
          if (!*alive || !self || generation != self->generation_) return;
          const bool was = self->ready();
          self->image_ = std::move(image);
          if (was != self->ready()) emit self->readyChanged();
          self->update();
        },
        Qt::QueuedConnection);
  });
}

void NftSvgPicture::geometryChange(const QRectF& now, const QRectF& old) {
  QQuickPaintedItem::geometryChange(now, old);
  // Without bytes there is nothing to draw again. The check also matters for a running download:
  // raising the generation then would make its result be discarded. The old image stays, stretched
  // by paint(), until the new one is ready.
  if (now.size() != old.size() && !bytes_.isEmpty()) {
    ++generation_;
    draw(bytes_);
  }
}

void NftSvgPicture::paint(QPainter* painter) {
  if (image_.isNull()) return;
  painter->setRenderHint(QPainter::Antialiasing);
  // The clip gives the rounded corners; the image itself is rendered as a full rectangle.
  QPainterPath clip;
  clip.addRoundedRect(QRectF(0, 0, width(), height()), radius_, radius_);
  painter->setClipPath(clip);
  painter->drawImage(QRectF(0, 0, width(), height()), image_);
}

// ---- the grid ---------------------------------------------------------------------------------------------

bool nftGridAsks(const ChainTokens& tokens, BlockchainNetwork network) {
  // Decides whether another request makes sense. An empty map means that nothing was fetched yet,
  // so the first page is asked for.
  if (tokens.empty()) return true;
  bool any = false;
  for (const auto& [chain, token] : tokens) any = any || token.has_value();
  // Every chain has answered and none has a further page.
  if (!any) return false;
  if (network == BlockchainNetwork::all) return true;
  // For a single network its own token counts. If "solana" still has one but "ethereum" does not,
  // `all` asks again and ethereum does not.
  return tokenOf(tokens, std::string(models::blockchainNetworkCode(network))).has_value();
}

// Builds the request records for one of the user's own wallets. For `all` that is one per address
// except Bitcoin ones: without tokens on the first page, and on later pages just for chains that
// still have a token.
std::vector<models::AddressInfo> walletNftRecords(const web3::WalletInfo& wallet, BlockchainNetwork network,
                                                  const ChainTokens& tokens) {
  std::vector<models::AddressInfo> out;
  if (network == BlockchainNetwork::all) {
    for (const auto& [key, item] : wallet.addressMap.entries()) {
      if (containsBitcoin(item.type)) continue;
      if (tokens.empty()) {
        out.push_back({item.content, item.type, std::nullopt});
      } else if (auto token = tokenOf(tokens, item.type)) {
        out.push_back({item.content, item.type, token});
      }
    }
    return out;
  }
  const std::string name(models::blockchainNetworkCode(network));
  std::string address;
  int found = 0;
  for (const auto& [key, item] : wallet.addressMap.entries())
    if (containsName(item.type, network)) {
      address = item.content;
      ++found;
    }
  // A single network gives exactly one record. Its address is filled in when exactly one wallet
  // item matches; with none or several it is left empty and the chain name alone identifies the
  // record.
  out.push_back({found == 1 ? address : std::string(), name, tokenOf(tokens, name)});
  return out;
}

// Same paging rule as walletNftRecords(), but starting from the addresses a user shows. On the
// first page the records pass through unchanged; later they are rebuilt with the chain's current
// token, and chains without one are dropped.
std::vector<models::AddressInfo> userNftRecords(const std::vector<models::AddressInfo>& shown,
                                                BlockchainNetwork network, const ChainTokens& tokens) {
  std::vector<models::AddressInfo> out;
  for (const auto& record : shown) {
    if (network != BlockchainNetwork::all && !containsName(record.chain, network)) continue;
    if (tokens.empty()) {
      out.push_back(record);
    } else if (auto token = tokenOf(tokens, record.chain)) {
      out.push_back({record.address, record.chain, token});
    }
  }
  return out;
}

std::vector<models::Nft> takeNftPage(const std::vector<models::NFTData>& answers, ChainTokens& tokens) {
  std::vector<models::Nft> page;
  for (const auto& answer : answers) {
    // Written for each answer, even one without collectibles, because the entry is what marks the
    // chain as asked. If a chain answers more than once, the last token stands.
    tokens[answer.chain] = answer.nextPageTokenText();
    if (answer.nfts) page.insert(page.end(), answer.nfts->begin(), answer.nfts->end());
  }
  return page;
}

// Absent texts become empty strings, so QML can bind to each key without checking for it.
QVariantMap nftToMap(const models::Nft& nft) {
  return {{"identifier", QString::fromStdString(nft.identifier)},
          {"walletAddress", QString::fromStdString(nft.walletAddress)},
          {"blockchain", QString::fromStdString(nft.blockchain)},
          {"collection", text(nft.collection)},
          {"contract", text(nft.contract)},
          {"tokenStandard", text(nft.tokenStandard)},
          {"name", text(nft.name)},
          {"description", text(nft.description)},
          {"tokenId", text(nft.tokenId)},
          {"cloudfrontUrl", text(nft.cloudfrontUrl)}};
}

models::Nft nftFromMap(const QVariantMap& m) {
  models::Nft nft;
  nft.identifier = m.value("identifier").toString().toStdString();
  nft.walletAddress = m.value("walletAddress").toString().toStdString();
  nft.blockchain = m.value("blockchain").toString().toStdString();
  nft.collection = optText(m.value("collection"));
  nft.contract = optText(m.value("contract"));
  nft.tokenStandard = optText(m.value("tokenStandard"));
  nft.name = optText(m.value("name"));
  nft.description = optText(m.value("description"));
  nft.tokenId = optText(m.value("tokenId"));
  nft.cloudfrontUrl = optText(m.value("cloudfrontUrl"));
  return nft;
}

NftCollectionModel::NftCollectionModel(QObject* parent) : QAbstractListModel(parent) {}
// Suspended loads hold a share of this flag and stop when they find it false.
NftCollectionModel::~NftCollectionModel() { *alive_ = false; }

int NftCollectionModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(items_.size());
}

QVariant NftCollectionModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= int(items_.size())) return {};
  const auto& n = items_[size_t(index.row())];
  switch (role) {
    case NameRole: return text(n.name);
    case SubtitleRole: return text(n.tokenStandard);
    case ImageRole: return text(n.cloudfrontUrl);
    case IdentifierRole: return QString::fromStdString(n.identifier);
    default: return {};
  }
}

QHash<int, QByteArray> NftCollectionModel::roleNames() const {
  return {{NameRole, "name"}, {SubtitleRole, "subtitle"}, {ImageRole, "image"}, {IdentifierRole, "identifier"}};
}

void NftCollectionModel::setWalletId(const QString& id) {
  if (id == walletId_) return;
  walletId_ = id;
  emit keysChanged();
  restartSoon();
}
void NftCollectionModel::setUserId(const QString& id) {
  if (id == userId_) return;
  userId_ = id;
  emit keysChanged();
  restartSoon();
}
QString NftCollectionModel::network() const { return QString::fromUtf8(models::blockchainNetworkCode(network_)); }
void NftCollectionModel::setNetwork(const QString& code) {
  // An unknown code falls back to `all`, so clearing the filter needs no special value.
  const auto n = models::blockchainNetworkFromCode(code.toStdString()).value_or(BlockchainNetwork::all);
  if (n == network_) return;
  network_ = n;
  emit keysChanged();
  restartSoon();
}

// The keys arrive one by one as the screen is built: one refresh after the last.
void NftCollectionModel::restartSoon() {
  // Setting wallet, user and network in a row queues one refresh, which runs from the event loop
  // with the final values.
  if (restartQueued_) return;
  restartQueued_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        // Cleared before refreshing, so a key that changes from here on queues a new refresh.
        restartQueued_ = false;
        refresh();
      },
      Qt::QueuedConnection);
}

void NftCollectionModel::refresh() { korvella::runDetached(load(true)); }
void NftCollectionModel::loadMore() {
  // Until a first load has succeeded, scrolling starts nothing; after a failed first load it takes
  // refresh() to try again.
  if (loading_ || !hasMore_ || firstLoad_) return;
  korvella::runDetached(load(false));
}

QCoro::Task<std::vector<models::Nft>> NftCollectionModel::fetch() {
  // An exhausted grid and a Bitcoin network both give an empty page without a request; load() then
  // clears hasMore_.
  if (!nftGridAsks(tokens_, network_) || isBitcoinNetwork(network_)) co_return {};
  std::vector<models::AddressInfo> records;
  // The wallet id takes precedence: with both ids set, the user's shown addresses are not
  // consulted.
  if (!walletId_.isEmpty()) {
    const auto* v = nftWalletValue();
    if (v) {
      if (auto w = bl::Web3WalletSelector::walletById(*v, walletId_.toStdString()))
        records = walletNftRecords(*w, network_, tokens_);
    }
  } else if (support::root() && !userId_.isEmpty()) {
    const auto& user = support::root()->read(bl::userProvider(userId_.toStdString()));
    if (user && user->showNftAddress) records = userNftRecords(*user->showNftAddress, network_, tokens_);
  }
  const auto answers = co_await dal::maybeError(walletApi().getMyNftList({records, kNftPageSize}));
  co_return takeNftPage(answers, tokens_);
}

QCoro::Task<> NftCollectionModel::load(bool fresh) {
  // A further page waits its turn, but a fresh load may overtake a running one. It raises the
  // generation, by which the older load recognises that it is stale.
  if (!fresh && loading_) co_return;
  auto alive = alive_;
  const int generation = fresh ? ++generation_ : generation_;
  if (fresh) {
    // An empty map makes fetch() ask for the first page. The items themselves stay until the new
    // page arrives, so the grid is not blank during a refresh.
    tokens_.clear();
    hasMore_ = true;
  }
  loading_ = true;
  emit stateChanged();
  try {
    std::vector<models::Nft> page = co_await fetch();
    if (!*alive || generation != generation_) co_return;
    if (fresh) {
      beginResetModel();
      items_ = std::move(page);
      endResetModel();
      hasMore_ = items_.size() >= size_t(kNftPageSize);
    } else {
      // A full page is taken as a sign that more may follow; a shorter one ends the paging.
      hasMore_ = page.size() >= size_t(kNftPageSize);
      // An empty range must not be announced to the view, as its last row would come before its
      // first.
      if (!page.empty()) {
        beginInsertRows({}, int(items_.size()), int(items_.size() + page.size()) - 1);
        items_.insert(items_.end(), page.begin(), page.end());
        endInsertRows();
      }
    }
    // Reached on success alone; this is what lets loadMore() start working.
    firstLoad_ = false;
  } catch (const std::exception& e) {
    if (!*alive) co_return;
    log::warning(std::string("collectibles: ") + e.what());
  }
  // After a failure, an overtaken load must not clear loading_, which now describes the newer one.
  if (generation != generation_) co_return;
  loading_ = false;
  emit stateChanged();
}

QVariantMap NftCollectionModel::item(int row) const {
  if (row < 0 || row >= int(items_.size())) return {};
  return nftToMap(items_[size_t(row)]);
}

void NftCollectionModel::open(int row) const {
  auto* router = support::nav();
  if (!router || row < 0 || row >= int(items_.size())) return;
  routes::NftCollectionDetailPageRoute route;
  route.showSendButton = showSendButton_;
  route.identifier = QString::fromStdString(items_[size_t(row)].identifier);
  route.extra = items_[size_t(row)];
  // Route and router are parameters, not captures: a coroutine keeps its parameters in its own
  // frame, while the temporary lambda and its captures would be gone after the first suspension.
  korvella::runDetached([](routes::NftCollectionDetailPageRoute route, router::Router* router) -> QCoro::Task<> {
    co_await route.open(*router);
  }(std::move(route), router));
}

NftCollectionPageArgs::NftCollectionPageArgs(QObject* parent) : QObject(parent) {
  // Reads the route on top at construction, so the object has to be created while its page is the
  // current one. With another route on top the defaults stay.
  if (const auto r = support::topRoute<routes::NftCollectionListPageRoute>()) {
    userId_ = r->userId;
    network_ = QString::fromUtf8(models::blockchainNetworkCode(r->network));
  }
}

// ---- the detail -----------------------------------------------------------------------------------------

QString shortNftAddress(const QString& t) { return t.size() <= 20 ? t : t.left(6) + "..." + t.right(4); }

NftDetail::NftDetail(QObject* parent) : QObject(parent) {
  if (const auto r = support::topRoute<routes::NftCollectionDetailPageRoute>())
    setNft(r->extra, r->showSendButton, r->identifier.value_or(QString()));
}

// Replaces record, button flag and identifier together and signals once, so bindings do not see a
// mix of two collectibles.
void NftDetail::setNft(std::optional<models::Nft> nft, bool showSendButton, const QString& identifier) {
  nft_ = std::move(nft);
  showSend_ = showSendButton;
  identifier_ = identifier;
  emit changed();
}

// Empty or unreadable JSON leaves the detail without a record, but the flag and the identifier are
// still taken over, and share() can work with the identifier alone.
void NftDetail::takeRecord(const QString& json, bool showSendButton, const QString& identifier) {
  std::optional<models::Nft> nft;
  try {
    if (!json.isEmpty()) nft = models::Nft::fromJson(nlohmann::json::parse(json.toStdString()));
  } catch (const std::exception& e) {
    log::warning(std::string("collectible detail: an unreadable record: ") + e.what());
  }
  setNft(std::move(nft), showSendButton, identifier);
}

bool NftDetail::desktop() const { return router::platform().isLandscape(); }

QVariantList NftDetail::rows() const {
  const auto& t = l10n::tr();
  const QString holder = nft_ ? QString::fromStdString(nft_->walletAddress) : QString();
  const QString contract = nft_ ? text(nft_->contract) : QString();
  const QString chain = nft_ ? QString::fromStdString(nft_->blockchain) : QString();
  // `shown` is what the row displays and `value` what it copies, so a shortened address still
  // copies in full. A 42-character address shows its first 6 and last 4 characters. An empty text
  // shows "-", and an empty "copy" means there is nothing to copy.
  auto row = [](const QString& title, const QString& value, const QString& shown, bool copies) {
    return QVariantMap{{"title", title},
                       {"value", shown.isEmpty() ? QStringLiteral("-") : shown},
                       {"copy", copies && !value.isEmpty() ? value : QString()}};
  };
  return {row(t.w3NftHolder(), holder, shortNftAddress(holder), true),
          row(t.w3NftCreator(), holder, shortNftAddress(holder), true),
          QVariantMap{{"divider", true}},
          row(t.w3NftContract(), contract, shortNftAddress(contract), true),
          row(t.w3NftNetwork(), chain, chain, true),
          row(t.w3NftTokenNumber(), {}, nft_ ? text(nft_->tokenId) : QString(), false),
          row(t.w3NftTokenStandard(), {}, nft_ ? text(nft_->tokenStandard) : QString(), false)};
}

bool NftDetail::copy(const QString& value) const {
  if (value.isEmpty()) return false;
  if (auto* c = QGuiApplication::clipboard()) c->setText(value);
  if (auto* toast = design::Toast::instance()) toast->success(l10n::tr().w3NftCopied());
  return true;
}

void NftDetail::share() const {
  QVariantMap named{{"identifier", identifier_}};
  // The record is added when there is one; otherwise the identifier travels alone.
  if (nft_) named.insert("nft", nftToMap(*nft_));
  showWalletCommonShareDialog(QStringLiteral("eth"), QStringLiteral("Ethereum"), QStringLiteral("nft"), named);
}

void NftDetail::send() const {
  auto* router = support::nav();
  // The send page receives the whole record, so nothing opens without one.
  if (!router || !nft_) return;
  routes::WalletSendNftPageRoute route;
  route.extra = *nft_;
  korvella::runDetached([](routes::WalletSendNftPageRoute route, router::Router* router) -> QCoro::Task<> {
    co_await route.push(*router);
  }(std::move(route), router));
}

// ---- the asset card ---------------------------------------------------------------------------------------

std::vector<models::Nft> NftAssetManagementState::filteredNftList() const {
  // Row numbers from QML refer to this filtered list, not to nftList: addCard() and setAvatar()
  // call this again to resolve them, so a row is valid just under the filter it was shown with.
  if (filter == NftCardsFilter::all) return nftList;
  std::vector<models::Nft> out;
  for (const auto& n : nftList)
    if (n.cloudfrontUrl && !n.cloudfrontUrl->empty()) out.push_back(n);
  return out;
}

models::NftCardInfo cardEntryOf(const models::Nft& nft) {
  return {nft.walletAddress, nft.blockchain, nft.name.value_or(""), nft.identifier, nft.cloudfrontUrl};
}

std::vector<models::NftCardInfo> withCard(std::vector<models::NftCardInfo> cards, const models::Nft& nft) {
  // A full card list comes back unchanged and without notice; addCard() checks beforehand in order
  // to warn the user.
  if (cards.size() >= kMaxNftCards) return cards;
  cards.push_back(cardEntryOf(nft));
  return cards;
}

std::vector<models::WalletAddress> shownWalletAddresses(const std::vector<std::string>& ids,
                                                        const std::vector<web3::WalletInfo>& wallets) {
  std::vector<models::WalletAddress> out;
  for (const auto& id : ids) {
    const auto w = std::find_if(wallets.begin(), wallets.end(), [&](const auto& x) { return x.walletId == id; });
    // An id without a matching wallet is skipped, not reported. The result follows the order of
    // the ids, and Bitcoin addresses are left out.
    if (w == wallets.end()) continue;
    for (const auto& [key, item] : w->addressMap.entries())
      if (!containsBitcoin(item.type)) out.push_back({item.content, item.type});
  }
  return out;
}

// The way back from shown addresses to wallets: one shared address is enough for a wallet to count
// as enabled. Addresses are compared exactly, including case.
std::vector<std::string> enabledWalletIdsOf(const std::vector<web3::WalletInfo>& wallets,
                                            const std::vector<models::AddressInfo>& shown) {
  std::vector<std::string> out;
  for (const auto& w : wallets) {
    const bool owns = std::any_of(w.addressMap.entries().begin(), w.addressMap.entries().end(), [&](const auto& e) {
      return std::any_of(shown.begin(), shown.end(), [&](const auto& s) { return s.address == e.second.content; });
    });
    if (owns) out.push_back(w.walletId);
  }
  return out;
}

// The stored avatar is the joined text made by avatarNftValue(), so the identifier is searched for
// inside it.
bool isAvatarNft(const std::optional<std::string>& avatarNft, const std::string& identifier) {
  return avatarNft && QString::fromStdString(*avatarNft).contains(QString::fromStdString(identifier), Qt::CaseInsensitive);
}

// A row can be used when the card is switched on and the picture is a raster one. SVG pictures and
// records without a picture are disabled.
bool nftRowDisabled(const models::Nft& nft, bool cardShow) {
  const NftImageForm form = nftImageForm(text(nft.cloudfrontUrl));
  return !cardShow || form != NftImageForm::raster;
}

// Joins the three parts with commas: image "a.png", identifier "id7" and name "Cat" give
// "a.png,id7,Cat". isAvatarNft() relies on the identifier being part of it.
QString avatarNftValue(const QString& image, const models::Nft& nft) {
  return image + ',' + QString::fromStdString(nft.identifier) + ',' + text(nft.name);
}

NftAssetManagement::NftAssetManagement(QObject* parent) : QObject(parent) {
  if (auto* root = support::root()) {
    auto sub = std::make_shared<provider::Subscription>(
        root->listen(bl::userProvider(bl::loggedInUserId()), [this](const auto*, const auto&) { emit userChanged(); }));
    // Holding the subscription here ties it to this object, whose pointer the callback uses.
    watching_ = sub;
  }
}
NftAssetManagement::~NftAssetManagement() { *alive_ = false; }

std::optional<models::UserStruct> NftAssetManagement::me() const {
  if (!support::root()) return std::nullopt;
  return support::root()->read(bl::userProvider(bl::loggedInUserId()));
}
bool NftAssetManagement::cardShow() const {
  const auto u = me();
  return u && u->nftCardShow;
}
bool NftAssetManagement::userLoaded() const { return me().has_value(); }

// State changes go through here. An equal state emits nothing, so repeated calls do not rebuild
// the QML lists.
void NftAssetManagement::setState(NftAssetManagementState s) {
  if (s == state_) return;
  state_ = std::move(s);
  emit changed();
}

// Joins each filtered collectible with the user's settings and the edited card list. It depends on
// the user record as well as on the state, so both userChanged and changed can make the result
// stale.
QVariantList NftAssetManagement::nftListRows() const {
  QVariantList out;
  const auto u = me();
  const bool show = u && u->nftCardShow;
  const std::optional<std::string> avatar = u ? u->avatarNft : std::nullopt;
  for (const auto& n : state_.filteredNftList()) {
    QVariantMap row = nftToMap(n);
    row.insert("disabled", nftRowDisabled(n, show));
    row.insert("avatar", isAvatarNft(avatar, n.identifier));
    row.insert("added", std::any_of(state_.nftCardList.begin(), state_.nftCardList.end(),
                                    [&](const auto& c) { return c.identifier == n.identifier; }));
    out.push_back(row);
  }
  return out;
}

QVariantList NftAssetManagement::cards() const {
  QVariantList out;
  for (const auto& c : state_.nftCardList)
    out.push_back(QVariantMap{{"identifier", QString::fromStdString(c.identifier)},
                              {"name", QString::fromStdString(c.name)},
                              {"image", text(c.cloudfrontUrl)}});
  return out;
}

QCoro::Task<std::vector<models::Nft>> NftAssetManagement::fetchNftPage() {
  auto alive = alive_;
  // An unset shown_ means the addresses were not asked for yet; a set but empty one means the user
  // shows none. The answer is kept for later pages until a refresh resets it.
  if (!shown_) {
    api::GetUserInfoOptions options;
    options.showNft = true;
    const auto user = co_await dal::maybeError(accountApi().getUserInfo(bl::loggedInUserId(), options));
    if (!*alive) co_return {};
    shown_ = user.showNftAddress;
    if (!shown_ || shown_->empty()) co_return {};
    // Copied after the wait, so that changes made to the state in the meantime are not
    // overwritten.
    NftAssetManagementState s = state_;
    s.enabledWalletIds = enabledWalletIdsOf(localWallets(), *shown_);
    setState(std::move(s));
  }
  if (!shown_ || shown_->empty()) co_return {};
  // True at the start for the first page, when the map is empty. On later pages at least one chain
  // must still have a token; otherwise the empty page returned here ends the paging in
  // loadMoreTask().
  bool any = tokens_.empty();
  for (const auto& [chain, token] : tokens_) any = any || token.has_value();
  if (!any) co_return {};
  // Each chain's next token goes into that chain's records; exhausted chains are not asked again.
  std::vector<models::AddressInfo> records = userNftRecords(*shown_, BlockchainNetwork::all, tokens_);
  const auto answers = co_await dal::maybeError(walletApi().getMyNftList({records, kNftPageSize}));
  if (!*alive) co_return {};
  co_return takeNftPage(answers, tokens_);
}

QCoro::Task<> NftAssetManagement::loadMoreTask() {
  // isLoading also serves as the lock against a second page request at the same time.
  if (state_.isLoading || !state_.hasMore) co_return;
  auto alive = alive_;
  NftAssetManagementState s = state_;
  s.isLoading = true;
  setState(std::move(s));
  try {
    const auto page = co_await fetchNftPage();
    if (!*alive) co_return;
    // Starts from the current state, not from the copy made before the wait: the card list loads
    // in parallel and may have changed it.
    NftAssetManagementState next = state_;
    next.nftList.insert(next.nftList.end(), page.begin(), page.end());
    next.hasMore = page.size() >= size_t(kNftPageSize);
    next.isLoading = false;
    setState(std::move(next));
  } catch (...) {
    // If the object is gone its state must not be touched, but the failure still reaches the
    // caller. Otherwise isLoading is released first, so that a later call can try the page again.
    if (!*alive) throw;
    NftAssetManagementState next = state_;
    next.isLoading = false;
    setState(std::move(next));
    throw;
  }
}

QCoro::Task<> NftAssetManagement::refreshTask() {
  tokens_.clear();
  shown_.reset();
  NftAssetManagementState s = state_;
  s.nftList.clear();
  // Needed before loadMoreTask(), which returns at once when hasMore is false. The dropped tokens
  // and addresses make it start from the first page with the addresses read anew.
  s.hasMore = true;
  setState(std::move(s));
  co_await loadMoreTask();
}

QCoro::Task<> NftAssetManagement::loadNftCards() {
  auto alive = alive_;
  auto cards = co_await dal::maybeError(walletApi().getShowNfts(bl::loggedInUserId()));
  if (!*alive) co_return;
  NftAssetManagementState s = state_;
  // Both lists start equal. Editing changes nftCardList, while originalNftCardList keeps the state
  // that toggleEditable() restores on cancel.
  s.nftCardList = cards;
  s.originalNftCardList = std::move(cards);
  setState(std::move(s));
}

QCoro::Task<> NftAssetManagement::loadInitialData() {
  // A QCoro task starts running when it is created, so both loads are under way before the first
  // is awaited.
  auto pages = loadMoreTask();
  auto cards = loadNftCards();
  std::exception_ptr failure;
  // Each task is awaited in its own block, so a failure of the first does not skip waiting for the
  // second. The earlier failure is the one passed on.
  try {
    co_await std::move(pages);
  } catch (...) {
    failure = std::current_exception();
  }
  try {
    co_await std::move(cards);
  } catch (...) {
    if (!failure) failure = std::current_exception();
  }
  if (failure) std::rethrow_exception(failure);
}

QCoro::Task<> NftAssetManagement::saveSelectedWallets(std::vector<std::string> ids,
                                                      std::vector<web3::WalletInfo> wallets) {
  auto alive = alive_;
  // The choice enters the state after this wait, so an exception from the write leaves the old
  // selection in place.
  co_await bl::toastErrorStatus(walletApi().setShowNftWallets(shownWalletAddresses(ids, wallets)));
  if (!*alive) co_return;
  NftAssetManagementState s = state_;
  s.enabledWalletIds = std::move(ids);
  setState(std::move(s));
  // The selection decides which addresses are shown, so the cached ones are dropped and the
  // collectibles loaded again.
  shown_.reset();
  auto fresh = refreshTask();
  auto cards = loadNftCards();
  co_await std::move(fresh);
  co_await std::move(cards);
}

QCoro::Task<> NftAssetManagement::onSaveShowSetting(bool show) {
  api::ModifyUserBody body;
  body.nftCardShow = show;
  co_await bl::toastErrorStatus(accountApi().modifyUserInfo(body));
  // The local user record is changed after the write has returned, which spares a new fetch of the
  // user; an exception above skips this step. It is a copy with one field replaced.
  auto change = [show](const models::UserStruct& u) {
    models::UserStruct next = u;
    next.nftCardShow = show;
    return next;
  };
  if (auto* root = support::root()) co_await root->notifier(bl::userProvider(bl::loggedInUserId())).updateFields(change);
}

QCoro::Task<> NftAssetManagement::saveCardEdits() {
  auto alive = alive_;
  const auto cards = state_.nftCardList;
  co_await bl::toastErrorStatus(walletApi().setShowNfts(cards));
  if (!*alive) co_return;
  NftAssetManagementState s = state_;
  s.originalNftCardList = s.nftCardList;
  // Leaves edit mode directly and not through toggleEditable(), which would put the old cards
  // back.
  s.editable = false;
  setState(std::move(s));
}

// An empty value removes the avatar. Both entry points, setAvatar() and unsetAvatar(), check that
// the card is shown before they get here, and the local record is set to match.
QCoro::Task<> NftAssetManagement::setAsAvatar(QString value) {
  api::ModifyUserBody body;
  body.avatarNft = value.toStdString();
  co_await bl::toastErrorStatus(accountApi().modifyUserInfo(body));
  auto change = [value](const models::UserStruct& u) {
    models::UserStruct next = u;
    next.avatarNft = value.toStdString();
    next.nftCardShow = true;
    return next;
  };
  if (auto* root = support::root()) co_await root->notifier(bl::userProvider(bl::loggedInUserId())).updateFields(change);
}

void NftAssetManagement::toggleEditable() {
  NftAssetManagementState s = state_;
  // Leaving edit mode this way is a cancel: unsaved additions and removals are replaced by the
  // last loaded or saved cards.
  if (s.editable) s.nftCardList = s.originalNftCardList;
  s.editable = !s.editable;
  setState(std::move(s));
}

void NftAssetManagement::removeCardAt(int index) {
  if (index < 0 || index >= int(state_.nftCardList.size())) return;
  NftAssetManagementState s = state_;
  s.nftCardList.erase(s.nftCardList.begin() + index);
  setState(std::move(s));
}

void NftAssetManagement::addNftToCard(const models::Nft& nft) {
  NftAssetManagementState s = state_;
  s.nftCardList = withCard(std::move(s.nftCardList), nft);
  setState(std::move(s));
}

void NftAssetManagement::setFilter(NftCardsFilter filter) {
  NftAssetManagementState s = state_;
  s.filter = filter;
  setState(std::move(s));
}

namespace {
// A screen entry's failure is already toasted (writes) or logged (reads); it ends here.
QCoro::Task<> quietly(QCoro::Task<> task, const char* what) {
  // `what` is kept as a bare pointer while the task is suspended, so callers must pass a string
  // literal or something equally long-lived.
  try {
    co_await std::move(task);
  } catch (const std::exception& e) {
    log::warning(std::string("asset card: ") + what + ": " + e.what());
  }
}
}  // namespace

void NftAssetManagement::start() { korvella::runDetached(quietly(loadInitialData(), "load")); }
void NftAssetManagement::refresh() { korvella::runDetached(quietly(refreshTask(), "refresh")); }
void NftAssetManagement::loadMore() { korvella::runDetached(quietly(loadMoreTask(), "page")); }

bool NftAssetManagement::addCard(int row) {
  const auto list = state_.filteredNftList();
  if (row < 0 || row >= int(list.size())) return false;
  // Refuses when the list is full: were the maximum 6, a list of 5 would still take a card and a
  // list of 6 would give the warning.
  if (state_.nftCardList.size() > kMaxNftCards - 1) {
    if (auto* t = design::Toast::instance()) t->warning(l10n::tr().w3NftCardFull());
    return false;
  }
  addNftToCard(list[size_t(row)]);
  return true;
}

void NftAssetManagement::chooseFilter(const QString& name) {
  // Any name other than "image" selects the unfiltered list.
  setFilter(name == QLatin1String("image") ? NftCardsFilter::image : NftCardsFilter::all);
}

design::Pending* NftAssetManagement::save() {
  return design::Pending::fromTask(saveCardEdits(), this);
}
design::Pending* NftAssetManagement::saveShowSetting(bool show) {
  return design::Pending::fromTask(onSaveShowSetting(show), this);
}
design::Pending* NftAssetManagement::unsetAvatar() {
  // Returns null when there is nothing to do, so callers must expect no pending object.
  if (!cardShow()) return nullptr;
  return design::Pending::fromTask(setAsAvatar(QString()), this);
}

QVariantList NftAssetManagement::walletOptions() const {
  QVariantList out;
  for (const auto& w : localWallets()) {
    const auto& entries = w.addressMap.entries();
    QString address = entries.empty() ? QString() : QString::fromStdString(entries.front().second.content);
    // Keeps the first and last 6 characters: a 42-character address becomes 15 characters long,
    // while one of 24 or fewer stays whole. A wallet without addresses gets an empty subtitle.
    if (address.size() > 24) address = address.left(6) + "..." + address.right(6);
    out.push_back(QVariantMap{{"title", QString::fromStdString(w.walletName)},
                              {"subtitle", address},
                              {"value", QString::fromStdString(w.walletId)}});
  }
  return out;
}

QStringList NftAssetManagement::enabledWalletIds() const {
  QStringList out;
  for (const auto& id : state_.enabledWalletIds) out << QString::fromStdString(id);
  return out;
}

design::Pending* NftAssetManagement::chooseWallets(const QStringList& ids) {
  std::vector<std::string> chosen;
  for (const auto& id : ids) chosen.push_back(id.toStdString());
  auto alive = alive_;
  // The lambda captures nothing and receives all it needs as parameters, which live in the
  // coroutine's frame after the lambda itself is gone. The wallets are copied at the moment of
  // choosing.
  auto task = [](NftAssetManagement* self, std::shared_ptr<bool> alive, std::vector<std::string> chosen,
                 std::vector<web3::WalletInfo> wallets) -> QCoro::Task<> {
    // "Saved" follows the service's acceptance; a refusal is toasted by the write and the choice stays.
    co_await self->saveSelectedWallets(std::move(chosen), std::move(wallets));
    if (!*alive) co_return;
    if (auto* t = design::Toast::instance()) t->success(l10n::tr().w3Saved());
  };
  return design::Pending::fromTask(task(this, alive, std::move(chosen), localWallets()), this);
}

design::Pending* NftAssetManagement::setAvatar(int row) {
  const auto list = state_.filteredNftList();
  // The row is checked again here, not just in the view, because the filter or the card setting
  // may have changed since it was drawn. Null means that nothing was started.
  if (row < 0 || row >= int(list.size()) || nftRowDisabled(list[size_t(row)], cardShow())) return nullptr;
  return design::Pending::fromTask(avatarFlow(list[size_t(row)]), this);
}

// Turns a collectible's picture into the avatar: cached file, square crop, compression, upload,
// then the profile write. The record is taken by value because it is needed after several
// suspensions.
QCoro::Task<> NftAssetManagement::avatarFlow(models::Nft nft) {
  auto alive = alive_;
  const QString address = text(nft.cloudfrontUrl);
  auto* cache = design::AppImage::imageCacher();
  // Uses the file the image cache already holds and downloads nothing; a picture that is not
  // cached gets the same warning as an unsupported one.
  const std::optional<QString> file = cache ? cache->lookup(address) : std::nullopt;
  // Judged by the file's extension, without reading its content.
  const QString mime = file ? QMimeDatabase().mimeTypeForFile(*file, QMimeDatabase::MatchExtension).name() : QString();
  if (!file || !QFileInfo::exists(*file) || !mime.startsWith(QLatin1String("image/"))) {
    if (auto* t = design::Toast::instance()) t->warning(l10n::tr().w3NftImageUnsupported());
    co_return;
  }
  auto& ports = app::permissions::croppingPorts();
  if (!ports.cropImage) co_return;
  app::permissions::DesktopImageCropperConfig config;
  // A square crop of at most 1024 by 1024 pixels.
  config.aspectRatio = app::permissions::CropAspectRatio{1, 1};
  config.maxWidth = 1024;
  config.maxHeight = 1024;
  const auto cropped = co_await ports.cropImage(config, {*file, QFileInfo(*file).fileName(), mime});
  // No crop result ends the flow quietly, with the avatar unchanged.
  if (!*alive || !cropped) co_return;
  QByteArray bytes = *cropped;
  try {
    bytes = co_await native::MediaCompressor::compressImageBytes(bytes);
  } catch (const std::exception& e) {
    log::warning(std::string("failed to compress image due to ") + e.what());
    // Compression is optional: if it fails, the cropped picture is uploaded as it is.
    bytes = *cropped;
  }
  QString uploaded;
  try {
    uploaded = (co_await bl::FileUploader::uploadBytes(bytes, bl::UploadPath::avatar)).toString();
  } catch (const std::exception& e) {
    log::warning(std::string("asset card: the avatar upload failed: ") + e.what());
    // Without an uploaded address there is nothing to store, so the avatar stays as it was.
    co_return;
  }
  // The steps above work on locals; the next one calls a member, so the object must still exist.
  if (!*alive) co_return;
  co_await setAsAvatar(avatarNftValue(uploaded, nft));
}

}  // namespace korvella::wallet_screens
