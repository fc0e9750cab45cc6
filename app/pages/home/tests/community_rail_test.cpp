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

TEST(CommunityRailTest, AStartReopensTheLastChannelOnlyWhereItStillIs) {
  // Communities 5 and 6 are joined; channel 9 belongs to 5, 8 has moved to 6, 7 is unknown.
  const auto joined = [](const std::string& community) { return community == "5" || community == "6"; };
  const auto communityOf = [](const std::string& channel) -> std::optional<std::string> {
    if (channel == "9") return "5";
    if (channel == "8") return "6";
    return std::nullopt;
  };
  const std::pair<const char*, const char*> cases[] = {
      {"/channels/5/9", "/channels/5/9"},
      {"/channels/5/9?badge_name=x", "/channels/5/9?badge_name=x"},
      {"/channels/5/8", ""},
      {"/channels/5/7", ""},
      {"/channels/5", "/channels/5"},
      {"/channels/4", ""},
      {"/channels/4/9", ""},
      {"/channels/5/9/extra", ""},
      {"/friend", ""},
      {"", ""},
  };
  for (const auto& [stored, expected] : cases)
    EXPECT_EQ(lastChannelLocation(QString::fromLatin1(stored), joined, communityOf), QString::fromLatin1(expected)) << stored;
}

}  // namespace
}  // namespace korvella::home
