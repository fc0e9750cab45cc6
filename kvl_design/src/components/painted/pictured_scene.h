// A painted item's node under the software renderer that draws the item's scene through a picture of it, as
// softwarePictureNode does (antialiased text blends on a transparent picture, not as it would straight on the
// scene), but paints the picture only when a frame draws the node: the rows a list builds beyond its viewport
// never paint, and a row changed twice between frames paints once. A scene with a `paintedWidth()` (how far from
// its left edge it paints, in item units) gets a picture only that wide. A scene with a `pictureKey(size, dpr,
// paintedWidth)` (everything its pixels depend on) and a static `pictures()` (a PictureStore of that key)
// takes a picture painted before for the same key instead of painting its own.
#pragma once

#include <QtCore/QHash>
#include <QtCore/QMutex>
#include <QtCore/QtMath>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtQuick/QQuickPaintedItem>
#include <QtQuick/QQuickWindow>
#include <QtQuick/QSGRendererInterface>

#include "kvl_design/src/components/painted/scene_painter.h"

namespace korvella::design {

// Pictures by what they were painted from, shared by the items that look alike: a list made afresh, or rows made
// again as it scrolls back, blend the pictures they had instead of allocating, clearing and painting new ones.
// Emptied when full: a few screens' worth of rows is what pays.
template <typename Key>
class PictureStore {
 public:
  explicit PictureStore(qsizetype capacity) : capacity_(capacity) {}
  QImage find(const Key& key) {
    const QMutexLocker locked(&lock_);
    const auto it = pictures_.constFind(key);
    return it == pictures_.constEnd() ? QImage() : *it;
  }
  void keep(Key key, const QImage& picture) {
    const QMutexLocker locked(&lock_);
    if (pictures_.size() >= capacity_) pictures_.clear();
    pictures_.insert(std::move(key), picture);
  }

 private:
  // Items paint on the render thread, and each window may have its own.
  QMutex lock_;
  QHash<Key, QImage> pictures_;
  qsizetype capacity_;
};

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
      } else if constexpr (requires { Scene::pictures(); }) {
        auto key = scene.pictureKey(size, dpr, painted.width());
        picture = Scene::pictures().find(key);
        if (picture.isNull()) {
          picture = QImage(painted, QImage::Format_ARGB32_Premultiplied);
          paint();
          Scene::pictures().keep(std::move(key), picture);
        }
      } else {
        if (picture.size() != painted) picture = QImage(painted, QImage::Format_ARGB32_Premultiplied);
        paint();
      }
    }
    // Where the whole picture would lie, cut as the picture is: each picture pixel covers what it did whole.
    if (!picture.isNull())
      painter.drawImage(QRectF(0, 0, size.width() * picture.width() / pixels.width(), size.height()), picture);
  }

 private:
  void paint() const {
    picture.setDevicePixelRatio(dpr);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    scene.draw(p);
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
