/*
 * Checks the numbers behind the page transitions: how a released swipe settles, when a swipe may
 * begin, and how opacity and scrim follow time. The swipe values give the part of the page still
 * open, 1 being fully open and 0 closed. Most rules are called as plain functions; the edge swipe
 * object keeps state between drag updates, so the order of its calls matters.
 */
#include "app/pages/circle/src/circle_transition_rules.h"

#include <gtest/gtest.h>

#include <utility>

namespace korvella::circle {
namespace {

TEST(CircleTransitionRules, SwipeablePageSettlesByHalfPointOrFlick) {
  struct Case { double value, velocity; bool close; int ms; };
  // The time is the distance left at 800 ms a page: closing from 0.4 takes 320 ms, while going
  // back from 0.6 would also take 320 and is capped at 300.
  for (const Case c : {
           Case{0.6, 0, false, 300},    // dragged 40 %: back open, capped at 300 ms
           Case{0.4, 0, true, 320},     // dragged 60 %: closes over the rest of 800 ms a page
           Case{0.5, 0, true, 400},     // the half point itself closes
           Case{0.9, 1.5, true, 720},   // a flick closes after a short drag
           Case{0.3, -1.0, false, 300}, // a flick back keeps it even past the half point
           Case{0.95, 0.99, false, 40}, // just under a flick: the half point decides
           Case{1.2, 0, false, 0},      // values past the ends are clamped
       }) {
    const auto s = swipeablePageRelease(c.value, c.velocity);
    EXPECT_EQ(s.close, c.close) << c.value << " " << c.velocity;
    EXPECT_EQ(s.durationMs, c.ms) << c.value << " " << c.velocity;
  }
}

TEST(CircleTransitionRules, EdgeSwipeSettles) {
  struct Case { double value, velocity; bool close; int ms; };
  // The times here do not depend on the distance: 150 ms to close, 100 ms to go back. Exactly half
  // closes, 0.51 does not.
  for (const Case c : {Case{0.9, 1, true, 150}, Case{0.2, -1, false, 100}, Case{0.51, 0, false, 100},
                       Case{0.5, 0.5, true, 150}}) {
    const auto s = edgeSwipeRelease(c.value, c.velocity);
    EXPECT_EQ(s.close, c.close) << c.value << " " << c.velocity;
    EXPECT_EQ(s.durationMs, c.ms);
  }
}

TEST(CircleTransitionRules, EdgeSwipePastTheEndWaitsForTheFingerToComeBack) {
  // The overshoot is remembered: 0.5 and 0.75 add up to 1.25, so a quarter must be dragged back
  // before the page can move. The steps are binary fractions, which keeps the sums exact.
  EdgeSwipe swipe;
  swipe.dragUpdate(0.5);
  EXPECT_DOUBLE_EQ(swipe.value(), 0.5);
  swipe.dragUpdate(0.75);  // a quarter past the closed end
  EXPECT_DOUBLE_EQ(swipe.value(), 0);
  swipe.dragUpdate(-0.125);
  swipe.dragUpdate(-0.125);
  EXPECT_DOUBLE_EQ(swipe.value(), 0) << "back at the point the page reached its end";
  swipe.dragUpdate(-0.25);
  EXPECT_DOUBLE_EQ(swipe.value(), 0) << "the move that leaves that point is not taken";
  swipe.dragUpdate(-0.25);
  EXPECT_DOUBLE_EQ(swipe.value(), 0.25) << "from there the page follows again";
  EXPECT_DOUBLE_EQ(edgeSwipeTravel(440), 200);
  EXPECT_DOUBLE_EQ(edgeSwipeStrip(0), 20);
  EXPECT_DOUBLE_EQ(edgeSwipeStrip(34), 34);
}

TEST(CircleTransitionRules, SwipeStartsOnlyOnASettledTopRoute) {
  const SwipeRouteState open;
  EXPECT_TRUE(swipeMayStart(open));
  // Every round starts from a fresh state with one flag set, which shows that each flag blocks the
  // swipe by itself.
  for (auto unset : {&SwipeRouteState::firstRoute, &SwipeRouteState::localHistory, &SwipeRouteState::willPopCallbacks,
                     &SwipeRouteState::coveredByAnother, &SwipeRouteState::gestureInProgress}) {
    SwipeRouteState r;
    r.*unset = true;
    EXPECT_FALSE(swipeMayStart(r));
  }
  // These two fields must be true for a swipe, so they are cleared here instead of set in the loop
  // above.
  SwipeRouteState entering;
  entering.animationCompleted = false;
  EXPECT_FALSE(swipeMayStart(entering));
  SwipeRouteState off;
  off.swipeEnabled = false;
  EXPECT_FALSE(swipeMayStart(off));

  struct Case { bool excluded; double dx; bool rtl; bool taken; };
  // A drag of 0 counts as a closing one when reading left to right; right to left swaps the
  // accepted sign.
  for (const Case c : {Case{false, 5, false, true}, Case{false, -5, false, false}, Case{false, 0, false, true},
                       Case{true, 5, false, false}, Case{false, -5, true, true}, Case{false, 5, true, false}})
    EXPECT_EQ(swipeTakesDrag(open, c.excluded, c.dx, c.rtl), c.taken) << c.excluded << " " << c.dx << " " << c.rtl;
}

TEST(CircleTransitionRules, PageFadesBetween60And120MsBothWays) {
  struct Case { double ms, opacity; int scrim; };
  // Opacity is (ms - 60) / 60 within the fade, so 90 gives 0.5. The scrim grows evenly to 0x73
  // (115) at 300 ms: 60 gives 115 * 60 / 300 = 23, and 150 gives 57.5, rounded to 58.
  for (const Case c : {Case{0, 0, 0}, Case{60, 0, 23}, Case{90, 0.5, -1}, Case{150, 1, 58}, Case{120, 1, 46}, Case{300, 1, 0x73},
                       Case{400, 1, 0x73}}) {
    EXPECT_NEAR(containerOpenOpacity(c.ms), c.opacity, 1e-9) << c.ms;
    // A scrim of -1 in the table means the row checks opacity alone.
    if (c.scrim >= 0) EXPECT_EQ(containerScrimAlpha(c.ms), c.scrim) << c.ms;
  }
  // Closing: opaque for the first 60 ms, faded out between 60 and 120 ms.
  for (const auto& [ms, opacity] : {std::pair{0.0, 1.0}, {60.0, 1.0}, {90.0, 0.5}, {120.0, 0.0}, {300.0, 0.0}})
    EXPECT_NEAR(containerCloseOpacity(ms), opacity, 1e-9) << ms;
}

}  // namespace
}  // namespace korvella::circle
