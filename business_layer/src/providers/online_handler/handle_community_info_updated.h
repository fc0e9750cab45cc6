// A community's settings changed elsewhere.
#pragma once

#include "provider/src/provider.h"

namespace community {
class UpdateCommunityMessage;
}

namespace korvella::bl {

// Only the fields on the wire change (the exclusive code never does); a new
// owner is stored once more by the owner update, and new onboarding steps
// reach the community's guide quests.
void handleCommunityInfoUpdated(provider::Ref& ref, const community::UpdateCommunityMessage& payload);

}  // namespace korvella::bl
