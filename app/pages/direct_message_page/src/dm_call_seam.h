// The call and navigation entry points the direct-message page reaches outside itself. The call screens and the
// conversation's other pages install theirs as they land; until then an unset entry does nothing.
#pragma once

#include <functional>
#include <string>

#include "provider/src/provider.h"

namespace korvella::dm_page {

struct DmCallPorts {
  // The message id of the channel's running call, or "".
  std::function<std::string(const std::string& channelId)> runningCallMessageId;
  // Whether the group's call has people in it.
  std::function<bool(const std::string& channelId)> groupHasCall;
  // Joins or starts the conversation's call with the camera on or off.
  std::function<void(const std::string& channelId, bool video)> openDirectMessageVideoRoom;
  std::function<void(const std::string& channelId)> showVoiceMemberListSheet;
};
DmCallPorts& dmCallPorts();

struct DmPageLinks {
  std::function<void(const std::string& channelId)> openConversationSettings;
  std::function<void(const std::string& channelId)> openGroupInfo;
  std::function<void(const std::string& channelId)> openSearch;
  std::function<void(const std::string& channelId)> createGroupCall;
  std::function<void(const std::string& channelId)> inviteFriends;
};
DmPageLinks& dmPageLinks();

// True from a hang-up by the user until the current room changes.
extern const provider::StateProvider<bool> immediateHangupClosingProvider;

// The user leaves the call of `channelId`: the room is marked closing at once and the call engine hears a
// hang-up. False when the user is not in that call.
bool userHangUp(provider::Container& container, const std::string& channelId);

}  // namespace korvella::dm_page
