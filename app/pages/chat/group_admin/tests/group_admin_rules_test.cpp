// The decisions of the group info and settings pages, as tables.
#include "app/pages/chat/group_admin/src/group_admin_rules.h"

#include <gtest/gtest.h>

namespace korvella::chat {
namespace {

using Ids = std::vector<std::string>;

// The id feeds both names, so item("3") carries the nickname N3 checked further down. With avatar
// false the picture stays unset and the merge drops the row; an empty string still counts as a
// picture.
api::MemberListItemStruct item(const std::string& id, bool avatar = true) {
  api::MemberListItemStruct i;
  i.userId = id;
  i.username = "u" + id;
  i.nickname = "N" + id;
  if (avatar) i.avatar = "";
  return i;
}

Ids ids(const std::vector<models::UserStruct>& users) {
  Ids out;
  for (const auto& u : users) out.push_back(u.userId);
  return out;
}

TEST(GroupAdminRules, AMemberPageAddsUsableMembersOnceAndReportsByItemCount) {
  struct Case {
    const char* name;
    int items, withoutAvatar;
    std::optional<int64_t> count;
    MemberPageResult result;
    std::size_t added;
    int64_t memberCount;
  };
  // The result follows the items received, not the rows kept: 50 items with 3 dropped add 47 and
  // still report success, while 12 items report noMore. Judged by the 47 rows, paging would stop
  // with members left to ask for.
  const Case cases[] = {
      {"a full page", 50, 0, 120, MemberPageResult::success, 50, 120},
      {"three without avatar still a full page", 50, 3, 60, MemberPageResult::success, 47, 60},
      {"a short page", 12, 0, std::nullopt, MemberPageResult::noMore, 12, 12},
      {"an empty page", 0, 0, 0, MemberPageResult::noMore, 0, 0},
  };
  for (const auto& c : cases) {
    api::MemberListDataStruct page;
    page.count = c.count;
    std::vector<api::MemberListItemStruct> items;
    // The ids run up from 100 without repeats, so a missing picture is the one reason for a
    // dropped row; with withoutAvatar at 3 those are 100, 101 and 102.
    for (int i = 0; i < c.items; ++i) items.push_back(item(std::to_string(100 + i), i >= c.withoutAvatar));
    page.items = items;
    std::vector<models::UserStruct> members{models::UserStruct{}};  // a first page starts afresh
    // No case expects -1, so a count the merge leaves unwritten fails the check.
    int64_t count = -1;
    EXPECT_EQ(mergeMemberPage(members, count, page, true), c.result) << c.name;
    EXPECT_EQ(members.size(), c.added) << c.name;
    EXPECT_EQ(count, c.memberCount) << c.name;
  }
}

TEST(GroupAdminRules, ALaterPageSkipsGroupHeadersListedMembersAndKeepsTheCount) {
  std::vector<models::UserStruct> members;
  int64_t count = 0;
  api::MemberListDataStruct first;
  first.count = 4;
  first.items = std::vector{item("1"), item("2")};
  mergeMemberPage(members, count, first, true);
  api::MemberListDataStruct next;
  api::MemberListItemStruct header = item("9");
  header.type = "group";
  api::MemberListItemStruct noName = item("8");
  noName.username.reset();
  // Differs from the first page's 4, so a later page that overwrote the count would show.
  next.count = 99;
  next.items = std::vector{header, item("2"), noName, item("3")};
  // The header, the repeated 2 and the row without a username fall away, which leaves 3. Four
  // items are short of a full page, hence noMore.
  EXPECT_EQ(mergeMemberPage(members, count, next, false), MemberPageResult::noMore);
  EXPECT_EQ(ids(members), (Ids{"1", "2", "3"}));
  EXPECT_EQ(count, 4);
  EXPECT_EQ(members[2].nickname, "N3");
}

TEST(GroupAdminRules, PageRangesCountLinesAndBadges) {
  // Pages count from 1, and page 2 starts at the 50 where page 1 ended, so no member is skipped
  // between them.
  EXPECT_EQ(memberPageRange(1), (std::pair<int64_t, int64_t>{0, 50}));
  EXPECT_EQ(memberPageRange(2), (std::pair<int64_t, int64_t>{50, 100}));
  // The line shows one less than the count; a count of 0 gives no text instead of a negative
  // number.
  EXPECT_EQ(memberCountLine(12), "Member-11");
  EXPECT_EQ(memberCountLine(1), "Member-0");
  EXPECT_EQ(memberCountLine(0), "");
  EXPECT_EQ(applyBadgeText(0), "");
  EXPECT_EQ(applyBadgeText(99), "99");
  EXPECT_EQ(applyBadgeText(100), "...");
}

TEST(GroupAdminRules, InfoRowsByRoleAndInviteMode) {
  using models::InviteMode;
  struct Case {
    bool ownerOrAdmin;
    InviteMode mode;
    GroupInfoRows rows;
  };
  // The role outranks the mode: an owner or admin gets both rows even under onlyOwner. For the
  // others the mode decides the first row, and the second stays off.
  const Case cases[] = {
      {true, InviteMode::onlyOwner, {true, true}},
      {false, InviteMode::onlyOwner, {false, false}},
      {false, InviteMode::all, {true, false}},
      {false, InviteMode::ownerConfirm, {true, false}},
  };
  for (const auto& c : cases) EXPECT_EQ(groupInfoRows(c.ownerOrAdmin, c.mode), c.rows) << int(c.mode);
}

TEST(GroupAdminRules, SettingsRowsByRole) {
  struct Case {
    const char* name;
    bool owner, ownerOrAdmin;
    std::optional<Ids> avatarMembers;
    GroupSettingsRows rows;
  };
  // For an owner the last two flags need someone else in the avatar list: two ids turn them on,
  // one id or no list leaves them off.
  const Case cases[] = {
      {"owner with members", true, true, Ids{"1", "2"}, {true, true, true, true, true}},
      {"owner alone", true, true, Ids{"1"}, {true, true, true, false, false}},
      {"owner, no list", true, true, std::nullopt, {true, true, true, false, false}},
      {"admin", false, true, Ids{"1"}, {true, true, false, true, false}},
      {"member", false, false, std::nullopt, {false, false, false, true, false}},
  };
  for (const auto& c : cases) EXPECT_EQ(groupSettingsRows(c.owner, c.ownerOrAdmin, c.avatarMembers), c.rows) << c.name;
}

TEST(GroupAdminRules, NameValidationLabelsAndTheSaveBody) {
  EXPECT_EQ(groupNameError(""), "Please enter the group chat name");
  EXPECT_EQ(groupNameError("   "), "");  // blanks alone pass
  EXPECT_EQ(groupNameError(QString(1024, 'a')), "");
  EXPECT_EQ(groupNameError(QString(1025, 'a')), "The maximum length cannot be greater than 1024 characters");
  EXPECT_EQ(inviteModeLabel(models::InviteMode::onlyOwner), "Only group owner can invite");
  EXPECT_EQ(inviteModeLabel(models::InviteMode::ownerConfirm), "Pending group admin confirmation");
  EXPECT_EQ(inviteModeLabel(models::InviteMode::unknown), "All members can invite");
  // The comparison is exact, so an unset name or icon must be left out of the body, not sent as
  // null or empty.
  EXPECT_EQ(groupSettingsPatch("900", std::nullopt, std::string("https://x/i.png")),
            (nlohmann::json{{"channel_id", "900"}, {"icon", "https://x/i.png"}}));
  EXPECT_EQ(groupSettingsPatch("900", std::string("Crew"), std::nullopt),
            (nlohmann::json{{"channel_id", "900"}, {"name", "Crew"}}));
}

}  // namespace
}  // namespace korvella::chat
