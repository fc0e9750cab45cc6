/*
 * Checks that options compare by value alone, that the use-count list has the right size and ends,
 * and that a reset gives the colour picker state a colour where it had none.
 */
#include "app/components/sheets/src/option_sheets.h"

#include <gtest/gtest.h>

namespace korvella::components {
namespace {

TEST(SelectItem, EqualByValueAlone) {
  EXPECT_EQ((SelectItem{10, "10"}), (SelectItem{10, "ten"}));
  EXPECT_NE((SelectItem{10, "10"}), (SelectItem{25, "10"}));
  const auto uses = maxUsesOptions();
  ASSERT_EQ(uses.size(), 6u);
  EXPECT_EQ(uses[0].label, "Infinity");
  EXPECT_EQ(uses[0].value, 0);
  EXPECT_EQ(uses[5].value, 100);
}

TEST(ColorPresetsPicker, ResetChoosesTheDefaultGrey) {
  ColorPresetsPickerState state;
  EXPECT_FALSE(state.selectedColor);
  state.reset();
  EXPECT_EQ(state.selectedColor, 0xFF95A5A6u);
}

}  // namespace
}  // namespace korvella::components
