/*
 * Checks where a popup menu is placed in its window and how groups of entries are joined into one
 * list. The table cases place each menu once. The tests after them pass one MenuSides through
 * several placeMenu calls, because it carries the chosen sides from one layout to the next.
 */
#include "app/pages/web_pc/components/src/menu_placement.h"
#include "app/pages/web_pc/components/src/menu_groups.h"

#include <gtest/gtest.h>

#include <QtCore/QVariantMap>

#include <string>
#include <vector>

namespace korvella::webpc {
namespace {

using D = MenuVerticalDirection;

// The fields from window to measured are the input of placeMenu; those from left to shown are the
// expected result.
struct PlaceCase {
  const char* name;
  QSizeF window;
  // With a rectangle, the menu starts at its bottom or ends at its top, and left still comes from
  // position.x. Without one, position.y serves as both edges: y 300 and a height of 100 give top
  // 300 below and 200 above.
  std::optional<QRectF> anchor;
  QPointF position;
  // The box is limited to the window less 8 px at top and bottom: 1000 in a window 300 high
  // becomes 284.
  qreal maxHeight, width;
  D direction;
  // With the automatic direction, a height of 10 is still too little to choose a side, so the menu
  // gets a place but is not shown.
  qreal measured;
  // At x 700 a width of 200 would pass the window's 800, so the menu goes to the left of x, at
  // 500. If neither side fits it stays right and is clamped: 300 - 200 - 8 = 92.
  qreal left, top, boxMax;
  bool shown;
};

// GoogleTest finds this overload by the argument's namespace and prints the name instead of the
// struct's bytes.
void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

class Placement : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(Placement, FirstBuild) {
  const auto& c = GetParam();
  // Fresh for each case, since placeMenu records its choices here and would keep them.
  MenuSides sides;
  const auto p = placeMenu({c.window, c.anchor, c.position, c.maxHeight, c.width, c.direction, c.measured}, sides);
  EXPECT_DOUBLE_EQ(p.left, c.left);
  EXPECT_DOUBLE_EQ(p.top, c.top);
  EXPECT_DOUBLE_EQ(p.maxHeight, c.boxMax);
  EXPECT_EQ(p.shown, c.shown);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Menu, Placement,
    ::testing::Values(
        //        name                                                window      anchor                   position   maxH width direction    h    left top  boxMax shown
        PlaceCase{"below_the_rectangle",                              {800, 600}, QRectF(100, 200, 50, 20), {100, 0},   360, 200, D::below,     100, 100, 220, 360, true},
        PlaceCase{"above_the_rectangle",                              {800, 600}, QRectF(100, 200, 50, 20), {100, 0},   360, 200, D::above,     100, 100, 100, 360, true},
        PlaceCase{"no_rectangle_position_y_is_top_and_bottom_below",  {800, 600}, std::nullopt,             {100, 300}, 360, 200, D::below,     100, 100, 300, 360, true},
        PlaceCase{"no_rectangle_position_y_is_top_and_bottom_above",  {800, 600}, std::nullopt,             {100, 300}, 360, 200, D::above,     100, 100, 200, 360, true},
        PlaceCase{"narrow_window_left_edge_8",                        {210, 600}, std::nullopt,             {100, 100}, 360, 200, D::below,     50,  8,   100, 360, true},
        PlaceCase{"tall_content_held_to_H_minus_16",                  {800, 300}, std::nullopt,             {100, 100}, 1000, 200, D::below,    900, 100, 8,   284, true},
        PlaceCase{"clamped_to_bottom",                                {800, 600}, std::nullopt,             {100, 550}, 360, 200, D::below,     100, 100, 492, 360, true},
        PlaceCase{"first_frame_height_zero",                          {800, 600}, QRectF(0, 500, 10, 20),   {100, 0},   360, 200, D::above,     0,   100, 500, 360, true},
        PlaceCase{"left_side_when_right_does_not_fit",                {800, 600}, std::nullopt,             {700, 100}, 360, 200, D::below,     50,  500, 100, 360, true},
        PlaceCase{"stays_right_when_left_does_not_fit_either",        {300, 600}, std::nullopt,             {150, 100}, 360, 200, D::below,     50,  92,  100, 360, true},
        PlaceCase{"auto_undecided_at_10px_is_hidden",                 {800, 600}, QRectF(0, 300, 10, 100),  {100, 0},   360, 200, D::automatic, 10,  100, 400, 360, false},
        PlaceCase{"auto_opens_above_when_not_fitting_below",          {800, 600}, QRectF(0, 300, 10, 100),  {100, 0},   360, 200, D::automatic, 300, 100, 8,   360, true},
        PlaceCase{"auto_opens_below_when_fitting",                    {800, 900}, QRectF(0, 300, 10, 100),  {100, 0},   360, 200, D::automatic, 300, 100, 400, 360, true},
        PlaceCase{"negative_max_height_is_zero",                      {800, 600}, std::nullopt,             {100, 100}, -5,  200, D::below,     50,  100, 100, 0,   true}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(Placement, AutoDecidesOnceAfterTenPixelsAndResizeNeverFlips) {
  MenuSides sides;
  // Anchor bottom 200 px above the window's bottom edge, content 300 high: above.
  MenuPlacementInput in{{800, 600}, QRectF(100, 380, 10, 20), {100, 0}, 360, 200, D::automatic, 5};
  EXPECT_FALSE(placeMenu(in, sides).shown);
  // A hidden first pass must record nothing, or the side would be fixed from a height of 5.
  EXPECT_FALSE(sides.verticalDecided);
  in.measuredHeight = 300;
  auto p = placeMenu(in, sides);
  EXPECT_TRUE(p.shown);
  EXPECT_TRUE(sides.above);
  // Below, the menu would run from 400 to 700 in a window of 600. Above, it ends at 380 and so
  // starts at 380 - 300 = 80.
  EXPECT_DOUBLE_EQ(p.top, 80);
  // A much taller window would fit it below, but the side holds; the clamp uses the new size.
  in.window = {800, 2000};
  p = placeMenu(in, sides);
  EXPECT_TRUE(sides.above);
  EXPECT_DOUBLE_EQ(p.top, 80);
  in.window = {800, 250};
  p = placeMenu(in, sides);
  // 250 - 16 leaves 234 for the box. Above the rectangle it would start at 380 - 234 = 146 and
  // pass the bottom, so the clamp moves it to 250 - 8 - 234 = 8.
  EXPECT_DOUBLE_EQ(p.maxHeight, 234);
  EXPECT_DOUBLE_EQ(p.top, 8);
}

TEST(Placement, HorizontalSideDecidedAtFirstBuild) {
  MenuSides sides;
  // The measured height is 0: unlike the automatic vertical side, the horizontal one is chosen
  // from x and the width at once.
  MenuPlacementInput in{{800, 600}, std::nullopt, {700, 100}, 360, 200, D::below, 0};
  EXPECT_DOUBLE_EQ(placeMenu(in, sides).left, 500);
  // Wider now: right would fit, yet the popup stays on the left of x.
  in.window = {1200, 600};
  EXPECT_DOUBLE_EQ(placeMenu(in, sides).left, 500);
  // Narrow: clamped, still not flipped.
  in.window = {300, 600};
  // The left side still gives 700 - 200 = 500, which the clamp brings to 300 - 200 - 8 = 92.
  EXPECT_DOUBLE_EQ(placeMenu(in, sides).left, 92);
}

QVariantList group(std::initializer_list<const char*> labels) {
  QVariantList out;
  for (const char* l : labels) out.append(QVariantMap{{"label", QString::fromUtf8(l)}});
  return out;
}

// Writes a divider as a bar and other entries as their label, so one string comparison checks both
// order and dividers.
std::string shape(const QVariantList& entries) {
  std::string s;
  for (const auto& e : entries)
    s += e.toMap().value("isDivider").toBool() ? "|" : e.toMap().value("label").toString().toStdString();
  return s;
}

TEST(MenuGroups, EmptyGroupsSkippedOneDividerBetween) {
  struct Case {
    QVariantList groups;
    std::string want;
  } cases[] = {
      {{}, ""},
      {{group({}), group({})}, ""},
      {{QVariant(group({"a", "b"}))}, "ab"},  // one element: a group, not a copy of the list
      {{group({}), group({"a"}), group({}), group({}), group({"b", "c"}), group({})}, "a|bc"},
      {{group({"a"}), group({"b"}), group({"c"})}, "a|b|c"},
  };
  // In the fourth case only two of six groups have entries, so one divider remains and none stands
  // at either end.
  for (const auto& c : cases) EXPECT_EQ(shape(joinMenuGroups(c.groups)), c.want);
  const auto joined = joinMenuGroups({group({"a"}), group({"b"})});
  const auto divider = joined[1].toMap();
  // An absent key also reads as false, so only the two true checks prove that a flag was set.
  EXPECT_TRUE(divider.value("enabled").toBool());
  EXPECT_FALSE(divider.value("dangerous").toBool());
  EXPECT_TRUE(divider.value("closeOnTap").toBool());
}

}  // namespace
}  // namespace korvella::webpc
