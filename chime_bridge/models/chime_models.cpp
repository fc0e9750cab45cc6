#include "chime_bridge/models/chime_models.h"

#include <charconv>
#include <cmath>

namespace korvella::chime {

namespace {

const Json& required(const Json& json, const char* key) {
  if (!json.is_object()) throw ChimeRecordError(key, "the record is not an object");
  auto it = json.find(key);
  if (it == json.end()) throw ChimeRecordError(key, "required key is missing");
  return *it;
}

std::string reqString(const Json& json, const char* key) {
  const Json& v = required(json, key);
  if (!v.is_string()) throw ChimeRecordError(key, "expected a text");
  return v.get<std::string>();
}

bool reqBool(const Json& json, const char* key) {
  const Json& v = required(json, key);
  if (!v.is_boolean()) throw ChimeRecordError(key, "expected a boolean");
  return v.get<bool>();
}

std::int64_t reqInt(const Json& json, const char* key) {
  const Json& v = required(json, key);
  if (!v.is_number_integer()) throw ChimeRecordError(key, "expected an integer");
  return v.get<std::int64_t>();
}

const Json& reqObject(const Json& json, const char* key) {
  const Json& v = required(json, key);
  if (!v.is_object()) throw ChimeRecordError(key, "expected an object");
  return v;
}

bool optBool(const Json& json, const char* key, bool fallback) {
  if (!json.is_object()) throw ChimeRecordError(key, "the record is not an object");
  auto it = json.find(key);
  if (it == json.end() || it->is_null()) return fallback;
  if (!it->is_boolean()) throw ChimeRecordError(key, "expected a boolean");
  return it->get<bool>();
}

std::int64_t optInt(const Json& json, const char* key, std::int64_t fallback) {
  auto it = json.find(key);
  if (it == json.end() || it->is_null()) return fallback;
  if (!it->is_number_integer()) throw ChimeRecordError(key, "expected an integer");
  return it->get<std::int64_t>();
}

}  // namespace

int normalizeRotation(std::int64_t degrees) {
  const std::int64_t r = ((degrees % 360) + 360) % 360;
  return (r == 0 || r == 90 || r == 180 || r == 270) ? static_cast<int>(r) : 0;
}

int normalizeRotation(const Json& value) {
  if (value.is_number_integer()) return normalizeRotation(value.get<std::int64_t>());
  if (value.is_number_float()) {
    const double d = value.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > 9.0e18) return 0;
    return normalizeRotation(static_cast<std::int64_t>(std::trunc(d)));
  }
  if (value.is_string()) {
    const std::string text = value.get<std::string>();
    std::int64_t parsed = 0;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    if (begin != end && *begin == '+') ++begin;
    auto [ptr, ec] = std::from_chars(begin, end, parsed);
    if (ec != std::errc() || ptr != end || begin == end) return 0;
    return normalizeRotation(parsed);
  }
  return 0;
}

const char* wireText(FacingMode mode) {
  switch (mode) {
    case FacingMode::none:
      return "NULL";
    case FacingMode::user:
      return "user";
    case FacingMode::environment:
      return "environment";
  }
  return "NULL";
}

bool mirrored(FacingMode mode) { return mode != FacingMode::environment; }

std::optional<FacingMode> facingModeFromWire(const std::string& text) {
  for (FacingMode m : {FacingMode::none, FacingMode::user, FacingMode::environment})
    if (text == wireText(m)) return m;
  return std::nullopt;
}

std::string toString(FacingMode mode) {
  switch (mode) {
    case FacingMode::none:
      return "FacingMode.none";
    case FacingMode::user:
      return "FacingMode.user";
    case FacingMode::environment:
      return "FacingMode.environment";
  }
  return {};
}

namespace {
const char* contentShareName(ContentShareState s) {
  switch (s) {
    case ContentShareState::started:
      return "started";
    case ContentShareState::stopped:
      return "stopped";
    case ContentShareState::failed:
      return "failed";
  }
  return "";
}
}  // namespace

std::optional<ContentShareState> contentShareStateFromValue(const Json& value) {
  if (value.is_null()) return std::nullopt;
  const std::string text = value.is_string() ? value.get<std::string>() : value.dump();
  for (auto s : {ContentShareState::started, ContentShareState::stopped, ContentShareState::failed})
    if (text == contentShareName(s)) return s;
  return std::nullopt;
}

std::string toString(ContentShareState state) { return std::string("ContentShareState.") + contentShareName(state); }

std::string toString(ChimeAudioDeviceType type) {
  switch (type) {
    case ChimeAudioDeviceType::bluetooth:
      return "ChimeAudioDeviceType.bluetooth";
    case ChimeAudioDeviceType::wiredHeadset:
      return "ChimeAudioDeviceType.wiredHeadset";
    case ChimeAudioDeviceType::other:
      return "ChimeAudioDeviceType.other";
    case ChimeAudioDeviceType::builtInSpeaker:
      return "ChimeAudioDeviceType.builtInSpeaker";
    case ChimeAudioDeviceType::builtInEarpiece:
      return "ChimeAudioDeviceType.builtInEarpiece";
  }
  return {};
}

std::string toString(VideoTileContentFit fit) {
  return fit == VideoTileContentFit::contain ? "VideoTileContentFit.contain" : "VideoTileContentFit.cover";
}

// ---- RoomMember, AttendeeExternals, VideoTileModel ----

RoomMember RoomMember::fromJson(const Json& json) {
  return {reqString(json, "user_id"), reqString(json, "name"), reqString(json, "avatar")};
}

Json RoomMember::toJson() const { return Json{{"user_id", userId}, {"name", name}, {"avatar", avatar}}; }

AttendeeExternals AttendeeExternals::fromJson(const Json& json) {
  return {optBool(json, "microphone", true), optBool(json, "camera", false), optBool(json, "push_to_talk", false)};
}

Json AttendeeExternals::toJson() const {
  return Json{{"microphone", microphone}, {"camera", camera}, {"push_to_talk", pushToTalk}};
}

AttendeeExternals AttendeeExternals::copyWith(std::optional<bool> cameraOn, std::optional<bool> microphoneOn,
                                              std::optional<bool> pushToTalkOn) const {
  return {microphoneOn.value_or(microphone), cameraOn.value_or(camera), pushToTalkOn.value_or(pushToTalk)};
}

VideoTileModel VideoTileModel::fromJson(const Json& json) {
  VideoTileModel t;
  t.tileId = reqInt(json, "tileId");
  t.videoStreamContentWidth = reqInt(json, "videoStreamContentWidth");
  t.videoStreamContentHeight = reqInt(json, "videoStreamContentHeight");
  t.isLocalTile = reqBool(json, "isLocalTile");
  t.isContent = reqBool(json, "isContent");
  auto active = json.find("isActive");
  t.isActive = !(active != json.end() && active->is_boolean() && !active->get<bool>());
  return t;
}

// ---- AttendeeModel ----

AttendeeModel::AttendeeModel(std::string attendeeId, RoomMember member, AttendeeModelArgs args)
    : id(std::move(attendeeId)),
      display(std::move(member)),
      talking(args.talking),
      mute(args.mute),
      deafen(args.deafen),
      publisher(args.publisher),
      facingMode(args.facingMode),
      rotation(normalizeRotation(args.rotation)),
      externals(args.externals),
      videoTile(std::move(args.videoTile)),
      joined(args.joined) {}

AttendeeModel AttendeeModel::fromJson(const Json& json) {
  AttendeeModelArgs args;
  const std::string id = reqString(json, "id");
  RoomMember display = RoomMember::fromJson(reqObject(json, "display"));
  args.talking = optBool(json, "talking", false);
  args.mute = optBool(json, "mute", false);
  args.deafen = optBool(json, "deafen", false);
  args.publisher = optBool(json, "publisher", false);
  auto fm = json.find("fm");
  if (fm != json.end() && fm->is_string())
    args.facingMode = facingModeFromWire(fm->get<std::string>()).value_or(FacingMode::none);
  auto rot = json.find("rot");
  args.rotation = rot == json.end() ? 0 : normalizeRotation(*rot);
  args.externals = AttendeeExternals::fromJson(reqObject(json, "externals"));
  args.joined = optInt(json, "joined", 0);
  return AttendeeModel(id, std::move(display), std::move(args));
}

Json AttendeeModel::toJson() const {
  return Json{{"id", id},
              {"display", display.toJson()},
              {"talking", talking},
              {"mute", mute},
              {"deafen", deafen},
              {"publisher", publisher},
              {"fm", wireText(facingMode)},
              {"rot", rotation},
              {"externals", externals.toJson()},
              {"joined", joined}};
}

void AttendeeModel::applyChanges(const Changes& c) {
  if (c.id) id = *c.id;
  if (c.display) display = *c.display;
  if (c.talking) talking = *c.talking;
  if (c.mute) mute = *c.mute;
  if (c.deafen) deafen = *c.deafen;
  if (c.publisher) publisher = *c.publisher;
  if (c.facingMode) facingMode = *c.facingMode;
  if (c.rotation) rotation = normalizeRotation(*c.rotation);
  if (c.externals) externals = *c.externals;
  if (c.videoTile) videoTile = *c.videoTile;
  if (c.joined) joined = *c.joined;
}

AttendeeModel AttendeeModel::copyWith(const Changes& changes) const {
  AttendeeModel copy(*this);
  copy.applyChanges(changes);
  return copy;
}

bool AttendeeModel::sameFields(const AttendeeModel& o) const {
  return id == o.id && display == o.display && talking == o.talking && mute == o.mute && deafen == o.deafen &&
         publisher == o.publisher && facingMode == o.facingMode && rotation == o.rotation && externals == o.externals &&
         videoTile == o.videoTile && joined == o.joined;
}

// ---- JoinInfo ----

MediaPlacement MediaPlacement::fromJson(const Json& json) {
  return {reqString(json, "audio_host_url"), reqString(json, "audio_fallback_url"), reqString(json, "signaling_url"),
          reqString(json, "turn_control_url")};
}

MeetingInfo MeetingInfo::fromJson(const Json& json) {
  return {reqString(json, "meeting_id"), reqString(json, "external_meeting_id"), reqString(json, "media_region"),
          MediaPlacement::fromJson(reqObject(json, "media_placement"))};
}

AttendeeInfo AttendeeInfo::fromJson(const Json& json) {
  return {reqString(json, "external_user_id"), reqString(json, "attendee_id"), reqString(json, "join_token")};
}

JoinInfo JoinInfo::fromJson(const Json& json) {
  JoinInfo info;
  info.meeting = MeetingInfo::fromJson(reqObject(json, "meeting"));
  info.attendee = AttendeeInfo::fromJson(reqObject(json, "attendee"));
  if (auto it = json.find("message_id"); it != json.end() && !it->is_null()) {
    if (!it->is_string()) throw ChimeRecordError("message_id", "expected a text");
    info.messageId = it->get<std::string>();
  }
  return info;
}

Json JoinInfo::toJson() const {
  const MediaPlacement& p = meeting.mediaPlacement;
  return Json{{"MeetingId", meeting.meetingId},         {"ExternalMeetingId", meeting.externalMeetingId},
              {"MediaRegion", meeting.mediaRegion},     {"AudioHostUrl", p.audioHostUrl},
              {"AudioFallbackUrl", p.audioFallbackUrl}, {"SignalingUrl", p.signalingUrl},
              {"TurnControlUrl", p.turnControlUrl},     {"ExternalUserId", attendee.externalUserId},
              {"AttendeeId", attendee.attendeeId},      {"JoinToken", attendee.joinToken}};
}

std::string JoinInfo::toString() const {
  return "JoinInfo(meetingId: " + meeting.meetingId + ", externalMeetingId: " + meeting.externalMeetingId +
         ", mediaRegion: " + meeting.mediaRegion + ", attendeeId: " + attendee.attendeeId +
         ", externalUserId: " + attendee.externalUserId + ", messageId: " + messageId.value_or("null") + ")";
}

// ---- Messages and devices ----

MessageModel MessageModel::fromJson(const Json& json) {
  MessageModel m;
  m.attendeeId = reqString(json, "attendeeId");
  m.externalUserId = reqString(json, "externalUserId");
  m.message = reqString(json, "message");
  m.topic = reqString(json, "topic");
  const Json& ts = required(json, "timestampMs");
  if (!ts.is_number()) throw ChimeRecordError("timestampMs", "expected a number");
  m.timestampMs = ts.get<double>();
  (void)optBool(json, "throttled", false);
  return m;
}

ChimeAudioDevice ChimeAudioDevice::fromMap(const Json& json) {
  const std::string code = reqString(json, "type");
  ChimeAudioDevice d;
  d.label = reqString(json, "label");
  if (code == "0")
    d.type = ChimeAudioDeviceType::bluetooth;
  else if (code == "1")
    d.type = ChimeAudioDeviceType::wiredHeadset;
  else if (code == "3")
    d.type = ChimeAudioDeviceType::builtInSpeaker;
  else if (code == "4")
    d.type = ChimeAudioDeviceType::builtInEarpiece;
  else
    d.type = ChimeAudioDeviceType::other;
  return d;
}

std::vector<ChimeAudioDevice> externalDevices(const std::vector<ChimeAudioDevice>& devices) {
  std::vector<ChimeAudioDevice> out;
  for (const auto& d : devices)
    if (d.type == ChimeAudioDeviceType::bluetooth || d.type == ChimeAudioDeviceType::wiredHeadset) out.push_back(d);
  return out;
}

}  // namespace korvella::chime
