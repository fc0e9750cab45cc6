// Where the window's anchored popup goes. Pure geometry: the popup is placed again on every build (each new
// content height, each window size), while its sides are decided once per popup and kept in MenuSides.
#pragma once

#include <QtCore/QPointF>
#include <QtCore/QRectF>
#include <QtCore/QSizeF>

#include <optional>

namespace korvella::webpc {

enum class MenuVerticalDirection { below, above, automatic };

struct MenuPlacementInput {
  QSizeF window;
  std::optional<QRectF> anchorRect;  // only its top and bottom count
  QPointF position;                  // x: preferred left edge; y: the anchor without a rectangle
  qreal maxHeight = 0;
  qreal width = 0;
  MenuVerticalDirection direction = MenuVerticalDirection::below;
  qreal measuredHeight = 0;  // 0 until the content reported its size
};

// The once-only decisions of one popup: fresh for each show, kept across rebuilds.
struct MenuSides {
  bool horizontalDecided = false;
  bool left = false;
  bool verticalDecided = false;
  bool above = false;
};

struct MenuPlacement {
  qreal left = 0;
  qreal top = 0;
  qreal maxHeight = 0;  // the box's height limit (window height less 16 at most)
  bool shown = true;    // false while an automatic side is undecided: laid out but not drawn or reachable
};

// The margin kept to every window edge.
inline constexpr qreal kMenuMargin = 8;
// An automatic side waits for content taller than this.
inline constexpr qreal kMenuDecideHeight = 10;

MenuPlacement placeMenu(const MenuPlacementInput& in, MenuSides& sides);

}  // namespace korvella::webpc
