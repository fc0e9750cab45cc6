// The picker's decisions: target order, which ticks count under a search, filtering, and the list rows moving
// in and out as the search changes.
#include <gtest/gtest.h>

#include <QtCore/QAbstractItemModel>

#include <map>

#include "app/components/sheets/send/src/send_sheet.h"

namespace korvella::components {
namespace {

TEST(SortByLastMessage, NewestFirstAndChannelsWithoutOneLast) {
  // Ids "b" and "d" have no last message, so the list covers both halves of the rule: 9, 7, 5
  // gives c, e, a, and the two without a message follow.
  const std::map<std::string, std::optional<int64_t>> last{
      {"a", 5}, {"b", std::nullopt}, {"c", 9}, {"d", std::nullopt}, {"e", 7}};
  const auto sorted =
      sortByLastMessage({"a", "b", "c", "d", "e"}, [&](const std::string& id) { return last.at(id); });
  ASSERT_EQ(sorted.size(), 5u);
  EXPECT_EQ((std::vector<std::string>(sorted.begin(), sorted.begin() + 3)), (std::vector<std::string>{"c", "e", "a"}));
  // Compared as a set, because the order among channels without a message is left open.
  EXPECT_EQ((std::set<std::string>(sorted.begin() + 3, sorted.end())), (std::set<std::string>{"b", "d"}));
}

TEST(KeptSelection, ASearchKeepsOnlyTheShownTicks) {
  struct Case {
    const char* name;
    QVariantList reported, shown;
    QString search;
    QVariantList want;
  };
  // In the first row "1" is not shown yet stays ticked, since an empty search hides nothing on
  // purpose. With search "x" the same report loses "1".
  const Case cases[] = {
      {"no search keeps all", {"1", "2"}, {"2"}, "", {"1", "2"}},
      {"search keeps shown", {"1", "2"}, {"2"}, "x", {"2"}},
      {"search hides all", {"1"}, {}, "x", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(keptSelection(c.reported, c.shown, c.search), c.want) << c.name;
}

// The filter test expects positions in this list, so adding or reordering rows changes its wanted
// indexes.
std::vector<SearchChoiceSheetItem> sample() {
  return {{"general", QStringLiteral("Hikers Club"), "1", {}},
          {"random", QStringLiteral("Chess"), "2", {}},
          {"Trail talk", std::nullopt, "3", {}},
          {"", std::nullopt, "4", {}}};  // a one-to-one conversation: no label
}

TEST(FilterSearchList, LabelOrCommunityNameIgnoringCase) {
  struct Case {
    QString search;
    std::vector<int> want;
  };
  // "GEN" hits the label "general" and "hikers" the subtitle of the same row. "t" finds only
  // "Trail talk", as no other label or subtitle holds that letter. The row with an empty label
  // turns up for the empty search alone.
  const Case cases[] = {{"", {0, 1, 2, 3}}, {"GEN", {0}}, {"hikers", {0}}, {"t", {2}}, {"zzz", {}}};
  const auto items = sample();
  for (const auto& c : cases)
    EXPECT_EQ(filterSearchList(items, c.search, labelOrSubtitleMatches), c.want) << c.search.toStdString();
  EXPECT_EQ(filterSearchList(items, "hikers", labelMatches), std::vector<int>{});
}

TEST(Selection, TogglesAndTheUnchangedTest) {
  // The selection is one shared instance, so reset() comes first: it drops the repeated "a" and
  // sets the baseline that changed() compares with.
  auto* s = SearchChoiceSelection::instance();
  s->reset({"a", "a", "z"});
  EXPECT_EQ(s->selectValues(), (QVariantList{"a", "z"}));
  EXPECT_FALSE(s->changed());
  s->toggle("b", true);
  EXPECT_TRUE(s->changed());
  s->toggle("b", false);
  EXPECT_FALSE(s->changed());
  s->toggle("a", false);
  s->toggle("a", true);
  EXPECT_EQ(s->selectValues(), (QVariantList{"z", "a"}));  // insertion order, unchanged as a set
  EXPECT_FALSE(s->changed());
}

// Applies the model's row signals to a plain copy, which must end equal to what the model shows.
TEST(SearchChoiceModel, RowsMoveInAndOutByRanges) {
  std::vector<SearchChoiceSheetItem> items;
  // Multiples of 3 get "ab", other odd numbers "b", other even ones "a": ab0, b1, a2, ab3, a4, b5
  // and so on. Matches are therefore scattered, and a search change touches several separate
  // ranges.
  for (int i = 0; i < 12; ++i)
    items.push_back({QStringLiteral("%1%2").arg(i % 3 == 0 ? "ab" : i % 2 ? "b" : "a").arg(i), {}, i, {}});
  SearchChoiceModel model(items, labelMatches, false);
  QVariantList mirror = model.shownValues();
  // Qt's row ranges include both ends, hence the + 1 on the erase end.
  QObject::connect(&model, &QAbstractItemModel::rowsAboutToBeRemoved, [&](const QModelIndex&, int a, int b) {
    mirror.erase(mirror.begin() + a, mirror.begin() + b + 1);
  });
  // The rows are already in the model when this signal comes, so their values can be read. Going
  // upwards puts each value at its final row.
  QObject::connect(&model, &QAbstractItemModel::rowsInserted, [&](const QModelIndex&, int a, int b) {
    for (int r = a; r <= b; ++r) mirror.insert(r, model.data(model.index(r), SearchChoiceModel::ValueRole));
  });
  int reports = 0;
  model.onChange = [&](const QVariantList&, const QVariantList&, const QString&) { ++reports; };
  for (const char* search : {"a", "b", "ab", "  ", "b1", "zz", "a"}) {
    model.setSearch(search);
    EXPECT_EQ(mirror, model.shownValues()) << search;
  }
  // The last search is "a", which matches rows 0, 2, 3, 4, 6, 8, 9 and 10.
  EXPECT_EQ(model.rowCount(), 8);
  EXPECT_EQ(reports, 13);  // each search once, and again for the six non-empty ones
}

}  // namespace
}  // namespace korvella::components
