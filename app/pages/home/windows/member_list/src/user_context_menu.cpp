#include "app/pages/home/windows/member_list/src/user_context_menu.h"

#include "business_layer/src/permission/permission.h"

namespace korvella::home {

using bl::PermissionX;
using models::RelationType;
using K = UserMenuItemKind;
using Group = std::vector<UserMenuItem>;

namespace {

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

// The relation entries: friendship (none for a bot), then blocking.
Group relationItems(const UserMenuFacts& f, bool withConversation, bool friendRequestEnabled) {
  Group out;
  const bool encrypted = withConversation && f.conversation == UserMenuConversation::encrypted;
  if (!f.isBot) {
    if (f.isFriend) {
      if (!encrypted) {
        out.push_back(entry(K::recommend));
        out.push_back(entry(K::deleteFriend));
      }
    } else {
      const K kind = f.relation == RelationType::friendRequestReceived ? K::acceptFriendRequest
                     : f.relation == RelationType::friendRequestSent   ? K::cancelFriendRequest
                                                                       : K::addFriend;
      out.push_back(entry(kind, friendRequestEnabled));
    }
  }
  out.push_back(entry(f.isBlocked ? K::unblock : K::block));
  return out;
}

Group adminViewGroup(const UserMenuFacts& f) {
  if (f.communityId.empty() || !f.canOpenManagementView) return {};
  return {entry(K::adminView)};
}

Group temporaryMuteItem(const UserMenuFacts& f) {
  if (f.communityId.empty() || !f.canOpenManagementView || !(f.communityBits & PermissionX::moderateMembers))
    return {};
  return {entry(f.muted ? K::unmuteMember : K::muteMember)};
}

Group roleGroup(const UserMenuFacts& f) {
  if (f.communityId.empty() || !f.hasAssignableRoles) return {};
  return {entry(K::roles)};
}

bool canModerate(const UserMenuFacts& f, bool communityContext, uint64_t bit) {
  return communityContext && !f.isSelf && f.outranks && (f.communityBits & bit);
}

void append(Group& to, const Group& from) { to.insert(to.end(), from.begin(), from.end()); }

Group managementGroup(const UserMenuFacts& f, bool communityContext) {
  Group out = adminViewGroup(f);
  append(out, temporaryMuteItem(f));
  if (canModerate(f, communityContext, PermissionX::banMembers)) out.push_back(entry(K::banMember));
  if (canModerate(f, communityContext, PermissionX::kickMembers)) out.push_back(entry(K::kickMember));
  return out;
}

Group removeFromGroupChatItem(const UserMenuFacts& f) {
  if (!isGroupChat(f) || !f.canManageGroupChat || f.userOwnsGroupChat) return {};
  return {entry(K::removeFromGroupChat)};
}

}  // namespace

std::vector<UserMenuItem> joinUserMenuGroups(const std::vector<std::vector<UserMenuItem>>& groups) {
  Group out;
  for (const auto& g : groups) {
    if (g.empty()) continue;
    if (!out.empty()) out.push_back(entry(K::divider));
    append(out, g);
  }
  return out;
}

bool disableContactActionsByCommunitySettings(const UserMenuFacts& f, bool communityContext) {
  // Friends stay reachable even where the community hides its members' contact actions.
  if (!communityContext || f.isSelf || f.isBot || f.isFriend) return false;
  return !f.contactActionsVisible || f.communityUserPrivate;
}

std::vector<UserMenuItem> userMenuItems(const UserMenuFacts& f) {
  const bool community = !f.communityId.empty() && !isDm(f) && !isGroupChat(f);
  if (f.isBot && !community && !isDm(f)) {
    Group out = relationItems(f, true, true);
    if (isGroupChat(f) && !f.isSelf && !f.accountDeleted) out.push_back(entry(K::report));
    return out;
  }
  if (community) {
    if (f.isSelf)
      return joinUserMenuGroups(
          {{entry(K::profile), entry(K::editInformation)}, roleGroup(f), adminViewGroup(f)});
    const bool disable = disableContactActionsByCommunitySettings(f, true);
    Group contact{entry(K::profile), entry(K::message, !disable)};
    if (!f.isBot) contact.push_back(entry(K::call, !disable && !f.isBlocked));
    if (!f.channelId.empty()) contact.push_back(entry(K::mention));
    if (!f.isBot) contact.push_back(entry(K::editRemarks));
    Group relation = relationItems(f, false, !disable);
    if (!f.accountDeleted) relation.push_back(entry(K::report));
    return joinUserMenuGroups({contact, relation, roleGroup(f), managementGroup(f, true)});
  }
  if (f.isSelf) {
    Group out{entry(K::editInformation)};
    if (isGroupChat(f)) out.push_back(entry(K::exitGroupChat));
    return out;
  }
  Group contact;
  if (!isDm(f)) contact.push_back(entry(K::message));
  if (!f.isBot) contact.push_back(entry(K::call, !f.isBlocked));
  if (!f.channelId.empty()) contact.push_back(entry(K::mention));
  if (!f.isBot) contact.push_back(entry(K::editRemarks));
  Group privateConversation;
  const bool plainPlace = f.channelId.empty() && f.communityId.empty();
  if (f.isFriend && f.conversation != UserMenuConversation::encrypted &&
      (plainPlace || f.conversation == UserMenuConversation::direct))
    privateConversation.push_back(entry(K::createPrivateConversation));
  Group relation = relationItems(f, true, true);
  if ((isDm(f) || isGroupChat(f)) && !f.accountDeleted) relation.push_back(entry(K::report));
  return joinUserMenuGroups(
      {contact, privateConversation, managementGroup(f, false), removeFromGroupChatItem(f), relation});
}

std::vector<UserMenuItem> userVideoRoomMenuItems(const UserMenuFacts& f, const CallMenuFacts& call) {
  if (f.isBot) return {};
  const bool hasDm = f.conversation != UserMenuConversation::none;
  const bool communityVoice = !hasDm && !f.communityId.empty() && !f.channelId.empty();
  const bool groupChat = isGroupChat(f);
  const bool attendee = call.participant && !call.contentShare;
  const bool groupOwner = groupChat && call.callOwnerIsMe;
  const bool muteMembers = hasDm ? groupOwner : (call.channelBits & PermissionX::muteMembers) != 0;
  const bool deafenMembers = !hasDm && (call.channelBits & PermissionX::deafenMembers) != 0;
  const bool administrator = hasDm ? groupOwner : (call.channelBits & PermissionX::admin) != 0;

  if (f.isSelf) {
    if (communityVoice)
      return joinUserMenuGroups(
          {{entry(K::profile), entry(K::editInformation)}, roleGroup(f), adminViewGroup(f)});
    Group out{entry(K::editInformation)};
    append(out, adminViewGroup(f));
    if (groupChat) {
      out.push_back(entry(K::divider));
      out.push_back(entry(K::leaveGroupCall));
      if (call.participantCount >= 2 && administrator) out.push_back(entry(K::endCall));
    }
    return out;
  }

  const bool disable = disableContactActionsByCommunitySettings(f, communityVoice);
  Group profile;
  if (communityVoice) profile.push_back(entry(K::profile));
  if (!isDm(f)) {
    profile.push_back(entry(K::message, !disable));
    profile.push_back(entry(K::call, !disable && !f.isBlocked));
  }
  profile.push_back(entry(K::editRemarks));
  if (!communityVoice) {
    append(profile, adminViewGroup(f));
    append(profile, temporaryMuteItem(f));
  }
  Group relation = relationItems(f, true, !disable);
  if ((isDm(f) || groupChat || communityVoice) && !f.accountDeleted) relation.push_back(entry(K::report));

  if (communityVoice) {
    Group manage = adminViewGroup(f);
    if (attendee) {
      if (muteMembers) manage.push_back(toggle(K::muteInCall, call.participantMute));
      if (deafenMembers) manage.push_back(toggle(K::deafenInCall, call.participantDeafen));
      if (administrator && !f.blockedEitherWay) manage.push_back(entry(K::disconnectFromCall));
    }
    if (canModerate(f, true, PermissionX::banMembers)) manage.push_back(entry(K::banMember));
    if (canModerate(f, true, PermissionX::kickMembers)) manage.push_back(entry(K::kickMember));
    return joinUserMenuGroups({profile, relation, roleGroup(f), manage});
  }
  std::vector<Group> groups{profile};
  if (groupChat) {
    Group manage;
    if (attendee && administrator) manage.push_back(entry(K::kickFromGroupCall));
    append(manage, removeFromGroupChatItem(f));
    Group mute;
    if (attendee && muteMembers) mute.push_back(toggle(K::muteGroupCall, call.participantMute));
    groups.push_back(manage);
    groups.push_back(mute);
  }
  groups.push_back(relation);
  return joinUserMenuGroups(groups);
}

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
