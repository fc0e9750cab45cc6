/*
 * Asks the service to create or delete a role and changes the roles store only after the request
 * has succeeded. A created role is built from the request body and the id the service returned,
 * not fetched again. The member counts of a community are loaded as an asynchronous state and
 * afterwards adjusted in memory by signed changes, without another request.
 */
#include "business_layer/src/providers/community/role_settings.h"

#include <algorithm>
#include <exception>

#include <QtCore/QString>

#include "business_layer/src/providers/community/community_support.h"
#include "business_layer/src/providers/community/roles.h"
#include "business_layer/src/utils/api_future.h"
#include "data_access_layer/src/database/converter/converters.h"
#include "data_access_layer/src/http/http_setup.h"

namespace korvella::bl {

const provider::AsyncNotifierFamily<CommunityRolesSettings, std::string> communityRolesSettingsProvider{
    "communityRolesSettingsProvider"};

namespace {

// Unreadable text becomes 0 instead of an exception: createRole gets here after the service has
// made the role, and throwing then would keep that role out of the store.
uint64_t readPermissions(const std::string& text) {
  try {
    return db::convert::parseDecimalUnsigned(text);
  } catch (const std::exception&) {
    return 0;
  }
}

// Counts arrive as numbers, sometimes as decimal text.
std::optional<int64_t> readCount(const api::Json& value) {
  if (value.is_number_integer()) return value.get<int64_t>();
  if (value.is_number_unsigned()) return static_cast<int64_t>(value.get<uint64_t>());
  if (value.is_string()) {
    try {
      return db::convert::parseDecimalSigned(value.get<std::string>());
    } catch (const std::exception&) {
    }
  }
  return std::nullopt;
}

}  // namespace

models::RolePtr createdRole(const std::string& communityId, const std::string& roleId,
                            const api::CreateRoleBody& body) {
  auto role = std::make_shared<models::RoleStruct>();
  role->communityId = communityId;
  role->roleId = roleId;
  role->name = QString::fromStdString(body.name).trimmed().toStdString();
  // Only the low 24 bits come from the body and alpha is forced to full, so 0x3366FF becomes
  // 0xFF3366FF.
  role->color = Color{0xFF000000u | (static_cast<uint32_t>(body.color) & 0x00FFFFFFu)};
  role->mentionable = body.mentionable;
  role->visible = body.visible;
  role->permissions = readPermissions(body.permissions);
  role->position = 0;
  role->type = models::CommunityRoleType::normal;
  return role;
}

QCoro::Task<models::RolePtr> createRole(std::string communityId, api::CreateRoleBody body, provider::Container& c) {
  const api::RoleApi api(dal::dio());
  const api::CreateRoleResult created = co_await toastError(api.createRole(communityId, body));
  models::RolePtr role = createdRole(communityId, created.roleId, body);
  c.notifier(rolesProvider).addRole(role);
  co_return role;
}

QCoro::Task<> deleteRole(std::string communityId, std::string roleId, provider::Container& c) {
  const api::RoleApi api(dal::dio());
  co_await community_detail::toastErrorAck(api.deleteRole(communityId, roleId));
  c.notifier(rolesProvider).deleteRole(roleId);
}

QCoro::Task<RoleMemberCounts> CommunityRolesSettings::build(provider::Ref&) {
  const api::RoleApi api(dal::dio());
  const dal::HttpResult<api::Json> result = co_await api.getRolesMembersCount(communityId_);
  if (!result.status) throw dal::HttpBusinessError(result.message, result.code);
  RoleMemberCounts counts;
  if (result.data && result.data->is_object()) {
    // An entry whose count cannot be read is left out, so addMemberCount later treats that role as
    // having 0 members.
    for (const auto& [roleId, value] : result.data->items())
      if (auto n = readCount(value)) counts[roleId] = *n;
  }
  co_return counts;
}

QCoro::Task<> CommunityRolesSettings::addMemberCount(std::string roleId, int64_t change) {
  // Token and container are taken before the wait, because this notifier may be gone when it ends.
  const provider::MountedToken token = ref().mounted();
  provider::Container& container = ref().container();
  // Waiting for the loaded counts gives the change a base to apply to, even when it is asked for
  // during the first fetch.
  RoleMemberCounts counts = co_await provider::futureOf(container, communityRolesSettingsProvider(communityId_));
  if (!token) co_return;
  const auto it = counts.find(roleId);
  const int64_t old = it == counts.end() ? 0 : it->second;
  // With 2 held, a change of -5 gives 0, not -3.
  counts[roleId] = std::max<int64_t>(0, old + change);
  setData(std::move(counts));
}

}  // namespace korvella::bl
