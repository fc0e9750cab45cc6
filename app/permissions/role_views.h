// Decisions of the role views: the overwrite switch's three states, which roles a list may offer to delete,
// and the community card's height.
#pragma once

#include <cstdint>

#include "business_layer/src/permission/permission.h"
#include "data_access_layer/src/models/role.h"

namespace korvella::app {

enum class PermissionSwitchValue { allow, deny, neutral };

struct OverwriteBits {
  uint64_t allow = 0;
  uint64_t deny = 0;
  bool operator==(const OverwriteBits&) const = default;
};

// A bit in both sets shows as denied.
PermissionSwitchValue permissionSwitchValue(bl::Permission p, const OverwriteBits& bits);
// The sets after a choice: the bit ends in at most one of them.
OverwriteBits applyPermissionSwitch(bl::Permission p, PermissionSwitchValue choice, OverwriteBits bits);

// Only normal roles can be deleted; everyone, admin, super-admin and bot roles are managed by the service.
constexpr bool roleDeletable(models::CommunityRoleType type) { return type == models::CommunityRoleType::normal; }

// The community card is taller when it holds the "View community" button of a joined community.
constexpr int communityCardHeight(bool joined) { return joined ? 255 : 210; }

}  // namespace korvella::app
