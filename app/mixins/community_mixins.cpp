/*
 * Carries out the changes that community pages ask for and answers their permission questions. The
 * changing methods call the service first and touch the local providers only after it has
 * accepted, so a refusal raises and leaves local state as it was. The permission helpers come in
 * two layers: pure functions that work on a bit mask, and wrappers that fetch the bits and the
 * records for them. The coroutines take ids and records by value but the container by reference,
 * so the container must outlive the call.
 */
#include "app/mixins/community_mixins.h"

#include <QtCore/QPointer>

#include "business_layer/src/global/global_selection.h"
#include "business_layer/src/global_events/global_event_records.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/badges/channel_lists.h"
#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/providers/community/community.h"
#include "business_layer/src/providers/community/community_user.h"
#include "business_layer/src/providers/community/overwrites.h"
#include "business_layer/src/providers/community/permission_calculator.h"
#include "business_layer/src/providers/community/role_settings.h"
#include "business_layer/src/providers/community/roles.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/preferences/user_prefs.h"
#include "business_layer/src/utils/api_future.h"
#include "business_layer/src/utils/small_utils.h"
#include "data_access_layer/src/api/channel_api.h"
#include "data_access_layer/src/api/role_api.h"
#include "data_access_layer/src/http/http_setup.h"
#include "kvl_design/src/components/toast/toast.h"

namespace korvella::mixins {

Json rolePatch(Json changes, const models::RoleStruct& role) {
  // Anything but an object, null included, counts as no changes and gives an empty patch.
  if (!changes.is_object()) changes = Json::object();
  // The mask drops the alpha byte: 0xFF95A5A6 becomes 0x95A5A6. A colour that is not a number is
  // left as it came.
  if (changes.contains("color") && changes["color"].is_number())
    changes["color"] = changes["color"].get<int64_t>() & 0xFFFFFF;
  if (changes.contains("name") && changes["name"].is_string() && changes["name"].get<std::string>().empty())
    changes["name"] = role.name;
  return changes;
}

models::RolePtr savedRole(const models::RoleStruct& role, const Json& patch) {
  Json json = role.toJson();
  for (auto it = patch.begin(); it != patch.end(); ++it) json[it.key()] = it.value();
  // Set after the merge in both cases, so the colour written by toJson is never the one read back.
  // Without a colour in the patch the role keeps its present argb value.
  json["color"] = patch.contains("color") ? patch["color"].get<int64_t>() : int64_t(role.color.argb);
  return models::RoleStruct::fromJson(json);
}

std::vector<models::RolePtr> rolesWithoutOverwrite(const std::vector<models::RolePtr>& sorted,
                                                   const std::set<std::string>& overwriteKeys) {
  std::vector<models::RolePtr> out;
  // Null entries are dropped and the sorted order is kept.
  for (const auto& r : sorted)
    if (r && !overwriteKeys.count(r->roleId)) out.push_back(r);
  return out;
}

api::CreateRoleBody defaultRoleBody() {
  api::CreateRoleBody body;
  body.name = "New Role";
  // The same 24-bit form that rolePatch sends, here 0x95A5A6.
  body.color = int64_t(0xFF95A5A6u & 0xFFFFFFu);
  body.mentionable = false;
  body.visible = false;
  body.permissions = "0";
  return body;
}

QCoro::Task<models::RolePtr> CommunityMixin::createDefaultRole(provider::Container& container,
                                                               std::string communityId) {
  co_return co_await bl::createRole(std::move(communityId), defaultRoleBody(), container);
}

QCoro::Task<models::RolePtr> CommunityMixin::modifyRole(provider::Container& container, std::string communityId,
                                                        Json changes, models::RoleStruct role) {
  // The one patch serves both the request and the local copy, so the name and colour stored
  // locally are those that were sent.
  const Json patch = rolePatch(std::move(changes), role);
  const api::RoleApi api(dal::dio());
  // Raises on a refusal, so the lines below run only for a role the service has accepted.
  co_await bl::toastErrorStatus(api.modifyRole(communityId, role.roleId, patch));
  models::RolePtr saved = savedRole(role, patch);
  container.notifier(bl::rolesProvider).addRole(saved);
  co_return saved;
}

QCoro::Task<> CommunityMixin::addRoleMembers(provider::Container& container, std::string communityId,
                                             std::string roleId, std::vector<models::UserStruct> users) {
  api::AddRoleMembersBody body;
  // All users go out in one request, while the local update below is made user by user.
  for (const auto& u : users) body.memberIds.push_back(u.userId);
  const api::RoleApi api(dal::dio());
  co_await bl::toastErrorStatus(api.addRoleMembers(communityId, roleId, body));
  for (const auto& u : users)
    container.notifier(bl::communityUserProvider(bl::CommunityUserKey{u.userId, communityId})).addUserRole(roleId);
}

QCoro::Task<> CommunityMixin::removeRoleMembers(provider::Container& container, std::string communityId,
                                                std::string roleId, models::UserStruct user) {
  const api::RoleApi api(dal::dio());
  co_await bl::toastErrorStatus(api.removeRoleMembers(communityId, roleId, user.userId));
  container.notifier(bl::communityUserProvider(bl::CommunityUserKey{user.userId, communityId})).removeUserRole(roleId);
  // The settings page's member count is held apart from the user's own roles, so it needs its own
  // step of -1.
  co_await container.notifier(bl::communityRolesSettingsProvider(communityId)).addMemberCount(roleId, -1);
}

QCoro::Task<> CommunityMixin::deleteChannel(provider::Container& container, std::string communityId,
                                            std::string channelId) {
  const api::ChannelApi api(dal::dio());
  try {
    QCoro::Task<Json> deletion = bl::toastError(api.deleteChannel(channelId));
    // Only the missing-data error is swallowed. Any other error leaves the method here, before the
    // hang-up and the local removal.
    co_await std::move(deletion);
  } catch (const dal::HttpResultMissingDataError&) {
    // A deletion may answer without data: still a success.
  }
  // Fired without asking whether a call is running, and before the channel leaves the local state.
  // The event names the channel as its room.
  GlobalEventHangUp hangUp;
  hangUp.roomId = channelId;
  GlobalEvents::instance().fire(std::move(hangUp));
  auto& community = container.notifier(bl::communityProvider(bl::CommunityKey{communityId}));
  QCoro::Task<> removal = community.deleteChannel(communityId, channelId);
  co_await std::move(removal);
}

QCoro::Task<> CommunityMixin::disbandCommunity(provider::Container& container, std::string communityId, QObject* view,
                                               std::function<void()> goHome) {
  // Becomes null if the view is destroyed during the await, and the test below then skips both the
  // selection and goHome.
  const QPointer<QObject> asking(view);
  // Read first: the disbanded community may be the one selected afterwards.
  const std::vector<models::CommunityStruct> sorted = container.read(bl::sortedCommunitiesProvider);
  co_await container.notifier(bl::communitiesProvider).disband(communityId);
  if (bl::DizuzuravEdarozizX::isMobileBrowser() && asking) {
    // With no communities the selection stays as it is, but goHome still runs.
    if (!sorted.empty()) {
      // May be null when no text channel is found; the community is then selected without a
      // channel.
      const models::ChannelPtr channel = bl::firstTextChannel(sorted.front(), container);
      bl::selectedCommunityAndChannel().setValue(
          {channel ? std::optional<QString>(QString::fromStdString(channel->channelId)) : std::nullopt,
           QString::fromStdString(sorted.front().communityId)});
    }
    if (goHome) goHome();
  }
  if (auto* t = design::Toast::instance()) t->success(l10n::tr().cmDisbanded());
}

QCoro::Task<> CommunityMixin::reorderRoles(provider::Container& container, std::string communityId,
                                           std::vector<models::RolePtr> roles) {
  std::vector<std::string> ids;
  // Each entry is dereferenced unchecked, so the list must hold no null roles.
  for (const auto& r : roles) ids.push_back(r->roleId);
  const api::RoleApi api(dal::dio());
  // A refusal keeps the old positions here too: the page stays with its order and the user can retry.
  co_await bl::toastErrorStatus(api.reorderRoles(communityId, api::ReorderRolesBody::fromShownOrder(ids)));
  // Takes the same list that was sent, so the local order matches the accepted one.
  container.notifier(bl::rolesProvider).reorderRoles(roles);
}

bool MemberPermissionUtils::canKickMember(uint64_t bits) { return (bits & bl::PermissionX::kickMembers) != 0; }
bool MemberPermissionUtils::canBanMember(uint64_t bits) { return (bits & bl::PermissionX::banMembers) != 0; }
bool MemberPermissionUtils::canModerateMember(uint64_t bits) { return (bits & bl::PermissionX::moderateMembers) != 0; }
bool MemberPermissionUtils::hasAdministratorPermission(uint64_t bits) { return (bits & bl::PermissionX::admin) != 0; }
bool MemberPermissionUtils::isCommunityOwner(const std::string& ownerId, const std::string& userId) {
  return !ownerId.empty() && ownerId == userId;
}

// The order of the tests decides. The owner and an administrator pass whatever their rank; anyone
// else must outrank the member and also hold at least one of the kick, ban or moderate rights. So
// kick rights without the higher rank give false, while administrator rights without it give true.
bool MemberPermissionUtils::canOpenMemberManagementViewFromValues(const std::string& ownerId, bool outranksMember,
                                                                  const std::string& userId, uint64_t bits) {
  // Comes before the administrator test, so with no known owner even administrator bits do not
  // open the view.
  if (ownerId.empty()) return false;
  if (isCommunityOwner(ownerId, userId)) return true;
  if (hasAdministratorPermission(bits)) return true;
  if (!outranksMember) return false;
  return canKickMember(bits) || canBanMember(bits) || canModerateMember(bits);
}

bool MemberPermissionUtils::canOpenMemberManagementViewFor(const std::string& communityId, provider::Ref& ref,
                                                           const std::string& memberUserId) {
  if (communityId.empty()) return false;
  const bl::CommunityState community = ref.watch(bl::communityProvider(bl::CommunityKey{communityId}));
  // The community is already watched at this point, so its later arrival triggers a new evaluation
  // through ref.
  if (!community) return false;
  const bool outranks =
      ref.watch(bl::communityUserRoleComparisionProvider(bl::RoleComparisonKey{communityId, memberUserId}));
  return canOpenMemberManagementViewFromValues(community->ownerId, outranks, bl::loggedInUserId(),
                                               bl::PermissionCalculator::computeCommunityPermission(communityId));
}

namespace {
// Prefers the container the permission calculator was given, so that other reads see the same
// state as its results. The root is the fallback, and the caller still checks for null.
provider::Container* permissionContainer() {
  return bl::PermissionCalculator::ref ? bl::PermissionCalculator::ref : provider::Container::root();
}
}  // namespace

bool ChannelStructExtension::hasManagePermission(const models::ChannelStruct& channel) {
  return (bl::PermissionCalculator::computeChannelPermission(channel.channelId) & bl::PermissionX::manageChannels) != 0;
}

// All three conditions must hold: a text channel with the invite bit but isPublic false gives
// false.
bool ChannelStructExtension::invitePermitted(models::ChannelType type, uint64_t bits, bool isPublic) {
  return type != models::ChannelType::category && (bits & bl::PermissionX::createInstantInvite) != 0 && isPublic;
}

bool ChannelStructExtension::hasInvitePermission(const models::ChannelStruct& channel) {
  // Returns before any permission is computed or provider read for a category.
  if (channel.type == models::ChannelType::category) return false;
  auto* c = permissionContainer();
  return invitePermitted(channel.type, bl::PermissionCalculator::computeChannelPermission(channel.channelId),
                         c && c->read(bl::channelPublicProvider(channel.channelId)));
}

bool CommunityExtension::hasManageChannelsPermission(const models::CommunityStruct& community) {
  // Uses the community-wide bits, whereas ChannelStructExtension::hasManagePermission tests the
  // same right with the bits of one channel.
  return (bl::PermissionCalculator::computeCommunityPermission(community.communityId) &
          bl::PermissionX::manageChannels) != 0;
}

std::vector<models::RolePtr> RoleSelectionMixin::getRoleData(provider::Container& container,
                                                             const std::string& communityId,
                                                             const std::string& channelId) {
  std::set<std::string> keys;
  // Only the keys matter here: they are compared with role ids, so a key that matches no role
  // filters out nothing.
  for (const auto& [key, overwrite] : container.read(bl::overwritesProvider(channelId))) keys.insert(key);
  const auto sorted = bl::RolesSelector::forCommunitySorted(container.read(bl::rolesProvider), communityId);
  // The everyone role is already absent from others, so it needs no test of its own.
  return rolesWithoutOverwrite(sorted.others, keys);
}

QCoro::Task<api::ManagerInviteCodeResult> InvitationMixin::invitesLists(provider::Container& container,
                                                                        std::optional<std::string> channelId,
                                                                        std::string communityId, int64_t page,
                                                                        int64_t size) {
  (void)container;
  const api::InviteApi api(dal::dio());
  // Not a conditional between two awaits: GCC 12 miscompiles that.
  dal::HttpResult<api::ManagerInviteCodeResult> result;
  // Both service calls take size before page, the reverse of this method's own parameters. Both
  // are plain integers, so the compiler would not notice a swap.
  if (communityId.empty())
    result = co_await api.groupInviteList(channelId, size, page);
  else
    result = co_await api.invitesLists(communityId, channelId, size, page);
  // The status is tested before the data, so a refusal raises with the service's message and code
  // and not as missing data. No toast is shown here; telling the user is left to the caller.
  if (!result.status) throw dal::HttpBusinessError(result.message, result.code);
  if (!result.data) throw dal::HttpResultMissingDataError();
  // Runs one invite at a time and finishes before the result is moved out below, since the loop
  // refers into that result. The caller therefore gets the list only after each inviter has been
  // handed to storage.
  for (const auto& invite : result.data->list) co_await bl::StorageUtils::setUserAndRoles(invite.inviter, channelId);
  co_return std::move(*result.data);
}

QCoro::Task<api::CommunityInvitesPauseResult> InvitationMixin::communityInvitesPause(std::string communityId,
                                                                                     int64_t hours) {
  const api::CommunityApi api(dal::dio());
  Json body = Json::object();
  // The service is sent seconds: 24 hours become 86400.
  body["time"] = hours * 3600;
  auto result = co_await api.communityInvitesPause(communityId, body);
  // As in invitesLists, a refusal raises without a toast.
  if (!result.status) throw dal::HttpBusinessError(result.message, result.code);
  if (!result.data) throw dal::HttpResultMissingDataError();
  co_return std::move(*result.data);
}

QCoro::Task<> InvitationMixin::deleteCommunityInvitesPause(std::string communityId) {
  const api::CommunityApi api(dal::dio());
  // Unlike the pause call above, this one goes through toastErrorStatus, so a refusal is shown to
  // the user as well as raised.
  co_await bl::toastErrorStatus(api.deleteCommunityInvitesPause(communityId));
}

}  // namespace korvella::mixins
