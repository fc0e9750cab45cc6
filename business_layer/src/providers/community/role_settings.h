// Creating and deleting a community's roles on the service, mirrored in the
// roles store, and how many members each role of a community has.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/api/role_api.h"
#include "data_access_layer/src/models/role.h"
#include "provider/src/async.h"

namespace korvella::bl {

// The role the roles store holds after the service created it as `body`
// asked: a trimmed name, an opaque colour, the permissions read strictly
// (0 when unreadable), position 0.
models::RolePtr createdRole(const std::string& communityId, const std::string& roleId, const api::CreateRoleBody& body);

// A refusal shows its toast, fails, and leaves the roles store as it was.
QCoro::Task<models::RolePtr> createRole(std::string communityId, api::CreateRoleBody body, provider::Container& c);
QCoro::Task<> deleteRole(std::string communityId, std::string roleId, provider::Container& c);

using RoleMemberCounts = std::map<std::string, int64_t>;

class CommunityRolesSettings : public provider::AsyncNotifier<RoleMemberCounts> {
 public:
  explicit CommunityRolesSettings(std::string communityId) : communityId_(std::move(communityId)) {}
  QCoro::Task<RoleMemberCounts> build(provider::Ref& ref) override;

  // Never below 0; a role without a count starts from 0.
  QCoro::Task<> addMemberCount(std::string roleId, int64_t change);

 private:
  std::string communityId_;
};

extern const provider::AsyncNotifierFamily<CommunityRolesSettings, std::string> communityRolesSettingsProvider;

}  // namespace korvella::bl
