// The media engine for engine kind janus: contract operations become gateway-room operations, the room's
// changes become engine events, and after every change a snapshot of the attendee table is published.
#pragma once

#include <memory>
#include <optional>

#include "video_room/src/engine/audio_video_engine.h"
#include "video_room/src/engine/janus/room.h"

namespace korvella::video_room::janus {

// The room does the work, and this class holds it next to the session config and the last
// snapshot. Screen share, audio output, rotation and network-change calls have empty bodies here,
// so awaiting them succeeds and changes nothing.
class JanusAudioVideoEngine final : public AudioVideoEngine {
 public:
  explicit JanusAudioVideoEngine(const CallLogger& logger, RoomEnvironment environment = {});
  ~JanusAudioVideoEngine() override;

  Broadcast<EngineEvent>& events() override { return events_; }
  // Returns a copy of the stored snapshot, not a fresh reading of the room, so it is as recent as
  // the last publication.
  EngineSnapshot snapshot() const override { return snapshot_; }

  QCoro::Task<> initialize(EngineSessionConfig config) override;
  QCoro::Task<> join() override;
  QCoro::Task<> leave(LeavingReason reason) override;
  QCoro::Task<> dispose() override;

  QCoro::Task<> setMicrophoneEnabled(bool enabled) override;
  QCoro::Task<> setCameraEnabled(bool enabled) override;
  QCoro::Task<> setScreenShareEnabled(bool, std::optional<std::string>) override { co_return; }
  QCoro::Task<> changeScreenShare() override { co_return; }
  QCoro::Task<> setPushToTalkEnabled(bool enabled) override;
  QCoro::Task<> startPushToTalk() override;
  QCoro::Task<> stopPushToTalk() override;
  QCoro::Task<> setSelfDeafened(bool deafened) override;
  QCoro::Task<> setAudioOutput(AudioOutputRoute) override { co_return; }
  QCoro::Task<> switchCamera() override;
  void refreshLocalRenderer(VideoRenderer* renderer) override;
  QCoro::Task<> muteParticipant(std::string attendeeId, bool mute) override;
  QCoro::Task<> deafenParticipant(std::string attendeeId, bool deafen) override;
  QCoro::Task<> kickParticipant(std::string attendeeId) override;
  QCoro::Task<> updateCodecPreferences(CodecPreferences preferences) override;
  QCoro::Task<> broadcastLocalRotation(int) override { co_return; }
  QCoro::Task<> setRotationBroadcastEnabled(bool) override { co_return; }
  QCoro::Task<> handleNetworkChanged() override { co_return; }
  QCoro::Task<> handlePermissions(PermissionSnapshot permissions) override;
  QCoro::Task<> onAppPaused() override;
  QCoro::Task<> onAppResumed() override;

  // The pointer is borrowed and null while no room is held. It does not extend the room's life, so
  // do not keep it across a suspension.
  Room* room() const { return room_.get(); }
  bool videoPausedByApp() const { return videoPausedByApp_; }

 private:
  void emitSnapshot();
  std::shared_ptr<Room> releaseRoom();
  VideoRoomLogContext context() const;
  VideoRoomLogContext participantContext() const;

  // Held by reference, so the logger must outlive the engine.
  const CallLogger& logger_;
  RoomEnvironment environment_;
  Broadcast<EngineEvent> events_;
  std::optional<EngineSessionConfig> config_;
  // Shared rather than unique because the room's detached steps hold it too: a step still running
  // can outlive this pointer.
  std::shared_ptr<Room> room_;
  // Starts out empty, so `snapshot()` has a valid answer before `initialize`.
  EngineSnapshot snapshot_ = EngineSnapshot::empty(EngineKind::janus, {});
  bool videoPausedByApp_ = false;
};

// The engine keeps a reference to `logger`, so the caller must keep it alive as long as the
// result.
std::unique_ptr<AudioVideoEngine> makeJanusEngine(const CallLogger& logger);

}  // namespace korvella::video_room::janus
