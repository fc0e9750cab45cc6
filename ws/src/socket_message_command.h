// Command codes of the event socket. The code travels, not the position.
#pragma once

#include <cstdint>

namespace korvella::ws {

// Fixes the number that stands for each command, which is why all of them are written out:
// inserting or moving a line must not shift the rest. The gaps at 5, 6, 29, 33 and 46 have no
// name, but a frame can still carry such a number, and the cast SocketMessageCommand(5) is valid
// because the underlying type is fixed.
enum class SocketMessageCommand : std::uint16_t {
  ping = 0,
  bindUser = 1,
  clientId = 2,
  imMessage = 3,
  friendRequest = 4,
  userRoleChanged = 7,
  channelOverwriteChanged = 8,
  emailRegister = 9,
  rolePermissionChange = 10,
  rolePositionChanged = 11,
  reactMessage = 12,
  roleCreated = 13,
  roleDeleted = 14,
  messageEdited = 15,
  communityInfoUpdated = 16,
  readState = 17,
  pinMessage = 18,
  emailVerify = 19,
  recallMessage = 20,
  addChannelMessage = 21,
  channelDeleted = 22,
  friendDeleted = 23,
  userInfoUpdated = 24,
  joinCommunityMessage = 25,
  userLeaveCommunity = 26,
  banMember = 27,
  dissolveCommunityMessage = 28,
  communityNicknameChanaged = 30,
  confirmFriend = 31,
  updateChannelMessage = 32,
  updateSettingsMessage = 34,
  communityMemberNotification = 35,
  channelPositionChanged = 36,
  mediaEventMessage = 37,
  moveMediaRoomMember = 38,
  noEntityMessageUpdate = 39,
  newCirclePost = 40,
  forceOffline = 41,
  securityChannel = 42,
  groupChange = 43,
  newForumPost = 44,
  changeChannelMessageFlags = 45,
  groupApplyMessage = 47,
  updateDmChannel = 48,
  ban = 49,
  userReadMessage = 50,
  activityChange = 51,
  tokenExpire = 10000,
};

// Widens without loss, since int holds every 16-bit value.
constexpr int code(SocketMessageCommand command) { return int(command); }

}  // namespace korvella::ws
