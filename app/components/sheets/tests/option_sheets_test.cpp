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
  QuestionList list;
  EXPECT_FALSE(filter.confirm(list));
  filter.reset();
  EXPECT_EQ(selected(filter.orderOptions()), (std::vector<bool>{true, false, false}));
}

TEST(QuestionFilter, AnAbandonedChoiceLeavesTheListUntouched) {
  int reloads = 0;
  QuestionList list([&](const QuestionListState&) { ++reloads; });
  QuestionListState state;
  state.list = {"q1", "q2"};
  state.nextPage = 2;
  list.setState(state);
  {
    FilterWidget filter(list.state());
    filter.tapOrder(1);
    filter.tapResolution(2);
    EXPECT_EQ(selected(filter.orderOptions()), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(selected(filter.resolutionOptions()), (std::vector<bool>{false, false, true}));
  }
  EXPECT_EQ(*list.state(), state);
  EXPECT_EQ(reloads, 0);

  FilterWidget filter(list.state());
  filter.tapOrder(2);
  filter.tapResolution(1);
  EXPECT_TRUE(filter.confirm(list));
  EXPECT_EQ(reloads, 1);
  EXPECT_EQ(list.state()->order, QuestionOrderType::mostAsk);
  EXPECT_EQ(list.state()->resolved, true);
  EXPECT_TRUE(list.state()->list.empty());
  EXPECT_EQ(list.state()->nextPage, 1);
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
