/*
 * Checks the decisions behind the role pages as plain function calls, with no service, router or
 * screen. The cases follow a role through its life: which permissions are offered and who may
 * switch them, what a channel grants, which roles can be reordered, and what the wizard sends. The
 * last ones cover the member list's paging and its local search. Inputs are built by hand, so each
 * expected value can be worked out from the test itself.
 */
#include "app/pages/roles/role_decisions.h"

#include <gtest/gtest.h>

#include <set>

#include "business_layer/src/l10n/app_localizations.h"

namespace korvella::app::roles {
namespace {

using bl::Permission;
using bl::PermissionX;

// Keeps the order of the groups, so comparing titles checks their order too.
std::vector<QString> titles(const std::vector<PermissionGroup>& groups) {
  std::vector<QString> out;
  for (const auto& g : groups) out.push_back(g.title);
  return out;
}

TEST(RoleDecisions, TheGroupsOfferThirtyTwoPermissionsOnce) {
  std::set<Permission> seen;
  size_t n = 0;
  for (const auto& g : permissionGroups()) {
    // The sum counts repeats and the set does not; only when both are 32 is no permission offered
    // twice.
    n += g.permissions.size();
    seen.insert(g.permissions.begin(), g.permissions.end());
  }
  EXPECT_EQ(n, 32u);
  EXPECT_EQ(seen.size(), 32u);
  EXPECT_FALSE(seen.count(Permission::readMessageHistory));
  EXPECT_FALSE(seen.count(Permission::viewCircleChannel));
}

TEST(RoleDecisions, ManageInAnyCaseKeepsGroupsOneTwoThreeFiveAndSix) {
  for (const QString& filter : {QStringLiteral("manage"), QStringLiteral("MANAGE")}) {
    const auto groups = filterPermissionGroups(filter);
    const auto& t = l10n::tr();
    EXPECT_EQ(titles(groups), (std::vector<QString>{t.rlGroupBasic(), t.rlGroupMembers(), t.rlGroupText(),
                                                    t.rlGroupCircle(), t.rlGroupActivity()}));
    // Stops the test here if the number is wrong, since the lines below index the groups directly.
    // The result has no gaps: index 3 holds the fifth group of the full list.
    ASSERT_EQ(groups.size(), 5u);
    EXPECT_EQ(groups[0].permissions,
              (std::vector<Permission>{Permission::manageChannels, Permission::manageRoles, Permission::manageCommunity,
                                       Permission::manageStickers}));
    EXPECT_EQ(groups[1].permissions, std::vector<Permission>{Permission::manageNicknames});
    EXPECT_EQ(groups[2].permissions, std::vector<Permission>{Permission::manageMessages});
    EXPECT_EQ(groups[3].permissions,
              (std::vector<Permission>{Permission::manageCircle, Permission::manageChannelsCircle}));
    EXPECT_EQ(groups[4].permissions, std::vector<Permission>{Permission::manageEvents});
  }
  EXPECT_EQ(filterPermissionGroups(QString()).size(), 8u);
  // A group without a match is left out altogether, not returned empty.
  EXPECT_TRUE(filterPermissionGroups(QStringLiteral("zzzz")).empty());
}

TEST(RoleDecisions, WhichSwitchesMove) {
  // The owner carries no permission bits at all, so the cases that expect true for it show that
  // ownership alone is enough. The opposite case has every bit without ownership and still may not
  // give administrator.
  const PermissionEditor owner{true, 0};
  const PermissionEditor manager{false, PermissionX::manageRoles | PermissionX::kickMembers};
  struct Case {
    Permission p;
    bool ownerEntry;
    PermissionEditor editor;
    bool enabled;
  } cases[] = {
      {Permission::kickMembers, true, owner, false},    // the owner entry is shown, never changed
      {Permission::administrator, false, owner, true},  // only the owner gives administrator
      {Permission::administrator, false, {false, bl::permissionAll}, false},
      {Permission::kickMembers, false, manager, true},
      {Permission::banMembers, false, manager, false},  // a bit the editor lacks
      {Permission::banMembers, false, owner, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(permissionSwitchEnabled(c.p, c.ownerEntry, c.editor), c.enabled)
        << PermissionX::toString(c.p).toStdString();
}

TEST(RoleDecisions, ASwitchChangesItsOwnBitOnly) {
  // readMessageHistory is in none of the offered groups. It must survive every switch, which would
  // fail if the set were rebuilt from the permissions on screen.
  const uint64_t set = PermissionX::readMessageHistory | PermissionX::kickMembers;
  EXPECT_EQ(switchPermission(set, Permission::administrator, true), set | PermissionX::admin);
  EXPECT_EQ(switchPermission(set, Permission::kickMembers, false), PermissionX::readMessageHistory);
  EXPECT_EQ(switchPermission(switchPermission(set, Permission::banMembers, true), Permission::banMembers, false), set);
}

TEST(RoleDecisions, ViewIsLostOnlyWhenDeniedAlone) {
  const uint64_t v = PermissionX::viewChannel;
  // The arguments are the allowed bits, then the denied ones. With the view bit in both, allow
  // wins; with it in neither, the view is kept.
  EXPECT_TRUE(overwriteHasViewPermission(0, 0));
  EXPECT_TRUE(overwriteHasViewPermission(v, v));
  EXPECT_TRUE(overwriteHasViewPermission(v, 0));
  EXPECT_FALSE(overwriteHasViewPermission(0, v));
}

TEST(RoleDecisions, APickedRoleSeesAPrivateChannelAndGetsNothingInAPublicOne) {
  const uint64_t v = PermissionX::viewChannel;
  // "c" is both the community's id and the key of its everyone overwrite. That overwrite decides
  // whether the channel counts as private.
  models::ChannelOverwrites privateChannel{{"c", models::ChannelOverwrite{0, v, false, "c", "ch"}}};
  models::ChannelOverwrites bothSets{{"c", models::ChannelOverwrite{v, v, false, "c", "ch"}}};
  const auto picked = pickedRoleOverwrite(privateChannel, "c", "ch", "r1");
  EXPECT_EQ(picked, (models::ChannelOverwrite{1024, 0, false, "r1", "ch"}));
  // Without an everyone overwrite the channel is already visible, so the picked role needs no
  // allowance of its own.
  EXPECT_EQ(pickedRoleOverwrite({}, "c", "ch", "r1").allow, 0u);
  EXPECT_EQ(pickedRoleOverwrite(bothSets, "c", "ch", "r1").allow, 0u);  // the calculator reads it as visible
}

models::RolePtr roleAt(const char* id, int64_t position,
                       models::CommunityRoleType type = models::CommunityRoleType::normal) {
  auto r = std::make_shared<models::RoleStruct>();
  r->roleId = id;
  r->position = position;
  r->type = type;
  return r;
}

TEST(RoleDecisions, TheReorderListStopsAtTheUsersHighestRole) {
  // The list runs from the highest position to the lowest, so the editable part is the tail that
  // begins at the user's highest role.
  const std::vector<models::RolePtr> sorted{roleAt("r5", 5), roleAt("r4", 4), roleAt("r3", 3), roleAt("r2", 2),
                                            roleAt("r1", 1)};
  auto ids = [](const std::vector<models::RolePtr>& roles) {
    std::vector<std::string> out;
    for (const auto& r : roles) out.push_back(r->roleId);
    return out;
  };
  // With r3 as the highest role, r5 and r4 drop out and r3 itself stays. For the owner, or when no
  // highest role is known, all five remain.
  EXPECT_EQ(ids(canEditRolesList(sorted, false, sorted[2])), (std::vector<std::string>{"r3", "r2", "r1"}));
  EXPECT_EQ(ids(canEditRolesList(sorted, true, sorted[2])).size(), 5u);
  EXPECT_EQ(ids(canEditRolesList(sorted, false, nullptr)).size(), 5u);
  EXPECT_FALSE(roleEditable(*sorted[0], false, sorted[2]));
  EXPECT_TRUE(roleEditable(*sorted[2], false, sorted[2]));
  // The owner may edit r5 although the highest role passed in is only r1.
  EXPECT_TRUE(roleEditable(*sorted[0], true, sorted[4]));
}

TEST(RoleDecisions, ColoursShowOpaqueWithSixDigits) {
  EXPECT_EQ(colorLabel(std::nullopt), "#FFFFFF");
  // The leading zero must be kept: without padding the label would be "#A1B2C", which has only
  // five digits.
  EXPECT_EQ(colorLabel(0x0A1B2C), "#0A1B2C");
  EXPECT_EQ(colorLabel(int64_t(0x33E74C3C)), "#E74C3C");
  // The stored alpha 0x33 is replaced by 0xFF, while the label of the same value leaves alpha out.
  EXPECT_EQ(opaqueColor(int64_t(0x33E74C3C)), 0xFFE74C3Cu);
  EXPECT_EQ(opaqueColor(std::nullopt), 0xFFFFFFFFu);
  EXPECT_EQ(colorPresets()[7], 0xFFE74C3Cu);
  EXPECT_EQ(colorPresets()[0], kDefaultRoleColor);
}

TEST(RoleDecisions, StepOneTrimsTheNameAndDropsTheAlpha) {
  struct Case {
    QString name;
    std::string sent;
  } cases[] = {{QStringLiteral("  Mods "), "Mods"},
               {QStringLiteral("   "), "New Role"},
               {QString(), "New Role"},
               {QStringLiteral("new role"), "new role"}};
  // A name that is blank after trimming becomes "New Role", while "new role" is sent as typed
  // because it is not blank.
  for (const Case& c : cases) EXPECT_EQ(stepOneBody(c.name, int64_t(kDefaultRoleColor)).name, c.sent);
  EXPECT_EQ(stepOneBody(QStringLiteral("x"), int64_t(kDefaultRoleColor)).color, 0x95A5A6);
}

TEST(RoleDecisions, StepTwoTakesTheTemplatesFlagsAndPermissions) {
  const api::CreateRoleBody one = stepOneBody(QStringLiteral("Mods"), int64_t(0xFF123456));
  models::RoleTemplateStruct tpl;
  tpl.content = models::RoleTemplateContentStruct{};
  // The two flags differ on purpose in value, so a mix-up between them would fail the checks
  // below.
  tpl.content->mentionable = 1;
  tpl.content->visible = 0;
  tpl.content->permissions = "8198";
  const auto body = stepTwoBody(one, &tpl);
  EXPECT_EQ(body.name, "Mods");
  EXPECT_EQ(body.color, 0x123456);
  EXPECT_TRUE(body.mentionable);
  EXPECT_FALSE(body.visible);
  EXPECT_EQ(body.permissions, "8198");
  // Without a template the body of step one goes on with its defaults. A template whose content
  // has no permissions also gives "0", not an empty string.
  const auto none = stepTwoBody(one, nullptr);
  EXPECT_FALSE(none.mentionable);
  EXPECT_EQ(none.permissions, "0");
  tpl.content->permissions.reset();
  EXPECT_EQ(stepTwoBody(one, &tpl).permissions, "0");
}

TEST(RoleDecisions, EachListDashOfATemplateBecomesACheck) {
  const QString html = templateDescriptionHtml(QStringLiteral("**Keeps order**\n\n- Kick members\n- Ban members"),
                                               QStringLiteral("#5B88F9"));
  // The check may appear as an entity or as the character itself, so both forms are added up: two
  // list lines, two checks.
  EXPECT_EQ(html.count(QStringLiteral("&#xF21F;")) + html.count(QChar(0xF21F)), 2);
  EXPECT_TRUE(html.contains(QStringLiteral("Kick members")));
  EXPECT_FALSE(html.contains(QStringLiteral("[dash]")));
  EXPECT_EQ(templateDescriptionHtml(QStringLiteral("plain"), QStringLiteral("#000")).count(QChar(0xF21F)), 0);
}

models::UserStruct user(const char* id) {
  models::UserStruct u;
  u.userId = id;
  return u;
}

TEST(RoleDecisions, AMemberPageEndsOnWhatTheServiceSent) {
  std::vector<models::UserStruct> full;
  for (int i = 0; i < 50; ++i) full.push_back(user(std::to_string(i).c_str()));
  // The service sent 50 users, ids 0 to 49. Dropping 3, 4 and the signed-in 7 leaves 47 rows, yet
  // the page counts as full because 50 arrived; judging by the rows left would end the list too
  // early.
  const auto cut = cutMemberPage(full, std::vector<std::string>{"3", "4"}, "7", 50);
  EXPECT_EQ(cut.rows.size(), 47u);  // the two excluded and the signed-in user
  EXPECT_FALSE(cut.ended);
  const auto plain = cutMemberPage({user("7"), user("8")}, std::nullopt, "7", 50);
  EXPECT_EQ(plain.rows.size(), 2u);  // without exclusions the signed-in user is listed
  EXPECT_TRUE(plain.ended);
}

TEST(RoleDecisions, AConversationsPartiesMatchByNameOrRemark) {
  auto a = user("1");
  a.nickname = "Alice";
  auto b = user("2");
  b.nickname = "Bob";
  const auto remark = [](const std::string& id) { return id == "2" ? QStringLiteral("brother") : QString(); };
  EXPECT_EQ(matchingParties({a, b}, QString(), remark).size(), 2u);
  // Matching ignores case: "ali" finds Alice by nickname, and "BROTH" finds Bob only through the
  // remark "brother". An empty keyword keeps both parties.
  EXPECT_EQ(matchingParties({a, b}, QStringLiteral("ali"), remark).front().userId, "1");
  EXPECT_EQ(matchingParties({a, b}, QStringLiteral("BROTH"), remark).front().userId, "2");
}

}  // namespace
}  // namespace korvella::app::roles
