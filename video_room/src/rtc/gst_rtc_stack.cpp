#include "video_room/src/rtc/gst_rtc_stack.h"

#define GST_USE_UNSTABLE_API
#include <gst/app/gstappsink.h>
#include <gst/app/gstappsrc.h>
#include <gst/gst.h>
#include <gst/sdp/sdp.h>
#include <gst/webrtc/webrtc.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFuture>
#include <QtCore/QPromise>
#include <QtMultimedia/QVideoFrame>
#include <QtMultimedia/QVideoSink>

#include <atomic>
#include <cmath>
#include <cstring>
#include <mutex>

#include <qcoro/qcorofuture.h>

namespace korvella::video_room::rtc {

namespace {

std::atomic<int> nextId{1};
std::string newId(const char* prefix) { return std::string(prefix) + std::to_string(nextId++); }

void ensureGst() {
  static const bool done = [] {
    gst_init(nullptr, nullptr);
    return true;
  }();
  (void)done;
}

// Runs `fn` on the UI event loop.
void onUi(std::function<void()> fn) {
  if (QCoreApplication* app = QCoreApplication::instance())
    QMetaObject::invokeMethod(app, std::move(fn), Qt::QueuedConnection);
}

GstElement* parseBin(const std::string& description) {
  GError* error = nullptr;
  GstElement* bin = gst_parse_bin_from_description(description.c_str(), TRUE, &error);
  if (!bin) {
    const std::string message = error ? error->message : "unknown";
    if (error) g_error_free(error);
    throw std::runtime_error("GStreamer: " + message + " in " + description);
  }
  return bin;
}

GstElement* parsePipeline(const std::string& description) {
  GError* error = nullptr;
  GstElement* pipeline = gst_parse_launch(description.c_str(), &error);
  if (!pipeline || error) {
    const std::string message = error ? error->message : "unknown";
    if (error) g_error_free(error);
    if (pipeline) gst_object_unref(pipeline);
    throw std::runtime_error("GStreamer: " + message + " in " + description);
  }
  return pipeline;
}

double rmsOf(GstBuffer* buffer) {
  GstMapInfo map;
  if (!gst_buffer_map(buffer, &map, GST_MAP_READ)) return 0;
  const auto* samples = reinterpret_cast<const int16_t*>(map.data);
  const std::size_t n = map.size / 2;
  double sum = 0;
  for (std::size_t i = 0; i < n; ++i) sum += double(samples[i]) * samples[i];
  gst_buffer_unmap(buffer, &map);
  return n ? std::sqrt(sum / double(n)) / 32768.0 : 0;
}

// ---- Tracks ----

using FrameListener = std::function<void(GstSample*)>;

class TrackBase : public MediaStreamTrack, public ObservedTrack {
 public:
  TrackBase(std::string kind, std::string id) : kind_(std::move(kind)), id_(std::move(id)) {}
  std::string id() const override { return id_; }
  std::string kind() const override { return kind_; }
  bool enabled() const override { return enabled_; }
  int framesSeen() const override { return frames_; }
  double audioLevel() const override { return level_; }

  int addListener(FrameListener listener) {
    std::lock_guard lock(mutex_);
    listeners_.emplace_back(nextId++, std::move(listener));
    return listeners_.back().first;
  }
  void removeListener(int token) {
    std::lock_guard lock(mutex_);
    std::erase_if(listeners_, [token](const auto& l) { return l.first == token; });
  }

 protected:
  // Called on a streaming thread with every sample the track's sink pulls.
  void deliver(GstSample* sample) {
    ++frames_;
    if (kind_ == "audio") level_ = rmsOf(gst_sample_get_buffer(sample));
    std::vector<FrameListener> listeners;
    {
      std::lock_guard lock(mutex_);
      for (const auto& l : listeners_) listeners.push_back(l.second);
    }
    for (const FrameListener& l : listeners) l(sample);
  }
  static GstFlowReturn pulled(GstAppSink* sink, gpointer self) {
    GstSample* sample = gst_app_sink_pull_sample(sink);
    if (!sample) return GST_FLOW_EOS;
    static_cast<TrackBase*>(self)->deliver(sample);
    gst_sample_unref(sample);
    return GST_FLOW_OK;
  }
  static void watch(GstElement* appsink, TrackBase* self) {
    GstAppSinkCallbacks callbacks{};
    callbacks.new_sample = &TrackBase::pulled;
    gst_app_sink_set_callbacks(GST_APP_SINK(appsink), &callbacks, self, nullptr);
  }

  const std::string kind_;
  const std::string id_;
  std::atomic<bool> enabled_{true};
  std::atomic<int> frames_{0};
  std::atomic<double> level_{0};
  std::mutex mutex_;
  std::vector<std::pair<int, FrameListener>> listeners_;
};

std::vector<std::string> cameraDevices() {
  std::vector<std::string> devices;
  for (const QString& name : QDir(QStringLiteral("/dev")).entryList({QStringLiteral("video*")}, QDir::System))
    devices.push_back("/dev/" + name.toStdString());
  return devices;
}

int constraintInt(const ConstraintsJson& c, const char* key, int fallback) {
  if (!c.is_object() || !c.contains(key)) return fallback;
  const ConstraintsJson& v = c[key];
  if (v.is_number_integer()) return v.get<int>();
  // `exact: null` is no exact value; the ideal one is asked then.
  if (v.is_object()) {
    if (v.contains("exact") && v["exact"].is_number_integer()) return v["exact"].get<int>();
    if (v.contains("ideal") && v["ideal"].is_number_integer()) return v["ideal"].get<int>();
  }
  return fallback;
}

// A captured track: its own pipeline ending in an appsink whose samples go to every sender carrying it.
class LocalTrack : public TrackBase {
 public:
  LocalTrack(std::string kind, const ConstraintsJson& constraints, const GstStackSettings& settings)
      : TrackBase(kind, newId(kind == "audio" ? "mic-" : "cam-")), settings_(settings) {
    if (kind == "video") {
      width_ = constraintInt(constraints, "width", 640);
      height_ = constraintInt(constraints, "height", 480);
      fps_ = constraintInt(constraints, "frameRate", 24);
    }
    start();
  }
  ~LocalTrack() override { halt(); }

  void setEnabled(bool enabled) override { enabled_ = enabled; }
  QCoro::Task<> stop() override {
    halt();
    co_return;
  }
  QCoro::Task<bool> switchCamera() override {
    const std::vector<std::string> devices = cameraDevices();
    if (settings_.testSources || devices.size() < 2) co_return true;
    camera_ = (camera_ + 1) % int(devices.size());
    halt();
    start();
    co_return camera_ == 0;
  }

 private:
  std::string source() const {
    if (kind_ == "audio") {
      const std::string src = settings_.testSources
                                  ? "audiotestsrc is-live=true wave=sine volume=0.5 freq=" + std::to_string(settings_.toneHz)
                                  : "autoaudiosrc";
      return src + " ! audioconvert ! audioresample ! audio/x-raw,format=S16LE,rate=48000,channels=1";
    }
    std::string src;
    if (settings_.testSources) {
      src = "videotestsrc is-live=true pattern=" + std::to_string(settings_.testPattern);
    } else {
      const std::vector<std::string> devices = cameraDevices();
      src = devices.empty() ? "videotestsrc is-live=true pattern=black"
                            : "v4l2src device=" + devices[std::size_t(camera_) % devices.size()];
    }
    return src + " ! videoconvert ! videoscale ! videorate ! video/x-raw,format=I420,width=" + std::to_string(width_) +
           ",height=" + std::to_string(height_) + ",framerate=" + std::to_string(fps_) + "/1";
  }
  void start() {
    std::lock_guard lock(lifecycle_);
    pipeline_ = parsePipeline(source() + " ! appsink name=out sync=false max-buffers=2 drop=true");
    GstElement* sink = gst_bin_get_by_name(GST_BIN(pipeline_), "out");
    watch(sink, this);
    gst_object_unref(sink);
    gst_element_set_state(pipeline_, GST_STATE_PLAYING);
  }
  void halt() {
    std::lock_guard lock(lifecycle_);
    if (!pipeline_) return;
    gst_element_set_state(pipeline_, GST_STATE_NULL);
    gst_object_unref(pipeline_);
    pipeline_ = nullptr;
  }

  GstStackSettings settings_;
  int width_ = 0, height_ = 0, fps_ = 0;
  int camera_ = 0;
  std::mutex lifecycle_;
  GstElement* pipeline_ = nullptr;
};

// A received track: the decoding branch's appsink feeds the renderers; a disabled audio track is muted.
class RemoteTrack : public TrackBase {
 public:
  RemoteTrack(std::string kind, GstElement* appsink, GstElement* volume)
      : TrackBase(std::move(kind), newId("remote-")),
        volume_(volume ? GST_ELEMENT(gst_object_ref(volume)) : nullptr) {
    watch(appsink, this);
  }
  ~RemoteTrack() override {
    if (volume_) gst_object_unref(volume_);
  }
  void setEnabled(bool enabled) override {
    enabled_ = enabled;
    if (volume_) g_object_set(volume_, "mute", enabled ? FALSE : TRUE, nullptr);
  }
  QCoro::Task<> stop() override {
    setEnabled(false);
    co_return;
  }
  QCoro::Task<bool> switchCamera() override { co_return true; }

 private:
  GstElement* volume_;  // a reference of our own: the track may outlive its connection
};

class Stream : public MediaStream {
 public:
  explicit Stream(std::string id) : id_(std::move(id)) {}
  std::string id() const override { return id_; }
  std::vector<TrackPtr> audioTracks() const override { return ofKind("audio"); }
  std::vector<TrackPtr> videoTracks() const override { return ofKind("video"); }
  void addTrack(TrackPtr track) override {
    if (std::find(tracks_.begin(), tracks_.end(), track) == tracks_.end()) tracks_.push_back(std::move(track));
  }
  void removeTrack(const TrackPtr& track) override { std::erase(tracks_, track); }
  void dispose() override {
    for (const TrackPtr& t : tracks_)
      if (auto* local = dynamic_cast<LocalTrack*>(t.get())) (void)local->stop();
    tracks_.clear();
  }

 private:
  std::vector<TrackPtr> ofKind(const char* kind) const {
    std::vector<TrackPtr> out;
    for (const TrackPtr& t : tracks_)
      if (t->kind() == kind) out.push_back(t);
    return out;
  }
  std::string id_;
  std::vector<TrackPtr> tracks_;
};

// ---- Senders ----

// One encoding branch in a connection's pipeline: appsrc ← the track's samples, then encoder and payloader.
class Sender : public RtpSender {
 public:
  Sender(GstElement* bin, TrackPtr track) : bin_(bin), kind_(track->kind()) {
    appsrc_ = gst_bin_get_by_name(GST_BIN(bin), "src");
    encoder_ = gst_bin_get_by_name(GST_BIN(bin), "enc");
    rate_ = gst_bin_get_by_name(GST_BIN(bin), "rate");
    attach(std::move(track));
  }
  ~Sender() override {
    detachTrack();
    for (GstElement* e : {appsrc_, encoder_, rate_})
      if (e) gst_object_unref(e);
  }

  TrackPtr track() const override { return track_; }
  RtpParameters parameters() const override { return parameters_; }
  QCoro::Task<> setParameters(RtpParameters parameters) override {
    parameters_ = std::move(parameters);
    apply();
    co_return;
  }
  QCoro::Task<> replaceTrack(TrackPtr track) override {
    const bool carried = track_ != nullptr || wasIdle_;
    detachTrack();
    attach(std::move(track));
    // The far side's decoder would otherwise wait for the encoder's next periodic key frame.
    if (carried) requestKeyFrame();
    wasIdle_ = false;
    co_return;
  }
  void detachTrack() {
    if (auto* base = dynamic_cast<TrackBase*>(track_.get()); base && token_) base->removeListener(token_);
    token_ = 0;
  }
  // Removed from its connection: its media section stays, carrying nothing until a track of its kind comes.
  void idle() {
    detachTrack();
    track_.reset();
    wasIdle_ = true;
  }
  const std::string& kind() const { return kind_; }
  GstElement* bin() const { return bin_; }

 private:
  void attach(TrackPtr track) {
    track_ = std::move(track);
    auto* base = dynamic_cast<TrackBase*>(track_.get());
    if (!base) return;
    // The listener may still be running on the track's thread while this sender goes: it holds the appsrc.
    std::shared_ptr<GstElement> held(GST_ELEMENT(gst_object_ref(appsrc_)), [](GstElement* e) { gst_object_unref(e); });
    const bool audio = track_->kind() == "audio";
    MediaStreamTrack* source = track_.get();
    token_ = base->addListener([held, audio, source](GstSample* sample) {
      GstElement* appsrc = held.get();
      GstBuffer* in = gst_sample_get_buffer(sample);
      if (!source->enabled() && !audio) return;
      GstBuffer* out = nullptr;
      if (source->enabled()) {
        out = gst_buffer_copy(in);
      } else {
        // A disabled microphone sends silence, so the far side's decoder keeps its clock.
        out = gst_buffer_new_allocate(nullptr, gst_buffer_get_size(in), nullptr);
        gst_buffer_memset(out, 0, 0, gst_buffer_get_size(in));
      }
      GST_BUFFER_PTS(out) = GST_CLOCK_TIME_NONE;
      GST_BUFFER_DTS(out) = GST_CLOCK_TIME_NONE;
      if (GstCaps* caps = gst_sample_get_caps(sample)) {
        GstCaps* current = gst_app_src_get_caps(GST_APP_SRC(appsrc));
        if (!current || !gst_caps_is_equal(current, caps)) gst_app_src_set_caps(GST_APP_SRC(appsrc), caps);
        if (current) gst_caps_unref(current);
      }
      gst_app_src_push_buffer(GST_APP_SRC(appsrc), out);
    });
  }
  void requestKeyFrame() {
    if (kind_ != "video" || !encoder_) return;
    GstPad* pad = gst_element_get_static_pad(encoder_, "src");
    if (!pad) return;
    // What gst_video_event_new_upstream_force_key_unit builds, without linking the video library for it.
    gst_pad_send_event(pad, gst_event_new_custom(GST_EVENT_CUSTOM_UPSTREAM,
                                                 gst_structure_new("GstForceKeyUnit", "all-headers", G_TYPE_BOOLEAN,
                                                                   TRUE, "count", G_TYPE_UINT, 0u, nullptr)));
    gst_object_unref(pad);
  }
  void apply() {
    if (parameters_.encodings.empty() || !encoder_) return;
    const RtpEncoding& e = parameters_.encodings.front();
    const bool audio = kind_ == "audio";
    if (e.maxBitrate && *e.maxBitrate > 0) {
      if (audio)
        g_object_set(encoder_, "bitrate", std::max(4000, *e.maxBitrate), nullptr);
      else
        g_object_set(encoder_, "bitrate", guint(std::max(1, *e.maxBitrate / 1000)), nullptr);
    }
    if (rate_ && e.maxFramerate && *e.maxFramerate > 0)
      g_object_set(rate_, "max-rate", gint(std::lround(*e.maxFramerate)), nullptr);
  }

  GstElement* bin_;
  const std::string kind_;
  bool wasIdle_ = false;
  GstElement* appsrc_ = nullptr;
  GstElement* encoder_ = nullptr;
  GstElement* rate_ = nullptr;
  TrackPtr track_;
  int token_ = 0;
  RtpParameters parameters_;
};

// ---- Peer connections ----

const char* iceConnectionName(GstWebRTCICEConnectionState s) {
  switch (s) {
    case GST_WEBRTC_ICE_CONNECTION_STATE_NEW: return "new";
    case GST_WEBRTC_ICE_CONNECTION_STATE_CHECKING: return "checking";
    case GST_WEBRTC_ICE_CONNECTION_STATE_CONNECTED: return "connected";
    case GST_WEBRTC_ICE_CONNECTION_STATE_COMPLETED: return "completed";
    case GST_WEBRTC_ICE_CONNECTION_STATE_FAILED: return "failed";
    case GST_WEBRTC_ICE_CONNECTION_STATE_DISCONNECTED: return "disconnected";
    case GST_WEBRTC_ICE_CONNECTION_STATE_CLOSED: return "closed";
  }
  return "new";
}

const char* iceGatheringName(GstWebRTCICEGatheringState s) {
  switch (s) {
    case GST_WEBRTC_ICE_GATHERING_STATE_NEW: return "new";
    case GST_WEBRTC_ICE_GATHERING_STATE_GATHERING: return "gathering";
    case GST_WEBRTC_ICE_GATHERING_STATE_COMPLETE: return "complete";
  }
  return "new";
}

// "turn://user:pass@host:port" from one {"urls", "username", "credential"} entry.
std::optional<std::string> turnUri(const PeerJson& server) {
  if (!server.is_object() || !server.contains("urls")) return std::nullopt;
  std::string url = server["urls"].is_string() ? server["urls"].get<std::string>() : std::string();
  std::string scheme;
  for (const char* s : {"turns:", "turn:"}) {
    if (url.rfind(s, 0) == 0) {
      scheme = std::string(s).substr(0, std::strlen(s) - 1);
      url = url.substr(std::strlen(s));
      break;
    }
  }
  if (scheme.empty()) return std::nullopt;
  if (const auto q = url.find('?'); q != std::string::npos) url = url.substr(0, q);
  const auto text = [&](const char* key) {
    return server.contains(key) && server[key].is_string() ? server[key].get<std::string>() : std::string();
  };
  gchar* user = g_uri_escape_string(text("username").c_str(), nullptr, FALSE);
  gchar* pass = g_uri_escape_string(text("credential").c_str(), nullptr, FALSE);
  std::string uri = scheme + "://" + user + ":" + pass + "@" + url;
  g_free(user);
  g_free(pass);
  return uri;
}

// A host candidate's line; "nohost" keeps these from being signalled.
bool isHostCandidate(const std::string& line) { return line.find(" typ host") != std::string::npos; }

std::string withoutHostCandidates(const std::string& sdp) {
  std::string out;
  std::size_t start = 0;
  while (start < sdp.size()) {
    std::size_t end = sdp.find('\n', start);
    if (end == std::string::npos) end = sdp.size() - 1;
    const std::string line = sdp.substr(start, end - start + 1);
    if (!(line.rfind("a=candidate:", 0) == 0 && isHostCandidate(line))) out += line;
    start = end + 1;
  }
  return out;
}

class Connection : public PeerConnection, public std::enable_shared_from_this<Connection> {
 public:
  Connection(const PeerJson& configuration, PeerHandlers handlers, const GstStackSettings& settings)
      : handlers_(std::move(handlers)), settings_(settings) {
    nohost_ = configuration.value("ice_transport_policy", PeerJson()) == "nohost";
    pipeline_ = gst_pipeline_new(newId("pc-").c_str());
    webrtc_ = gst_element_factory_make("webrtcbin", nullptr);
    if (!webrtc_) throw std::runtime_error("GStreamer: webrtcbin is missing (gstreamer1.0-plugins-bad, -nice)");
    g_object_set(webrtc_, "bundle-policy", GST_WEBRTC_BUNDLE_POLICY_MAX_BUNDLE, nullptr);
    if (configuration.contains("ice_servers") && configuration["ice_servers"].is_array()) {
      for (const PeerJson& server : configuration["ice_servers"]) {
        if (const auto uri = turnUri(server)) {
          gboolean added = FALSE;
          g_signal_emit_by_name(webrtc_, "add-turn-server", uri->c_str(), &added);
        }
      }
    }
    GstWebRTCICE* agent = nullptr;
    g_object_get(webrtc_, "ice-agent", &agent, nullptr);
    if (agent) {
      if (g_object_class_find_property(G_OBJECT_GET_CLASS(agent), "ice-tcp"))
        g_object_set(agent, "ice-tcp", FALSE, nullptr);
      gst_object_unref(agent);
    }
    gst_bin_add(GST_BIN(pipeline_), webrtc_);
    gst_element_set_state(pipeline_, GST_STATE_PLAYING);
  }
  ~Connection() override { dispose(); }

  // Each handler holds a weak reference of its own, released with the element.
  void connectSignals() {
    const auto connect = [this](const char* signal, GCallback callback) {
      g_signal_connect_data(
          webrtc_, signal, callback, new std::weak_ptr<Connection>(weak_from_this()),
          [](gpointer data, GClosure*) { delete static_cast<std::weak_ptr<Connection>*>(data); }, GConnectFlags(0));
    };
    connect("on-ice-candidate", G_CALLBACK(&Connection::candidateFound));
    connect("notify::ice-connection-state", G_CALLBACK(&Connection::iceChanged));
    connect("notify::ice-gathering-state", G_CALLBACK(&Connection::gatheringChanged));
    connect("pad-added", G_CALLBACK(&Connection::padAdded));
  }

  void dispose() override {
    if (!pipeline_) return;
    for (const auto& s : senders_) s->detachTrack();
    senders_.clear();
    idle_.clear();
    gst_element_set_state(pipeline_, GST_STATE_NULL);
    gst_object_unref(pipeline_);
    pipeline_ = nullptr;
    webrtc_ = nullptr;
  }

  QCoro::Task<SenderPtr> addTrack(TrackPtr track, StreamPtr) override {
    live();
    // A media section left idle by a removed sender takes the track, so a renegotiation keeps the sections the
    // far side already answered (and the SSRC it knows) instead of offering one more.
    const auto idle = std::find_if(idle_.begin(), idle_.end(), [&](const auto& s) { return s->kind() == track->kind(); });
    if (idle != idle_.end()) {
      std::shared_ptr<Sender> sender = *idle;
      idle_.erase(idle);
      co_await sender->replaceTrack(std::move(track));
      senders_.push_back(sender);
      co_return sender;
    }
    const bool audio = track->kind() == "audio";
    // The SSRC is fixed up front and named in the offer: a bundling gateway tells the streams apart by it.
    const std::string ssrc = std::to_string(g_random_int_range(1, G_MAXINT32));
    const std::string rtpCaps =
        audio ? "application/x-rtp,media=audio,encoding-name=OPUS,payload=111,clock-rate=48000,ssrc=(uint)" + ssrc
              : "application/x-rtp,media=video,encoding-name=H264,payload=96,clock-rate=90000,ssrc=(uint)" + ssrc;
    const std::string head = "appsrc name=src is-live=true format=time do-timestamp=true min-latency=0 ! queue ! ";
    const std::string encode =
        // The level meta feeds the audio-level header extension the gateway's talking events read.
        audio ? "audioconvert ! audioresample ! level audio-level-meta=true post-messages=false ! opusenc name=enc ! "
                "rtpopuspay pt=111 ssrc=" + ssrc +
                    " ! capsfilter caps=\"" + rtpCaps + "\""
              : "videoconvert ! videorate name=rate drop-only=true ! x264enc name=enc tune=zerolatency "
                "speed-preset=ultrafast key-int-max=48 bitrate=1500 ! "
                "video/x-h264,profile=constrained-baseline,level=(string)3.1,stream-format=byte-stream ! "
                "rtph264pay config-interval=-1 aggregate-mode=zero-latency pt=96 ssrc=" + ssrc +
                    " ! capsfilter caps=\"" + rtpCaps + "\"";
    GstElement* bin = parseBin(head + encode);
    gst_bin_add(GST_BIN(pipeline_), bin);
    GstPad* src = gst_element_get_static_pad(bin, "src");
    GstPad* sink = gst_element_request_pad_simple(webrtc_, "sink_%u");
    gst_pad_link(src, sink);
    GstWebRTCRTPTransceiver* transceiver = nullptr;
    g_object_get(sink, "transceiver", &transceiver, nullptr);
    if (transceiver) {
      g_object_set(transceiver, "direction", GST_WEBRTC_RTP_TRANSCEIVER_DIRECTION_SENDONLY, nullptr);
      GstCaps* caps = gst_caps_from_string(
          // The extension named here is the one the payloader then adds on its own.
          (rtpCaps + (audio ? ",encoding-params=(string)2,extmap-1=(string)<\"\", "
                              "\"urn:ietf:params:rtp-hdrext:ssrc-audio-level\", \"vad=on\">"
                            : ",packetization-mode=(string)1,profile-level-id=(string)42e01f")).c_str());
      g_object_set(transceiver, "codec-preferences", caps, nullptr);
      gst_caps_unref(caps);
      gst_object_unref(transceiver);
    }
    gst_object_unref(src);
    gst_object_unref(sink);
    gst_element_sync_state_with_parent(bin);
    auto sender = std::make_shared<Sender>(bin, std::move(track));
    senders_.push_back(sender);
    co_return sender;
  }

  QCoro::Task<> removeTrack(SenderPtr sender) override {
    auto it = std::find(senders_.begin(), senders_.end(), sender);
    if (it == senders_.end()) co_return;
    (*it)->idle();
    idle_.push_back(*it);
    senders_.erase(it);
    co_return;
  }

  // Every ICE transport of the connection goes to failed; webrtcbin works out its own state from them and
  // notifies it as it would for a lost network.
  void failIce() {
    live();
    GArray* transceivers = nullptr;
    g_signal_emit_by_name(webrtc_, "get-transceivers", &transceivers);
    if (!transceivers) return;
    for (guint i = 0; i < transceivers->len; ++i) {
      GstWebRTCRTPTransceiver* transceiver = g_array_index(transceivers, GstWebRTCRTPTransceiver*, i);
      GstWebRTCRTPReceiver* receiver = nullptr;
      g_object_get(transceiver, "receiver", &receiver, nullptr);
      GstWebRTCDTLSTransport* dtls = nullptr;
      if (receiver) g_object_get(receiver, "transport", &dtls, nullptr);
      GstWebRTCICETransport* ice = nullptr;
      if (dtls) g_object_get(dtls, "transport", &ice, nullptr);
      if (ice) gst_webrtc_ice_transport_connection_state_change(ice, GST_WEBRTC_ICE_CONNECTION_STATE_FAILED);
      if (ice) gst_object_unref(ice);
      if (dtls) gst_object_unref(dtls);
      if (receiver) gst_object_unref(receiver);
    }
    g_array_unref(transceivers);
  }

  QCoro::Task<std::vector<SenderPtr>> senders() override {
    co_return std::vector<SenderPtr>(senders_.begin(), senders_.end());
  }

  QCoro::Task<RtcSessionDescription> createOffer(PeerJson) override { co_return co_await describe("create-offer"); }
  QCoro::Task<RtcSessionDescription> createAnswer(PeerJson) override { co_return co_await describe("create-answer"); }

  QCoro::Task<> setLocalDescription(RtcSessionDescription description) override {
    co_await apply("set-local-description", description);
  }
  QCoro::Task<> setRemoteDescription(RtcSessionDescription description) override {
    if (description.type == "offer") {
      // One received track per media section the far side sends.
      expectedRemote_ = 0;
      for (std::size_t at = description.sdp.find("m="); at != std::string::npos;
           at = description.sdp.find("\nm=", at + 1)) {
        const std::size_t next = description.sdp.find("\nm=", at + 1);
        const std::string section = description.sdp.substr(at, next == std::string::npos ? std::string::npos : next - at);
        if (section.find("a=inactive") == std::string::npos && section.find("a=recvonly") == std::string::npos)
          ++expectedRemote_;
      }
    }
    co_await apply("set-remote-description", description);
  }

 private:
  void live() const {
    if (!pipeline_) throw std::runtime_error("The peer connection is closed");
  }

  QCoro::Task<RtcSessionDescription> describe(const char* signal) {
    live();
    RtcSessionDescription result = co_await promised<RtcSessionDescription>(
        webrtc_, signal, nullptr, [](const GstStructure* reply, QPromise<RtcSessionDescription>& promise) {
          GstWebRTCSessionDescription* desc = nullptr;
          for (const char* field : {"offer", "answer"})
            if (!desc && reply && gst_structure_has_field(reply, field))
              gst_structure_get(reply, field, GST_TYPE_WEBRTC_SESSION_DESCRIPTION, &desc, nullptr);
          if (!desc) return fail(reply, promise, "no description");
          gchar* text = gst_sdp_message_as_text(desc->sdp);
          promise.addResult(RtcSessionDescription{text, desc->type == GST_WEBRTC_SDP_TYPE_OFFER ? "offer" : "answer"});
          g_free(text);
          gst_webrtc_session_description_free(desc);
        });
    if (nohost_) result.sdp = withoutHostCandidates(result.sdp);
    co_return result;
  }

  QCoro::Task<> apply(const char* signal, const RtcSessionDescription& description) {
    live();
    GstSDPMessage* sdp = nullptr;
    gst_sdp_message_new_from_text(description.sdp.c_str(), &sdp);
    if (!sdp) throw std::runtime_error("WebRTC: the session description does not parse");
    GstWebRTCSessionDescription* desc = gst_webrtc_session_description_new(
        description.type == "offer" ? GST_WEBRTC_SDP_TYPE_OFFER : GST_WEBRTC_SDP_TYPE_ANSWER, sdp);
    QFuture<void> done =
        promised<void>(webrtc_, signal, desc, [](const GstStructure* reply, QPromise<void>& promise) {
          if (reply && gst_structure_has_field(reply, "error")) fail(reply, promise, "refused");
        });
    gst_webrtc_session_description_free(desc);
    co_await done;
  }

  // The failure a reply carries, or `fallback`.
  template <class T>
  static void fail(const GstStructure* reply, QPromise<T>& promise, const char* fallback) {
    GError* error = nullptr;
    if (reply && gst_structure_has_field(reply, "error")) gst_structure_get(reply, "error", G_TYPE_ERROR, &error, nullptr);
    promise.setException(
        std::make_exception_ptr(std::runtime_error(std::string("WebRTC: ") + (error ? error->message : fallback))));
    if (error) g_error_free(error);
  }

  // Emits a webrtcbin action with a promise; `settle` turns its reply into the future's value or failure.
  template <class T>
  static QFuture<T> promised(GstElement* webrtc, const char* signal, gpointer argument,
                             void (*settle)(const GstStructure*, QPromise<T>&)) {
    struct Held {
      std::shared_ptr<QPromise<T>> promise;
      void (*settle)(const GstStructure*, QPromise<T>&);
    };
    auto promise = std::make_shared<QPromise<T>>();
    QFuture<T> future = promise->future();
    promise->start();
    GstPromise* gp = gst_promise_new_with_change_func(
        [](GstPromise* p, gpointer data) {
          auto* held = static_cast<Held*>(data);
          held->settle(gst_promise_get_reply(p), *held->promise);
          held->promise->finish();
          gst_promise_unref(p);
        },
        new Held{promise, settle}, [](gpointer data) { delete static_cast<Held*>(data); });
    g_signal_emit_by_name(webrtc, signal, argument, gp);
    return future;
  }

  static void candidateFound(GstElement*, guint mline, gchar* candidate, gpointer data) {
    auto weak = *static_cast<std::weak_ptr<Connection>*>(data);
    std::string line = candidate;
    onUi([weak, mline, line] {
      auto self = weak.lock();
      if (!self || !self->pipeline_) return;
      // Checks may still start from a host address; only signalling it is left out.
      if (self->nohost_ && isHostCandidate(line)) return;
      if (line.find(" tcp ") != std::string::npos || line.find(" TCP ") != std::string::npos) return;
      if (self->handlers_.onIceCandidate)
        self->handlers_.onIceCandidate(RtcIceCandidate{line, std::to_string(mline), int(mline)});
    });
  }
  // Hands a state's name to one of the handlers on the UI thread.
  static void report(std::weak_ptr<Connection> weak, std::string name,
                     std::function<void(const std::string&)> PeerHandlers::*handler) {
    onUi([weak, name, handler] {
      if (auto self = weak.lock(); self && self->pipeline_ && self->handlers_.*handler) (self->handlers_.*handler)(name);
    });
  }
  static void iceChanged(GstElement* webrtc, GParamSpec*, gpointer data) {
    GstWebRTCICEConnectionState state;
    g_object_get(webrtc, "ice-connection-state", &state, nullptr);
    report(*static_cast<std::weak_ptr<Connection>*>(data), iceConnectionName(state), &PeerHandlers::onIceConnectionState);
  }
  static void gatheringChanged(GstElement* webrtc, GParamSpec*, gpointer data) {
    GstWebRTCICEGatheringState state;
    g_object_get(webrtc, "ice-gathering-state", &state, nullptr);
    report(*static_cast<std::weak_ptr<Connection>*>(data), iceGatheringName(state), &PeerHandlers::onIceGatheringState);
  }

  // A received media section: decode it on the streaming thread, tell the room on the UI thread.
  static void padAdded(GstElement*, GstPad* pad, gpointer data) {
    if (GST_PAD_DIRECTION(pad) != GST_PAD_SRC) return;
    auto self = static_cast<std::weak_ptr<Connection>*>(data)->lock();
    if (!self || !self->pipeline_) return;
    GstCaps* caps = gst_pad_get_current_caps(pad);
    if (!caps) caps = gst_pad_query_caps(pad, nullptr);
    const GstStructure* s = gst_caps_get_structure(caps, 0);
    const char* media = gst_structure_get_string(s, "media");
    const bool audio = media && std::strcmp(media, "audio") == 0;
    gst_caps_unref(caps);
    const std::string sinkTail = " ! appsink name=out sync=false max-buffers=2 drop=true";
    std::string description;
    if (audio) {
      description = "queue ! rtpopusdepay ! opusdec ! audioconvert ! audioresample ! volume name=vol ! "
                    "audio/x-raw,format=S16LE,rate=48000,channels=1 ! ";
      description += self->settings_.playAudio ? "tee name=t ! queue" + sinkTail + " t. ! queue ! autoaudiosink"
                                               : std::string("queue") + sinkTail;
    } else {
      description = "queue ! rtph264depay ! avdec_h264 ! videoconvert ! video/x-raw,format=I420" + sinkTail;
    }
    GstElement* bin = parseBin(description);
    gst_bin_add(GST_BIN(self->pipeline_), bin);
    GstElement* appsink = gst_bin_get_by_name(GST_BIN(bin), "out");
    GstElement* volume = audio ? gst_bin_get_by_name(GST_BIN(bin), "vol") : nullptr;
    auto track = std::make_shared<RemoteTrack>(audio ? "audio" : "video", appsink, volume);
    gst_object_unref(appsink);
    if (volume) gst_object_unref(volume);
    gst_element_sync_state_with_parent(bin);
    GstPad* sink = gst_element_get_static_pad(bin, "sink");
    gst_pad_link(pad, sink);
    gst_object_unref(sink);
    std::weak_ptr<Connection> weak = self;
    onUi([weak, track] {
      auto self = weak.lock();
      if (!self || !self->pipeline_) return;
      if (!self->remote_) self->remote_ = std::make_shared<Stream>(newId("stream-"));
      self->remote_->addTrack(track);
      if (self->handlers_.onAddTrack) self->handlers_.onAddTrack(self->remote_, track);
      if (int(self->remote_->audioTracks().size() + self->remote_->videoTracks().size()) == self->expectedRemote_ &&
          self->handlers_.onAddStream)
        self->handlers_.onAddStream(self->remote_);
    });
  }

  PeerHandlers handlers_;
  GstStackSettings settings_;
  bool nohost_ = false;
  GstElement* pipeline_ = nullptr;
  GstElement* webrtc_ = nullptr;
  std::vector<std::shared_ptr<Sender>> senders_;
  std::vector<std::shared_ptr<Sender>> idle_;  // removed, their media sections still negotiated
  std::shared_ptr<Stream> remote_;
  int expectedRemote_ = 0;
};

class GstStack : public RtcStack {
 public:
  explicit GstStack(GstStackSettings settings) : settings_(settings) { ensureGst(); }

  QCoro::Task<ConnectionPtr> createPeerConnection(PeerJson configuration, PeerHandlers handlers) override {
    auto connection = std::make_shared<Connection>(configuration, std::move(handlers), settings_);
    connection->connectSignals();
    co_return connection;
  }

  QCoro::Task<StreamPtr> getUserMedia(ConstraintsJson request) override {
    auto stream = std::make_shared<Stream>(newId("local-"));
    const auto asked = [&](const char* kind) {
      return request.is_object() && request.contains(kind) && !request[kind].is_null() &&
             !(request[kind].is_boolean() && !request[kind].get<bool>());
    };
    if (asked("audio")) stream->addTrack(std::make_shared<LocalTrack>("audio", request["audio"], settings_));
    if (asked("video")) stream->addTrack(std::make_shared<LocalTrack>("video", request["video"], settings_));
    co_return stream;
  }

  // The desktop asks no permission for capture; a missing camera shows as a refused one.
  bool permissionIsGranted(Permission permission) const override {
    return permission == Permission::microphone || settings_.testSources || !cameraDevices().empty();
  }

 private:
  GstStackSettings settings_;
};

}  // namespace

GstStackSettings GstStackSettings::fromEnvironment() {
  GstStackSettings settings;
  if (qEnvironmentVariableIntValue("KORVELLA_RTC_TEST_SOURCES") == 1) {
    settings.testSources = true;
    settings.playAudio = false;
  }
  return settings;
}

std::shared_ptr<RtcStack> makeGstRtcStack(GstStackSettings settings) { return std::make_shared<GstStack>(settings); }

void failIce(const std::shared_ptr<RtcResource>& connection) {
  if (auto* c = dynamic_cast<Connection*>(connection.get())) c->failIce();
}

// ---- Renderer ----

struct GstVideoRenderer::State {
  std::mutex mutex;
  QVideoSink* sink = nullptr;
  std::atomic<int> shown{0};
  std::shared_ptr<TrackBase> track;
  int token = 0;

  void show(GstSample* sample) {
    GstCaps* caps = gst_sample_get_caps(sample);
    const GstStructure* s = caps ? gst_caps_get_structure(caps, 0) : nullptr;
    int width = 0, height = 0;
    if (!s || !gst_structure_get_int(s, "width", &width) || !gst_structure_get_int(s, "height", &height)) return;
    ++shown;
    std::lock_guard lock(mutex);
    if (!sink) return;
    QVideoFrame frame(QVideoFrameFormat(QSize(width, height), QVideoFrameFormat::Format_YUV420P));
    if (!frame.map(QVideoFrame::WriteOnly)) return;
    GstMapInfo map;
    GstBuffer* buffer = gst_sample_get_buffer(sample);
    if (gst_buffer_map(buffer, &map, GST_MAP_READ)) {
      // I420 planes, tightly packed rows at GStreamer's 4-byte stride.
      const int strideY = (width + 3) & ~3, strideC = ((width + 1) / 2 + 3) & ~3;
      const int chromaH = (height + 1) / 2;
      const guint8* planes[3] = {map.data, map.data + strideY * height, map.data + strideY * height + strideC * chromaH};
      const int strides[3] = {strideY, strideC, strideC};
      const int rows[3] = {height, chromaH, chromaH};
      for (int p = 0; p < 3; ++p) {
        const int copy = std::min(strides[p], frame.bytesPerLine(p));
        for (int r = 0; r < rows[p]; ++r)
          std::memcpy(frame.bits(p) + r * frame.bytesPerLine(p), planes[p] + r * strides[p], std::size_t(copy));
      }
      gst_buffer_unmap(buffer, &map);
    }
    frame.unmap();
    QVideoSink* target = sink;
    QMetaObject::invokeMethod(target, [target, frame] { target->setVideoFrame(frame); }, Qt::QueuedConnection);
  }
  void release() {
    if (track && token) track->removeListener(token);
    track.reset();
    token = 0;
  }
};

GstVideoRenderer::GstVideoRenderer() : state_(std::make_shared<State>()) {}
GstVideoRenderer::~GstVideoRenderer() { state_->release(); }

void GstVideoRenderer::setSource(StreamPtr stream) {
  state_->release();
  if (!stream || stream->videoTracks().empty()) return;
  auto track = std::dynamic_pointer_cast<TrackBase>(stream->videoTracks().front());
  if (!track) return;
  std::weak_ptr<State> weak = state_;
  state_->track = track;
  state_->token = track->addListener([weak](GstSample* sample) {
    if (auto state = weak.lock()) state->show(sample);
  });
}

void GstVideoRenderer::setVideoSink(QVideoSink* sink) {
  std::lock_guard lock(state_->mutex);
  state_->sink = sink;
}

int GstVideoRenderer::framesShown() const { return state_->shown; }

}  // namespace korvella::video_room::rtc
