// Reading the JSON that event-socket frames carry: kept apart from the connection so that it can be exercised
// on its own (tests, fuzzing) without a socket.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <QtCore/QByteArray>

#include <nlohmann/json.hpp>

namespace korvella::ws {

// The JSON payload of a frame of `command`, read with the nesting bound. A payload nested deeper is dropped
// with one log line (nullopt); text that is not JSON throws the parser's error.
std::optional<nlohmann::ordered_json> readFrameJson(int command, const QByteArray& payload);

// The service's time in the text of a ping frame: its "time" in epoch seconds, or nullopt without one. Throws
// when the text is not a JSON object or its "time" is not an integer.
std::optional<std::int64_t> serverTimeOf(const std::string& text);

}  // namespace korvella::ws
