/*
 * Checks groupChatIconLayout with one table of cases at diameter 80: which kind a given icon and
 * member list lead to, and where the avatars land. Each row goes through the real function, and
 * the kind, avatar count, order, position and ring are compared with the row's figures. A last
 * pass repeats the three-member case against rounded numbers.
 */
#include <gtest/gtest.h>

#include "app/pages/chat/components/src/chat_views.h"

namespace korvella::chat {
namespace {

// One table row: the two inputs, then the expected result. Avatars are compared by index, so they
// must be listed in drawing order.
struct IconCase {
  const char* label;
  std::optional<std::string> icon;
  std::optional<std::vector<std::string>> members;
  GroupIconKind kind;
  std::vector<GroupIconAvatar> avatars;
};

TEST(GroupChatIconLayoutTest, PlacesTheMosaicAtSize80) {
  // Three avatars have a diameter of 80 / 2.4 = 33.33, so the lower row starts at 33.33 + 3 =
  // 36.33 and its right avatar at 5 + 33.33 + 3 = 41.33.
  const double d3 = 80 / 2.4;
  const std::vector<std::string> six{"1", "2", "3", "4", "5", "6"};
  const std::vector<IconCase> cases{
      {"an uploaded picture wins", std::string("https://cdn/g.png"), six, GroupIconKind::picture, {}},
      {"an empty address is no picture", std::string(""), std::vector<std::string>{}, GroupIconKind::empty, {}},
      {"absent members", std::nullopt, std::nullopt, GroupIconKind::empty, {}},
      {"one member: the symbol, no avatar", std::nullopt, std::vector<std::string>{"1"}, GroupIconKind::single, {}},
      {"two: the first over the second, ringed",
       std::nullopt,
       std::vector<std::string>{"1", "2"},
       GroupIconKind::mosaic,
       {{"2", 27.2, 8, 44.8, false}, {"1", 8, 27.2, 44.8, true}}},
      {"three",
       std::nullopt,
       std::vector<std::string>{"1", "2", "3"},
       GroupIconKind::mosaic,
       {{"1", (80 - d3) / 2, 5, d3, false}, {"2", 5, d3 + 3, d3, false}, {"3", d3 + 8, d3 + 3, d3, false}}},
      {"four",
       std::nullopt,
       std::vector<std::string>{"1", "2", "3", "4"},
       GroupIconKind::mosaic,
       {{"1", 8, 8, 32, false}, {"2", 40, 8, 32, false}, {"3", 8, 40, 32, false}, {"4", 40, 40, 32, false}}},
      {"six: the first four",
       std::string(""),
       six,
       GroupIconKind::mosaic,
       {{"1", 8, 8, 32, false}, {"2", 40, 8, 32, false}, {"3", 8, 40, 32, false}, {"4", 40, 40, 32, false}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const GroupIconLayout layout = groupChatIconLayout(80, c.icon, c.members);
    EXPECT_EQ(layout.kind, c.kind);
    // This must stop the test rather than only record a failure: the loop below indexes both lists
    // with the same i and would read past the shorter one.
    ASSERT_EQ(layout.avatars.size(), c.avatars.size());
    for (std::size_t i = 0; i < c.avatars.size(); ++i) {
      const auto& got = layout.avatars[i];
      const auto& want = c.avatars[i];
      EXPECT_EQ(got.userId, want.userId) << i;
      EXPECT_NEAR(got.left, want.left, 1e-9) << i;
      EXPECT_NEAR(got.top, want.top, 1e-9) << i;
      EXPECT_NEAR(got.diameter, want.diameter, 1e-9) << i;
      EXPECT_EQ(got.ringed, want.ringed) << i;
    }
  }
  // The three-member figures as the design reads them.
  const auto three = groupChatIconLayout(80, std::nullopt, std::vector<std::string>{"1", "2", "3"});
  EXPECT_NEAR(three.avatars[0].left, 23.33, 0.01);
  EXPECT_NEAR(three.avatars[1].top, 36.33, 0.01);
  EXPECT_NEAR(three.avatars[2].left, 41.33, 0.01);
}

}  // namespace
}  // namespace korvella::chat
