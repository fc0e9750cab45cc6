#include "app/components/im/src/bubble_shape.h"

#include <QtCore/QHash>
#include <QtCore/QMutex>
#include <QtCore/QtMath>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtQuick/QQuickWindow>
#include <QtQuick/QSGRenderNode>
#include <QtQuick/QSGRendererInterface>

#include "app/components/im/src/scene_painter.h"

namespace korvella::im {

namespace {

// A disc of twice the radius, antialiased on a transparent surface: its quarters are the box's corners. One per
// radius, colour and pixel ratio, shared by every bubble (they may paint on several render threads).
QImage cornerPicture(int radius, const QColor& color, qreal dpr) {
  static QMutex lock;
  static QHash<QString, QImage> pictures;
  const QString key = QString::number(radius) + QLatin1Char('/') + QString::number(color.rgba(), 16) +
                      QLatin1Char('@') + QString::number(dpr);
  const QMutexLocker locked(&lock);
  auto it = pictures.find(key);
  if (it != pictures.end()) return *it;
  if (pictures.size() > 64) pictures.clear();
  QImage picture(qCeil(2 * radius * dpr), qCeil(2 * radius * dpr), QImage::Format_ARGB32_Premultiplied);
  picture.setDevicePixelRatio(dpr);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  p.drawRoundedRect(QRectF(0, 0, 2 * radius, 2 * radius), radius, radius);
  p.end();
  return *pictures.insert(key, picture);
}

// One rounded box on whole pixels: its corners from the shared disc, the rest filled.
void drawBox(QPainter& painter, const QRect& box, qreal wantedRadius, const QColor& color, qreal dpr) {
  if (box.isEmpty() || color.alpha() == 0) return;
  const int r = qFloor(qMin(qMin(box.width(), box.height()) * 0.5, wantedRadius));
  if (r <= 0) {
    painter.fillRect(box, color);
    return;
  }
  const QImage corners = cornerPicture(r, color, dpr);
  const qreal p = r * dpr;
  const int x = box.x(), y = box.y(), w = box.width(), h = box.height();
  painter.drawImage(QRectF(x, y, r, r), corners, QRectF(0, 0, p, p));
  painter.drawImage(QRectF(x + w - r, y, r, r), corners, QRectF(p, 0, p, p));
  painter.drawImage(QRectF(x, y + h - r, r, r), corners, QRectF(0, p, p, p));
  painter.drawImage(QRectF(x + w - r, y + h - r, r, r), corners, QRectF(p, p, p, p));
  painter.fillRect(QRect(x + r, y, w - 2 * r, h), color);
  painter.fillRect(QRect(x, y + r, r, h - 2 * r), color);
  painter.fillRect(QRect(x + w - r, y + r, r, h - 2 * r), color);
}

struct Boxes {
  QSize size;
  QColor color;
  qreal radius = 0, topLeft = 0, bottomLeft = 0;
};

// The box, then the tight corners' patches over it.
void drawBoxes(QPainter& painter, const Boxes& b, qreal dpr) {
  drawBox(painter, QRect(QPoint(0, 0), b.size), b.radius, b.color, dpr);
  if (b.topLeft < b.radius) drawBox(painter, QRect(0, 0, 12, 12), b.topLeft, b.color, dpr);
  if (b.bottomLeft < b.radius) drawBox(painter, QRect(0, b.size.height() - 12, 12, 12), b.bottomLeft, b.color, dpr);
}

class BubbleNode : public QSGRenderNode {
 public:
  explicit BubbleNode(QQuickWindow* window) : window_(window) {}
  Boxes boxes;
  StateFlags changedStates() const override { return {}; }
  RenderingFlags flags() const override { return BoundedRectRendering; }
  QRectF rect() const override { return {QPointF(0, 0), QSizeF(boxes.size)}; }
  void render(const RenderState* state) override {
    QPainter* painter = scenePainter(window_, *this, state);
    if (!painter) return;
    const QPainter::RenderHints hints = painter->renderHints();
    painter->setRenderHint(QPainter::Antialiasing);
    drawBoxes(*painter, boxes, painter->device()->devicePixelRatio());
    painter->setRenderHints(hints);
  }

 private:
  QQuickWindow* window_;
};

}  // namespace

BubbleShape::BubbleShape(QQuickItem* parent) : QQuickPaintedItem(parent) { setAntialiasing(true); }

void BubbleShape::paint(QPainter* painter) {
  drawBoxes(*painter, {QRectF(QPointF(0, 0), size()).toAlignedRect().size(), color_, radius_, topLeftRadius_, bottomLeftRadius_},
            painter->device()->devicePixelRatio());
}

QSGNode* BubbleShape::updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) {
  QQuickWindow* w = window();
  if (!w || w->rendererInterface()->graphicsApi() != QSGRendererInterface::Software)
    return QQuickPaintedItem::updatePaintNode(old, data);
  auto* node = static_cast<BubbleNode*>(old);
  if (!node) node = new BubbleNode(w);
  node->boxes = {QRectF(QPointF(0, 0), size()).toAlignedRect().size(), color_, radius_, topLeftRadius_, bottomLeftRadius_};
  node->markDirty(QSGNode::DirtyMaterial);
  return node;
}

}  // namespace korvella::im
