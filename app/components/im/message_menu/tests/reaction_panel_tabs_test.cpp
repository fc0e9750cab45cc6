/*
 * Checks the tab list built from the reaction panel's sources, then the arithmetic for moving
 * between tabs. The list tests share one community fixture and look tabs up by position, so the
 * order of the tabs is part of what they check. One test sets the uploader's CDN address, which is
 * static and would carry over to later tests, and resets it as its last step.
 */
#include "app/components/im/message_menu/reaction_panel_tabs.h"

#include <gtest/gtest.h>

#include "business_layer/src/storage/file_uploader.h"

namespace korvella::im {
namespace {

QStringList keys(const std::vector<ReactionPanelTab>& tabs) {
  QStringList out;
  for (const auto& t : tabs) out << t.key;
  return out;
}

models::CommunitySticker sticker(const std::string& image) { return {.stickerId = image, .image = image}; }

// The sticker without a picture and the group without stickers are the edge cases: the first must
// vanish from its tab's images, the second must yield no tab at all.
ReactionPanelSources community() {
  ReactionPanelSources s;
  s.community = bl::CommunityStickersState{
      .groups = {{.groupId = "1", .name = "Cats", .stickers = {sticker("c1.png"), sticker(""), sticker("c2.png")}},
                 {.groupId = "2", .name = "Empty"}},
      .ungrouped = {sticker("u1.png")}};
  return s;
}

TEST(ReactionPanelTabs, TabsFollowTheSources) {
  ReactionPanelSources withManage = community();
  withManage.canManage = true;
  ReactionPanelSources ungroupedOnly;
  ungroupedOnly.community = bl::CommunityStickersState{.ungrouped = {sticker("u1.png")}};
  // communityGiven is passed beside the sources, so the first case can show that groups and the
  // right to manage give no tabs while it is false.
  struct Case {
    const char* what;
    ReactionPanelSources sources;
    bool communityGiven;
    QStringList keys;
  } cases[] = {
      {"a conversation: emoji and my stickers", withManage, false, {"emoji", "myStickers"}},
      {"an empty group gets no tab", community(), true, {"emoji", "myStickers", "group:Cats", "ungrouped"}},
      {"only ungrouped stickers", ungroupedOnly, true, {"emoji", "myStickers", "ungrouped"}},
      {"the manage tab last", withManage, true, {"emoji", "myStickers", "group:Cats", "ungrouped", "manage"}},
      {"community stickers still loading", {}, true, {"emoji", "myStickers"}},
  };
  for (const Case& c : cases) EXPECT_EQ(keys(reactionPanelTabs(c.sources, c.communityGiven)), c.keys) << c.what;
}

TEST(ReactionPanelTabs, MyEmojisKeepsAddressesAndUploadsOnly) {
  ReactionPanelSources s;
  s.mine = {{.image = "https://cdn.example/a.png"}, {.image = "attachments/b.png"}, {.image = "local/c.png"}};
  const auto tabs = reactionPanelTabs(s, false);
  // An ASSERT, because the lines below index tabs[1] and must not run on a shorter list.
  ASSERT_EQ(tabs.size(), 2u);
  EXPECT_EQ(tabs[1].title, "My Emojis");
  EXPECT_EQ(tabs[1].images, QStringList({"https://cdn.example/a.png", "attachments/b.png"}));
  // Index 2 is the first group's tab, after emoji and myStickers.
  EXPECT_EQ(reactionPanelTabs(community(), true)[2].images, QStringList({"c1.png", "c2.png"}))
      << "a sticker without a picture is left out";
}

TEST(ReactionPanelTabs, OnlyTheFileServicesImagesAreLoaded) {
  // Has to come before the tabs are built, since the urls expected below start with this base.
  bl::FileUploader::setCdnUrl(QStringLiteral("https://files.example.org/"));
  ReactionPanelSources s = community();
  s.mine = {{.image = "https://files.example.org/a.png"}, {.image = "attachments/b.png"},
            {.image = "http://files.example.org/c.png"}, {.image = "https://elsewhere.example.org/d.png"}};
  const auto tabs = reactionPanelTabs(s, true);
  // A refused address leaves an empty entry and is not dropped, so the four urls keep the places
  // of the four pictures. The plain http address and the one on another host are both blank.
  EXPECT_EQ(tabs[1].urls, QStringList({"https://files.example.org/a.png", "https://files.example.org/attachments/b.png",
                                       "", ""}));
  EXPECT_EQ(tabs[2].urls, QStringList({"https://files.example.org/c1.png", "https://files.example.org/c2.png"}));
  bl::FileUploader::setCdnUrl({});
}

TEST(ReactionPanelTabs, SwitchTimeGrowsWithTheDistanceUpTo500) {
  EXPECT_EQ(reactionTabSwitchMs(1), 300);
  EXPECT_EQ(reactionTabSwitchMs(2), 450);
  // The sign is ignored. At 150 more per step, four steps would take 300 + 3 * 150 = 750, which is
  // cut to 500.
  EXPECT_EQ(reactionTabSwitchMs(-4), 500);
  EXPECT_EQ(reactionTabSwitchMs(3, 0), 0) << "tabs that do not animate switch at once";
  // A base above the limit wins over it.
  EXPECT_EQ(reactionTabSwitchMs(1, 600), 600) << "never below the base";
}

TEST(ReactionPanelTabs, FarSwitchesSlideInFromTheTargetsNeighbour) {
  // The slide starts one tab short of the target on the side it comes from: 3 on the way up to 4,
  // 1 on the way down to 0.
  EXPECT_EQ(reactionWarpNeighbour(0, 4), 3);
  EXPECT_EQ(reactionWarpNeighbour(4, 0), 1);
  EXPECT_EQ(reactionWarpNeighbour(2, 3), -1) << "a neighbour slides plainly";
}

TEST(ReactionPanelTabs, TheSelectedTabIsCentredWithinTheColumn) {
  // Ten tabs of 40 px in a 304 px viewport: the fifth one centred.
  EXPECT_DOUBLE_EQ(reactionTabScrollOffset(4, 304, 400), 160 - 132);
  // The first tab's centre is at 20, so centring asks for 20 - 152 = -132, which is held at 0.
  EXPECT_DOUBLE_EQ(reactionTabScrollOffset(0, 304, 400), 0);
  // The last tab's centre is at 380, so centring asks for 228, but the range ends at 400 - 304 =
  // 96.
  EXPECT_DOUBLE_EQ(reactionTabScrollOffset(9, 304, 400), 96) << "clamped to the end";
  EXPECT_DOUBLE_EQ(reactionTabScrollOffset(5, 304, 200), 0) << "no scroll range";
}

}  // namespace
}  // namespace korvella::im
