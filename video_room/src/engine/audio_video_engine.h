// The one interface through which a call session drives a media engine (the meeting-service engine or the
// gateway engine), the records that cross it, the factory that picks one, and the per-room runtime record both
// rooms keep. The coordinator learns everything about the room from the engine's events and its snapshot.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <qcoro/qcorotask.h>

#include "chime_bridge/models/chime_models.h"
#include "video_room/src/engine/attendee_table.h"
#include "video_room/src/domain/broadcast.h"
#include "video_room/src/domain/call_session.h"
#include "video_room/src/logging/video_room_logger.h"

namespace korvella::video_room {

struct StreamProfile {
  int width = 1280;
  int height = 720;
  int maxBitrateKbps = 1000;
  int frameRate = 24;
  // 1000 kbit/s for a conversation, 250 inside a community.
  static StreamProfile forCommunity(bool hasCommunity) { return {1280, 720, hasCommunity ? 250 : 1000, 24}; }
};

// What a host may do to another participant of a meeting.
enum class HostAction { mute, deafen, kick };
inline const char* name(HostAction action) {
  return action == HostAction::kick ? "kick" : action == HostAction::deafen ? "deafen" : "mute";
}
// Whether the sender (its external user id) may act as host in this call; the session's owner decides.
using HostActionCheck = std::function<bool(const std::string& senderUserId, HostAction action)>;

struct EngineSessionConfig {
  EngineKind engineKind = EngineKind::chime;
  std::string channelId;
  std::string traceId;
  int maxPublishers = 0;
  std::optional<std::string> communityId;
  bool microphoneOn = true;
  bool cameraOn = false;
  bool pushToTalk = false;
  CallScenario scenario = CallScenario::directMessage;
  std::function<RoomMember()> getCurrentUser;
  std::function<QCoro::Task<chime::JoinInfo>()> resolveJoinInfo;
  std::optional<std::string> audioOutputRoute;
  StreamProfile streamProfile;
  HostActionCheck hostActionAllowed;  // empty: nobody may
};

struct CallStartCommand {
  EngineSessionConfig config;
};

struct CodecPreferences {
  std::optional<int> bitrate;  // kbit/s
  bool useLastValueIfNull = true;
};

struct AudioOutputRoute {
  std::string id;
};

struct EngineParticipantSnapshot {
  std::shared_ptr<const AttendeeModel> attendee;
  std::optional<ParticipantClientType> clientType;
};

struct EngineSnapshot {
  std::string roomId;
  EngineKind engineKind = EngineKind::janus;
  std::vector<EngineParticipantSnapshot> participants;
  std::optional<std::string> localParticipantId;
  bool pushToTalkActive = false;
  bool screenShareEnabled = false;
  std::optional<std::string> selectedAudioRoute;

  static EngineSnapshot empty(EngineKind kind, std::string roomId) {
    return {std::move(roomId), kind, {}, {}, false, false, {}};
  }
};

struct EngineLifecycleChanged {
  CallLifecycleState lifecycle;
};
struct EngineSnapshotChanged {
  EngineSnapshot snapshot;
};
struct EngineParticipantRemoved {
  std::string participantId;
  std::optional<LeavingReason> reason;
  std::optional<std::string> deviceId;
};
struct EngineSlowLinkDetected {};
struct EngineFailureOccurred {
  CallFailure failure;
};
using EngineEvent = std::variant<EngineLifecycleChanged, EngineSnapshotChanged, EngineParticipantRemoved,
                                 EngineSlowLinkDetected, EngineFailureOccurred>;

// What a room knows of its session; `A` is the room's attendee record.
template <class A>
struct RoomRuntimeState {
  RoomRuntimeState(AttendeeTable<A> attendeeMap, std::optional<std::string> community, int publishers,
                   std::string room)
      : roomId(std::move(room)),
        maxPublishers(publishers),
        communityId(std::move(community)),
        attendees(std::move(attendeeMap)) {}
  std::optional<std::string> attendeeId;  // the local attendee, once the service assigns it
  std::string roomId;
  int maxPublishers = 0;
  std::optional<std::string> communityId;
  AttendeeTable<A> attendees;  // in the order they came in
  bool pushToTalkActive = false;
  bool contentShareActive = false;
};

// Snapshot building common to both engines; `clientTypeOf` gives the meeting engine's per-attendee client type.
template <class A>
EngineSnapshot buildEngineSnapshot(
    EngineKind kind, const RoomRuntimeState<A>& room,
    const std::function<std::optional<ParticipantClientType>(const std::string&)>& clientTypeOf = {}) {
  EngineSnapshot s = EngineSnapshot::empty(kind, room.roomId);
  s.localParticipantId = room.attendeeId;
  s.pushToTalkActive = room.pushToTalkActive;
  s.screenShareEnabled = kind == EngineKind::chime && room.contentShareActive;
  for (const auto& [id, attendee] : room.attendees) {
    std::shared_ptr<AttendeeModel> copy = attendee.clone();
    copy->rotation = chime::normalizeRotation(static_cast<std::int64_t>(attendee.rotation));
    s.participants.push_back({std::move(copy), clientTypeOf ? clientTypeOf(id) : std::nullopt});
  }
  return s;
}

class VideoRenderer;

class AudioVideoEngine {
 public:
  virtual ~AudioVideoEngine() = default;
  // No events after `dispose`; the stream is closed then.
  virtual Broadcast<EngineEvent>& events() = 0;
  virtual EngineSnapshot snapshot() const = 0;

  virtual QCoro::Task<> initialize(EngineSessionConfig config) = 0;
  // Without `initialize` fails with "EngineSessionConfig must be initialized before join". On failure one
  // `EngineFailureOccurred`, then the same error.
  virtual QCoro::Task<> join() = 0;
  virtual QCoro::Task<> leave(LeavingReason reason) = 0;
  virtual QCoro::Task<> dispose() = 0;

  virtual QCoro::Task<> setMicrophoneEnabled(bool enabled) = 0;
  virtual QCoro::Task<> setCameraEnabled(bool enabled) = 0;
  virtual QCoro::Task<> setScreenShareEnabled(bool enabled, std::optional<std::string> stopReason) = 0;
  virtual QCoro::Task<> changeScreenShare() = 0;
  virtual QCoro::Task<> setPushToTalkEnabled(bool enabled) = 0;
  virtual QCoro::Task<> startPushToTalk() = 0;
  virtual QCoro::Task<> stopPushToTalk() = 0;
  virtual QCoro::Task<> setSelfDeafened(bool deafened) = 0;
  virtual QCoro::Task<> setAudioOutput(AudioOutputRoute route) = 0;
  virtual QCoro::Task<> switchCamera() = 0;
  virtual void refreshLocalRenderer(VideoRenderer* renderer) = 0;
  virtual QCoro::Task<> muteParticipant(std::string attendeeId, bool mute) = 0;
  virtual QCoro::Task<> deafenParticipant(std::string attendeeId, bool deafen) = 0;
  virtual QCoro::Task<> kickParticipant(std::string attendeeId) = 0;
  virtual QCoro::Task<> updateCodecPreferences(CodecPreferences preferences) = 0;
  virtual QCoro::Task<> broadcastLocalRotation(int degrees) = 0;
  virtual QCoro::Task<> setRotationBroadcastEnabled(bool enabled) = 0;
  virtual QCoro::Task<> handleNetworkChanged() = 0;
  virtual QCoro::Task<> handlePermissions(PermissionSnapshot permissions) = 0;
  virtual QCoro::Task<> onAppPaused() = 0;
  virtual QCoro::Task<> onAppResumed() = 0;
};

// Completes every operation an engine has no use for at once, without effect.
class EngineWithoutExtras : public AudioVideoEngine {
 public:
  QCoro::Task<> setScreenShareEnabled(bool, std::optional<std::string>) override { co_return; }
  QCoro::Task<> changeScreenShare() override { co_return; }
  QCoro::Task<> setAudioOutput(AudioOutputRoute) override { co_return; }
  QCoro::Task<> switchCamera() override { co_return; }
  void refreshLocalRenderer(VideoRenderer*) override {}
  QCoro::Task<> muteParticipant(std::string, bool) override { co_return; }
  QCoro::Task<> deafenParticipant(std::string, bool) override { co_return; }
  QCoro::Task<> kickParticipant(std::string) override { co_return; }
  QCoro::Task<> updateCodecPreferences(CodecPreferences) override { co_return; }
  QCoro::Task<> broadcastLocalRotation(int) override { co_return; }
  QCoro::Task<> setRotationBroadcastEnabled(bool) override { co_return; }
  QCoro::Task<> handleNetworkChanged() override { co_return; }
  QCoro::Task<> handlePermissions(PermissionSnapshot) override { co_return; }
  QCoro::Task<> onAppPaused() override { co_return; }
  QCoro::Task<> onAppResumed() override { co_return; }
};

inline constexpr const char* kJoinWithoutConfig = "EngineSessionConfig must be initialized before join";

class EngineFactory {
 public:
  using Maker = std::function<std::unique_ptr<AudioVideoEngine>(EngineKind, const CallLogger&)>;
  // Without a maker: the built-in engines.
  explicit EngineFactory(const CallLogger& logger, Maker maker = {});
  // Logs "vr.engine.create" before the engine exists.
  std::unique_ptr<AudioVideoEngine> create(EngineKind kind) const;

 private:
  const CallLogger& logger_;
  Maker maker_;
};

// Stands in for a media engine while none is built: it joins its room alone (the local user from the session's
// own records, admitted by `resolveJoinInfo`) and leaves at once, so calls still open.
std::unique_ptr<AudioVideoEngine> makeAbsentEngine(EngineKind kind, const CallLogger& logger);

}  // namespace korvella::video_room
