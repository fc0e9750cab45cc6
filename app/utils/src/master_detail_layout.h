// The responsive list-and-detail layout of desktop feature pages: side by side when the area is wide enough,
// else the list alone with an open detail sliding over it. Panes never go below their minimum widths; the
// area scrolls sideways instead.
#pragma once

namespace korvella::app::utils {

struct LandscapeMasterDetailConfig {
  double minListWidth = 376;
  double maxListWidth = 700;
  double minDetailWidth = 460;
  // Content width the list is built with when no detail stands beside it.
  double maxListContentWidth = 1392;
  double listWidthFactor = 0.42;

  double sideBySideThreshold() const { return minListWidth + minDetailWidth; }
  // The list's share of `width`, within its limits.
  double resolveListWidth(double width) const;
};

// `minimum` when `value` is infinite, not a number or smaller; else `value`.
double atLeast(double value, double minimum);

struct MasterDetailGeometry {
  bool narrow = false;
  bool sideBySide = false;
  // Width of the row that holds the list and the detail beside it, and the least the row may be.
  double rowMinimum = 0;
  double rowWidth = 0;
  double listWidth = 0;
  // What the list is built with.
  double listContentWidth = 0;
  // The detail beside the list (0 when none), or the detail over it (0 when none).
  double detailWidth = 0;
  double overlayWidth = 0;
  bool hasOverlay = false;
};

// The layout for an available width (infinite for an unbounded parent).
MasterDetailGeometry layoutMasterDetail(double availableWidth, bool showDetail,
                                        const LandscapeMasterDetailConfig& config = {});

}  // namespace korvella::app::utils
