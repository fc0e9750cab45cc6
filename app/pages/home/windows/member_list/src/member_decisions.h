// What the member pane decides: row names and masking, header texts, card corners, the user menu's entries and
// the moderation checks, and the remark form's rules.
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data_access_layer/src/api/channel_api.h"
#include "data_access_layer/src/api/community_api.h"
#include "data_access_layer/src/models/channel_type.h"
#include "data_access_layer/src/models/relation_type.h"

namespace korvella::home {

// The moderation checks of a member view, read once when it opens.
struct ManageMemberChecks {
  uint64_t permissions = 0;  // the viewer's community (or channel) permission bits
  bool isMyRoleHigher = false;
  bool viewerIsOwner = false;
  bool isSelf = false;

  bool canKickOut() const;
  bool canBan() const;
  bool canMuteAudio() const;
  bool canTransferOwnership() const;
  bool noPermissions() const { return permissions == 0 || !isMyRoleHigher; }
  // The administrator view (and with it the mute entry) is open to owners, administrators and moderators who
  // outrank the member.
  bool canOpenMemberManagementView() const;
};

enum class MenuAction {
  viewProfile,
  editRemarks,
  recommend,
  createPrivateConversation,
  deleteFriend,
  block,
  unblock,
  report,
  copyAppId,
  mute,
  unmute,
  ban,
  kick,
};

struct MenuEntry {
  MenuAction action;
  bool dangerous = false;
  bool divider = false;  // a divider before this entry
  bool operator==(const MenuEntry&) const = default;
};

// Who the user is and where the menu was opened.
struct UserMenuInput {
  std::string communityId;  // "" none, "dm" inside direct messages
  bool isBot = false;
  bool accountDeleted = false;
  bool joinedCommunity = false;  // the user record carries a join time for this community
  models::RelationType relation = models::RelationType::stranger;
  bool privateConversation = false;
  // Profiles are hidden here and this user is neither the viewer nor a bot.
  bool masked = false;
  bool desktop = true;
  bool includeFullProfile = true;
  ManageMemberChecks manage;
  std::optional<QDateTime> muteExpire;
  QDateTime now;
};

// The user information entries in their order, then the moderation entries after a divider.
std::vector<MenuEntry> userMenuEntries(const UserMenuInput& in);
std::vector<MenuAction> userMenuActions(const UserMenuInput& in);
const char* menuActionKey(MenuAction action);

// The row's name: the viewer's remark, else the community nickname, nickname, username (blanks skipped).
QString memberRowName(const api::MemberListItemStruct& item, const std::optional<QString>& remark);
// Whether the row's name is masked: private profiles, not a bot, not the viewer, a name to mask.
bool memberRowMasked(const api::MemberListItemStruct& item, bool profilesPrivate, const std::string& viewerId,
                     const QString& name);
// "Members" for the community-wide group, else the group's name; then " - " and the count.
QString memberHeaderText(const api::MemberListItemStruct& item, const std::string& communityId,
                         const QString& membersLabel);
bool isHeader(const api::MemberListItemStruct& item);

// The run of member rows between headers is one card: whether the row at `index` starts and ends it.
struct BorderInfo {
  bool first = false;
  bool last = false;
};
BorderInfo memberBorderInfo(const std::optional<api::MemberListItemStruct>& before,
                            const std::optional<api::MemberListItemStruct>& after, int64_t index, int64_t count);

// The remark form: at most 28 UTF-16 units before trimming.
inline constexpr int kRemarkMaxLength = 28;
inline constexpr int kRemarkMemoMaxLength = 1000;
bool remarkValid(const QString& remark);
// "Finish" is offered while the form is valid and differs from its initial values.
bool remarkCanFinish(const QString& remark, const QString& memo, const QString& initialRemark,
                     const QString& initialMemo);
QString remarkToSave(const QString& remark);

// The mute form: its five durations in order (the first is the default) and the reason's limit.
enum class MuteUnit { minutes, hours, days, weeks };
struct MuteDurationOption {
  int count = 0;
  MuteUnit unit = MuteUnit::minutes;
  int64_t seconds = 0;
  bool operator==(const MuteDurationOption&) const = default;
};
std::vector<MuteDurationOption> memberMuteDurationOptions();
inline constexpr int kMuteReasonMaxLength = 200;
// What the form sends: a duration it does not offer falls back to the default; the reason is cut at the limit.
api::CommunityMuteBody muteBody(int64_t seconds, const QString& reason);

// The full profile's panel: what it shows of a user or bot, read from the user, the relation and the context.
struct ProfilePanelInput {
  bool isSelf = false;
  bool bot = false;
  bool deleted = false;
  bool blocked = false;  // the viewer blocked the user
  bool friendOfViewer = false;
  models::RelationType relation = models::RelationType::stranger;
  bool profilesPrivate = false;     // member profiles are private in this context
  bool contactActionsVisible = true;
  std::optional<std::string> introduction;
  std::optional<std::string> notes;  // the viewer's memo on the user
  bool hasRoles = false;
};
enum class AddFriendLabel { none, addFriend, processing };
struct ProfilePanel {
  bool statusBlocked = false;
  bool statusDeleted = false;
  bool actions = false;  // the action row
  AddFriendLabel addFriend = AddFriendLabel::none;
  bool addFriendEnabled = false;
  bool messageEnabled = false;
  std::optional<std::string> introduction;  // none: no line
  bool defaultIntroduction = false;         // the user wrote none: the catalogue's line
  bool notes = false;
  bool roles = false;
  bool editInformation = false;
  bool operator==(const ProfilePanel&) const = default;
};
ProfilePanel profilePanel(const ProfilePanelInput& in);

// The profile dialog's tabs: posts only for a user not blocked in a community with a circle; else the
// collection shows whatever was picked.
enum class ProfileTab { posts, collection };
struct ProfileTabs {
  bool postsOffered = false;
  ProfileTab shown = ProfileTab::collection;
  bool operator==(const ProfileTabs&) const = default;
};
ProfileTabs profileTabs(bool blocked, const std::string& circleId, ProfileTab selected);

// A phone browser's member window: the channel's quick actions over the list, its access row, and where the
// app bar's back button goes.
enum class ChannelQuickAction { search, notification, pin, settings };
std::vector<ChannelQuickAction> channelQuickActions(models::ChannelType type, bool manageChannels);
enum class ChannelAccessRow { none, inviteFriends, manageAccess };
ChannelAccessRow channelAccessRow(bool channelPublic, bool canInvite);
enum class MemberWindowBack { pop, indexWindow, chatWindow };
// A voice channel's list opened as a page goes back by closing it, shown in the pager it shows the index (it
// has no chat); any other channel's goes back to its chat.
MemberWindowBack memberWindowBack(bool voice, bool canPop);

}  // namespace korvella::home
