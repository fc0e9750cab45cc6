// How a server event ends a call: these never end it themselves. Each decides
// whether the current call is affected and, if so, fires GlobalEventHangUp
// with the reason notificationEnd; the hang-up processor does the rest.
#pragma once

#include <string>

#include "provider/src/provider.h"

namespace korvella::bl {

// A call in one of the community's channels (a direct-message or group call
// is not in the channel map, so it never matches).
void hangUpIfInCommunity(provider::Container& c, const std::string& communityId);
// Any current call.
void hangUpCurrentRoom(provider::Container& c);
// The current call when its room is `roomId`; an empty id never matches.
void hangUpIfCurrentRoom(provider::Container& c, const std::string& roomId);
// The current call when it is the one-to-one conversation with the user.
void hangUpIfDmWithUser(provider::Container& c, const std::string& userId);

inline void hangUpIfInCommunity(provider::Ref& ref, const std::string& communityId) {
  hangUpIfInCommunity(ref.container(), communityId);
}
inline void hangUpCurrentRoom(provider::Ref& ref) { hangUpCurrentRoom(ref.container()); }
inline void hangUpIfCurrentRoom(provider::Ref& ref, const std::string& roomId) {
  hangUpIfCurrentRoom(ref.container(), roomId);
}
inline void hangUpIfDmWithUser(provider::Ref& ref, const std::string& userId) {
  hangUpIfDmWithUser(ref.container(), userId);
}

// Fills the store links the event handlers serve (the conversation list's
// hang-up, the community list's guide quests) from the root container.
void installEventHandlerLinks();

}  // namespace korvella::bl
