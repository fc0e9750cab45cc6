// The signed-in user left or was removed from a community, or the community
// was dissolved.
#pragma once

#include "provider/src/provider.h"

namespace community {
class JoinCommunityMessage;
class DissolveCommunityMessage;
}  // namespace community

namespace korvella::bl {

// For the signed-in user only: the community goes with its channels, their
// messages and overwrites, and a call in it ends. Serves leave and removal.
void handleUserLeaveCommunity(provider::Ref& ref, const community::JoinCommunityMessage& payload);
// The community leaves the list; its channels stay in the channel store.
void handleDissolveCommunityMessage(provider::Ref& ref, const community::DissolveCommunityMessage& payload);

}  // namespace korvella::bl
