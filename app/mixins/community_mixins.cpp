#include "app/mixins/community_mixins.h"

#include "business_layer/src/providers/community/community_user.h"
#include "business_layer/src/providers/community/overwrites.h"
#include "business_layer/src/providers/community/role_settings.h"
#include "business_layer/src/providers/community/roles.h"
#include "business_layer/src/utils/api_future.h"
#include "data_access_layer/src/api/role_api.h"
#include "data_access_layer/src/http/http_setup.h"

namespace korvella::mixins {

Json rolePatch(Json changes, const models::RoleStruct& role) {
  if (!changes.is_object()) changes = Json::object();
  if (changes.contains("color") && changes["color"].is_number())
    changes["color"] = changes["color"].get<int64_t>() & 0xFFFFFF;
  if (changes.contains("name") && changes["name"].is_string() && changes["name"].get<std::string>().empty())
    changes["name"] = role.name;
  return changes;
}

models::RolePtr savedRole(const models::RoleStruct& role, const Json& patch) {
  Json json = role.toJson();
  for (auto it = patch.begin(); it != patch.end(); ++it) json[it.key()] = it.value();
  json["color"] = patch.contains("color") ? patch["color"].get<int64_t>() : int64_t(role.color.argb);
  return models::RoleStruct::fromJson(json);
}

std::vector<models::RolePtr> rolesWithoutOverwrite(const std::vector<models::RolePtr>& sorted,
                                                   const std::set<std::string>& overwriteKeys) {
  std::vector<models::RolePtr> out;
  for (const auto& r : sorted)
    if (r && !overwriteKeys.count(r->roleId)) out.push_back(r);
  return out;
}

QCoro::Task<models::RolePtr> CommunityMixin::modifyRole(provider::Container& container, std::string communityId,
                                                        Json changes, models::RoleStruct role) {
  const Json patch = rolePatch(std::move(changes), role);
  const api::RoleApi api(dal::dio());
  co_await bl::toastErrorStatus(api.modifyRole(communityId, role.roleId, patch));
  models::RolePtr saved = savedRole(role, patch);
  container.notifier(bl::rolesProvider).addRole(saved);
  co_return saved;
}

QCoro::Task<> CommunityMixin::addRoleMembers(provider::Container& container, std::string communityId,
                                             std::string roleId, std::vector<models::UserStruct> users) {
  api::AddRoleMembersBody body;
  for (const auto& u : users) body.memberIds.push_back(u.userId);
  const api::RoleApi api(dal::dio());
  co_await bl::toastErrorStatus(api.addRoleMembers(communityId, roleId, body));
  for (const auto& u : users) container.notifier(bl::communityUserProvider(bl::CommunityUserKey{u.userId, communityId})).addUserRole(roleId);
}

QCoro::Task<> CommunityMixin::removeRoleMembers(provider::Container& container, std::string communityId,
                                                std::string roleId, models::UserStruct user) {
  const api::RoleApi api(dal::dio());
  co_await bl::toastErrorStatus(api.removeRoleMembers(communityId, roleId, user.userId));
  container.notifier(bl::communityUserProvider(bl::CommunityUserKey{user.userId, communityId})).removeUserRole(roleId);
  co_await container.notifier(bl::communityRolesSettingsProvider(communityId)).addMemberCount(roleId, -1);
}

QCoro::Task<> CommunityMixin::reorderRoles(provider::Container& container, std::string communityId,
                                           std::vector<models::RolePtr> roles) {
  std::vector<std::string> ids;
  for (const auto& r : roles) ids.push_back(r->roleId);
  const api::RoleApi api(dal::dio());
  auto result = co_await api.reorderRoles(communityId, api::ReorderRolesBody::fromShownOrder(ids));
  if (!result.status) throw dal::HttpBusinessError(result.message, result.code);
  container.notifier(bl::rolesProvider).reorderRoles(roles);
}

std::vector<models::RolePtr> RoleSelectionMixin::getRoleData(provider::Container& container,
                                                             const std::string& communityId,
                                                             const std::string& channelId) {
  std::set<std::string> keys;
  for (const auto& [key, overwrite] : container.read(bl::overwritesProvider(channelId))) keys.insert(key);
  const auto sorted = bl::RolesSelector::forCommunitySorted(container.read(bl::rolesProvider), communityId);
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
  if (communityId.empty())
    result = co_await api.groupInviteList(channelId, size, page);
  else
    result = co_await api.invitesLists(communityId, channelId, size, page);
  if (!result.status) throw dal::HttpBusinessError(result.message, result.code);
  if (!result.data) throw dal::HttpResultMissingDataError();
  for (const auto& invite : result.data->list) co_await bl::StorageUtils::setUserAndRoles(invite.inviter, channelId);
  co_return std::move(*result.data);
}

QCoro::Task<api::CommunityInvitesPauseResult> InvitationMixin::communityInvitesPause(std::string communityId,
                                                                                    int64_t hours) {
  const api::CommunityApi api(dal::dio());
  Json body = Json::object();
  body["time"] = hours * 3600;
  auto result = co_await api.communityInvitesPause(communityId, body);
  if (!result.status) throw dal::HttpBusinessError(result.message, result.code);
  if (!result.data) throw dal::HttpResultMissingDataError();
  co_return std::move(*result.data);
}

QCoro::Task<> InvitationMixin::deleteCommunityInvitesPause(std::string communityId) {
  const api::CommunityApi api(dal::dio());
  co_await bl::toastErrorStatus(api.deleteCommunityInvitesPause(communityId));
}

}  // namespace korvella::mixins
