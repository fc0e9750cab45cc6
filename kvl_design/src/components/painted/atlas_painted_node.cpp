/*
 * Paints the item into an image in memory, uploads that as a texture and shows it through an image
 * node kept from one call to the next. The old node must be null or one made here, as it is cast
 * unchecked.
 */
#include "kvl_design/src/components/painted/atlas_painted_node.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtQuick/QQuickPaintedItem>
#include <QtQuick/QQuickWindow>
#include <QtQuick/QSGImageNode>

namespace korvella::design {

QSGNode* updateAtlasPaintedNode(QQuickPaintedItem& item, QSGNode* old) {
  QQuickWindow* window = item.window();
  // In whole item units and device pixels, rounded as QQuickPaintedItem rounds them.
  const QSize size(qRound(item.width()), qRound(item.height()));
  // No window gives an empty size, so the early return also guards the later uses of window.
  const QSize pixels = window ? size * window->effectiveDevicePixelRatio() : QSize();
  if (pixels.isEmpty()) {
    delete old;
    return nullptr;
  }
  QImage picture(pixels, QImage::Format_ARGB32_Premultiplied);
  picture.fill(item.fillColor());
  {
    // The block ends the painter before the picture is uploaded.
    QPainter painter(&picture);
    if (item.antialiasing())
      painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    // Taken from the rounded sizes, so the painting fills the picture: 33 units at ratio 1.5 make
    // 50 pixels, a scale of 50/33.
    painter.scale(pixels.width() / qreal(size.width()), pixels.height() / qreal(size.height()));
    item.paint(&painter);
  }
  auto* node = static_cast<QSGImageNode*>(old);
  if (!node) {
    node = window->createImageNode();
    node->setOwnsTexture(true);
  }
  QQuickWindow::CreateTextureOptions options = QQuickWindow::TextureCanUseAtlas;
  if (!item.opaquePainting()) options |= QQuickWindow::TextureHasAlphaChannel;
  // The node lets the last texture go, and with it the picture's place in the atlas.
  node->setTexture(window->createTextureFromImage(picture, options));
  node->setFiltering(item.smooth() ? QSGTexture::Linear : QSGTexture::Nearest);
  node->setRect(QRectF(QPointF(0, 0), QSizeF(size)));
  node->setSourceRect(QRectF(QPointF(0, 0), QSizeF(pixels)));
  return node;
}

}  // namespace korvella::design
