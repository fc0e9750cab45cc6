#include "kvl_design/src/components/image/app_image.h"

#include <QtCore/QBuffer>
#include <QtCore/QCache>
#include <QtCore/QDateTime>
#include <QtCore/QFileInfo>
#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QRandomGenerator>
#include <QtCore/QRunnable>
#include <QtCore/QThreadPool>
#include <QtCore/QTimer>
#include <QtGui/QImageReader>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQuick/QQuickWindow>
#include <QtQuick/QSGImageNode>
#include <QtQuick/QSGRendererInterface>

#include <cmath>

#include "data_access_layer/src/http/app_bound_network.h"
#include "kvl_design/src/components/image/image_cache.h"
#include "kvl_design/src/theme/theme.h"

namespace korvella::design {

namespace {
// At most this many device rows in one strip of a picture under the software renderer (see updatePaintNode).
constexpr qreal kSoftwareStripRows = 95;
}  // namespace

namespace {

struct Statics {
  QString cdn;
  QString secondCdn;
  ImageCache* cache = nullptr;
  AppImage::Scheduler scheduler;
  std::function<double()> random;
};

Statics& statics() {
  static Statics s;
  return s;
}

// Null once the application has ended.
QNetworkAccessManager* network() {
  static dal::AppBoundNetwork manager;
  return manager.get();
}

std::optional<double> member(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return std::nullopt;
  bool ok = false;
  const double d = v.toDouble(&ok);
  return ok ? std::optional<double>(d) : std::nullopt;
}

// Connection-level failures (no answer, a dropped or timed-out connection) are worth another try; an answer
// the service gave (404, a bad body) is not.
bool retryable(QNetworkReply::NetworkError e) {
  return e != QNetworkReply::NoError && e < QNetworkReply::ContentAccessDenied && e != QNetworkReply::OperationCanceledError;
}

// A rectangle whose corners in `corners` are rounded by `r`, the others square.
QPainterPath roundedPath(const QRectF& box, qreal r, int corners) {
  QPainterPath path;
  if (corners == AppImage::AllCorners) {
    path.addRoundedRect(box, r, r);
    return path;
  }
  const auto at = [&](int corner) { return (corners & corner) ? r : 0.0; };
  const qreal tl = at(AppImage::TopLeft), tr = at(AppImage::TopRight), bl = at(AppImage::BottomLeft),
              br = at(AppImage::BottomRight);
  path.moveTo(box.left() + tl, box.top());
  path.lineTo(box.right() - tr, box.top());
  if (tr > 0) path.arcTo(box.right() - 2 * tr, box.top(), 2 * tr, 2 * tr, 90, -90);
  path.lineTo(box.right(), box.bottom() - br);
  if (br > 0) path.arcTo(box.right() - 2 * br, box.bottom() - 2 * br, 2 * br, 2 * br, 0, -90);
  path.lineTo(box.left() + bl, box.bottom());
  if (bl > 0) path.arcTo(box.left(), box.bottom() - 2 * bl, 2 * bl, 2 * bl, 270, -90);
  path.lineTo(box.left(), box.top() + tl);
  if (tl > 0) path.arcTo(box.left(), box.top(), 2 * tl, 2 * tl, 180, -90);
  path.closeSubpath();
  return path;
}

void cutCorners(QImage& image, qreal radiusPx, int corners) {
  if (radiusPx <= 0 || (corners & AppImage::AllCorners) == 0) return;
  QImage out(image.size(), QImage::Format_ARGB32_Premultiplied);
  out.setDevicePixelRatio(1);
  out.fill(Qt::transparent);
  QPainter p(&out);
  p.setRenderHint(QPainter::Antialiasing);
  p.setClipPath(roundedPath(QRectF(QPointF(0, 0), QSizeF(image.size())), radiusPx, corners));
  p.drawImage(0, 0, image);
  p.end();
  image = std::move(out);
}

// Reads at the box's pixels: cover fills the box and crops the overflow, contain keeps all inside it.
QImage decodeAt(const QString& path, const QByteArray& bytes, QSize box, AppImage::Fit fit, qreal radiusPx,
                int corners) {
  QBuffer buffer;
  QImageReader reader;
  if (path.isEmpty()) {
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    reader.setDevice(&buffer);
  } else {
    reader.setFileName(path);
  }
  reader.setAutoTransform(true);
  const QSize natural = reader.size();
  if (natural.isValid() && box.width() > 0 && box.height() > 0) {
    QSize scaled = natural;
    switch (fit) {
      case AppImage::Fit::Cover: scaled = natural.scaled(box, Qt::KeepAspectRatioByExpanding); break;
      case AppImage::Fit::Contain: scaled = natural.scaled(box, Qt::KeepAspectRatio); break;
      case AppImage::Fit::Fill: scaled = box; break;
    }
    reader.setScaledSize(scaled.expandedTo(QSize(1, 1)));
    if (fit == AppImage::Fit::Cover)
      reader.setScaledClipRect(QRect((scaled.width() - box.width()) / 2, (scaled.height() - box.height()) / 2,
                                     box.width(), box.height()));
  }
  QImage image = reader.read();
  if (image.isNull()) return image;
  image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  cutCorners(image, radiusPx, corners);
  return image;
}

// Pictures read from a file, as decoded for one box: a list scrolled back and forth shows the same few pictures
// again and again, and reading one again costs far more than keeping it. A few screens' worth is enough: a
// larger cache only holds pictures scrolled far away (a grid of 500 tiles kept them all). Used on the GUI
// thread only.
QCache<QString, QImage>& decodedPictures() {
  static QCache<QString, QImage> cache(16 * 1024);  // in KiB
  return cache;
}
QString decodedKey(const QString& path, QSize box, AppImage::Fit fit, qreal radiusPx, int corners) {
  const QFileInfo info(path);
  return QStringLiteral("%1|%2|%3|%4x%5|%6|%7|%8")
      .arg(path)
      .arg(info.size())
      .arg(info.lastModified().toMSecsSinceEpoch())
      .arg(box.width())
      .arg(box.height())
      .arg(int(fit))
      .arg(radiusPx)
      .arg(corners);
}

// Placeholder boxes of one size and colour are alike: rows share them.
QImage placeholderImage(QSize box, const QColor& color, qreal radiusPx, int corners) {
  static QHash<QString, QImage> shared;
  const QString key = QStringLiteral("%1x%2/%3/%4/%5")
                          .arg(box.width())
                          .arg(box.height())
                          .arg(color.rgba())
                          .arg(radiusPx)
                          .arg(corners);
  auto it = shared.constFind(key);
  if (it != shared.constEnd()) return *it;
  QImage image(box, QImage::Format_ARGB32_Premultiplied);
  image.fill(color);
  cutCorners(image, radiusPx, corners);
  if (shared.size() > 256) shared.clear();
  shared.insert(key, image);
  return image;
}

}  // namespace

const char* const AppImage::kAccept =
    "text/html,application/xhtml+xml,application/xml;q=0.9,image/avif,image/webp,image/apng,*/*;q=0.8";

AppImage::AppImage(QQuickItem* parent) : QQuickItem(parent) { setFlag(ItemHasContents); }

AppImage::~AppImage() {
  if (reply_) reply_->abort();
}

QString AppImage::kCDNUrl() { return statics().cdn; }
void AppImage::setCdnUrl(const QString& base) { statics().cdn = base; }
QString AppImage::secondCdnUrl() { return statics().secondCdn; }
void AppImage::setSecondCdnUrl(const QString& base) { statics().secondCdn = base; }
void AppImage::setImageCacher(ImageCache* cache) { statics().cache = cache; }
ImageCache* AppImage::imageCacher() { return statics().cache; }
void AppImage::setRetryScheduler(Scheduler scheduler) { statics().scheduler = std::move(scheduler); }
void AppImage::setRandomSource(std::function<double()> random) { statics().random = std::move(random); }

void AppImage::setUrl(const QString& url) {
  if (url == url_) return;
  url_ = url;
  emit urlChanged();
  restart();
}

void AppImage::setFile(const QString& file) {
  if (file == file_) return;
  file_ = file;
  emit fileChanged();
  restart();
}

void AppImage::setCdnSize(const QVariant& size) {
  if (size == cdnSize_) return;
  cdnSize_ = size;
  emit cdnSizeChanged();
  scheduleStart();
}

void AppImage::setOrigin(bool origin) {
  if (origin == origin_) return;
  origin_ = origin;
  emit originChanged();
  scheduleStart();
}

void AppImage::setFit(Fit fit) {
  if (fit == fit_) return;
  fit_ = fit;
  emit fitChanged();
  decode();
}

void AppImage::setRadius(qreal radius) {
  if (qFuzzyCompare(radius, radius_)) return;
  radius_ = radius;
  emit radiusChanged();
  decode();
  imageDirty_ = true;
  update();
}

void AppImage::setRoundedCorners(int corners) {
  if (corners == corners_) return;
  corners_ = corners;
  emit radiusChanged();
  decode();
  imageDirty_ = true;
  update();
}

// Only an image that draws the theme's box reads the theme: each attached theme is one more object per image.
// A hidden image takes it when first shown, still on the GUI thread and before it is painted.
void AppImage::attachTheme() {
  if (theme_ || placeholder_ || placeholderColor_.isValid() || !isComponentComplete() || !isVisible()) return;
  theme_ = qobject_cast<QObject*>(qmlAttachedPropertiesObject<Theme>(this, true));
  // The box is painted in the theme's colour: a switch of theme paints it again.
  if (auto* theme = qobject_cast<ThemeAttached*>(theme_.data()))
    connect(theme, &ThemeAttached::tokensChanged, this, [this] {
      imageDirty_ = true;
      update();
    });
}

void AppImage::setPlaceholder(QQmlComponent* component) {
  if (component == placeholder_) return;
  placeholder_ = component;
  attachTheme();
  if (placeholderItem_) placeholderItem_->deleteLater();
  emit placeholderChanged();
  showPlaceholder(status_ != Status::Ready);
}

void AppImage::setPlaceholderColor(const QColor& color) {
  if (color == placeholderColor_) return;
  placeholderColor_ = color;
  attachTheme();
  emit placeholderColorChanged();
  imageDirty_ = true;
  update();
}

void AppImage::componentComplete() {
  QQuickItem::componentComplete();
  // Made here, on the GUI thread: the scene graph may paint on its own thread, where no QObject may be created.
  attachTheme();
  showPlaceholder(true);
  scheduleStart();
}

void AppImage::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
  QQuickItem::geometryChange(newGeometry, oldGeometry);
  if (newGeometry.size() == oldGeometry.size()) return;
  if (placeholderItem_) placeholderItem_->setSize(newGeometry.size());
  if (started_) {
    decode();
  } else {
    scheduleStart();
  }
  imageDirty_ = true;
  update();
}

void AppImage::itemChange(ItemChange change, const ItemChangeData& value) {
  QQuickItem::itemChange(change, value);
  if (change == ItemSceneChange || change == ItemVisibleHasChanged || change == ItemDevicePixelRatioHasChanged) {
    if (change == ItemVisibleHasChanged && value.boolValue) {
      attachTheme();
      imageDirty_ = true;
      update();
    }
    if (change == ItemDevicePixelRatioHasChanged && started_) decode();
    scheduleStart();
  }
}

// A new address is a new image: retries, the chosen address and the pixels start again.
void AppImage::restart() {
  ++generation_;
  if (reply_) reply_->abort();
  reply_ = nullptr;
  started_ = false;
  haveData_ = false;
  decodePath_.clear();
  decodeBytes_.clear();
  image_ = {};
  decodedFor_ = {};
  if (retryCount_ != 0) {
    retryCount_ = 0;
    emit retryCountChanged();
  }
  setSource({});
  setStatus(Status::Null);
  imageDirty_ = true;
  update();
  scheduleStart();
}

// Several properties change at once when a row is bound: start once, on the next turn.
void AppImage::scheduleStart() {
  if (started_ || startQueued_ || !isComponentComplete()) return;
  startQueued_ = true;
  QTimer::singleShot(0, this, [this] {
    startQueued_ = false;
    start();
  });
}

ImageAddressInput AppImage::addressInput() const {
  ImageAddressInput in;
  in.url = url_;
  if (widthValid() && width() > 0) in.width = width();
  if (heightValid() && height() > 0) in.height = height();
  const QVariantList pair = cdnSize_.toList();
  if (pair.size() == 2) in.cdnSize = std::make_pair(member(pair[0]), member(pair[1]));
  in.origin = origin_;
  return in;
}

qreal AppImage::devicePixelRatio() const { return window() ? window()->effectiveDevicePixelRatio() : 1.0; }

QSize AppImage::pixelSize() const {
  const qreal dpr = devicePixelRatio();
  return QSize(int(std::ceil(width() * dpr)), int(std::ceil(height() * dpr)));
}

void AppImage::start() {
  if (started_ || !window() || !isVisible()) return;
  started_ = true;
  setStatus(Status::Loading);
  if (!file_.isEmpty()) {
    decodePath_ = file_;
    haveData_ = true;
    setSource(file_);
    decode();
    return;
  }
  const std::optional<QString> derived =
      image_address::derive(addressInput(), devicePixelRatio(), statics().cdn, statics().secondCdn);
  if (!derived || derived->isEmpty()) {
    setStatus(Status::Error);
    return;
  }
  // The copy already kept is preferred: the resized one, else the one stored as it is.
  ImageAddressInput plain = addressInput();
  plain.origin = true;
  const QString stored = image_address::derive(plain, 1, statics().cdn, statics().secondCdn).value_or(QString());
  if (ImageCache* cache = statics().cache) {
    for (const QString& candidate : {*derived, stored}) {
      if (auto path = cache->lookup(candidate)) {
        decodePath_ = *path;
        haveData_ = true;
        setSource(candidate);
        decode();
        return;
      }
    }
  }
  download(*derived);
}

void AppImage::download(const QString& address) {
  setSource(address);
  QNetworkRequest request{QUrl(address)};
  request.setRawHeader("accept", kAccept);
  // Qt adds "gzip, deflate" itself and then inflates the body; naming encodings it cannot inflate would not.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  QNetworkAccessManager* manager = network();
  if (!manager) return;
  QNetworkReply* reply = manager->get(request);
  reply_ = reply;
  const quint64 generation = generation_;
  connect(reply, &QNetworkReply::finished, this, [this, reply, generation] {
    reply->deleteLater();
    if (generation == generation_) onReply(reply);
  });
}

void AppImage::onReply(QNetworkReply* reply) {
  reply_ = nullptr;
  const auto error = reply->error();
  if (error == QNetworkReply::NoError) {
    decodeBytes_ = reply->readAll();
    haveData_ = true;
    if (ImageCache* cache = statics().cache) {
      // Copies of one picture load together (an author's avatar on many rows): the copy kept first serves the
      // rest, since storing again replaces its file, maybe before the first copy's decode has read it.
      std::optional<QString> path = cache->lookup(source_);
      if (!path) path = cache->store(source_, decodeBytes_);
      if (path) {
        decodePath_ = *path;
        decodeBytes_.clear();
      }
    }
    decode();
    return;
  }
  setStatus(Status::Error);
  if (!retryable(error)) return;
  const double r = statics().random ? statics().random() : QRandomGenerator::global()->generateDouble();
  const int delay = image_address::retryDelayMs(retryCount_, r);
  const quint64 generation = generation_;
  auto retry = [this, generation] {
    if (generation != generation_ || !window() || !isVisible()) return;
    ++retryCount_;
    emit retryCountChanged();
    setStatus(Status::Loading);
    download(source_);
  };
  if (statics().scheduler) {
    statics().scheduler(delay, this, retry);
  } else {
    QTimer::singleShot(delay, this, retry);
  }
}

void AppImage::decode() {
  if (!haveData_) return;
  const QSize box = pixelSize();
  if (box.isEmpty()) return;
  const qreal radiusPx = std::max<qreal>(0, radius_) * devicePixelRatio();
  const quint64 generation = ++generation_;
  QPointer<AppImage> self(this);
  const QString path = decodePath_;
  const QByteArray bytes = decodeBytes_;
  const Fit fit = fit_;
  const int corners = corners_;
  const QString key = path.isEmpty() ? QString() : decodedKey(path, box, fit, radiusPx, corners);
  // A picture decoded before comes as a decoded one would, a turn of the event loop later.
  if (const QImage* kept = key.isEmpty() ? nullptr : decodedPictures().object(key)) {
    QMetaObject::invokeMethod(
        qApp,
        [self, generation, image = *kept, box]() mutable {
          if (self && generation == self->generation_) self->takeDecoded(std::move(image), box);
        },
        Qt::QueuedConnection);
    return;
  }
  QThreadPool::globalInstance()->start([self, generation, path, bytes, box, fit, radiusPx, corners, key] {
    QImage image = decodeAt(path, bytes, box, fit, radiusPx, corners);
    QMetaObject::invokeMethod(
        qApp,
        [self, generation, image = std::move(image), box, key]() mutable {
          if (!image.isNull() && !key.isEmpty())
            decodedPictures().insert(key, new QImage(image), int(image.sizeInBytes() / 1024) + 1);
          if (!self || generation != self->generation_) return;
          if (image.isNull()) {
            self->setStatus(Status::Error);
            return;
          }
          self->takeDecoded(std::move(image), box);
        },
        Qt::QueuedConnection);
  });
}

void AppImage::takeDecoded(QImage image, const QSize& box) {
  image_ = std::move(image);
  decodedFor_ = box;
  imageDirty_ = true;
  setStatus(Status::Ready);
  update();
}

void AppImage::setStatus(Status status) {
  if (status == status_) return;
  status_ = status;
  // A local file that cannot be read shows nothing in its place.
  showPlaceholder(status != Status::Ready && !(status == Status::Error && !file_.isEmpty()));
  imageDirty_ = true;
  update();
  emit statusChanged();
}

void AppImage::setSource(const QString& source) {
  if (source == source_) return;
  source_ = source;
  emit sourceChanged();
}

void AppImage::showPlaceholder(bool on) {
  if (!placeholder_) return;
  if (on && !placeholderItem_) {
    QQmlContext* context = placeholder_->creationContext();
    if (!context) context = qmlContext(this);
    QObject* object = placeholder_->beginCreate(context);
    auto* item = qobject_cast<QQuickItem*>(object);
    if (!item) {
      delete object;
      return;
    }
    item->setParentItem(this);
    item->setSize(size());
    placeholder_->completeCreate();
    placeholderItem_ = item;
  }
  if (placeholderItem_) placeholderItem_->setVisible(on);
}

QSGNode* AppImage::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
  const QSize box = pixelSize();
  const bool showImage = status_ == Status::Ready && !image_.isNull();
  QColor boxColor = placeholderColor_;
  if (!boxColor.isValid()) {
    auto* theme = qobject_cast<ThemeAttached*>(theme_.data());
    boxColor = theme ? theme->tokens().colors().fill02() : QColor(0xF1F1F1);
  }
  // A transparent box is no box: the caller draws its own, and a clear texture the size of the item is a copy.
  // A hidden image draws no box either: it would be built and uploaded only to be hidden, and rows hide their
  // picture until it has an address. It is painted when shown.
  const bool showBox = !showImage && !placeholder_ && boxColor.alpha() > 0 &&
                       !(status_ == Status::Error && !file_.isEmpty()) && isVisible();
  if ((!showImage && !showBox) || box.isEmpty()) {
    delete old;
    return nullptr;
  }
  // The picture as one image node, or in strips under the software renderer: it hands every blend of more than
  // 95 scanlines to the GUI thread pool and waits for it, which for a picture of a list's row costs more at each
  // frame than blending it on one thread.
  QSGNode* root = old ? old : new QSGNode;
  auto* node = static_cast<QSGImageNode*>(root->firstChild());
  if (!node) {
    node = window()->createImageNode();
    node->setOwnsTexture(true);
    root->appendChildNode(node);
    imageDirty_ = true;
  }
  if (imageDirty_) {
    QImage picture = image_;
    if (!showImage)
      picture = placeholderImage(box, boxColor, std::max<qreal>(0, radius_) * devicePixelRatio(), corners_);
    // In the window's shared atlas where it fits, with the painted parts of the rows around it: their pictures
    // then draw in one batch, where a texture of its own would take a draw of its own.
    const auto options =
        QQuickWindow::CreateTextureOptions(QQuickWindow::TextureHasAlphaChannel) | QQuickWindow::TextureCanUseAtlas;
    node->setTexture(window()->createTextureFromImage(picture, options));
    imageDirty_ = false;
  }
  QSizeF shown = size();
  if (showImage && fit_ == Fit::Contain) shown = QSizeF(image_.size()) / devicePixelRatio();
  const QRectF rect(QPointF((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown);
  const bool software = window()->rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
  const qreal rows = rect.height() * devicePixelRatio();
  const int strips = software ? std::max(1, int(std::ceil(rows / kSoftwareStripRows))) : 1;
  while (root->childCount() < strips) {
    QSGImageNode* strip = window()->createImageNode();
    strip->setOwnsTexture(false);
    // Before it joins a shown scene: the software scene reads a new node's picture at once, and has none to read.
    strip->setTexture(node->texture());
    root->appendChildNode(strip);
  }
  while (root->childCount() > strips) {
    QSGNode* last = root->lastChild();
    root->removeChildNode(last);
    delete last;
  }
  const QSizeF texture = node->texture()->textureSize();
  const qreal scale = rect.height() > 0 ? texture.height() / rect.height() : 0;
  int k = 0;
  for (QSGNode* child = root->firstChild(); child; child = child->nextSibling(), ++k) {
    auto* strip = static_cast<QSGImageNode*>(child);
    // Whole device rows each, so the strips meet without a seam.
    const qreal top = std::round(rows * k / strips) / devicePixelRatio();
    const qreal bottom = std::round(rows * (k + 1) / strips) / devicePixelRatio();
    if (strip != node) strip->setTexture(node->texture());
    strip->setFiltering(QSGTexture::Linear);
    strip->setRect(QRectF(rect.left(), rect.top() + top, rect.width(), bottom - top));
    strip->setSourceRect(QRectF(0, top * scale, texture.width(), (bottom - top) * scale));
  }
  return root;
}

}  // namespace korvella::design
