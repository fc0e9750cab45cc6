// The client of one room of the gateway's video-room plugin: it owns the room's signalling client, the local
// capture, the publisher connection and one subscriber connection per remote publisher, and keeps the attendee
// table the call screens are drawn from. Everything runs on the UI event loop; overlapping joins collapse into
// one through `joining`. Steps started without waiting hold the room alive until they end.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include <QtCore/QFuture>
#include <QtCore/QPromise>

#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotask.h>

#include "video_room/src/domain/call_clock.h"
#include "video_room/src/engine/audio_video_engine.h"
#include "video_room/src/engine/janus/room_rules.h"
#include "video_room/src/gateway/signaling.h"
#include "video_room/src/rtc/rtc.h"

namespace korvella::video_room::janus {

// A room failure the gateway reported, such as a room whose publisher limit is reached.
class RoomFailure : public std::runtime_error {
 public:
  explicit RoomFailure(RoomError error) : std::runtime_error(toString(error)), error(error) {}
  RoomError error;
};

struct RoomInitArgs {
  std::optional<MediaTrackConstraints> audio;
  std::optional<MediaTrackConstraints> video;
  bool cameraOn = false;
  bool microphoneOn = false;
  bool pushToTalk = false;
  std::optional<std::string> communityId;
  int maxPublishers = 0;
  std::function<RoomMember()> getCurrentUser;
  std::string roomId;
  std::string traceId;
};

// Where the room connects and what it captures with; tests point these at their own gateway and sources.
struct RoomEnvironment {
  std::shared_ptr<rtc::RtcStack> stack;  // the process-wide stack unless set
  std::optional<Config> gateway;         // the process-wide gateway configuration unless set
  std::shared_ptr<CallClock> clock;      // the system clock unless set
};

class Room : public std::enable_shared_from_this<Room> {
 public:
  static std::shared_ptr<Room> create(RoomEnvironment environment = {});
  ~Room();

  QCoro::Task<> initialize(RoomInitArgs args);
  QCoro::Task<> leaveRoom(bool hangUp);
  QCoro::Task<> dispose();
  bool permissionIsGranted(rtc::Permission permission) const;
  void refreshMyRenderer(VideoRenderer* renderer) const;

  QCoro::Task<> setCodecParams(std::optional<int> audioBitrate = std::nullopt, bool useLastValueIfNull = true);
  QCoro::Task<> switchInputSource(std::optional<bool> camera, std::optional<bool> microphone);
  QCoro::Task<> switchFacingMode();
  QCoro::Task<> onPermissionChange(CapturePermissions granted);

  QCoro::Task<> deafenMe(bool deafen);
  QCoro::Task<> muteSomeone(std::string id, bool mute);
  QCoro::Task<> deafenSomeone(std::string id, bool deafen);
  QCoro::Task<> kick(std::string id);
  void setPushToTalk(bool enabled);
  void startPushToTalk();
  void stopPushToTalk();

  std::function<void()> onChanged;
  std::function<void(const std::string&, std::optional<LeavingReason>, std::optional<std::string>)> onAttendeeLeft;
  std::function<void()> onSlowLink;
  CapturePermissions permissions;

  const std::optional<RoomRuntimeState<Attendee>>& runtimeState() const { return runtimeState_; }
  Signaling* signaling() const { return signaling_.get(); }
  rtc::StreamPtr localStream() const { return localStream_; }
  rtc::ConnectionPtr publisherConnection() const { return publisherConnection_; }
  bool cameraOn() const { return cameraOn_; }
  bool microphoneOn() const { return microphoneOn_; }
  bool pushToTalk() const { return pushToTalk_; }
  std::optional<int> audioBitrate() const { return audioBitrate_; }

 private:
  explicit Room(RoomEnvironment environment);

  // Steps the signalling client and the peer connections drive.
  void onIceConnectionState(const std::string& attendeeId, const std::string& state);
  QCoro::Task<> onSignalingConnected(bool connected);

  // The table.
  const Attendee* attendeeById(const std::string& id) const;
  const Attendee* myself() const;
  void replaceAttendee(const Attendee& a);
  std::optional<Attendee> removeAttendee(const std::string& id);
  void removeDuplicationAttendee(const Attendee& a);
  void updateAttendee(const Attendee& a, bool removeDuplication = false);
  void disposeAttendee(std::optional<Attendee> a);
  void changed() const;

  QCoro::Task<> initLocalStream();
  QCoro::Task<> joiningRoom();
  QCoro::Task<> joinRoom();
  void requireLive() const;
  QCoro::Task<> publish();
  QCoro::Task<rtc::ConnectionPtr> newPublisherConnection(std::int64_t handle, std::string id);
  void unpublish();
  QCoro::Task<> onNewPublisher(Attendee a);
  QCoro::Task<> subscribe(Attendee a, std::int64_t handle);
  void updateMyAudioTrackEnabled();
  QCoro::Task<> onBeenMuted(bool mute);
  // Mutes (or deafens) another attendee through the gateway, then records it.
  QCoro::Task<> hostAction(std::string id, bool value, bool deafen);

  void onNewAttendee(const Attendee& a);
  void onAttendeeConfigured(const VideoRoomPluginConfigured& c);
  void onParticipantLeaved(const std::string& id, std::optional<LeavingReason> reason,
                           std::optional<std::string> deviceId);
  void onPublisherTalking(const std::string& id, bool talking);
  QCoro::Task<> syncAttendeesAfterReconnect();
  void reconnectJanus(const std::string& id);
  void publisherReconnectPeerConnection();

  void detach(QCoro::Task<> task, std::string what);
  void log(log::Level level, const std::string& line) const;
  VideoRoomLogContext logContext() const;
  rtc::RtcStack& stack() const;
  const Config& gateway() const;
  std::int64_t nowMs() const { return clock_->nowMs(); }

  RoomEnvironment environment_;
  std::shared_ptr<CallClock> clock_;
  CallLogger logger_;
  std::optional<RoomRuntimeState<Attendee>> runtimeState_;
  std::unique_ptr<Signaling> signaling_;
  rtc::StreamPtr localStream_;
  rtc::ConnectionPtr publisherConnection_;
  std::int64_t publisherHandle_ = 0;  // the handle the publisher connection was negotiated on
  QFuture<void> publishing_;          // the publication under way; the next waits for it
  std::optional<std::string> roomId_;
  std::string traceId_;
  bool cameraOn_ = false;
  bool microphoneOn_ = false;
  bool pushToTalk_ = false;
  std::optional<MediaTrackConstraints> video_;
  std::optional<MediaTrackConstraints> audio_;
  bool joining_ = false;
  std::optional<int> audioBitrate_;
  std::function<RoomMember()> getCurrentUser_;
  // Bumped by `dispose`, so a join still waiting for the socket gives up.
  int generation_ = 0;
};

}  // namespace korvella::video_room::janus
