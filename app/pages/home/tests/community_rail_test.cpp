#include <gtest/gtest.h>

#include "app/pages/home/src/community_rail.h"
#include "data_access_layer/src/models/community.h"

namespace korvella::home {
namespace {

models::CommunityStruct community(const char* id, const char* name) {
  models::CommunityStruct c;
  c.communityId = id;
  c.name = name;
  return c;
}

TEST(CommunityRailTest, RowsKeepTheOrderAndMarkOnlyTheSelectedCommunity) {
  const std::vector<models::CommunityStruct> joined{community("c2", "Studio"), community("c1", "Demo")};
  struct Case {
    std::optional<QString> selected;
    std::vector<bool> marked;
  };
  const Case cases[] = {
      {std::nullopt, {false, false}},
      {QStringLiteral("c1"), {false, true}},
      {QStringLiteral("dm"), {false, false}},
      {QStringLiteral("c9"), {false, false}},
  };
  for (const auto& c : cases) {
    const auto rows = railRows(joined, c.selected);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].communityId, QStringLiteral("c2"));
    EXPECT_EQ(rows[1].name, QStringLiteral("Demo"));
    EXPECT_EQ(std::vector<bool>({rows[0].selected, rows[1].selected}), c.marked) << c.selected.value_or("none").toStdString();
  }
}

TEST(CommunityRailTest, ItemsLeadToTheirPages) {
  const std::pair<const char*, const char*> cases[] = {
      {"dm", "/friend"}, {"explore", "/community/explore"}, {"123", "/channels/123"}};
  for (const auto& [item, location] : cases) EXPECT_EQ(railLocation(item), QString::fromLatin1(location)) << item;
}

}  // namespace
}  // namespace korvella::home
