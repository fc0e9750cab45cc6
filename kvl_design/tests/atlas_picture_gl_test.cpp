// A painted item's picture in the shared atlas draws as QQuickPaintedItem's own node draws it, and items of the
// atlas share one texture, so the renderer can merge them. It needs OpenGL, which the offscreen platform lacks:
// the cases run again in a child of this program on a private X display.
#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtQuick/QQuickPaintedItem>
#include <QtQuick/QQuickWindow>
#include <QtQuick/QSGImageNode>
#include <QtQuick/QSGTexture>
#include <QtTest/QTest>

#include <atomic>

#include "kvl_design/src/components/painted/atlas_picture_node.h"
#include "tools/testing/private_display.h"

namespace korvella::design {
namespace {

// Antialiased edges, translucent fill and text: what blends differently when a picture is painted or sampled
// otherwise.
class Swatch : public QQuickPaintedItem {
 public:
  explicit Swatch(bool atlas) : atlas_(atlas) { setAntialiasing(true); }
  QColor color{200, 40, 90, 170};
  std::atomic<bool> inAtlas{false};
  std::atomic<qint64> textureKey{0};

  void paint(QPainter* p) override {
    p->setPen(Qt::NoPen);
    p->setBrush(color);
    p->drawRoundedRect(QRectF(1.5, 1.5, width() - 3, height() - 3), 7, 7);
    p->setPen(QColor(20, 20, 20));
    p->drawText(QRectF(0, 0, width(), height()), Qt::AlignCenter, QStringLiteral("Ag 12 ✓"));
  }

 protected:
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override {
    if (!atlas_) return QQuickPaintedItem::updatePaintNode(old, data);
    QSGNode* node = atlasPictureNode(*this, old);
    if (node) {
      const QSGTexture* texture = static_cast<QSGImageNode*>(node)->texture();
      inAtlas = texture->isAtlasTexture();
      textureKey = texture->comparisonKey();
    }
    return node;
  }

 private:
  bool atlas_;
};

// How many pixels two shots of the window differ in; -1 when their sizes do.
int differingPixels(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return -1;
  const QImage x = a.convertToFormat(QImage::Format_ARGB32), y = b.convertToFormat(QImage::Format_ARGB32);
  int n = 0;
  for (int row = 0; row < x.height(); ++row)
    for (int col = 0; col < x.width(); ++col) n += x.pixel(col, row) != y.pixel(col, row);
  return n;
}

// Under OpenGL, in a child of this program on a private display.
bool runsUnderOpenGL(const char* name) {
  switch (korvella::testing::runOnPrivateDisplay(name)) {
    case korvella::testing::PrivateDisplay::here:
      QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
      return true;
    case korvella::testing::PrivateDisplay::noXvfb:
      ADD_FAILURE() << "no Xvfb";
      return false;
    case korvella::testing::PrivateDisplay::inChild:
      return false;
  }
  return false;
}

TEST(AtlasPictureNode, UnderOpenGLDrawsAsThePaintedItemsOwnNodeAndSharesTheAtlas) {
  if (!runsUnderOpenGL("AtlasPictureNode.UnderOpenGLDrawsAsThePaintedItemsOwnNodeAndSharesTheAtlas")) return;
  QQuickWindow window;
  window.resize(640, 480);
  window.setColor(QColor(240, 236, 228));
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  ASSERT_EQ(window.rendererInterface()->graphicsApi(), QSGRendererInterface::OpenGL);

  struct Case {
    const char* name;
    QPointF at;
    QSizeF size;
    bool fitsTheAtlas;
  };
  // The window's atlas takes pictures under 512 pixels a side.
  const Case cases[] = {
      {"whole pixels", {10, 10}, {120, 40}, true},
      {"between pixels", {10.4, 20.6}, {120.6, 40.4}, true},
      {"too large for the atlas", {4, 300}, {600, 36}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Swatch own(false), atlas(true);
    for (Swatch* s : {&own, &atlas}) {
      s->setPosition(c.at);
      s->setSize(c.size);
      s->setParentItem(window.contentItem());
    }
    const auto shot = [&](Swatch& shown) {
      own.setVisible(&shown == &own);
      atlas.setVisible(&shown == &atlas);
      return window.grabWindow();
    };
    const QImage before = shot(own);
    EXPECT_EQ(differingPixels(shot(atlas), before), 0);
    EXPECT_EQ(atlas.inAtlas.load(), c.fitsTheAtlas);
    // A repaint takes the new picture.
    for (Swatch* s : {&own, &atlas}) {
      s->color = QColor(30, 120, 200, 90);
      s->update();
    }
    const QImage after = shot(own);
    EXPECT_GT(differingPixels(after, before), 0);
    EXPECT_EQ(differingPixels(shot(atlas), after), 0);
  }

  // Two items of the atlas are one texture to the renderer.
  Swatch first(true), second(true);
  for (Swatch* s : {&first, &second}) {
    s->setSize({80, 30});
    s->setParentItem(window.contentItem());
  }
  second.setX(100);
  window.grabWindow();
  EXPECT_TRUE(first.inAtlas && second.inAtlas);
  EXPECT_EQ(first.textureKey.load(), second.textureKey.load());
}

}  // namespace
}  // namespace korvella::design
