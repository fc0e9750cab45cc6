// The client side of one hosted meeting. The room never talks to the meeting service: every media action is a
// call of the meeting bridge, and every meeting event comes back through the observer slots the room fills at
// `config`. It keeps the session's attendee records (in insertion order), their tiles, talking and shares, and
// carries the client's own data messages (device kind, camera state, host actions) to the other attendees. Its
// one owner, the meeting-service engine, hears of changes through `onRoomUpdated` and of the local
// participant's removal through `onParticipantRemoved`.
//
// One room serves the process (`instance`); configuring it for a new session discards what the last one left.
// A callback that arrives outside a session is logged and dropped; a stop callback of an earlier session is
// told apart by the session id the bridge hands back. Data messages that name another attendee than the one
// the service delivered them from change nothing, and a host action is obeyed only when the owner's
// `hostActionAllowed` check admits its sender.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QtCore/QString>

#include <qcoro/qcorotask.h>

#include "chime_bridge/handlers/chime_observer_registry.h"
#include "video_room/src/engine/audio_video_engine.h"

namespace korvella::chime {
class MethodChannelCoordinator;
}

namespace korvella::video_room {

struct AwsRoomSettings {
  // Resolved before a join; KORVELLA_CONNECTIVITY_HOST overrides it where no public name resolves.
  QString connectivityHost = QStringLiteral("example.com");
  std::chrono::milliseconds localJoinWait{4000};
  std::chrono::milliseconds joinCompletionWait{5000};
  std::chrono::milliseconds deviceSyncInterval{1000};
  std::optional<ParticipantClientType> localClientType = ParticipantClientType::pc;
  std::function<std::int64_t()> nowMs;  // empty: the system clock
  static AwsRoomSettings fromEnvironment();
};

// A one-shot signal a join waits on with a time limit.
class JoinCompleter {
 public:
  void complete();
  bool isCompleted() const { return state_->done; }
  // True when completed within `limit`.
  QCoro::Task<bool> wait(std::chrono::milliseconds limit) const;

 private:
  struct State {
    bool done = false;
    std::vector<std::function<void()>> waiters;
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

class AwsRoom final : public chime::RealtimeObserver,
                      public chime::VideoTileObserver,
                      public chime::AudioVideoObserver,
                      public chime::ContentShareObserver,
                      public chime::ActiveSpeakerObserver,
                      public std::enable_shared_from_this<AwsRoom> {
 public:
  using State = RoomRuntimeState<AttendeeModel>;
  using ParticipantRemoved =
      std::function<void(const std::string& attendeeId, LeavingReason reason, std::optional<std::string> deviceId)>;

  static constexpr const char* kNotJoined = "You did not join the meeting, please leave and join again.";
  static constexpr const char* kVideoToggleFailed = "Failed to toggle your video";

  // The process's room over the bridge's own coordinator; the desktop runtime is set up with it.
  static std::shared_ptr<AwsRoom> instance();
  AwsRoom(chime::MethodChannelCoordinator& bridge, const CallLogger& logger, AwsRoomSettings settings = {});

  // ---- Session ----
  int config(std::optional<std::string> communityId, int maxPublishers, chime::JoinInfo joinInfo, bool microphoneOn,
             std::string roomId, std::string traceId, bool cameraOn);
  QCoro::Task<bool> join();
  QCoro::Task<> leaveRoom(bool hangUp);
  QCoro::Task<> destroyRoom();
  QCoro::Task<bool> stopMeeting();
  QCoro::Task<> dispose();
  QCoro::Task<bool> sendMessage(std::string text);
  AttendeeModel getLocalAttendee() const;
  std::optional<ParticipantClientType> clientTypeOf(const std::string& attendeeId) const;

  std::function<void()> onRoomUpdated;
  ParticipantRemoved onParticipantRemoved;
  HostActionCheck hostActionAllowed;  // empty: nobody may

  // ---- Local media and host actions ----
  QCoro::Task<bool> toggleMute(bool microphoneOn);
  QCoro::Task<bool> toggleDeafen(bool deafen);
  QCoro::Task<bool> toggleVideo(bool cameraOn);
  QCoro::Task<> switchInputSource(std::optional<bool> camera, std::optional<bool> microphone);
  QCoro::Task<> switchFacingMode();
  QCoro::Task<bool> switchCamera();
  void setPushToTalk(bool enabled);
  void startPushToTalk();
  void stopPushToTalk();
  void broadcastLocalRotation(int degrees);
  void setRotationBroadcastEnabled(bool enabled);
  QCoro::Task<bool> toggleContentShare(bool enable, std::string stopReason);
  QCoro::Task<bool> changeContentShare();
  QCoro::Task<> listAudioDevices();
  QCoro::Task<> initialAudioSelection();
  QCoro::Task<> updateCurrentDevice(std::string route);
  QCoro::Task<> onPermissionChange();
  QCoro::Task<bool> muteSomeone(std::string attendeeId, bool mute);
  QCoro::Task<bool> deafenSomeone(std::string attendeeId, bool deafen);
  QCoro::Task<bool> kick(std::string attendeeId);

  // ---- Bridge callbacks ----
  void attendeeDidJoin(const AttendeeModel& attendee) override;
  void attendeeDidLeave(const AttendeeModel& attendee, bool drop) override;
  void attendeeDidMute(const AttendeeModel& attendee) override;
  void attendeeDidUnmute(const AttendeeModel& attendee) override;
  void messageDidReceive(const chime::MessageModel& message) override;
  void videoTileDidAdd(const std::string& attendeeId, const chime::VideoTileModel& tile) override;
  void videoTileDidRemove(const std::string& attendeeId, const chime::VideoTileModel& tile) override;
  void audioSessionDidStop(const std::optional<Json>& details) override;
  void contentShareStateDidChange(chime::ContentShareState state, const std::optional<std::string>& error) override;
  void speakingStateDidChange(const AttendeeModel& attendee) override;

  // ---- What the owner and tests read ----
  const std::optional<State>& runtimeState() const { return state_; }
  // The attendee records in the order they came in.
  std::vector<const AttendeeModel*> orderedAttendees() const;
  std::optional<int> currentSessionId() const { return currentSessionId_; }
  const std::optional<std::string>& stopTrigger() const { return stopTrigger_; }
  bool pushToTalkEnabled() const { return pushToTalkEnabled_; }
  int localRotation() const { return localRotation_; }
  bool rotationBroadcastEnabled() const { return rotationBroadcastEnabled_; }
  AwsRoomSettings& settings() { return settings_; }

 private:
  VideoRoomLogContext logContext(std::optional<std::string> attendeeId = std::nullopt,
                                 std::optional<std::string> deviceId = std::nullopt) const;
  std::int64_t now() const;
  const AttendeeModel* attendeeById(const std::optional<std::string>& id) const;
  std::string localId() const;
  void replaceAttendee(const AttendeeModel& record);
  void removeAttendee(const std::string& id);
  void updateCurrentAttendee(const AttendeeModel& record, bool isRemove = false);
  void notify() const;
  void logIgnoredLateCallback(const std::string& callback, LogJson fields,
                              std::optional<std::string> attendeeId = std::nullopt) const;

  void prepareForNextSession();
  void resetMeetingValues();
  void clearStopContext();
  void ensureJoinCanContinue(const char* step) const;
  QCoro::Task<bool> isConnectedToInternet() const;
  QCoro::Task<bool> afterJoin(bool microphoneOn, bool cameraOn, bool fromCompleter);

  QCoro::Task<bool> broadcastLocalClientType(bool requestSync);
  void replyDeviceSync();
  void handleRemoteMessage(const std::string& topic, const std::string& attendeeId, const Json& body);
  void handleHostAction(const std::string& topic, const Json& body, const chime::MessageModel& message);

  const AttendeeModel* ownerForContentAttendee(const std::string& contentId, const std::string& ownerUserIdHint,
                                               bool preferLocalOwner) const;
  static AttendeeModel buildContentAttendee(const std::string& contentId, const AttendeeModel& owner);
  void changeMicrophoneStatus(const AttendeeModel& attendee, bool on);
  void setTalkingState(const std::string& id, bool talking);
  bool ensureLocalContentSharePreview();
  void removeLocalContentSharePreview();
  void handleContentShareStopped();
  QCoro::Task<bool> broadcastCameraState(FacingMode facingMode);
  void applyLocalRotation(int degrees, bool broadcast);
  QCoro::Task<bool> broadcastRotation(int degrees, bool forceSend = false);
  QCoro::Task<bool> sendHostAction(Json message, const std::string& target, std::optional<bool> mute,
                                   std::optional<bool> deafen);

  chime::MethodChannelCoordinator& bridge_;
  const CallLogger& logger_;
  AwsRoomSettings settings_;
  std::optional<State> state_;
  std::optional<chime::JoinInfo> joinInfo_;
  std::optional<std::string> traceId_;
  std::optional<JoinCompleter> joinCompleter_;
  bool localStopRequested_ = false;
  bool disposeRequested_ = false;
  std::optional<std::string> stopTrigger_;
  bool pendingCleanup_ = false;
  int sessionCounter_ = 0;
  std::optional<int> currentSessionId_;
  std::map<std::string, ParticipantClientType> clientTypes_;
  std::optional<std::int64_t> lastDeviceSyncReplyAt_;
  bool localContentShareStopped_ = false;
  bool pushToTalkEnabled_ = false;
  int localRotation_ = 0;
  bool rotationBroadcastEnabled_ = true;
};

}  // namespace korvella::video_room
