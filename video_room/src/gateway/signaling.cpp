#include "video_room/src/gateway/signaling.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>

#include <coroutine>
#include <random>
#include <stdexcept>

namespace korvella::video_room {

namespace {

constexpr const char* kPlugin = "janus.plugin.videoroom";

Json optionalFlag(const std::optional<bool>& v) { return v ? Json(*v) : Json(nullptr); }

Json message(Json body, std::int64_t handle) {
  return Json{{"janus", "message"}, {"body", std::move(body)}, {"handle_id", handle}};
}

// A moderator's request aimed at one participant.
Json singleTarget(const char* request, std::string room, std::string participant) {
  return Json{{"request", request},
              {"room", std::move(room)},
              {"desc", wireValue(MuteDescription::single)},
              {"id", std::move(participant)}};
}

void resumeLater(std::coroutine_handle<> h) {
  // Never inside the frame handler: the resumed caller may tear the client (and its socket) down.
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [h] { h.resume(); }, Qt::QueuedConnection);
}

}  // namespace

struct Signaling::Pending {
  bool useAckAsResponse = false;
  bool done = false;
  std::optional<JanusSignalingResponse> answer;
  std::exception_ptr failure;
  std::coroutine_handle<> waiter;
  std::unique_ptr<CallTimer> timeout;

  void finish(std::optional<JanusSignalingResponse> a, std::exception_ptr f) {
    if (done) return;
    done = true;
    answer = std::move(a);
    failure = f;
    if (timeout) timeout->cancel();
    if (waiter) resumeLater(std::exchange(waiter, {}));
  }
};

class Signaling::AnswerAwaiter {
 public:
  explicit AnswerAwaiter(std::shared_ptr<Pending> p) : p_(std::move(p)) {}
  bool await_ready() const noexcept { return p_->done; }
  void await_suspend(std::coroutine_handle<> h) { p_->waiter = h; }
  JanusSignalingResponse await_resume() {
    if (p_->failure) std::rethrow_exception(p_->failure);
    return *p_->answer;
  }

 private:
  std::shared_ptr<Pending> p_;
};

std::string& Signaling::deviceId() {
  static std::string id;
  return id;
}

std::optional<ParticipantClientType>& Signaling::clientType() {
  static std::optional<ParticipantClientType> type;
  return type;
}

Signaling::Signaling(SignalingOptions options, QObject* parent) : QObject(parent), options_(std::move(options)) {
  const auto& o = options_;
  if (!o.logger || !o.onConnected || !o.onSessionTimeout || !o.onNewAttendee || !o.onNewPublisher ||
      !o.onParticipantLeft || !o.onKicked || !o.onTalking || !o.onStoppedTalking || !o.onAttendeeConfigured ||
      !o.onMute || !o.onDeafen)
    throw std::invalid_argument("Signaling needs its logger and every callback but onSlowLink");
  if (!options_.clock) options_.clock = CallClock::system();
  auto engine = std::make_shared<std::mt19937>(std::random_device{}());
  letter_ = [engine] { return char('a' + std::uniform_int_distribution<int>(0, 25)(*engine)); };
}

Signaling::~Signaling() {
  keepAliveTimer_.reset();
  auto pending = std::move(pendingTransactions_);
  for (auto& [transaction, p] : pending)
    p->finish(std::nullopt, std::make_exception_ptr(std::runtime_error(transaction + " abandoned")));
  if (gatewaySocket_) {
    gatewaySocket_->dispose();
    gatewaySocket_->deleteLater();
  }
}

std::string Signaling::newTransaction() {
  std::string id(12, 'a');
  for (char& c : id) c = letter_();
  return id;
}

void Signaling::log(log::Level level, const std::string& line) const { options_.logger->write(level, line); }

QCoro::Task<> Signaling::connect() {
  if (!gatewaySocket_) {
    ws::WsOptions o;
    o.address = options_.uri;
    o.protocols = {QStringLiteral("janus-protocol")};
    o.textFrames = true;
    o.timings = options_.socketTimings;
    o.network = options_.network;
    o.onConnected = [this](bool isReconnect) { onSocketConnected(isReconnect); };
    o.onMessage = [this](const QByteArray& data, bool) { handleFrame(data); };
    gatewaySocket_ = new ws::Ws(std::move(o));
  }
  co_await gatewaySocket_->connect();
}

void Signaling::onSocketConnected(bool isReconnect) {
  // A restart after a lost keep-alive is a reconnection too: the session must be claimed or rebuilt.
  const bool restarted = std::exchange(restarting_, false);
  if (isReconnect || restarted) options_.onConnected(true);
}

std::string Signaling::post(Json& request) {
  if (request.value("janus", std::string()) != "create")
    request["session_id"] = sessionId_ ? Json(*sessionId_) : Json(nullptr);
  std::string transaction = newTransaction();
  request["transaction"] = transaction;
  if (gatewaySocket_) gatewaySocket_->send(QByteArray::fromStdString(request.dump()));
  log(log::Level::info, "[Signaling] 发送消息: " + request.dump());
  return transaction;
}

void Signaling::sendWithoutAnswer(Json request) { post(request); }

QCoro::Task<JanusSignalingResponse> Signaling::send(Json request, bool useAckAsResponse) {
  auto pending = std::make_shared<Pending>();
  pending->useAckAsResponse = useAckAsResponse;
  // Registered right after the frame is handed over: no answer can be read before this returns to the loop.
  const std::string transaction = post(request);
  std::weak_ptr<Pending> weak = pending;
  pending->timeout = options_.clock->start(options_.requestTimeout, false, [this, weak, transaction] {
    if (auto p = weak.lock()) {
      pendingTransactions_.erase(transaction);
      p->finish(std::nullopt, std::make_exception_ptr(SignalingTimeoutError(transaction)));
    }
  });
  pendingTransactions_[transaction] = pending;
  co_return co_await AnswerAwaiter(pending);
}

void Signaling::complete(const std::string& transaction, std::optional<JanusSignalingResponse> answer,
                         std::exception_ptr failure) {
  auto it = pendingTransactions_.find(transaction);
  if (it == pendingTransactions_.end()) return;
  auto pending = it->second;
  pendingTransactions_.erase(it);
  pending->finish(std::move(answer), failure);
}

void Signaling::handleFrame(const QByteArray& data) {
  JanusSignalingResponse frame;
  try {
    frame = JanusSignalingResponse::fromJson(Json::parse(data.toStdString()));
  } catch (const std::exception&) {
    return;  // unreadable: dropped before it is logged; its request fails by time-out
  }
  log(log::Level::info, "[Signaling] 收到消息: " + data.toStdString());
  const std::string transaction = frame.transaction.value_or(std::string());
  switch (frame.janus) {
    case SignalingAction::error:
      if (frame.error) complete(transaction, std::nullopt, std::make_exception_ptr(*frame.error));
      return;
    case SignalingAction::success:
      complete(transaction, frame, nullptr);
      return;
    case SignalingAction::event: {
      QPointer<Signaling> self(this);
      raiseEvents(frame);
      if (self) complete(transaction, frame, nullptr);
      return;
    }
    case SignalingAction::timeout:
      if (frame.sessionId && frame.sessionId == sessionId_) options_.onSessionTimeout();
      return;
    case SignalingAction::slowlink:
      if (options_.onSlowLink) options_.onSlowLink();
      return;
    case SignalingAction::ack: {
      auto it = pendingTransactions_.find(transaction);
      if (it != pendingTransactions_.end() && it->second->useAckAsResponse) complete(transaction, frame, nullptr);
      return;
    }
    default:
      return;
  }
}

void Signaling::raiseEvents(const JanusSignalingResponse& frame) {
  if (!frame.pluginData) return;
  // Callbacks may end this client; copies keep the frame's parts alive and `self` tells when to stop.
  QPointer<Signaling> self(this);
  const SignalingOptions callbacks = options_;
  const VideoRoomPluginData& data = frame.pluginData->data;
  if (const auto* e = std::get_if<VideoRoomPluginEvent>(&data)) {
    if (e->joining)
      callbacks.onNewAttendee(*e->joining);
    else if (e->leaving) {
      if (e->leavingReason == LeavingReason::kicked)
        callbacks.onKicked(*e->leaving);
      else
        callbacks.onParticipantLeft(*e->leaving, e->leavingReason, e->deviceId);
    } else if (e->mute)
      callbacks.onMute(*e->mute);
    else if (e->deafen)
      callbacks.onDeafen(*e->deafen);
    else if (e->kicked)
      callbacks.onKicked(*e->kicked);
    if (e->publishers)
      for (const Attendee& publisher : *e->publishers) {
        if (!self) return;
        callbacks.onNewPublisher(publisher);
      }
  } else if (const auto* joined = std::get_if<VideoRoomJoined>(&data)) {
    for (const Attendee& attendee : joined->attendees) {
      if (!self) return;
      callbacks.onNewAttendee(attendee);
    }
  } else if (const auto* talking = std::get_if<VideoRoomTalking>(&data)) {
    callbacks.onTalking(*talking);
  } else if (const auto* stopped = std::get_if<VideoRoomStoppedTalking>(&data)) {
    callbacks.onStoppedTalking(*stopped);
  } else if (const auto* configured = std::get_if<VideoRoomPluginConfigured>(&data)) {
    callbacks.onAttendeeConfigured(*configured);
  }
}

QCoro::Task<std::int64_t> Signaling::createSession() {
  const JanusSignalingResponse answer = co_await send(Json{{"janus", "create"}});
  if (!answer.data) throw SignalingFormatError("data", "CreateSessionResult", "the answer carries no data");
  const std::int64_t id = CreateSessionResult::fromJson(*answer.data).id;
  sessionId_ = id;
  co_return id;
}

QCoro::Task<std::int64_t> Signaling::attachPlugin() {
  std::string opaque = "audiobridge-" + newTransaction();
  const JanusSignalingResponse answer =
      co_await send(Json{{"janus", "attach"}, {"plugin", kPlugin}, {"opaque_id", std::move(opaque)}});
  if (!answer.data) throw SignalingFormatError("data", "attach", "the answer carries no data");
  co_return CreateSessionResult::fromJson(*answer.data).id;
}

QCoro::Task<JanusSignalingResponse> Signaling::createVideoRoom(std::optional<std::string> communityId,
                                                               std::int64_t handle, int publishers, std::string roomId,
                                                               std::string userId) {
  Json body{{"request", "create"},
            {"room", std::move(roomId)},
            {"community_id", communityId.value_or("0")},
            {"kvl_user_id", std::move(userId)},
            {"publishers", publishers},
            {"bitrate", 512000},
            {"audiolevel_ext", true},
            {"audiolevel_event", true},
            {"keyframe", true},
            {"notify_joining", true},
            {"audio_level_average", 45},
            {"audio_active_packets", 50},
            {"audiocodec", "opus"},
            {"videocodec", "h264"}};
  co_return co_await send(message(std::move(body), handle));
}

QCoro::Task<Signaling::JoinAnswer> Signaling::joinRoom(std::optional<bool> microphone, RoomMember display,
                                                       std::int64_t handle, std::string roomId, StreamType streamType,
                                                       std::string userId, std::optional<bool> camera,
                                                       JoinExtras extras) {
  Json body{{"request", "join"},
            {"room", std::move(roomId)},
            {"ptype", name(streamType)},
            {"display", display.toJson().dump()},
            {"audiocodec", "opus"},
            {"videocodec", "vp9"},
            {"device_id", deviceId()},
            {"kvl_user_id", std::move(userId)},
            {"mute", false},
            {"video", true},
            {"audio", true}};
  if (extras.feed) body["feed"] = *extras.feed;
  if (clientType()) body["client_type"] = video_room::clientType(*clientType());
  body["externals"] = Json{{"microphone", optionalFlag(microphone)},
                           {"camera", optionalFlag(camera)},
                           {"push_to_talk", optionalFlag(extras.pushToTalk)}};
  const JanusSignalingResponse answer = co_await send(message(std::move(body), handle));
  if (!answer.pluginData) throw SignalingFormatError("plugindata", "joinRoom", "the answer carries no plugin data");
  co_return JoinAnswer{answer.pluginData->data, answer.jsep};
}

QCoro::Task<JanusSignalingResponse> Signaling::configure(std::int64_t handle, ConfigureArgs args) {
  Json body{{"request", "configure"}};
  if (args.facingMode) body["fm"] = chime::wireText(*args.facingMode);
  if (args.muted) body["muted"] = *args.muted;
  Json externals = Json::object();
  if (args.audio) externals["microphone"] = *args.audio;
  if (args.video) externals["camera"] = *args.video;
  if (args.pushToTalk) externals["push_to_talk"] = *args.pushToTalk;
  body["externals"] = std::move(externals);
  Json request = message(std::move(body), handle);
  if (args.sdp) request["jsep"] = Json{{"type", args.sdp->type}, {"sdp", args.sdp->sdp}};
  co_return co_await send(std::move(request));
}

QCoro::Task<> Signaling::start(std::int64_t handle, RtcSessionDescription sdp) {
  co_await send(Json{{"janus", "message"},
                     {"body", {{"request", "start"}}},
                     {"jsep", {{"type", sdp.type}, {"sdp", sdp.sdp}}},
                     {"handle_id", handle}});
}

QCoro::Task<> Signaling::trickleCandidate(std::int64_t handle, RtcIceCandidate candidate) {
  if (!candidate.candidate) throw std::invalid_argument("an ICE candidate without text");
  const std::string& text = *candidate.candidate;
  if (text.find("typ relay") != std::string::npos || text.find("typ host") != std::string::npos) co_return;
  sendWithoutAnswer(Json{{"janus", "trickle"}, {"candidate", text}, {"handle_id", handle}});
}

QCoro::Task<AttendeeTable<Attendee>> Signaling::listParticipants(std::int64_t handle, std::string roomId) {
  const JanusSignalingResponse answer =
      co_await send(message(Json{{"request", "listparticipants"}, {"room", std::move(roomId)}}, handle));
  const auto* list = answer.pluginData ? std::get_if<VideoRoomParticipants>(&answer.pluginData->data) : nullptr;
  if (!list) throw SignalingFormatError("participants", "listParticipants", "the answer is no participants list");
  AttendeeTable<Attendee> out;
  for (const Attendee& a : list->participants) out.insert_or_assign(a.id, a);
  co_return out;
}

QCoro::Task<JanusSignalingResponse> Signaling::muteSomeone(std::string roomId, std::int64_t handle,
                                                           std::string participantId, bool mute) {
  co_return co_await send(
      message(singleTarget(mute ? "mute" : "unmute", std::move(roomId), std::move(participantId)), handle));
}

QCoro::Task<JanusSignalingResponse> Signaling::deafenSomeone(std::string roomId, std::int64_t handle,
                                                             std::string participantId, bool deafen) {
  co_return co_await send(
      message(singleTarget(deafen ? "deafen" : "undeafen", std::move(roomId), std::move(participantId)), handle));
}

QCoro::Task<JanusSignalingResponse> Signaling::kickOutUser(std::string roomId, std::int64_t handle,
                                                           std::string participantId) {
  co_return co_await send(
      message(Json{{"request", "kick"}, {"room", std::move(roomId)}, {"id", std::move(participantId)}}, handle));
}

QCoro::Task<JanusSignalingResponse> Signaling::claim() { co_return co_await send(Json{{"janus", "claim"}}); }

QCoro::Task<JanusSignalingResponse> Signaling::leave(bool hangUp) {
  Json body{{"request", "leave"}};
  if (hangUp) body["reason"] = wireValue(LeavingReason::hangUp);
  const auto id = [](const std::optional<std::int64_t>& v) { return v ? Json(*v) : Json(nullptr); };
  co_return co_await send(Json{
      {"janus", "message"}, {"body", std::move(body)}, {"session_id", id(sessionId_)}, {"handle_id", id(handleId)}});
}

QCoro::Task<JanusSignalingResponse> Signaling::destroySession() {
  co_return co_await send(Json{{"janus", "destroy"}, {"session_id", sessionId_ ? Json(*sessionId_) : Json(nullptr)}});
}

void Signaling::startKeepAlive() {
  stopKeepAlive();
  keepAliveTimer_ = options_.clock->start(options_.keepAlivePeriod, true, [this] { keepAliveOnce(); });
}

void Signaling::stopKeepAlive() {
  if (keepAliveTimer_) keepAliveTimer_->cancel();
  keepAliveTimer_.reset();
}

QCoro::Task<> Signaling::keepAliveOnce() {
  QPointer<Signaling> self(this);
  const std::optional<std::int64_t> remembered = sessionId_;
  bool timedOut = false;
  try {
    co_await send(Json{{"janus", "keepalive"}, {"session_id", remembered ? Json(*remembered) : Json(nullptr)}}, true);
  } catch (const SignalingTimeoutError&) {
    timedOut = true;
  } catch (const std::exception&) {
    // Any other keep-alive failure is left to the next one.
  }
  // One restart per loss: keep-alives that time out while it is under way add nothing.
  if (!timedOut || !self || sessionId_ != remembered || !gatewaySocket_ || restarting_) co_return;
  log(log::Level::error, "[Signaling] keepalive timeout");
  restarting_ = true;
  ws::Ws* socket = gatewaySocket_;
  socket->close();
  try {
    co_await socket->connect();
  } catch (const std::exception&) {
    // The socket keeps reconnecting on its own; the first success reports the reconnection.
  }
}

void Signaling::dispose() {
  stopKeepAlive();
  if (!gatewaySocket_) return;
  gatewaySocket_->dispose();
  gatewaySocket_->deleteLater();
  gatewaySocket_ = nullptr;
}

}  // namespace korvella::video_room
