// Community permissions: one bit of a 64-bit set each, and the arithmetic
// that turns roles and channel overwrites into an effective set. The stores
// the inputs come from are read by PermissionCalculator (community state).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <QtCore/QString>

#include "data_access_layer/src/models/channel_overwrite.h"
#include "data_access_layer/src/models/role.h"

namespace korvella::bl {

// Every bit set: the holder may do everything (also bits no permission uses).
inline constexpr uint64_t permissionAll = ~uint64_t{0};

enum class Permission {
  createInstantInvite,
  kickMembers,
  banMembers,
  administrator,
  viewChannels,
  manageChannels,
  manageChannelsCircle,
  viewCircleChannel,
  manageCommunity,
  manageRoles,
  sendContent,
  addReactions,
  manageStickers,
  attachFiles,
  manageMessages,
  moderateMembers,
  manageBot,
  readMessageHistory,
  postCircle,
  manageCircle,
  postComment,
  changeNickname,
  manageNicknames,
  embedLinks,
  sendVoiceMessage,
  connect,
  speak,
  stream,
  useSoundboard,
  useExternalSounds,
  useEmbeddedActivities,
  muteMembers,
  deafenMembers,
  moveMembers,
  useApplicationCommands,
  manageEvents,
  createEvents,
};
inline constexpr int kPermissionCount = 37;

constexpr uint64_t permissionBit(int n) { return uint64_t{1} << n; }

// The bit of each permission; viewChannels and viewCircleChannel share one.
struct PermissionX {
  static constexpr uint64_t createInstantInvite = permissionBit(0);
  static constexpr uint64_t kickMembers = permissionBit(1);
  static constexpr uint64_t banMembers = permissionBit(2);
  static constexpr uint64_t admin = permissionBit(3);
  static constexpr uint64_t viewChannel = permissionBit(10);
  static constexpr uint64_t manageChannels = permissionBit(4);
  static constexpr uint64_t manageChannelsCircle = permissionBit(51);
  static constexpr uint64_t manageCommunity = permissionBit(5);
  static constexpr uint64_t manageRoles = permissionBit(28);
  static constexpr uint64_t sendContent = permissionBit(11);
  static constexpr uint64_t addReactions = permissionBit(6);
  static constexpr uint64_t manageEmojis = permissionBit(7);
  static constexpr uint64_t attachFiles = permissionBit(15);
  static constexpr uint64_t manageMessages = permissionBit(13);
  static constexpr uint64_t moderateMembers = permissionBit(40);
  static constexpr uint64_t manageBot = permissionBit(8);
  static constexpr uint64_t readMessageHistory = permissionBit(16);
  static constexpr uint64_t postCircle = permissionBit(23);
  static constexpr uint64_t manageCircle = permissionBit(24);
  static constexpr uint64_t postComment = permissionBit(25);
  static constexpr uint64_t changeNickname = permissionBit(26);
  static constexpr uint64_t manageNicknames = permissionBit(27);
  static constexpr uint64_t embedLinks = permissionBit(14);
  static constexpr uint64_t sendVoiceMessage = permissionBit(46);
  static constexpr uint64_t connect = permissionBit(20);
  static constexpr uint64_t speak = permissionBit(21);
  static constexpr uint64_t stream = permissionBit(9);
  static constexpr uint64_t useSoundboard = permissionBit(42);
  static constexpr uint64_t useExternalSounds = permissionBit(45);
  static constexpr uint64_t useEmbeddedActivities = permissionBit(39);
  static constexpr uint64_t muteMembers = permissionBit(22);
  static constexpr uint64_t deafenMembers = permissionBit(47);
  static constexpr uint64_t moveMembers = permissionBit(48);
  static constexpr uint64_t useApplicationCommands = permissionBit(31);
  static constexpr uint64_t manageEvents = permissionBit(33);
  static constexpr uint64_t createEvents = permissionBit(44);

  static uint64_t value(Permission p);
  // True when the set and the permission share a bit.
  static bool hasPermission(Permission p, uint64_t set) { return (set & value(p)) != 0; }
  static uint64_t addPermission(Permission p, uint64_t set) { return set | value(p); }
  // "Permission." and the name.
  static QString toString(Permission p);
};

struct PermissionSelector {
  // For a permission set: all of the permission's bits are held.
  static bool hasPermission(Permission p, uint64_t set) { return (set & PermissionX::value(p)) == PermissionX::value(p); }
};

// Whether any listed permission has its bit in the set; an empty list holds none.
bool anyPermission(uint64_t set, const std::vector<Permission>& permissions);

// The member's standing in a community: the everyone role (a permission-free
// stand-in when the store has none) and the roles the member holds, in the
// order of the community's roles.
struct EveryoneAndOtherRoles {
  models::RolePtr everyone;
  std::vector<models::RolePtr> others;
};
EveryoneAndOtherRoles everyoneAndOtherRoles(const std::vector<models::RolePtr>& communityRoles,
                                            const std::string& communityId,
                                            const std::vector<std::string>& memberRoleIds);

// The or of the everyone role and the member's roles; everything with the
// administrator bit.
uint64_t computeBasePermission(const EveryoneAndOtherRoles& roles);

// Applies a channel's overwrites in their three layers: everyone (stored under
// the community id), the member's roles together (an allow beats a deny across
// roles), then the member's own. An administrator base set is everything; an
// administrator bit granted by an overwrite is just a bit.
uint64_t computeOverwrites(uint64_t base, const models::ChannelOverwrites& overwrites, const std::string& communityId,
                           const std::vector<models::RolePtr>& memberRoles, const std::string& userId);

}  // namespace korvella::bl
