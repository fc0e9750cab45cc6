#include "data_access_layer/src/models/community_commands.h"

namespace korvella::models {

SimpleCommand SimpleCommand::fromJson(const Json& json) {
  rj::expectObject(json, "");
  SimpleCommand c;
  c.commandId = rj::requireString(json, "command_id");
  c.appId = rj::requireString(json, "app_id");
  return c;
}

Json SimpleCommand::toJson() const {
  Json out = Json::object();
  rj::put(out, "command_id", commandId);
  rj::put(out, "app_id", appId);
  return out;
}

SimpleCommand SimpleCommand::copyWith(std::optional<std::string> commandId_, std::optional<std::string> appId_) const {
  return {keepOr(commandId_, commandId), keepOr(appId_, appId)};
}

size_t SimpleCommand::hash() const { return hashFields("SimpleCommand", commandId, appId); }

std::string SimpleCommand::toString() const {
  return RecordText("SimpleCommand").add("commandId", commandId).add("appId", appId).str();
}

RecentCommand RecentCommand::fromJson(const Json& json) {
  auto c = SimpleCommand::fromJson(json);
  return {std::move(c.commandId), std::move(c.appId)};
}

Json RecentCommand::toJson() const { return SimpleCommand{commandId, appId}.toJson(); }

RecentCommand RecentCommand::copyWith(std::optional<std::string> commandId_, std::optional<std::string> appId_) const {
  return {keepOr(commandId_, commandId), keepOr(appId_, appId)};
}

size_t RecentCommand::hash() const { return hashFields("RecentCommand", commandId, appId); }

std::string RecentCommand::toString() const {
  return RecordText("RecentCommand").add("commandId", commandId).add("appId", appId).str();
}

CommunityCommands CommunityCommands::fromJson(const Json& json) {
  rj::expectObject(json, "");
  const Json* list = rj::find(json, "list");
  if (!list) rj::throwType("list", "object", Json());
  auto map = rj::optObjectMap(json, "list", [](const Json& value, const std::string& path) {
    if (!value.is_array()) rj::throwType(path, "array", value);
    std::vector<SimpleCommand> refs;
    refs.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
      refs.push_back(rj::objectAs<SimpleCommand>(value[i], path + "[" + std::to_string(i) + "]"));
    }
    return refs;
  });
  return {std::move(*map)};
}

Json CommunityCommands::toJson() const {
  Json map = Json::object();
  for (const auto& [channelId, refs] : list) {
    Json arr = Json::array();
    for (const auto& r : refs) arr.push_back(r.toJson());
    map[channelId] = std::move(arr);
  }
  Json out = Json::object();
  out["list"] = std::move(map);
  return out;
}

CommunityCommands CommunityCommands::copyWith(std::optional<OrderedMap<std::vector<SimpleCommand>>> list_) const {
  return {keepOr(list_, list)};
}

size_t CommunityCommands::hash() const { return hashFields("CommunityCommands", list); }

std::string CommunityCommands::toString() const { return RecordText("CommunityCommands").add("list", list).str(); }

}  // namespace korvella::models
