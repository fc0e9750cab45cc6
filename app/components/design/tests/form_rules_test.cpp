/*
 * Checks the rules that turn the state of a field, switch or wrapped item into token names, border
 * widths and corner radii. Expected results are written out as literals, so a changed rule fails
 * here until its expectation is changed with it. An empty token name is a result in its own right
 * and is compared like the others.
 */
#include <gtest/gtest.h>

#include "app/components/design/src/form_rules.h"

using namespace korvella::components;

namespace {

TEST(FormRulesTest, InputFieldLookPerFormAndState) {
  // Where states meet, the rows fix which one wins: on desktop an error beats focus for the
  // border, and focus beats a caller's fill, which gives an empty fill name in the resting row.
  // The look's last flag equals `filled` in each row, even where the fill name is empty.
  const struct {
    const char* label;
    bool desktop, filled, focused, hovered, error, callerFill, focusedBorder;
    InputFieldLook look;
  } cases[] = {
      {"desktop resting", true, true, false, false, false, false, false, {"border01", 1, "fill03", true}},
      {"desktop resting, caller fill", true, true, false, false, false, true, false, {"border01", 1, "", true}},
      {"desktop focused", true, true, true, false, false, true, false, {"primary03", 1, "fill04", true}},
      {"desktop hovered", true, true, false, true, false, false, false, {"border01", 1, "fill04", true}},
      {"desktop error wins over focus", true, true, true, false, true, false, false, {"redSecondary", 1, "fill04", true}},
      {"desktop outline", true, false, false, false, false, false, false, {"border01", 1, "", false}},
      {"mobile filled", false, true, false, false, false, false, false, {"border01", 0.5, "fill01", true}},
      {"mobile filled, focused, caller border", false, true, true, false, false, false, true, {"", 0.5, "fill01", true}},
      {"mobile outline focused", false, false, true, false, false, false, false, {"text03", 0.5, "", false}},
      {"mobile outline resting", false, false, false, false, false, false, false, {"border02", 0.5, "", false}},
      {"mobile never shows error", false, true, false, false, true, false, false, {"border01", 0.5, "fill01", true}},
  };
  // The rows share one check, so the label in the failure message tells which of them failed.
  for (const auto& c : cases) {
    EXPECT_EQ(FormRules::inputFieldLook(c.desktop, c.filled, c.focused, c.hovered, c.error, c.callerFill,
                                        c.focusedBorder),
              c.look)
        << c.label;
  }
}

// The results match the filled single-line rows above: fill04 under focus or hover, fill03 at
// rest. In the last call, the mobile one, focus changes nothing.
TEST(FormRulesTest, MultilineLook) {
  EXPECT_EQ(FormRules::multilineLook(true, true, false, false), (InputFieldLook{"primary03", 1, "fill04", true}));
  EXPECT_EQ(FormRules::multilineLook(true, false, true, false), (InputFieldLook{"border01", 1, "fill04", true}));
  EXPECT_EQ(FormRules::multilineLook(true, false, false, false), (InputFieldLook{"border01", 1, "fill03", true}));
  EXPECT_EQ(FormRules::multilineLook(false, true, false, false), (InputFieldLook{"border01", 0.5, "fill01", true}));
}

// With the first argument true, either of the others is enough for schemesPrimaryContainer. With
// it false and the second true, the third decides between schemesOnPrimary and schemesOutline.
TEST(FormRulesTest, SwitchThumbFirstMatchWins) {
  EXPECT_EQ(FormRules::switchThumb(true, false, true), "schemesPrimaryContainer");
  EXPECT_EQ(FormRules::switchThumb(true, true, false), "schemesPrimaryContainer");
  EXPECT_EQ(FormRules::switchThumb(true, false, false), "schemesOnSurfaceVariant");
  EXPECT_EQ(FormRules::switchThumb(false, true, true), "schemesOnPrimary");
  EXPECT_EQ(FormRules::switchThumb(false, true, false), "schemesOutline");
}

// The flag picks the radius, 8 or 12. A lone item (0 of 1) is rounded at both ends, the middle one
// of three at neither.
TEST(FormRulesTest, WrapCornersRoundTheEnds) {
  EXPECT_EQ(FormRules::wrapCorners(0, 1, true), (WrapCorners{8, 8}));
  EXPECT_EQ(FormRules::wrapCorners(0, 3, false), (WrapCorners{12, 0}));
  EXPECT_EQ(FormRules::wrapCorners(1, 3, true), (WrapCorners{0, 0}));
  EXPECT_EQ(FormRules::wrapCorners(2, 3, true), (WrapCorners{0, 8}));
}

TEST(FormRulesTest, EnumTexts) {
  EXPECT_EQ(toString(ListStyles::round), "ListStyle.round");
  EXPECT_EQ(toString(InputFieldStyles::outline), "InputFieldStyle.outline");
  EXPECT_EQ(toString(InputSizes::small), "InputSize.small");
  EXPECT_EQ(toString(ChoiceQuestionTypes::checkbox), "ChoiceQuestionType.checkbox");
}

}  // namespace
