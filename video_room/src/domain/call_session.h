// The immutable description of the current call as the rest of the client sees it: lifecycle, local devices,
// participants and failure, the enumerations that name scenarios, engines and client types, and the gateway
// engine's attendee record (kept here so that the session records and the engine contract need no cycle).
// Every change is a new record made with `copyWith`; session records have no equality, so each new one counts
// as a change for watchers.
#pragma once

#include <chrono>
#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "business_layer/src/providers/call/leaving_reason.h"
#include "chime_bridge/models/chime_models.h"

namespace korvella::video_room {

using chime::AttendeeExternals;
using chime::AttendeeModel;
using chime::FacingMode;
using chime::Json;
using chime::RoomMember;

enum class CallLifecycleState { idle, preparing, joining, joined, reconnecting, leaving, ended, failed };
enum class CallScenario { directMessage, group, channel };
enum class EngineKind { janus, chime };
enum class ParticipantClientType { pc, mobile };

const char* name(CallLifecycleState value);
const char* name(CallScenario value);
const char* name(EngineKind value);
const char* name(LeavingReason value);
const char* name(ParticipantClientType value);
// "CallLifecycleState.joined" and the like.
std::string toString(CallLifecycleState value);
std::string toString(CallScenario value);
std::string toString(EngineKind value);
std::string toString(LeavingReason value);
std::string toString(ParticipantClientType value);

// The text sent to and matched from peers: "pc", "mobile".
const char* clientType(ParticipantClientType value);
// The exact wire text of a string value; anything else gives none.
std::optional<ParticipantClientType> participantClientTypeFromWire(const Json& value);

// A user's screen share is a second attendee: the owner's id followed by "#content".
std::string makeContentAttendeeId(const std::string& id);
bool isContentAttendeeId(const std::string& id);
std::optional<std::string> ownerIdFromContentAttendeeId(const std::string& id);

struct DeviceState {
  bool microphoneEnabled = false;
  bool cameraEnabled = false;
  bool screenShareEnabled = false;
  bool screenShareInitiating = false;
  bool pushToTalkEnabled = false;
  bool pushToTalkActive = false;
  std::optional<std::string> audioOutputRoute;

  struct Changes {
    std::optional<bool> microphoneEnabled, cameraEnabled, screenShareEnabled, screenShareInitiating, pushToTalkEnabled,
        pushToTalkActive;
    std::optional<std::string> audioOutputRoute;
  };
  DeviceState copyWith(const Changes& changes) const;
  bool operator==(const DeviceState&) const = default;
};

struct NetworkState {
  bool isConnected = true;
  NetworkState copyWith(std::optional<bool> connected) const { return {connected.value_or(isConnected)}; }
  bool operator==(const NetworkState&) const = default;
};

struct NetworkReachability {
  bool isConnected = true;
};

struct PermissionSnapshot {
  bool microphoneGranted = false;
  bool cameraGranted = false;
};

// No fields: a fresh one tells watchers that the system grants may have changed.
struct PermissionState {};

struct CallUiFlags {
  bool first = true;
  std::optional<bool> second;
};

// A failure of a call, raised as an exception. Its text (`what`) is "CallFailure(code: …, message: …, cause: …)".
class CallFailure : public std::exception {
 public:
  CallFailure(std::string code, std::string message, std::exception_ptr cause = nullptr);
  CallFailure(std::string code, std::string message, std::string causeText);
  const char* what() const noexcept override { return text_.c_str(); }
  std::string code;
  std::string message;
  std::exception_ptr cause;  // the error as it was raised, if any
  std::string causeText;     // its text form, "null" without one

 private:
  std::string text_;
};

inline constexpr const char* kCallStartFailed = "call_start_failed";
inline constexpr const char* kChimeJoinFailed = "chime_join_failed";
inline constexpr const char* kChimeCallEndedDuringJoin = "chime_call_ended_during_join";
inline constexpr const char* kJanusJoinFailed = "janus_join_failed";

// The text form of any raised value: a `CallFailure` or other exception's `what`, else "unknown error".
std::string errorText(std::exception_ptr error);

struct CallMediaState {
  std::optional<bool> microphone;
  std::optional<bool> camera;
  std::optional<bool> pushToTalk;
  bool talking = false;
  bool operator==(const CallMediaState&) const = default;
};

// Opaque media resources of the gateway attendee (a received stream, a peer connection).
class RtcResource {
 public:
  virtual ~RtcResource() = default;
  virtual void dispose() = 0;
};

struct AttendeeArgs {
  bool talking = false;
  bool mute = false;
  bool deafen = false;
  bool publisher = false;
  FacingMode facingMode = FacingMode::user;
  std::int64_t rotation = 0;
  AttendeeExternals externals;
  std::int64_t joined = 0;
  std::optional<std::chrono::system_clock::time_point> talkingTime;
  std::optional<std::int64_t> handleId;
  std::shared_ptr<RtcResource> mediaStream;
  std::shared_ptr<RtcResource> connection;
  bool isJoining = false;
  std::optional<ParticipantClientType> clientType;
};

// The gateway engine's attendee.
class Attendee : public AttendeeModel {
 public:
  Attendee(RoomMember display, std::string id, AttendeeArgs args = {});
  // As the gateway lists participants; "display" is itself JSON text of the display record.
  static Attendee fromJson(const Json& json);
  std::shared_ptr<AttendeeModel> clone() const override { return std::make_shared<Attendee>(*this); }

  struct GatewayChanges {
    AttendeeModel::Changes base;
    std::optional<std::optional<std::chrono::system_clock::time_point>> talkingTime;
    std::optional<std::optional<std::int64_t>> handleId;
    std::optional<std::shared_ptr<RtcResource>> mediaStream;
    std::optional<std::shared_ptr<RtcResource>> connection;
    std::optional<bool> isJoining;
  };
  // The client type is always kept.
  Attendee copyWith(const GatewayChanges& changes) const;
  void disposeRtc();

  std::optional<std::chrono::system_clock::time_point> talkingTime;
  std::optional<std::int64_t> handleId;
  std::shared_ptr<RtcResource> mediaStream;
  std::shared_ptr<RtcResource> connection;
  bool isJoining = false;
  std::optional<ParticipantClientType> clientType;
};

struct CallParticipant {
  std::string id;
  std::string userId;
  std::string name;
  std::optional<std::string> avatar;
  CallMediaState media;
  bool mute = false;
  bool deafen = false;
  bool publisher = false;
  std::int64_t joined = 0;
  FacingMode facingMode = FacingMode::none;
  int rotation = 0;
  std::shared_ptr<const AttendeeModel> attendee;  // a private copy of the engine's record, of its kind
  std::optional<ParticipantClientType> clientType;

  // Field by field; the attendee copies by identity, so records of two snapshots differ.
  bool operator==(const CallParticipant&) const = default;

  static CallParticipant fromAttendee(const AttendeeModel& attendee,
                                      std::optional<ParticipantClientType> clientType = std::nullopt);
  // The record the older call screens read, of the same kind as the stored copy.
  std::shared_ptr<AttendeeModel> toAttendeeModel() const;
};

// Invited users whose call still rings: user id -> expiry, milliseconds since the epoch.
using PendingCalls = std::map<std::string, std::int64_t>;

struct RecentLocalLeave {
  std::string channelId;
  std::int64_t atMs = 0;  // wall clock
  bool operator==(const RecentLocalLeave&) const = default;
};

struct CallSessionState {
  CallLifecycleState lifecycle = CallLifecycleState::idle;
  CallScenario scenario = CallScenario::directMessage;
  EngineKind engineKind = EngineKind::janus;
  std::string roomId;
  std::optional<std::string> localParticipantId;
  std::optional<std::string> externalMeetingId;
  std::vector<CallParticipant> participants;
  DeviceState deviceState;
  PermissionState permissionState;
  NetworkState networkState;
  CallUiFlags uiFlags;
  std::optional<CallFailure> lastFailure;
  bool isStopCallAudio = true;
  std::map<std::string, bool> contentSharePaused;
  std::optional<RecentLocalLeave> recentLocalLeave;

  static CallSessionState idle() { return {}; }

  struct Changes {
    std::optional<CallLifecycleState> lifecycle;
    std::optional<CallScenario> scenario;
    std::optional<EngineKind> engineKind;
    std::optional<std::string> roomId;
    std::optional<std::string> localParticipantId;
    std::optional<std::vector<CallParticipant>> participants;
    std::optional<DeviceState> deviceState;
    std::optional<PermissionState> permissionState;
    std::optional<NetworkState> networkState;
    std::optional<CallUiFlags> uiFlags;
    std::optional<CallFailure> lastFailure;
    std::optional<bool> isStopCallAudio;
    std::optional<std::map<std::string, bool>> contentSharePaused;
    std::optional<RecentLocalLeave> recentLocalLeave;
    bool clearFailure = false;
    bool clearRecentLocalLeave = false;
  };
  CallSessionState copyWith(Changes changes) const;
};

}  // namespace korvella::video_room
