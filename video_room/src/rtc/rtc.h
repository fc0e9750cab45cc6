// The WebRTC layer the gateway room drives: capture, peer connections, senders and renderers. The room only
// sees these interfaces; the media pipeline behind them is chosen at start-up (`setRtcStack`).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "video_room/src/domain/call_session.h"
#include "video_room/src/gateway/media_track_constraints.h"
#include "video_room/src/gateway/peer_connection_configuration.h"
#include "video_room/src/gateway/signaling.h"

namespace korvella::video_room::rtc {

class MediaStreamTrack {
 public:
  virtual ~MediaStreamTrack() = default;
  virtual std::string id() const = 0;
  virtual std::string kind() const = 0;  // "audio" or "video"
  virtual bool enabled() const = 0;
  // A disabled track keeps its pipeline and sends silence or black.
  virtual void setEnabled(bool enabled) = 0;
  virtual QCoro::Task<> stop() = 0;
  // Switches the capturing camera; true when it now captures the front one.
  virtual QCoro::Task<bool> switchCamera() = 0;
};
using TrackPtr = std::shared_ptr<MediaStreamTrack>;

class MediaStream : public RtcResource {
 public:
  virtual std::string id() const = 0;
  virtual std::vector<TrackPtr> audioTracks() const = 0;
  virtual std::vector<TrackPtr> videoTracks() const = 0;
  virtual void addTrack(TrackPtr track) = 0;
  virtual void removeTrack(const TrackPtr& track) = 0;
};
using StreamPtr = std::shared_ptr<MediaStream>;

struct RtpEncoding {
  bool active = true;
  std::optional<int> maxBitrate;  // bits per second
  std::optional<int> minBitrate;
  std::optional<double> maxFramerate;
  std::optional<int> numTemporalLayers;
  std::optional<double> scaleResolutionDownBy;
  std::string priority = "low";
  bool operator==(const RtpEncoding&) const = default;
};

struct RtpParameters {
  std::vector<RtpEncoding> encodings;
  bool operator==(const RtpParameters&) const = default;
};

class RtpSender {
 public:
  virtual ~RtpSender() = default;
  virtual TrackPtr track() const = 0;
  virtual RtpParameters parameters() const = 0;
  virtual QCoro::Task<> setParameters(RtpParameters parameters) = 0;
  virtual QCoro::Task<> replaceTrack(TrackPtr track) = 0;
};
using SenderPtr = std::shared_ptr<RtpSender>;

struct PeerHandlers {
  std::function<void(const RtcIceCandidate&)> onIceCandidate;
  std::function<void(const std::string& state)> onIceGatheringState;
  // "new", "checking", "connected", "completed", "failed", "disconnected", "closed"
  std::function<void(const std::string& state)> onIceConnectionState;
  std::function<void(const StreamPtr&)> onAddStream;
  std::function<void(const StreamPtr&, const TrackPtr&)> onAddTrack;
  std::function<void(const StreamPtr&, const TrackPtr&)> onRemoveTrack;
  std::function<void(const StreamPtr&)> onRemoveStream;
};

class PeerConnection : public RtcResource {
 public:
  virtual QCoro::Task<SenderPtr> addTrack(TrackPtr track, StreamPtr stream) = 0;
  virtual QCoro::Task<> removeTrack(SenderPtr sender) = 0;
  virtual QCoro::Task<std::vector<SenderPtr>> senders() = 0;
  virtual QCoro::Task<RtcSessionDescription> createOffer(PeerJson options) = 0;
  virtual QCoro::Task<RtcSessionDescription> createAnswer(PeerJson options) = 0;
  virtual QCoro::Task<> setLocalDescription(RtcSessionDescription description) = 0;
  virtual QCoro::Task<> setRemoteDescription(RtcSessionDescription description) = 0;
};
using ConnectionPtr = std::shared_ptr<PeerConnection>;

// What the platform reports of a capture permission.
enum class Permission { microphone, camera };

class RtcStack {
 public:
  virtual ~RtcStack() = default;
  // `configuration` is the configuration map of the gateway configuration.
  virtual QCoro::Task<ConnectionPtr> createPeerConnection(PeerJson configuration, PeerHandlers handlers) = 0;
  // "audio" and "video" as in a user-media request; a missing key or null asks for no track of that kind.
  virtual QCoro::Task<StreamPtr> getUserMedia(ConstraintsJson request) = 0;
  virtual bool permissionIsGranted(Permission permission) const = 0;
};

class NoRtcStackError : public std::logic_error {
 public:
  NoRtcStackError() : std::logic_error("No WebRTC stack is set") {}
};

// The process-wide stack; throws `NoRtcStackError` until set.
RtcStack& rtcStack();
void setRtcStack(std::shared_ptr<RtcStack> stack);
bool rtcStackIsSet();

}  // namespace korvella::video_room::rtc

namespace korvella::video_room {

// Shows one stream's video; the call screens hold one per tile.
class VideoRenderer {
 public:
  virtual ~VideoRenderer() = default;
  virtual void setSource(rtc::StreamPtr stream) = 0;
};

}  // namespace korvella::video_room
