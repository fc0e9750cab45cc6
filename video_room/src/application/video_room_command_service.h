// The one door to a call. The call screens, the call opener and the call state act on a call only through this
// service: it makes one session coordinator per call on the meeting-service engine, mirrors the coordinator's
// states into the current-session provider while keeping what other code stamps there (paused shares, the
// recent local leave), owns the call timeouts (pending outgoing calls, the ringing flag, the automatic leave),
// forwards the coordinator's runtime events, follows network reachability, and serialises start and teardown:
// a start waits for a pending teardown and is dropped while a call runs; a second leave waits for the first.
// Failures of a start or a leave are logged and raised to the caller; forwarding operations complete at once
// without effect while no call runs.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "provider/src/provider.h"
#include "video_room/src/application/call_session_coordinator.h"
#include "video_room/src/application/call_timeout_service.h"
#include "video_room/src/domain/broadcast.h"
#include "video_room/src/domain/call_clock.h"

namespace korvella::dal {
class ConnectivityService;
}

namespace korvella::video_room {

enum class RoomType { directMessage, group, channel };
const char* name(RoomType type);
CallScenario scenarioOf(RoomType type);

struct VideoRoomStart {
  std::string roomId;
  RoomType roomType = RoomType::directMessage;
  std::string traceId;
  std::optional<std::string> communityId;
  int maxPublishers = 0;
  bool cameraOn = false;
  bool microphoneOn = true;
  bool pushToTalk = false;
  std::function<RoomMember()> getCurrentUser;
  std::function<QCoro::Task<chime::JoinInfo>()> resolveJoinInfo;
  std::optional<std::string> audioOutputRoute;
  HostActionCheck hostActionAllowed;  // empty: nobody may act as host
};

// What the service reaches outside itself; unset members take the process's own. Set before the provider's
// first build.
struct VideoRoomServiceParts {
  EngineFactory::Maker engineMaker;  // empty: the built-in engines
  std::shared_ptr<CallClock> clock;
  dal::ConnectivityService* connectivity = nullptr;
};
VideoRoomServiceParts& videoRoomServiceParts();

// The next state with the ringing flag given, and the paused shares and recent local leave the current one holds.
CallSessionState mergeSessionStatePreservingLocalMetadata(const CallSessionState& current, const CallSessionState& next,
                                                          bool stopCallAudio);

class VideoRoomCommandService : public provider::Notifier<int> {
 public:
  using State = int;
  VideoRoomCommandService() = default;
  ~VideoRoomCommandService() override;
  State build(provider::Ref& ref) override;

  // The service's own logger; the coordinators and engines it makes write through it too.
  static const CallLogger& logger();

  QCoro::Task<> initialize(VideoRoomStart start);
  // `hangUp`: the user's own hang-up; false when the account was taken into a call elsewhere.
  QCoro::Task<> leaveRoom(bool hangUp);

  PendingCalls pendingCalls() const;
  void setPendingCalls(const std::vector<std::string>& userIds);
  Broadcast<CallRuntimeEvent>& runtimeEvents() { return runtime_; }
  bool checkCameraOpen() const;

  QCoro::Task<> switchInputSource(std::optional<bool> camera = std::nullopt,
                                  std::optional<bool> microphone = std::nullopt);
  QCoro::Task<> deafenMe(bool deafen);
  QCoro::Task<> setPushToTalk(bool enabled);
  QCoro::Task<> startPushToTalk();
  QCoro::Task<> stopPushToTalk();
  QCoro::Task<> toggleContentShare(std::optional<std::string> stopReason = std::nullopt);
  QCoro::Task<> changeSharedScreen();
  void setContentSharePaused(const std::string& attendeeId, bool paused);
  QCoro::Task<> switchFacingMode();
  void refreshMyRenderer(VideoRenderer* renderer);
  void setAudioDevice(const std::string& deviceId);
  QCoro::Task<> setCodecParams(int bitrate, bool useLastValueIfNull = true);
  QCoro::Task<> broadcastLocalRotation(int degrees);
  QCoro::Task<> setRotationBroadcastEnabled(bool enabled);
  QCoro::Task<> kick(std::string attendeeId);
  QCoro::Task<> muteSomeone(std::string attendeeId, bool mute);
  QCoro::Task<> deafenSomeone(std::string attendeeId, bool deafen);
  QCoro::Task<> onAppPaused();
  QCoro::Task<> onAppResumed();
  QCoro::Task<> onPermissionChange(bool microphoneGranted, bool cameraGranted);
  // The desktop has no preferred orientations; only the wait of the rotation stays.
  QCoro::Task<> toggleOrientation(bool portrait);
  void enableAutoDispose();

  bool hasCoordinator() const { return coordinator_ != nullptr; }

 private:
  CallSessionState providerState() const;
  void putSession(CallSessionState state);
  void onCoordinatorState(const CallSessionState& state);
  void syncSessionState(const CallSessionState& next);
  void syncStopCallAudio(bool next);
  void setStopCallAudioFlag();
  void syncPendingCalls(std::optional<PendingCalls> calls = std::nullopt);
  void syncLeavePolicy(const CallSessionState* state = nullptr);
  void onLeaveTimeout(const std::string& localParticipantId);
  void onReachability(bool connected);
  QCoro::Task<> teardown(std::shared_ptr<CallSessionCoordinator> coordinator, bool hangUp);
  QCoro::Task<> disposeController(std::shared_ptr<CallSessionCoordinator> coordinator);
  void disposeAll();
  VideoRoomLogContext callContext(const std::string& roomId) const;

  provider::Container* container_ = nullptr;
  std::shared_ptr<CallClock> clock_;
  EngineFactory::Maker engineMaker_;
  dal::ConnectivityService* connectivity_ = nullptr;
  QMetaObject::Connection reachability_;
  provider::KeepAliveLink keepAlive_;
  StreamSubscription stateSubscription_;
  StreamSubscription runtimeSubscription_;
  Broadcast<CallRuntimeEvent> runtime_;
  std::shared_ptr<CallSessionCoordinator> coordinator_;
  std::unique_ptr<CallTimeoutService> timeouts_;
  std::shared_ptr<SharedCompletion> pendingTeardown_;
  bool tearingDown_ = false;
  RoomType roomType_ = RoomType::directMessage;
  bool networkConnected_ = true;
  bool meetingSession_ = false;
  std::optional<std::string> audioDeviceId_;
  std::optional<std::string> traceId_;
  bool deafenUpdating_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

extern const provider::NotifierProvider<VideoRoomCommandService> videoRoomCommandServiceProvider;
// The service's runtime event stream (read once).
extern const provider::Provider<Broadcast<CallRuntimeEvent>*> videoRoomRuntimeEventsProvider;

}  // namespace korvella::video_room
