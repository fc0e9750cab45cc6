// The engine of calls held in the hosted meeting service. It owns no media: it drives the process-wide
// meeting room, turns the room's notifications into snapshots, and reports lifecycle changes, failures and the
// local participant's removal as engine events. A failed join is reported once as `EngineFailureOccurred`
// (the room's own `CallFailure` as it stands, anything else wrapped as "chime_join_failed") and then raised
// unchanged. After `dispose` nothing is emitted, whatever the room still reports.
#pragma once

#include <memory>

#include "video_room/src/engine/audio_video_engine.h"

namespace korvella::video_room {

class AwsRoom;

class ChimeAudioVideoEngine final : public AudioVideoEngine {
 public:
  // Without a room: the process's room.
  explicit ChimeAudioVideoEngine(const CallLogger& logger, std::shared_ptr<AwsRoom> room = nullptr);
  ~ChimeAudioVideoEngine() override;

  Broadcast<EngineEvent>& events() override { return events_; }
  EngineSnapshot snapshot() const override { return snapshot_; }

  QCoro::Task<> initialize(EngineSessionConfig config) override;
  QCoro::Task<> join() override;
  QCoro::Task<> leave(LeavingReason reason) override;
  QCoro::Task<> dispose() override;

  QCoro::Task<> setMicrophoneEnabled(bool enabled) override;
  QCoro::Task<> setCameraEnabled(bool enabled) override;
  QCoro::Task<> setScreenShareEnabled(bool enabled, std::optional<std::string> stopReason) override;
  QCoro::Task<> changeScreenShare() override;
  QCoro::Task<> setPushToTalkEnabled(bool enabled) override;
  QCoro::Task<> startPushToTalk() override;
  QCoro::Task<> stopPushToTalk() override;
  QCoro::Task<> setSelfDeafened(bool deafened) override;
  QCoro::Task<> setAudioOutput(AudioOutputRoute route) override;
  QCoro::Task<> switchCamera() override;
  void refreshLocalRenderer(VideoRenderer*) override {}
  QCoro::Task<> muteParticipant(std::string attendeeId, bool mute) override;
  QCoro::Task<> deafenParticipant(std::string attendeeId, bool deafen) override;
  QCoro::Task<> kickParticipant(std::string attendeeId) override;
  QCoro::Task<> updateCodecPreferences(CodecPreferences) override { co_return; }
  QCoro::Task<> broadcastLocalRotation(int degrees) override;
  QCoro::Task<> setRotationBroadcastEnabled(bool enabled) override;
  QCoro::Task<> handleNetworkChanged() override { co_return; }
  QCoro::Task<> handlePermissions(PermissionSnapshot permissions) override;
  QCoro::Task<> onAppPaused() override;
  QCoro::Task<> onAppResumed() override;

  AwsRoom& room() const { return *room_; }

 private:
  VideoRoomLogContext context() const;
  void emitSnapshot(std::optional<std::string> selectedAudioRoute = std::nullopt);
  void emitEvent(EngineEvent event);

  const CallLogger& logger_;
  std::shared_ptr<AwsRoom> room_;
  Broadcast<EngineEvent> events_;
  std::optional<EngineSessionConfig> config_;
  EngineSnapshot snapshot_ = EngineSnapshot::empty(EngineKind::chime, "");
  bool videoStoppedOnPause_ = false;
  bool disposed_ = false;
  bool joined_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The factory's engines: the meeting-service engine for every call; the gateway kind keeps the stand-in.
std::unique_ptr<AudioVideoEngine> makeBuiltInEngine(EngineKind kind, const CallLogger& logger);

}  // namespace korvella::video_room
