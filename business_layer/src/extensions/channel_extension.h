// Questions screens and state code ask of channels and conversations: screen
// sharing, collapsed categories, favourites, ownership, the state of an
// encrypted conversation, deletion, and the "everyone" pseudo-role of group
// chats. Also the shown name of a role, users' shown names and search, and
// the filter of system accounts.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QtCore/QString>

#include "data_access_layer/src/json_converter/converters.h"
#include "data_access_layer/src/models/channel.h"
#include "data_access_layer/src/models/dm_channel.h"
#include "data_access_layer/src/models/role.h"
#include "data_access_layer/src/models/user.h"

namespace korvella::bl {

namespace channel_ext {
// False unless the boxes are open and the collapsed-category box holds true for the channel.
bool isCollapsed(const models::ChannelStruct& channel);
bool allowSharePreemption(const models::ChannelStruct& channel);  // flag bit 2 clear
bool canManageScreenShareSettings(const models::ChannelStruct& channel, bool hasManageChannels);
bool isScreenShareBlocked(const models::ChannelStruct& channel, bool hasStreamPermission, bool ownShareOn,
                          bool someoneSharing);
}  // namespace channel_ext

namespace dm_ext {
bool isFavorited(const models::DmChannelStruct& dm);
bool allowVoiceForwarding(const models::DmChannelStruct& dm);
bool peerAllowsVoiceForwarding(const models::DmChannelStruct& dm);
bool isOwner(const models::DmChannelStruct& dm);
bool isAdmin(const models::DmChannelStruct& dm);
bool isOwnerOrAdmin(const models::DmChannelStruct& dm);
bool isBanned(const models::DmChannelStruct& dm);  // a permanent ban counts
bool screenShareHostOnly(const models::DmChannelStruct& dm);
bool screenSharePreemptionToggleValue(const models::DmChannelStruct& dm);
bool canManageScreenShareSettings(const models::DmChannelStruct& dm);
bool isScreenShareBlocked(const models::DmChannelStruct& dm, bool hasStreamPermission, bool isCallOwner,
                          bool ownShareOn, bool someoneSharing);
// These read the conversation secret of this device.
bool isCryptoChatReady(const models::DmChannelStruct& dm);
bool privateConversationShowInList(const models::DmChannelStruct& dm);
bool isDeletePrivateConversation(const models::DmChannelStruct& dm);
bool canDelete(const models::DmChannelStruct& dm);
// None unless a group chat.
models::RolePtr groupEveryOne(const models::DmChannelStruct& dm, std::optional<Color> color = std::nullopt);
}  // namespace dm_ext

inline constexpr Color kEveryoneRoleColor{0xFF121212u};
inline constexpr const char* kOldGroupEveryOneId = "100000000";

// The "everyone" pseudo-role of the earlier group-chat scheme.
models::RolePtr getOldGroupEveryOne();
QString showName(const models::RoleStruct& role);

// Users whose id is longer than 3 characters, in order.
std::vector<models::UserStruct> notSystemUsers(const std::vector<models::UserStruct>& users);

// `nickname` when not empty, else `username`.
QString displayName(const models::UserStruct& user);
// The keyword in the id, the username or the nickname (each when not empty).
bool searchMatch(const models::UserStruct& user, const QString& keyword);

}  // namespace korvella::bl
