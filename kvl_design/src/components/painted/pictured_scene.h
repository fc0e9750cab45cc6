// A painted item's node under the software renderer that draws the item's scene through a picture of it, as
// softwarePictureNode does (antialiased text blends on a transparent picture, not as it would straight on the
// scene), but paints the picture only when a frame draws the node: the rows a list builds beyond its viewport
// never paint, and a row changed twice between frames paints once. A scene with a `paintedWidth()` (how far from
// its left edge it paints, in item units) gets a picture only that wide.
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
    const QSize pixels(qCeil(size.width() * dpr), qCeil(size.height() * dpr));
    if (stale) {
      stale = false;
      // A scene that names how far from the left it paints gets a picture that wide: the rest would stay clear,
      // and a list's rows mostly paint a short name at the left of a wide row.
      QSize painted = pixels;
      if constexpr (requires { scene.paintedWidth(); })
        painted.setWidth(qBound(0, qCeil(scene.paintedWidth() * dpr), pixels.width()));
      if (painted.isEmpty()) {
        picture = QImage();
      } else {
        if (picture.size() != painted) picture = QImage(painted, QImage::Format_ARGB32_Premultiplied);
        picture.setDevicePixelRatio(dpr);
        picture.fill(Qt::transparent);
        QPainter p(&picture);
        p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        scene.draw(p);
      }
    }
    // Where the whole picture would lie, cut as the picture is: each picture pixel covers what it did whole.
    if (!picture.isNull())
      painter.drawImage(QRectF(0, 0, size.width() * picture.width() / pixels.width(), size.height()), picture);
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
