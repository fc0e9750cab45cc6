#include "chime_bridge/handlers/chime_platform_event_bridge.h"

#include "extensions/src/logger.h"

namespace korvella::chime {

namespace {

std::string textForm(const Json& arguments, const char* key) {
  const auto it = arguments.find(key);
  if (it == arguments.end() || it->is_null()) return "null";
  if (it->is_string()) return it->get<std::string>();
  return it->dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string argumentsText(const Json& arguments) {
  return arguments.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

void ChimePlatformEventBridge::decorateAttendeeArguments(Json& arguments) {
  if (!arguments.contains("attendeeId")) return;
  arguments["id"] = arguments["attendeeId"];
  arguments["display"] = Json{{"user_id", textForm(arguments, "externalUserId")},
                              {"name", textForm(arguments, "name")},
                              {"avatar", textForm(arguments, "avatar")}};
  arguments["externals"] = Json{{"microphone", true}, {"camera", false}, {"push_to_talk", false}};
}

void ChimePlatformEventBridge::handleMethodCall(const std::string& event, const Json& arguments) const {
  Json working = arguments.is_object() ? arguments : Json::object();
  try {
    decorateAttendeeArguments(working);
    deliver(event, working, arguments.is_object());
  } catch (const std::exception& error) {
    log::debug("Error: call " + event + " with arguments " + argumentsText(working) + " failed: " + error.what());
  }
}

void ChimePlatformEventBridge::deliver(const std::string& event, const Json& arguments, bool cameAsMap) const {
  const bool hasAttendee = arguments.contains("attendeeId");
  if (event == "join" || event == "leave" || event == "drop" || event == "mute" || event == "unmute") {
    if (!hasAttendee) return;
    const AttendeeModel attendee = AttendeeModel::fromJson(arguments);
    if (event == "join")
      registry_.attendeeDidJoin(attendee);
    else if (event == "leave")
      registry_.attendeeDidLeave(attendee, false);
    else if (event == "drop")
      registry_.attendeeDidLeave(attendee, true);
    else if (event == "mute")
      registry_.attendeeDidMute(attendee);
    else
      registry_.attendeeDidUnmute(attendee);
  } else if (event == "videoTileAdd" || event == "videoTileRemove") {
    if (!hasAttendee) return;
    const Json& id = arguments["attendeeId"];
    const std::string attendeeId = id.is_string() ? id.get<std::string>() : argumentsText(id);
    const VideoTileModel tile = VideoTileModel::fromJson(arguments);
    if (event == "videoTileAdd")
      registry_.videoTileDidAdd(attendeeId, tile);
    else
      registry_.videoTileDidRemove(attendeeId, tile);
  } else if (event == "audioSessionDidStop") {
    // JSON keys are texts already.
    registry_.audioSessionDidStop(cameAsMap ? std::optional<Json>(arguments) : std::nullopt);
  } else if (event == "contentShareStateChanged") {
    const auto state = contentShareStateFromValue(arguments.contains("state") ? arguments["state"] : Json());
    if (!state) return;
    std::optional<std::string> error;
    if (arguments.contains("error") && !arguments["error"].is_null()) error = textForm(arguments, "error");
    registry_.contentShareStateDidChange(*state, error);
  } else if (event == "messageReceived") {
    registry_.messageDidReceive(MessageModel::fromJson(arguments));
  } else if (event == "speakingStateChanged") {
    registry_.speakingStateDidChange(AttendeeModel::fromJson(arguments));
  } else if (event == "dominantSpeakerChanged" || event == "activeSpeaker") {
    (void)AttendeeModel::fromJson(arguments);
  } else {
    log::debug("Method " + event + " with args " + argumentsText(arguments) + " does not exist");
  }
}

}  // namespace korvella::chime
