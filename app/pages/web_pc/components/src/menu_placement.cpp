/*
 * Limits the popup's height, picks its sides and clamps its corner into the window. The height
 * comes first because the side test and the top edge use the limited value.
 */
#include "app/pages/web_pc/components/src/menu_placement.h"

#include <algorithm>

namespace korvella::webpc {

MenuPlacement placeMenu(const MenuPlacementInput& in, MenuSides& sides) {
  const qreal W = in.window.width();
  const qreal H = in.window.height();
  MenuPlacement out;
  out.maxHeight = std::clamp(in.maxHeight, qreal(0), std::max(qreal(0), H - 2 * kMenuMargin));
  const qreal h = std::clamp(in.measuredHeight, qreal(0), out.maxHeight);
  const qreal anchorTop = in.anchorRect ? in.anchorRect->top() : in.position.y();
  const qreal anchorBottom = in.anchorRect ? in.anchorRect->bottom() : in.position.y();
  // The outer max keeps the upper bound from falling below the margin in a small window, as
  // std::clamp requires.
  const qreal maxLeft = std::max(kMenuMargin, W - in.width - kMenuMargin);
  const qreal maxTop = std::max(kMenuMargin, H - h - kMenuMargin);

  if (!sides.verticalDecided) {
    switch (in.direction) {
      case MenuVerticalDirection::below:
        sides.verticalDecided = true;
        sides.above = false;
        break;
      case MenuVerticalDirection::above:
        sides.verticalDecided = true;
        sides.above = true;
        break;
      case MenuVerticalDirection::automatic:
        if (h > kMenuDecideHeight) {
          sides.verticalDecided = true;
          // With a window height of 600 and the anchor's bottom at 500, 92 px remain, so a height
          // of 120 goes above.
          sides.above = h > H - anchorBottom - kMenuMargin;
        }
        break;
    }
  }
  out.shown = sides.verticalDecided;
  out.top = std::clamp(sides.above ? anchorTop - h : anchorBottom, kMenuMargin, maxTop);

  const qreal x = in.position.x();
  if (!sides.horizontalDecided) {
    sides.horizontalDecided = true;
    // Flips only if the other side fits: at x 900, width 200 and window width 1000, the left edge
    // becomes 700.
    sides.left = x + in.width > W - kMenuMargin && x - in.width >= kMenuMargin;
  }
  out.left = std::clamp(sides.left ? x - in.width : x, kMenuMargin, maxLeft);
  return out;
}

}  // namespace korvella::webpc
