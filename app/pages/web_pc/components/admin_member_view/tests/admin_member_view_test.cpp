#include <gtest/gtest.h>

#include "app/pages/web_pc/components/admin_member_view/admin_member_view.h"

namespace korvella::webpc::admin_view {
namespace {

using bl::PermissionX;
using models::CommunityRoleType;

models::RolePtr role(const char* id, const char* name, uint64_t bits, CommunityRoleType type = CommunityRoleType::normal) {
  auto r = std::make_shared<models::RoleStruct>();
  r->communityId = "c1";
  r->roleId = id;
  r->name = name;
  r->permissions = bits;
  r->type = type;
  return r;
}

QStringList titlesOf(const std::vector<PermissionEntry>& entries, const QString& search = {}) {
  QStringList out;
  for (const auto& e : entries)
    if (entryMatches(e, search)) out << e.title;
  return out;
}

TEST(AdminMemberView, PermissionsComeFromTheMembersOwnRoles) {
  const auto everyone = role("c1", "everyone", PermissionX::viewChannel | PermissionX::sendContent, CommunityRoleType::everyone);
  const auto mods = role("r1", "Moderators", PermissionX::kickMembers | PermissionX::moderateMembers);
  const auto admins = role("r2", "Admins", PermissionX::admin);
  const std::vector<models::RolePtr> roles{everyone, mods, admins};

  // The owner holds everything, with no role under any tile.
  const auto owner = permissionEntries(true, roles, {});
  ASSERT_EQ(owner.size(), size_t(bl::kPermissionCount));
  EXPECT_TRUE(owner.front().roles.empty());
  // The search looks at titles, then descriptions, ignoring case and blanks.
  EXPECT_EQ(titlesOf(owner, QStringLiteral(" BAN ")), QStringList({"Ban Members", "User muted"}));
  EXPECT_TRUE(titlesOf(owner, QStringLiteral("zzzz")).isEmpty());

  // The everyone role never counts.
  EXPECT_TRUE(permissionEntries(false, roles, {"c1"}).empty());
  EXPECT_EQ(memberCommunityPermission(false, roles, {"c1"}), 0u);

  const auto moderator = permissionEntries(false, roles, {"c1", "r1"});
  ASSERT_EQ(moderator.size(), 2u);
  EXPECT_EQ(moderator[0].permission, bl::Permission::kickMembers);
  ASSERT_EQ(moderator[1].roles.size(), 1u);
  EXPECT_EQ(moderator[1].roles[0]->name, "Moderators");
  // A role's name is searched too.
  EXPECT_EQ(titlesOf(moderator, QStringLiteral("moderat")).size(), 2);

  // The administrator bit gives every permission, and its role grants each one.
  const auto admin = permissionEntries(false, roles, {"r2", "r1"});
  ASSERT_EQ(admin.size(), size_t(bl::kPermissionCount));
  for (const auto& e : admin) EXPECT_FALSE(e.roles.empty()) << e.title.toStdString();
  EXPECT_EQ(admin.back().roles.back()->name, "Admins");
}

}  // namespace
}  // namespace korvella::webpc::admin_view
