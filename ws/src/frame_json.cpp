#include "ws/src/frame_json.h"

#include <stdexcept>
#include <string_view>

#include "extensions/src/bounded_json.h"
#include "extensions/src/logger.h"

namespace korvella::ws {

using Json = nlohmann::ordered_json;

std::optional<Json> readFrameJson(int command, const QByteArray& payload) {
  json::BoundedParse outcome{};
  Json parsed = json::parseBounded(std::string_view(payload.constData(), size_t(payload.size())), &outcome);
  if (outcome == json::BoundedParse::tooDeep) {
    log::warning("[Socket] Dropped frame of command " + std::to_string(command) + ": JSON nested deeper than " +
                 std::to_string(json::kMaxNesting) + " (" + std::to_string(payload.size()) + " bytes)");
    return std::nullopt;
  }
  // Within the bound: parsed again only to throw the parser's own account of the fault.
  if (outcome == json::BoundedParse::invalid) parsed = Json::parse(payload.begin(), payload.end());
  return parsed;
}

std::optional<std::int64_t> serverTimeOf(const std::string& text) {
  const Json object = json::parseBounded(text);
  if (!object.is_object()) throw std::runtime_error("server time frame is not a JSON object: " + text);
  const auto time = object.find("time");
  if (time == object.end()) return std::nullopt;
  return time->get<std::int64_t>();
}

}  // namespace korvella::ws
