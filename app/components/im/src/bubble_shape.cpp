/*
 * Draws a filled box whose corners can have different radii. A setter emits changed() on a real
 * change, and that schedules the repaint. cornerRadii() resolves and limits the radii for both
 * ways of drawing: BubbleScene puts the box together from quarters of disc pictures and plain
 * rectangles, while paint() fills one path for the atlas picture used when no scene node is made.
 */
#include "app/components/im/src/bubble_shape.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtQuick/QQuickWindow>

#include <array>

#include "kvl_design/src/components/painted/atlas_picture_node.h"
#include "kvl_design/src/components/painted/scene_painter.h"

namespace korvella::im {

namespace {

// All that draw() needs, held by value. Each disc is a full circle of twice its corner's radius,
// in the same order as radii, and is null where the radius is 0.
struct BubbleScene {
  QSizeF size;
  QColor color;
  std::array<qreal, 4> radii{};  // top left, top right, bottom right, bottom left
  std::array<QImage, 4> discs;
  qreal dpr = 1;

  void draw(QPainter& p) const {
    if (color.alpha() == 0) return;
    const qreal w = size.width(), h = size.height();
    const auto [tl, tr, br, bl] = radii;
    // Fills and corners snap alike to whole pixels, so they meet without a seam; the corners carry the smoothing.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // Cuts one quarter out of a disc. The source is in image pixels, so it is scaled by dpr: a
    // radius of 16 at ratio 2 takes 32 x 32 pixels, from (32, 32) for the bottom right corner.
    const auto corner = [&](int i, qreal x, qreal y, qreal r, bool right, bool bottom) {
      if (r <= 0 || discs[size_t(i)].isNull()) return;
      const qreal s = r * dpr;
      p.drawImage(QRectF(x, y, r, r), discs[size_t(i)], QRectF(right ? s : 0, bottom ? s : 0, s, s));
    };
    corner(0, 0, 0, tl, false, false);
    corner(1, w - tr, 0, tr, true, false);
    corner(2, w - br, h - br, br, true, true);
    corner(3, 0, h - bl, bl, false, true);
    const auto fill = [&](qreal x, qreal y, qreal fw, qreal fh) {
      if (fw > 0 && fh > 0) p.fillRect(QRectF(x, y, fw, fh), color);
    };
    // Both bands are as tall as their larger radius, and the smaller corner leaves a gap to fill.
    // With tl 4 and tr 16 the top band is 16 high, and a strip 4 wide and 12 high goes under the
    // left corner.
    const qreal top = qMax(tl, tr), bottom = qMax(bl, br);
    // The rectangles and corners tile the box without overlapping; with a translucent colour, an
    // overlap would be blended twice and show darker.
    fill(0, top, w, h - top - bottom);
    fill(tl, 0, w - tl - tr, top);
    fill(0, tl, tl, top - tl);
    fill(w - tr, tr, tr, top - tr);
    fill(bl, h - bottom, w - bl - br, bottom);
    fill(0, h - bottom, bl, bottom - bl);
    fill(w - br, h - bottom, br, bottom - br);
  }
};

}  // namespace

BubbleShape::BubbleShape(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setFlag(ItemHasContents);
  connect(this, &BubbleShape::changed, this, [this] { update(); });
}

std::array<qreal, 4> BubbleShape::cornerRadii(const QSizeF& size, qreal radius, qreal topLeft, qreal bottomLeft) {
  // The lower bound keeps the limit valid for qBound when the size is negative. A 100 x 20 box
  // with radius 16 gets corners of 10.
  const qreal most = qMax<qreal>(0, qMin(size.width(), size.height()) / 2);
  const auto clamp = [&](qreal r) { return qBound<qreal>(0, r, most); };
  return {clamp(topLeft < 0 ? radius : topLeft), clamp(radius), clamp(radius),
          clamp(bottomLeft < 0 ? radius : bottomLeft)};
}

void BubbleShape::setValue(qreal& field, qreal value) {
  // The shift by 1 makes the relative comparison usable near 0. The sign is compared apart,
  // because a negative value means "use the general radius" and 0 means a square corner.
  if (qFuzzyCompare(field + 1, value + 1) && (field < 0) == (value < 0)) return;
  field = value;
  emit changed();
}

void BubbleShape::setColor(const QColor& c) {
  if (c == color_) return;
  color_ = c;
  emit changed();
}
void BubbleShape::setRadius(qreal r) { setValue(radius_, r); }
void BubbleShape::setTopLeftRadius(qreal r) { setValue(topLeft_, r); }
void BubbleShape::setBottomLeftRadius(qreal r) { setValue(bottomLeft_, r); }

void BubbleShape::paint(QPainter* painter) {
  if (color_.alpha() == 0) return;
  const auto [tl, tr, br, bl] = cornerRadii(size(), radius_, topLeft_, bottomLeft_);
  const qreal w = width(), h = height();
  // Runs clockwise from the end of the top left corner. Qt counts angles counter-clockwise, hence
  // the sweeps of -90.
  QPainterPath path;
  path.moveTo(tl, 0);
  path.lineTo(w - tr, 0);
  path.arcTo(QRectF(w - 2 * tr, 0, 2 * tr, 2 * tr), 90, -90);
  path.lineTo(w, h - br);
  path.arcTo(QRectF(w - 2 * br, h - 2 * br, 2 * br, 2 * br), 0, -90);
  path.lineTo(bl, h);
  path.arcTo(QRectF(0, h - 2 * bl, 2 * bl, 2 * bl), 270, -90);
  path.lineTo(0, tl);
  path.arcTo(QRectF(0, 0, 2 * tl, 2 * tl), 180, -90);
  path.closeSubpath();
  painter->setRenderHint(QPainter::Antialiasing);
  painter->fillPath(path, color_);
}

QSGNode* BubbleShape::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
  QQuickWindow* w = window();
  if (QSGNode* node = design::updateScenePaintedNode<BubbleScene>(w, old, [&](BubbleScene& out) {
        out.size = size();
        out.color = color_;
        out.dpr = w->effectiveDevicePixelRatio();
        out.radii = cornerRadii(size(), radius_, topLeft_, bottomLeft_);
        // Needs radii, dpr and the colour settled above.
        for (size_t i = 0; i < 4; ++i)
          out.discs[i] = out.radii[i] > 0 && color_.alpha() > 0 ? design::discPicture(color_, 2 * out.radii[i], out.dpr) : QImage();
        if (color_.alpha() == 0) out.color = Qt::transparent;
      }))
    return node;
  return design::atlasPictureNode(*this, old);
}

}  // namespace korvella::im
