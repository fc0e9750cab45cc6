#include "video_room/src/logging/video_room_logger.h"

namespace korvella::video_room {

void CallLogger::write(log::Level level, std::string_view line) const {
  if (static_cast<int>(level) < static_cast<int>(minimum_)) return;
  log::write(level, line);
}

namespace {

template <class T>
void put(LogJson& out, const char* key, const std::optional<T>& value) {
  if (value) out[key] = *value;
}

template <class T>
std::optional<T> pick(const std::optional<T>& mine, const std::optional<T>& theirs) {
  return theirs ? theirs : mine;
}

std::string render(const LogJson& value) {
  if (value.is_null()) return "null";
  if (value.is_array()) {
    std::string out = "[";
    for (size_t i = 0; i < value.size(); ++i) out += (i ? "," : "") + render(value[i]);
    return out + "]";
  }
  if (value.is_object()) {
    std::string out = "{";
    bool first = true;
    for (const auto& [k, v] : value.items()) {
      out += (first ? "" : ",") + k + ":" + render(v);
      first = false;
    }
    return out + "}";
  }
  std::string text = value.is_string() ? value.get<std::string>() : value.dump();
  for (char& c : text)
    if (c == ' ') c = '_';
  return text;
}

}  // namespace

LogJson VideoRoomLogContext::toFields() const {
  LogJson out = LogJson::object();
  put(out, "traceId", traceId);
  put(out, "channelId", channelId);
  put(out, "scene", scene);
  put(out, "roomType", roomType);
  put(out, "engineKind", engineKind);
  put(out, "roomId", roomId);
  put(out, "localParticipantId", localParticipantId);
  put(out, "participantCount", participantCount);
  put(out, "reason", reason);
  put(out, "deviceId", deviceId);
  put(out, "cameraOn", cameraOn);
  put(out, "microphoneOn", microphoneOn);
  put(out, "pushToTalk", pushToTalk);
  put(out, "source", source);
  for (const auto& [k, v] : extra.items()) out[k] = v;
  return out;
}

VideoRoomLogContext VideoRoomLogContext::merge(const VideoRoomLogContext& o) const {
  VideoRoomLogContext m;
  m.traceId = pick(traceId, o.traceId);
  m.channelId = pick(channelId, o.channelId);
  m.scene = pick(scene, o.scene);
  m.roomType = pick(roomType, o.roomType);
  m.engineKind = pick(engineKind, o.engineKind);
  m.roomId = pick(roomId, o.roomId);
  m.localParticipantId = pick(localParticipantId, o.localParticipantId);
  m.participantCount = pick(participantCount, o.participantCount);
  m.reason = pick(reason, o.reason);
  m.deviceId = pick(deviceId, o.deviceId);
  m.cameraOn = pick(cameraOn, o.cameraOn);
  m.microphoneOn = pick(microphoneOn, o.microphoneOn);
  m.pushToTalk = pick(pushToTalk, o.pushToTalk);
  m.source = pick(source, o.source);
  m.extra = extra;
  for (const auto& [k, v] : o.extra.items()) m.extra[k] = v;
  return m;
}

std::string formatVideoRoomLine(const std::string& event, const VideoRoomLogContext& context, const LogJson& fields,
                                const std::optional<std::string>& message, const std::optional<std::string>& error) {
  LogJson entries = context.toFields();
  for (const auto& [k, v] : fields.items()) entries[k] = v;
  if (message && !message->empty()) entries["message"] = *message;
  if (error) entries["error"] = *error;
  std::string joined;
  for (const auto& [k, v] : entries.items()) {
    if (v.is_null()) continue;
    if (!joined.empty()) joined += ' ';
    joined += k + "=" + render(v);
  }
  std::string line = "[VideoRoom][" + event + "]";
  if (!joined.empty()) line += " " + joined;
  return line;
}

namespace VideoRoomLogger {

void debug(const CallLogger& logger, const std::string& event, const VideoRoomLogContext& context,
           const LogJson& fields, const std::optional<std::string>& message) {
  logger.write(log::Level::debug, formatVideoRoomLine(event, context, fields, message));
}
void info(const CallLogger& logger, const std::string& event, const VideoRoomLogContext& context, const LogJson& fields,
          const std::optional<std::string>& message) {
  logger.write(log::Level::info, formatVideoRoomLine(event, context, fields, message));
}
void warning(const CallLogger& logger, const std::string& event, const VideoRoomLogContext& context,
             const LogJson& fields, const std::optional<std::string>& message) {
  logger.write(log::Level::warning, formatVideoRoomLine(event, context, fields, message));
}
void error(const CallLogger& logger, const std::string& event, const VideoRoomLogContext& context,
           const std::string& message, const LogJson& fields, const std::optional<std::string>& error) {
  logger.write(log::Level::error, formatVideoRoomLine(event, context, fields, message, error));
}

}  // namespace VideoRoomLogger

}  // namespace korvella::video_room
