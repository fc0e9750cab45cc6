#include "kvl_design/src/components/painted/scene_painter.h"

#include <QtCore/QHash>
#include <QtCore/QMutex>
#include <QtCore/QtMath>
#include <QtGui/QPainter>
#include <QtQuick/QQuickWindow>
#include <QtQuick/QSGNode>
#include <QtQuick/QSGRendererInterface>

namespace korvella::design {

QImage sharedPicture(char kind, const QColor& color, qreal size, qreal dpr, const std::function<QImage()>& make) {
  static QMutex lock;
  static QHash<QString, QImage> pictures;
  const QString key = QLatin1Char(kind) + QString::number(color.rgba(), 16) + QLatin1Char('/') + QString::number(size) +
                      QLatin1Char('@') + QString::number(dpr);
  const QMutexLocker locked(&lock);
  if (const auto it = pictures.constFind(key); it != pictures.cend()) return *it;
  if (pictures.size() > 64) pictures.clear();
  return *pictures.insert(key, make());
}

QImage discPicture(const QColor& color, qreal diameter, qreal dpr) {
  return sharedPicture('d', color, diameter, dpr,
                       [&] { return roundedSquarePicture(color, diameter, diameter / 2, dpr); });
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
