// The box shadow's nine-patch: the stretched small picture is the picture of the whole box.
#include <gtest/gtest.h>

#include <cmath>

#include "kvl_design/src/effects/box_shadow.h"

namespace korvella::design {
namespace {

int alphaAt(const QImage& image, int x, int y) { return qAlpha(image.pixel(x, y)); }

struct StretchCase {
  const char* name;
  QSizeF box;
  qreal radius, deviation, spread, dpr;
};

// Each pixel of the box's full-size picture is the stretched picture's pixel it maps to: the corners as they are,
// every pixel between them as the one stretched pixel.
TEST(BoxShadow, StretchedPictureIsTheWholeBoxPicture) {
  const StretchCase cases[] = {
      {"card", {420, 300}, 12, 9.9, 0, 1},
      {"menu at 1.5", {200, 260}, 8, 6.3, 0, 1.5},
      {"spread, no corners", {160, 120}, 0, 4, 3, 1},
      {"tall and thin", {92, 400}, 6, 9.9, 0, 1.25},
  };
  const QColor color = QColor::fromRgba(0x34000000);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ShadowLayout layout = shadowLayout(c.box, c.radius, c.deviation, c.spread, c.dpr);
    ShadowLayout whole = layout;
    const qreal width = (c.box.width() + 2 * c.spread) * c.dpr, height = (c.box.height() + 2 * c.spread) * c.dpr;
    whole.x = {int(std::ceil(width)), width, 0, 0};
    whole.y = {int(std::ceil(height)), height, 0, 0};
    const QImage small = shadowPicture(layout, color);
    const QImage full = shadowPicture(whole, color);
    ASSERT_LT(small.width(), full.width());
    // Through the middle: the row of the stretched pixel against the full picture's middle row.
    auto source = [](const ShadowLayout::Axis& axis, int imageLength, int fullLength, int i) {
      if (axis.drawn == int(std::ceil(axis.boxLength)) && imageLength == fullLength) return i;
      if (i < axis.before) return i;
      if (i >= fullLength - axis.after) return imageLength - (fullLength - i);
      return axis.before;
    };
    for (int x = 0; x < full.width(); ++x) {
      const int sx = source(layout.x, small.width(), full.width(), x);
      for (int y : {0, full.height() / 3, full.height() / 2, full.height() - 1}) {
        const int sy = source(layout.y, small.height(), full.height(), y);
        ASSERT_NEAR(alphaAt(small, sx, sy), alphaAt(full, x, y), 1) << "at " << x << "," << y;
      }
    }
    // The patch's corners and the one pixel between them make the picture.
    const QMarginsF padding = shadowPadding(layout);
    EXPECT_NEAR((padding.left() + padding.right()) * c.dpr + 1, small.width(), 1e-9);
    EXPECT_NEAR((padding.top() + padding.bottom()) * c.dpr + 1, small.height(), 1e-9);
    EXPECT_DOUBLE_EQ(small.devicePixelRatio(), c.dpr);
  }
}

TEST(BoxShadow, ShadowFadesFromTheColourUnderTheBoxToNothingAtItsReach) {
  const ShadowLayout layout = shadowLayout({300, 200}, 10, 8, 0, 1);
  EXPECT_EQ(layout.reach, 24);
  EXPECT_DOUBLE_EQ(shadowExtent(layout), 24);
  const QImage picture = shadowPicture(layout, QColor::fromRgba(0x66204080));
  const int middle = shadowPadding(layout).left();
  EXPECT_EQ(alphaAt(picture, middle, picture.height() / 2), 0x66);
  // Premultiplied: the colour scaled by its coverage.
  EXPECT_EQ(qBlue(picture.pixel(middle, picture.height() / 2)), qRound(0x80 * 0x66 / 255.0));
  EXPECT_EQ(alphaAt(picture, 0, 0), 0);
  EXPECT_LE(alphaAt(picture, middle, 0), 1);
  // Half the colour on the box's edge, and the same on every side.
  EXPECT_NEAR(alphaAt(picture, middle, layout.reach), 0x33, 4);
  EXPECT_EQ(alphaAt(picture, middle, 5), alphaAt(picture, middle, picture.height() - 6));
  EXPECT_EQ(alphaAt(picture, 5, picture.height() / 2), alphaAt(picture, picture.width() - 6, picture.height() / 2));
}

TEST(BoxShadow, SmallBoxIsDrawnAtItsOwnSizeAndWithoutBlurTheEdgeIsSharp) {
  const ShadowLayout small = shadowLayout({30, 20}, 4, 6, 0, 1);
  EXPECT_EQ(small.x.drawn, 30);
  EXPECT_EQ(small.y.drawn, 20);
  EXPECT_EQ(shadowPicture(small, Qt::black).size(), QSize(30 + 2 * 18, 20 + 2 * 18));

  const ShadowLayout sharp = shadowLayout({100, 100}, 0, 0, 0, 1);
  EXPECT_EQ(sharp.reach, 0);
  const QImage picture = shadowPicture(sharp, Qt::black);
  EXPECT_EQ(alphaAt(picture, 0, 0), 255);
  // A bigger box with the same corners and blur draws the same picture: the node keeps its texture.
  EXPECT_TRUE(shadowLayout({500, 400}, 10, 8, 0, 1) == shadowLayout({300, 200}, 10, 8, 0, 1));
  EXPECT_FALSE(shadowLayout({40, 400}, 10, 8, 0, 1) == shadowLayout({41, 400}, 10, 8, 0, 1));
}

}  // namespace
}  // namespace korvella::design
