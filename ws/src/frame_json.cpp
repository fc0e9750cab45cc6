#include "ws/src/frame_json.h"

#include <cmath>
#include <cstdint>
#include <limits>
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
  if (time->is_number_unsigned() &&
      time->get<std::uint64_t>() > std::uint64_t(std::numeric_limits<std::int64_t>::max()))
    throw std::runtime_error("server time is not a whole number in range");
  if (time->is_number_integer()) return time->get<std::int64_t>();
  // A fraction is read as its whole part; a value no 64-bit integer holds is refused, never converted.
  if (time->is_number_float()) {
    const double value = time->get<double>();
    if (std::isfinite(value) && value >= -9.2e18 && value <= 9.2e18) return static_cast<std::int64_t>(value);
  }
  throw std::runtime_error("server time is not a whole number in range");
}

}  // namespace korvella::ws
