/*
 * Reads and writes community roles as JSON and makes changed copies of them. RoleStruct's fromJson
 * and copyWith both fill a fresh mutable instance and hand it out as a pointer to const, so
 * holders of a RolePtr share one instance they cannot alter through it, and an edit yields a
 * different pointer. SimpleRoleStruct is the plain value counterpart, compared by its fields.
 */
#include "data_access_layer/src/models/role.h"

namespace korvella::models {

CommunityRoleType communityRoleTypeFromValue(int64_t code) noexcept {
  // Matching against the known members keeps an unlisted code from being cast into the enum: 3
  // gives superAdmin, 9 falls through to normal.
  for (auto t : {CommunityRoleType::normal, CommunityRoleType::everyone, CommunityRoleType::admin,
                 CommunityRoleType::superAdmin, CommunityRoleType::bot})
    if (communityRoleTypeValue(t) == code) return t;
  return CommunityRoleType::normal;
}

RolePtr RoleStruct::fromJson(const Json& json) {
  rj::expectObject(json, "");
  auto r = std::make_shared<RoleStruct>();
  r->communityId = rj::requireString(json, "community_id");
  r->roleId = rj::requireString(json, "role_id");
  r->name = rj::requireString(json, "name");
  r->color = ColorConverter::fromJson(rj::requireInt(json, "color"));
  auto mentionable = rj::optBool(json, "mentionable");
  // optBool yields an optional, so an empty result is turned into an error here; mentionable and
  // visible are both required, and false is not assumed for them.
  if (!mentionable) rj::throwType("mentionable", "boolean", Json());
  r->mentionable = *mentionable;
  auto visible = rj::optBool(json, "visible");
  if (!visible) rj::throwType("visible", "boolean", Json());
  r->visible = *visible;
  r->permissions = rj::requireBits(json, "permissions");
  r->position = rj::requireInt(json, "position");
  // A non-integer "type" is as unexpected as an unknown code: `normal`.
  if (const Json* t = rj::find(json, "type"); t && t->is_number())
    r->type = communityRoleTypeFromValue(rj::intOr(json, "type", 0));
  return r;
}

Json RoleStruct::toJson() const {
  Json out = Json::object();
  rj::put(out, "community_id", communityId);
  rj::put(out, "role_id", roleId);
  rj::put(out, "name", name);
  out["color"] = ColorConverter::toJson(color);
  rj::put(out, "mentionable", mentionable);
  rj::put(out, "visible", visible);
  rj::putBits(out, "permissions", permissions);
  rj::put(out, "position", position);
  rj::put(out, "type", communityRoleTypeValue(type));
  return out;
}

// Starts from a full copy, so a member added to RoleStruct is carried over even before Changes
// knows it. A new instance is returned even when c is empty, so the result never equals the
// original by pointer.
RolePtr RoleStruct::copyWith(const Changes& c) const {
  auto r = std::make_shared<RoleStruct>(*this);
  r->communityId = keepOr(c.communityId, communityId);
  r->roleId = keepOr(c.roleId, roleId);
  r->name = keepOr(c.name, name);
  r->color = keepOr(c.color, color);
  r->mentionable = keepOr(c.mentionable, mentionable);
  r->visible = keepOr(c.visible, visible);
  r->permissions = keepOr(c.permissions, permissions);
  r->position = keepOr(c.position, position);
  r->type = keepOr(c.type, type);
  return r;
}

std::string RoleStruct::toString() const {
  return RecordText("RoleStruct")
      .add("communityId", communityId)
      .add("roleId", roleId)
      .add("name", name)
      .add("color", color)
      .add("mentionable", mentionable)
      .add("visible", visible)
      .add("permissions", permissions)
      .add("position", position)
      .add("type", type)
      .str();
}

SimpleRoleStruct SimpleRoleStruct::fromJson(const Json& json) {
  rj::expectObject(json, "");
  return {rj::optString(json, "role_id"), rj::optString(json, "name")};
}

Json SimpleRoleStruct::toJson() const {
  Json out = Json::object();
  rj::put(out, "role_id", roleId);
  rj::put(out, "name", name);
  return out;
}

SimpleRoleStruct SimpleRoleStruct::copyWith(Nullable<std::string> roleId_, Nullable<std::string> name_) const {
  return {roleId_.apply(roleId), name_.apply(name)};
}

// Covers both fields compared by operator==, so equal references hash alike.
size_t SimpleRoleStruct::hash() const { return hashFields("SimpleRoleStruct", roleId, name); }

std::string SimpleRoleStruct::toString() const {
  return RecordText("SimpleRoleStruct").add("roleId", roleId).add("name", name).str();
}

}  // namespace korvella::models
