/*
 * Paints a QQuickPaintedItem into an image held by a scene graph node, which then draws that image
 * whenever the scene renders. The image is filled when softwarePictureNode() runs, so render()
 * only copies it out and does not call the item's paint(). The node is made on the first call and
 * reused through `old` afterwards.
 */
#include "kvl_design/src/components/painted/software_picture_node.h"

#include "kvl_design/src/components/painted/scene_painter.h"

#include <QtCore/QtMath>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtQuick/QQuickPaintedItem>
#include <QtQuick/QQuickWindow>
#include <QtQuick/QSGRenderNode>
#include <QtQuick/QSGRendererInterface>

namespace korvella::design {

namespace {

class PictureNode : public QSGRenderNode {
 public:
  explicit PictureNode(QQuickWindow* window) : window_(window) {}
  QImage picture;
  QSizeF size;
  StateFlags changedStates() const override { return {}; }
  RenderingFlags flags() const override { return BoundedRectRendering; }
  QRectF rect() const override { return {QPointF(0, 0), size}; }
  void render(const RenderState* state) override {
    if (picture.isNull()) return;
    QPainter* painter = scenePainter(window_, *this, state);
    if (!painter) return;
    painter->drawImage(QRectF(QPointF(0, 0), size), picture);
  }

 private:
  QQuickWindow* window_;
};

}  // namespace

QSGNode* softwarePictureNode(QQuickPaintedItem& item, QSGNode* old) {
  QQuickWindow* window = item.window();
  if (!window || window->rendererInterface()->graphicsApi() != QSGRendererInterface::Software) return nullptr;
  // The cast is unchecked, so `old` must be null or a node this function returned earlier.
  auto* node = static_cast<PictureNode*>(old);
  if (!node) node = new PictureNode(window);
  const qreal dpr = window->effectiveDevicePixelRatio();
  // Rounding up keeps a part pixel: 10.5 wide at a ratio of 1.5 is 15.75, so 16 pixels.
  const QSize pixels(qCeil(item.width() * dpr), qCeil(item.height() * dpr));
  if (pixels.isEmpty()) {
    node->picture = QImage();
  } else {
    if (node->picture.size() != pixels) node->picture = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    node->picture.setDevicePixelRatio(dpr);
    // A new image has undefined pixels and a reused one still holds the last painting.
    node->picture.fill(Qt::transparent);
    QPainter painter(&node->picture);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    item.paint(&painter);
  }
  node->size = item.size();
  // The size may be unchanged, so the renderer has to be told that the contents are new.
  node->markDirty(QSGNode::DirtyMaterial);
  return node;
}

}  // namespace korvella::design
