#include "app/components/sheets/src/option_sheets.h"

#include <gtest/gtest.h>

namespace korvella::components {
namespace {

std::vector<bool> selected(const std::vector<FilterItem>& items) {
  std::vector<bool> out;
  for (const auto& item : items) out.push_back(item.selected);
  return out;
}

TEST(QuestionFilter, WithoutListStateAllIsSelectedAndTapsChangeNothing) {
  FilterWidget filter(std::nullopt);
  EXPECT_EQ(selected(filter.orderOptions()), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(selected(filter.resolutionOptions()), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(filter.resolutionOptions()[0].label, "All");
  EXPECT_EQ(filter.resolutionOptions()[0].value, 1);
  filter.tapOrder(2);
  filter.tapResolution(1);
  EXPECT_FALSE(filter.pending());
  int applied = 0;
  EXPECT_FALSE(filter.confirm([&](const QuestionFilterChoice&) { ++applied; }));
  EXPECT_EQ(applied, 0);
  filter.reset();
  EXPECT_EQ(selected(filter.orderOptions()), (std::vector<bool>{true, false, false}));
}

TEST(QuestionFilter, AnAbandonedChoiceLeavesTheListUntouched) {
  std::vector<QuestionFilterChoice> applied;
  const auto apply = [&](const QuestionFilterChoice& c) { applied.push_back(c); };
  const QuestionFilterChoice held;
  {
    FilterWidget filter(held);
    filter.tapOrder(1);
    filter.tapResolution(2);
    EXPECT_EQ(selected(filter.orderOptions()), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(selected(filter.resolutionOptions()), (std::vector<bool>{false, false, true}));
  }
  EXPECT_TRUE(applied.empty());

  FilterWidget filter(held);
  filter.tapOrder(2);
  filter.tapResolution(1);
  EXPECT_TRUE(filter.confirm(apply));
  EXPECT_EQ(applied, (std::vector<QuestionFilterChoice>{{QuestionOrderType::mostAsk, true}}));
}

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
