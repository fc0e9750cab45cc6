// Every role of every joined community, by role id, and the selections the
// permission calculator and the role lists read.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <qcoro/qcorotask.h>

#include "business_layer/src/providers/community/id_map.h"
#include "data_access_layer/src/json_converter/converters.h"
#include "data_access_layer/src/models/role.h"
#include "provider/src/provider.h"

namespace korvella::bl {

// Role id to role. The roles of one community are indexed on first request,
// once per state.
class RolesMap {
 public:
  void put(models::RolePtr role);
  void erase(const std::string& roleId);
  const models::RolePtr* find(const std::string& roleId) const { return roles_.find(roleId); }
  size_t size() const { return roles_.size(); }
  auto begin() const { return roles_.begin(); }
  auto end() const { return roles_.end(); }
  // The community's roles in store order.
  const std::vector<models::RolePtr>& forCommunity(const std::string& communityId) const;
  bool operator==(const RolesMap& o) const { return roles_ == o.roles_; }

 private:
  using Index = std::unordered_map<std::string, std::vector<models::RolePtr>>;
  IdMap<models::RolePtr> roles_;
  mutable std::shared_ptr<Index> byCommunity_;
};

class Roles : public provider::Notifier<RolesMap> {
 public:
  using State = RolesMap;
  State build(provider::Ref& ref) override;

  // In the map first, then stored (a failed write reaches the caller).
  QCoro::Task<> addRoles(std::vector<models::RolePtr> roles);
  void addRole(models::RolePtr role);
  void deleteRole(const std::string& roleId);
  // One community's roles, highest first: positions n-1 down to 0. Only the
  // moved roles are written.
  void reorderRoles(const std::vector<models::RolePtr>& roles);
  // A role change pushed by the service; nothing for a role not held.
  void updateRole(const std::string& roleId, std::optional<Color> color, bool mentionable,
                  std::optional<std::string> name, std::optional<uint64_t> permissions);
  // Saved on the service first; a refusal keeps the old permissions.
  QCoro::Task<> modifyPermissions(models::RolePtr role, uint64_t permissions);
};

extern const provider::NotifierProvider<Roles> rolesProvider;

// The role for an id met in message text: the old group-chat everyone role,
// a stored role, or a group chat's own everyone role.
models::RolePtr getRole(const std::string& roleId);

struct CommunityRolesSorted {
  models::RolePtr everyone;
  std::vector<models::RolePtr> others;  // highest position first, ties in store order
};

struct RolesSelector {
  static models::RolePtr role(const RolesMap& roles, const std::string& roleId);
  static std::vector<models::RolePtr> roles(const RolesMap& roles, const std::optional<std::vector<std::string>>& ids);
  static std::vector<models::RolePtr> forCommunity(const RolesMap& roles, const std::optional<std::string>& communityId);
  static CommunityRolesSorted forCommunitySorted(const RolesMap& roles, const std::string& communityId);
  // Neither everyone nor bot roles.
  static std::vector<models::RolePtr> assignableRoles(const std::vector<models::RolePtr>& roles);
  static bool hasAssignableRole(const std::vector<models::RolePtr>& roles);
};

}  // namespace korvella::bl
