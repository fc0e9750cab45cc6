#include "app/components/im/message_list/whole_repaint.h"

#include <QtQuick/QQuickWindow>
#include <QtQuick/QSGRenderNode>
#include <QtQuick/QSGRendererInterface>

namespace korvella::im {

namespace {

// Blended (never opaque, so it hides nothing below it) and empty.
class WholeNode : public QSGRenderNode {
 public:
  QSizeF size;
  StateFlags changedStates() const override { return {}; }
  RenderingFlags flags() const override { return BoundedRectRendering; }
  QRectF rect() const override { return {QPointF(0, 0), size}; }
  void render(const RenderState*) override {}
};

}  // namespace

WholeRepaint::WholeRepaint(QQuickItem* parent) : QQuickItem(parent) { setFlag(ItemHasContents); }

QSGNode* WholeRepaint::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
  // Other renderers repaint what they draw each frame without such a region.
  const QQuickWindow* w = window();
  if (!w || w->rendererInterface()->graphicsApi() != QSGRendererInterface::Software || size().isEmpty()) {
    delete old;
    return nullptr;
  }
  auto* node = static_cast<WholeNode*>(old);
  if (!node) node = new WholeNode;
  node->size = size();
  node->markDirty(QSGNode::DirtyMaterial);
  return node;
}

}  // namespace korvella::im
