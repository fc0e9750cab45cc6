// A painted item's node under the software renderer that draws the item's scene through a picture of it, as
// softwarePictureNode does (antialiased text blends on a transparent picture, not as it would straight on the
// scene), but paints the picture only when a frame draws the node: the rows a list builds beyond its viewport
// never paint, and a row changed twice between frames paints once.
#pragma once

#include <QtCore/QtMath>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtQuick/QQuickPaintedItem>
#include <QtQuick/QQuickWindow>
#include <QtQuick/QSGRendererInterface>

#include "kvl_design/src/components/painted/scene_painter.h"

namespace korvella::design {

// `scene` (a `draw(QPainter&) const`) as the last sync left it, and its picture.
template <typename Scene>
struct PicturedScene {
  Scene scene;
  QSizeF size;
  qreal dpr = 1;
  mutable QImage picture;
  mutable bool stale = true;

  void draw(QPainter& painter) const {
    if (stale) {
      stale = false;
      const QSize pixels(qCeil(size.width() * dpr), qCeil(size.height() * dpr));
      if (pixels.isEmpty()) {
        picture = QImage();
      } else {
        if (picture.size() != pixels) picture = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        picture.setDevicePixelRatio(dpr);
        picture.fill(Qt::transparent);
        QPainter p(&picture);
        p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        scene.draw(p);
      }
    }
    if (!picture.isNull()) painter.drawImage(QRectF(QPointF(0, 0), size), picture);
  }
};

// The node of `item`, its scene brought up to date by `update(Scene&)` as the scene syncs (the node keeps its
// scene from one sync to the next, so the lines in it keep their shapes); null under any other renderer, where
// the caller keeps QQuickPaintedItem's own node.
template <typename Scene, typename Update>
QSGNode* updatePicturedSceneNode(QQuickPaintedItem& item, QSGNode* old, Update&& update) {
  QQuickWindow* window = item.window();
  return updateScenePaintedNode<PicturedScene<Scene>>(window, old, [&](PicturedScene<Scene>& pictured) {
    update(pictured.scene);
    pictured.size = item.size();
    pictured.dpr = window->effectiveDevicePixelRatio();
    pictured.stale = true;
  });
}

}  // namespace korvella::design
