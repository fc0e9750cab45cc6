// Roles created or deleted elsewhere.
#pragma once

#include "provider/src/provider.h"

namespace role {
class UserRoleCreateMessage;
class UserRoleDelMessage;
}  // namespace role

namespace korvella::bl {

// A new role ranks lowest (position 0); an unknown kind is a normal role.
void handleRoleCreated(provider::Ref& ref, const role::UserRoleCreateMessage& payload);
// Member role lists and overwrites that name the role stay as they are.
void handleRoleDeleted(provider::Ref& ref, const role::UserRoleDelMessage& payload);

}  // namespace korvella::bl
