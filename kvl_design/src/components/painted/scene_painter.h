// Items that draw straight with the software scene's painter, as its own nodes do, instead of through a picture:
// a picture on a transparent surface blends antialiased edges differently from the nodes they stand in for.
#pragma once

#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtQuick/QQuickWindow>
#include <QtQuick/QSGRenderNode>
#include <QtQuick/QSGRendererInterface>

#include <functional>

class QPainter;

class QPainter;

namespace korvella::design {

// The picture of `kind` for the colour, size and pixel ratio: made by `make` the first time it is asked for and
// shared by every item after (items may paint on several render threads). Pictures are filed under the colour's
// 8-bit value, so `make` draws from that value, which it is given: colours that round alike (translucent ones, or
// one easing past a colour at rest) would otherwise share the drawing of whichever was asked for first.
QImage sharedPicture(char kind, const QColor& color, qreal size, qreal dpr,
                     const std::function<QImage(const QColor& drawn)>& make);
// A disc of the colour, `diameter` across, antialiased as a Rectangle node of that radius draws a round one on a
// transparent surface, to be laid on the scene. One picture per colour, size and pixel ratio, shared by every item
// (items may paint on several render threads).
QImage discPicture(const QColor& color, qreal diameter, qreal dpr = 1);
// A square of the colour, `side` across with corners of `radius`, drawn the same way; made anew on each call (the
// caller keeps the ones it reuses).
QImage roundedSquarePicture(const QColor& color, qreal side, qreal radius, qreal dpr = 1);

// A rounded rectangle's corner as the software scene's rectangle node makes it, `radius` across each quarter: a disc
// of the fill, over a disc of the border one `pen` wide when there is one; the same picture makes the four corners.
QImage cornerPicture(const QColor& fill, qreal radius, qreal dpr, const QColor& border = Qt::transparent, qreal pen = 0);
// Lays `corner` (a `cornerPicture` of `radius`) on the four corners of `rect`, as the rectangle node does: the
// whole picture when the corners meet across both sides.
void drawCorners(QPainter& painter, const QRectF& rect, qreal radius, const QImage& corner);
// The rest of a rounded rectangle's inside, as the rectangle node fills it with plain rectangles: the middle
// column and the two sides between the corners.
void fillBetweenCorners(QPainter& painter, const QRectF& rect, qreal radius, const QColor& color);

// The scene's painter set up for `node`: its place, opacity and clip, within the region the scene repaints
// (drawn again over its own pixels, antialiased edges would darken). Null when the window draws otherwise.
QPainter* scenePainter(QQuickWindow* window, const QSGRenderNode& node, const QSGRenderNode::RenderState* state);

// The node of such an item: `scene` is what the item draws (its `size` and a `draw(QPainter&) const`), copied
// when the scene syncs, so the render pass reads no item. A scene that draws past its size (glyphs reaching out of
// their line) names the whole area it draws as `bounds`: the renderer repaints only there.
template <typename Scene>
class ScenePaintedNode : public QSGRenderNode {
 public:
  explicit ScenePaintedNode(QQuickWindow* window) : window_(window) {}
  Scene scene;
  StateFlags changedStates() const override { return {}; }
  // A scene that covers its whole area with opaque pixels says so with `opaque`: the renderer then leaves out
  // what it would paint beneath (the window's clear colour among it).
  RenderingFlags flags() const override {
    if constexpr (requires { scene.opaque; })
      return scene.opaque ? BoundedRectRendering | OpaqueRendering : BoundedRectRendering;
    else
      return BoundedRectRendering;
  }
  QRectF rect() const override {
    if constexpr (requires { scene.bounds; })
      return scene.bounds;
    else
      return {QPointF(0, 0), scene.size};
  }
  void render(const RenderState* state) override {
    if (QPainter* painter = scenePainter(window_, *this, state)) scene.draw(*painter);
  }

 private:
  QQuickWindow* window_;
};

// An item's node under the software renderer, its scene brought up to date by `update(Scene&)` (the node keeps
// its scene from one sync to the next); null under any other renderer, where the caller keeps
// QQuickPaintedItem's own node.
template <typename Scene, typename Update>
QSGNode* updateScenePaintedNode(QQuickWindow* window, QSGNode* old, Update&& update) {
  if (!window || window->rendererInterface()->graphicsApi() != QSGRendererInterface::Software) return nullptr;
  auto* node = static_cast<ScenePaintedNode<Scene>*>(old);
  if (!node) node = new ScenePaintedNode<Scene>(window);
  update(node->scene);
  node->markDirty(QSGNode::DirtyMaterial);
  return node;
}

}  // namespace korvella::design
