/*
 * Checks the pane's rules as pure functions, with role maps built in memory and no provider
 * container or service. The role tests share a small builder and compare ids or names in order, so
 * sorting and filtering are checked together. Menu actions and setPresence run through tables of
 * cases, where a new rule needs one more row.
 */
#include <gtest/gtest.h>

#include "app/pages/web_pc/window/right/src/member_pane_rules.h"

namespace korvella::app::web_pc {
namespace {

// The id doubles as the name, and the community defaults to "c1", so a test spells out only what
// it is about.
models::RolePtr role(const char* id, int position, models::CommunityRoleType type, const char* community = "c1") {
  models::RoleStruct r;
  r.roleId = id;
  r.communityId = community;
  r.name = id;
  r.position = position;
  r.type = type;
  r.color.argb = 0x80E74C3Cu;
  return std::make_shared<const models::RoleStruct>(r);
}

std::vector<std::string> ids(const std::vector<RoleMenuEntry>& entries) {
  std::vector<std::string> out;
  for (const auto& e : entries) out.push_back(e.roleId);
  return out;
}

TEST(RoleMenu, AssignableRolesHighestFirstTickedWhereHeld) {
  using T = models::CommunityRoleType;
  bl::RolesMap roles;
  // Inserted out of order on purpose of the check: positions 1, 4 and 2 must come out as 4, 2, 1.
  // "other" has the highest position of all but belongs to "c2", so it would lead the list if
  // communities were mixed.
  for (auto r : {role("c1", 0, T::everyone), role("low", 1, T::normal), role("bots", 5, T::bot),
                 role("high", 4, T::normal), role("mid", 2, T::normal), role("other", 9, T::normal, "c2")})
    roles.put(r);
  const auto entries = roleMenuEntries(roles, "c1", std::vector<std::string>{"mid"});
  EXPECT_EQ(ids(entries), (std::vector<std::string>{"high", "mid", "low"}));
  EXPECT_FALSE(entries[0].ticked);
  EXPECT_TRUE(entries[1].ticked);
  EXPECT_TRUE(communityHasRoles(roles, "c1"));
  // Without a loaded membership nothing is ticked.
  for (const auto& e : roleMenuEntries(roles, "c1", std::nullopt)) EXPECT_FALSE(e.ticked);
}

TEST(RoleMenu, OnlyEveryoneAndBotRolesGiveNoEntries) {
  using T = models::CommunityRoleType;
  bl::RolesMap roles;
  roles.put(role("c1", 0, T::everyone));
  roles.put(role("bots", 3, T::bot));
  // The member holds the bot role here, which shows that holding a role does not bring it into the
  // menu.
  EXPECT_TRUE(roleMenuEntries(roles, "c1", std::vector<std::string>{"bots"}).empty());
  EXPECT_FALSE(communityHasRoles(roles, "c1"));
}

TEST(RoleMenu, SetPresenceAddsOnceAndRemovesEveryCopy) {
  using V = std::vector<std::string>;
  struct Case {
    V list;
    bool present;
    V want;
  } cases[] = {
      {{"a"}, true, {"a", "b"}},
      {{"a", "b"}, true, {"a", "b"}},
      {{"b", "a", "b"}, false, {"a"}},
      {{}, false, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(setPresence(c.list, std::string("b"), c.present), c.want);
}

TEST(AddPanel, BlankSearchListsAllRolesAndAWordKeepsItsSpace) {
  using T = models::CommunityRoleType;
  bl::RolesMap roles;
  auto named = [](const char* id, const char* name, int position) {
    // Copies the struct, since role() returns a pointer to a const one whose name cannot be
    // changed.
    models::RoleStruct r = *role(id, position, models::CommunityRoleType::normal);
    r.name = name;
    return std::make_shared<const models::RoleStruct>(r);
  };
  roles.put(role("c1", 0, T::everyone));
  roles.put(named("a", "Team Lead", 3));
  // Differs from "Team Lead" in case and has no space after it: "TEAM" finds both, while "team "
  // with its blank finds only "Team Lead".
  roles.put(named("b", "team", 2));
  roles.put(named("c", "Artists", 1));
  auto names = [&](const QString& search) {
    std::vector<QString> out;
    for (const auto& r : adderRoles(roles, "c1", search, [](const std::string& id) { return id == "b"; }))
      out.push_back(r.name);
    return out;
  };
  using N = std::vector<QString>;
  EXPECT_EQ(names(QStringLiteral("   ")), (N{"Team Lead", "team", "Artists"}));
  EXPECT_EQ(names(QStringLiteral("TEAM")), (N{"Team Lead", "team"}));
  EXPECT_EQ(names(QStringLiteral("team ")), (N{"Team Lead"}));
  EXPECT_EQ(names(QStringLiteral("nobody")), N{});
  // A default QString is a blank search, so all three roles are listed and index 1 is "b", at
  // position 2.
  EXPECT_TRUE(adderRoles(roles, "c1", {}, [](const std::string& id) { return id == "b"; })[1].added);
}

TEST(MemberRow, MenuEntriesFollowTheChecks) {
  using A = MemberAction;
  // The first case has an owner looking at their own row: neither a message nor a transfer to
  // oneself is offered, so the menu is empty.
  struct Case {
    MemberChecks checks;
    std::vector<A> want;
  } cases[] = {
      {{.isSelf = true, .canKickOut = false, .canBan = false, .viewerIsOwner = true}, {}},
      {{.isSelf = false, .canKickOut = false, .canBan = false, .viewerIsOwner = false}, {A::message}},
      {{.isSelf = false, .canKickOut = true, .canBan = true, .viewerIsOwner = true},
       {A::message, A::kick, A::ban, A::transferOwnership}},
      {{.isSelf = false, .canKickOut = false, .canBan = true, .viewerIsOwner = false}, {A::message, A::ban}},
  };
  for (const auto& c : cases) EXPECT_EQ(memberMenuActions(c.checks), c.want);
}

TEST(MemberRow, ExtraChipCountsEveryRoleAndMuteTextCountsDays) {
  EXPECT_EQ(extraRolesChip(0), QString());
  EXPECT_EQ(extraRolesChip(1), QString());
  EXPECT_EQ(extraRolesChip(3), QStringLiteral("+3"));
  EXPECT_EQ(muteRemaining(0), QString());
  EXPECT_EQ(muteRemaining(-5), QString());
  // One second short of an hour: the hour field still appears, as "00".
  EXPECT_EQ(muteRemaining(3599), QStringLiteral("00:59:59"));
  // 3661 seconds are one hour, one minute and one second, so every field shows 1 and a swapped or
  // unpadded field would be noticed.
  EXPECT_EQ(muteRemaining(86400 + 3661), QStringLiteral("1:01:01:01"));
}

}  // namespace
}  // namespace korvella::app::web_pc
