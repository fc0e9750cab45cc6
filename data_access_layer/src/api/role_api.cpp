/*
 * Turns role operations into HTTP requests: a method fills the path with escaped ids, adds a query
 * or body, and hands the finished ApiRequest to send() with a reader for the answer's "data". The
 * client methods are plain functions, not coroutines, so their reference arguments are read before
 * the call returns and need not outlive the task. Typed bodies go through
 * role_api_detail::recordCopy, while modifyRole() passes the caller's JSON through callerMap. The
 * records ahead of the client list the same fields in their JSON, hash and text forms, which have
 * to be kept in step by hand.
 */
#include "data_access_layer/src/api/role_api.h"

#include "data_access_layer/src/api/chat_api_support.h"

namespace korvella::api {

using support::callerMap;

// The switch has no default, so a compiler that checks enum switches can point out an enumerator
// added later without a text here.
std::string communityRoleTypeText(models::CommunityRoleType type) {
  switch (type) {
    case models::CommunityRoleType::normal: return "CommunityRoleType.normal";
    case models::CommunityRoleType::everyone: return "CommunityRoleType.everyone";
    case models::CommunityRoleType::admin: return "CommunityRoleType.admin";
    case models::CommunityRoleType::superAdmin: return "CommunityRoleType.superAdmin";
    case models::CommunityRoleType::bot: return "CommunityRoleType.bot";
  }
  // Reached only by a value that matches no enumerator, such as one cast from an unknown number;
  // it is then shown as a normal role.
  return "CommunityRoleType.normal";
}

// name and color are read without a fallback. A missing mentionable or visible reads as false and
// missing permissions as "0", the same defaults the struct starts with.
CreateRoleBody CreateRoleBody::fromJson(const Json& json) {
  rj::expectObject(json, "");
  CreateRoleBody b;
  b.name = rj::requireString(json, "name");
  b.color = rj::requireInt(json, "color");
  b.icon = rj::optString(json, "icon");
  b.mentionable = rj::boolOr(json, "mentionable", false);
  b.visible = rj::boolOr(json, "visible", false);
  b.permissions = rj::stringOr(json, "permissions", "0");
  return b;
}
// Members come out in the order written here, because Json is the ordered type. mentionable,
// visible and permissions are written even when they hold their defaults.
Json CreateRoleBody::toJson() const {
  Json j{{"name", name}, {"color", color}};
  rj::put(j, "icon", icon);
  j["mentionable"] = mentionable;
  j["visible"] = visible;
  j["permissions"] = permissions;
  return j;
}
// Has to cover the fields that the defaulted operator== compares: a new field is compared at once,
// but is hashed and printed only when it is added here and in toString().
size_t CreateRoleBody::hash() const {
  return hashFields("CreateRoleBody", name, color, icon, mentionable, visible, permissions);
}
std::string CreateRoleBody::toString() const {
  return RecordText("CreateRoleBody")
      .add("name", name)
      .add("color", color)
      .add("icon", icon)
      .add("mentionable", mentionable)
      .add("visible", visible)
      .add("permissions", permissions)
      .str();
}

CreateRoleResult CreateRoleResult::fromJson(const Json& json) {
  rj::expectObject(json, "");
  return {rj::requireString(json, "role_id")};
}
Json CreateRoleResult::toJson() const { return Json{{"role_id", roleId}}; }
size_t CreateRoleResult::hash() const { return hashFields("CreateRoleResult", roleId); }
std::string CreateRoleResult::toString() const { return RecordText("CreateRoleResult").add("roleId", roleId).str(); }

// An empty list still writes its key, as {"member_ids": []}.
Json AddRoleMembersBody::toJson() const { return Json{{"member_ids", memberIds}}; }
size_t AddRoleMembersBody::hash() const { return hashFields("AddRoleMembersBody", memberIds); }
std::string AddRoleMembersBody::toString() const {
  return RecordText("AddRoleMembersBody").add("memberIds", memberIds).str();
}

Json ReorderRolesBodyItem::toJson() const { return Json{{"role_id", roleId}, {"position", position}}; }
size_t ReorderRolesBodyItem::hash() const { return hashFields("ReorderRolesBodyItem", roleId, position); }
std::string ReorderRolesBodyItem::toString() const {
  return RecordText("ReorderRolesBodyItem").add("roleId", roleId).add("position", position).str();
}

// Positions count down along the list: {"a", "b", "c"} becomes a = 2, b = 1, c = 0. An empty list
// leaves positions empty, and a repeated id gets one entry for each place it holds.
ReorderRolesBody ReorderRolesBody::fromShownOrder(const std::vector<std::string>& roleIds) {
  ReorderRolesBody b;
  // Signed, because the braces in push_back refuse an implicit narrowing from size_t to the
  // int64_t position.
  const auto n = int64_t(roleIds.size());
  for (int64_t i = 0; i < n; ++i) b.positions.push_back({roleIds[size_t(i)], n - 1 - i});
  return b;
}
Json ReorderRolesBody::toJson() const { return Json{{"positions", support::listJson(positions)}}; }
size_t ReorderRolesBody::hash() const { return hashFields("ReorderRolesBody", positions); }
std::string ReorderRolesBody::toString() const {
  return RecordText("ReorderRolesBody").add("positions", positions).str();
}

// ---- RoleApi --------------------------------------------------------------------

namespace role_api_detail {
// The record-copy body form: a new object filled from the record's writer.
template <class Record>
Json recordCopy(const Record& r) {
  Json out = Json::object();
  // Kept in a named variable because items() only refers to the object; before C++23, a loop over
  // r.toJson().items() would read a temporary that is already destroyed.
  const Json written = r.toJson();
  for (const auto& [k, v] : written.items()) out[k] = v;
  return out;
}
}  // namespace role_api_detail

QCoro::Task<HttpResult<Json>> RoleApi::getRolesMembersCount(const std::string& communityId) const {
  return send(ApiRequest::get(path("/v1/communities/{communityId}/roles/members_count", communityId)), read::any());
}

QCoro::Task<HttpResult<std::vector<models::UserStruct>>> RoleApi::getRoleMembers(const std::string& communityId,
                                                                                 const std::string& roleId,
                                                                                 RoleMembersArgs named) const {
  // The three values are optional and an empty one adds no key, so a limit of 50 alone gives just
  // limit=50. "data" that is not an array reads as an empty list, not as a failure.
  Query q;
  q.add("limit", named.limit).add("after", named.after).add("keyword", named.keyword);
  return send(ApiRequest::get(path("/v1/communities/{communityId}/roles/{roleId}/members", communityId, roleId))
                  .withQuery(std::move(q)),
              read::listOf<models::UserStruct>());
}

QCoro::Task<HttpResult<Json>> RoleApi::addRoleMembers(const std::string& communityId, const std::string& roleId,
                                                      const AddRoleMembersBody& body) const {
  return send(ApiRequest::patch(path("/v1/communities/{communityId}/roles/{roleId}/members", communityId, roleId))
                  .withBody(role_api_detail::recordCopy(body)),
              read::any());
}

// Takes one member per request and names it in the path, unlike addRoleMembers(), which sends a
// list of ids in the body.
QCoro::Task<HttpResult<Json>> RoleApi::removeRoleMembers(const std::string& communityId, const std::string& roleId,
                                                         const std::string& userId) const {
  return send(ApiRequest::del(path("/v1/communities/{communityId}/roles/{roleId}/members/{userId}", communityId,
                                   roleId, userId)),
              read::any());
}

// The reader needs "data" to be an object; another non-null type raises DataTypeError even though
// the service reported success.
QCoro::Task<HttpResult<CreateRoleResult>> RoleApi::createRole(const std::string& communityId,
                                                              const CreateRoleBody& body) const {
  return send(ApiRequest::post(path("/v1/communities/{communityId}/roles", communityId))
                  .withBody(role_api_detail::recordCopy(body)),
              read::record<CreateRoleResult>());
}

// body is free JSON rather than a record, so it cannot use recordCopy, which needs a toJson()
// member.
QCoro::Task<HttpResult<Json>> RoleApi::modifyRole(const std::string& communityId, const std::string& roleId,
                                                  const Json& body) const {
  return send(ApiRequest::patch(path("/v1/communities/{communityId}/roles/{roleId}", communityId, roleId))
                  .withBody(callerMap(body)),
              read::any());
}

QCoro::Task<HttpResult<Json>> RoleApi::deleteRole(const std::string& communityId, const std::string& roleId) const {
  return send(ApiRequest::del(path("/v1/communities/{communityId}/roles/{roleId}", communityId, roleId)), read::any());
}

// The fixed word "positions" stands where modifyRole() puts a role id; both are PATCH requests,
// told apart by that segment.
QCoro::Task<HttpResult<Json>> RoleApi::reorderRoles(const std::string& communityId,
                                                    const ReorderRolesBody& body) const {
  return send(ApiRequest::patch(path("/v1/communities/{communityId}/roles/positions", communityId))
                  .withBody(role_api_detail::recordCopy(body)),
              read::any());
}

}  // namespace korvella::api
