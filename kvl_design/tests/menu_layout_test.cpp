// Menu panel placement: flips beside the anchor and the 24-pixel margin of the overlay.
#include <gtest/gtest.h>

#include "kvl_design/src/components/context_menu/menu_layout.h"

namespace korvella::design {
namespace {

using D = MenuDirection;

// One placement: the panel's size and anchor go in, and the panel's expected top-left corner in
// overlay coordinates comes out. An empty direction means pointer or submenu placement, and a
// zero-sized anchor is a bare point. A negative gap makes the panel overlap its anchor.
struct MenuCase {
  const char* name;
  QRectF anchor;
  QSizeF panel;
  qreal gap;
  std::optional<D> direction;
  QPointF expected;
};

// Flipping comes before the margin clamp. For the pointer at (780, 580) the flip gives 780 - 220 =
// 560 and 580 - 200 = 380, then the 24 margin limits these to 556 and 376. A submenu that flips up
// ends at its row's bottom, 540 - 200 = 340. When a panel cannot fit, the left and top margin win
// over the right and bottom.
TEST(MenuLayout, Placement) {
  const QSizeF overlay(800, 600);
  const QSizeF menu(220, 200);
  const MenuCase cases[] = {
      {"pointer with room goes right and down", {100, 100, 0, 0}, menu, 0, {}, {100, 100}},
      {"pointer near the lower right goes left and up, inside the margin", {780, 580, 0, 0}, menu, 0, {}, {556, 376}},
      {"pointer low on the right ends at the pointer's height", {700, 500, 0, 0}, menu, 0, {}, {480, 300}},
      {"pointer near the right edge flips left of it", {700, 100, 0, 0}, menu, 0, {}, {480, 100}},
      {"bottomLeft below its button", {100, 100, 40, 32}, menu, 4, D::bottomLeft, {100, 136}},
      {"bottomLeft near the bottom goes above", {100, 560, 40, 32}, menu, 0, D::bottomLeft, {100, 360}},
      {"bottomLeft at the right edge pushed to 24 from it", {760, 100, 32, 32}, menu, 0, D::bottomLeft, {556, 132}},
      {"bottomRight lines up right edges", {400, 100, 40, 32}, menu, 0, D::bottomRight, {220, 132}},
      {"bottom centres", {400, 100, 40, 32}, menu, 0, D::bottom, {310, 132}},
      {"topLeft above", {100, 400, 40, 32}, menu, 4, D::topLeft, {100, 196}},
      {"topLeft near the top goes below", {100, 30, 40, 32}, menu, 4, D::topLeft, {100, 66}},
      {"leftTop near the left goes right", {30, 100, 40, 32}, menu, 0, D::leftTop, {70, 100}},
      {"leftBottom lines up bottoms", {400, 300, 40, 32}, menu, 0, D::leftBottom, {180, 132}},
      {"rightTop near the right goes left", {700, 100, 40, 32}, menu, 0, D::rightTop, {480, 100}},
      {"right centres vertically", {100, 300, 40, 40}, menu, 0, D::right, {140, 220}},
      {"submenu overlaps its row by 4", {300, 100, 220, 40}, menu, -4, {}, {516, 100}},
      {"submenu at the lower right flips left and up", {500, 500, 220, 40}, menu, -4, {}, {284, 340}},
      {"panel larger than the overlay stays on the margin", {100, 100, 0, 0}, {900, 700}, 0, {}, {24, 24}},
  };
  for (const MenuCase& c : cases) {
    SCOPED_TRACE(c.name);
    const QPointF at = menuPanelPosition({overlay, c.panel, c.anchor, c.gap, c.direction});
    EXPECT_DOUBLE_EQ(at.x(), c.expected.x());
    EXPECT_DOUBLE_EQ(at.y(), c.expected.y());
  }
}

// Only the height gives up both margins, 600 - 48 = 552; the width stays the overlay's. In the
// second case 60 - 48 = 12 is raised to 40.
TEST(MenuLayout, MaxSizeKeepsTheMarginButAtLeast40High) {
  EXPECT_EQ(menuPanelMaxSize({800, 600}), QSizeF(800, 552));
  EXPECT_EQ(menuPanelMaxSize({800, 60}), QSizeF(800, 40));
}

// An int cannot be empty, so -1 stands for no direction. Index 4 must land where the bottomLeft
// row near the bottom does, at 560 - 200 = 360.
TEST(MenuLayout, QmlIndexMinusOneIsThePointerPlacement) {
  MenuLayout layout;
  EXPECT_EQ(layout.position({800, 600}, {220, 200}, {780, 580, 0, 0}, 0, -1), QPointF(556, 376));
  EXPECT_EQ(layout.position({800, 600}, {220, 200}, {100, 560, 40, 32}, 0, 4), QPointF(100, 360));
}

}  // namespace
}  // namespace korvella::design
