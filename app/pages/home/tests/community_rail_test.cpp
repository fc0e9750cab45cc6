/*
 * Checks the decisions behind the community rail: which rows are shown and marked, where an entry
 * or a pane's request leads, what a badge says, how rows are reordered and how far the rail
 * scrolls. The tests hand plain values and small lambdas to one helper at a time and compare its
 * result, so no window or service is set up. In the table tests the inputs are streamed into the
 * failure message, which tells the failing row apart from the others.
 */
#include <gtest/gtest.h>

#include "app/pages/home/src/community_rail.h"
#include "business_layer/src/providers/badges/badges.h"
#include "data_access_layer/src/models/channel.h"
#include "data_access_layer/src/models/community.h"

namespace korvella::home {
namespace {

// Sets the id and the name alone; the other fields keep the struct's defaults.
models::CommunityStruct community(const char* id, const char* name) {
  models::CommunityStruct c;
  c.communityId = id;
  c.name = name;
  return c;
}

// Studio (c2) comes before Demo (c1) on purpose: a helper that sorted by id or by name would fail
// here. Selecting c1 marks the second row, while an id outside the list, such as c9 or the entry
// dm, marks none.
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
    // Ends the test on a wrong size, because the checks below index rows 0 and 1.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].communityId, QStringLiteral("c2"));
    EXPECT_EQ(rows[1].name, QStringLiteral("Demo"));
    EXPECT_EQ(std::vector<bool>({rows[0].selected, rows[1].selected}), c.marked)
        << c.selected.value_or("none").toStdString();
  }
}

// Two entries have pages of their own; the id 123 shows the form used for a community.
TEST(CommunityRailTest, ItemsLeadToTheirPages) {
  const std::pair<const char*, const char*> cases[] = {
      {"dm", "/friend"}, {"explore", "/community/explore"}, {"123", "/channels/123"}};
  for (const auto& [item, location] : cases) EXPECT_EQ(railLocation(item), QString::fromLatin1(location)) << item;
}

// The location is compared as text, so the order of the query parameters counts: channelSettings
// puts channel-id first, createChannel puts community-id first. Leaving out the channel either
// drops its parameter, as for createChannel, or leads to the community's own page, as for
// notificationSettings.
TEST(CommunityRailTest, ScreensThePaneAsksForLeadToTheirRoutes) {
  struct Case {
    const char* what;
    const char* community;
    const char* channel;
    const char* location;
  };
  const Case cases[] = {
      {"notificationSettings", "1", "5", "/notification/channel/5"},
      {"categorySettings", "1", "4", "/category-settings-page?community-id=1&channel-id=4"},
      {"createChannel", "1", "4", "/create-channel?community-id=1&channel-id=4"},
      {"createChannel", "1", "", "/create-channel?community-id=1"},
      {"channelSettings", "1", "5", "/channel-settings-page?channel-id=5&community-id=1"},
      {"invite", "1", "5", "/community-invite-page?community-id=1&channel-id=5"},
      {"invite", "1", "", "/community-invite-page?community-id=1"},
      // The desktop appeals in the feedback card.
      {"appeal", "1", "", "/feedback/dialog?feedback-source=community-banned&target-id=1"},
      {"joinCommunity", "", "", "/create-community-wizard/join"},
      // The community sheet's own screens.
      {"notificationSettings", "1", "", "/community-notification-settings-page?community-id=1"},
      {"communitySettings", "1", "", "/community-settings?community-id=1"},
      {"appIntegration", "1", "", "/app-Integration-page?community-id=1"},
      {"createCategory", "1", "", "/create-category-page?community-id=1"},
      {"browseChannels", "1", "", "/browse-channels-page?community-id=1"},
      {"editCommunityProfile", "1", "", "/user_community_profile_page/1"},
      {"communitySettings", "", "", ""},
      // Without what they need, or unknown: nothing opens.
      {"notificationSettings", "", "", ""},
      {"categorySettings", "", "4", ""},
      {"appeal", "", "", ""},
      {"circleManagement", "1", "7", ""},
      {"<script>", "1", "7", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(channelScreenLocation(c.what, c.community, c.channel).toStdString(), c.location)
        << c.what << " " << c.community << " " << c.channel;
}

// Tapping the selected entry gives reopenChannel with the open channel's id; tapping another one
// gives openPage with its route, so item 5 while 6 is selected leads to /channels/5. A default
// RailTap means that the tap does nothing. What is open need not be a channel: fl under dm and
// cats under explore are not reopened.
TEST(CommunityRailTest, ATapOnTheSelectedEntryOpensItsChannelAgain) {
  struct Case {
    const char* item;
    const char* selected;
    std::optional<QString> channel;
    RailTap tap;
  };
  const Case cases[] = {
      {"5", "5", QStringLiteral("9"), {RailTap::reopenChannel, "9"}},
      {"5", "5", QStringLiteral(" "), {}},  // no channel open
      {"5", "5", std::nullopt, {}},
      {"5", "6", QStringLiteral("9"), {RailTap::openPage, "/channels/5"}},
      {"dm", "dm", QStringLiteral("77"), {RailTap::reopenChannel, "77"}},  // the conversation again
      {"dm", "dm", QStringLiteral("fl"), {}},                              // the friend list stays
      {"dm", "5", QStringLiteral("9"), {RailTap::openPage, "/friend"}},
      {"explore", "explore", QStringLiteral("cats"), {}},
      {"", "5", QStringLiteral("9"), {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(railTap(c.item, c.selected, c.channel), c.tap) << c.item << " on " << c.selected;
}

// A stored location comes back unchanged, query included, or is dropped as a whole. /channels/5/8
// is dropped although 5 is joined and 8 is known, because 8 now belongs to 6. /channels/5 names no
// channel, so it is enough that the community is joined.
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
    EXPECT_EQ(lastChannelLocation(QString::fromLatin1(stored), joined, communityOf), QString::fromLatin1(expected))
        << stored;
}

// For a community the number is the mention count: a count of 3 with 2 mentions shows 2, and
// without mentions it shows no number. For conversations the whole count is the number, so 4 with
// 1 mention shows 4.
TEST(CommunityRailTest, BadgesShowMentionsForCommunitiesAndTheCountForConversations) {
  struct Case {
    // The rows fill this in the order unread flag, count, mention count.
    bl::BadgeStruct badge;
    bool dm;
    // First whether a badge shows at all, then its number, where 0 on a shown badge is the plain
    // dot.
    RailBadge shown;
  };
  const Case cases[] = {
      {{false, 3, 0}, false, {true, 0}},                                     // unread without mentions: a dot
      {{false, 3, 2}, false, {true, 2}},  {{true, 0, 0}, false, {true, 0}},  // the unread flag alone
      {{false, 0, 0}, false, {false, 0}}, {{false, 4, 1}, true, {true, 4}},  // "dm" counts conversations, not mentions
      {{false, 0, 0}, true, {false, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(railBadge(c.badge, c.dm), c.shown) << c.badge.toString() << " dm=" << c.dm;
}

// The target is the row's index after the move, not a gap between two rows. Moving 1 to 2 takes c2
// out, which leaves c1, c3, c4, and puts it back at index 2. With four rows the valid indexes are
// 0 to 3, so 4 is refused and not read as "at the end".
TEST(CommunityRailTest, DroppingARowMovesItAndASamePlaceDropMovesNothing) {
  const std::vector<std::string> ids{"c1", "c2", "c3", "c4"};
  struct Case {
    int from, to;
    std::optional<std::vector<std::string>> order;
  };
  const Case cases[] = {
      {2, 0, std::vector<std::string>{"c3", "c1", "c2", "c4"}},
      {0, 3, std::vector<std::string>{"c2", "c3", "c4", "c1"}},
      {1, 2, std::vector<std::string>{"c1", "c3", "c2", "c4"}},
      {1, 1, std::nullopt},
      {-1, 0, std::nullopt},
      {0, 4, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(movedCommunityOrder(ids, c.from, c.to), c.order) << c.from << "->" << c.to;
}

// Row tops lie 58 apart, so row 9 starts at 9 * 58 = 522 and row 5 at 290. A row is in view when
// its top is not above the offset and leaves at least 24 before the view's lower end. In a view of
// 256 the last such top is 232, which is row 4; row 5 is past it, so the rail scrolls to 290.
TEST(CommunityRailTest, AJumpScrollsTheRowIntoViewOnlyWhenItIsOutOfView) {
  struct Case {
    int index;
    double offset, viewport, maxOffset;
    // No value means that the rail stays where it is.
    std::optional<double> to;
  };
  const Case cases[] = {
      {9, 0, 300, 1000, 522},           // below the view: its top
      {9, 0, 300, 400, 400},            // capped at the largest offset
      {2, 0, 300, 1000, std::nullopt},  // shows already
      {1, 200, 300, 1000, 58},          // above the view
      {4, 0, 256, 1000, std::nullopt},  // 232 is just inside 256 - 24
      {5, 0, 256, 1000, 290},
      {9, 0, 300, 0, std::nullopt},  // nothing scrolls
      {-1, 0, 300, 1000, std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(railJumpOffset(c.index, c.offset, c.viewport, 0, c.maxOffset), c.to) << c.index << "@" << c.offset;
}

// The band is 40 deep at either end and the step grows evenly to 10 at the edge. A pointer 20 from
// the top gives 10 * (40 - 20) / 40 = 5, so 100 becomes 95. In a viewport of 50 the bands overlap:
// pointer 45 is 5 from the bottom, which gives 10 * 35 / 40 = 8.75 downwards and 108.75.
TEST(CommunityRailTest, DraggingNearAnEdgeScrollsFasterTheCloserThePointerComes) {
  struct Case {
    double pointerY, viewport, offset, maxOffset, to;
  };
  const Case cases[] = {
      {200, 400, 100, 1000, 100},  // away from both edges
      {40, 400, 100, 1000, 100},   // on the band's inner line
      {20, 400, 100, 1000, 95},    // half way into the top band
      {0, 400, 100, 1000, 90},     // at the top edge: the largest step
      {-30, 400, 100, 1000, 90},   // above the rail: no faster
      {380, 400, 100, 1000, 105},  {400, 400, 100, 1000, 110},
      {500, 400, 100, 1000, 110},  {0, 400, 4, 1000, 0},  // stops at the top
      {400, 400, 998, 1000, 1000},                        // and at the largest offset
      {400, 400, 0, 0, 0},                                // nothing to scroll
      {10, 50, 100, 1000, 92.5},                          // both bands overlap: the nearer edge
      {45, 50, 100, 1000, 108.75},
  };
  // The steps are fractions, so the comparison tolerates rounding in the last places of a double.
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(railAutoScrollOffset(c.pointerY, c.viewport, c.offset, c.maxOffset), c.to)
        << c.pointerY << " in " << c.viewport << " @" << c.offset;
}

}  // namespace
}  // namespace korvella::home

namespace korvella::home {
namespace {

// True needs both halves: the id was in the earlier list and is missing from the new one. The
// earlier list is a pointer so that "there was none yet" differs from "it was empty".
TEST(CommunityRailTest, LosingTheOpenCommunityIsToldOnlyWhenItWasThereBefore) {
  const std::vector<models::CommunityStruct> both{community("c1", "Demo"), community("c2", "Studio")};
  const std::vector<models::CommunityStruct> onlyC2{community("c2", "Studio")};
  EXPECT_TRUE(selectedCommunityLeft(&both, onlyC2, "c1"));
  EXPECT_FALSE(selectedCommunityLeft(&both, onlyC2, "c2"));    // the open one stays
  EXPECT_FALSE(selectedCommunityLeft(nullptr, onlyC2, "c1"));  // the first list
  EXPECT_FALSE(selectedCommunityLeft(&onlyC2, onlyC2, "c1"));  // never joined: a preview, say
  // The conversations entry is in neither list, so it cannot be lost.
  EXPECT_FALSE(selectedCommunityLeft(&both, onlyC2, "dm"));
  EXPECT_FALSE(selectedCommunityLeft(&both, {}, ""));
}

}  // namespace
}  // namespace korvella::home
