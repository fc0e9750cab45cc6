/*
 * Checks the plain arithmetic behind sheets and the swipe-back gesture: where a sheet may rest,
 * how a released drag ends, and when a drag may start. The functions take numbers and flags only,
 * so no page or event loop is needed.
 */
#include <gtest/gtest.h>

#include "router/src/page_geometry.h"

namespace {

using namespace korvella::router;

TEST(PageGeometry, SheetPositions) {
  EXPECT_EQ(sheetPositions(false, std::nullopt, std::nullopt).snaps, std::vector<double>{1.0});
  // Without control the sheet has the single position 1.0, and a requested initial 0.3 is ignored.
  EXPECT_EQ(sheetPositions(false, 0.3, std::nullopt).initial, 1.0);
  const auto controlled = sheetPositions(true, std::nullopt, std::nullopt);
  EXPECT_EQ(controlled.initial, 0.6);
  EXPECT_EQ(controlled.snaps, (std::vector<double>{0.6, 1.0}));
  EXPECT_EQ(sheetPositions(true, 0.4, 0.9).snaps, (std::vector<double>{0.4, 0.9}));
  EXPECT_DOUBLE_EQ(minimalHeightBox(800, 56, 0), 408);
  EXPECT_DOUBLE_EQ(minimalHeightBox(800, 56, 34), 390);
  EXPECT_EQ(curveClamp(1.7), 1.0);
  EXPECT_EQ(curveClamp(-0.2), 0.0);
}

TEST(PageGeometry, SwipeDragEnd) {
  struct Case {
    double value, velocity;
    bool current, active;
    bool stays, pop;
    int ms;
  };
  // A page that closes needs 350 ms times the value it was released at, so 0.4 takes 140 ms and
  // 0.9 takes 315 ms; one that stays gets the full 350 ms. A fast fling outweighs the position:
  // 0.9 closes and 0.3 stays. In the last row the page is already on its way out, so it moves on
  // without another pop.
  const Case cases[] = {
      {0.4, 0.2, true, true, false, true, 140},   // dragged 60 % out slowly: closes
      {0.6, 0.2, true, true, true, false, 350},   // dragged 40 % out slowly: returns
      {0.9, 1.5, true, true, false, true, 315},   // fast fling right after a short drag: closes
      {0.3, -1.2, true, true, true, false, 350},  // fast fling left: stays
      {0.2, 0.0, true, true, false, true, 70},    // released at 0.2: closes in 70 ms
      {0.2, 0.0, false, true, true, false, 350},  // closed by code meanwhile, still active: no second pop
      {0.2, 0.0, false, false, false, false, 70},
  };
  for (const auto& c : cases) {
    const auto end = swipeDragEnd(c.value, c.velocity, c.current, c.active);
    EXPECT_EQ(end.stays, c.stays) << c.value << " " << c.velocity;
    EXPECT_EQ(end.pop, c.pop) << c.value << " " << c.velocity;
    EXPECT_EQ(end.durationMs, c.ms) << c.value << " " << c.velocity;
  }
  // Each refusal has just one of the blocking flags set, so no reason can hide behind another.
  EXPECT_FALSE(swipeBackAllowed(true, false, true, false));
  EXPECT_FALSE(swipeBackAllowed(false, true, true, false));
  EXPECT_FALSE(swipeBackAllowed(false, false, true, true));
  EXPECT_TRUE(swipeBackAllowed(false, false, true, false));
}

}  // namespace
