/*
 * Gives the call records their text names, parses, copies and converts them. Gateway JSON becomes
 * an `Attendee`, which `fromAttendee` flattens into a `CallParticipant` for the session's
 * participant list; `toAttendeeModel` leads back to an attendee record. The flat fields win on the
 * way back, while the stored attendee copy supplies the kind and whatever the flat record lacks.
 * Changes are made on a copy that is returned, so earlier snapshots keep their values. Functions
 * here hold no shared state, but copied attendees share their media resources through shared
 * pointers.
 */
#include "video_room/src/domain/call_session.h"

#include "extensions/src/logger.h"

namespace korvella::video_room {

// The switch has no default, so compilers that check enum switches can warn when a new state lacks
// a text. The empty text after it is reached for a value outside the enumerators.
const char* name(CallLifecycleState v) {
  switch (v) {
    case CallLifecycleState::idle:
      return "idle";
    case CallLifecycleState::preparing:
      return "preparing";
    case CallLifecycleState::joining:
      return "joining";
    case CallLifecycleState::joined:
      return "joined";
    case CallLifecycleState::reconnecting:
      return "reconnecting";
    case CallLifecycleState::leaving:
      return "leaving";
    case CallLifecycleState::ended:
      return "ended";
    case CallLifecycleState::failed:
      return "failed";
  }
  return "";
}

const char* name(CallScenario v) {
  switch (v) {
    case CallScenario::directMessage:
      return "directMessage";
    case CallScenario::group:
      return "group";
    case CallScenario::channel:
      return "channel";
  }
  return "";
}

// A two-way test: whatever is not janus reads as chime, so a third engine would need its own
// branch here.
const char* name(EngineKind v) { return v == EngineKind::janus ? "janus" : "chime"; }

const char* name(LeavingReason v) {
  switch (v) {
    case LeavingReason::displace:
      return "displace";
    case LeavingReason::endCall:
      return "endCall";
    case LeavingReason::hangUp:
      return "hangUp";
    case LeavingReason::kicked:
      return "kicked";
    case LeavingReason::logout:
      return "logout";
    case LeavingReason::networkIssues:
      return "networkIssues";
    case LeavingReason::notificationEnd:
      return "notificationEnd";
  }
  return "";
}

const char* name(ParticipantClientType v) { return v == ParticipantClientType::pc ? "pc" : "mobile"; }

std::string toString(CallLifecycleState v) { return std::string("CallLifecycleState.") + name(v); }
std::string toString(CallScenario v) { return std::string("CallScenario.") + name(v); }
std::string toString(EngineKind v) { return std::string("EngineKind.") + name(v); }
std::string toString(LeavingReason v) { return std::string("LeavingReason.") + name(v); }
std::string toString(ParticipantClientType v) { return std::string("ParticipantClientType.") + name(v); }

// The parser below compares against these texts, so changing one alters both what is sent and what
// is accepted from peers.
const char* clientType(ParticipantClientType v) { return v == ParticipantClientType::pc ? "pc" : "mobile"; }

std::optional<ParticipantClientType> participantClientTypeFromWire(const Json& value) {
  // Checked first because taking a string reference from a JSON value of another type raises;
  // null, numbers and objects give none instead.
  if (!value.is_string()) return std::nullopt;
  const std::string& text = value.get_ref<const std::string&>();
  // The match is exact and case-sensitive: "pc" is found, "PC" gives none. A new client type must
  // be added to this list to be recognised.
  for (auto t : {ParticipantClientType::pc, ParticipantClientType::mobile})
    if (text == clientType(t)) return t;
  return std::nullopt;
}

namespace {
constexpr std::string_view kContentSuffix = "#content";
}

// The suffix is turned into a string first because `std::string` has no `+` with a string view
// before C++26.
std::string makeContentAttendeeId(const std::string& id) { return id + std::string(kContentSuffix); }

bool isContentAttendeeId(const std::string& id) { return id.find(kContentSuffix) != std::string::npos; }

// "abc#content" has 11 characters and the suffix 8, so the first 3, "abc", remain. The check
// before the cut also keeps the subtraction from wrapping below zero on an id shorter than the
// suffix.
std::optional<std::string> ownerIdFromContentAttendeeId(const std::string& id) {
  if (!isContentAttendeeId(id)) return std::nullopt;
  return id.substr(0, id.size() - kContentSuffix.size());
}

// An empty change keeps the current value, so an audio route once set can be replaced here but not
// reset to none.
DeviceState DeviceState::copyWith(const Changes& c) const {
  DeviceState d = *this;
  if (c.microphoneEnabled) d.microphoneEnabled = *c.microphoneEnabled;
  if (c.cameraEnabled) d.cameraEnabled = *c.cameraEnabled;
  if (c.screenShareEnabled) d.screenShareEnabled = *c.screenShareEnabled;
  if (c.screenShareInitiating) d.screenShareInitiating = *c.screenShareInitiating;
  if (c.pushToTalkEnabled) d.pushToTalkEnabled = *c.pushToTalkEnabled;
  if (c.pushToTalkActive) d.pushToTalkActive = *c.pushToTalkActive;
  if (c.audioOutputRoute) d.audioOutputRoute = *c.audioOutputRoute;
  return d;
}

// ---- Failures ----

std::string errorText(std::exception_ptr error) { return error ? log::errorText(error) : std::string("null"); }

// Both branches yield a `std::string`, which selects the text constructor below rather than this
// one again. The raised error itself is stored afterwards, since a delegating constructor cannot
// initialise members.
CallFailure::CallFailure(std::string c, std::string m, std::exception_ptr raised)
    : CallFailure(std::move(c), std::move(m), raised ? errorText(raised) : std::string("null")) {
  cause = raised;
}

CallFailure::CallFailure(std::string c, std::string m, std::string text)
    : code(std::move(c)), message(std::move(m)), causeText(std::move(text)) {
  // Composed from the members because the parameters have already been moved from. It is stored,
  // not built on demand, since `what` hands out a pointer that must stay valid as long as the
  // exception; later changes to the public fields do not reach it.
  text_ = "CallFailure(code: " + code + ", message: " + message + ", cause: " + causeText + ")";
}

// ---- The gateway attendee ----

Attendee::Attendee(RoomMember member, std::string attendeeId, AttendeeArgs a)
    : AttendeeModel(std::move(attendeeId), std::move(member),
                    chime::AttendeeModelArgs{a.talking, a.mute, a.deafen, a.publisher, a.facingMode, a.rotation,
                                             a.externals, std::nullopt, a.joined}),
      talkingTime(a.talkingTime),
      handleId(a.handleId),
      mediaStream(std::move(a.mediaStream)),
      connection(std::move(a.connection)),
      isJoining(a.isJoining),
      clientType(a.clientType) {}

namespace {

constexpr std::int64_t kSecondsLimit = 10000000000;  // ten digits: a time in seconds

// Lenient on purpose of the result: a missing key, null, 1 or "true" all read as false and raise
// nothing.
bool optionalBool(const Json& json, const char* key) {
  auto it = json.find(key);
  return it != json.end() && it->is_boolean() && it->get<bool>();
}

// The reference points into `json`, so the record must outlive its use; a temporary record would
// leave it dangling.
const std::string& requiredText(const Json& json, const char* key) {
  auto it = json.find(key);
  if (it == json.end() || !it->is_string()) throw chime::ChimeRecordError(key, "required text is missing");
  return it->get_ref<const std::string&>();
}

}  // namespace

// Only the id and the display text are required, and their absence raises. An optional field that
// is missing or of the wrong JSON type leaves the default from `AttendeeArgs`.
Attendee Attendee::fromJson(const Json& json) {
  if (!json.is_object()) throw chime::ChimeRecordError("id", "the record is not an object");
  const std::string id = requiredText(json, "id");
  Json display;
  try {
    // Only the parsing is guarded here. The display's own fields are read at the end, outside this
    // block, so an error from there reaches the caller unchanged.
    display = Json::parse(requiredText(json, "display"));
  } catch (const Json::exception&) {
    throw chime::ChimeRecordError("display", "not JSON of a display record");
  }
  AttendeeArgs a;
  a.talking = optionalBool(json, "talking");
  if (auto it = json.find("talkingTime"); it != json.end() && it->is_number_integer())
    a.talkingTime = std::chrono::system_clock::time_point(std::chrono::milliseconds(it->get<std::int64_t>()));
  a.mute = optionalBool(json, "mute");
  a.deafen = optionalBool(json, "deafen");
  a.publisher = optionalBool(json, "publisher");
  if (auto it = json.find("fm"); it != json.end() && it->is_string())
    a.facingMode = chime::facingModeFromWire(it->get<std::string>()).value_or(FacingMode::user);
  if (auto it = json.find("rot"); it != json.end()) a.rotation = chime::normalizeRotation(*it);
  if (auto it = json.find("client_type"); it != json.end()) a.clientType = participantClientTypeFromWire(*it);
  if (auto it = json.find("externals"); it != json.end() && it->is_object())
    a.externals = AttendeeExternals::fromJson(*it);
  if (auto it = json.find("joined"); it != json.end() && it->is_number_integer()) {
    const std::int64_t joined = it->get<std::int64_t>();
    // Brings both units to milliseconds: 1700000000 is under the limit and becomes 1700000000000,
    // while 1700000000000 is above it and stays as it is.
    a.joined = joined <= kSecondsLimit ? joined * 1000 : joined;
  }
  return Attendee(RoomMember::fromJson(display), id, std::move(a));
}

// The changes are optionals around values that may themselves be empty: an unset outer one keeps
// the field, a set one holding nothing clears it. Replacing a stream or connection here drops this
// copy's reference without disposing the resource.
Attendee Attendee::copyWith(const GatewayChanges& c) const {
  Attendee copy(*this);
  copy.applyChanges(c.base);
  if (c.talkingTime) copy.talkingTime = *c.talkingTime;
  if (c.handleId) copy.handleId = *c.handleId;
  if (c.mediaStream) copy.mediaStream = *c.mediaStream;
  if (c.connection) copy.connection = *c.connection;
  if (c.isJoining) copy.isJoining = *c.isJoining;
  return copy;
}

// Copies and clones share these resources, so disposing here ends them for every record that holds
// the same pointers. Both pointers are emptied afterwards, which makes a second call on this
// record do nothing.
void Attendee::disposeRtc() {
  if (connection) connection->dispose();
  if (mediaStream) mediaStream->dispose();
  connection.reset();
  mediaStream.reset();
}

// ---- Participants ----

CallParticipant CallParticipant::fromAttendee(const AttendeeModel& attendee,
                                              std::optional<ParticipantClientType> given) {
  // The copy keeps the kind (and so the gateway's stream, connection and client type, or the meeting's tile).
  std::shared_ptr<AttendeeModel> copy = attendee.clone();
  copy->rotation = chime::normalizeRotation(static_cast<std::int64_t>(attendee.rotation));
  CallParticipant p;
  p.id = attendee.id;
  p.userId = attendee.display.userId;
  p.name = attendee.display.name;
  p.avatar = attendee.display.avatar;
  // Filled by position in the order `CallMediaState` declares its members; the first three share a
  // type, so a swap would still compile.
  p.media = {attendee.externals.microphone, attendee.externals.camera, attendee.externals.pushToTalk, attendee.talking};
  p.mute = attendee.mute;
  p.deafen = attendee.deafen;
  p.publisher = attendee.publisher;
  p.joined = attendee.joined;
  p.facingMode = attendee.facingMode;
  p.rotation = attendee.rotation;
  p.clientType = given;
  // A client type given by the caller wins. Otherwise it is taken from a gateway attendee, and
  // stays empty for any other kind.
  if (!given)
    if (const auto* gateway = dynamic_cast<const Attendee*>(&attendee)) p.clientType = gateway->clientType;
  p.attendee = std::move(copy);
  return p;
}

std::shared_ptr<AttendeeModel> CallParticipant::toAttendeeModel() const {
  // Without a stored copy a plain `AttendeeModel` is built, so the result has no gateway fields. A
  // missing avatar becomes an empty text, as the display record holds no optional one.
  std::shared_ptr<AttendeeModel> out =
      attendee ? attendee->clone() : std::make_shared<AttendeeModel>(id, RoomMember{userId, name, avatar.value_or("")});
  AttendeeExternals externals = out->externals.copyWith(media.camera, media.microphone, media.pushToTalk);
  out->display = RoomMember{userId, name, avatar.value_or("")};
  out->talking = media.talking;
  out->mute = mute;
  out->deafen = deafen;
  out->publisher = publisher;
  out->facingMode = facingMode;
  out->joined = joined;
  out->rotation = chime::normalizeRotation(static_cast<std::int64_t>(rotation));
  out->externals = externals;
  return out;
}

// ---- The session ----

CallSessionState CallSessionState::copyWith(Changes c) const {
  // A new participant list is moved in, never copied over the old one.
  CallSessionState s;
  // The new record starts from defaults, not from a copy of this one, so that an old participant
  // list about to be replaced is not copied. A field added to the session must therefore be listed
  // here too, or every change would silently reset it.
  s.lifecycle = lifecycle;
  s.scenario = scenario;
  s.engineKind = engineKind;
  s.roomId = roomId;
  s.localParticipantId = localParticipantId;
  // `Changes` has no entry for this field, so it is carried over through every copy.
  s.externalMeetingId = externalMeetingId;
  if (!c.participants) s.participants = participants;
  s.deviceState = deviceState;
  s.permissionState = permissionState;
  s.networkState = networkState;
  s.uiFlags = uiFlags;
  s.lastFailure = lastFailure;
  s.isStopCallAudio = isStopCallAudio;
  s.contentSharePaused = contentSharePaused;
  s.recentLocalLeave = recentLocalLeave;
  if (c.lifecycle) s.lifecycle = *c.lifecycle;
  if (c.scenario) s.scenario = *c.scenario;
  if (c.engineKind) s.engineKind = *c.engineKind;
  if (c.roomId) s.roomId = std::move(*c.roomId);
  if (c.localParticipantId) s.localParticipantId = std::move(c.localParticipantId);
  if (c.participants) s.participants = std::move(*c.participants);
  if (c.deviceState) s.deviceState = *c.deviceState;
  if (c.permissionState) s.permissionState = *c.permissionState;
  if (c.networkState) s.networkState = *c.networkState;
  if (c.uiFlags) s.uiFlags = *c.uiFlags;
  // The clear flag exists because an empty optional means "keep"; it wins when a new failure is
  // given as well. The recent local leave below follows the same rule.
  if (c.clearFailure)
    s.lastFailure.reset();
  else if (c.lastFailure)
    s.lastFailure = std::move(c.lastFailure);
  if (c.isStopCallAudio) s.isStopCallAudio = *c.isStopCallAudio;
  // Replaces the whole map and merges nothing: a caller changing one attendee's flag must pass the
  // other entries along.
  if (c.contentSharePaused) s.contentSharePaused = std::move(*c.contentSharePaused);
  if (c.clearRecentLocalLeave)
    s.recentLocalLeave.reset();
  else if (c.recentLocalLeave)
    s.recentLocalLeave = std::move(c.recentLocalLeave);
  return s;
}

}  // namespace korvella::video_room
