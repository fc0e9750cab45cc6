// A user's membership in a community (nickname, role ids, mute end), the
// name a user is shown under, a member's highest role and the rank
// comparison member menus use; also the on-demand user fetch that writes the
// member record, and the helpers that copy a user record's community part
// into the member state.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QtCore/QString>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/models/community_user.h"
#include "data_access_layer/src/models/role.h"
#include "data_access_layer/src/models/user.h"
#include "provider/src/async.h"
#include "provider/src/provider.h"

namespace korvella::bl {

struct CommunityUserKey {
  std::string userId;
  std::string communityId;
  bool allowRequest = false;
  bool operator==(const CommunityUserKey&) const = default;
  auto operator<=>(const CommunityUserKey&) const = default;
  std::string toString() const;
};

using CommunityUserState = std::optional<models::CommunityUserStruct>;

class CommunityUser : public provider::Notifier<CommunityUserState> {
 public:
  using State = CommunityUserState;
  explicit CommunityUser(CommunityUserKey key) : key_(std::move(key)) {}
  State build(provider::Ref& ref) override;

  using Change = std::function<State(const models::CommunityUserStruct&)>;
  // The current record (the empty one when none) through `change`; stored.
  QCoro::Task<> updateFields(Change change);
  void setUserRoles(std::vector<std::string> roleIds);
  // An id already held is added again.
  void addUserRole(const std::string& roleId);
  // The first occurrence; nothing without a role list.
  void removeUserRole(const std::string& roleId);
  std::vector<std::string> getUserRoles() const;
  // Without a record the state stays none, but a row with only the nickname is stored.
  void setCommunityNickname(std::optional<std::string> nickname);
  // The signed-in user's row of this community deleted; built again from the database.
  void delete_();  // "delete"

  // A local row that arrives late never replaces a record set meanwhile.
  void takeLocalRow(State row);
  void takeRemote(models::CommunityUserStruct member);

 private:
  CommunityUserKey key_;
};

extern const provider::NotifierFamily<CommunityUser, CommunityUserKey> communityUserProvider;

struct UserFromRemoteKey {
  std::string userId;
  std::optional<std::string> communityId;
  std::optional<std::string> groupId;
  bool showNft = false;
  bool upToDate = false;
  bool operator==(const UserFromRemoteKey&) const = default;
  auto operator<=>(const UserFromRemoteKey&) const = default;
  std::string toString() const;
};

using RemoteUser = std::optional<models::UserStruct>;

// The user from the service when the users store has none (or always, with
// upToDate); afterwards it mirrors the users store.
class UserFromRemote : public provider::AsyncNotifier<RemoteUser> {
 public:
  explicit UserFromRemote(UserFromRemoteKey key) : key_(std::move(key)) {}
  QCoro::Task<RemoteUser> build(provider::Ref& ref) override;

 private:
  UserFromRemoteKey key_;
};

extern const provider::AsyncNotifierFamily<UserFromRemote, UserFromRemoteKey> userFromRemoteProvider;

struct UserDisplayNameKey {
  std::string userId;
  bool allowRequest = false;
  std::optional<std::string> channelId;
  std::optional<std::string> communityId;
  bool remark = true;
  std::optional<models::UserStruct> user;
  bool operator==(const UserDisplayNameKey&) const = default;
  std::string toString() const;
};

using DisplayName = std::optional<QString>;

// Remark, community nickname, nickname, username, in that order; masked in
// private communities and anonymous group chats except for bots and oneself.
class UserDisplayName : public provider::Notifier<DisplayName> {
 public:
  using State = DisplayName;
  explicit UserDisplayName(UserDisplayNameKey key) : key_(std::move(key)) {}
  State build(provider::Ref& ref) override;

 private:
  DisplayName display(const DisplayName& text) const;
  UserDisplayNameKey key_;
  bool masking_ = false;
};

extern const provider::NotifierFamily<UserDisplayName, UserDisplayNameKey> userDisplayNameProvider;

// The member's role with the largest position (the first in the member's list
// among equals); none without a held role.
extern const provider::ProviderFamily<models::RolePtr, std::pair<std::string, std::string>> highestRoleProvider;

struct RoleComparisonKey {
  std::optional<std::string> communityId;
  std::string compareToUserId;
  bool operator==(const RoleComparisonKey&) const = default;
  auto operator<=>(const RoleComparisonKey&) const = default;
  std::string toString() const;
};
// Whether the signed-in user outranks the other user in the community.
extern const provider::ProviderFamily<bool, RoleComparisonKey> communityUserRoleComparisionProvider;

// The rank rule on its own: owner first, then strictly higher positions.
bool outranks(bool viewerIsOwner, bool otherIsViewer, const models::RolePtr& viewerHighest,
              const models::RolePtr& otherHighest);

// A user record's standing in a community copied into the member state.
struct StorageUtils {
  // Merges the record into the users store, then setRoles.
  static QCoro::Task<> setUserAndRoles(models::UserStruct user, std::optional<std::string> channelId);
  // The community nickname and role ids, for the community of the channel.
  static void setRoles(const models::UserStruct& user, const std::optional<std::string>& channelId);
};

struct UserStructExtension {
  // The user's shown name outside any community, watched through `ref`.
  static QString name(provider::Ref& ref, const models::UserStruct& user);
};

}  // namespace korvella::bl

// Hashed, so the member states of many communities are found without
// comparing the long ids along a tree.
template <>
struct std::hash<korvella::bl::CommunityUserKey> {
  size_t operator()(const korvella::bl::CommunityUserKey& k) const noexcept {
    const size_t h = std::hash<std::string>{}(k.userId) * 31 + std::hash<std::string>{}(k.communityId);
    return h * 2 + size_t(k.allowRequest);
  }
};
