#include "kvl_design/src/components/painted/atlas_picture_node.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtQuick/QQuickPaintedItem>
#include <QtQuick/QQuickWindow>
#include <QtQuick/QSGImageNode>

namespace korvella::design {

QSGNode* atlasPictureNode(QQuickPaintedItem& item, QSGNode* old) {
  QQuickWindow* window = item.window();
  // The item's own node takes its size to whole pixels, and its texture that size at the window's pixel ratio.
  const QSize size(qRound(item.width()), qRound(item.height()));
  const QSize pixels = size * (window ? window->effectiveDevicePixelRatio() : 1);
  if (!window || size.isEmpty() || pixels.isEmpty()) {
    delete old;
    return nullptr;
  }
  auto* node = static_cast<QSGImageNode*>(old);
  if (!node) {
    node = window->createImageNode();
    node->setOwnsTexture(true);
  }
  // Painted as the item's own node paints it, so the pixels are the same: the whole picture filled with the
  // item's fill colour, then the item's painting over it, scaled from item units to pixels.
  QImage picture(pixels, QImage::Format_ARGB32_Premultiplied);
  {
    QPainter painter(&picture);
    if (item.antialiasing())
      painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    painter.scale(qreal(pixels.width()) / size.width(), qreal(pixels.height()) / size.height());
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(QRect(QPoint(0, 0), size), item.fillColor());
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    item.paint(&painter);
  }
  QQuickWindow::CreateTextureOptions options = QQuickWindow::TextureCanUseAtlas;
  if (!item.opaquePainting()) options |= QQuickWindow::TextureHasAlphaChannel;
  // The atlas keeps no copy of the picture once it is uploaded.
  node->setTexture(window->createTextureFromImage(picture, options));
  node->setFiltering(item.smooth() ? QSGTexture::Linear : QSGTexture::Nearest);
  node->setRect(QRectF(QPointF(0, 0), size));
  node->setSourceRect(QRectF(QPointF(0, 0), pixels));
  return node;
}

}  // namespace korvella::design
