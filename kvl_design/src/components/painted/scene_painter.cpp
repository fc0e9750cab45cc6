#include "kvl_design/src/components/painted/scene_painter.h"

#include <QtCore/QHash>
#include <QtCore/QMutex>
#include <QtCore/QtMath>
#include <QtGui/QPainter>
#include <QtQuick/QQuickWindow>
#include <QtQuick/QSGNode>
#include <QtQuick/QSGRendererInterface>

namespace korvella::design {

QImage sharedPicture(char kind, const QColor& color, qreal size, qreal dpr,
                     const std::function<QImage(const QColor& drawn)>& make) {
  static QMutex lock;
  static QHash<QString, QImage> pictures;
  const QString key = QLatin1Char(kind) + QString::number(color.rgba(), 16) + QLatin1Char('/') + QString::number(size) +
                      QLatin1Char('@') + QString::number(dpr);
  const QMutexLocker locked(&lock);
  if (const auto it = pictures.constFind(key); it != pictures.cend()) return *it;
  if (pictures.size() > 64) pictures.clear();
  return *pictures.insert(key, make(QColor::fromRgba(color.rgba())));
}

QImage discPicture(const QColor& color, qreal diameter, qreal dpr) {
  return sharedPicture('d', color, diameter, dpr,
                       [&](const QColor& drawn) { return roundedSquarePicture(drawn, diameter, diameter / 2, dpr); });
}

QImage roundedSquarePicture(const QColor& color, qreal side, qreal radius, qreal dpr) {
  QImage picture(qCeil(side * dpr), qCeil(side * dpr), QImage::Format_ARGB32_Premultiplied);
  picture.setDevicePixelRatio(dpr);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  p.drawRoundedRect(QRectF(0, 0, side, side), radius, radius);
  p.end();
  return picture;
}

QImage cornerPicture(const QColor& fill, qreal radius, qreal dpr, const QColor& border, qreal pen) {
  const int side = qRound(radius * 2 * dpr);
  QImage picture(side, side, QImage::Format_ARGB32_Premultiplied);
  picture.setDevicePixelRatio(dpr);
  picture.fill(Qt::transparent);
  if (side <= 0) return picture;
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.setPen(Qt::NoPen);
  const QRectF box(0, 0, radius * 2, radius * 2);
  if (pen > 0) {
    p.setBrush(border);
    p.drawRoundedRect(box, radius, radius);
  }
  if (radius > pen) {
    p.setBrush(fill);
    p.drawRoundedRect(box.marginsRemoved(QMarginsF(pen, pen, pen, pen)), radius, radius);
  }
  return picture;
}

void drawCorners(QPainter& painter, const QRectF& rect, qreal radius, const QImage& corner) {
  if (radius <= 0 || corner.isNull()) return;
  if (radius * 2 >= rect.width() && radius * 2 >= rect.height()) {
    painter.drawImage(rect, corner, QRectF(corner.rect()));
    return;
  }
  const qreal s = qRound(radius * corner.devicePixelRatio());
  const qreal x0 = rect.x(), y0 = rect.y(), x1 = rect.x() + rect.width(), y1 = rect.y() + rect.height();
  painter.drawImage(QRectF(QPointF(x0, y0), QPointF(x0 + radius, y0 + radius)), corner, QRectF(0, 0, s, s));
  painter.drawImage(QRectF(QPointF(x1 - radius, y0), QPointF(x1, y0 + radius)), corner, QRectF(s, 0, s, s));
  painter.drawImage(QRectF(QPointF(x0, y1 - radius), QPointF(x0 + radius, y1)), corner, QRectF(0, s, s, s));
  painter.drawImage(QRectF(QPointF(x1 - radius, y1 - radius), QPointF(x1, y1)), corner, QRectF(s, s, s, s));
}

void fillBetweenCorners(QPainter& painter, const QRectF& rect, qreal radius, const QColor& color) {
  if (radius <= 0) {
    painter.fillRect(rect, color);
    return;
  }
  const qreal x0 = rect.x(), y0 = rect.y(), x1 = rect.x() + rect.width(), y1 = rect.y() + rect.height();
  painter.fillRect(QRectF(QPointF(x0 + radius, y0), QPointF(x1 - radius, y1)), color);
  painter.fillRect(QRectF(QPointF(x0, y0 + radius), QPointF(x0 + radius, y1 - radius)), color);
  painter.fillRect(QRectF(QPointF(x1 - radius, y0 + radius), QPointF(x1, y1 - radius)), color);
}

QPainter* scenePainter(QQuickWindow* window, const QSGRenderNode& node, const QSGRenderNode::RenderState* state) {
  auto* painter = static_cast<QPainter*>(
      window->rendererInterface()->getResource(window, QSGRendererInterface::PainterResource));
  if (!painter) return nullptr;
  // The region is the node's share of what the scene repaints, within its clips: an empty one (a node scrolled
  // wholly out of a clipping view) has nothing to paint, and painting it unclipped would draw over the items
  // around the view.
  const QRegion* clip = state->clipRegion();
  if (clip && clip->isEmpty()) return nullptr;
  painter->setTransform(QTransform());
  if (clip) painter->setClipRegion(*clip, painter->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
  painter->setTransform(node.matrix()->toTransform());
  // The clipping items above the node (a list's bounds): the software renderer hands a render node neither a region
  // nor a clip list for a lone clip rectangle, and a row scrolled past the list's edge would draw beyond it. Each
  // clip node's rectangle is brought into the node's own space through the transforms between them (not from the
  // scene's root: a grabbed item's subtree is drawn from its own origin).
  QTransform toClip;
  for (const QSGNode* n = node.parent(); n; n = n->parent()) {
    if (n->type() == QSGNode::TransformNodeType) {
      toClip = toClip * static_cast<const QSGTransformNode*>(n)->matrix().toTransform();
    } else if (n->type() == QSGNode::ClipNodeType) {
      bool invertible = false;
      const QTransform back = toClip.inverted(&invertible);
      if (invertible)
        painter->setClipRect(back.mapRect(static_cast<const QSGClipNode*>(n)->clipRect()),
                             painter->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    }
  }
  painter->setOpacity(node.inheritedOpacity());
  return painter;
}

}  // namespace korvella::design
