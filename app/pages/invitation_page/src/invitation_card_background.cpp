/*
 * Paints a rounded card with a vertical fade into an image and hands that image to whichever path
 * draws the item. Both updatePaintNode and paint get it from currentPicture, which turns the
 * item's size and the window's ratio into device pixels and asks picture for them. That static
 * function looks the request up in one table shared by the whole process, guarded by a mutex, and
 * paints only on a miss.
 */
#include "app/pages/invitation_page/src/invitation_card_background.h"

#include <QtCore/QHash>
#include <QtCore/QMutex>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtQuick/QQuickWindow>

#include <cmath>

#include "kvl_design/src/components/painted/scene_painter.h"

namespace korvella::pages {

namespace {

// A handful of looks at most (light and dark, a window's ratio): a small cache never needs evicting beyond that.
constexpr int kKeptPictures = 8;

// Has to name each input that picture paints from, or two different looks would share one image.
// 600 by 400 pixels at ratio 2 begin the key with "600x400@2|".
QString lookKey(const QSize& pixels, qreal ratio, const QColor& color, const QColor& tint, const QColor& border,
                qreal radius, qreal fadeAt) {
  return QStringLiteral("%1x%2@%3|%4|%5|%6|%7|%8")
      .arg(pixels.width())
      .arg(pixels.height())
      .arg(ratio)
      .arg(color.rgba())
      .arg(tint.rgba())
      .arg(border.rgba())
      .arg(radius)
      .arg(fadeAt);
}

}  // namespace

InvitationCardBackground::InvitationCardBackground(QQuickItem* parent) : QQuickPaintedItem(parent) {
  connect(this, &InvitationCardBackground::lookChanged, this, [this] { update(); });
  // The scene's node draws the picture for the size it last synced with.
  connect(this, &QQuickItem::widthChanged, this, [this] { update(); });
  connect(this, &QQuickItem::heightChanged, this, [this] { update(); });
}

QImage InvitationCardBackground::picture(const QSize& pixels, qreal ratio, const QColor& color, const QColor& tint,
                                         const QColor& border, qreal radius, qreal fadeAt) {
  // Painted on a window's render thread, which with several windows is not always the same one.
  static QMutex guard;
  static QHash<QString, QImage> kept;
  // Held through the painting as well, so two threads asking for the same new look paint it once.
  const QMutexLocker lock(&guard);
  const QString key = lookKey(pixels, ratio, color, tint, border, radius, fadeAt);
  if (auto it = kept.constFind(key); it != kept.constEnd()) return *it;
  QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  // A new QImage starts with undefined pixels, and the corners outside the rounded path are never
  // painted.
  image.fill(Qt::transparent);
  {
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // With the ratio set on the image the painter works in logical units: 600 by 400 pixels at
    // ratio 2 make a box of 300 by 200.
    const QRectF box(0, 0, pixels.width() / ratio, pixels.height() / ratio);
    QLinearGradient fade(box.topLeft(), box.bottomLeft());
    fade.setColorAt(0, tint);
    fade.setColorAt(fadeAt, color);
    // The border is a full rounded shape in its own colour, covered by the fade inset by one unit.
    // The inner radius shrinks with it, 12 to 11, to keep the ring even; a fully transparent
    // border leaves no inset.
    const qreal in = border.alpha() > 0 ? 1 : 0;
    if (in > 0) {
      QPainterPath outer;
      outer.addRoundedRect(box, radius, radius);
      p.fillPath(outer, border);
    }
    QPainterPath inner;
    const qreal r = std::max<qreal>(0, radius - in);
    inner.addRoundedRect(box.adjusted(in, in, -in, -in), r, r);
    p.fillPath(inner, fade);
  }
  // The ninth look empties the whole table. Images already handed out keep their pixels, as QImage
  // shares them by reference count.
  if (kept.size() >= kKeptPictures) kept.clear();
  kept.insert(key, image);
  return image;
}

QImage InvitationCardBackground::currentPicture() const {
  const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
  // Rounded up so that a fractional size is still covered: 100.3 units at ratio 1.5 are 150.45
  // pixels, so 151.
  const QSize pixels(int(std::ceil(width() * ratio)), int(std::ceil(height() * ratio)));
  if (pixels.isEmpty()) return {};
  return picture(pixels, ratio, color_, tint_, borderColor_, radius_, fadeAt_);
}

void InvitationCardBackground::paint(QPainter* painter) {
  if (const QImage image = currentPicture(); !image.isNull()) painter->drawImage(QPointF(0, 0), image);
}

namespace {

struct BackgroundScene {
  QSizeF size;
  QImage picture;
  void draw(QPainter& painter) const {
    if (!picture.isNull()) painter.drawImage(QPointF(0, 0), picture);
  }
};

}  // namespace

QSGNode* InvitationCardBackground::updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) {
  if (QSGNode* node = design::updateScenePaintedNode<BackgroundScene>(
          window(), old, [&](BackgroundScene& out) { out = {size(), currentPicture()}; }))
    return node;
  return QQuickPaintedItem::updatePaintNode(old, data);
}

}  // namespace korvella::pages
