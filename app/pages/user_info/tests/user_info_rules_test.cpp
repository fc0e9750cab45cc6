#include "app/pages/user_info/src/user_info_rules.h"

#include <gtest/gtest.h>

namespace korvella::user_info {
namespace {

using models::RelationType;

struct SectionCase {
  const char* name;
  SheetInput in;
  SheetSections want;
};

TEST(UserInfoSections, ByUser) {
  SheetInput stranger{.contactActionsVisible = true};
  SheetInput friendIn = stranger;
  friendIn.friendOfViewer = true;
  friendIn.hasNotes = true;
  friendIn.hasRoles = true;
  SheetInput restricted = stranger;
  restricted.profilesPrivate = true;  // a non-friend in an anonymous group
  SheetInput privateFriend = friendIn;
  privateFriend.profilesPrivate = true;
  SheetInput crypto = stranger;
  crypto.privateConversation = true;
  crypto.cryptoReady = false;
  SheetInput deleted = stranger;
  deleted.deleted = true;
  deleted.hasRoles = true;
  const SheetSections friendWant{.divider = true,
                                 .notes = true,
                                 .operational = true,
                                 .flags = {true, true, true},
                                 .sharedInfo = true,
                                 .roles = true};
  const std::vector<SectionCase> cases{
      {"self",
       {.isSelf = true, .contactActionsVisible = true, .hasRoles = true},
       {.roles = true, .editInformation = true}},
      {"bot", {.bot = true, .profilesPrivate = true, .hasRoles = true}, {.botCommands = true, .roles = true}},
      {"stranger", stranger, {.divider = true, .operational = true, .flags = {true, true, true}, .sharedInfo = true}},
      {"friend", friendIn, friendWant},
      {"restricted",
       restricted,
       {.restricted = true, .divider = true, .operational = true, .flags = {false, false, false}, .sharedInfo = true}},
      {"private but friend", privateFriend, friendWant},
      {"crypto not ready",
       crypto,
       {.divider = true, .operational = true, .flags = {true, false, true}, .sharedInfo = true}},
      {"deleted", deleted, {.divider = true, .operational = true, .flags = {true, true, true}, .accountDeleted = true}},
      {"contact actions hidden", {}, {.divider = true, .sharedInfo = true}},
  };
  for (const auto& c : cases) EXPECT_EQ(sheetSections(c.in), c.want) << c.name;
}

TEST(UserInfoHeader, Lines) {
  struct Case {
    const char* name;
    HeaderInput in;
    HeaderLines want;
  };
  const std::vector<Case> cases{
      {"self", {.isSelf = true}, {.firstRow = "Name", .usernameLine = true}},
      {"stranger", {}, {.more = true, .editRemark = true, .firstRow = "Name", .usernameLine = true}},
      {"deleted", {.deleted = true}, {.firstRow = "Name"}},
      {"restricted hides remark and user name",
       {.restricted = true, .remark = "Pal"},
       {.more = true, .editRemark = true, .firstRow = "Name"}},
      {"remark with nickname label",
       {.remark = "Pal"},
       {.more = true, .editRemark = true, .firstRow = "Pal", .labelLine = true, .usernameLine = true}},
      {"remark with community label",
       {.remark = "Pal", .memberNickname = "Mimi"},
       {.more = true,
        .editRemark = true,
        .firstRow = "Pal",
        .labelLine = true,
        .communityLabel = true,
        .usernameLine = true}},
      {"empty remark is none",
       {.remark = ""},
       {.more = true, .editRemark = true, .firstRow = "Name", .usernameLine = true}},
      {"bot has no remark edit", {.bot = true}, {.more = true, .firstRow = "Name", .usernameLine = true}},
      {"badges need a community",
       {.hasCommunityBadges = true},
       {.more = true, .editRemark = true, .firstRow = "Name", .usernameLine = true}},
      {"badges in a community",
       {.hasCommunity = true, .hasCommunityBadges = true},
       {.more = true, .editRemark = true, .firstRow = "Name", .usernameLine = true, .badges = true}},
  };
  for (const auto& c : cases) EXPECT_EQ(headerLines(c.in, "Name"), c.want) << c.name;
}

TEST(UserInfoOperational, Buttons) {
  const OperationalFlags all{true, true, true};
  struct Case {
    const char* name;
    bool deleted;
    std::optional<RelationType> relation;
    OperationalFlags flags;
    OperationalButtons want;
  };
  const std::vector<Case> cases{
      {"deleted: all off, never processing",
       true,
       RelationType::friendRequestSent,
       all,
       {false, false, FriendButton::addFriend, false}},
      {"friend: three buttons", false, RelationType::friend_, all, {true, true, FriendButton::none, false}},
      {"pending", false, RelationType::friendRequestSent, all, {true, true, FriendButton::processing, true}},
      {"blocked by me: no calls", false, RelationType::blockedByMe, all, {true, false, FriendButton::addFriend, true}},
      {"blocked by other: calls offered",
       false,
       RelationType::blockedByOther,
       all,
       {true, true, FriendButton::addFriend, true}},
      {"no relation is a stranger",
       false,
       std::nullopt,
       {true, false, false},
       {true, false, FriendButton::addFriend, false}},
  };
  for (const auto& c : cases) EXPECT_EQ(operationalButtons(c.deleted, c.relation, c.flags), c.want) << c.name;
}

TEST(UserInfoTagFold, Lines) {
  struct Case {
    const char* name;
    std::vector<double> widths;
    bool expanded;
    TagFold want;
  };
  // 100 wide, spacing 8: two 40-wide tags take a line (40 + 8 + 40 = 88), a third does not fit.
  const std::vector<Case> cases{
      {"empty", {}, false, {0, false, 0}},
      {"two lines: nothing folds", {40, 40, 40, 40}, false, {2, false, 4}},
      {"three lines folded: first line, second less its last", {40, 40, 40, 40, 40}, false, {3, true, 3}},
      {"expanded shows all", {40, 40, 40, 40, 40}, true, {3, true, 5}},
      {"over-wide tag stands alone", {150, 40, 40}, false, {2, false, 3}},
      {"over-wide tags each take a line", {150, 150, 150, 40}, false, {4, true, 1}},
  };
  for (const auto& c : cases) EXPECT_EQ(foldTags(c.widths, 100, 8, c.expanded), c.want) << c.name;
}

}  // namespace
}  // namespace korvella::user_info
