// Popover placement: flipping by room, clamping to the insets, the arrow's shift and the largest size per side.
#include <gtest/gtest.h>

#include "kvl_design/src/components/popover/popover_layout.h"

namespace korvella::design {
namespace {

using P = PopoverPosition;

// Runs the placement function over a table of geometries and a sweep of positions, then checks the
// side-flip rule alone. A row holds target, panel and requested position beside the expected
// result, and one loop feeds the rows through calculatePopoverLayout with the same window, insets
// of 20 and gap of 4. The rows share no state, so each can be read alone.
struct PopoverCase {
  const char* name;
  QRectF target;
  QSizeF panel;
  P position;
  QPointF at;  // window coordinates
  P effective;
  // Wanted minus actual place across the side's axis: bottomLeft wants x 700 but gets 780 - 200 =
  // 580, so 120.
  qreal arrow;
  QSizeF maxSize;
};

// A flip needs the panel to fit on the other side. With 6 below and 516 above, a height of 150
// flips up; with 296 below and 226 above, a height of 400 stays and is clamped to 580 - 400 = 180,
// over its target.
TEST(PopoverLayout, Placement) {
  const QSizeF window(800, 600);
  const QMarginsF insets(20, 20, 20, 20);
  const PopoverCase cases[] = {
      {"bottom with room below", {380, 100, 40, 30}, {200, 150}, P::bottom, {300, 134}, P::bottom, 0, {760, 446}},
      {"bottom near the lower edge with room above flips up",
       {380, 540, 40, 30},
       {200, 150},
       P::bottom,
       {300, 386},
       P::top,
       0,
       {760, 516}},
      {"no room on either side stays below, clamped to the window",
       {380, 250, 40, 30},
       {200, 400},
       P::bottom,
       {300, 180},
       P::bottom,
       0,
       {760, 296}},
      {"bottomLeft at the right edge pushed onto the inset",
       {700, 100, 40, 30},
       {200, 150},
       P::bottomLeft,
       {580, 134},
       P::bottomLeft,
       120,
       {760, 446}},
      {"topRight at the left edge pushed right",
       {10, 300, 30, 30},
       {200, 100},
       P::topRight,
       {20, 196},
       P::topRight,
       -180,
       {760, 276}},
      {"leftTop near the left flips right",
       {30, 100, 40, 40},
       {100, 100},
       P::leftTop,
       {74, 100},
       P::rightTop,
       0,
       {706, 560}},
      {"left keeps its side with room", {300, 200, 40, 40}, {100, 100}, P::left, {196, 170}, P::left, 0, {276, 560}},
      {"rightBottom near the bottom pushed up",
       {300, 540, 40, 40},
       {100, 100},
       P::rightBottom,
       {344, 480},
       P::rightBottom,
       0,
       {436, 560}},
      {"panel wider than the room sits on the inset",
       {380, 100, 40, 30},
       {900, 100},
       P::bottom,
       {20, 134},
       P::bottom,
       -70,
       {760, 446}},
      {"panel taller than the room sits on the top inset, limited to the room below",
       {380, 100, 40, 30},
       {200, 700},
       P::bottom,
       {300, 20},
       P::bottom,
       0,
       {760, 446}},
      {"right with no room on the right side gets width 0",
       {770, 100, 30, 30},
       {900, 100},
       P::right,
       {20, 65},
       P::right,
       0,
       {0, 560}},
  };
  for (const PopoverCase& c : cases) {
    SCOPED_TRACE(c.name);
    const PopoverLayout out = calculatePopoverLayout({c.panel, c.target, window, insets, 4, c.position});
    // The offset is relative to the target's top-left corner, so the sum is in window coordinates.
    const QPointF at = out.targetOrigin + out.offset;
    EXPECT_DOUBLE_EQ(at.x(), c.at.x());
    EXPECT_DOUBLE_EQ(at.y(), c.at.y());
    EXPECT_EQ(out.position, c.effective);
    EXPECT_DOUBLE_EQ(out.arrowCrossAxisOffset, c.arrow);
    EXPECT_EQ(out.maxSize, c.maxSize);
    EXPECT_EQ(out.targetOrigin, c.target.topLeft());
  }
}

// The targets touch the window's corners, outside the insets, so clamping has to win over
// closeness to the target.
TEST(PopoverLayout, PaddingKeepsEveryEdgeAwayWhenThePanelFits) {
  const QMarginsF insets(20, 20, 20, 20);
  for (int p = 0; p < 12; ++p) {
    for (const QRectF target : {QRectF(0, 0, 30, 30), QRectF(770, 570, 30, 30), QRectF(770, 0, 30, 30)}) {
      SCOPED_TRACE(p);
      const PopoverLayout out = calculatePopoverLayout({{120, 80}, target, {800, 600}, insets, 2, P(p)});
      const QRectF panel(out.targetOrigin + out.offset, QSizeF(120, 80));
      EXPECT_GE(panel.left(), 20);
      EXPECT_GE(panel.top(), 20);
      EXPECT_LE(panel.right(), 780);
      EXPECT_LE(panel.bottom(), 580);
    }
  }
}

// The alignment survives a flip, and a side on the other axis or the current side changes nothing.
TEST(PopoverLayout, FlipBySideOnlyCrossesToTheOppositeSide) {
  EXPECT_EQ(flipBySide(P::bottomLeft, PopoverSide::up), P::topLeft);
  EXPECT_EQ(flipBySide(P::topRight, PopoverSide::down), P::bottomRight);
  EXPECT_EQ(flipBySide(P::right, PopoverSide::left), P::left);
  EXPECT_EQ(flipBySide(P::leftBottom, PopoverSide::right), P::rightBottom);
  EXPECT_EQ(flipBySide(P::bottom, PopoverSide::left), P::bottom);
  EXPECT_EQ(flipBySide(P::top, PopoverSide::up), P::top);
}

}  // namespace
}  // namespace korvella::design
