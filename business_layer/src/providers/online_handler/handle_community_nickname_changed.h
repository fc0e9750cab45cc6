// A member's nickname in a community changed elsewhere.
#pragma once

#include "provider/src/provider.h"

namespace community {
class UpdateCommunityNicknameMessage;
}

namespace korvella::bl {

// Stored also when empty; a member not held gets a record with the nickname.
void handleCommunityNicknameChanged(provider::Ref& ref, const community::UpdateCommunityNicknameMessage& payload);

}  // namespace korvella::bl
