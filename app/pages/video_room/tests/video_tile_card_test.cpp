// The cards' shared corner pictures.
#include <gtest/gtest.h>

#include <QtGui/QColor>
#include <QtGui/QImage>

#include "app/pages/video_room/views/video_tile_card.h"
#include "kvl_design/src/components/painted/scene_painter.h"

namespace korvella::call {
namespace {

// A translucent colour as an easing card passes through it, and the 8-bit colour it rounds to: their edges and
// fill differ, so a card of the second drawn after one of the first must still get its own picture.
TEST(VideoTileCardCorner, ACornerIsDrawnFromItsOwnColourNotAnEarlierNeighboursOne) {
  const QColor passing = QColor::fromRgba64(0xe0dc, 0xea94, 0xd478, 0xdf7a);
  const QColor resting = QColor::fromRgba(passing.rgba());
  const QColor border = QColor::fromRgba64(0x4a4a, 0x4d4d, 0x5555, 0x8000);
  ASSERT_EQ(passing.rgba(), resting.rgba());
  for (const qreal pen : {0.0, 1.0}) {
    const QImage own = design::cornerPicture(resting, 23, 1, QColor::fromRgba(border.rgba()), pen);
    ASSERT_NE(design::cornerPicture(passing, 23, 1, border, pen), own) << "pen " << pen;
    sharedCardCorner(passing, 23, 1, border, pen);
    EXPECT_EQ(sharedCardCorner(resting, 23, 1, QColor::fromRgba(border.rgba()), pen), own) << "pen " << pen;
  }
}

}  // namespace
}  // namespace korvella::call
