/*
 * Answers questions about channels, conversations, roles and users from the record passed in,
 * joined where needed with process-wide state: the open boxes, the logged-in user's id and the
 * conversation secret on this device. The rules build on each other: canDelete uses
 * privateConversationShowInList, which rests on status and hasSecret, so a change to one of these
 * helpers reaches several answers. Call state and permissions are not looked up; callers pass them
 * in.
 */
#include "business_layer/src/extensions/channel_extension.h"

#include <algorithm>

#include "boxes/src/boxes.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/conversation_keys.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/utils/small_utils.h"
#include "business_layer/src/utils/text_utils.h"

namespace korvella::bl {

using models::ChannelType;
using models::SecurityStatus;

namespace channel_ext {

bool isCollapsed(const models::ChannelStruct& channel) {
  // Checked before the read, since a list may be drawn before sign-in has opened the boxes. A
  // channel without an entry counts as expanded.
  if (!boxes::Boxes::opened || !boxes::Boxes::channelCategoryCollapse) return false;
  return boxes::Boxes::channelCategoryCollapse.get(channel.channelId).value_or(false);
}

// The bit forbids, so flags 0 allows preemption, while flags 3 does not: 3 & 2 is 2.
bool allowSharePreemption(const models::ChannelStruct& channel) { return (channel.flags & 2) == 0; }

bool canManageScreenShareSettings(const models::ChannelStruct& channel, bool hasManageChannels) {
  return hasManageChannels && channel.type == ChannelType::voice;
}

// The order decides. The user's own running share is never blocked, even after the permission is
// lost; then a missing permission blocks; only then does someone else's share matter, and it
// blocks when it may not be preempted.
bool isScreenShareBlocked(const models::ChannelStruct& channel, bool hasStreamPermission, bool ownShareOn,
                          bool someoneSharing) {
  if (ownShareOn) return false;
  if (!hasStreamPermission) return true;
  if (someoneSharing) return !allowSharePreemption(channel);
  return false;
}

}  // namespace channel_ext

namespace dm_ext {
namespace {
// An empty stored secret counts as none.
bool hasSecret(const models::DmChannelStruct& dm) {
  const auto secret = getCryptoChatSecret(dm.channelId);
  return secret && !secret->empty();
}
// None when the conversation has no security record. Comparing that with a status gives false, so
// callers need no check of their own.
std::optional<SecurityStatus> status(const models::DmChannelStruct& dm) {
  if (!dm.security) return std::nullopt;
  return dm.security->status;
}
}  // namespace

// Bit 1 grants, while the two voice forwarding bits below forbid: flags 0 means not a favourite
// but forwarding allowed, and flags 5 means a favourite with forwarding off.
bool isFavorited(const models::DmChannelStruct& dm) { return (dm.flags & 1) != 0; }
bool allowVoiceForwarding(const models::DmChannelStruct& dm) { return (dm.flags & 4) == 0; }
// The LL suffix makes this a 64-bit test of bit 31 with a positive mask.
bool peerAllowsVoiceForwarding(const models::DmChannelStruct& dm) { return (dm.flags & 0x80000000LL) == 0; }

bool isOwner(const models::DmChannelStruct& dm) {
  const std::string me = loggedInUserId();
  // With nobody logged in the id is empty, and the middle test keeps it from matching an empty
  // owner id.
  return dm.ownerId && !me.empty() && *dm.ownerId == me;
}

bool isAdmin(const models::DmChannelStruct& dm) {
  const std::string me = loggedInUserId();
  return dm.adminIds && !me.empty() && std::find(dm.adminIds->begin(), dm.adminIds->end(), me) != dm.adminIds->end();
}

bool isOwnerOrAdmin(const models::DmChannelStruct& dm) { return isOwner(dm) || isAdmin(dm); }

bool isBanned(const models::DmChannelStruct& dm) {
  return dm.banExpiryTime && ExpirationUtils::isActive(*dm.banExpiryTime);
}

bool screenShareHostOnly(const models::DmChannelStruct& dm) {
  return dm.type == ChannelType::groupChat && dm.hostOnlyShare;
}

// Shows off while sharing is limited to the host, whatever preemptiveDisabled holds.
bool screenSharePreemptionToggleValue(const models::DmChannelStruct& dm) {
  return !screenShareHostOnly(dm) && !dm.preemptiveDisabled;
}

bool canManageScreenShareSettings(const models::DmChannelStruct& dm) {
  return dm.type == ChannelType::groupChat && isOwnerOrAdmin(dm);
}

// Follows the channel version, with the host-only rule placed after the permission: in such a
// group a member with permission is still blocked, while the call owner goes on to the test for a
// running share.
bool isScreenShareBlocked(const models::DmChannelStruct& dm, bool hasStreamPermission, bool isCallOwner,
                          bool ownShareOn, bool someoneSharing) {
  if (ownShareOn) return false;
  if (!hasStreamPermission) return true;
  if (screenShareHostOnly(dm) && !isCallOwner) return true;
  if (someoneSharing) return dm.preemptiveDisabled;
  return false;
}

bool isCryptoChatReady(const models::DmChannelStruct& dm) {
  return status(dm) == SecurityStatus::normal && hasSecret(dm);
}

// A conversation being created is shown before any secret exists. Once normal it needs the secret,
// so on a device without it the conversation stays hidden.
bool privateConversationShowInList(const models::DmChannelStruct& dm) {
  switch (status(dm).value_or(SecurityStatus::unknown)) {
    case SecurityStatus::create:
      return true;
    case SecurityStatus::normal:
      return hasSecret(dm);
    default:  // none, destroy, unknown
      return false;
  }
}

// Not the plain opposite of privateConversationShowInList: for none, unknown or a missing security
// record both return false.
bool isDeletePrivateConversation(const models::DmChannelStruct& dm) {
  const auto s = status(dm);
  return (s == SecurityStatus::normal && !hasSecret(dm)) || s == SecurityStatus::destroy;
}

bool canDelete(const models::DmChannelStruct& dm) {
  switch (dm.type) {
    case ChannelType::systemMessage:
    case ChannelType::communityNotice:
    case ChannelType::circleNotice:
    case ChannelType::circle:
    case ChannelType::groupChat:
      return false;
    case ChannelType::crypto:
      // An encrypted conversation that is hidden from the list cannot be deleted either.
      return status(dm) == SecurityStatus::create || privateConversationShowInList(dm);
    default:
      return true;
  }
}

// Builds a new role on each call and returns null for other conversation types, so callers must
// check. The channel id serves as both community and role id, and the name is fixed in the
// language current at the call.
models::RolePtr groupEveryOne(const models::DmChannelStruct& dm, std::optional<Color> color) {
  if (dm.type != ChannelType::groupChat) return nullptr;
  auto role = std::make_shared<models::RoleStruct>();
  role->communityId = dm.channelId;
  role->roleId = dm.channelId;
  role->name = l10n::tr().everyone().toStdString();
  role->color = color.value_or(kEveryoneRoleColor);
  role->mentionable = true;
  role->visible = true;
  role->permissions = 0;
  role->position = 0;
  role->type = models::CommunityRoleType::everyone;
  return role;
}

}  // namespace dm_ext

models::RolePtr getOldGroupEveryOne() {
  // Built once, on the first call, and then shared by all callers. The name is not set here, as
  // showName finds the text from the type.
  static const models::RolePtr role = [] {
    auto r = std::make_shared<models::RoleStruct>();
    r->communityId = kOldGroupEveryOneId;
    r->roleId = kOldGroupEveryOneId;
    r->color = kEveryoneRoleColor;
    r->mentionable = true;
    r->visible = true;
    r->type = models::CommunityRoleType::everyone;
    return r;
  }();
  return role;
}

QString showName(const models::RoleStruct& role) {
  // Looked up at each call, so the shown text follows a change of language, unlike the name stored
  // in the role.
  if (role.type == models::CommunityRoleType::everyone) return l10n::tr().everyone();
  return QString::fromStdString(role.name);
}

std::vector<models::UserStruct> notSystemUsers(const std::vector<models::UserStruct>& users) {
  std::vector<models::UserStruct> out;
  for (const auto& u : users)
    if (u.userId.size() > 3) out.push_back(u);
  return out;
}

QString displayName(const models::UserStruct& user) {
  return QString::fromStdString(user.nickname.empty() ? user.username : user.nickname);
}

// Empty fields are skipped, so they cannot match even when the keyword is empty.
bool searchMatch(const models::UserStruct& user, const QString& keyword) {
  for (const std::string* field : {&user.userId, &user.username, &user.nickname})
    if (!field->empty() && fuzzyContains(QString::fromStdString(*field), keyword)) return true;
  return false;
}

}  // namespace korvella::bl
