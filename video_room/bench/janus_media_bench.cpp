// The gateway engine's media cost, each beside a bare GStreamer pipeline doing the same encodes and decodes in
// this process: the time from `Room.initialize` to the first remote frame, and the CPU of a four-client room
// (720p24 H.264 publish and three decodes each). The first frame is also set beside a bare pair of webrtcbins
// doing the same over one WebRTC connection, the part of the wait no pipeline without a connection has. Runs as
// root, in the media tests' own network.
#include <benchmark/benchmark.h>

#include <gst/gst.h>
#define GST_USE_UNSTABLE_API
#include <gst/webrtc/webrtc.h>
#include <sys/resource.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtTest/QTest>

#include "tools/testing/await.h"
#include "video_room/src/engine/janus/room.h"
#include "video_room/src/rtc/gst_rtc_stack.h"
#include "video_room/tests/support/janus_gateway.h"
#include "video_room/tests/support/test_network.h"

namespace vr = korvella::video_room;
namespace rtc = korvella::video_room::rtc;
namespace janus = korvella::video_room::janus;
using korvella::testing::await;

namespace {

double cpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

std::shared_ptr<janus::Room> joinedRoom(const vr::testing::JanusGateway& gateway, const std::string& user, int width,
                                        int height, int pattern) {
  janus::RoomEnvironment e;
  e.gateway = vr::Config{vr::PeerConnectionConfiguration({}), gateway.url().toString().toStdString()};
  e.stack = rtc::makeGstRtcStack({.testSources = true, .testPattern = pattern, .playAudio = false});
  auto room = janus::Room::create(e);
  janus::RoomInitArgs args;
  args.audio = vr::gatewayAudioConstraints();
  vr::MediaTrackConstraints video = vr::gatewayVideoConstraints();
  video.width = vr::ConstrainInt{width};
  video.height = vr::ConstrainInt{height};
  args.video = video;
  args.cameraOn = true;
  args.microphoneOn = true;
  args.maxPublishers = 6;
  args.roomId = "bench-room";
  args.getCurrentUser = [user] { return vr::RoomMember{user, user, ""}; };
  await(room->initialize(args));
  return room;
}

// Remote video tracks of a room whose first frame has arrived.
int decodingFeeds(const janus::Room& room) {
  int n = 0;
  for (const auto& [id, a] : room.runtimeState()->attendees) {
    if (id == room.runtimeState()->attendeeId) continue;
    auto stream = std::dynamic_pointer_cast<rtc::MediaStream>(a.mediaStream);
    if (!stream || stream->videoTracks().empty()) continue;
    const rtc::ObservedTrack* seen = rtc::observe(stream->videoTracks().front());
    if (seen && seen->framesSeen() > 0) ++n;
  }
  return n;
}

GstElement* launch(const std::string& description) {
  GError* error = nullptr;
  GstElement* p = gst_parse_launch(description.c_str(), &error);
  if (error) g_error_free(error);
  if (p) gst_element_set_state(p, GST_STATE_PLAYING);
  return p;
}

void stop(GstElement* p) {
  if (!p) return;
  gst_element_set_state(p, GST_STATE_NULL);
  gst_object_unref(p);
}

const std::string kEncode =
    "x264enc tune=zerolatency speed-preset=ultrafast key-int-max=48 bitrate=1500 ! "
    "video/x-h264,profile=constrained-baseline,stream-format=byte-stream ! rtph264pay config-interval=-1 "
    "aggregate-mode=zero-latency pt=96";
const std::string kDecode = "rtph264depay ! avdec_h264 ! videoconvert ! video/x-raw,format=I420 ! fakesink sync=false";

std::string source(int width, int height) {
  return "videotestsrc is-live=true ! video/x-raw,format=I420,width=" + std::to_string(width) +
         ",height=" + std::to_string(height) + ",framerate=24/1";
}

void BM_RoomInitializeToFirstRemoteFrame(benchmark::State& state) {
  vr::testing::JanusGateway gateway({.iceEnforceList = QStringLiteral("kvl0")});
  if (!vr::testing::inTestNetwork || !gateway.started()) return state.SkipWithError("no gateway or network");
  auto other = joinedRoom(gateway, "other", 640, 360, 18);
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    auto room = joinedRoom(gateway, "bench", 640, 360, 0);
    if (!QTest::qWaitFor([&] { return decodingFeeds(*room) == 1; }, 30000)) state.SkipWithError("no remote frame");
    state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    state.PauseTiming();
    await(room->dispose());
    QTest::qWait(200);
    state.ResumeTiming();
  }
  await(other->dispose());
}
BENCHMARK(BM_RoomInitializeToFirstRemoteFrame)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// Baseline: one encode and one decode in a bare pipeline, from PLAYING to the first decoded frame.
void BM_BarePipelineToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    GstElement* p = launch(source(640, 360) + " ! " + kEncode +
                           " ! rtph264depay ! avdec_h264 ! fakesink name=out sync=false signal-handoffs=true");
    std::atomic<bool> seen{false};
    GstElement* sink = gst_bin_get_by_name(GST_BIN(p), "out");
    g_signal_connect(sink, "handoff",
                     G_CALLBACK(+[](GstElement*, GstBuffer*, GstPad*, gpointer flag) {
                       static_cast<std::atomic<bool>*>(flag)->store(true);
                     }),
                     &seen);
    while (!seen && clock.elapsed() < 10000) QTest::qWait(1);
    state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    gst_object_unref(sink);
    stop(p);
  }
}
BENCHMARK(BM_BarePipelineToFirstFrame)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// Baseline over a real WebRTC connection, as the room's first frame needs one: the same encode into one
// webrtcbin, a second webrtcbin in this process receiving it (offer, answer and candidates handed straight
// across, both with GStreamer's defaults) and the same decode; from PLAYING to the first decoded frame. What it
// leaves out is our layer, the signalling and the gateway's hop.
struct BarePair {
  GstElement* pipeline = nullptr;
  std::atomic<bool> seen{false};
};

GstWebRTCSessionDescription* described(GstElement* webrtc, const char* action, const char* field) {
  GstPromise* promise = gst_promise_new();
  g_signal_emit_by_name(webrtc, action, nullptr, promise);
  gst_promise_wait(promise);
  GstWebRTCSessionDescription* description = nullptr;
  if (const GstStructure* reply = gst_promise_get_reply(promise))
    gst_structure_get(reply, field, GST_TYPE_WEBRTC_SESSION_DESCRIPTION, &description, nullptr);
  gst_promise_unref(promise);
  return description;
}

void applied(GstElement* webrtc, const char* action, GstWebRTCSessionDescription* description) {
  GstPromise* promise = gst_promise_new();
  g_signal_emit_by_name(webrtc, action, description, promise);
  gst_promise_wait(promise);
  gst_promise_unref(promise);
}

void BM_BareWebrtcPairToFirstFrame(benchmark::State& state) {
  if (!vr::testing::inTestNetwork) return state.SkipWithError("no test network");
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    BarePair pair;
    pair.pipeline = launch(source(640, 360) + " ! " + kEncode +
                           " ! application/x-rtp,media=video,encoding-name=H264,payload=96,clock-rate=90000 ! "
                           "webrtcbin name=send bundle-policy=max-bundle webrtcbin name=recv bundle-policy=max-bundle");
    GstElement* send = gst_bin_get_by_name(GST_BIN(pair.pipeline), "send");
    GstElement* recv = gst_bin_get_by_name(GST_BIN(pair.pipeline), "recv");
    GstWebRTCRTPTransceiver* transceiver = nullptr;
    g_signal_emit_by_name(send, "get-transceiver", 0, &transceiver);
    if (transceiver) {
      g_object_set(transceiver, "direction", GST_WEBRTC_RTP_TRANSCEIVER_DIRECTION_SENDONLY, nullptr);
      gst_object_unref(transceiver);
    }
    const auto handOver = +[](GstElement*, guint mline, gchar* candidate, gpointer other) {
      g_signal_emit_by_name(static_cast<GstElement*>(other), "add-ice-candidate", mline, candidate);
    };
    g_signal_connect(send, "on-ice-candidate", G_CALLBACK(handOver), recv);
    g_signal_connect(recv, "on-ice-candidate", G_CALLBACK(handOver), send);
    g_signal_connect(recv, "pad-added", G_CALLBACK(+[](GstElement*, GstPad* pad, gpointer data) {
                       if (GST_PAD_DIRECTION(pad) != GST_PAD_SRC) return;
                       auto* p = static_cast<BarePair*>(data);
                       GstElement* bin = gst_parse_bin_from_description(
                           "queue ! rtph264depay ! avdec_h264 ! fakesink name=out sync=false signal-handoffs=true",
                           TRUE, nullptr);
                       GstElement* sink = gst_bin_get_by_name(GST_BIN(bin), "out");
                       g_signal_connect(sink, "handoff",
                                        G_CALLBACK(+[](GstElement*, GstBuffer*, GstPad*, gpointer flag) {
                                          static_cast<std::atomic<bool>*>(flag)->store(true);
                                        }),
                                        &p->seen);
                       gst_object_unref(sink);
                       gst_bin_add(GST_BIN(p->pipeline), bin);
                       gst_element_sync_state_with_parent(bin);
                       GstPad* in = gst_element_get_static_pad(bin, "sink");
                       gst_pad_link(pad, in);
                       gst_object_unref(in);
                     }),
                     &pair);
    GstWebRTCSessionDescription* offer = described(send, "create-offer", "offer");
    if (!offer) {
      state.SkipWithError("no offer");
      break;
    }
    applied(send, "set-local-description", offer);
    applied(recv, "set-remote-description", offer);
    GstWebRTCSessionDescription* answer = described(recv, "create-answer", "answer");
    if (answer) {
      applied(recv, "set-local-description", answer);
      applied(send, "set-remote-description", answer);
    }
    while (!pair.seen && clock.elapsed() < 10000) QTest::qWait(1);
    state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    if (!pair.seen) state.SkipWithError("no frame");
    gst_webrtc_session_description_free(offer);
    if (answer) gst_webrtc_session_description_free(answer);
    gst_object_unref(send);
    gst_object_unref(recv);
    stop(pair.pipeline);
  }
}
BENCHMARK(BM_BareWebrtcPairToFirstFrame)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

constexpr int kSeconds = 5;

// Four clients, each publishing 720p24 and decoding the other three; CPU seconds per second of call.
void BM_FourClientRoomCpu(benchmark::State& state) {
  vr::testing::JanusGateway gateway({.iceEnforceList = QStringLiteral("kvl0")});
  if (!vr::testing::inTestNetwork || !gateway.started()) return state.SkipWithError("no gateway or network");
  for (auto _ : state) {
    std::vector<std::shared_ptr<janus::Room>> rooms;
    for (int i = 0; i < 4; ++i) rooms.push_back(joinedRoom(gateway, "u" + std::to_string(i), 1280, 720, i));
    const bool all = QTest::qWaitFor(
        [&] {
          for (const auto& r : rooms)
            if (decodingFeeds(*r) < 3) return false;
          return true;
        },
        30000);
    if (!all) state.SkipWithError("not every feed decoded");
    const double before = cpuSeconds();
    QTest::qWait(kSeconds * 1000);
    state.counters["cpuPerSecond"] = (cpuSeconds() - before) / kSeconds;
    for (const auto& r : rooms) await(r->dispose());
  }
}
BENCHMARK(BM_FourClientRoomCpu)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Baseline: the same four encodes and twelve decodes in bare pipelines, without WebRTC or a gateway.
void BM_BareFourClientCpu(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<GstElement*> pipelines;
    for (int i = 0; i < 4; ++i) {
      std::string d = source(1280, 720) + " ! " + kEncode + " ! tee name=t";
      for (int k = 0; k < 3; ++k) d += " t. ! queue ! " + kDecode;
      pipelines.push_back(launch(d));
    }
    QTest::qWait(1000);
    const double before = cpuSeconds();
    QTest::qWait(kSeconds * 1000);
    state.counters["cpuPerSecond"] = (cpuSeconds() - before) / kSeconds;
    for (GstElement* p : pipelines) stop(p);
  }
}
BENCHMARK(BM_BareFourClientCpu)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  gst_init(nullptr, nullptr);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
