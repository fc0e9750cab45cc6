// Runs one call session over one media engine: creates the engine through the factory, feeds it the session's
// configuration, turns its events and snapshots into the stream of session states, turns removals and slow
// links into runtime events for the screens, and forwards every user and platform action to the engine. It owns
// the engine and both streams; after `dispose` engine events change nothing and the streams are closed.
// Operations complete at once without effect while there is no engine.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>

#include <qcoro/qcorotask.h>

#include "video_room/src/domain/broadcast.h"
#include "video_room/src/domain/call_session.h"
#include "video_room/src/engine/audio_video_engine.h"
#include "video_room/src/logging/video_room_logger.h"

namespace korvella::video_room {

struct CallParticipantRemovedEvent {
  std::string roomId;
  std::optional<std::string> localParticipantId;
  std::string participantId;
  std::optional<LeavingReason> reason;
  std::optional<std::string> deviceId;
  bool isLocalParticipant() const { return localParticipantId && participantId == *localParticipantId; }
};
struct CallSlowLinkEvent {};
using CallRuntimeEvent = std::variant<CallParticipantRemovedEvent, CallSlowLinkEvent>;

class CallSessionCoordinator {
 public:
  // `maker` replaces the built-in engines (tests).
  explicit CallSessionCoordinator(const CallLogger& logger, EngineFactory::Maker maker = {});
  ~CallSessionCoordinator();
  CallSessionCoordinator(const CallSessionCoordinator&) = delete;
  CallSessionCoordinator& operator=(const CallSessionCoordinator&) = delete;

  Broadcast<CallSessionState>& stream() { return stream_; }
  Broadcast<CallRuntimeEvent>& runtimeEvents() { return runtime_; }
  const CallSessionState& state() const { return state_; }
  bool hasEngine() const { return engine_ != nullptr; }

  // Fails with the start's error after the session has gone `failed` with "call_start_failed".
  QCoro::Task<> start(CallStartCommand command);
  QCoro::Task<> end(LeavingReason reason);
  QCoro::Task<> dispose();

  QCoro::Task<> toggleMicrophone();
  QCoro::Task<> toggleCamera();
  QCoro::Task<> toggleScreenShare(std::optional<std::string> stopReason = std::nullopt);
  QCoro::Task<> changeScreenShare();
  QCoro::Task<> setPushToTalk(bool enabled);
  QCoro::Task<> beginPushToTalk();
  QCoro::Task<> endPushToTalk();
  QCoro::Task<> setSelfDeafened(bool deafened);
  QCoro::Task<> setAudioRoute(AudioOutputRoute route);
  QCoro::Task<> switchCamera();
  void refreshLocalRenderer(VideoRenderer* renderer);
  QCoro::Task<> kickParticipant(std::string attendeeId);
  QCoro::Task<> muteParticipant(std::string attendeeId, bool mute);
  QCoro::Task<> deafenParticipant(std::string attendeeId, bool deafen);
  QCoro::Task<> updateCodecPreferences(CodecPreferences preferences);
  QCoro::Task<> broadcastLocalRotation(int degrees);
  QCoro::Task<> setRotationBroadcastEnabled(bool enabled);
  QCoro::Task<> onNetworkChanged(NetworkReachability reachability);
  QCoro::Task<> onAppPaused();
  QCoro::Task<> onAppResumed();
  QCoro::Task<> onPermissionsChanged(PermissionSnapshot permissions);

 private:
  void emitState(CallSessionState next);
  void emitLifecycle(CallLifecycleState lifecycle);
  void emitDevice(const DeviceState::Changes& changes);
  void addRuntime(CallRuntimeEvent event);
  void applySnapshot(const EngineSnapshot& snapshot, CallLifecycleState lifecycle);
  void handleEngineEvent(const EngineEvent& event);
  VideoRoomLogContext stateContext() const;

  const CallLogger& logger_;
  EngineFactory factory_;
  Broadcast<CallSessionState> stream_;
  Broadcast<CallRuntimeEvent> runtime_;
  std::unique_ptr<AudioVideoEngine> engine_;
  StreamSubscription engineSubscription_;
  CallSessionState state_;
  std::optional<std::string> traceId_;
  bool disposed_ = false;
};

}  // namespace korvella::video_room
