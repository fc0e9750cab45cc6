// The call event log: one line per event, "[VideoRoom][event] key=value …", so one call can be followed across
// the screens, the command service, the coordinator and the engines by its trace id. Lines go through the
// shared logger, whose redaction applies to them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "extensions/src/logger.h"

namespace korvella::video_room {

using LogJson = nlohmann::ordered_json;

// A leveled logger instance of one call component; it writes through the shared logger.
class CallLogger {
 public:
  explicit CallLogger(log::Level minimum = log::Level::debug) : minimum_(minimum) {}
  void write(log::Level level, std::string_view line) const;

 private:
  log::Level minimum_;
};

struct VideoRoomLogContext {
  std::optional<std::string> traceId;
  std::optional<std::string> channelId;
  std::optional<std::string> scene;
  std::optional<std::string> roomType;
  std::optional<std::string> engineKind;
  std::optional<std::string> roomId;
  std::optional<std::string> localParticipantId;
  std::optional<std::int64_t> participantCount;
  std::optional<std::string> reason;
  std::optional<std::string> deviceId;
  std::optional<bool> cameraOn;
  std::optional<bool> microphoneOn;
  std::optional<bool> pushToTalk;
  std::optional<std::string> source;
  LogJson extra = LogJson::object();

  // The present fields in table order under their names, then the extra fields.
  LogJson toFields() const;
  // Each field from `other` when present, else this one's; extra fields merged, `other`'s winning.
  VideoRoomLogContext merge(const VideoRoomLogContext& other) const;
};

// One rendered line, without the level.
std::string formatVideoRoomLine(const std::string& event, const VideoRoomLogContext& context,
                                const LogJson& fields = LogJson::object(),
                                const std::optional<std::string>& message = std::nullopt,
                                const std::optional<std::string>& error = std::nullopt);

namespace VideoRoomLogger {
void debug(const CallLogger& logger, const std::string& event, const VideoRoomLogContext& context,
           const LogJson& fields = LogJson::object(), const std::optional<std::string>& message = std::nullopt);
void info(const CallLogger& logger, const std::string& event, const VideoRoomLogContext& context,
          const LogJson& fields = LogJson::object(), const std::optional<std::string>& message = std::nullopt);
void warning(const CallLogger& logger, const std::string& event, const VideoRoomLogContext& context,
             const LogJson& fields = LogJson::object(), const std::optional<std::string>& message = std::nullopt);
// `error` is the text form of the failure; it travels only inside the line.
void error(const CallLogger& logger, const std::string& event, const VideoRoomLogContext& context,
           const std::string& message, const LogJson& fields = LogJson::object(),
           const std::optional<std::string>& error = std::nullopt);
}  // namespace VideoRoomLogger

}  // namespace korvella::video_room
