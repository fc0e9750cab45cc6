// The decisions of the sheet and swipe-back pages, apart from their QML.
#pragma once

#include <optional>
#include <vector>

namespace korvella::router {

// Snap positions of a modal sheet, as fractions of its full height: the
// initial one first. Not scroll-controlled, the sheet has the maximum only.
struct SheetPositions {
  double initial = 1.0;
  std::vector<double> snaps;
};
SheetPositions sheetPositions(bool isScrollControlled, std::optional<double> initialPosition,
                              std::optional<double> maxPosition);

// The least height of a sheet's body: 0.6 of the screen less the top bar and
// the bottom inset (at least 16).
double minimalHeightBox(double screenHeight, double topBarHeight, double bottomInset);

// Clamps t to [0, 1] before a curve that would overshoot outside it.
double curveClamp(double t);

// How a released swipe-back drag ends. value: 1 fully shown, 0 gone;
// velocity in page widths per second, positive to the right.
struct SwipeEnd {
  bool stays = true;
  bool pop = false;      // pop through the navigator first
  int durationMs = 350;  // of the animation to 1 (stays) or to 0 (goes)
};
SwipeEnd swipeDragEnd(double value, double velocity, bool isCurrent, bool isActive);

// Whether a swipe-back drag may start on this page.
bool swipeBackAllowed(bool isFirst, bool isFullscreenDialog, bool isFullyShown, bool otherGestureRunning);

}  // namespace korvella::router
