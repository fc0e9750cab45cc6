// The service client of a community's roles: member counts, a role's
// members, adding and removing members, creating, changing, deleting and
// reordering roles.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data_access_layer/src/api/service_frame.h"
#include "data_access_layer/src/models/role.h"
#include "data_access_layer/src/models/user.h"

namespace korvella::api {

// "CommunityRoleType.superAdmin".
std::string communityRoleTypeText(models::CommunityRoleType type);

// What createRole() sends. icon is the one field that may be absent, so toJson() passes it to
// rj::put instead of assigning it like the rest.
struct CreateRoleBody {
  std::string name;
  int64_t color = 0;  // 24-bit RGB
  std::optional<std::string> icon;
  bool mentionable = false;
  bool visible = false;
  // Held and sent as text, not as a number; "0" is also what fromJson() falls back to.
  std::string permissions = "0";

  static CreateRoleBody fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const CreateRoleBody&) const = default;
  size_t hash() const;
  std::string toString() const;
};

// The "data" of a successful createRole(): it keeps the new role's id and none of the role's other
// fields.
struct CreateRoleResult {
  std::string roleId;

  static CreateRoleResult fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const CreateRoleResult&) const = default;
  size_t hash() const;
  std::string toString() const;
};

// The ids go out in the order given with duplicates kept, and equality depends on that order too.
struct AddRoleMembersBody {
  std::vector<std::string> memberIds;

  Json toJson() const;
  bool operator==(const AddRoleMembersBody&) const = default;
  size_t hash() const;
  std::string toString() const;
};

// One role's rank. A higher position is nearer the top, as fromShownOrder() assigns them.
struct ReorderRolesBodyItem {
  std::string roleId;
  int64_t position = 0;

  Json toJson() const;
  bool operator==(const ReorderRolesBodyItem&) const = default;
  size_t hash() const;
  std::string toString() const;
};

// The defaulted comparison goes item by item, so two bodies that give the same ranks in a
// different list order are not equal.
struct ReorderRolesBody {
  std::vector<ReorderRolesBodyItem> positions;

  // Roles in the order shown, top first: the top gets n - 1, the bottom 0.
  static ReorderRolesBody fromShownOrder(const std::vector<std::string>& roleIds);
  Json toJson() const;
  bool operator==(const ReorderRolesBody&) const = default;
  size_t hash() const;
  std::string toString() const;
};

// Named parameters of RoleApi::getRoleMembers.
struct RoleMembersArgs {
  std::optional<std::string> after;
  std::optional<std::string> keyword;
  // Empty leaves the key out, whereas 0 is a value and goes out as limit=0.
  std::optional<int64_t> limit;
};

// Holds nothing beyond the inherited HTTP client; without one, a request fails with
// std::logic_error.
class RoleApi : public ServiceClient {
 public:
  using ServiceClient::ServiceClient;

  QCoro::Task<HttpResult<Json>> getRolesMembersCount(const std::string& communityId) const;
  QCoro::Task<HttpResult<std::vector<models::UserStruct>>> getRoleMembers(const std::string& communityId,
                                                                          const std::string& roleId,
                                                                          RoleMembersArgs named = {}) const;
  QCoro::Task<HttpResult<Json>> addRoleMembers(const std::string& communityId, const std::string& roleId,
                                               const AddRoleMembersBody& body) const;
  QCoro::Task<HttpResult<Json>> removeRoleMembers(const std::string& communityId, const std::string& roleId,
                                                  const std::string& userId) const;
  QCoro::Task<HttpResult<CreateRoleResult>> createRole(const std::string& communityId,
                                                       const CreateRoleBody& body) const;
  // Takes raw JSON, which allows a partial change. CreateRoleBody::toJson() always writes
  // mentionable, visible and permissions, so a change built from that record would send their
  // defaults along.
  QCoro::Task<HttpResult<Json>> modifyRole(const std::string& communityId, const std::string& roleId,
                                           const Json& body) const;
  QCoro::Task<HttpResult<Json>> deleteRole(const std::string& communityId, const std::string& roleId) const;
  QCoro::Task<HttpResult<Json>> reorderRoles(const std::string& communityId, const ReorderRolesBody& body) const;
};

}  // namespace korvella::api
