#include "app/pages/web_pc/components/settings/src/scroll_thumb.h"

#include <gtest/gtest.h>

namespace korvella::webpc::settings {
namespace {

TEST(ScrollThumb, LengthFollowsTheViewportShareDownToTheMinimum) {
  struct Case {
    double viewport, content, offset, track;
    ThumbGeometry thumb;
  };
  const Case cases[] = {
      {600, 6000, 0, 600, {60, 0}},       // ten times the viewport
      {600, 60000, 0, 600, {48, 0}},      // a hundred times: the minimum
      {600, 600, 0, 600, {0, 0}},         // fits: no thumb
      {600, 300, 0, 600, {0, 0}},         // shorter than the area
      {600, 1200, 600, 600, {300, 300}},  // at the end the thumb touches the track's end
      {600, 1200, 300, 600, {300, 150}},  // half way
      {600, 6000, 0, 0, {0, 0}},          // no track yet
      {600, 6000, 0, 40, {40, 0}},        // the minimum never exceeds the track
  };
  for (const auto& c : cases)
    EXPECT_EQ(thumbGeometry(c.viewport, c.content - c.viewport, c.offset, c.track, 48), c.thumb)
        << c.viewport << " " << c.content << " " << c.offset;
}

TEST(ScrollThumb, DragsAndWheelsStopAtTheEnds) {
  const ThumbGeometry thumb = thumbGeometry(600, 5400, 0, 600, 48);
  ASSERT_EQ(thumb.length, 60);
  // Dragged to the track's end, the page is at its end exactly; beyond either end it stays there.
  EXPECT_DOUBLE_EQ(dragScrollOffset(thumb, 0, 540, 600, 5400), 5400);
  EXPECT_DOUBLE_EQ(dragScrollOffset(thumb, 0, 2000, 600, 5400), 5400);
  EXPECT_DOUBLE_EQ(dragScrollOffset(thumb, 100, -500, 600, 5400), 0);
  EXPECT_DOUBLE_EQ(dragScrollOffset(thumb, 0, 270, 600, 5400), 2700);

  EXPECT_DOUBLE_EQ(wheelScrollOffset(0, -120, 5400), 0);
  EXPECT_DOUBLE_EQ(wheelScrollOffset(5350, 120, 5400), 5400);
  EXPECT_DOUBLE_EQ(wheelScrollOffset(100, 120, 5400), 220);
  EXPECT_DOUBLE_EQ(wheelScrollOffset(0, 120, -10), 0);
}

}  // namespace
}  // namespace korvella::webpc::settings
