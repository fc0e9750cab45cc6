#include "data_access_layer/src/models/community_template.h"

#include "data_access_layer/src/models/record_support_extra.h"

namespace korvella::models {

ChannelTemplateResult ChannelTemplateResult::fromJson(const Json& json) {
  rj::expectObject(json, "");
  return {rj::requireString(json, "id"), rj::optString(json, "parent_id"), rj::optString(json, "name"),
          rj::optInt(json, "type")};
}

Json ChannelTemplateResult::toJson() const {
  Json out = Json::object();
  rj::put(out, "id", id);
  rj::put(out, "parent_id", parentId);
  rj::put(out, "name", name);
  rj::put(out, "type", type);
  return out;
}

size_t ChannelTemplateResult::hash() const { return hashFields("ChannelTemplateResult", id, parentId, name, type); }

std::string ChannelTemplateResult::toString() const {
  return RecordText("ChannelTemplateResult")
      .add("id", id)
      .add("parentId", parentId)
      .add("name", name)
      .add("type", type)
      .str();
}

CommunityTemplateResult CommunityTemplateResult::fromJson(const Json& json) {
  rj::expectObject(json, "");
  return {rj::optRecordList<ChannelTemplateResult>(json, "channels")};
}

Json CommunityTemplateResult::toJson() const {
  Json out = Json::object();
  if (channels) {
    Json list = Json::array();
    for (const auto& c : *channels) list.push_back(c.toJson());
    out["channels"] = std::move(list);
  }
  return out;
}

size_t CommunityTemplateResult::hash() const { return hashFields("CommunityTemplateResult", channels); }

std::string CommunityTemplateResult::toString() const {
  return RecordText("CommunityTemplateResult").add("channels", channels).str();
}

RoleTemplateContentStruct RoleTemplateContentStruct::fromJson(const Json& json) {
  rj::expectObject(json, "");
  RoleTemplateContentStruct c;
  c.name = rj::optString(json, "name");
  c.type = rj::optInt(json, "type");
  c.color = rj::optInt(json, "color");
  c.visible = rj::optInt(json, "visible");
  c.position = rj::optInt(json, "position");
  c.mentionable = rj::optInt(json, "mentionable");
  c.permissions = rj::optString(json, "permissions");
  c.description = rj::optString(json, "description");
  c.templateId = rj::optString(json, "template_id");
  return c;
}

Json RoleTemplateContentStruct::toJson() const {
  Json out = Json::object();
  rj::put(out, "name", name);
  rj::put(out, "type", type);
  rj::put(out, "color", color);
  rj::put(out, "visible", visible);
  rj::put(out, "position", position);
  rj::put(out, "mentionable", mentionable);
  rj::put(out, "permissions", permissions);
  rj::put(out, "description", description);
  rj::put(out, "template_id", templateId);
  return out;
}

size_t RoleTemplateContentStruct::hash() const {
  return hashFields("RoleTemplateContentStruct", name, type, color, visible, position, mentionable, permissions,
                    description, templateId);
}

std::string RoleTemplateContentStruct::toString() const {
  return RecordText("RoleTemplateContentStruct")
      .add("name", name)
      .add("type", type)
      .add("color", color)
      .add("visible", visible)
      .add("position", position)
      .add("mentionable", mentionable)
      .add("permissions", permissions)
      .add("description", description)
      .add("templateId", templateId)
      .str();
}

RoleTemplateStruct RoleTemplateStruct::fromJson(const Json& json) {
  rj::expectObject(json, "");
  return {rj::optRecord<RoleTemplateContentStruct>(json, "content"), rj::optString(json, "name"),
          rj::optInt(json, "type"), rj::optString(json, "template_id")};
}

Json RoleTemplateStruct::toJson() const {
  Json out = Json::object();
  if (content) out["content"] = content->toJson();
  rj::put(out, "name", name);
  rj::put(out, "type", type);
  rj::put(out, "template_id", templateId);
  return out;
}

size_t RoleTemplateStruct::hash() const { return hashFields("RoleTemplateStruct", content, name, type, templateId); }

std::string RoleTemplateStruct::toString() const {
  return RecordText("RoleTemplateStruct")
      .add("content", content)
      .add("name", name)
      .add("type", type)
      .add("templateId", templateId)
      .str();
}

}  // namespace korvella::models
