// The service calls and state updates the community-management pages share: saving a role, giving and taking
// a role, reordering roles, the roles still free for a channel overwrite, invitation lists and pauses.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <QtCore/QObject>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/api/community_api.h"
#include "data_access_layer/src/api/invite_api.h"
#include "data_access_layer/src/api/role_api.h"
#include "data_access_layer/src/models/channel.h"
#include "data_access_layer/src/models/community.h"
#include "data_access_layer/src/models/role.h"
#include "data_access_layer/src/models/user.h"
#include "provider/src/provider.h"

namespace korvella::mixins {

// What a closing page hands to the page below it.
template <class T>
struct PageBackDueToResourceAdded {
  T resource;
};
template <class T>
struct PageBackDueToResourceUpdated {
  T resource;
};
struct PageBackDueToResourceDeleted {};
inline constexpr PageBackDueToResourceDeleted kPageBackDueToResourceDeleted{};

// The changed fields of a role form as sent: a colour as its 24-bit RGB value, an emptied name as the old one.
Json rolePatch(Json changes, const models::RoleStruct& role);
// The role as saved: its JSON form overwritten by the patch (colour back to 32-bit ARGB).
models::RolePtr savedRole(const models::RoleStruct& role, const Json& patch);
// Of the community's sorted roles, those other than the everyone role without an overwrite in the channel.
std::vector<models::RolePtr> rolesWithoutOverwrite(const std::vector<models::RolePtr>& sorted,
                                                   const std::set<std::string>& overwriteKeys);

// What a role created with one press starts as: "New Role", grey, no rights, neither mentionable nor shown apart.
api::CreateRoleBody defaultRoleBody();

struct CommunityMixin {
  // A refusal shows its toast, raises and adds nothing.
  static QCoro::Task<models::RolePtr> createDefaultRole(provider::Container& container, std::string communityId);
  // `changes`: the fields the user changed. A refusal shows the service's message, raises and changes nothing.
  static QCoro::Task<models::RolePtr> modifyRole(provider::Container& container, std::string communityId,
                                                 Json changes, models::RoleStruct role);
  static QCoro::Task<> addRoleMembers(provider::Container& container, std::string communityId, std::string roleId,
                                      std::vector<models::UserStruct> users);
  static QCoro::Task<> removeRoleMembers(provider::Container& container, std::string communityId, std::string roleId,
                                         models::UserStruct user);
  // Deletes a channel or a category on the server (a refusal shows the service's message and raises), hangs up a
  // call in it and removes it from the community's state. Where the user goes next is the caller's.
  static QCoro::Task<> deleteChannel(provider::Container& container, std::string communityId, std::string channelId);
  // A refusal shows the service's message and raises: nothing is selected, opened or told. In a phone's
  // browser, while `view` lives, the first community as sorted before the disband becomes the selection with its
  // first text channel and `goHome` runs. Ends with the toast "Disbanded".
  static QCoro::Task<> disbandCommunity(provider::Container& container, std::string communityId, QObject* view,
                                        std::function<void()> goHome = {});
  // Top to bottom. A refusal shows the service's message, raises and moves no local role.
  static QCoro::Task<> reorderRoles(provider::Container& container, std::string communityId,
                                    std::vector<models::RolePtr> roles);
};

// Whether the signed-in user may act on a member, from the user's community bits.
struct MemberPermissionUtils {
  static bool canKickMember(uint64_t bits);
  static bool canBanMember(uint64_t bits);
  static bool canModerateMember(uint64_t bits);
  static bool hasAdministratorPermission(uint64_t bits);
  // An empty owner id is nobody's: a community not yet loaded must not make a signed-out user its owner.
  static bool isCommunityOwner(const std::string& ownerId, const std::string& userId);
  static bool canOpenMemberManagementViewFromValues(const std::string& ownerId, bool outranksMember,
                                                    const std::string& userId, uint64_t userBits);
  // Watches the community and the rank comparison through `ref`.
  static bool canOpenMemberManagementViewFor(const std::string& communityId, provider::Ref& ref,
                                             const std::string& memberUserId);
};

// The signed-in user's rights on a record, read once (not watched).
struct ChannelStructExtension {
  static bool hasManagePermission(const models::ChannelStruct& channel);
  // Never for a category or a channel the @everyone overwrite hides.
  static bool hasInvitePermission(const models::ChannelStruct& channel);
  static bool invitePermitted(models::ChannelType type, uint64_t channelBits, bool isPublic);
};
struct CommunityExtension {
  static bool hasManageChannelsPermission(const models::CommunityStruct& community);
};

struct RoleSelectionMixin {
  static std::vector<models::RolePtr> getRoleData(provider::Container& container, const std::string& communityId,
                                                  const std::string& channelId);
};

struct InvitationMixin {
  // An empty community id asks for the group chat's list. Raises on a refusal.
  static QCoro::Task<api::ManagerInviteCodeResult> invitesLists(provider::Container& container,
                                                                std::optional<std::string> channelId,
                                                                std::string communityId, int64_t page, int64_t size);
  static QCoro::Task<api::CommunityInvitesPauseResult> communityInvitesPause(std::string communityId, int64_t hours);
  static QCoro::Task<> deleteCommunityInvitesPause(std::string communityId);
};

}  // namespace korvella::mixins
