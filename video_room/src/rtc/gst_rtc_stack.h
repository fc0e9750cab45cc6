// Our WebRTC layer over GStreamer's webrtcbin: one pipeline per capture track and one per peer connection.
// A capture track fans its raw frames out to the senders that carry it, so a track survives the connection it
// was first sent on (a rejoin makes a new one) and a sender can switch tracks without renegotiating. A removed
// sender's media section stays for the next track of its kind, as a gateway that answered it expects.
// GStreamer calls back on its streaming threads; every notice the room sees is queued to the UI event loop.
#pragma once

#include <memory>
#include <string>

#include "video_room/src/rtc/rtc.h"

class QVideoSink;

namespace korvella::video_room::rtc {

struct GstStackSettings {
  // Test patterns and tones instead of the camera and the sound server.
  bool testSources = false;
  double toneHz = 440.0;
  int testPattern = 0;  // videotestsrc's pattern number
  // Received audio goes to the sound server; tests only measure it.
  bool playAudio = true;

  // "KORVELLA_RTC_TEST_SOURCES=1" turns the test sources on and playback off.
  static GstStackSettings fromEnvironment();
};

std::shared_ptr<RtcStack> makeGstRtcStack(GstStackSettings settings = GstStackSettings::fromEnvironment());

// Drives a connection of this layer into ICE failure, as a network that stopped carrying it would: its ICE
// state notice reaches the connection's handler the usual way. Recovery tests use it; a connection of another
// layer is left alone.
void failIce(const std::shared_ptr<RtcResource>& connection);

// What a track of this layer has carried so far: frames (or audio buffers) seen and the last audio level.
class ObservedTrack {
 public:
  virtual ~ObservedTrack() = default;
  virtual int framesSeen() const = 0;
  // Root mean square of the last audio buffer, 0 (silence) to 1; 0 for video.
  virtual double audioLevel() const = 0;
};

// The observation of a track of this layer; none for a track of another.
inline const ObservedTrack* observe(const TrackPtr& track) { return dynamic_cast<const ObservedTrack*>(track.get()); }

// Shows the first video track of a stream in a Qt Quick `VideoOutput` through its sink.
class GstVideoRenderer : public VideoRenderer {
 public:
  GstVideoRenderer();
  ~GstVideoRenderer() override;
  void setSource(StreamPtr stream) override;
  void setVideoSink(QVideoSink* sink);
  int framesShown() const;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace korvella::video_room::rtc
