#include "kvl_design/src/components/painted/shadow_edges.h"

#include <QtCore/QHash>
#include <QtCore/QMutex>
#include <QtCore/QtMath>
#include <QtGui/QPainter>
#include <QtQuick/QQuickWindow>

#include <algorithm>
#include <cmath>

#include "kvl_design/src/components/painted/scene_painter.h"

namespace korvella::design {

namespace {

// One rounded rectangle as the software scene's rectangle node fills it: the corners from a picture of the disc of
// its whole-pixel radius, the rest as three plain rectangles, none antialiased; placed by its item's position,
// which the scene keeps in single precision.
void fillSoftRectangle(QPainter& p, QPointF at, QSizeF size, qreal radius, const QColor& color, qreal dpr) {
  p.save();
  p.setTransform(QTransform::fromTranslate(float(at.x()), float(at.y())), false);
  p.setRenderHint(QPainter::Antialiasing, false);
  const QRect rect = QRectF(QPointF(0, 0), size).toAlignedRect();
  const int r = qFloor(qMin(qMin(rect.width(), rect.height()) * 0.5, radius));
  if (r > 0) drawCorners(p, QRectF(rect), r, cornerPicture(color, r, dpr));
  if (color.alpha() > 0) fillBetweenCorners(p, QRectF(rect), r, color);
  p.restore();
}

struct StackGeometry {
  int pad = 0;
  std::vector<QRect> bands;  // in the stack's coordinates, the box at (pad, pad)
};

// The stack's room and the bands around an opaque box, as KvlShadowBox works them out.
StackGeometry stackGeometry(const BoxShadow& s, QSizeF size, qreal radius) {
  StackGeometry g;
  const qreal ox = s.offset().x(), oy = s.offset().y();
  g.pad = qCeil(s.blurRadius() / 2 + std::abs(s.spreadRadius()) + std::max(std::abs(ox), std::abs(oy))) + 1;
  const int p = g.pad, w = qCeil(size.width()), h = qCeil(size.height());
  const qreal grow = s.blurRadius() / 2 + s.spreadRadius();
  const auto reach = [&](qreal d) { return std::min(p, std::max(0, qCeil(grow + d) + 1)); };
  const int l = reach(-ox), r = reach(ox), t = reach(-oy), b = reach(oy);
  const int c = qCeil(std::min({radius, w / 2.0, h / 2.0}));
  const int left = p - l, right = p + w + r;
  const int topEnd = p + c, bottomStart = std::max(topEnd, p + h - c);
  for (const QRect& band : {QRect(left, p - t, right - left, t + c), QRect(left, bottomStart, right - left, p + h + b - bottomStart),
                            QRect(left, topEnd, l + c, bottomStart - topEnd),
                            QRect(p + w - c, topEnd, r + c, bottomStart - topEnd)})
    if (band.width() > 0 && band.height() > 0) g.bands.push_back(band);
  return g;
}

// One band as a layer of the stack renders it: the stack drawn into a clear picture of the band through a window
// turned upside down, turned back as the layer is shown.
QImage bandPicture(const BoxShadow& s, QSizeF size, qreal radius, const QRect& band, qreal dpr) {
  QImage picture(qCeil(band.width() * dpr), qCeil(band.height() * dpr), QImage::Format_ARGB32_Premultiplied);
  picture.setDevicePixelRatio(dpr);
  picture.fill(Qt::transparent);
  {
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setWindow(QRect(int(band.left() * dpr), int((band.top() + band.height()) * dpr), int(band.width() * dpr),
                      int(-band.height() * dpr)));
    const StackGeometry g = stackGeometry(s, size, radius);
    const QColor c = s.color();
    const QColor each = QColor::fromRgbF(c.redF(), c.greenF(), c.blueF(), c.alphaF() / 6);
    for (int i = 0; i < ShadowEdges::kEdges; ++i) {
      const qreal grow = s.blurRadius() * i / 14 + s.spreadRadius();
      fillSoftRectangle(p, QPointF(g.pad + s.offset().x() - grow, g.pad + s.offset().y() - grow),
                        QSizeF(size.width() + 2 * grow, size.height() + 2 * grow), radius + grow, each, dpr);
    }
  }
  return picture.mirrored(false, true);
}

struct BandsKey {
  QRgb color;
  qreal dx, dy, blur, spread, width, height, radius, dpr;
  bool operator==(const BandsKey&) const = default;
};
size_t qHash(const BandsKey& k, size_t seed = 0) {
  return qHashMulti(seed, k.color, k.dx, k.dy, k.blur, k.spread, k.width, k.height, k.radius, k.dpr);
}

// Bands by what they were drawn from: every box of a size and shadow draws the same pixels.
struct BandStore {
  QMutex lock;
  QHash<BandsKey, std::vector<ShadowEdges::Band>> bands;
};
BandStore& bandStore() {
  static BandStore& store = *new BandStore;
  return store;
}

}  // namespace

std::vector<ShadowEdges::Band> ShadowEdges::bands(const BoxShadow& shadow, QSizeF size, qreal radius, qreal dpr) {
  if (size.isEmpty() || shadow.color().alpha() == 0) return {};
  const BandsKey key{shadow.color().rgba(), shadow.offset().x(), shadow.offset().y(), shadow.blurRadius(),
                     shadow.spreadRadius(), size.width(), size.height(), radius, dpr};
  BandStore& store = bandStore();
  {
    const QMutexLocker locked(&store.lock);
    if (const auto it = store.bands.constFind(key); it != store.bands.constEnd()) return *it;
  }
  const StackGeometry g = stackGeometry(shadow, size, radius);
  std::vector<Band> made;
  for (const QRect& band : g.bands)
    made.push_back({QPointF(band.x() - g.pad, band.y() - g.pad), bandPicture(shadow, size, radius, band, dpr)});
  const QMutexLocker locked(&store.lock);
  // A few boxes' worth is what pays.
  if (store.bands.size() >= 32) store.bands.clear();
  store.bands.insert(key, made);
  return made;
}

struct ShadowEdgesScene {
  QSizeF size;
  QRectF bounds;
  std::vector<ShadowEdges::Band> bands;

  void draw(QPainter& painter) const {
    painter.save();
    // As a layer's image is shown: smoothly, without antialiased edges.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const ShadowEdges::Band& band : bands) {
      const QSizeF logical = band.picture.deviceIndependentSize();
      painter.drawImage(QRectF(band.at, logical), band.picture, QRectF(band.picture.rect()));
    }
    painter.restore();
  }
};

ShadowEdges::ShadowEdges(QQuickItem* parent) : QQuickPaintedItem(parent) {}

void ShadowEdges::setShadow(const BoxShadow& value) {
  if (value == shadow_) return;
  shadow_ = value;
  update();
  emit changed();
}

void ShadowEdges::setRadius(qreal value) {
  if (value == radius_) return;
  radius_ = value;
  update();
  emit changed();
}

void ShadowEdges::geometryChange(const QRectF& next, const QRectF& old) {
  QQuickPaintedItem::geometryChange(next, old);
  if (next.size() != old.size()) update();
}

void ShadowEdges::paint(QPainter* painter) {
  ShadowEdgesScene{size(), {}, bands(shadow_, size(), radius_, window() ? window()->effectiveDevicePixelRatio() : 1)}
      .draw(*painter);
}

QSGNode* ShadowEdges::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
  if (QSGNode* node = updateScenePaintedNode<ShadowEdgesScene>(window(), old, [&](ShadowEdgesScene& out) {
        out.size = size();
        out.bands = bands(shadow_, size(), radius_, window()->effectiveDevicePixelRatio());
        QRectF bounds;
        for (const Band& band : out.bands) bounds |= QRectF(band.at, band.picture.deviceIndependentSize());
        out.bounds = bounds;
      }))
    return node;
  // Under another renderer the owner's shader shadow stands in its place.
  delete old;
  return nullptr;
}

}  // namespace korvella::design
