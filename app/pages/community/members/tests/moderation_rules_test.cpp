/*
 * Checks the moderation rules with literal inputs and no services or user interface. Decisions
 * with many branches run through case tables, the rest through a few direct calls. Small builders
 * make roles and users that carry just the fields the rules read, and lists are compared as ids,
 * so order counts too.
 */
#include "app/pages/community/members/moderation_rules.h"

#include <gtest/gtest.h>

#include "business_layer/src/permission/permission.h"

namespace korvella::app::community_members {
namespace {

using bl::PermissionX;

// Leaves out changeNickname and manageRoles, so the first self case below gets no flag and the
// moderator case gets no role editing.
constexpr uint64_t kModerator =
    PermissionX::kickMembers | PermissionX::banMembers | PermissionX::moderateMembers | PermissionX::manageNicknames;

// Inputs are listed as self, outranks, viewerOwns, memberIsBot, permissions; results as nickname,
// kick, ban, mute, editRoles, transfer. Both are filled by position, so reordering the struct
// fields would silently change what a row means.
TEST(MemberPageFlags, FollowRankThenBits) {
  struct Case {
    const char* what;
    MemberPageInput in;
    MemberPageFlags want;
  };
  const Case cases[] = {
      {"self without changeNickname", {true, false, false, false, kModerator}, {}},
      {"self with changeNickname",
       {true, false, false, false, PermissionX::changeNickname | kModerator},
       {true, false, false, false, false, false}},
      {"outranked: every bit ignored", {false, false, false, false, ~uint64_t(0)}, {}},
      {"outranks, moderator bits",
       {false, true, false, false, kModerator},
       {true, true, true, true, false, false}},
      {"outranks, kick alone", {false, true, false, false, PermissionX::kickMembers}, {false, true, false, false, false, false}},
      {"outranks, manageRoles alone",
       {false, true, false, false, PermissionX::manageRoles},
       {false, false, false, false, true, false}},
      {"owner, a person", {false, true, true, false, 0}, {true, true, true, true, true, true}},
      {"owner, a bot: no hand-over", {false, true, true, true, 0}, {true, true, true, true, true, false}},
      {"owner viewing themself", {true, true, true, false, 0}, {true, false, false, false, false, false}},
  };
  // The label is printed on a mismatch, and EXPECT_EQ lets the remaining rows run.
  for (const auto& c : cases) EXPECT_EQ(memberPageFlags(c.in), c.want) << c.what;
}

models::RolePtr role(const char* id, int64_t position) {
  auto r = std::make_shared<models::RoleStruct>();
  r->roleId = id;
  r->position = position;
  return r;
}

// Reads each pointer without a null check, so it takes only lists without null entries.
std::vector<std::string> ids(const std::vector<models::RolePtr>& roles) {
  std::vector<std::string> out;
  for (const auto& r : roles) out.push_back(r->roleId);
  return out;
}

// With a highest position of 3, "mods" at 3 is still offered and "admin" at 5 is not. At 0 nothing
// fits, yet an owner at 0 gets all three.
TEST(OfferableRoles, UpToTheUsersHighestUnlessOwner) {
  const std::vector<models::RolePtr> all{role("admin", 5), role("mods", 3), role("helpers", 2)};
  EXPECT_EQ(ids(offerableRoles(all, false, 3)), (std::vector<std::string>{"mods", "helpers"}));
  EXPECT_EQ(ids(offerableRoles(all, false, 0)), std::vector<std::string>{});
  EXPECT_EQ(ids(offerableRoles(all, true, 0)), (std::vector<std::string>{"admin", "mods", "helpers"}));
}

TEST(RolesToSend, KeepsRolesTheSheetNeverOffered) {
  // The bot's own role and a role above the moderator survive; an offered role left unticked goes.
  EXPECT_EQ(rolesToSend({"helpers"}, {"bot", "mods", "admin"}, {"mods", "helpers"}),
            (std::vector<std::string>{"helpers", "bot", "admin"}));
  // "mods" was offered and left unticked, so it counts as removed and the result is empty.
  EXPECT_EQ(rolesToSend({}, {"mods"}, {"mods"}), std::vector<std::string>{});
  // A role that is both chosen and current appears once.
  EXPECT_EQ(rolesToSend({"mods"}, {"mods"}, {"mods"}), std::vector<std::string>{"mods"});
}

TEST(NextRoleFilter, SameChoiceChangesNothingEveryoneClears) {
  using F = std::optional<std::string>;
  struct Case {
    F current;
    std::string chosen;
    // Two layers: a plain nullopt expects no change, while a filled outer value holding an empty F
    // expects the filter to be cleared.
    std::optional<F> want;
  };
  const Case cases[] = {
      {std::nullopt, "c1", std::nullopt},        // everyone preselected and saved: no reload
      {std::nullopt, "", std::nullopt},
      {F("mods"), "mods", std::nullopt},         // the same filter again: no reload
      {F("mods"), "c1", std::optional<F>(F())},  // everyone while filtered: cleared
      {std::nullopt, "mods", std::optional<F>(F("mods"))},
      {F("mods"), "helpers", std::optional<F>(F("helpers"))},
  };
  // "c1" plays the community id here, so choosing it stands for the everyone role.
  for (const auto& c : cases) EXPECT_EQ(nextRoleFilter(c.current, c.chosen, "c1"), c.want) << c.chosen;
}

models::UserStruct user(const std::string& id, bool bot = false) {
  models::UserStruct u;
  u.userId = id;
  u.bot = bot;
  return u;
}

TEST(BansAfter, TheLastUserLoaded) {
  EXPECT_EQ(bansAfter({}), std::nullopt);
  EXPECT_EQ(bansAfter({user("3"), user("9")}), std::optional<std::string>("9"));
}

// Slot 7 of the 50 users becomes the signed-in user "42": 49 rows remain, but 50 is not below 50,
// so the list goes on. The second page has 3 users, which ends it, and loses "42" and the bot "b",
// leaving "7".
TEST(TransferCandidates, DropSelfAndBotsButCountThePageFirst) {
  std::vector<models::UserStruct> full;
  for (int i = 0; i < 50; ++i) full.push_back(user("u" + std::to_string(i)));
  full[7] = user("42");
  const CandidatePage first = transferCandidates(full, "42", 50);
  EXPECT_EQ(first.rows.size(), 49u);
  EXPECT_FALSE(first.ended) << "a full page that held the user still lets page 2 load";
  const CandidatePage last = transferCandidates({user("42"), user("b", true), user("7")}, "42", 50);
  ASSERT_EQ(last.rows.size(), 1u);
  EXPECT_EQ(last.rows[0].userId, "7");
  EXPECT_TRUE(last.ended);
}

}  // namespace
}  // namespace korvella::app::community_members
