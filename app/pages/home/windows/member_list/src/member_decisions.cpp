/*
 * Holds the member pane's rules as functions that work only on their arguments: no provider is
 * read, no request is sent and no state is kept. Callers gather the facts into an input struct, or
 * pass them directly, and get back plain values to show or act on. `userMenuEntries` is the centre
 * of the menu rules: it combines the relation with the `ManageMemberChecks`, and `userMenuActions`
 * derives from it, so a check against the actions matches what the menu shows. The current time is
 * an input as well.
 */
#include "app/pages/home/windows/member_list/src/member_decisions.h"

#include "business_layer/src/permission/permission.h"

namespace korvella::home {

using bl::PermissionX;
using models::RelationType;

bool ManageMemberChecks::canKickOut() const { return (permissions & PermissionX::kickMembers) && isMyRoleHigher; }
bool ManageMemberChecks::canBan() const { return (permissions & PermissionX::banMembers) && isMyRoleHigher; }
// Muting takes the same rank as kicking and banning: a moderator may not silence someone above them.
bool ManageMemberChecks::canMuteAudio() const {
  return (permissions & PermissionX::moderateMembers) && isMyRoleHigher && !isSelf;
}
bool ManageMemberChecks::canTransferOwnership() const { return viewerIsOwner && !isSelf; }
// Opening the view grants no action by itself. An administrator who does not outrank the member
// gets true here, yet `canKickOut`, `canBan` and `canMuteAudio` still return false.
bool ManageMemberChecks::canOpenMemberManagementView() const {
  if (viewerIsOwner || (permissions & PermissionX::admin)) return true;
  return isMyRoleHigher &&
         (permissions & (PermissionX::kickMembers | PermissionX::banMembers | PermissionX::moderateMembers));
}

// The order of the pushes is the order on screen. On the viewer's own entry only `viewProfile` can
// appear, since the other entries require someone else.
std::vector<MenuEntry> userMenuEntries(const UserMenuInput& in) {
  std::vector<MenuEntry> out;
  const bool friendOf = in.relation == RelationType::friend_;
  const bool identity = !in.masked;
  // Direct messages carry the marker "dm" in place of an id; it counts as no community and so
  // removes the moderation entries.
  const bool inCommunity = !in.communityId.empty() && in.communityId != "dm";
  if (in.desktop && in.includeFullProfile && inCommunity && identity) out.push_back({MenuAction::viewProfile});
  if (!in.manage.isSelf) {
    if (!in.isBot && identity) out.push_back({MenuAction::editRemarks});
    if (friendOf && identity) {
      out.push_back({MenuAction::recommend});
      out.push_back({MenuAction::createPrivateConversation});
      out.push_back({MenuAction::deleteFriend});
    }
    // Exactly one of block and unblock is added for another user, so the list is never empty when
    // moderation entries follow.
    if (in.relation == RelationType::blockedByMe)
      out.push_back({MenuAction::unblock});
    else
      out.push_back({MenuAction::block, true});
    if (!in.privateConversation && in.relation != RelationType::blockedByMe &&
        in.relation != RelationType::blockedByOther)
      out.push_back({MenuAction::report, true});
    // Offered only for a bot that has not joined. The member list marks its rows as joined, so the
    // entry does not appear there.
    if (in.isBot && !in.joinedCommunity) out.push_back({MenuAction::copyAppId});
  }
  // Removal from a group chat belongs to the mobile browser only, so it never shows here.
  if (inCommunity && !in.manage.isSelf) {
    std::vector<MenuEntry> manage;
    if (in.manage.canOpenMemberManagementView() && in.manage.canMuteAudio()) {
      // The mute must end strictly after `now`: with an end of 12:10:00 and a clock at 12:10:00
      // the member counts as unmuted.
      const bool muted = in.muteExpire && in.muteExpire->isValid() && *in.muteExpire > in.now;
      manage.push_back({muted ? MenuAction::unmute : MenuAction::mute});
    }
    if (in.manage.canBan()) manage.push_back({MenuAction::ban, true});
    if (in.manage.canKickOut()) manage.push_back({MenuAction::kick, true});
    // The divider sits on whichever moderation entry comes first. With ban and kick allowed but no
    // mute, it is the ban entry that carries it.
    if (!manage.empty() && !out.empty()) manage.front().divider = true;
    out.insert(out.end(), manage.begin(), manage.end());
  }
  return out;
}

std::vector<MenuAction> userMenuActions(const UserMenuInput& in) {
  std::vector<MenuAction> out;
  for (const auto& e : userMenuEntries(in)) out.push_back(e.action);
  return out;
}

// The key travels through QML and returns to `MemberListPane::runMenuAction`, which compares it as
// text, so both must use the same spelling.
const char* menuActionKey(MenuAction action) {
  switch (action) {
    case MenuAction::viewProfile:
      return "viewProfile";
    case MenuAction::editRemarks:
      return "editRemarks";
    case MenuAction::recommend:
      return "recommend";
    case MenuAction::createPrivateConversation:
      return "createPrivateConversation";
    case MenuAction::deleteFriend:
      return "deleteFriend";
    case MenuAction::block:
      return "block";
    case MenuAction::unblock:
      return "unblock";
    case MenuAction::report:
      return "report";
    case MenuAction::copyAppId:
      return "copyAppId";
    case MenuAction::mute:
      return "mute";
    case MenuAction::unmute:
      return "unmute";
    case MenuAction::ban:
      return "ban";
    case MenuAction::kick:
      return "kick";
  }
  return "";
}

namespace {
bool blank(const std::optional<std::string>& s) { return !s || QString::fromStdString(*s).trimmed().isEmpty(); }
}  // namespace

// Blank means missing or only whitespace, but the chosen name is returned untrimmed. With a remark
// of two spaces, no community nickname and the nickname "Ann", the result is "Ann". The username
// is the last resort and may be empty.
QString memberRowName(const api::MemberListItemStruct& item, const std::optional<QString>& remark) {
  if (remark && !remark->trimmed().isEmpty()) return *remark;
  if (!blank(item.communityNickname)) return QString::fromStdString(*item.communityNickname);
  if (!blank(item.nickname)) return QString::fromStdString(*item.nickname);
  return QString::fromStdString(item.username.value_or(""));
}

bool memberRowMasked(const api::MemberListItemStruct& item, bool profilesPrivate, const std::string& viewerId,
                     const QString& name) {
  return profilesPrivate && !item.bot && item.userId.value_or("") != viewerId && !name.isEmpty();
}

bool isHeader(const api::MemberListItemStruct& item) { return item.type.value_or("") == "group"; }

// A group with id equal to the community's and a count of 12 gives "Members - 12" for the label
// "Members". Without a count the separator stays and nothing follows it.
QString memberHeaderText(const api::MemberListItemStruct& item, const std::string& communityId,
                         const QString& membersLabel) {
  const QString title =
      item.id && *item.id == communityId ? membersLabel : QString::fromStdString(item.name.value_or(""));
  return title + QStringLiteral(" - ") + (item.count ? QString::number(*item.count) : QString());
}

BorderInfo memberBorderInfo(const std::optional<api::MemberListItemStruct>& before,
                            const std::optional<api::MemberListItemStruct>& after, int64_t index, int64_t count) {
  // For the rows header, A, B, header, C: A is first, B is last, and C is both, as it follows a
  // header and ends the list. A neighbour that is not loaded does not count as a header.
  BorderInfo b;
  b.first = index == 0 || (before && isHeader(*before));
  b.last = index == count - 1 || (after && isHeader(*after));
  return b;
}

bool remarkValid(const QString& remark) { return remark.size() <= kRemarkMaxLength; }

bool remarkCanFinish(const QString& remark, const QString& memo, const QString& initialRemark,
                     const QString& initialMemo) {
  return remarkValid(remark) && memo.size() <= kRemarkMemoMaxLength && (remark != initialRemark || memo != initialMemo);
}

QString remarkToSave(const QString& remark) { return remark.trimmed(); }

// `seconds` is the value sent, while `count` and `unit` only make the label, so the three must
// agree: 10 minutes is 600.
std::vector<MuteDurationOption> memberMuteDurationOptions() {
  return {{1, MuteUnit::minutes, 60},
          {10, MuteUnit::minutes, 600},
          {1, MuteUnit::hours, 3600},
          {1, MuteUnit::days, 86400},
          {1, MuteUnit::weeks, 604800}};
}

// The duration must equal one of the options: 600 is kept, while 5 becomes 60, the first option.
api::CommunityMuteBody muteBody(int64_t seconds, const QString& reason) {
  const auto options = memberMuteDurationOptions();
  bool offered = false;
  for (const auto& o : options) offered = offered || o.seconds == seconds;
  api::CommunityMuteBody body;
  body.communicationDisableExpire = offered ? seconds : options.front().seconds;
  body.reson = reason.left(kMuteReasonMaxLength).toStdString();
  return body;
}

ProfilePanel profilePanel(const ProfilePanelInput& in) {
  ProfilePanel p;
  p.statusBlocked = in.blocked;
  p.statusDeleted = in.deleted;
  p.roles = in.hasRoles && !in.deleted;
  const bool hasIntro = in.introduction && !in.introduction->empty();
  if (in.bot) {
    // A bot's actions are the add-app flow's, which this panel does not hold.
    if (hasIntro) p.introduction = in.introduction;
    return p;
  }
  // Private profiles restrict strangers only; friends and the viewer's own profile are exempt. A
  // restricted stranger may still see the action row, but with both buttons disabled.
  const bool restricted = in.profilesPrivate && !in.friendOfViewer && !in.isSelf;
  p.actions = !in.isSelf && in.contactActionsVisible;
  if (p.actions) {
    // For a friend the label stays `none`, which also keeps `addFriendEnabled` false.
    if (in.relation != models::RelationType::friend_)
      p.addFriend =
          in.relation == models::RelationType::friendRequestSent ? AddFriendLabel::processing : AddFriendLabel::addFriend;
    p.addFriendEnabled = p.addFriend != AddFriendLabel::none && !in.deleted && !restricted;
    p.messageEnabled = !in.deleted && !restricted;
  }
  if (hasIntro)
    p.introduction = in.introduction;
  else
    p.defaultIntroduction = true;
  p.notes = !in.isSelf && in.notes && !in.notes->empty();
  p.editInformation = in.isSelf;
  return p;
}

ProfileTabs profileTabs(bool blocked, const std::string& circleId, ProfileTab selected) {
  ProfileTabs t;
  t.postsOffered = !blocked && !circleId.empty();
  // The tab picked earlier is overridden, not lost: with an empty `circleId` a selected `posts` is
  // shown as `collection`.
  t.shown = t.postsOffered ? selected : ProfileTab::collection;
  return t;
}

// The order is fixed: a voice channel with management rights gives search, notification, settings;
// a text channel has pin before settings.
std::vector<ChannelQuickAction> channelQuickActions(models::ChannelType type, bool manageChannels) {
  std::vector<ChannelQuickAction> out{ChannelQuickAction::search, ChannelQuickAction::notification};
  if (type == models::ChannelType::text || type == models::ChannelType::announcement)
    out.push_back(ChannelQuickAction::pin);
  if (manageChannels) out.push_back(ChannelQuickAction::settings);
  return out;
}

ChannelAccessRow channelAccessRow(bool channelPublic, bool canInvite) {
  if (!channelPublic) return ChannelAccessRow::manageAccess;
  return canInvite ? ChannelAccessRow::inviteFriends : ChannelAccessRow::none;
}

MemberWindowBack memberWindowBack(bool voice, bool canPop) {
  if (!voice) return MemberWindowBack::chatWindow;
  return canPop ? MemberWindowBack::pop : MemberWindowBack::indexWindow;
}

}  // namespace korvella::home
