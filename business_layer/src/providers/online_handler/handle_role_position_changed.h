// The roles of a community re-ordered elsewhere.
#pragma once

#include "provider/src/provider.h"

namespace role {
class RolePositionChangeMessage;
}

namespace korvella::bl {

// The list order decides (the first ranks highest); the items' numbers are
// not read. Roles not held are dropped, roles not listed keep their places.
void handleRolePositionChanged(provider::Ref& ref, const role::RolePositionChangeMessage& payload);

}  // namespace korvella::bl
