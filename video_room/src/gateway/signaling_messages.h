// The records an incoming gateway frame is read into: the envelope, its error, session description and plugin
// data, and the video-room plugin's union of answers and events. Readers take a decoded JSON object and throw
// (`SignalingFormatError`, or the attendee reader's `ChimeRecordError`) on a missing required key, a value of the
// wrong JSON type, an unknown enumeration text or union kind; nothing partial is returned. Integer keys accept any
// JSON number and keep its integer part. Every record compares field by field (lists in order), hashes its text
// form (which names the type and every field) and prints as `Name(field: value, ...)`.
#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "video_room/src/domain/call_session.h"

namespace korvella::video_room {

// A frame that does not fit its record. `key` names the JSON key, `type` the record being read.
class SignalingFormatError : public std::runtime_error {
 public:
  SignalingFormatError(std::string key, std::string type, const std::string& message)
      : std::runtime_error(message), key(std::move(key)), type(std::move(type)) {}
  std::string key;
  std::string type;
};

enum class SignalingAction {
  error,
  success,
  event,
  timeout,
  pong,
  media,
  webrtcUp,
  slowlink,
  trickle,
  hangup,
  detached,
  ack
};
enum class JanusPlugin { videoRoom };
enum class StreamType { publisher, subscriber };
enum class MuteDescription { single, group };
enum class RoomError { failed, noNet, roomFull };

const char* wireValue(SignalingAction value);  // "webrtcup", "slowlink", ...
const char* wireValue(JanusPlugin value);      // "janus.plugin.videoroom"
const char* wireValue(MuteDescription value);  // "single", "group"
const char* name(StreamType value);            // "publisher", "subscriber": the "ptype" of a join
// The "reason" of a leaving participant: "kicked", "displaced", "hang_up", ...
const char* wireValue(LeavingReason value);
// "SignalingAction.webrtcUp" and the like.
std::string toString(SignalingAction value);
std::string toString(JanusPlugin value);
std::string toString(StreamType value);
std::string toString(MuteDescription value);
std::string toString(RoomError value);

// The failure of a request the gateway answered with "error"; only its code is kept.
class JanusError : public std::exception {
 public:
  explicit JanusError(std::int64_t code) : code(code), text_(toString()) {}
  static JanusError fromJson(const Json& json);
  Json toJson() const { return Json{{"code", code}}; }
  std::string toString() const { return "JanusError(code: " + std::to_string(code) + ")"; }
  std::size_t hash() const;
  const char* what() const noexcept override { return text_.c_str(); }
  bool operator==(const JanusError& other) const { return code == other.code; }

  std::int64_t code;

 private:
  std::string text_;
};

// A request that got no answer in time; its message is the transaction id followed by " timeout".
class SignalingTimeoutError : public std::runtime_error {
 public:
  explicit SignalingTimeoutError(const std::string& transaction) : std::runtime_error(transaction + " timeout") {}
};

// A session description as the WebRTC layer takes it.
struct RtcSessionDescription {
  std::string sdp;
  std::string type;  // "offer", "answer"
  bool operator==(const RtcSessionDescription&) const = default;
};

struct Jsep {
  std::string type;
  std::string sdp;
  static Jsep fromJson(const Json& json);
  RtcSessionDescription intoSdp() const { return {sdp, type}; }
  std::string toString() const;
  std::size_t hash() const;
  bool operator==(const Jsep&) const = default;
};

struct CreateSessionResult {
  std::int64_t id = 0;
  static CreateSessionResult fromJson(const Json& json);
  std::string toString() const;
  std::size_t hash() const;
  bool operator==(const CreateSessionResult&) const = default;
};

// A participant's device flags as the gateway reports them after a configure.
struct OptionalAttendeeExternals {
  std::optional<bool> microphone;
  std::optional<bool> camera;
  std::optional<bool> pushToTalk;
  static OptionalAttendeeExternals fromJson(const Json& json);
  // All three keys, null where unset.
  Json toJson() const;
  std::string toString() const;
  std::size_t hash() const;
  bool operator==(const OptionalAttendeeExternals&) const = default;
};

// Attendee lists compare element by element, in order, over the fields the gateway sends.
bool sameAttendees(const std::vector<Attendee>& a, const std::vector<Attendee>& b);

struct VideoRoomPluginConfigured {
  std::string room;
  std::string id;
  std::optional<std::int64_t> errorCode;
  std::optional<std::string> error;
  std::optional<bool> mute;
  std::optional<FacingMode> facingMode;
  std::optional<std::int64_t> rotation;
  std::optional<OptionalAttendeeExternals> externals;
  bool operator==(const VideoRoomPluginConfigured&) const = default;
};

struct VideoRoomPluginEvent {
  std::optional<std::string> id;
  std::optional<std::string> audioCodec;
  std::optional<std::string> videoCodec;
  std::optional<std::vector<Attendee>> publishers;  // none when the key is missing, empty for []
  std::optional<bool> talking;
  std::optional<Attendee> joining;
  std::optional<std::string> leaving;
  std::optional<std::string> kicked;
  std::optional<LeavingReason> leavingReason;  // none also for the empty text
  std::optional<std::string> deviceId;
  std::optional<bool> mute;
  std::optional<bool> deafen;
  std::optional<MuteDescription> muteDescription;
  std::optional<std::int64_t> errorCode;
  std::optional<std::string> error;
  bool operator==(const VideoRoomPluginEvent& other) const;
};

struct VideoRoomCreated {
  std::optional<std::string> room;
  std::optional<bool> permanent;
  std::optional<std::int64_t> errorCode;
  std::optional<std::string> error;
  bool operator==(const VideoRoomCreated&) const = default;
};

struct VideoRoomJoined {
  std::string room;
  std::string description;
  std::string id;  // the own participant id
  std::optional<std::int64_t> privateId;
  std::vector<Attendee> attendees;
  std::vector<Attendee> publishers;
  std::int64_t joined = 0;  // seconds
  bool operator==(const VideoRoomJoined& other) const;
};

struct VideoRoomSlowLink {
  std::int64_t currentBitrate = 0;  // 0 when missing or null
  bool operator==(const VideoRoomSlowLink&) const = default;
};

struct VideoRoomPluginAttached {
  std::string room;
  std::string id;  // the subscribed feed
  bool video = false;
  bool deafen = false;
  bool mute = false;
  std::optional<Json> externals;  // as received
  RoomMember display;
  bool operator==(const VideoRoomPluginAttached&) const = default;
};

struct VideoRoomTalking {
  std::string room;
  std::string id;
  double audioLevelDBovAvg = 0;
  bool operator==(const VideoRoomTalking&) const = default;
};

struct VideoRoomStoppedTalking {
  std::string room;
  std::string id;
  double audioLevelDBovAvg = 0;
  bool operator==(const VideoRoomStoppedTalking&) const = default;
};

struct VideoRoomParticipants {
  std::vector<Attendee> participants;
  bool operator==(const VideoRoomParticipants& other) const { return sameAttendees(participants, other.participants); }
};

struct VideoRoomDestroyed {
  std::string room;
  std::optional<std::string> videoroom;
  bool operator==(const VideoRoomDestroyed&) const = default;
};

// Chosen by the "videoroom" text of the plugin's data, in this order.
using VideoRoomPluginData = std::variant<VideoRoomPluginConfigured, VideoRoomPluginEvent, VideoRoomCreated,
                                         VideoRoomJoined, VideoRoomSlowLink, VideoRoomPluginAttached, VideoRoomTalking,
                                         VideoRoomStoppedTalking, VideoRoomParticipants, VideoRoomDestroyed>;

// Any other "videoroom" value fails with `Invalid union type "<value>"!`.
VideoRoomPluginData videoRoomPluginDataFromJson(const Json& json);
// "VideoRoomPluginData.slowLink(currentBitrate: 0)" and the like.
std::string toString(const VideoRoomPluginData& data);
std::size_t hashOf(const VideoRoomPluginData& data);

struct PluginData {
  JanusPlugin plugin = JanusPlugin::videoRoom;
  VideoRoomPluginData data;
  static PluginData fromJson(const Json& json);
  std::string toString() const;
  std::size_t hash() const;
  bool operator==(const PluginData&) const = default;
};

// The envelope of every incoming frame.
struct JanusSignalingResponse {
  std::optional<PluginData> pluginData;
  std::optional<Json> data;  // an object
  std::optional<std::string> transaction;
  std::optional<Jsep> jsep;
  SignalingAction janus = SignalingAction::success;
  std::optional<std::int64_t> sessionId;
  std::optional<std::int64_t> sender;
  std::optional<JanusError> error;
  static JanusSignalingResponse fromJson(const Json& json);
  std::string toString() const;
  std::size_t hash() const;
  bool operator==(const JanusSignalingResponse&) const = default;
};

}  // namespace korvella::video_room
