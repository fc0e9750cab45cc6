// The call and navigation entry points the direct-message page reaches outside itself. Calls open through the
// call opener and end through the hang-up coordinator.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "provider/src/provider.h"

namespace korvella::dm_page {

// Unset members push their route on the root navigator; tests record instead.
struct DmPageLinks {
  std::function<void(const std::string& channelId)> openConversationSettings;
  std::function<void(const std::string& channelId)> openGroupInfo;
  std::function<void(const std::string& channelId)> openSearch;
  std::function<void(const std::string& channelId)> createGroupCall;
  std::function<void(const std::string& channelId)> inviteFriends;
  // A new group with these users ticked: the one-to-one header's "Invite Friends".
  std::function<void(const std::vector<std::string>& userIds)> createGroupWith;
};
DmPageLinks& dmPageLinks();

// Joins or starts the conversation's one-to-one call; a refusal shows itself.
void openDirectMessageVideoRoom(const std::string& channelId, bool cameraOn, bool microphoneOn = true);

// The user leaves the call of `channelId` (reason hangUp). False when the user is not in that call. The call
// side's closing flag is up from the first moment, so the header shows the phone again at once.
bool userHangUp(provider::Container& container, const std::string& channelId);

}  // namespace korvella::dm_page
