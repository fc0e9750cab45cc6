#include "chime_bridge/src/platform/js_runtime_adapter.h"

#include <cmath>
#include <map>
#include <stdexcept>

namespace korvella::chime {

namespace {

std::string integerOf(const Json& value, const char* what) {
  if (value.is_number_integer()) return std::to_string(value.get<std::int64_t>());
  throw std::invalid_argument(std::string("Desktop JS bridge: ") + what + " is not an integer");
}

// A tile id given bare or as {"tileId": id}.
std::string tileIdOf(const Json& arguments) {
  if (arguments.is_object()) return integerOf(arguments.contains("tileId") ? arguments["tileId"] : Json(), "tileId");
  return integerOf(arguments, "tileId");
}

const Json& field(const Json& object, const char* key) {
  static const Json none;
  if (!object.is_object()) return none;
  const auto it = object.find(key);
  return it == object.end() ? none : *it;
}

std::string textOr(const Json& value, const char* fallback) {
  if (value.is_null()) return fallback;
  if (value.is_string()) return value.get<std::string>();
  return JsRuntimeAdapter::jsonText(value);
}

std::string sendMessageCall(const Json& arguments) {
  const Json& lifetime = field(arguments, "lifetimeMs");
  std::string lifetimeText = "undefined";
  if (lifetime.is_number_integer())
    lifetimeText = std::to_string(lifetime.get<std::int64_t>());
  else if (lifetime.is_number_float() && std::isfinite(lifetime.get<double>()))
    lifetimeText = std::to_string(static_cast<std::int64_t>(lifetime.get<double>()));
  return "window.chimeApp.sendMessage(" + JsRuntimeAdapter::jsonText(textOr(field(arguments, "topic"), "chat")) + ", " +
         JsRuntimeAdapter::jsonText(textOr(field(arguments, "message"), "")) + ", " + lifetimeText + ")";
}

}  // namespace

std::string JsRuntimeAdapter::jsonText(const Json& value) {
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<std::string> JsRuntimeAdapter::buildCall(const std::string& method, const Json& arguments) {
  static const std::map<std::string, std::string> fixed{
      {"manageAudioPermissions", "window.chimeApp.requestAudioPermissions()"},
      {"manageVideoPermissions", "window.chimeApp.requestVideoPermissions()"},
      {"stop", "window.chimeApp.leaveMeeting()"},
      {"leave", "window.chimeApp.leaveMeeting()"},
      {"mute", "window.chimeApp.setMute(true)"},
      {"unmute", "window.chimeApp.setMute(false)"},
      {"startLocalVideo", "window.chimeApp.setLocalVideo(true)"},
      {"stopLocalVideo", "window.chimeApp.setLocalVideo(false)"},
      {"switchCamera", "window.chimeApp.switchCamera()"},
      {"stopContentShare", "window.chimeApp.stopContentShare()"},
      {"initialAudioSelection", "window.chimeApp.initialAudioSelection()"},
      {"listAudioDevices", "window.chimeApp.listAudioDevices()"},
  };
  static const std::map<std::string, std::string> withJsonArgument{
      {"join", "joinMeeting"},
      {"startContentShare", "startContentShare"},
      {"changeContentShare", "changeContentShare"},
      {"updateAudioDevice", "updateAudioDevice"},
  };
  static const std::map<std::string, std::string> withTileId{
      {"pauseRemoteVideoTile", "pauseRemoteVideoTile"},
      {"resumeRemoteVideoTile", "resumeRemoteVideoTile"},
      {"stopFramePump", "stopFramePump"},
  };
  if (auto it = fixed.find(method); it != fixed.end()) return it->second;
  if (auto it = withJsonArgument.find(method); it != withJsonArgument.end())
    return "window.chimeApp." + it->second + "(" + jsonText(arguments) + ")";
  if (auto it = withTileId.find(method); it != withTileId.end())
    return "window.chimeApp." + it->second + "(" + tileIdOf(arguments) + ")";
  if (method == "sendMessage") return sendMessageCall(arguments);
  if (method == "startFramePump") {
    const Json& fps = field(arguments, "fps");
    return "window.chimeApp.startFramePump(" + integerOf(field(arguments, "tileId"), "tileId") + ", " +
           integerOf(field(arguments, "port"), "port") + ", " + (fps.is_null() ? "24" : integerOf(fps, "fps")) + ")";
  }
  return std::nullopt;
}

std::string JsRuntimeAdapter::wrapAsyncIife(const std::string& expression, const std::string& consoleText,
                                            bool defaultAnswer) {
  const std::string falsy = defaultAnswer ? "return {result: true, arguments: null, error: null};"
                                          : "return __chimeResult === undefined ? null : __chimeResult;";
  return "(async () => {\n"
         "  console.log(\"[wrapAsyncIife] Calling: \" + " +
         jsonText(consoleText) +
         ");\n"
         "  try {\n"
         "    const __chimeResult = await (" +
         expression +
         ");\n"
         "    console.log(\"[wrapAsyncIife] Got result:\", JSON.stringify(__chimeResult));\n"
         "    if (!__chimeResult) " +
         falsy +
         "\n"
         "    return __chimeResult;\n"
         "  } catch (e) {\n"
         "    console.error(\"[wrapAsyncIife] Error:\", e);\n"
         "    return {result: false, arguments: null, error: (e && e.message) ? e.message : String(e)};\n"
         "  }\n"
         "})()";
}

Json JsRuntimeAdapter::loggableArguments(const std::string& method, const Json& arguments) {
  if (method != "join" || !arguments.is_object()) return arguments;
  Json copy = arguments;
  copy.erase("JoinToken");
  return copy;
}

bool JsRuntimeAdapter::needsExplicitAnswer(const std::string& method) {
  return method == "manageAudioPermissions" || method == "manageVideoPermissions" || method == "join";
}

}  // namespace korvella::chime
