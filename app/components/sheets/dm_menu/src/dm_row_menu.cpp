/*
 * Turns the facts a row has already read into an ordered list of menu items; nothing here looks
 * anything up or keeps state between calls. For a one-to-one row, the facts are first reduced to a
 * single profile, which then decides most of the entries in five groups that are joined with
 * dividers. A group chat has a nearly fixed list, so its dividers are written in place. The items
 * carry only kinds and flags, and a separate mapping gives each kind its string key.
 */
#include "app/components/sheets/dm_menu/src/dm_row_menu.h"

namespace korvella::dm_menu {

using K = DmRowItemKind;
using models::RelationType;

namespace {

// Danger follows from the kind alone, so callers can't set it differently in the two menus. A new
// destructive kind has to be added to this test; unblock and cancelFriendRequest stay ordinary.
DmRowItem rowEntry(K kind, bool enabled = true) {
  DmRowItem e;
  e.kind = kind;
  e.enabled = enabled;
  e.dangerous = kind == K::deleteConversation || kind == K::deleteFriend || kind == K::block || kind == K::report ||
                kind == K::disbandGroup || kind == K::reportGroup || kind == K::exitGroup;
  return e;
}

// Any relation other than a pending request gives addFriend, including the two blocked ones.
K friendRequestKind(RelationType r) {
  if (r == RelationType::friendRequestReceived) return K::acceptFriendRequest;
  if (r == RelationType::friendRequestSent) return K::cancelFriendRequest;
  return K::addFriend;
}

// A divider goes in only before a non-empty group that follows earlier items, so none can lead,
// trail or double. Groups of 1, 2, 4, 0 and 2 items come out as 9 items with 3 dividers.
std::vector<DmRowItem> joinRowGroups(const std::vector<std::vector<DmRowItem>>& groups) {
  std::vector<DmRowItem> out;
  for (const auto& g : groups) {
    if (g.empty()) continue;
    if (!out.empty()) out.push_back(rowEntry(K::divider));
    out.insert(out.end(), g.begin(), g.end());
  }
  return out;
}

}  // namespace

// The order of the checks is the precedence: an encrypted conversation with a bot is
// privateConversation, and a bot's relation is not looked at.
DmRowProfile dmRowProfile(const DmRowFacts& f) {
  if (f.encrypted) return DmRowProfile::privateConversation;
  if (f.bot) return DmRowProfile::bot;
  switch (f.relation) {
    case RelationType::friend_: return DmRowProfile::friend_;
    case RelationType::blockedByMe: return DmRowProfile::blockedByMe;
    case RelationType::blockedByOther: return DmRowProfile::blockedByOther;
    // Pending friend requests land here too; friendRequestKind tells them apart when the relation
    // group is built.
    default: return DmRowProfile::stranger;
  }
}

std::vector<DmRowItem> dmRowMenuItems(const DmRowFacts& f) {
  if (f.isSelf) return {};
  const DmRowProfile p = dmRowProfile(f);
  std::vector<DmRowItem> contact;
  if (p != DmRowProfile::bot) contact.push_back(rowEntry(K::call));
  contact.push_back(rowEntry(K::editRemarks));
  std::vector<DmRowItem> conversation{rowEntry(f.favorited ? K::unfavorite : K::favorite),
                                      rowEntry(f.muted ? K::unmute : K::mute)};
  if (p == DmRowProfile::friend_) conversation.push_back(rowEntry(K::createPrivateConversation));
  if (!f.encrypted) conversation.push_back(rowEntry(K::hideChat));
  if (f.canDelete) conversation.push_back(rowEntry(K::deleteConversation));
  std::vector<DmRowItem> feature;
  if (!f.serviceChannel) {
    feature.push_back(rowEntry(K::autoTranslate));
    // Bots and people blocked by the user still get this entry.
    const bool forwarding = !f.accountDeleted && p != DmRowProfile::blockedByOther &&
                            p != DmRowProfile::privateConversation;
    if (forwarding) {
      DmRowItem e = rowEntry(K::voiceForwarding);
      e.checkable = true;
      e.checked = f.voiceForwardingAllowed;
      feature.push_back(e);
    }
    if (p == DmRowProfile::privateConversation) feature.push_back(rowEntry(K::burnDuration));
  }
  std::vector<DmRowItem> relation;
  switch (p) {
    case DmRowProfile::friend_:
      relation = {rowEntry(K::deleteFriend), rowEntry(K::block)};
      break;
    case DmRowProfile::stranger:
    case DmRowProfile::blockedByOther:
      relation = {rowEntry(friendRequestKind(f.relation)), rowEntry(K::block)};
      break;
    case DmRowProfile::blockedByMe:
      relation = {rowEntry(friendRequestKind(f.relation)), rowEntry(K::unblock)};
      break;
    case DmRowProfile::privateConversation:
      relation = {rowEntry(K::block)};
      break;
    case DmRowProfile::bot:
      // The bot profile was chosen without reading the relation, so the block state comes from its
      // own flag.
      relation = {rowEntry(f.blocked ? K::unblock : K::block)};
      break;
  }
  if (!f.accountDeleted) relation.push_back(rowEntry(K::report));
  // markAsRead is present even with nothing unread, only disabled, so the entries below it don't
  // shift.
  return joinRowGroups({{rowEntry(K::markAsRead, f.unread)}, contact, conversation, feature, relation});
}

std::vector<DmRowItem> groupRowMenuItems(const GroupRowFacts& f) {
  // The dividers always stand where listed, so the groups are not joined.
  std::vector<DmRowItem> out{rowEntry(K::markAsRead, f.unread),
                             rowEntry(K::divider),
                             rowEntry(f.favorited ? K::unfavorite : K::favorite),
                             rowEntry(f.muted ? K::unmute : K::mute),
                             rowEntry(K::hideChat),
                             rowEntry(K::deleteConversation),
                             rowEntry(K::divider),
                             rowEntry(K::autoTranslate)};
  // The two role flags are read independently: an owner needs ownerOrAdmin set as well to get the
  // settings entry.
  if (f.ownerOrAdmin) out.push_back(rowEntry(K::groupSettings));
  out.push_back(rowEntry(K::divider));
  out.push_back(rowEntry(f.owner ? K::disbandGroup : K::reportGroup));
  out.push_back(rowEntry(K::exitGroup));
  return out;
}

const char* dmRowItemKey(DmRowItemKind kind) {
  switch (kind) {
    case K::divider: return "divider";
    case K::markAsRead: return "markAsRead";
    case K::call: return "call";
    case K::editRemarks: return "editRemarks";
    case K::favorite: return "favorite";
    case K::unfavorite: return "unfavorite";
    case K::mute: return "mute";
    case K::unmute: return "unmute";
    case K::createPrivateConversation: return "createPrivateConversation";
    case K::hideChat: return "hideChat";
    case K::deleteConversation: return "deleteConversation";
    case K::autoTranslate: return "autoTranslate";
    case K::voiceForwarding: return "voiceForwarding";
    case K::burnDuration: return "burnDuration";
    case K::deleteFriend: return "deleteFriend";
    case K::block: return "block";
    case K::unblock: return "unblock";
    case K::addFriend: return "addFriend";
    case K::acceptFriendRequest: return "acceptFriendRequest";
    case K::cancelFriendRequest: return "cancelFriendRequest";
    case K::report: return "report";
    case K::groupSettings: return "groupSettings";
    case K::disbandGroup: return "disbandGroup";
    case K::reportGroup: return "reportGroup";
    case K::exitGroup: return "exitGroup";
  }
  // Reached only by a value outside the enum, since each enumerator returns above.
  return "";
}

}  // namespace korvella::dm_menu
