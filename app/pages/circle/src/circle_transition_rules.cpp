/*
 * Turns gesture positions and elapsed milliseconds into numbers and decisions; the free functions
 * keep no state, while EdgeSwipe carries its value and leftover travel from one update to the
 * next.
 */
#include "circle_transition_rules.h"

#include <algorithm>
#include <cmath>

namespace korvella::circle {

namespace {
constexpr double kTransformMs = 300;
}

SwipeSettle swipeablePageRelease(double value, double velocity) {
  value = std::clamp(value, 0.0, 1.0);
  // A flick (a page width a second or more) decides by its direction; slower, the half point does.
  const bool keep = std::abs(velocity) >= 1 ? velocity <= 0 : value > 0.5;
  // Kept at 0.75 the page returns in 200 ms; at 0.55 the 360 ms are capped to 300.
  if (keep) return {false, std::min(int(std::floor(800 * (1 - value))), 300)};
  return {true, int(std::floor(800 * value))};
}

SwipeSettle edgeSwipeRelease(double value, double velocity) {
  bool close = false;
  if (velocity >= 1) close = true;
  else if (velocity <= -1) close = false;
  else close = !(value > 0.5);
  return close ? SwipeSettle{true, 150} : SwipeSettle{false, 100};
}

void EdgeSwipe::dragUpdate(double fraction) {
  // Tested before this move is subtracted: from 1, two moves of 0.6 leave value 0 and about -0.2
  // remaining, so a move of -0.3 restores the remainder and the page follows from the next one.
  if (remaining_ > 0) value_ = std::clamp(value_ - fraction, 0.0, 1.0);
  remaining_ -= fraction;
}

double edgeSwipeTravel(double width) { return std::max(1.0, width / 2 - 20); }

double edgeSwipeStrip(double leadingInset) { return std::max(leadingInset, 20.0); }

bool swipeMayStart(const SwipeRouteState& r) {
  if (r.firstRoute || r.localHistory || r.willPopCallbacks) return false;
  if (!r.animationCompleted || r.coveredByAnother || r.gestureInProgress) return false;
  return r.swipeEnabled;
}

bool swipeTakesDrag(const SwipeRouteState& route, bool startsInExcluded, double dx, bool rightToLeft) {
  if (startsInExcluded || !swipeMayStart(route)) return false;
  return dx == 0 || (rightToLeft ? dx < 0 : dx > 0);
}

double containerOpenOpacity(double ms) {
  const double t = std::clamp(ms / kTransformMs, 0.0, 1.0);
  if (t <= 0.2) return 0;
  if (t >= 0.4) return 1;
  // At 90 ms t is 0.3, which gives an opacity of about 0.5.
  return (t - 0.2) / 0.2;
}

double containerCloseOpacity(double ms) { return 1 - containerOpenOpacity(ms); }

int containerScrimAlpha(double ms) {
  const double t = std::clamp(ms / kTransformMs, 0.0, 1.0);
  // 0x73 is 115, so 150 ms gives 57.5, rounded to 58.
  return int(std::lround(0x73 * t));
}

}  // namespace korvella::circle
