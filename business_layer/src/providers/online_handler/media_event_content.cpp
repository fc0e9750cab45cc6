/*
 * Maps media-room event names to and from their wire text through one shared table and turns
 * content text into a JSON object, reporting unusable input by exception.
 */
#include "business_layer/src/providers/online_handler/media_event_content.h"
#include "extensions/src/bounded_json.h"

#include <array>
#include <stdexcept>
#include <utility>

namespace korvella::bl {

namespace {

// Both directions scan this table. An enumerator added without a row would be written as "unknown"
// and could not be read back.
constexpr std::array<std::pair<MediaEventName, std::string_view>, 8> kNames{{
    {MediaEventName::created, "created"},
    {MediaEventName::destroyed, "destroyed"},
    {MediaEventName::joined, "joined"},
    {MediaEventName::leaving, "leaving"},
    {MediaEventName::owner, "owner"},
    {MediaEventName::inviting, "inviting"},
    {MediaEventName::tips, "tips"},
    {MediaEventName::unknown, "unknown"},
}};

}  // namespace

std::string_view mediaEventNameText(MediaEventName name) {
  for (const auto& [n, text] : kNames)
    if (n == name) return text;
  return "unknown";
}

// The match is exact: "joined" is found, "Joined" throws. The text "unknown" is a row too, so it
// is accepted.
MediaEventName mediaEventNameFromText(const std::string& text) {
  std::string supported;
  for (const auto& [name, t] : kNames) {
    if (t == text) return name;
    supported += (supported.empty() ? "" : ", ") + std::string(t);
  }
  throw std::invalid_argument("\"" + text + "\" is not one of the supported values: " + supported);
}

Json mediaContentObject(const std::string& text) {
  Json json = json::parseBounded(text);
  // Tested first, because a discarded value is not an object either and would get the wrong
  // message.
  if (json.is_discarded()) throw std::runtime_error("media event content is not JSON");
  if (!json.is_object()) throw std::runtime_error("media event content is not an object");
  return json;
}

}  // namespace korvella::bl
