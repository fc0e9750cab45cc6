/*
 * Paints a flat ground with two blurred blobs and keeps the result as an image, so a repaint at
 * the same size and theme just draws it again. paint() compares the cached size and theme with the
 * current ones and calls render() when either differs; setDark() and the size signals merely ask
 * for a repaint. Drawing and the QML accessors take their colours and geometry from the same two
 * free functions, so they agree.
 */
#include "app/components/media/src/page_background.h"

#include <QtGui/QPainter>

#include <cmath>

#include "app/components/identity/src/blurred_backgrounds.h"

namespace korvella::components {

namespace {
constexpr qreal kBgSigma = 200;
constexpr qreal kBgOpacity = 0.3;
constexpr qreal kBgCornerRadius = 360;
// The blur is drawn at a quarter of the size: at a sigma of 200 nothing finer survives it.
constexpr qreal kBgScale = 0.25;
}  // namespace

PageBackgroundLook pageBackgroundLook(bool dark) {
  if (dark) return {QColor(0x1C, 0x21, 0x1F), QColor(0x20, 0xD2, 0xFF)};
  return {QColor(0x97, 0xE1, 0xD1), QColor(0x72, 0xE2, 0xFF)};
}

// The first square is centred on the top right corner, the second on the bottom edge a sixth of
// the way across: a page of 400 by 800 gives (200, -200) and (-133.3, 600).
std::array<QRectF, 2> pageBackgroundBlobs(qreal w, qreal h) {
  return {QRectF(w / 2, -w / 2, w, w), QRectF(-w / 3, h + w / 2 - w, w, w)};
}

PageBackgroundLayer::PageBackgroundLayer(QQuickItem* parent) : QQuickPaintedItem(parent) {
  connect(this, &QQuickItem::widthChanged, this, [this] { update(); });
  connect(this, &QQuickItem::heightChanged, this, [this] { update(); });
}

void PageBackgroundLayer::setDark(bool dark) {
  if (dark == dark_) return;
  dark_ = dark;
  emit darkChanged();
  update();
}

QRectF PageBackgroundLayer::blob(int index) const {
  // An index outside 0 and 1 gives the nearer blob.
  return pageBackgroundBlobs(width(), height())[size_t(std::clamp(index, 0, 1))];
}

QImage PageBackgroundLayer::render(QSize size) const {
  const PageBackgroundLook look = pageBackgroundLook(dark_);
  // Sigma shrinks with the picture: 200 becomes 50, which makes the margin 150 pixels.
  const qreal sigma = kBgSigma * kBgScale;
  // Room for the blur to spread from the blobs' parts outside the page.
  const int margin = int(std::ceil(3 * sigma));
  const QSize small(std::max(1, int(std::ceil(size.width() * kBgScale))), std::max(1, int(std::ceil(size.height() * kBgScale))));
  QImage blobs(small + QSize(2 * margin, 2 * margin), QImage::Format_ARGB32_Premultiplied);
  blobs.fill(Qt::transparent);
  {
    QPainter p(&blobs);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(margin, margin);
    p.scale(kBgScale, kBgScale);
    p.setPen(Qt::NoPen);
    p.setOpacity(kBgOpacity);
    p.setBrush(look.blob);
    // The radius stops at half the side, so pages up to 720 wide get circles and wider ones
    // rounded squares.
    for (const QRectF& r : pageBackgroundBlobs(size.width(), size.height()))
      p.drawRoundedRect(r, std::min(kBgCornerRadius, r.width() / 2), std::min(kBgCornerRadius, r.height() / 2));
  }
  const QImage soft = identity::blurred(blobs, sigma).copy(QRect(QPoint(margin, margin), small));
  QImage out(size, QImage::Format_ARGB32_Premultiplied);
  out.fill(look.ground);
  QPainter p(&out);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.drawImage(QRectF(QPointF(0, 0), QSizeF(size)), soft);
  return out;
}

void PageBackgroundLayer::paint(QPainter* painter) {
  const QSize size(int(std::ceil(width())), int(std::ceil(height())));
  if (size.isEmpty()) return;
  if (cache_.isNull() || cachedFor_ != size || cachedDark_ != dark_) {
    cache_ = render(size);
    cachedFor_ = size;
    cachedDark_ = dark_;
    ++renders_;
    emit rendered();
  }
  painter->drawImage(QPointF(0, 0), cache_);
}

}  // namespace korvella::components
