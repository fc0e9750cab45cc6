/*
 * Checks the layout helpers on fixed sizes and names, without any widget: where dashes start, how
 * a bubble divides into body and arrow, and which names count as GIFs.
 */
#include <gtest/gtest.h>

#include "app/utils/src/layout_helpers.h"

namespace {

using namespace korvella::utils;

TEST(LayoutHelpers, DashLineSpreadsDashesEdgeToEdge) {
  // Dashes are 3 wide and the last must end at 80, so 13 starts run from 0 to 77, 77/12 or about
  // 6.42 apart.
  const auto dashes = dashLineOffsets(80);
  ASSERT_EQ(dashes.size(), 13);
  EXPECT_DOUBLE_EQ(dashes.first(), 0);
  EXPECT_DOUBLE_EQ(dashes.last() + 3, 80);
  EXPECT_TRUE(dashLineOffsets(5).isEmpty());
  EXPECT_EQ(dashLineOffsets(6), QList<double>{0});
}

TEST(LayoutHelpers, DashedLineStarts) {
  EXPECT_EQ(dashedLineStarts(10), (QList<double>{0, 2.5, 5, 7.5}));
  EXPECT_TRUE(dashedLineStarts(0).isEmpty());
}

TEST(LayoutHelpers, BubbleBodyAndArrow) {
  // The arrow takes the lowest 8 of 40, and its base reaches 6 to either side of the centre, 50.
  const auto b = bubbleShape(QRectF(0, 0, 100, 40));
  EXPECT_EQ(b.body, QRectF(0, 0, 100, 32));
  EXPECT_EQ(b.left, QPointF(44, 32));
  EXPECT_EQ(b.tip, QPointF(50, 40));
  EXPECT_EQ(b.right, QPointF(56, 32));
  // Only the arrow shows on a box as high as the arrow.
  EXPECT_EQ(bubbleShape(QRectF(0, 0, 100, 8)).body.height(), 0);
}

TEST(LayoutHelpers, GifByExtension) {
  struct Case {
    const char* name;
    bool gif;
  };
  for (const Case& c : {Case{"A.GIF", true}, Case{"https://x.org/a/b.gif", true}, Case{"x.gif.png", false},
                        Case{"gif", false}, Case{"", false}})
    EXPECT_EQ(isGifImage(QString::fromUtf8(c.name)), c.gif) << c.name;
}

}  // namespace
