#include "video_room/src/gateway/signaling_messages.h"

#include <algorithm>
#include <array>
#include <functional>
#include <utility>

namespace korvella::video_room {

namespace {

template <class E, std::size_t N>
using WireTable = std::array<std::pair<E, const char*>, N>;

constexpr WireTable<SignalingAction, 12> kActions{{{SignalingAction::error, "error"},
                                                   {SignalingAction::success, "success"},
                                                   {SignalingAction::event, "event"},
                                                   {SignalingAction::timeout, "timeout"},
                                                   {SignalingAction::pong, "pong"},
                                                   {SignalingAction::media, "media"},
                                                   {SignalingAction::webrtcUp, "webrtcup"},
                                                   {SignalingAction::slowlink, "slowlink"},
                                                   {SignalingAction::trickle, "trickle"},
                                                   {SignalingAction::hangup, "hangup"},
                                                   {SignalingAction::detached, "detached"},
                                                   {SignalingAction::ack, "ack"}}};
constexpr WireTable<LeavingReason, 7> kReasons{{{LeavingReason::kicked, "kicked"},
                                                {LeavingReason::displace, "displaced"},
                                                {LeavingReason::hangUp, "hang_up"},
                                                {LeavingReason::networkIssues, "network_issues"},
                                                {LeavingReason::endCall, "end_call"},
                                                {LeavingReason::logout, "logout"},
                                                {LeavingReason::notificationEnd, "notification_end"}}};
constexpr WireTable<MuteDescription, 2> kDescriptions{
    {{MuteDescription::single, "single"}, {MuteDescription::group, "group"}}};

template <class E, std::size_t N>
const char* lookUp(const WireTable<E, N>& table, E value) {
  for (const auto& [v, text] : table)
    if (v == value) return text;
  return "";
}

template <class E, std::size_t N>
std::optional<E> fromWire(const WireTable<E, N>& table, const std::string& text) {
  for (const auto& [v, wire] : table)
    if (text == wire) return v;
  return std::nullopt;
}

// ---- readers ----

[[noreturn]] void fail(const char* key, const char* type, const std::string& problem) {
  throw SignalingFormatError(key, type, std::string("\"") + key + "\" of " + type + ": " + problem);
}

const Json* present(const Json& json, const char* key) {
  auto it = json.find(key);
  return it == json.end() || it->is_null() ? nullptr : &*it;
}

const Json& need(const Json& json, const char* key, const char* type) {
  const Json* value = present(json, key);
  if (!value) fail(key, type, "required key is missing");
  return *value;
}

std::int64_t asInt(const Json& v, const char* key, const char* type) {
  if (v.is_number_integer()) return v.get<std::int64_t>();
  if (v.is_number_float()) return static_cast<std::int64_t>(v.get<double>());
  fail(key, type, "not a number");
}

std::optional<std::int64_t> optInt(const Json& j, const char* key, const char* type) {
  const Json* v = present(j, key);
  return v ? std::optional(asInt(*v, key, type)) : std::nullopt;
}
std::int64_t reqInt(const Json& j, const char* key, const char* type) { return asInt(need(j, key, type), key, type); }

double reqDouble(const Json& j, const char* key, const char* type) {
  const Json& v = need(j, key, type);
  if (!v.is_number()) fail(key, type, "not a number");
  return v.get<double>();
}

std::string asString(const Json& v, const char* key, const char* type) {
  if (!v.is_string()) fail(key, type, "not a string");
  return v.get<std::string>();
}
std::optional<std::string> optString(const Json& j, const char* key, const char* type) {
  const Json* v = present(j, key);
  return v ? std::optional(asString(*v, key, type)) : std::nullopt;
}
std::string reqString(const Json& j, const char* key, const char* type) {
  return asString(need(j, key, type), key, type);
}

bool asBool(const Json& v, const char* key, const char* type) {
  if (!v.is_boolean()) fail(key, type, "not a bool");
  return v.get<bool>();
}
std::optional<bool> optBool(const Json& j, const char* key, const char* type) {
  const Json* v = present(j, key);
  return v ? std::optional(asBool(*v, key, type)) : std::nullopt;
}
bool reqBool(const Json& j, const char* key, const char* type) { return asBool(need(j, key, type), key, type); }

const Json* optObject(const Json& j, const char* key, const char* type) {
  const Json* v = present(j, key);
  if (v && !v->is_object()) fail(key, type, "not a map");
  return v;
}

std::vector<Attendee> attendeeList(const Json& v, const char* key, const char* type) {
  if (!v.is_array()) fail(key, type, "not a list");
  std::vector<Attendee> out;
  out.reserve(v.size());
  for (const Json& item : v) out.push_back(Attendee::fromJson(item));
  return out;
}
std::optional<std::vector<Attendee>> optAttendees(const Json& j, const char* key, const char* type) {
  const Json* v = present(j, key);
  return v ? std::optional(attendeeList(*v, key, type)) : std::nullopt;
}
std::vector<Attendee> reqAttendees(const Json& j, const char* key, const char* type) {
  return attendeeList(need(j, key, type), key, type);
}

template <class E, std::size_t N>
E wireEnum(const WireTable<E, N>& table, const Json& v, const char* key, const char* type) {
  const std::string text = asString(v, key, type);
  if (auto e = fromWire(table, text)) return *e;
  fail(key, type, "unknown value \"" + text + "\"");
}

std::optional<FacingMode> optFacingMode(const Json& j, const char* key, const char* type) {
  const Json* v = present(j, key);
  if (!v) return std::nullopt;
  const std::string text = asString(*v, key, type);
  if (auto mode = chime::facingModeFromWire(text)) return mode;
  fail(key, type, "unknown value \"" + text + "\"");
}

// ---- text forms ----

std::string text(const std::string& v) { return v; }
std::string text(bool v) { return v ? "true" : "false"; }
std::string text(std::int64_t v) { return std::to_string(v); }
std::string text(double v) {
  Json j = v;
  return j.dump();
}
std::string text(const Json& v) { return v.dump(); }
std::string text(FacingMode v) { return chime::toString(v); }
std::string text(LeavingReason v) { return "LeavingReason." + std::string(name(v)); }
std::string text(MuteDescription v) { return toString(v); }
std::string text(SignalingAction v) { return toString(v); }
std::string text(JanusPlugin v) { return toString(v); }
std::string text(const RoomMember& v) { return "RoomMember(" + v.toJson().dump() + ")"; }
std::string text(const Attendee& v) {
  Json j = v.toJson();
  if (v.clientType) j["client_type"] = clientType(*v.clientType);
  return "Attendee(" + j.dump() + ")";
}
template <class T>
requires requires(const T& t) { t.toString(); }
std::string text(const T& v) { return v.toString(); }
std::string text(const VideoRoomPluginData& v) { return toString(v); }
template <class T>
std::string text(const std::vector<T>& v) {
  std::string out = "[";
  for (std::size_t i = 0; i < v.size(); ++i) out += (i ? ", " : "") + text(v[i]);
  return out + "]";
}
template <class T>
std::string text(const std::optional<T>& v) {
  return v ? text(*v) : "null";
}

class TextForm {
 public:
  explicit TextForm(std::string name) : out_(std::move(name) + "(") {}
  template <class T>
  TextForm& operator()(const char* field, const T& value) {
    out_ += (first_ ? "" : ", ") + std::string(field) + ": " + text(value);
    first_ = false;
    return *this;
  }
  std::string str() const { return out_ + ")"; }

 private:
  std::string out_;
  bool first_ = true;
};

std::size_t hashText(const std::string& s) { return std::hash<std::string>{}(s); }

bool sameAttendee(const Attendee& a, const Attendee& b) {
  return a.sameFields(b) && a.clientType == b.clientType && a.talkingTime == b.talkingTime &&
         a.handleId == b.handleId && a.isJoining == b.isJoining;
}

bool sameOptionalAttendees(const std::optional<std::vector<Attendee>>& a,
                           const std::optional<std::vector<Attendee>>& b) {
  if (a.has_value() != b.has_value()) return false;
  return !a || sameAttendees(*a, *b);
}

// ---- the union's variants ----

constexpr const char* kUnion = "VideoRoomPluginData";

VideoRoomPluginConfigured readConfigured(const Json& j) {
  constexpr const char* t = "VideoRoomPluginConfigured";
  VideoRoomPluginConfigured r{reqString(j, "room", t),  reqString(j, "id", t), optInt(j, "error_code", t),
                              optString(j, "error", t), optBool(j, "mute", t), optFacingMode(j, "fm", t),
                              optInt(j, "rot", t),      std::nullopt};
  if (const Json* e = optObject(j, "externals", t)) r.externals = OptionalAttendeeExternals::fromJson(*e);
  return r;
}

VideoRoomPluginEvent readEvent(const Json& j) {
  constexpr const char* t = "VideoRoomPluginEvent";
  VideoRoomPluginEvent r;
  r.id = optString(j, "id", t);
  r.audioCodec = optString(j, "audio_codec", t);
  r.videoCodec = optString(j, "video_codec", t);
  r.publishers = optAttendees(j, "publishers", t);
  r.talking = optBool(j, "talking", t);
  if (const Json* joining = optObject(j, "joining", t)) r.joining = Attendee::fromJson(*joining);
  r.leaving = optString(j, "leaving", t);
  r.kicked = optString(j, "kicked", t);
  if (const Json* reason = present(j, "reason")) {
    // The empty text is the gateway's "no reason".
    if (!(reason->is_string() && reason->get_ref<const std::string&>().empty()))
      r.leavingReason = wireEnum(kReasons, *reason, "reason", t);
  }
  r.deviceId = optString(j, "device_id", t);
  r.mute = optBool(j, "mute", t);
  r.deafen = optBool(j, "deafen", t);
  if (const Json* desc = present(j, "desc")) r.muteDescription = wireEnum(kDescriptions, *desc, "desc", t);
  r.errorCode = optInt(j, "error_code", t);
  r.error = optString(j, "error", t);
  return r;
}

VideoRoomCreated readCreated(const Json& j) {
  constexpr const char* t = "VideoRoomCreated";
  return {optString(j, "room", t), optBool(j, "permanent", t), optInt(j, "error_code", t), optString(j, "error", t)};
}

VideoRoomJoined readJoined(const Json& j) {
  constexpr const char* t = "VideoRoomJoined";
  return {reqString(j, "room", t),    reqString(j, "description", t),  reqString(j, "id", t),
          optInt(j, "private_id", t), reqAttendees(j, "attendees", t), reqAttendees(j, "publishers", t),
          reqInt(j, "joined", t)};
}

VideoRoomPluginAttached readAttached(const Json& j) {
  constexpr const char* t = "VideoRoomPluginAttached";
  VideoRoomPluginAttached r{reqString(j, "room", t),
                            reqString(j, "id", t),
                            reqBool(j, "video", t),
                            reqBool(j, "deafen", t),
                            reqBool(j, "mute", t),
                            std::nullopt,
                            RoomMember{}};
  if (const Json* e = optObject(j, "externals", t)) r.externals = *e;
  const std::string display = reqString(j, "display", t);
  try {
    r.display = RoomMember::fromJson(Json::parse(display));
  } catch (const Json::exception&) {
    fail("display", t, "not JSON of a display record");
  }
  return r;
}

template <class T>
T readTalking(const Json& j, const char* t) {
  return {reqString(j, "room", t), reqString(j, "id", t), reqDouble(j, "audio-level-dBov-avg", t)};
}

struct VariantText {
  std::string operator()(const VideoRoomPluginConfigured& r) const {
    return TextForm("VideoRoomPluginData.configured")("room", r.room)("id", r.id)("errorCode", r.errorCode)(
               "error", r.error)("mute", r.mute)("facingMode", r.facingMode)("rotation", r.rotation)("externals",
                                                                                                     r.externals)
        .str();
  }
  std::string operator()(const VideoRoomPluginEvent& r) const {
    return TextForm("VideoRoomPluginData.event")("id", r.id)("audioCodec", r.audioCodec)("videoCodec", r.videoCodec)(
               "publishers", r.publishers)("talking", r.talking)("joining", r.joining)("leaving", r.leaving)(
               "kicked", r.kicked)("leavingReason", r.leavingReason)("deviceId", r.deviceId)("mute", r.mute)(
               "deafen", r.deafen)("muteDescription", r.muteDescription)("errorCode", r.errorCode)("error", r.error)
        .str();
  }
  std::string operator()(const VideoRoomCreated& r) const {
    return TextForm("VideoRoomPluginData.created")("room", r.room)("permanent", r.permanent)("errorCode", r.errorCode)(
               "error", r.error)
        .str();
  }
  std::string operator()(const VideoRoomJoined& r) const {
    return TextForm("VideoRoomPluginData.joined")("room", r.room)("description", r.description)("id", r.id)(
               "privateId", r.privateId)("attendees", r.attendees)("publishers", r.publishers)("joined", r.joined)
        .str();
  }
  std::string operator()(const VideoRoomSlowLink& r) const {
    return TextForm("VideoRoomPluginData.slowLink")("currentBitrate", r.currentBitrate).str();
  }
  std::string operator()(const VideoRoomPluginAttached& r) const {
    return TextForm("VideoRoomPluginData.attached")("room", r.room)("id", r.id)("video", r.video)("deafen", r.deafen)(
               "mute", r.mute)("externals", r.externals)("display", r.display)
        .str();
  }
  std::string operator()(const VideoRoomTalking& r) const {
    return TextForm("VideoRoomPluginData.talking")("room", r.room)("id", r.id)("audioLevelDBovAvg", r.audioLevelDBovAvg)
        .str();
  }
  std::string operator()(const VideoRoomStoppedTalking& r) const {
    return TextForm("VideoRoomPluginData.stoppedTalking")("room", r.room)("id", r.id)("audioLevelDBovAvg",
                                                                                      r.audioLevelDBovAvg)
        .str();
  }
  std::string operator()(const VideoRoomParticipants& r) const {
    return TextForm("VideoRoomPluginData.participants")("participants", r.participants).str();
  }
  std::string operator()(const VideoRoomDestroyed& r) const {
    return TextForm("VideoRoomPluginData.destroyed")("room", r.room)("videoroom", r.videoroom).str();
  }
};

}  // namespace

// ---- enumerations ----

const char* wireValue(SignalingAction value) { return lookUp(kActions, value); }
const char* wireValue(JanusPlugin) { return "janus.plugin.videoroom"; }
const char* wireValue(MuteDescription value) { return lookUp(kDescriptions, value); }
const char* wireValue(LeavingReason value) { return lookUp(kReasons, value); }
const char* name(StreamType value) { return value == StreamType::publisher ? "publisher" : "subscriber"; }

std::string toString(SignalingAction value) {
  static constexpr std::array<const char*, 12> names{"error",    "success",  "event",   "timeout", "pong",     "media",
                                                     "webrtcUp", "slowlink", "trickle", "hangup",  "detached", "ack"};
  return std::string("SignalingAction.") + names[static_cast<std::size_t>(value)];
}
std::string toString(JanusPlugin) { return "JanusPlugin.videoRoom"; }
std::string toString(StreamType value) { return std::string("StreamType.") + name(value); }
std::string toString(MuteDescription value) { return std::string("MuteDescription.") + wireValue(value); }
std::string toString(RoomError value) {
  static constexpr std::array<const char*, 3> names{"failed", "noNet", "roomFull"};
  return std::string("RoomError.") + names[static_cast<std::size_t>(value)];
}

// ---- records ----

JanusError JanusError::fromJson(const Json& json) { return JanusError(reqInt(json, "code", "JanusError")); }
std::size_t JanusError::hash() const { return hashText(toString()); }

Jsep Jsep::fromJson(const Json& json) { return {reqString(json, "type", "Jsep"), reqString(json, "sdp", "Jsep")}; }
std::string Jsep::toString() const { return TextForm("Jsep")("type", type)("sdp", sdp).str(); }
std::size_t Jsep::hash() const { return hashText(toString()); }

CreateSessionResult CreateSessionResult::fromJson(const Json& json) {
  return {reqInt(json, "id", "CreateSessionResult")};
}
std::string CreateSessionResult::toString() const { return TextForm("CreateSessionResult")("id", id).str(); }
std::size_t CreateSessionResult::hash() const { return hashText(toString()); }

OptionalAttendeeExternals OptionalAttendeeExternals::fromJson(const Json& json) {
  constexpr const char* t = "OptionalAttendeeExternals";
  return {optBool(json, "microphone", t), optBool(json, "camera", t), optBool(json, "push_to_talk", t)};
}
Json OptionalAttendeeExternals::toJson() const {
  auto value = [](const std::optional<bool>& v) { return v ? Json(*v) : Json(nullptr); };
  return Json{{"microphone", value(microphone)}, {"camera", value(camera)}, {"push_to_talk", value(pushToTalk)}};
}
std::string OptionalAttendeeExternals::toString() const {
  return TextForm("OptionalAttendeeExternals")("microphone", microphone)("camera", camera)("pushToTalk", pushToTalk)
      .str();
}
std::size_t OptionalAttendeeExternals::hash() const { return hashText(toString()); }

bool sameAttendees(const std::vector<Attendee>& a, const std::vector<Attendee>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), sameAttendee);
}

bool VideoRoomPluginEvent::operator==(const VideoRoomPluginEvent& o) const {
  const bool sameJoining =
      joining.has_value() == o.joining.has_value() && (!joining || sameAttendee(*joining, *o.joining));
  return id == o.id && audioCodec == o.audioCodec && videoCodec == o.videoCodec &&
         sameOptionalAttendees(publishers, o.publishers) && talking == o.talking && sameJoining &&
         leaving == o.leaving && kicked == o.kicked && leavingReason == o.leavingReason && deviceId == o.deviceId &&
         mute == o.mute && deafen == o.deafen && muteDescription == o.muteDescription && errorCode == o.errorCode &&
         error == o.error;
}

bool VideoRoomJoined::operator==(const VideoRoomJoined& o) const {
  return room == o.room && description == o.description && id == o.id && privateId == o.privateId &&
         sameAttendees(attendees, o.attendees) && sameAttendees(publishers, o.publishers) && joined == o.joined;
}

VideoRoomPluginData videoRoomPluginDataFromJson(const Json& json) {
  if (!json.is_object()) fail("videoroom", kUnion, "not a map");
  const Json* kind = present(json, "videoroom");
  const std::string value = kind && kind->is_string() ? kind->get<std::string>() : (kind ? kind->dump() : "null");
  if (value == "configured") return readConfigured(json);
  if (value == "event") return readEvent(json);
  if (value == "created") return readCreated(json);
  if (value == "joined") return readJoined(json);
  if (value == "slow_link") return VideoRoomSlowLink{optInt(json, "current-bitrate", "VideoRoomSlowLink").value_or(0)};
  if (value == "attached") return readAttached(json);
  if (value == "talking") return readTalking<VideoRoomTalking>(json, "VideoRoomTalking");
  if (value == "stopped_talking") return readTalking<VideoRoomStoppedTalking>(json, "VideoRoomStoppedTalking");
  if (value == "participants")
    return VideoRoomParticipants{reqAttendees(json, "participants", "VideoRoomParticipants")};
  if (value == "destroyed")
    return VideoRoomDestroyed{reqString(json, "room", "VideoRoomDestroyed"),
                              optString(json, "videoroom", "VideoRoomDestroyed")};
  throw SignalingFormatError("videoroom", kUnion, "Invalid union type \"" + value + "\"!");
}

std::string toString(const VideoRoomPluginData& data) { return std::visit(VariantText{}, data); }
std::size_t hashOf(const VideoRoomPluginData& data) { return hashText(toString(data)); }

PluginData PluginData::fromJson(const Json& json) {
  constexpr const char* t = "PluginData";
  if (!json.is_object()) fail("plugin", t, "not a map");
  if (reqString(json, "plugin", t) != wireValue(JanusPlugin::videoRoom)) fail("plugin", t, "unknown plugin");
  const Json& data = need(json, "data", t);
  if (!data.is_object()) fail("data", t, "not a map");
  return {JanusPlugin::videoRoom, videoRoomPluginDataFromJson(data)};
}
std::string PluginData::toString() const { return TextForm("PluginData")("plugin", plugin)("data", data).str(); }
std::size_t PluginData::hash() const { return hashText(toString()); }

JanusSignalingResponse JanusSignalingResponse::fromJson(const Json& json) {
  constexpr const char* t = "JanusSignalingResponse";
  if (!json.is_object()) fail("janus", t, "not a map");
  JanusSignalingResponse r;
  if (const Json* p = optObject(json, "plugindata", t)) r.pluginData = PluginData::fromJson(*p);
  if (const Json* d = optObject(json, "data", t)) r.data = *d;
  r.transaction = optString(json, "transaction", t);
  if (const Json* j = optObject(json, "jsep", t)) r.jsep = Jsep::fromJson(*j);
  r.janus = wireEnum(kActions, need(json, "janus", t), "janus", t);
  r.sessionId = optInt(json, "session_id", t);
  r.sender = optInt(json, "sender", t);
  if (const Json* e = optObject(json, "error", t)) r.error = JanusError::fromJson(*e);
  return r;
}
std::string JanusSignalingResponse::toString() const {
  return TextForm("JanusSignalingResponse")("pluginData", pluginData)("data", data)("transaction", transaction)(
             "jsep", jsep)("janus", janus)("sessionId", sessionId)("sender", sender)("error", error)
      .str();
}
std::size_t JanusSignalingResponse::hash() const { return hashText(toString()); }

}  // namespace korvella::video_room
