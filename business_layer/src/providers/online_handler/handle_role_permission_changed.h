// A role's permissions, colour, name or mention flag changed elsewhere.
#pragma once

#include "provider/src/provider.h"

namespace role {
class RoleChangeMessage;
}

namespace korvella::bl {

// Absent permissions, colour and name keep the held values; the mention flag
// is always replaced (false when absent). A role not held changes nothing.
// Every permission state of the community recomputes through the role map.
void handleRolePermissionChange(provider::Ref& ref, const role::RoleChangeMessage& payload);

}  // namespace korvella::bl
