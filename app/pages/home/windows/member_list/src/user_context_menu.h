// The desktop right-click menus of a person: the user menu around every avatar, name and member row, and the
// menu of a participant's call tile. Which entries appear comes from what the menu reads when it builds; the
// entries' actions are run by UserContextMenuController.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariantList>
#include <QtQml/qqml.h>

#include <cstdint>
#include <string>
#include <vector>

#include "data_access_layer/src/models/relation_type.h"
#include "data_access_layer/src/models/user.h"
#include "provider/src/provider.h"

namespace korvella::home {

enum class UserMenuItemKind {
  divider,
  profile,
  message,
  call,
  mention,
  editRemarks,
  createPrivateConversation,
  editInformation,
  exitGroupChat,
  addFriend,
  acceptFriendRequest,
  cancelFriendRequest,
  recommend,
  deleteFriend,
  block,
  unblock,
  report,
  adminView,
  muteMember,
  unmuteMember,
  banMember,
  kickMember,
  removeFromGroupChat,
  copyAppId,
  roles,
  // Call controls over a participant's tile.
  muteInCall,
  deafenInCall,
  disconnectFromCall,
  kickFromGroupCall,
  muteGroupCall,
  leaveGroupCall,
  endCall,
};

struct UserMenuItem {
  UserMenuItemKind kind = UserMenuItemKind::divider;
  bool enabled = true;
  bool dangerous = false;
  bool checkable = false;  // a checkbox trailing showing `checked`
  bool checked = false;
  bool operator==(const UserMenuItem&) const = default;
};

// The conversation the user was shown in.
enum class UserMenuConversation { none, direct, encrypted, group };

// What a user menu reads when it builds.
struct UserMenuFacts {
  std::string channelId;    // "" when absent
  std::string communityId;  // "" when absent
  UserMenuConversation conversation = UserMenuConversation::none;
  bool isSelf = false;
  bool isBot = false;
  bool accountDeleted = false;
  bool isFriend = false;
  bool isBlocked = false;  // the signed-in user blocked the user
  models::RelationType relation = models::RelationType::stranger;
  bool blockedEitherWay = false;  // the relation or the user record says blocked by either side
  // Contact actions as the community settings allow them.
  bool contactActionsVisible = true;
  bool communityUserPrivate = false;
  // Community rights of the signed-in user over this user.
  uint64_t communityBits = 0;
  bool outranks = false;
  bool canOpenManagementView = false;
  bool muted = false;  // the member's mute expiry lies ahead
  bool hasAssignableRoles = false;
  // Group chat rights: the signed-in user owns or administers it; the user owns it.
  bool canManageGroupChat = false;
  bool userOwnsGroupChat = false;
  bool joinedCommunity = false;  // the user's record has a community join time
};

// What a participant's tile adds.
struct CallMenuFacts {
  bool participant = false;    // a participant record was given
  bool contentShare = false;   // the tile is a screen share
  bool participantMute = false;
  bool participantDeafen = false;
  uint64_t channelBits = 0;    // the signed-in user's permissions in the call's channel
  bool callOwnerIsMe = false;  // the signed-in user owns the group chat's call
  int participantCount = 0;
};

// Whether "Message", "Call" and the friend-request entry are greyed out by the community's settings.
bool disableContactActionsByCommunitySettings(const UserMenuFacts& f, bool communityContext);

// The user menu's entries, dividers included; empty when the user gets no menu.
std::vector<UserMenuItem> userMenuItems(const UserMenuFacts& f);
// The profile card's own "more" options (its menu on the desktop, its action sheet on a phone), without
// dividers; none for the signed-in user or a deleted account.
std::vector<UserMenuItem> userInfoOptions(const UserMenuFacts& f, bool desktop, bool mobileBrowser,
                                          bool includeFullProfile);
// A call tile's menu: none for a bot.
std::vector<UserMenuItem> userVideoRoomMenuItems(const UserMenuFacts& f, const CallMenuFacts& call);

// The groups in order, empty ones skipped, one divider between two non-empty ones.
std::vector<UserMenuItem> joinUserMenuGroups(const std::vector<std::vector<UserMenuItem>>& groups);

const char* userMenuItemKey(UserMenuItemKind kind);

// Gives the member the role when it lacks it, else takes it away: shown at once, sent as the whole role list, and
// put back when the service refuses (which it toasts).
void toggleMemberRole(const std::string& communityId, const std::string& userId, const std::string& roleId);

// The menus' entries and actions for QML: the entries as the design menu's records, each with its `action` key.
class UserContextMenuController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
 public:
  explicit UserContextMenuController(QObject* parent = nullptr);
  // Reads the user's facts in this channel and community; none when the user record is missing.
  Q_INVOKABLE QVariantList entries(const QString& userId, const QString& channelId, const QString& communityId) const;
  // The same for a call tile; `participant` is {id, mute, deafen, contentShare} or empty.
  Q_INVOKABLE QVariantList callEntries(const QString& userId, const QString& channelId, const QString& communityId,
                                       const QVariantMap& participant) const;
  // The user's participant in the current call as a call tile's menu takes it; empty when not in it.
  Q_INVOKABLE QVariantMap participantOf(const QString& userId) const;
  // Runs an entry the menu offers now; anything else is ignored.
  Q_INVOKABLE void run(const QString& userId, const QString& channelId, const QString& communityId,
                       const QString& action);
  Q_INVOKABLE void runCall(const QString& userId, const QString& channelId, const QString& communityId,
                           const QVariantMap& participant, const QString& action);
  Q_INVOKABLE void toggleRole(const QString& communityId, const QString& userId, const QString& roleId) {
    toggleMemberRole(communityId.toStdString(), userId.toStdString(), roleId.toStdString());
  }
  // The profile card's "more" options for this layout, and running one of them (anything not offered is ignored).
  Q_INVOKABLE QVariantList infoOptions(const QString& userId, const QString& channelId, const QString& communityId,
                                       bool includeFullProfile) const;
  Q_INVOKABLE void runInfoOption(const QString& userId, const QString& channelId, const QString& communityId,
                                 bool includeFullProfile, const QString& action);
  // Opening a community user's menu fetches the user's community data once.
  Q_INVOKABLE void refresh(const QString& userId, const QString& communityId);

 signals:
  // The screens answer the entries that open their own pages.
  void profileRequested(const QString& userId, const QString& channelId, const QString& communityId, bool bot);
  void remarkRequested(const QString& userId, const QString& name);
  void muteFormRequested(const QString& userId, const QString& communityId);
  void adminViewRequested(const QString& userId, const QString& communityId);
  void editInformationRequested();
  // A ban or a kick through a menu succeeded.
  void memberRemoved(const QString& userId, const QString& communityId);
  // The user's record from the service arrived while the menu was open.
  void userUpdated(const QString& userId);

 private:
  void runItem(const UserMenuItem& item, const models::UserStruct& user, const QString& channelId,
               const QString& communityId, const QVariantMap& participant = {});
  provider::Subscription remote_;
};

}  // namespace korvella::home
