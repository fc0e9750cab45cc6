// The desktop right-click menus of the conversation rows: a one-to-one (or encrypted) conversation's and a group
// chat's entries, decided from what the row reads when its menu opens.
#pragma once

#include <string>
#include <vector>

#include "data_access_layer/src/models/relation_type.h"

namespace korvella::dm_menu {

enum class DmRowItemKind {
  divider,
  markAsRead,
  call,
  editRemarks,
  favorite,
  unfavorite,
  mute,
  unmute,
  createPrivateConversation,
  hideChat,
  deleteConversation,
  autoTranslate,
  voiceForwarding,
  burnDuration,
  deleteFriend,
  block,
  unblock,
  addFriend,
  acceptFriendRequest,
  cancelFriendRequest,
  report,
  groupSettings,
  disbandGroup,
  reportGroup,
  exitGroup,
};

struct DmRowItem {
  DmRowItemKind kind = DmRowItemKind::divider;
  bool enabled = true;
  bool dangerous = false;
  bool checkable = false;
  bool checked = false;
  bool operator==(const DmRowItem&) const = default;
};

// Who the other person of a one-to-one row is to the signed-in user.
enum class DmRowProfile { friend_, stranger, blockedByMe, blockedByOther, privateConversation, bot };

struct DmRowFacts {
  bool encrypted = false;
  bool serviceChannel = false;  // system, community, circle notices and circles: no feature entries
  bool isSelf = false;          // a conversation with oneself
  bool bot = false;
  bool accountDeleted = false;
  bool blocked = false;  // read once, for a bot's block entry
  models::RelationType relation = models::RelationType::stranger;
  bool unread = false;  // the badge state's enable flag
  bool favorited = false;
  bool muted = false;
  bool canDelete = false;
  bool voiceForwardingAllowed = false;
};

struct GroupRowFacts {
  bool unread = false;
  bool favorited = false;
  bool muted = false;
  bool owner = false;
  bool ownerOrAdmin = false;
};

DmRowProfile dmRowProfile(const DmRowFacts& f);
std::vector<DmRowItem> dmRowMenuItems(const DmRowFacts& f);
std::vector<DmRowItem> groupRowMenuItems(const GroupRowFacts& f);
const char* dmRowItemKey(DmRowItemKind kind);

}  // namespace korvella::dm_menu
