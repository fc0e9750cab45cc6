/*
 * Pins the overwrite switch in both directions, the deletable role types and the two card heights,
 * using plain bit masks and no screen.
 */
#include "app/permissions/role_views.h"

#include <gtest/gtest.h>

namespace {

using namespace korvella::app;
using korvella::bl::Permission;
using korvella::bl::PermissionX;
using korvella::models::CommunityRoleType;

// The last row sets bits of other permissions only: neutral means that this permission's bit is
// missing, not that the sets are empty.
TEST(PermissionSwitch, ShowsTheOverwritesState) {
  struct Case {
    uint64_t allow, deny;
    PermissionSwitchValue shown;
  };
  // PermissionX supplies the mask that builds the sets; Permission supplies the enumerator the
  // functions take.
  const uint64_t send = PermissionX::sendContent;
  const Case cases[] = {
      {send, 0, PermissionSwitchValue::allow},
      {0, send, PermissionSwitchValue::deny},
      {send, send, PermissionSwitchValue::deny},  // both sets: denied wins
      {PermissionX::speak, PermissionX::stream, PermissionSwitchValue::neutral},
  };
  for (const auto& c : cases)
    EXPECT_EQ(permissionSwitchValue(Permission::sendContent, {c.allow, c.deny}), c.shown) << c.allow << "/" << c.deny;
}

TEST(PermissionSwitch, AChoiceLeavesTheBitInAtMostOneSet) {
  const uint64_t send = PermissionX::sendContent, other = PermissionX::speak;
  // Starting with both bits in both sets makes every choice clear something, while the speak bit
  // has to survive in both.
  const OverwriteBits both{send | other, send | other};
  EXPECT_EQ(applyPermissionSwitch(Permission::sendContent, PermissionSwitchValue::allow, both),
            (OverwriteBits{send | other, other}));
  EXPECT_EQ(applyPermissionSwitch(Permission::sendContent, PermissionSwitchValue::deny, both),
            (OverwriteBits{other, send | other}));
  EXPECT_EQ(applyPermissionSwitch(Permission::sendContent, PermissionSwitchValue::neutral, both),
            (OverwriteBits{other, other}));
}

// The refused types are listed by hand, so a new role type has to be added here to be covered.
TEST(RoleViews, OnlyNormalRolesAreDeletable) {
  EXPECT_TRUE(roleDeletable(CommunityRoleType::normal));
  for (auto t :
       {CommunityRoleType::everyone, CommunityRoleType::admin, CommunityRoleType::superAdmin, CommunityRoleType::bot})
    EXPECT_FALSE(roleDeletable(t)) << int(t);
}

TEST(RoleViews, TheCardHoldsItsButtonOnlyWhenJoined) {
  EXPECT_EQ(communityCardHeight(true), 255);
  EXPECT_EQ(communityCardHeight(false), 210);
}

}  // namespace
