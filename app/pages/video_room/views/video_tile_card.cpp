#include "app/pages/video_room/views/video_tile_card.h"

#include <QtCore/QHash>
#include <QtCore/QMutex>
#include <QtCore/QtMath>
#include <QtGui/QPainter>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlParserStatus>
#include <QtQuick/QQuickWindow>

#include "kvl_design/src/components/image/app_image.h"
#include "kvl_design/src/components/painted/scene_painter.h"

namespace korvella::call {

namespace {

// The centre of an anchored item's width or height, as anchors that align when centred find it.
qreal alignedCentre(qreal length) {
  const int whole = static_cast<int>(length);
  return whole % 2 ? (length + 1) / 2 : length / 2;
}

template <class T>
bool setField(T& member, const T& value) {
  if (member == value) return false;
  member = value;
  return true;
}

}  // namespace

// The corner of a card, one picture for every card of the same fill, border, radius and pixel ratio: the tiles of
// a call's first frame mostly look alike. Cards may paint on several render threads. The picture is drawn from the
// 8-bit colours it is filed under: translucent colours that round alike differ in their full values, and a card
// easing between colours passes through such neighbours of the ones at rest.
QImage sharedCardCorner(const QColor& fill, int radius, qreal dpr, const QColor& border, qreal pen) {
  static QMutex lock;
  static QHash<QString, QImage> pictures;
  const QString key = QString::number(fill.rgba(), 16) + QLatin1Char('/') +
                      QString::number(border.rgba(), 16) +
                      QLatin1Char('/') + QString::number(pen) + QLatin1Char('/') + QString::number(radius) +
                      QLatin1Char('@') + QString::number(dpr);
  const QMutexLocker locked(&lock);
  if (const auto it = pictures.constFind(key); it != pictures.cend()) return *it;
  // A card easing between colours passes through many: the pictures are let go now and then.
  if (pictures.size() > 64) pictures.clear();
  return *pictures.insert(
      key, design::cornerPicture(QColor::fromRgba(fill.rgba()), radius, dpr, QColor::fromRgba(border.rgba()), pen));
}

// What the card draws, copied for the scene: the render pass reads no item.
struct VideoTileCardScene {
  QSizeF size;
  // The pixel rows and columns the card touches reach past a size that falls between pixels: the renderer, which
  // rounds the area it lets the card draw in, must not cut the last of them.
  QRectF bounds;
  QRect rect;
  QColor fill, border;
  int radius = 0;
  qreal pen = 0;
  QImage corner;
  QImage disc;
  QRectF discRect;

  void draw(QPainter& painter) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    const qreal x = rect.x(), y = rect.y(), w = rect.width(), h = rect.height();
    if (pen > 0) {
      const qreal across = qMin(pen, w * 0.5), down = qMin(pen, h * 0.5);
      const auto edge = [&](QPointF from, QPointF to) {
        const QRectF r(from, to);
        if (r.isValid()) painter.fillRect(r, border);
      };
      if (across > radius) {
        edge({x + radius, y}, {x + w - radius, y + radius});
        edge({x + across, y + radius}, {x + w - across, y + down});
        edge({x + radius, y + h - radius}, {x + w - radius, y + h});
        edge({x + across, y + h - down}, {x + w - across, y + h - radius});
      } else {
        edge({x + radius, y}, {x + w - radius, y + down});
        edge({x + radius, y + h - down}, {x + w - radius, y + h});
      }
      edge({x, y + radius}, {x + across, y + h - radius});
      edge({x + w - across, y + radius}, {x + w, y + h - radius});
    }
    design::drawCorners(painter, QRectF(rect), radius, corner);
    QRectF inner = QRectF(rect).marginsRemoved(QMarginsF(pen, pen, pen, pen));
    if (inner.width() < 0) inner.setWidth(0);
    if (inner.height() < 0) inner.setHeight(0);
    const qreal innerRadius = qMax(0.0, radius - pen);
    if (fill.alpha() > 0) design::fillBetweenCorners(painter, inner, innerRadius, fill);
    if (!disc.isNull()) painter.drawImage(discRect, disc);
    painter.restore();
  }
};

VideoTileCard::VideoTileCard(QQuickItem* parent) : QQuickPaintedItem(parent), avatar_(this), palette_(this) {
  setAntialiasing(true);
  connect(&avatar_, &components::LiveBase::changed, this, &VideoTileCard::follow);
  connect(&palette_, &AvatarPalette::colorChanged, this, [this] {
    placeSampler();
    emit paletteChanged();
  });
  // The disc and the picture stay centred.
  const auto centre = [this] {
    placePicture();
    update();
  };
  connect(this, &QQuickItem::widthChanged, this, centre);
  connect(this, &QQuickItem::heightChanged, this, centre);
}

VideoTileCard::~VideoTileCard() = default;

void VideoTileCard::setColor(const QColor& v) {
  if (!setField(color_, v)) return;
  corner_ = QImage();
  update();
  emit colorChanged();
}
void VideoTileCard::setRadius(double v) {
  if (!setField(radius_, v)) return;
  corner_ = QImage();
  update();
  emit shapeChanged();
}
void VideoTileCard::setBorderWidth(double v) {
  if (!setField(borderWidth_, v)) return;
  corner_ = QImage();
  update();
  emit shapeChanged();
}
void VideoTileCard::setBorderColor(const QColor& v) {
  if (!setField(borderColor_, v)) return;
  corner_ = QImage();
  update();
  emit shapeChanged();
}
void VideoTileCard::setDiscColor(const QColor& v) {
  if (!setField(discColor_, v)) return;
  update();
  emit shapeChanged();
}

void VideoTileCard::setUserId(const QString& v) {
  if (!setField(userId_, v)) return;
  avatar_.setUserId(v);
  emit avatarChanged();
}

void VideoTileCard::setContentShare(bool v) {
  if (!setField(contentShare_, v)) return;
  if (isComponentComplete()) follow();
  emit avatarChanged();
}

void VideoTileCard::setAvatarSize(double v) {
  if (!setField(avatarSize_, v)) return;
  placePicture();
  update();
  emit avatarChanged();
}

QQuickItem* VideoTileCard::picture() const { return picture_; }

void VideoTileCard::componentComplete() {
  QQuickPaintedItem::componentComplete();
  // The avatar subscribes here, once every value is in; its first state arrives through `changed` or is already
  // there.
  static_cast<QQmlParserStatus&>(avatar_).componentComplete();
  follow();
}

void VideoTileCard::follow() {
  if (!isComponentComplete()) return;
  const bool reserved = avatar_.reserved(), loaded = avatar_.loaded(), deleted = avatar_.deleted();
  const bool shown = !reserved && loaded && !deleted;
  const bool fixed = reserved || (loaded && deleted);
  const QString url = avatar_.url();
  const bool disc = !contentShare_ && shown;
  const bool wantsPicture = !contentShare_ && (fixed || (shown && !url.isEmpty()));
  palette_.setAddress(contentShare_ || url.isEmpty() ? QString() : avatar_.address());

  bool changed = setField(discShown_, disc);
  bool made = false;
  if (wantsPicture != !picture_.isNull()) {
    changed = true;
    if (picture_) {
      picture_->setVisible(false);
      picture_->deleteLater();
      picture_ = nullptr;
    } else {
      picture_ = new design::AppImage();
      made = true;
      picture_->setObjectName(QStringLiteral("avatarImage"));
      if (QQmlContext* context = qmlContext(this)) QQmlEngine::setContextForObject(picture_, context);
      static_cast<QQmlParserStatus*>(picture_.data())->classBegin();
      picture_->setParentItem(this);
      picture_->setParent(this);
    }
  }
  if (picture_) {
    const QString file = !fixed ? QString()
                         : reserved ? QStringLiteral(":/qt-project.org/imports/Korvella/Design/assets/svg/avatar-app.svg")
                                    : QStringLiteral(":/qt-project.org/imports/Korvella/Design/assets/svg/Default community.svg");
    picture_->setFile(file);
    picture_->setUrl(shown ? avatar_.address() : QString());
    picture_->setCdnSize(fixed ? QVariant() : QVariant(QVariantList{240, 240}));
    placePicture();
    if (made) static_cast<QQmlParserStatus*>(picture_.data())->componentComplete();
  }
  placeSampler();
  update();
  if (changed) emit avatarChanged();
}

void VideoTileCard::placePicture() {
  if (!picture_) return;
  const bool fixed = avatar_.reserved() || (avatar_.loaded() && avatar_.deleted());
  picture_->setSize(QSizeF(avatarSize_, avatarSize_));
  picture_->setRadius(fixed && avatar_.reserved() ? 0 : avatarSize_ / 2);
  picture_->setPosition(QPointF(alignedCentre(width()) - alignedCentre(avatarSize_),
                                alignedCentre(height()) - alignedCentre(avatarSize_)));
}

// The avatar's picture once more, unseen, for its colours while they are not known; the same address and size hit
// the picture cache the avatar filled. Set here rather than in a QML delegate, where `palette` named the image's
// own palette property and the sampler never had an address.
void VideoTileCard::placeSampler() {
  if (!isComponentComplete()) return;
  const bool wanted = palette_.wanted();
  if (!wanted) {
    if (sampler_) {
      sampler_->setVisible(false);
      sampler_->deleteLater();
      sampler_ = nullptr;
    }
    return;
  }
  if (sampler_ && sampler_->url() == palette_.address()) return;
  if (!sampler_) {
    sampler_ = new design::AppImage();
    sampler_->setObjectName(QStringLiteral("paletteSample"));
    if (QQmlContext* context = qmlContext(this)) QQmlEngine::setContextForObject(sampler_, context);
    static_cast<QQmlParserStatus*>(sampler_.data())->classBegin();
    sampler_->setParentItem(this);
    sampler_->setParent(this);
    sampler_->setSize(QSizeF(32, 32));
    sampler_->setOpacity(0);
    sampler_->setCdnSize(QVariantList{240, 240});
    sampler_->setUrl(palette_.address());
    const auto take = [this, image = sampler_.data()] {
      if (image->status() == design::AppImage::Status::Ready) palette_.sample(image);
    };
    connect(sampler_, &design::AppImage::statusChanged, this, take);
    static_cast<QQmlParserStatus*>(sampler_.data())->componentComplete();
    take();
  } else {
    sampler_->setUrl(palette_.address());
  }
}

VideoTileCardScene VideoTileCard::scene() const {
  VideoTileCardScene s;
  s.size = size();
  s.rect = QRectF(QPointF(0, 0), size()).toAlignedRect();
  s.bounds = QRectF(-1, -1, width() + 2, height() + 2);
  s.fill = color_;
  const qreal dpr = window() ? window()->effectiveDevicePixelRatio() : 1;
  // A border is drawn only when it shows (a transparent one or one under a pixel draws nothing) and is a whole
  // number of device pixels wide.
  if (borderColor_.alpha() > 0 && qRound(borderWidth_) >= 1) {
    s.pen = qRound(borderWidth_ * dpr) / dpr;
    s.border = borderColor_;
  }
  s.radius = qFloor(qMin(qMin(s.rect.width(), s.rect.height()) * 0.5, radius_));
  if (s.radius > 0) {
    // A card growing in from nothing has its corners clamped to its size for a while: the picture follows.
    if (corner_.isNull() || cornerDpr_ != dpr || cornerRadius_ != s.radius || cornerPen_ != s.pen) {
      corner_ = sharedCardCorner(s.fill, s.radius, dpr, s.border, s.pen);
      cornerDpr_ = dpr;
      cornerRadius_ = s.radius;
      cornerPen_ = s.pen;
    }
    s.corner = corner_;
  }
  if (discShown_ && discColor_.alpha() > 0 && avatarSize_ > 0) {
    s.disc = design::discPicture(discColor_, avatarSize_, dpr);
    s.discRect = QRectF(alignedCentre(width()) - alignedCentre(avatarSize_),
                        alignedCentre(height()) - alignedCentre(avatarSize_), avatarSize_, avatarSize_);
  }
  return s;
}

QSGNode* VideoTileCard::updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) {
  if (width() < 1 || height() < 1) {
    delete old;
    return nullptr;
  }
  if (QSGNode* node = design::updateScenePaintedNode<VideoTileCardScene>(
          window(), old, [&](VideoTileCardScene& out) { out = scene(); }))
    return node;
  return QQuickPaintedItem::updatePaintNode(old, data);
}

void VideoTileCard::paint(QPainter* painter) { scene().draw(*painter); }

}  // namespace korvella::call
