#include "app/pages/web_pc/components/src/drop_down_rules.h"
#include "app/pages/web_pc/components/src/route_transition.h"

#include <gtest/gtest.h>

namespace korvella::webpc {
namespace {

QVariantList entries(std::initializer_list<int> values) {
  QVariantList out;
  for (int v : values) out.append(QVariantMap{{"label", QString::number(v)}, {"value", v}});
  return out;
}

TEST(DropDownRules, CurrentValueAndSelection) {
  const auto items = entries({2, 4, 8});
  EXPECT_EQ(dropDownCurrentValue(4, 8, items), QVariant(4));
  EXPECT_EQ(dropDownCurrentValue(QVariant(), 8, items), QVariant(8));
  EXPECT_EQ(dropDownCurrentValue(QVariant::fromValue(nullptr), QVariant(), items), QVariant(2));
  EXPECT_FALSE(dropDownCurrentValue(QVariant(), QVariant(), {}).isValid());
  EXPECT_EQ(dropDownSelectedIndex(items, 8), 2);
  // A value no entry holds: no selection, so the button shows its hint and no row its tick.
  EXPECT_EQ(dropDownSelectedIndex(items, 5), -1);
  EXPECT_EQ(dropDownSelectedIndex({}, QVariant()), -1);
}

TEST(DropDownRules, ListHeightAndSide) {
  struct Case {
    int count;
    qreal room;  // window height less the button's bottom
    qreal height;
    bool above;
  } cases[] = {
      {3, 100, 132, true},                                                // three rows of 44 need 132
      {3, 132, 132, false}, {3, 500, 132, false}, {20, 300, 280, false},  // twenty rows stop at 280 and scroll
      {20, 279, 280, true}, {0, 0, 0, false},                             // an empty list is 0 high
  };
  for (const auto& c : cases) {
    const qreal h = dropDownListHeight(c.count, 44);
    EXPECT_DOUBLE_EQ(h, c.height) << c.count;
    const qreal top = 200, buttonHeight = 44;
    EXPECT_EQ(dropDownOpensAbove(true, top + buttonHeight + c.room, top, buttonHeight, h), c.above)
        << c.count << " " << c.room;
  }
  // Not laid out yet: below.
  EXPECT_FALSE(dropDownOpensAbove(false, 0, 0, 0, 280));
  EXPECT_DOUBLE_EQ(dropDownListTop(false, 200, 44, 132), 248);
  EXPECT_DOUBLE_EQ(dropDownListTop(true, 200, 44, 132), 64);
}

TEST(DropDownRules, ButtonLookPerState) {
  DropDownRules rules;
  const auto disabled = rules.buttonLook(true, true);
  EXPECT_EQ(disabled.value("glyph").toInt(), 62095);
  EXPECT_EQ(disabled.value("glyphColor").toString(), "text04");
  EXPECT_EQ(disabled.value("border").toString(), "border01");
  const auto closed = rules.buttonLook(false, false);
  EXPECT_EQ(closed.value("glyph").toInt(), 62095);
  EXPECT_EQ(closed.value("border").toString(), "line03");
  const auto open = rules.buttonLook(false, true);
  EXPECT_EQ(open.value("glyph").toInt(), 62045);
  EXPECT_EQ(open.value("background").toString(), "fill04");
  EXPECT_EQ(open.value("border").toString(), "primary03");
}

TEST(DropDownRules, SearchPopUpHeight) {
  struct Case {
    qreal aboveBottom;  // the field's bottom edge above the window's bottom edge
    qreal max;
  } cases[] = {{100, 72}, {28, 0}, {27, 0}, {0, 0}, {500, 472}};
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(searchPopListMaxHeight(true, 800, 800 - c.aboveBottom), c.max) << c.aboveBottom;
  EXPECT_LT(searchPopListMaxHeight(false, 800, 0), 0);  // no size yet: no limit
}

TEST(DropDownRules, CheckBoxSelectionKeepsTickOrder) {
  QVariantList s{"B"};
  s = toggledSelection(s, "C");
  s = toggledSelection(s, "A");
  EXPECT_EQ(s, (QVariantList{"B", "C", "A"}));
  s = toggledSelection(s, "B");
  EXPECT_EQ(s, (QVariantList{"C", "A"}));
  s = toggledSelection(toggledSelection(s, "C"), "A");
  EXPECT_TRUE(s.isEmpty());
}

TEST(RouteTransition, ClampedOvershootingOnce) {
  const auto start = routeTransitionFrame(-1);
  EXPECT_DOUBLE_EQ(start.opacity, 0);
  EXPECT_DOUBLE_EQ(start.slide, 0.05);
  EXPECT_DOUBLE_EQ(start.scale, 0.98);
  const auto end = routeTransitionFrame(2);
  EXPECT_DOUBLE_EQ(end.opacity, 1);
  EXPECT_NEAR(end.slide, 0, 1e-12);
  EXPECT_DOUBLE_EQ(end.scale, 1);
  // Past its place and size before settling; the opacity is held at 1.
  const auto over = routeTransitionFrame(0.7);
  EXPECT_LT(over.slide, 0);
  EXPECT_GT(over.scale, 1);
  EXPECT_DOUBLE_EQ(over.opacity, 1);
}

}  // namespace
}  // namespace korvella::webpc
