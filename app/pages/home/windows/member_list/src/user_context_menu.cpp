/*
 * Decides which entries a user's menu offers, in what order and with which dividers, purely from
 * the facts passed in; nothing is fetched or kept between calls. Separate builders serve the
 * general menu, the info options and calls: each branches on the conversation, the community and
 * who the user is, then writes through small helpers that add an entry only when its conditions
 * hold. They share one Menu, whose group() merely marks a boundary, so a caller can open a group
 * without knowing whether anything will land in it.
 */
#include "app/pages/home/windows/member_list/src/user_context_menu.h"

#include <new>
#include <type_traits>

#include "business_layer/src/permission/permission.h"

namespace korvella::home {

using bl::PermissionX;
using models::RelationType;
using K = UserMenuItemKind;

namespace {

// Danger is decided here by kind, so a new destructive kind must join this list or it is shown as
// an ordinary entry.
UserMenuItem entry(K kind, bool enabled = true) {
  UserMenuItem e;
  e.kind = kind;
  e.enabled = enabled;
  switch (kind) {
    case K::exitGroupChat:
    case K::deleteFriend:
    case K::block:
    case K::report:
    case K::banMember:
    case K::kickMember:
    case K::removeFromGroupChat:
    case K::disconnectFromCall:
    case K::kickFromGroupCall:
    case K::leaveGroupCall:
    case K::endCall:
      e.dangerous = true;
      break;
    default:
      break;
  }
  return e;
}

UserMenuItem toggle(K kind, bool checked) {
  UserMenuItem e = entry(kind);
  e.checkable = true;
  e.checked = checked;
  return e;
}

bool isDm(const UserMenuFacts& f) {
  return f.conversation == UserMenuConversation::direct || f.conversation == UserMenuConversation::encrypted;
}
bool isGroupChat(const UserMenuFacts& f) { return f.conversation == UserMenuConversation::group; }

// Entries written group by group into one list: a group that adds nothing leaves no divider, and one divider
// stands between two that do. Every avatar on screen builds these, so entries gather in a fixed buffer and the
// list is allocated once, at its final length.
class Menu {
 public:
  Menu& group() {
    // Only remembers that a divider may be due. On an empty menu nothing is pending, so no menu
    // starts with a divider, and one never ends with it, since add() writes the divider only ahead
    // of a real entry.
    pending_ = size_ > 0;
    return *this;
  }
  Menu& add(UserMenuItem e) {
    if (pending_) put(UserMenuItem{});
    pending_ = false;
    put(e);
    return *this;
  }
  Menu& add(K kind, bool enabled = true) { return add(entry(kind, enabled)); }
  std::vector<UserMenuItem> take() const {
    // The objects were made by placement new inside a byte array, so std::launder is needed to
    // reach them through a cast pointer.
    const auto* first = std::launder(reinterpret_cast<const UserMenuItem*>(storage_));
    return std::vector<UserMenuItem>(first, first + size_);
  }

 private:
  // The buffer is never destroyed element by element, which is sound only while an entry owns
  // nothing. Giving UserMenuItem a string, say, stops the build here.
  static_assert(std::is_trivially_copyable_v<UserMenuItem> && std::is_trivially_destructible_v<UserMenuItem>);
  // More than every entry and divider a menu can hold; left uninitialised, as most of it is never written.
  static constexpr int kMax = 2 * (int(K::endCall) + 1);
  void put(const UserMenuItem& e) {
    // An entry beyond the capacity is dropped silently instead of being written past the buffer.
    if (size_ < kMax) new (storage_ + size_++ * sizeof(UserMenuItem)) UserMenuItem(e);
  }
  alignas(UserMenuItem) unsigned char storage_[kMax * sizeof(UserMenuItem)];
  int size_ = 0;
  bool pending_ = false;
};

// The relation entries: friendship (none for a bot), then blocking.
void relationItems(Menu& m, const UserMenuFacts& f, bool withConversation, bool friendRequestEnabled) {
  // Encryption matters only when the caller lets the conversation count; for an encrypted chat
  // with a friend, recommending and deleting are left out and just the blocking entry remains.
  const bool encrypted = withConversation && f.conversation == UserMenuConversation::encrypted;
  if (!f.isBot) {
    if (f.isFriend) {
      if (!encrypted) m.add(K::recommend).add(K::deleteFriend);
    } else {
      // A received request is accepted, a sent one cancelled, and any other relation offers a new
      // request. The enabled flag applies to all three, so a community that hides contact actions
      // greys them out rather than removing them.
      const K kind = f.relation == RelationType::friendRequestReceived ? K::acceptFriendRequest
                     : f.relation == RelationType::friendRequestSent   ? K::cancelFriendRequest
                                                                       : K::addFriend;
      m.add(kind, friendRequestEnabled);
    }
  }
  m.add(f.isBlocked ? K::unblock : K::block);
}

void adminViewItem(Menu& m, const UserMenuFacts& f) {
  if (!f.communityId.empty() && f.canOpenManagementView) m.add(K::adminView);
}

void temporaryMuteItem(Menu& m, const UserMenuFacts& f) {
  if (!f.communityId.empty() && f.canOpenManagementView && (f.communityBits & PermissionX::moderateMembers))
    m.add(f.muted ? K::unmuteMember : K::muteMember);
}

void roleItem(Menu& m, const UserMenuFacts& f) {
  if (!f.communityId.empty() && f.hasAssignableRoles) m.add(K::roles);
}

// All conditions must hold together: a community context, someone other than the viewer, a lower
// rank, and the permission bit for the action.
bool canModerate(const UserMenuFacts& f, bool communityContext, uint64_t bit) {
  return communityContext && !f.isSelf && f.outranks && (f.communityBits & bit);
}

void moderationItems(Menu& m, const UserMenuFacts& f, bool communityContext) {
  if (canModerate(f, communityContext, PermissionX::banMembers)) m.add(K::banMember);
  if (canModerate(f, communityContext, PermissionX::kickMembers)) m.add(K::kickMember);
}

void removeFromGroupChatItem(Menu& m, const UserMenuFacts& f) {
  if (isGroupChat(f) && f.canManageGroupChat && !f.userOwnsGroupChat) m.add(K::removeFromGroupChat);
}

}  // namespace

// Empty inner lists vanish: the groups {a}, {}, {b} give a, divider, b.
std::vector<UserMenuItem> joinUserMenuGroups(const std::vector<std::vector<UserMenuItem>>& groups) {
  Menu m;
  for (const auto& g : groups) {
    m.group();
    for (const auto& e : g) m.add(e);
  }
  return m.take();
}

// True means the contact entries are shown disabled. Either setting is enough: a stranger whose
// community shows contact actions but who is marked private still gets true.
bool disableContactActionsByCommunitySettings(const UserMenuFacts& f, bool communityContext) {
  // Friends stay reachable even where the community hides its members' contact actions.
  if (!communityContext || f.isSelf || f.isBot || f.isFriend) return false;
  return !f.contactActionsVisible || f.communityUserPrivate;
}

std::vector<UserMenuItem> userMenuItems(const UserMenuFacts& f) {
  // A direct, encrypted or group conversation takes precedence, so a community id alongside one
  // does not select the community menu.
  const bool community = !f.communityId.empty() && !isDm(f) && !isGroupChat(f);
  Menu m;
  // Reached for a bot in a group chat or outside any conversation. With friendship skipped for
  // bots, the relation entries come down to block or unblock.
  if (f.isBot && !community && !isDm(f)) {
    relationItems(m, f, true, true);
    if (isGroupChat(f) && !f.isSelf && !f.accountDeleted) m.add(K::report);
    return m.take();
  }
  if (community) {
    if (f.isSelf) {
      m.add(K::profile).add(K::editInformation);
      roleItem(m.group(), f);
      adminViewItem(m.group(), f);
      return m.take();
    }
    const bool disable = disableContactActionsByCommunitySettings(f, true);
    m.add(K::profile).add(K::message, !disable);
    // Blocking the user disables calling but leaves messaging enabled.
    if (!f.isBot) m.add(K::call, !disable && !f.isBlocked);
    if (!f.channelId.empty()) m.add(K::mention);
    if (!f.isBot) m.add(K::editRemarks);
    relationItems(m.group(), f, false, !disable);
    if (!f.accountDeleted) m.add(K::report);
    roleItem(m.group(), f);
    adminViewItem(m.group(), f);
    // No new group is opened, so muting, banning and kicking stand in the same section as the
    // admin view.
    temporaryMuteItem(m, f);
    moderationItems(m, f, true);
    return m.take();
  }
  if (f.isSelf) {
    m.add(K::editInformation);
    if (isGroupChat(f)) m.add(K::exitGroupChat);
    return m.take();
  }
  if (!isDm(f)) m.add(K::message);
  if (!f.isBot) m.add(K::call, !f.isBlocked);
  if (!f.channelId.empty()) m.add(K::mention);
  if (!f.isBot) m.add(K::editRemarks);
  const bool plainPlace = f.channelId.empty() && f.communityId.empty();
  // Offered to friends from a direct chat, or from a place with neither channel nor community; an
  // encrypted chat never offers another one.
  if (f.isFriend && f.conversation != UserMenuConversation::encrypted &&
      (plainPlace || f.conversation == UserMenuConversation::direct))
    m.group().add(K::createPrivateConversation);
  m.group();
  adminViewItem(m, f);
  temporaryMuteItem(m, f);
  moderationItems(m, f, false);
  removeFromGroupChatItem(m.group(), f);
  relationItems(m.group(), f, true, true);
  if ((isDm(f) || isGroupChat(f)) && !f.accountDeleted) m.add(K::report);
  return m.take();
}

std::vector<UserMenuItem> userInfoOptions(const UserMenuFacts& f, bool desktop, bool mobileBrowser,
                                          bool includeFullProfile) {
  if (f.isSelf || f.accountDeleted) return {};
  // Friendship and blocking are each known from a flag or from the relation, and either source is
  // enough.
  const bool friendOf = f.isFriend || f.relation == RelationType::friend_;
  const bool blockedByMe = f.isBlocked || f.relation == RelationType::blockedByMe;
  Menu m;
  // The community id "dm" is treated as no community, so it offers no full profile.
  if (desktop && !mobileBrowser && includeFullProfile && !f.communityId.empty() && f.communityId != "dm")
    m.add(K::profile);
  if (!f.isBot) m.add(K::editRemarks);
  // Here only blocking and reporting read as dangerous.
  const auto plain = [](K kind) {
    UserMenuItem e = entry(kind);
    e.dangerous = false;
    return e;
  };
  if (friendOf) m.add(K::recommend).add(K::createPrivateConversation).add(plain(K::deleteFriend));
  m.add(blockedByMe ? entry(K::unblock) : entry(K::block));
  if (f.conversation != UserMenuConversation::encrypted && !f.blockedEitherWay && !blockedByMe) m.add(K::report);
  if (f.isBot && !f.joinedCommunity) m.add(K::copyAppId);
  if (mobileBrowser && isGroupChat(f) && f.canManageGroupChat && !f.userOwnsGroupChat)
    m.add(plain(K::removeFromGroupChat));
  return m.take();
}

std::vector<UserMenuItem> userVideoRoomMenuItems(const UserMenuFacts& f, const CallMenuFacts& call) {
  if (f.isBot) return {};
  // Any conversation counts here, group chats included, despite the name; community voice
  // therefore requires that there is none.
  const bool hasDm = f.conversation != UserMenuConversation::none;
  const bool communityVoice = !hasDm && !f.communityId.empty() && !f.channelId.empty();
  const bool groupChat = isGroupChat(f);
  // A content share tile is not an attendee, so the call controls that act on a person are
  // withheld from it.
  const bool attendee = call.participant && !call.contentShare;
  const bool groupOwner = groupChat && call.callOwnerIsMe;
  // In conversations, owning the group call stands in for the channel's permission bits. In a
  // one-to-one call groupOwner is false, so neither muting nor administrator rights follow.
  const bool muteMembers = hasDm ? groupOwner : (call.channelBits & PermissionX::muteMembers) != 0;
  const bool deafenMembers = !hasDm && (call.channelBits & PermissionX::deafenMembers) != 0;
  const bool administrator = hasDm ? groupOwner : (call.channelBits & PermissionX::admin) != 0;
  Menu m;

  if (f.isSelf) {
    if (communityVoice) {
      m.add(K::profile).add(K::editInformation);
      roleItem(m.group(), f);
      adminViewItem(m.group(), f);
      return m.take();
    }
    m.add(K::editInformation);
    adminViewItem(m, f);
    if (groupChat) {
      // The divider is added by hand, as an ordinary entry; editInformation always stands above it
      // and leaveGroupCall always follows, so it cannot be left dangling.
      m.add(K::divider).add(K::leaveGroupCall);
      // Ending the call for everyone is offered only with at least two participants; alone,
      // leaving is the one choice.
      if (call.participantCount >= 2 && administrator) m.add(K::endCall);
    }
    return m.take();
  }

  const bool disable = disableContactActionsByCommunitySettings(f, communityVoice);
  if (communityVoice) m.add(K::profile);
  if (!isDm(f)) m.add(K::message, !disable).add(K::call, !disable && !f.isBlocked);
  m.add(K::editRemarks);
  // In community voice the admin view comes further down, after the roles, so adding it here as
  // well would show it twice.
  if (!communityVoice) {
    adminViewItem(m, f);
    temporaryMuteItem(m, f);
  }
  if (groupChat) {
    m.group();
    if (attendee && administrator) m.add(K::kickFromGroupCall);
    removeFromGroupChatItem(m, f);
    // The mute toggle gets a section of its own, ticked when the participant is already muted.
    if (attendee && muteMembers) m.group().add(toggle(K::muteGroupCall, call.participantMute));
  }
  relationItems(m.group(), f, true, !disable);
  if ((isDm(f) || groupChat || communityVoice) && !f.accountDeleted) m.add(K::report);
  if (communityVoice) {
    roleItem(m.group(), f);
    adminViewItem(m.group(), f);
    if (attendee) {
      if (muteMembers) m.add(toggle(K::muteInCall, call.participantMute));
      if (deafenMembers) m.add(toggle(K::deafenInCall, call.participantDeafen));
      // Unlike the two toggles above, disconnecting is also withheld when either side has blocked
      // the other.
      if (administrator && !f.blockedEitherWay) m.add(K::disconnectFromCall);
    }
    moderationItems(m, f, true);
  }
  return m.take();
}

// The switch has no default, so compiler warnings can point out a kind without a key; a value
// outside the enum falls through to "".
const char* userMenuItemKey(UserMenuItemKind kind) {
  switch (kind) {
    case K::divider: return "divider";
    case K::profile: return "profile";
    case K::message: return "message";
    case K::call: return "call";
    case K::mention: return "mention";
    case K::editRemarks: return "editRemarks";
    case K::createPrivateConversation: return "createPrivateConversation";
    case K::editInformation: return "editInformation";
    case K::exitGroupChat: return "exitGroupChat";
    case K::addFriend: return "addFriend";
    case K::acceptFriendRequest: return "acceptFriendRequest";
    case K::cancelFriendRequest: return "cancelFriendRequest";
    case K::recommend: return "recommend";
    case K::deleteFriend: return "deleteFriend";
    case K::block: return "block";
    case K::unblock: return "unblock";
    case K::report: return "report";
    case K::adminView: return "adminView";
    case K::muteMember: return "muteMember";
    case K::unmuteMember: return "unmuteMember";
    case K::banMember: return "banMember";
    case K::kickMember: return "kickMember";
    case K::removeFromGroupChat: return "removeFromGroupChat";
    case K::copyAppId: return "copyAppId";
    case K::roles: return "roles";
    case K::muteInCall: return "muteInCall";
    case K::deafenInCall: return "deafenInCall";
    case K::disconnectFromCall: return "disconnectFromCall";
    case K::kickFromGroupCall: return "kickFromGroupCall";
    case K::muteGroupCall: return "muteGroupCall";
    case K::leaveGroupCall: return "leaveGroupCall";
    case K::endCall: return "endCall";
  }
  return "";
}

}  // namespace korvella::home
