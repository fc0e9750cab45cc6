// The decisions of the phone browser's page gestures and the card-to-page transform: when a back swipe may start,
// where a released page goes and how fast, and the page's opacity while a card opens.
#pragma once

namespace korvella::circle {

// What a released page does: settle back open (to 1) or close (to 0), over `durationMs` along the curve.
struct SwipeSettle {
  bool close = false;
  int durationMs = 0;
};

// The page of the swipeable route released at animation `value` (1 open) with `velocity` in page widths per
// second, positive in the closing direction. Kept pages return over up to 300 ms, closed ones over 800 ms a page.
SwipeSettle swipeablePageRelease(double value, double velocity);

// The container transform's edge swipe released likewise: a flick either way decides, otherwise the half point;
// kept pages return in 100 ms, closed ones in 150 ms.
SwipeSettle edgeSwipeRelease(double value, double velocity);

// One swipe of the edge detector: past the closed end the page stops until the finger comes back.
class EdgeSwipe {
 public:
  explicit EdgeSwipe(double value = 1) : value_(value) {}
  // A move of `fraction` of the travel (W / 2 - 20 px) in the closing direction.
  void dragUpdate(double fraction);
  double value() const { return value_; }

 private:
  double value_;
  double remaining_ = 1;
};

// The edge detector's travel for a page of `width`: a drag this long moves the page all the way.
double edgeSwipeTravel(double width);
// The strip along the leading edge where an edge swipe may start.
double edgeSwipeStrip(double leadingInset);

// Where the route stands when a pointer goes down.
struct SwipeRouteState {
  bool firstRoute = false;
  bool localHistory = false;
  bool willPopCallbacks = false;
  bool animationCompleted = true;
  bool coveredByAnother = false;
  bool gestureInProgress = false;
  bool swipeEnabled = true;
};
bool swipeMayStart(const SwipeRouteState& route);

// Whether a drag handled by the swipeable route's recognizer: not one starting in the excluded rectangle, and
// only one moving in the closing direction (right for left-to-right text), or not moving sideways yet.
bool swipeTakesDrag(const SwipeRouteState& route, bool startsInExcluded, double dx, bool rightToLeft);

// The opened page's opacity at `ms` into the 300 ms opening: hidden for the first fifth, rising over the second.
double containerOpenOpacity(double ms);
// Its opacity at `ms` into the closing: opaque for the first fifth, gone after the second.
double containerCloseOpacity(double ms);
// The scrim's alpha (of 255) at `ms` into the opening: black at 45 % by the end.
int containerScrimAlpha(double ms);

}  // namespace korvella::circle
