#include "router/src/page_geometry.h"

#include <algorithm>
#include <cmath>

namespace korvella::router {

SheetPositions sheetPositions(bool isScrollControlled, std::optional<double> initialPosition,
                              std::optional<double> maxPosition) {
  const double initial = initialPosition.value_or(0.6);
  const double maximum = maxPosition.value_or(1.0);
  if (!isScrollControlled) return {maximum, {maximum}};
  return {initial, {initial, maximum}};
}

double minimalHeightBox(double screenHeight, double topBarHeight, double bottomInset) {
  return screenHeight * 0.6 - topBarHeight - std::max(bottomInset, 16.0);
}

double curveClamp(double t) { return std::clamp(t, 0.0, 1.0); }

SwipeEnd swipeDragEnd(double value, double velocity, bool isCurrent, bool isActive) {
  bool stays;
  if (!isCurrent)
    stays = isActive;
  else if (std::abs(velocity) >= 1.0)
    stays = velocity <= 0;
  else
    stays = value > 0.5;
  if (stays) return {true, false, 350};
  return {false, isCurrent, static_cast<int>(std::floor(350 * value))};
}

bool swipeBackAllowed(bool isFirst, bool isFullscreenDialog, bool isFullyShown, bool otherGestureRunning) {
  return !isFirst && !isFullscreenDialog && isFullyShown && !otherGestureRunning;
}

}  // namespace korvella::router
