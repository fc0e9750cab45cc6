#include "data_access_layer/src/models/community_sticker.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace korvella::models {

namespace sticker_norm {

std::string textOf(const Json* value) {
  if (!value || value->is_null()) return {};
  if (value->is_string()) return value->get<std::string>();
  if (value->is_boolean()) return value->get<bool>() ? "true" : "false";
  return value->dump();
}

const Json* member(const Json& obj, const char* key) {
  auto it = obj.find(key);
  return it == obj.end() ? nullptr : &*it;
}

// A number stays; any other value is parsed from its text; 0 when it is not a number.
Json positionOf(const Json* value) {
  if (value && value->is_number()) return *value;
  std::string text = textOf(value);
  size_t b = 0, e = text.size();
  while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
  if (b == e) return 0;
  std::string trimmed = text.substr(b, e - b);
  char* end = nullptr;
  double d = std::strtod(trimmed.c_str(), &end);
  if (end != trimmed.c_str() + trimmed.size() || !std::isfinite(d)) return 0;
  return d;
}

int64_t truncatedPosition(const Json& value) {
  if (value.is_number_integer()) return value.get<int64_t>();
  if (value.is_number()) {
    double d = std::trunc(value.get<double>());
    if (!std::isfinite(d) || d > 9.2e18 || d < -9.2e18) return 0;
    return static_cast<int64_t>(d);
  }
  return 0;
}

}  // namespace sticker_norm

Json normalizeCommunityStickerJson(const Json& json) {
  rj::expectObject(json, "");
  Json out = json;
  for (const char* key : {"sticker_id", "name", "image", "user_id"})
    out[key] = sticker_norm::textOf(sticker_norm::member(json, key));
  out["position"] = sticker_norm::positionOf(sticker_norm::member(json, "position"));
  return out;
}

Json normalizeCommunityStickerGroupJson(const Json& json) {
  rj::expectObject(json, "");
  Json out = json;
  const Json* id = sticker_norm::member(json, "group_id");
  out["group_id"] = (!id || id->is_null()) ? std::string("0") : sticker_norm::textOf(id);
  for (const char* key : {"community_id", "name"}) out[key] = sticker_norm::textOf(sticker_norm::member(json, key));
  out["position"] = sticker_norm::positionOf(sticker_norm::member(json, "position"));
  const Json* stickers = sticker_norm::member(json, "stickers");
  out["stickers"] = (stickers && stickers->is_array()) ? *stickers : Json::array();
  return out;
}

std::optional<std::string> communityStickerGroupIdToJson(const std::string& groupId) {
  size_t i = (!groupId.empty() && (groupId[0] == '-' || groupId[0] == '+')) ? 1 : 0;
  if (i >= groupId.size()) return std::nullopt;
  for (; i < groupId.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(groupId[i]))) return std::nullopt;
  return groupId;
}

CommunitySticker CommunitySticker::fromJson(const Json& json) {
  Json n = normalizeCommunityStickerJson(json);
  return {n["sticker_id"].get<std::string>(), n["name"].get<std::string>(), n["image"].get<std::string>(),
          n["user_id"].get<std::string>(), sticker_norm::truncatedPosition(n["position"])};
}

Json CommunitySticker::toJson() const {
  Json out = Json::object();
  rj::put(out, "sticker_id", stickerId);
  rj::put(out, "name", name);
  rj::put(out, "image", image);
  rj::put(out, "user_id", userId);
  rj::put(out, "position", position);
  return out;
}

size_t CommunitySticker::hash() const {
  return hashFields("CommunitySticker", stickerId, name, image, userId, position);
}

std::string CommunitySticker::toString() const {
  return RecordText("CommunitySticker")
      .add("stickerId", stickerId)
      .add("name", name)
      .add("image", image)
      .add("userId", userId)
      .add("position", position)
      .str();
}

CommunityStickerGroup CommunityStickerGroup::fromJson(const Json& json) {
  Json n = normalizeCommunityStickerGroupJson(json);
  CommunityStickerGroup g;
  g.groupId = n["group_id"].get<std::string>();
  g.communityId = n["community_id"].get<std::string>();
  g.name = n["name"].get<std::string>();
  g.position = sticker_norm::truncatedPosition(n["position"]);
  g.stickers = rj::optObjectList(n, "stickers", [](const Json& el) {
                 return CommunitySticker::fromJson(el);
               }).value_or(std::vector<CommunitySticker>{});
  return g;
}

Json CommunityStickerGroup::toJson() const {
  Json out = Json::object();
  if (auto id = communityStickerGroupIdToJson(groupId)) out["group_id"] = *id;
  rj::put(out, "community_id", communityId);
  rj::put(out, "name", name);
  rj::put(out, "position", position);
  Json list = Json::array();
  for (const auto& s : stickers) list.push_back(s.toJson());
  out["stickers"] = std::move(list);
  return out;
}

size_t CommunityStickerGroup::hash() const {
  return hashFields("CommunityStickerGroup", groupId, communityId, name, position, stickers);
}

std::string CommunityStickerGroup::toString() const {
  return RecordText("CommunityStickerGroup")
      .add("groupId", groupId)
      .add("communityId", communityId)
      .add("name", name)
      .add("position", position)
      .add("stickers", stickers)
      .str();
}

GetCommunityStickersResult GetCommunityStickersResult::fromJson(const Json& json) {
  rj::expectObject(json, "");
  const Json* groups = rj::find(json, "groups");
  if (!groups || !groups->is_array()) rj::throwType("groups", "array", groups ? *groups : Json());
  return {*rj::optObjectList(json, "groups", [](const Json& el) { return CommunityStickerGroup::fromJson(el); })};
}

Json GetCommunityStickersResult::toJson() const {
  Json list = Json::array();
  for (const auto& g : groups) list.push_back(g.toJson());
  Json out = Json::object();
  out["groups"] = std::move(list);
  return out;
}

size_t GetCommunityStickersResult::hash() const { return hashFields("GetCommunityStickersResult", groups); }

std::string GetCommunityStickersResult::toString() const {
  return RecordText("GetCommunityStickersResult").add("groups", groups).str();
}

}  // namespace korvella::models
