/*
 * Checks the profile card's pure rule functions with tables of inputs and expected results,
 * without providers or QML. Most tests loop over named cases and compare whole result structs, so
 * a field left out of an expectation is checked to hold its default. The checks are independent of
 * one another and share no state; they cover the sections, header, buttons, tag fold, moderation
 * rows, call rows and data cards in turn.
 */
#include "app/pages/user_info/src/user_info_rules.h"

#include <gtest/gtest.h>

namespace korvella::user_info {
namespace {

using models::RelationType;

// The name is streamed into the failure message, since the loop's line number would not tell which
// case broke.
struct SectionCase {
  const char* name;
  SheetInput in;
  SheetSections want;
};

// The inputs grow out of the stranger by copying, so each one shows just the fields that set it
// apart.
TEST(UserInfoSections, ByUser) {
  SheetInput stranger{.contactActionsVisible = true};
  SheetInput friendIn = stranger;
  friendIn.friendOfViewer = true;
  friendIn.hasNotes = true;
  friendIn.hasRoles = true;
  SheetInput restricted = stranger;
  restricted.profilesPrivate = true;  // a non-friend in an anonymous group
  // A friend in a private context: the copy differs from friendIn in this one field, and both
  // cases expect friendWant, which proves that privacy does not restrict friends.
  SheetInput privateFriend = friendIn;
  privateFriend.profilesPrivate = true;
  SheetInput crypto = stranger;
  crypto.privateConversation = true;
  // Turns off just the middle flag in the expectation; the operational row itself remains.
  crypto.cryptoReady = false;
  SheetInput deleted = stranger;
  deleted.deleted = true;
  // Roles are present on purpose: the expected result has neither roles nor shared info. The flags
  // are still all true, because switching off a deleted user's buttons is the job of
  // operationalButtons().
  deleted.hasRoles = true;
  const SheetSections friendWant{.divider = true,
                                 .notes = true,
                                 .operational = true,
                                 .flags = {true, true, true},
                                 .sharedInfo = true,
                                 .roles = true};
  // The bot case sets profilesPrivate and still expects no restricted mark. The last case starts
  // from an empty input: without visible contact actions the operational row goes, while the
  // divider and shared info remain.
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

// Each case passes "Name" as the display name, so a first row of "Pal" can only come from the
// remark.
TEST(UserInfoHeader, Lines) {
  struct Case {
    const char* name;
    HeaderInput in;
    HeaderLines want;
  };
  // Designated initializers have to follow the order in which the struct declares its fields,
  // hence more and editRemark before firstRow. The self case also asserts, by leaving them out,
  // that one's own card offers neither the menu nor the remark edit.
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

// The expected values are positional: message, calls, friend button, friend enabled.
TEST(UserInfoOperational, Buttons) {
  const OperationalFlags all{true, true, true};
  struct Case {
    const char* name;
    bool deleted;
    std::optional<RelationType> relation;
    OperationalFlags flags;
    OperationalButtons want;
  };
  // The deleted case carries a sent friend request to show that deletion wins over the relation:
  // it expects the add button, disabled, and not "processing". A missing relation counts as a
  // stranger, and the flags then disable calls and the friend button one by one.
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

// Expected values are lines, overflows and visible. Five 40-wide tags fill lines of 2, 2 and 1;
// folded, the first line's 2 and the second line's 2 less 1 give 3 visible. With 150, 150, 150, 40
// each tag has its own line, so the second line less its last adds nothing and 1 remains. The line
// count stays the full one even when folded, and two lines never fold.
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

// The expected vectors also fix the order of the rows, since vectors compare element by element.
TEST(UserInfoModeration, RowsByPermissionRankChannelAndSelf) {
  using R = ModerationRow;
  // The base case grants each right that has a row; muted, voiceChannel and myself keep their
  // defaults, so each variation can switch on just its own.
  const ModerationInput all{.memberJoined = true, .roleHigher = true, .manageNicknames = true, .kickMembers = true,
                            .banMembers = true, .muteMembers = true, .anyPermission = true};
  // Works on a fresh copy of the base, so no case sees the change made by another. The generic
  // parameter accepts a different lambda for each case.
  auto with = [&](auto change) {
    ModerationInput in = all;
    change(in);
    return in;
  };
  // The cases that list their fields directly start from no rights instead of all. They show that
  // anyPermission and otherManagement alone yield no row, and that the nickname right brings
  // manageUser by itself.
  const struct {
    const char* name;
    ModerationInput in;
    std::vector<R> want;
  } cases[] = {
      {"every right over a member", all, {R::manageUser, R::mute, R::ban, R::kickOut}},
      {"a muted member", with([](auto& i) { i.muted = true; }), {R::manageUser, R::unmute, R::ban, R::kickOut}},
      {"own card: nobody outranks themselves", with([](auto& i) { i.roleHigher = false; i.myself = true; }), {}},
      {"not a member of the community", with([](auto& i) { i.memberJoined = false; }), {}},
      {"outranked by the member", with([](auto& i) { i.roleHigher = false; }), {}},
      {"only message rights",
       {.memberJoined = true, .roleHigher = true, .anyPermission = true}, {}},
      {"nicknames only",
       {.memberJoined = true, .roleHigher = true, .manageNicknames = true, .anyPermission = true},
       {R::manageUser}},
      {"moving members only: the block has no row",
       {.memberJoined = true, .roleHigher = true, .otherManagement = true, .anyPermission = true}, {}},
      {"a voice channel has no mute row", with([](auto& i) { i.voiceChannel = true; }),
       {R::manageUser, R::ban, R::kickOut}},
  };
  for (const auto& c : cases) EXPECT_EQ(moderationRows(c.in), c.want) << c.name;
}

// Outside the call even the owner gets no rows. Inside it, self decides which pair of rows is
// possible: leave and endCall for oneself, muteSwitch and kickOut for others; not owning leaves
// only one's own leave row.
TEST(UserInfoGroupCall, RowsByOwnerAndSelf) {
  using R = GroupCallRow;
  const struct {
    const char* name;
    bool inCall, owner, self;
    std::vector<R> want;
  } cases[] = {
      {"not in the call", false, true, false, {}},
      {"someone else, not owning", true, false, false, {}},
      {"oneself, not owning", true, false, true, {R::leave}},
      {"oneself, owning", true, true, true, {R::leave, R::endCall}},
      {"someone else, owning", true, true, false, {R::muteSwitch, R::kickOut}},
  };
  for (const auto& c : cases) EXPECT_EQ(groupCallRows(c.inCall, c.owner, c.self), c.want) << c.name;
}

TEST(UserInfoDataCards, SixCellsAndRanksInTheShownOrder) {
  // One pair more than the card has cells, so the last cell being L6 shows that the first six are
  // kept and the seventh is dropped.
  std::vector<std::pair<std::string, std::string>> seven;
  for (int i = 1; i <= 7; ++i) seven.emplace_back("L" + std::to_string(i), "V" + std::to_string(i));
  const auto six = dataCardCells(seven);
  ASSERT_EQ(six.size(), 6u);
  EXPECT_EQ(six.back(), (DataCardCell{"L6", "V6", false}));
  const auto two = dataCardCells({{"Wins", "12"}, {"Level", "3"}});
  // A hard assertion, because the lines below index up to cell 5 and would read past the end of a
  // shorter result.
  ASSERT_EQ(two.size(), 6u);
  EXPECT_EQ(two[1], (DataCardCell{"Level", "3", false}));
  for (size_t i = 2; i < 6; ++i) EXPECT_EQ(two[i], (DataCardCell{"-", "-", true}));
  using Ranks = std::vector<std::pair<std::string, int>>;
  // Ranks follow the position in the given order and start at 1, whatever the ids sort to: b comes
  // first and gets 1.
  EXPECT_EQ(dataCardRanks({"b", "a", "c"}), (Ranks{{"b", 1}, {"a", 2}, {"c", 3}}));
  EXPECT_EQ(dataCardRanks({}), Ranks{});
}

// Each case starts from a, b, c. Dropping a on c takes a out, leaving b, c, and puts it before c:
// b, a, c. An unknown card or target has to return the order unchanged, so that no id is lost or
// invented.
TEST(UserInfoDataCards, DropPlacesTheCardBeforeTheOneDroppedOn) {
  using Ids = std::vector<std::string>;
  const struct {
    const char* moved;
    const char* onto;
    Ids after;
  } cases[] = {
      {"c", "a", {"c", "a", "b"}},  // up to the front
      {"a", "c", {"b", "a", "c"}},  // down: before the target, not after it
      {"a", "", {"b", "c", "a"}},   // on the end
      {"b", "b", {"a", "b", "c"}},  // on itself
      {"x", "a", {"a", "b", "c"}},  // unknown card
      {"a", "x", {"a", "b", "c"}},  // unknown target: nothing lost
  };
  for (const auto& c : cases) EXPECT_EQ(moveBefore({"a", "b", "c"}, c.moved, c.onto), c.after) << c.moved << c.onto;
}

}  // namespace
}  // namespace korvella::user_info
