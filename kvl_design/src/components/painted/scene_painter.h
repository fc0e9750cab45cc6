// Items that draw straight with the software scene's painter, as its own nodes do, instead of through a picture:
// a picture on a transparent surface blends antialiased edges differently from the nodes they stand in for.
#pragma once

#include <QtQuick/QSGRenderNode>

class QPainter;
class QQuickWindow;

namespace korvella::design {

// The scene's painter set up for `node`: its place, opacity and clip, within the region the scene repaints
// (drawn again over its own pixels, antialiased edges would darken). Null when the window draws otherwise.
QPainter* scenePainter(QQuickWindow* window, const QSGRenderNode& node, const QSGRenderNode::RenderState* state);

// The node of such an item: `scene` is what the item draws (its `size` and a `draw(QPainter&) const`), copied
// when the scene syncs, so the render pass reads no item.
template <typename Scene>
class ScenePaintedNode : public QSGRenderNode {
 public:
  explicit ScenePaintedNode(QQuickWindow* window) : window_(window) {}
  Scene scene;
  StateFlags changedStates() const override { return {}; }
  RenderingFlags flags() const override { return BoundedRectRendering; }
  QRectF rect() const override { return {QPointF(0, 0), scene.size}; }
  void render(const RenderState* state) override {
    if (QPainter* painter = scenePainter(window_, *this, state)) scene.draw(*painter);
  }

 private:
  QQuickWindow* window_;
};

}  // namespace korvella::design
