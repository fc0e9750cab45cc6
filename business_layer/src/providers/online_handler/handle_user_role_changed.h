// Roles given to or taken from the signed-in user elsewhere.
#pragma once

#include "provider/src/provider.h"

namespace role {
class UserRoleChangeMessage;
}

namespace korvella::bl {

// Applied in order to the user's role list in the community (an item without
// an action adds); a missing member record starts empty and is created.
void handleUserRoleChanged(provider::Ref& ref, const role::UserRoleChangeMessage& payload);

}  // namespace korvella::bl
