// A painted item's picture in the window's texture atlas: the pixels of the item's own node, in a texture that
// other atlas pictures share, so the renderer can merge their draws.
#include <gtest/gtest.h>

#include <QtGui/QPainter>
#include <QtQuick/QQuickPaintedItem>
#include <QtQuick/QQuickWindow>
#include <QtQuick/QSGImageNode>

#include "kvl_design/src/components/painted/atlas_picture_node.h"
#include "tools/testing/private_display.h"

namespace korvella::design {
namespace {

// Antialiased edges and text on a clear picture, at a size that is no whole number of pixels.
class Swatch : public QQuickPaintedItem {
 public:
  Swatch(QQuickItem* parent, bool atlas) : QQuickPaintedItem(parent), atlas_(atlas) { setAntialiasing(true); }
  void paint(QPainter* painter) override {
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(0x20, 0x90, 0x60, 0xc0));
    painter->drawRoundedRect(QRectF(1.5, 1.5, width() - 3, height() - 3), 9, 9);
    painter->setPen(Qt::white);
    painter->drawText(QRectF(0, 0, width(), height()), Qt::AlignCenter, QStringLiteral("Ag 12"));
  }
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override {
    if (!atlas_) return QQuickPaintedItem::updatePaintNode(old, data);
    QSGNode* node = atlasPictureNode(*this, old);
    texture = node ? static_cast<QSGImageNode*>(node)->texture() : nullptr;
    inAtlas = texture && texture->isAtlasTexture();
    key = texture ? texture->comparisonKey() : 0;
    return node;
  }
  QSGTexture* texture = nullptr;
  bool inAtlas = false;
  qint64 key = 0;

 private:
  bool atlas_;
};

TEST(AtlasPictureNode, DrawsTheItemsOwnPixelsFromOneSharedTexture) {
  KORVELLA_ON_PRIVATE_DISPLAY("AtlasPictureNode.DrawsTheItemsOwnPixelsFromOneSharedTexture");
  QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
  QQuickWindow window;
  window.setColor(Qt::white);
  window.resize(300, 120);
  Swatch own(window.contentItem(), false), first(window.contentItem(), true), second(window.contentItem(), true);
  for (Swatch* swatch : {&own, &first, &second}) swatch->setSize({90.4, 40.6});
  first.setX(100);
  second.setPosition({100, 60});
  const QImage frame = window.grabWindow();
  ASSERT_FALSE(frame.isNull());
  if (window.rendererInterface()->graphicsApi() != QSGRendererInterface::OpenGL) GTEST_SKIP() << "no OpenGL scene";
  EXPECT_EQ(frame.copy(100, 0, 92, 42), frame.copy(0, 0, 92, 42)) << "the pixels of the item's own node";
  EXPECT_EQ(frame.copy(100, 60, 92, 42), frame.copy(0, 0, 92, 42));
  EXPECT_TRUE(first.inAtlas);
  EXPECT_TRUE(second.inAtlas);
  EXPECT_EQ(first.key, second.key) << "one texture for both, so one draw";
}

}  // namespace
}  // namespace korvella::design
