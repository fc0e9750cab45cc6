// The client side of the gateway's WebSocket JSON API for one call: one gateway session, video-room plugin
// handles, the video-room requests, trickled candidates and the session keep-alive. Every request but a trickle
// carries a random 12-letter transaction and waits for its answer, failing with `SignalingTimeoutError` after
// 30 s, with `JanusError` when the gateway answers "error"; several may be outstanding at once. Unsolicited
// events reach the gateway room through the callbacks. A frame that cannot be read is dropped unlogged.
// A keep-alive that goes unacknowledged restarts the socket; that restart counts as a reconnection, so the
// room claims its session again (or joins in full when the gateway has let it go).
#pragma once

#include <QtCore/QObject>
#include <QtCore/QUrl>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <qcoro/qcorotask.h>

#include "video_room/src/domain/call_clock.h"
#include "video_room/src/engine/attendee_table.h"
#include "video_room/src/gateway/signaling_messages.h"
#include "video_room/src/logging/video_room_logger.h"
#include "ws/src/ws.h"

namespace korvella::ws {
class NetworkFlag;
}

namespace korvella::video_room {

// A local ICE candidate as the WebRTC layer reports it.
struct RtcIceCandidate {
  std::optional<std::string> candidate;
  std::optional<std::string> sdpMid;
  std::optional<int> sdpMLineIndex;
};

struct SignalingOptions {
  QUrl uri;
  const CallLogger* logger = nullptr;
  std::function<void(bool)> onConnected;  // only ever true: the socket is back after a loss
  std::function<void()> onSessionTimeout;
  std::function<void(const Attendee&)> onNewAttendee;
  std::function<void(const Attendee&)> onNewPublisher;
  std::function<void(const std::string& id, std::optional<LeavingReason>, std::optional<std::string> deviceId)>
      onParticipantLeft;
  std::function<void(const std::string& id)> onKicked;
  std::function<void(const VideoRoomTalking&)> onTalking;
  std::function<void(const VideoRoomStoppedTalking&)> onStoppedTalking;
  std::function<void(const VideoRoomPluginConfigured&)> onAttendeeConfigured;
  std::function<void(bool)> onMute;
  std::function<void(bool)> onDeafen;
  std::function<void()> onSlowLink;  // optional

  std::shared_ptr<CallClock> clock;  // the system clock unless set
  ws::NetworkFlag* network = nullptr;
  ws::WsTimings socketTimings;
  std::chrono::milliseconds requestTimeout{30000};
  std::chrono::milliseconds keepAlivePeriod{25000};
};

class Signaling : public QObject {
  Q_OBJECT
 public:
  // Throws std::invalid_argument when a required callback or the logger is missing.
  explicit Signaling(SignalingOptions options, QObject* parent = nullptr);
  // Requests still waiting fail; none resumes into a destroyed client.
  ~Signaling() override;

  // Sent as "device_id" in every join; set once at start-up.
  static std::string& deviceId();
  // Sent as "client_type" in every join when set; set once at start-up.
  static std::optional<ParticipantClientType>& clientType();

  QCoro::Task<> connect();
  QCoro::Task<std::int64_t> createSession();
  QCoro::Task<std::int64_t> attachPlugin();
  QCoro::Task<JanusSignalingResponse> createVideoRoom(std::optional<std::string> communityId, std::int64_t handleId,
                                                      int publishers, std::string roomId, std::string userId);

  struct JoinAnswer {
    VideoRoomPluginData data;
    std::optional<Jsep> jsep;
  };
  struct JoinExtras {
    std::optional<std::string> feed;
    std::optional<bool> pushToTalk;
  };
  // Fails when the answer carries no plugin data.
  QCoro::Task<JoinAnswer> joinRoom(std::optional<bool> microphone, RoomMember display, std::int64_t handleId,
                                   std::string roomId, StreamType streamType, std::string userId,
                                   std::optional<bool> camera, JoinExtras extras = {});

  struct ConfigureArgs {
    std::optional<bool> audio;
    std::optional<bool> video;
    std::optional<bool> pushToTalk;
    std::optional<bool> muted;
    std::optional<FacingMode> facingMode;
    std::optional<RtcSessionDescription> sdp;
  };
  QCoro::Task<JanusSignalingResponse> configure(std::int64_t handleId, ConfigureArgs args);
  QCoro::Task<> start(std::int64_t handleId, RtcSessionDescription sdp);
  // Host and relay candidates are not sent; a candidate without text fails.
  QCoro::Task<> trickleCandidate(std::int64_t handleId, RtcIceCandidate candidate);
  // Fails unless the answer is a participants list.
  QCoro::Task<AttendeeTable<Attendee>> listParticipants(std::int64_t handleId, std::string roomId);
  QCoro::Task<JanusSignalingResponse> muteSomeone(std::string roomId, std::int64_t handleId, std::string participantId,
                                                  bool mute);
  QCoro::Task<JanusSignalingResponse> deafenSomeone(std::string roomId, std::int64_t handleId,
                                                    std::string participantId, bool deafen);
  QCoro::Task<JanusSignalingResponse> kickOutUser(std::string roomId, std::int64_t handleId, std::string participantId);
  QCoro::Task<JanusSignalingResponse> claim();
  QCoro::Task<JanusSignalingResponse> leave(bool hangUp);
  QCoro::Task<JanusSignalingResponse> destroySession();

  void startKeepAlive();
  void stopKeepAlive();
  // Stops the keep-alive and drops the socket; requests still waiting fail by their own time-outs.
  void dispose();

  ws::Ws* gatewaySocket() const { return gatewaySocket_; }
  std::optional<std::int64_t> sessionId() const { return sessionId_; }
  // The publisher handle, written by the room once attached; `leave` uses it.
  std::optional<std::int64_t> handleId;
  std::size_t pendingCount() const { return pendingTransactions_.size(); }

 private:
  struct Pending;
  class AnswerAwaiter;

  QCoro::Task<JanusSignalingResponse> send(Json request, bool useAckAsResponse = false);
  void sendWithoutAnswer(Json request);
  // Adds the session and a new transaction, hands the frame to the socket and logs it.
  std::string post(Json& request);
  void handleFrame(const QByteArray& data);
  void raiseEvents(const JanusSignalingResponse& frame);
  void complete(const std::string& transaction, std::optional<JanusSignalingResponse> answer,
                std::exception_ptr failure);
  void onSocketConnected(bool isReconnect);
  QCoro::Task<> keepAliveOnce();
  void log(log::Level level, const std::string& line) const;
  std::string newTransaction();

  SignalingOptions options_;
  ws::Ws* gatewaySocket_ = nullptr;
  std::optional<std::int64_t> sessionId_;
  std::unique_ptr<CallTimer> keepAliveTimer_;
  std::map<std::string, std::shared_ptr<Pending>> pendingTransactions_;
  bool restarting_ = false;
  std::function<char()> letter_;
};

}  // namespace korvella::video_room
