// The names of media-room events and the reading of the JSON content some
// of them carry (its records are the push-notification models').
#pragma once

#include <string>
#include <string_view>

#include "data_access_layer/src/json_converter/converters.h"

namespace korvella::bl {

enum class MediaEventName { created, destroyed, joined, leaving, owner, inviting, tips, unknown };

std::string_view mediaEventNameText(MediaEventName name);
// Throws std::invalid_argument naming the text and the supported values.
MediaEventName mediaEventNameFromText(const std::string& text);

// The content text as a JSON object; throws std::runtime_error otherwise.
Json mediaContentObject(const std::string& text);

}  // namespace korvella::bl
