/*
 * Keeps one table of attendees, and the WebRTC connections behind it, in step with a room on a
 * Janus gateway. `initialize` connects, captures the local stream and joins; after that, gateway
 * callbacks and user switches copy an entry, change the copy and write it back, and
 * `updateAttendee` tells the listener. The local media goes out on one publisher connection, while
 * each remote feed is received on its own. Steps that nobody awaits run through `detach`.
 * `dispose` can clear the state at a suspension, so coroutines look up `signaling_`,
 * `runtimeState_` and table entries again after a `co_await`. Lost connections and lost sessions
 * lead back to `joiningRoom` or to a new subscription.
 */
#include "video_room/src/engine/janus/room.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <utility>

namespace korvella::video_room::janus {

namespace {

// An attendee stores its media under a base type. The cast gives null both for an empty field and
// for a resource of another kind, so callers need a single null test.
rtc::StreamPtr streamOf(const Attendee& a) { return std::dynamic_pointer_cast<rtc::MediaStream>(a.mediaStream); }
rtc::ConnectionPtr connectionOf(const Attendee& a) {
  return std::dynamic_pointer_cast<rtc::PeerConnection>(a.connection);
}

// The publisher connection asks for no media in return, because remote feeds arrive on subscriber
// connections, which use the opposite options below.
const PeerJson kPublisherOfferOptions = {
    {"mandatory", {{"OfferToReceiveAudio", false}, {"OfferToReceiveVideo", false}}}, {"optional", PeerJson::array()}};
const PeerJson kSubscriberAnswerOptions = {
    {"mandatory", {{"OfferToReceiveAudio", true}, {"OfferToReceiveVideo", true}}}, {"optional", PeerJson::array()}};

std::string flag(std::optional<bool> value) { return value ? (*value ? "true" : "false") : "null"; }
std::string flag(bool value) { return value ? "true" : "false"; }

// WebRTC may recover from "disconnected" by itself, but it counts as lost here, so recovery starts
// without waiting for "failed".
bool iceLost(const std::string& state) { return state == "failed" || state == "disconnected"; }

std::string describe(const rtc::StreamPtr& stream) { return stream ? stream->id() : "null"; }
std::string describe(const rtc::TrackPtr& track) { return track ? track->kind() + ":" + track->id() : "null"; }

}  // namespace

// The room must be owned by a `shared_ptr` from the start: `detach` calls `shared_from_this`,
// which throws without such an owner, and the callbacks rely on `weak_from_this`.
std::shared_ptr<Room> Room::create(RoomEnvironment environment) {
  return std::shared_ptr<Room>(new Room(std::move(environment)));
}

Room::Room(RoomEnvironment environment)
    : environment_(std::move(environment)), clock_(environment_.clock ? environment_.clock : CallClock::system()) {}

Room::~Room() = default;

// A stack or gateway config given in the environment wins; the global one is the fallback.
rtc::RtcStack& Room::stack() const { return environment_.stack ? *environment_.stack : rtc::rtcStack(); }
const Config& Room::gateway() const { return environment_.gateway ? *environment_.gateway : config(); }

void Room::log(log::Level level, const std::string& line) const { logger_.write(level, line); }

VideoRoomLogContext Room::logContext() const {
  VideoRoomLogContext context;
  context.traceId = traceId_;
  context.roomId = roomId_;
  return context;
}

// A QCoro task starts running when it is created, so the step has already reached its first
// suspension by the time it gets here. The lambda takes everything as parameters, which live in
// the coroutine frame; captures would die with the temporary closure. `self` keeps the room alive
// until the step ends.
void Room::detach(QCoro::Task<> task, std::string what) {
  [](std::shared_ptr<Room> self, QCoro::Task<> t, std::string step) -> QCoro::Task<> {
    try {
      co_await std::move(t);
    } catch (...) {
      // Nobody waits for these steps; the next trigger starts recovery again.
      self->log(log::Level::warning, "[VideoRoom] " + step + ": " + errorText(std::current_exception()));
    }
  }(shared_from_this(), std::move(task), std::move(what));
}

// ---- The table ----

const Attendee* Room::attendeeById(const std::string& id) const {
  // The result points into the live table. `replaceAttendee`, `removeAttendee` and
  // `removeDuplicationAttendee` install a new table, so look the entry up again after calling one
  // of them or after a `co_await`.
  if (!runtimeState_) return nullptr;
  auto it = runtimeState_->attendees.find(id);
  return it == runtimeState_->attendees.end() ? nullptr : &it->second;
}

const Attendee* Room::myself() const {
  if (!runtimeState_ || !runtimeState_->attendeeId) return nullptr;
  return attendeeById(*runtimeState_->attendeeId);
}

void Room::changed() const {
  if (onChanged) onChanged();
}

// Overwrites the entry with the same id, or adds it, without telling the listener. Use
// `updateAttendee` when the change must be announced.
void Room::replaceAttendee(const Attendee& a) {
  if (!runtimeState_) return;
  auto table = runtimeState_->attendees;
  table.insert_or_assign(a.id, a);
  runtimeState_->attendees = std::move(table);
}

// Hands the entry back instead of releasing it, so `onParticipantLeaved` can pass it on to
// `disposeAttendee`. An unknown id gives `nullopt`, which `disposeAttendee` accepts.
std::optional<Attendee> Room::removeAttendee(const std::string& id) {
  if (!runtimeState_) return std::nullopt;
  auto table = runtimeState_->attendees;
  auto it = table.find(id);
  if (it == table.end()) return std::nullopt;
  Attendee removed = it->second;
  table.erase(it);
  runtimeState_->attendees = std::move(table);
  return removed;
}

void Room::removeDuplicationAttendee(const Attendee& a) {
  if (!runtimeState_) return;
  DuplicateSplit split = splitDuplicates(runtimeState_->attendees, a);
  // The cleaned table goes in before the duplicates are released, because `disposeAttendee`
  // notifies the listener, who should then see the table without them.
  runtimeState_->attendees = std::move(split.kept);
  for (Attendee& d : split.dropped) disposeAttendee(std::move(d));
}

void Room::updateAttendee(const Attendee& a, bool removeDuplication) {
  if (!runtimeState_) return;
  // Changes to the local entry are mirrored into the room's own switches. `joinRoom` and `publish`
  // read those, so a camera turned off stays off through a rejoin.
  if (runtimeState_->attendeeId && a.id == *runtimeState_->attendeeId) {
    cameraOn_ = a.externals.camera;
    microphoneOn_ = a.externals.microphone;
    pushToTalk_ = a.externals.pushToTalk;
  }
  replaceAttendee(a);
  if (removeDuplication) removeDuplicationAttendee(a);
  changed();
}

void Room::disposeAttendee(std::optional<Attendee> a) {
  if (a) {
    // Both pointers are saved before anything is reset, because the table entry is compared with
    // them below. If this copy holds connection A and the table already holds a newer B, A is
    // released and B stays in place.
    const std::shared_ptr<RtcResource> stream = a->mediaStream;
    const std::shared_ptr<RtcResource> connection = a->connection;
    // The local stream belongs to the room, not to the entry that shows it.
    if (a->mediaStream && a->mediaStream == localStream_) a->mediaStream.reset();
    a->disposeRtc();
    // The table holds its own copy: it must not keep the released resources.
    if (runtimeState_) {
      auto it = runtimeState_->attendees.find(a->id);
      if (it != runtimeState_->attendees.end()) {
        // For the local attendee this empties the entry's stream while `localStream_` lives on;
        // `joinRoom` puts it back into the entry.
        if (stream && it->second.mediaStream == stream) it->second.mediaStream.reset();
        if (connection && it->second.connection == connection) it->second.connection.reset();
      }
    }
    // Forgetting the released connection makes the next `publish` build a new one instead of
    // renegotiating on a disposed one.
    if (connection && connection == publisherConnection_) publisherConnection_.reset();
  }
  // Runs for an empty argument too, so the listener is also told when there was nothing to
  // release.
  changed();
}

// ---- Start-up, join, leave, dispose ----

QCoro::Task<> Room::initialize(RoomInitArgs args) {
  getCurrentUser_ = args.getCurrentUser;
  // A call that repeats the stored room id stops here: the user source above has been refreshed,
  // and the other arguments are ignored.
  if (roomId_ && *roomId_ == args.roomId) co_return;
  co_await dispose();
  roomId_ = args.roomId;
  traceId_ = args.traceId;
  cameraOn_ = args.cameraOn;
  microphoneOn_ = args.microphoneOn;
  video_ = args.video;
  audio_ = args.audio;

  // The room owns the signaling client, which holds these callbacks. A strong pointer in them
  // would form a cycle and keep the room alive for good; with a weak one, a callback that comes
  // after the room is gone does nothing.
  std::weak_ptr<Room> weak = weak_from_this();
  SignalingOptions options;
  options.uri = QUrl(QString::fromStdString(gateway().signalingUrl));
  options.logger = &logger_;
  options.clock = clock_;
  options.onConnected = [weak](bool connected) {
    if (auto self = weak.lock()) self->detach(self->onSignalingConnected(connected), "reconnect");
  };
  // A timed-out session has nothing left to claim, so this goes straight to a full join, whereas a
  // returning socket first tries to claim the old session in `onSignalingConnected`.
  options.onSessionTimeout = [weak] {
    if (auto self = weak.lock()) self->detach(self->joiningRoom(), "session timeout join");
  };
  options.onNewAttendee = [weak](const Attendee& a) {
    if (auto self = weak.lock()) self->onNewAttendee(a);
  };
  options.onNewPublisher = [weak](const Attendee& a) {
    if (auto self = weak.lock()) self->detach(self->onNewPublisher(a), "subscribe");
  };
  options.onAttendeeConfigured = [weak](const VideoRoomPluginConfigured& c) {
    if (auto self = weak.lock()) self->onAttendeeConfigured(c);
  };
  options.onParticipantLeft = [weak](const std::string& id, std::optional<LeavingReason> reason,
                                     std::optional<std::string> deviceId) {
    if (auto self = weak.lock()) self->onParticipantLeaved(id, reason, std::move(deviceId));
  };
  // The kick callback brings just an id, so the reason is filled in here and the departure takes
  // the same path as any other.
  options.onKicked = [weak](const std::string& id) {
    if (auto self = weak.lock()) self->onParticipantLeaved(id, LeavingReason::kicked, std::nullopt);
  };
  options.onTalking = [weak](const VideoRoomTalking& t) {
    if (auto self = weak.lock()) self->onPublisherTalking(t.id, true);
  };
  options.onStoppedTalking = [weak](const VideoRoomStoppedTalking& t) {
    if (auto self = weak.lock()) self->onPublisherTalking(t.id, false);
  };
  options.onMute = [weak](bool mute) {
    if (auto self = weak.lock()) self->detach(self->onBeenMuted(mute), "muted");
  };
  options.onDeafen = [weak](bool deafen) {
    if (auto self = weak.lock()) self->detach(self->deafenMe(deafen), "deafened");
  };
  options.onSlowLink = [weak] {
    if (auto self = weak.lock(); self && self->onSlowLink) self->onSlowLink();
  };
  signaling_ = std::make_unique<Signaling>(std::move(options));
  co_await signaling_->connect();

  pushToTalk_ = args.pushToTalk;
  // The table is created after the socket is up. Attendee events that come earlier find no state,
  // and their table edits are dropped.
  runtimeState_.emplace(AttendeeTable<Attendee>{}, args.communityId, args.maxPublishers, args.roomId);

  // C++ does not allow `co_await` inside a catch block, so the flag carries the failure out to
  // where the second capture can be awaited.
  bool captured = false;
  try {
    co_await initLocalStream();
    captured = true;
  } catch (const std::exception&) {
  }
  if (!captured) {
    // The first refusal may be a permission the user has withdrawn: ask again only for what is granted.
    permissions = {permissionIsGranted(rtc::Permission::microphone), permissionIsGranted(rtc::Permission::camera)};
    // A second failure is not caught: it reaches the caller of `initialize`, and no join is
    // attempted.
    co_await initLocalStream();
  }
  co_await joiningRoom();
}

bool Room::permissionIsGranted(rtc::Permission permission) const { return stack().permissionIsGranted(permission); }

void Room::refreshMyRenderer(VideoRenderer* renderer) const {
  if (renderer) renderer->setSource(localStream_);
}

QCoro::Task<> Room::initLocalStream() {
  VideoRoomLogger::info(logger_, "vr.engine.initialize", logContext(),
                        {{"microphoneGranted", permissions.microphone}, {"cameraGranted", permissions.camera}},
                        "initialize Janus local stream");
  // The new stream replaces the pointer without stopping the tracks of the previous one, so a
  // caller that captures again has to stop them first, as `onPermissionChange` does.
  localStream_ = co_await stack().getUserMedia(captureRequest(audio_, video_, permissions, cameraOn_));
}

QCoro::Task<> Room::joiningRoom() {
  // A session timeout, a returning socket and a lost publisher connection can each ask for a join
  // at about the same time. The later callers return at once without an error, so a completed call
  // does not prove that the room is joined.
  if (joining_) {
    VideoRoomLogger::debug(logger_, "vr.engine.join", logContext(), LogJson::object(),
                           "skip duplicate Janus join request");
    co_return;
  }
  joining_ = true;
  std::exception_ptr failure;
  try {
    co_await joinRoom();
  } catch (...) {
    failure = std::current_exception();
  }
  // The flag is cleared before the exception travels on. If it stayed set after a failed join,
  // each later attempt would be skipped as a duplicate.
  joining_ = false;
  if (failure) std::rethrow_exception(failure);
}

QCoro::Task<> Room::joinRoom() {
  // The socket may still be coming back: wait for it, but no longer than its own handshake, and never past
  // `dispose`.
  const int generation = generation_;
  // Checked before the wait because the lambda below dereferences `signaling_`.
  requireLive();
  // Null checks alone would miss a room that was disposed and initialized again during the wait,
  // since both pointers would be set once more. The changed generation number ends the wait of the
  // older join.
  co_await waitForSocket(
      *clock_,
      [this] {
        ws::Ws* socket = signaling_->gatewaySocket();
        return socket && socket->state() == ws::ReadyState::connected;
      },
      [this, generation] { return !runtimeState_ || !signaling_ || generation != generation_; });

  // `dispose` may run while any request below is out; each step checks that the room still stands.
  co_await signaling_->createSession();
  requireLive();
  const std::int64_t handleId = co_await signaling_->attachPlugin();
  requireLive();
  // `publish` takes its handle from here and refuses to run without one. A rejoin stores a
  // different handle, which is how `publish` knows that it needs a new connection.
  signaling_->handleId = handleId;
  const RoomMember me = getCurrentUser_();
  co_await signaling_->createVideoRoom(runtimeState_->communityId, handleId, runtimeState_->maxPublishers,
                                       runtimeState_->roomId, me.userId);
  requireLive();
  Signaling::JoinAnswer answer =
      co_await signaling_->joinRoom(microphoneOn_, me, handleId, runtimeState_->roomId, StreamType::publisher,
                                    me.userId, cameraOn_, {std::nullopt, pushToTalk_});
  const auto* joined = std::get_if<VideoRoomJoined>(&answer.data);
  // The answer is a variant, and a refusal arrives as one of its other alternatives, so it is
  // turned into an exception here.
  if (!joined) throw std::runtime_error("The gateway did not admit the publisher: " + toString(answer.data));
  requireLive();

  // Each feed is subscribed in a detached step of its own, so one that is slow or fails neither
  // delays nor fails the local join.
  for (const Attendee& p : joined->publishers) detach(onNewPublisher(p), "subscribe");
  mergeJoinedAttendees(runtimeState_->attendees, joined->attendees);

  runtimeState_->attendeeId = joined->id;
  // On a rejoin the entry usually exists already, and copying it keeps what the changes below
  // leave alone, such as a mute set by the host. On a first join it is built from the current
  // user.
  const Attendee* existing = attendeeById(joined->id);
  Attendee local = existing ? *existing : Attendee(getCurrentUser_(), joined->id);
  Attendee::GatewayChanges changes;
  changes.base.talking = false;
  changes.base.joined = localJoinedTime(joined->joined, nowMs());
  changes.base.externals = AttendeeExternals{microphoneOn_, cameraOn_, pushToTalk_};
  changes.handleId = handleId;
  changes.mediaStream = std::shared_ptr<RtcResource>(localStream_);
  local = local.copyWith(changes);
  // The local entry must be in the table before `publish`, which throws when `myself()` finds
  // nothing.
  replaceAttendee(local);
  removeDuplicationAttendee(local);

  co_await publish();
  requireLive();
  // Reached after a successful publication; if `publish` throws, this join starts no keep-alive.
  signaling_->startKeepAlive();
  changed();
}

// Turns a `dispose` that ran during a suspension into an exception, so the rest of the join is
// abandoned instead of dereferencing null members.
void Room::requireLive() const {
  if (!runtimeState_ || !signaling_) throw std::runtime_error(kRoomNotInitialized);
}

// Tells the gateway and touches nothing local: the stream, the table and the connections stay
// until `dispose`.
QCoro::Task<> Room::leaveRoom(bool hangUp) {
  log(log::Level::info, "[VideoRoom] 离开房间");
  if (signaling_) co_await signaling_->leave(hangUp);
}

QCoro::Task<> Room::dispose() {
  // Raised before the first suspension, so a join waiting for its socket sees the change as soon
  // as it looks.
  ++generation_;
  if (signaling_) {
    // Moving the client out makes `signaling_` null right away, so other steps see the room as
    // closed while the destroy request is still out.
    std::unique_ptr<Signaling> client = std::move(signaling_);
    Signaling* raw = client.get();
    // The destroy request is not waited for; the client stays until it is answered or times out.
    detach(
        [](std::unique_ptr<Signaling> owned, Signaling* c) -> QCoro::Task<> {
          try {
            // The request is started before the client is disposed and awaited afterwards. `owned`
            // keeps the client alive for that time.
            QCoro::Task<JanusSignalingResponse> request = c->destroySession();
            c->dispose();
            co_await std::move(request);
          } catch (const std::exception&) {
          }
          owned.reset();
        }(std::move(client), raw),
        "destroy session");
  }
  if (localStream_) {
    // The member is emptied before the first `co_await`, so a step that runs in between does not
    // pick up a stream that is being stopped.
    rtc::StreamPtr stream = std::move(localStream_);
    for (const rtc::TrackPtr& track : stream->audioTracks()) {
      // Disabling takes effect at once, while `stop` may suspend, so nothing more is sent while
      // the tracks wait for their turn to stop.
      track->setEnabled(false);
      co_await track->stop();
    }
    for (const rtc::TrackPtr& track : stream->videoTracks()) {
      track->setEnabled(false);
      co_await track->stop();
    }
    stream->dispose();
  }
  if (runtimeState_) {
    for (auto& entry : runtimeState_->attendees) entry.second.disposeRtc();
  }
  if (publisherConnection_) {
    publisherConnection_->dispose();
    publisherConnection_.reset();
  }
  // The state goes last, after the suspensions above. Until then the null `signaling_` is what
  // makes `requireLive` fail in a join that resumes.
  runtimeState_.reset();
}

// ---- Publishing ----

QCoro::Task<> Room::publish() {
  // One publication at a time: an input switch's republish renegotiates the connection, and two offers and
  // answers on it must not interleave.
  const QFuture<void> previous = publishing_;
  // Calls queue up through futures: each waits for the one it found in `publishing_` and leaves
  // its own there. With A running, B waits for A and a later C waits for B. No suspension lies
  // between reading and replacing the member, so two callers cannot take the same predecessor.
  auto turn = std::make_shared<QPromise<void>>();
  turn->start();
  publishing_ = turn->future();
  // The custom deleter finishes the promise instead of deleting it. It runs on return and on
  // exception alike, so a failed publication does not block those queued behind it.
  const std::unique_ptr<QPromise<void>, void (*)(QPromise<void>*)> release(turn.get(),
                                                                         [](QPromise<void>* p) { p->finish(); });
  if (!previous.isFinished()) co_await previous;

  // Checked after the wait for the turn, because the room may have been disposed while this call
  // stood in the queue.
  if (!signaling_ || !signaling_->handleId || !runtimeState_ || !runtimeState_->attendeeId) {
    throw std::runtime_error("Cannot publish before the room is joined");
  }
  const std::int64_t handle = *signaling_->handleId;
  // The gateway keeps one connection per handle and takes a later offer on it as a renegotiation: media of a
  // second connection on the same handle would never get through. Only a new handle (a join) gets a new one.
  rtc::ConnectionPtr connection = publisherConnection_ && publisherHandle_ == handle
                                      ? publisherConnection_
                                      : co_await newPublisherConnection(handle, *runtimeState_->attendeeId);
  if (!myself()) throw std::runtime_error("Cannot publish without the local attendee");
  if (rtc::StreamPtr stream = localStream_) {
    std::vector<rtc::TrackPtr> carried;
    // Tracks that the connection already sends are not added twice. On a first publication nothing
    // is carried, so audio and video are both added. After the camera was switched on,
    // `switchInputSource` has already added the video and the audio sender was kept, so nothing is
    // added here.
    for (const rtc::SenderPtr& sender : co_await connection->senders()) carried.push_back(sender->track());
    const auto isCarried = [&](const rtc::TrackPtr& t) {
      return std::find(carried.begin(), carried.end(), t) != carried.end();
    };
    for (const rtc::TrackPtr& track : stream->audioTracks()) {
      if (!isCarried(track)) co_await connection->addTrack(track, stream);
    }
    for (const rtc::TrackPtr& track : stream->videoTracks()) {
      // A captured camera track is kept in the connection even when the camera is off; it is just
      // disabled.
      track->setEnabled(cameraOn_);
      if (!isCarried(track)) co_await connection->addTrack(track, stream);
    }
  }
  updateMyAudioTrackEnabled();

  log(log::Level::debug, "[VideoRoom] 发布者协商");
  const RtcSessionDescription offer = co_await connection->createOffer(kPublisherOfferOptions);
  detach(connection->setLocalDescription(offer), "publisher local description");
  log(log::Level::info, "[VideoRoom] 发布者设置本地 SDP");
  if (!signaling_) throw std::runtime_error(kRoomNotInitialized);
  Signaling::ConfigureArgs configure;
  configure.sdp = offer;
  const JanusSignalingResponse reply = co_await signaling_->configure(handle, configure);
  // The gateway reports a refusal as a plugin event in an ordinary reply, without a description.
  // Reading it first lets code 432 surface as `RoomError::roomFull` instead of the general error
  // below.
  if (reply.pluginData) {
    if (const auto* event = std::get_if<VideoRoomPluginEvent>(&reply.pluginData->data);
        event && event->errorCode == 432) {
      log(log::Level::info, "[VideoRoom] 房间已满");
      throw RoomFailure(RoomError::roomFull);
    }
  }
  if (!reply.jsep) throw std::runtime_error("The gateway answered the publication without a description");
  detach(connection->setRemoteDescription(reply.jsep->intoSdp()), "publisher remote description");
  log(log::Level::info, "[VideoRoom] 发布者设置远程 SDP");

  // Looked up again because the requests above suspended and the earlier entry may have been
  // replaced or removed.
  const Attendee* me = myself();
  if (!me) throw std::runtime_error("Cannot publish without the local attendee");
  Attendee::GatewayChanges changes;
  changes.mediaStream = std::shared_ptr<RtcResource>(localStream_);
  changes.connection = std::shared_ptr<RtcResource>(connection);
  changes.base.publisher = true;
  changes.base.externals = AttendeeExternals{microphoneOn_, cameraOn_, pushToTalk_};
  const Attendee published = me->copyWith(changes);
  removeDuplicationAttendee(published);
  updateAttendee(published);
  // Has to follow `updateAttendee`: `setCodecParams` finds the connection through the local table
  // entry, which was given it just above.
  detach(setCodecParams(), "codec parameters");
}

QCoro::Task<rtc::ConnectionPtr> Room::newPublisherConnection(std::int64_t handle, std::string id) {
  std::weak_ptr<Room> weak = weak_from_this();
  rtc::PeerHandlers handlers;
  // The connection is held by the room and holds these handlers, so they take a weak pointer to
  // avoid a cycle. The handle is captured by value, so late candidates still go to the handle this
  // connection was made for.
  handlers.onIceCandidate = [weak, handle](const RtcIceCandidate& candidate) {
    if (auto self = weak.lock(); self && self->signaling_) {
      self->detach(self->signaling_->trickleCandidate(handle, candidate), "trickle");
    }
  };
  handlers.onIceGatheringState = [weak](const std::string& state) {
    if (auto self = weak.lock()) self->log(log::Level::debug, "[VideoRoom] onIceGatheringState: " + state);
  };
  handlers.onIceConnectionState = [weak, id](const std::string& state) {
    if (auto self = weak.lock()) {
      self->log(log::Level::debug, "[VideoRoom] 发布者 ICE 连接状态变化: " + state);
      self->onIceConnectionState(id, state);
    }
  };
  rtc::ConnectionPtr connection = co_await stack().createPeerConnection(gateway().peerConnection.toJson(), handlers);
  // The connection of an earlier join would keep sending beside it.
  if (publisherConnection_ && publisherConnection_ != connection) publisherConnection_->dispose();
  publisherConnection_ = connection;
  // Remembered together with the connection. When `publish` sees the same handle it renegotiates;
  // a different one brings it back here for a new connection.
  publisherHandle_ = handle;
  co_return connection;
}

QCoro::Task<> Room::setCodecParams(std::optional<int> audioBitrate, bool useLastValueIfNull) {
  // Resolved and stored before the connection check, so the chosen rate is remembered even when
  // there is no connection to apply it to yet.
  audioBitrate_ = resolveAudioBitrate(audioBitrate, useLastValueIfNull, audioBitrate_);
  const Attendee* me = myself();
  rtc::ConnectionPtr connection = me ? connectionOf(*me) : nullptr;
  if (!connection) co_return;
  const std::vector<rtc::SenderPtr> senders = co_await connection->senders();
  for (const rtc::SenderPtr& sender : senders) {
    const rtc::TrackPtr track = sender->track();
    // A sender whose track was removed stays in the list with a null track, and is passed on with
    // an empty kind.
    co_await sender->setParameters(withSendingLimits(sender->parameters(), track ? track->kind() : "", audioBitrate_));
  }
}

// Marks the local attendee as not publishing and disables the tracks, but leaves the connection
// open, so a later `publish` on the same handle can renegotiate on it. The gateway is not told
// here; `switchInputSource` sends that message after this call.
void Room::unpublish() {
  if (!runtimeState_ || !runtimeState_->attendeeId) return;
  log(log::Level::info, "[VideoRoom] 取消发布");
  const Attendee* me = myself();
  if (!me) return;
  Attendee::GatewayChanges changes;
  changes.base.externals = AttendeeExternals{false, false, false};
  changes.base.publisher = false;
  const Attendee updated = me->copyWith(changes);
  updateAttendee(updated);
  if (rtc::StreamPtr stream = streamOf(updated)) {
    for (const rtc::TrackPtr& t : stream->audioTracks()) t->setEnabled(false);
    for (const rtc::TrackPtr& t : stream->videoTracks()) t->setEnabled(false);
  }
}

// ---- Subscribing ----

QCoro::Task<> Room::onNewPublisher(Attendee a) {
  const std::string id = a.id;
  if (!runtimeState_ || !needsSubscription(id, runtimeState_->attendeeId, attendeeById(id))) co_return;
  if (!signaling_) co_return;
  removeDuplicationAttendee(a);
  // Every feed gets its own plugin handle, separate from the publisher's, so its negotiation and
  // its candidates do not mix with others.
  const std::int64_t handle = co_await signaling_->attachPlugin();
  if (!runtimeState_) co_return;
  // The old subscription is released once the new handle has arrived. The entry is looked up now
  // because it may have changed during the request.
  if (const Attendee* current = attendeeById(id)) disposeAttendee(*current);
  Attendee::GatewayChanges joiningChanges;
  joiningChanges.handleId = handle;
  joiningChanges.isJoining = true;
  // A talking event that came in while the handle was attached is only in the table's entry, and the gateway
  // tells it once.
  if (const Attendee* current = attendeeById(id)) joiningChanges.base.talking = current->talking;
  replaceAttendee(a.copyWith(joiningChanges));
  try {
    co_await subscribe(a, handle);
  } catch (const std::exception& e) {
    log(log::Level::error, "[VideoRoom] 订阅者 " + id + " 加入房间失败: " + e.what());
  }
  // Runs after success and after a logged failure, so the attendee does not stay marked as
  // joining. If it left in the meantime, there is nothing to update.
  if (const Attendee* entry = attendeeById(id)) {
    Attendee::GatewayChanges done;
    done.isJoining = false;
    replaceAttendee(entry->copyWith(done));
  }
}

QCoro::Task<> Room::subscribe(Attendee a, std::int64_t handle) {
  const std::string id = a.id;
  log(log::Level::info, "[VideoRoom] " + id + " 订阅者加入房间...");
  if (!signaling_ || !runtimeState_) throw std::runtime_error(kRoomNotInitialized);
  Signaling::JoinAnswer answer =
      co_await signaling_->joinRoom(a.externals.microphone, a.display, handle, runtimeState_->roomId,
                                    StreamType::subscriber, a.display.userId, a.externals.camera, {id, std::nullopt});
  const auto* attached = std::get_if<VideoRoomPluginAttached>(&answer.data);
  // Any other answer ends the subscription without an exception: the attendee stays listed, but no
  // connection is made for it.
  if (!attached) {
    if (const Attendee* entry = attendeeById(id)) {
      Attendee::GatewayChanges changes;
      changes.base.mute = false;
      changes.base.externals = AttendeeExternals{true, false, false};
      updateAttendee(entry->copyWith(changes));
    }
    co_return;
  }
  log(log::Level::info,
      "[VideoRoom] 订阅者 " + id + " 加入房间, video=" + flag(attached->video) + ", mute=" + flag(attached->mute));

  std::weak_ptr<Room> weak = weak_from_this();
  rtc::PeerHandlers handlers;
  // Candidates carry this feed's handle, not the publisher's. `signaling_` is tested at the time
  // of the event because gathering can go on after `dispose`.
  handlers.onIceCandidate = [weak, handle](const RtcIceCandidate& candidate) {
    if (auto self = weak.lock(); self && self->signaling_) {
      self->detach(self->signaling_->trickleCandidate(handle, candidate), "trickle");
    }
  };
  handlers.onIceConnectionState = [weak, id](const std::string& state) {
    if (auto self = weak.lock()) {
      self->log(log::Level::debug, "[VideoRoom] ICE 连接状态变化: " + state);
      self->onIceConnectionState(id, state);
    }
  };
  handlers.onAddStream = [weak, id](const rtc::StreamPtr& stream) {
    auto self = weak.lock();
    if (!self) return;
    // `deafenMe` silences the streams that are in the table when it runs. A feed that arrives
    // later would be heard unless its audio were disabled here.
    if (const Attendee* me = self->myself(); me && me->deafen && stream) {
      for (const rtc::TrackPtr& t : stream->audioTracks()) t->setEnabled(false);
    }
    self->log(log::Level::info, "onAddStream stream=" + describe(stream));
    // The handler keeps the id and not an entry, because the table may have been replaced many
    // times before the stream arrives. If the attendee has left, the stream is not recorded.
    if (const Attendee* entry = self->attendeeById(id)) {
      Attendee::GatewayChanges changes;
      changes.mediaStream = std::shared_ptr<RtcResource>(stream);
      self->updateAttendee(entry->copyWith(changes));
    }
  };
  handlers.onAddTrack = [weak](const rtc::StreamPtr& stream, const rtc::TrackPtr& track) {
    if (auto self = weak.lock()) {
      self->log(log::Level::info,
                "createPeerConnection onAddTrack stream=" + describe(stream) + ", track=" + describe(track));
    }
  };
  handlers.onRemoveTrack = [weak](const rtc::StreamPtr& stream, const rtc::TrackPtr& track) {
    if (auto self = weak.lock()) {
      self->log(log::Level::info,
                "createPeerConnection onRemoveTrack stream=" + describe(stream) + ", track=" + describe(track));
    }
  };
  handlers.onRemoveStream = [weak](const rtc::StreamPtr& stream) {
    if (auto self = weak.lock())
      self->log(log::Level::info, "createPeerConnection onRemoveStream stream=" + describe(stream));
  };
  const bool mute = attached->mute;
  const std::optional<Jsep> offer = answer.jsep;
  rtc::ConnectionPtr connection =
      co_await stack().createPeerConnection(subscriberConfiguration(gateway().peerConnection).toJson(), handlers);
  if (const Attendee* entry = attendeeById(id)) {
    Attendee::GatewayChanges changes;
    // Stored before the negotiation starts, so an attendee who leaves halfway has the connection
    // released by `disposeAttendee`.
    changes.connection = std::shared_ptr<RtcResource>(connection);
    changes.base.mute = mute;
    updateAttendee(entry->copyWith(changes));
  } else {
    // The attendee left while the connection was being made.
    connection->dispose();
    co_return;
  }
  // The roles are the reverse of `publish`: the gateway makes the offer, it becomes the remote
  // description, and the local answer goes back through `start`.
  if (!offer) throw std::runtime_error("The gateway offered the feed without a description");
  detach(connection->setRemoteDescription(offer->intoSdp()), "subscriber remote description");
  log(log::Level::info, "[VideoRoom] 订阅者 " + id + " 设置远程 SDP");
  const RtcSessionDescription localAnswer = co_await connection->createAnswer(kSubscriberAnswerOptions);
  detach(connection->setLocalDescription(localAnswer), "subscriber local description");
  log(log::Level::info, "[VideoRoom] 订阅者 " + id + " 设置本地 SDP");
  if (!signaling_) throw std::runtime_error(kRoomNotInitialized);
  co_await signaling_->start(handle, localAnswer);
}

// ---- Input switches ----

QCoro::Task<> Room::switchInputSource(std::optional<bool> camera, std::optional<bool> microphone) {
  if (!runtimeState_ || !runtimeState_->attendeeId) co_return;
  log(log::Level::info, "[VideoRoom] 切换音视频输入: camera=" + flag(camera) + ", microphone=" + flag(microphone));
  const Attendee* me = myself();
  if (!me) co_return;
  const InputSwitch s = resolveInputSwitch(camera, microphone, me->externals);
  if (!s.changed) co_return;
  // The externals are rebuilt as a whole further down, so the push-to-talk flag has to be carried
  // over by hand.
  const bool keepPushToTalk = me->externals.pushToTalk;

  if (s.cameraTurnedOn && localStream_) {
    rtc::StreamPtr stream = localStream_;
    // Only the video is captured anew: the microphone track and its sender stay, so audio keeps flowing.
    std::vector<rtc::TrackPtr> old = stream->videoTracks();
    // `old` is a copy of the list, so removing tracks from the stream does not disturb the loop.
    // `stop` also runs when the removal throws, so the old camera is still told to stop.
    for (auto it = old.rbegin(); it != old.rend(); ++it) {
      try {
        stream->removeTrack(*it);
      } catch (const std::exception& e) {
        log(log::Level::warning, std::string("[VideoRoom] 发生未知错误，关闭摄像头 ") + e.what());
      }
      co_await (*it)->stop();
    }
    ConstraintsJson request = ConstraintsJson::object();
    if (video_) request["video"] = video_->toJson();
    rtc::StreamPtr fresh = co_await stack().getUserMedia(request);
    for (const rtc::TrackPtr& track : fresh->videoTracks()) {
      // The new track joins the existing stream object, so the table entry, which shares that
      // stream, needs no new pointer.
      stream->addTrack(track);
      // Without a publisher connection the track just joins the stream, and the next `publish`
      // adds it as one not yet carried.
      if (publisherConnection_) {
        co_await publisherConnection_->addTrack(track, stream);
        for (const rtc::SenderPtr& sender : co_await publisherConnection_->senders()) {
          if (sender->track() && sender->track()->id() == track->id()) co_await sender->replaceTrack(track);
        }
      }
    }
  }
  if (s.cameraTurnedOff && localStream_) {
    // Copied first, because the loop removes tracks from the same stream.
    const std::vector<rtc::TrackPtr> tracks = localStream_->videoTracks();
    for (const rtc::TrackPtr& track : tracks) {
      if (publisherConnection_) {
        for (const rtc::SenderPtr& sender : co_await publisherConnection_->senders()) {
          if (sender->track() && sender->track()->id() == track->id()) {
            co_await publisherConnection_->removeTrack(sender);
            break;
          }
        }
      }
      // Taking it out of the stream matters as well as removing the sender: `publish` adds each
      // stream track that is not yet carried and would bring the camera back.
      localStream_->removeTrack(track);
      detach(track->stop(), "stop camera");
    }
  }

  // Must come before the republication: `updateAttendee` mirrors the new values into `cameraOn_`
  // and `microphoneOn_`, and `publish` reads those.
  if (const Attendee* current = myself()) {
    Attendee::GatewayChanges changes;
    changes.base.externals = AttendeeExternals{s.microphone, s.camera, keepPushToTalk};
    updateAttendee(current->copyWith(changes));
  }
  // The republication runs detached and queues behind one already in progress. With both inputs
  // off there is nothing to send, so the entry and the tracks are switched off without a new
  // offer.
  if (s.camera || s.microphone) {
    detach(publish(), "republish");
  } else {
    unpublish();
  }
  if (const Attendee* current = myself()) {
    if (rtc::StreamPtr stream = streamOf(*current)) {
      for (const rtc::TrackPtr& t : stream->videoTracks()) t->setEnabled(s.camera);
    }
    updateMyAudioTrackEnabled();
    if (signaling_ && current->handleId) {
      // Tells the gateway the wanted audio and video state, apart from the offer that the
      // republication sends.
      Signaling::ConfigureArgs args;
      args.audio = s.microphone;
      args.video = s.camera;
      co_await signaling_->configure(*current->handleId, args);
    }
  }
}

QCoro::Task<> Room::switchFacingMode() {
  const Attendee* me = myself();
  if (!me) co_return;
  rtc::StreamPtr stream = streamOf(*me);
  if (!stream) co_return;
  const std::vector<rtc::TrackPtr> video = stream->videoTracks();
  // A missing attendee or stream ends the call quietly, while a stream without video is reported
  // as an error.
  if (video.empty()) throw std::runtime_error("The local stream has no video track");
  const bool front = co_await video.front()->switchCamera();
  // `switchCamera` reports whether the front camera is now in use: true becomes
  // `FacingMode::user`, false `FacingMode::environment`.
  const FacingMode mode = front ? FacingMode::user : FacingMode::environment;
  // Switching may suspend for a while, and the old pointer may be stale once the table has been
  // replaced.
  me = myself();
  if (!me) co_return;
  if (signaling_ && me->handleId) {
    Signaling::ConfigureArgs args;
    args.facingMode = mode;
    co_await signaling_->configure(*me->handleId, args);
  }
  if (const Attendee* current = myself()) {
    Attendee::GatewayChanges changes;
    changes.base.facingMode = mode;
    updateAttendee(current->copyWith(changes));
  }
}

// ---- Room events and recovery ----

void Room::onNewAttendee(const Attendee& a) { updateAttendee(mergeNewAttendee(attendeeById(a.id), a), true); }

void Room::onAttendeeConfigured(const VideoRoomPluginConfigured& c) {
  const Attendee* a = attendeeById(c.id);
  if (!a) return;
  // The outcome is a value of its own, worked out while `a` is still valid; the update on the next
  // line replaces the table it points into.
  ConfiguredOutcome outcome = applyConfigured(*a, c, nowMs());
  updateAttendee(outcome.attendee);
  if (outcome.subscribe) {
    detach(onNewPublisher(outcome.attendee), "subscribe");
  } else if (outcome.dropSubscription) {
    // Dropping a subscription releases the media and keeps the attendee in the table, unlike a
    // departure.
    if (const Attendee* current = attendeeById(c.id)) disposeAttendee(*current);
  }
}

void Room::onParticipantLeaved(const std::string& id, std::optional<LeavingReason> reason,
                               std::optional<std::string> deviceId) {
  log(log::Level::info,
      "[VideoRoom] 用户离开房间: " + id + ", reason=" + (reason ? std::string(wireValue(*reason)) : "null"));
  // Called before the removal, so the listener can still find the attendee in the table. It is
  // also called for an id that the table does not know.
  if (onAttendeeLeft) onAttendeeLeft(id, reason, deviceId);
  disposeAttendee(removeAttendee(id));
}

void Room::onPublisherTalking(const std::string& id, bool talking) {
  // A talking event for an id that is not in the table is dropped.
  if (const Attendee* a = attendeeById(id)) {
    Attendee::GatewayChanges changes;
    changes.base.talking = talking;
    updateAttendee(a->copyWith(changes));
  }
}

QCoro::Task<> Room::onSignalingConnected(bool connected) {
  if (!connected || !signaling_) co_return;
  // Carries the decision out of the catch block, where `co_await` is not allowed. A gateway error
  // that does not mean a lost session ends the attempt without a rejoin.
  bool fullJoin = false;
  try {
    // Claiming ties the existing session to the new socket, so handles and peer connections stay
    // in use and the table is all that has to be brought up to date.
    co_await signaling_->claim();
    co_await syncAttendeesAfterReconnect();
  } catch (const JanusError& e) {
    fullJoin = sessionLost(e);
  }
  if (fullJoin) {
    log(log::Level::warning, "[VideoRoom] 房间已经不存在，重新创建");
    co_await joiningRoom();
  }
}

QCoro::Task<> Room::syncAttendeesAfterReconnect() {
  const Attendee* me = myself();
  if (!me || !me->handleId || !signaling_) co_return;
  // A copy, because the live table can change while the list request is out.
  const AttendeeTable<Attendee> old = runtimeState_->attendees;
  const AttendeeTable<Attendee> now =
      co_await signaling_->listParticipants(*me->handleId, runtimeState_->roomId);
  const SyncPlan plan = planSync(old, now);
  for (const std::string& id : plan.kept) {
    const Attendee& previous = old.at(id);
    Attendee updated = now.at(id);
    // The gateway's list knows nothing of local media. Without carrying over stream, connection
    // and handle, the update would cut a running subscription off from its entry.
    updated.mediaStream = previous.mediaStream;
    updated.connection = previous.connection;
    updated.handleId = previous.handleId;
    updateAttendee(updated);
  }
  // Absence from the list says nothing about why someone left, so no reason is given.
  for (const std::string& id : plan.left) onParticipantLeaved(id, std::nullopt, std::nullopt);
  for (const std::string& id : plan.arrived) {
    const Attendee& arrived = now.at(id);
    updateAttendee(arrived);
    // Attendees who do not publish are listed without a subscription.
    if (arrived.publisher) detach(onNewPublisher(arrived), "subscribe");
  }
}

void Room::onIceConnectionState(const std::string& attendeeId, const std::string& state) {
  if (iceLost(state)) reconnectJanus(attendeeId);
}

// The two sides recover differently: a lost publisher connection leads to a full rejoin with a new
// handle, while a lost feed is subscribed again alone and leaves the others running.
void Room::reconnectJanus(const std::string& id) {
  if (!signaling_) return;
  const Attendee* entry = attendeeById(id);
  if (!entry) return;
  if (runtimeState_->attendeeId && *runtimeState_->attendeeId == id) {
    publisherReconnectPeerConnection();
    return;
  }
  disposeAttendee(*entry);
  // Looked up again because `disposeAttendee` notifies the listener, and the entry passed on must
  // be the one without its old connection.
  if (const Attendee* cleared = attendeeById(id)) detach(onNewPublisher(*cleared), "resubscribe");
}

void Room::publisherReconnectPeerConnection() {
  // Releasing the local entry also clears `publisherConnection_`, so the join that follows
  // publishes on a new connection.
  if (const Attendee* me = myself()) disposeAttendee(*me);
  detach(joiningRoom(), "rejoin");
}

QCoro::Task<> Room::onPermissionChange(CapturePermissions granted) {
  // Unchanged permissions end here, so the devices are not captured again and the call is not
  // interrupted.
  if (granted == permissions) co_return;
  VideoRoomLogger::info(logger_, "vr.engine.permission", logContext(),
                        {{"previousMicrophoneGranted", permissions.microphone},
                         {"previousCameraGranted", permissions.camera},
                         {"microphoneGranted", granted.microphone},
                         {"cameraGranted", granted.camera}},
                        "Janus room permission changed");
  // Set before `initLocalStream`, which builds its capture request from this member.
  permissions = granted;
  // The replaced capture would otherwise keep the devices open.
  if (rtc::StreamPtr old = localStream_) {
    for (const rtc::TrackPtr& t : old->audioTracks()) co_await t->stop();
    for (const rtc::TrackPtr& t : old->videoTracks()) co_await t->stop();
  }
  co_await initLocalStream();
  if (const Attendee* me = myself()) {
    Attendee::GatewayChanges changes;
    changes.mediaStream = std::shared_ptr<RtcResource>(localStream_);
    updateAttendee(me->copyWith(changes));
  }
  // The existing connection still carries the tracks stopped above. Releasing it and rejoining
  // sends the new stream over a fresh one.
  publisherReconnectPeerConnection();
}

// ---- Audio controls ----

void Room::updateMyAudioTrackEnabled() {
  const Attendee* me = myself();
  if (!me) return;
  rtc::StreamPtr stream = streamOf(*me);
  if (!stream) return;
  // The microphone switch, the mute, the push-to-talk mode and the held key are weighed together,
  // so a caller has to store its change first and call this afterwards.
  const bool on = microphoneSends(me->externals.microphone, me->mute, pushToTalk_,
                                  runtimeState_ && runtimeState_->pushToTalkActive);
  for (const rtc::TrackPtr& t : stream->audioTracks()) t->setEnabled(on);
}

QCoro::Task<> Room::onBeenMuted(bool mute) {
  log(log::Level::info, std::string("[VideoRoom] 我被静音: ") + flag(mute));
  const Attendee* me = myself();
  if (!me || !me->handleId || !signaling_) throw std::runtime_error("Muted before the room is joined");
  Attendee::GatewayChanges changes;
  changes.base.mute = mute;
  changes.base.talking = false;
  // `me` is not usable after the next line replaces the table, so the handle is read from this
  // copy.
  const Attendee updated = me->copyWith(changes);
  updateAttendee(updated);
  Signaling::ConfigureArgs args;
  args.muted = mute;
  co_await signaling_->configure(*updated.handleId, args);
  updateMyAudioTrackEnabled();
}

QCoro::Task<> Room::deafenMe(bool deafen) {
  log(log::Level::info, std::string("[VideoRoom] 我被隔音: ") + flag(deafen));
  if (!runtimeState_ || !runtimeState_->attendeeId) throw std::runtime_error("Deafened before the room is joined");
  // Works on the live table by reference and does not notify. There is no suspension between
  // `find` and the last write; one would let another step replace the table and leave `local`
  // dangling.
  auto& table = runtimeState_->attendees;
  auto local = table.find(*runtimeState_->attendeeId);
  if (local == table.end()) co_return;
  for (auto& entry : table) {
    // The local entry is skipped because its stream is the outgoing microphone, which being
    // deafened does not silence.
    if (entry.first == local->first) continue;
    if (rtc::StreamPtr stream = streamOf(entry.second)) {
      for (const rtc::TrackPtr& t : stream->audioTracks()) t->setEnabled(!deafen);
    }
  }
  // Kept for later as well: `onAddStream` reads this flag to silence feeds that arrive afterwards.
  local->second.deafen = deafen;
}

QCoro::Task<> Room::hostAction(std::string id, bool value, bool deafen) {
  const Attendee* target = attendeeById(id);
  const Attendee* me = myself();
  // An attendee without a handle is not subscribed yet: the gateway would not know whom we mean.
  if (!target || !target->handleId || !me || !me->handleId || !signaling_) co_return;
  if (deafen) {
    co_await signaling_->deafenSomeone(runtimeState_->roomId, *me->handleId, id, value);
  } else {
    co_await signaling_->muteSomeone(runtimeState_->roomId, *me->handleId, id, value);
  }
  // The table follows after the gateway has answered, and a request that throws leaves it
  // unchanged. The target may have left in the meantime, hence the new lookup.
  if (const Attendee* current = attendeeById(id)) {
    Attendee::GatewayChanges changes;
    (deafen ? changes.base.deafen : changes.base.mute) = value;
    replaceAttendee(current->copyWith(changes));
  }
}

QCoro::Task<> Room::muteSomeone(std::string id, bool mute) {
  log(log::Level::info, "[VideoRoom] 静音用户: " + id + ", mute=" + flag(mute));
  co_await hostAction(std::move(id), mute, false);
}

QCoro::Task<> Room::deafenSomeone(std::string id, bool deafen) {
  log(log::Level::info, "[VideoRoom] 隔音用户: " + id + ", deafen=" + flag(deafen));
  co_await hostAction(std::move(id), deafen, true);
}

QCoro::Task<> Room::kick(std::string id) {
  log(log::Level::info, "[VideoRoom] 踢出用户: " + id);
  const Attendee* me = myself();
  if (!me || !me->handleId || !signaling_) co_return;
  // The entry is not removed here; it goes when the gateway reports the departure and
  // `onParticipantLeaved` runs.
  co_await signaling_->kickOutUser(runtimeState_->roomId, *me->handleId, id);
}

void Room::setPushToTalk(bool enabled) {
  // Stored even before the room is joined, because `joinRoom` sends it along with the join
  // request.
  pushToTalk_ = enabled;
  // Entering or leaving the mode lets go of the key: a hold left over would send at the next microphone rule.
  if (runtimeState_) runtimeState_->pushToTalkActive = false;
  const Attendee* me = myself();
  if (!me) return;
  rtc::StreamPtr stream = streamOf(*me);
  // Entering the mode closes the microphone until the key is held. Leaving it hands the decision
  // back to the general microphone rule.
  if (enabled) {
    if (stream) {
      for (const rtc::TrackPtr& t : stream->audioTracks()) t->setEnabled(false);
    }
  } else {
    updateMyAudioTrackEnabled();
  }
  if (signaling_ && me->handleId) {
    Signaling::ConfigureArgs args;
    args.pushToTalk = enabled;
    // `detach` takes a task without a result, so the small lambda awaits the reply and discards
    // it.
    detach([](QCoro::Task<JanusSignalingResponse> t) -> QCoro::Task<> { co_await std::move(t); }(
                                                         signaling_->configure(*me->handleId, args)),
           "push-to-talk");
  }
  if (const Attendee* current = myself()) {
    Attendee::GatewayChanges changes;
    // The two empty arguments leave camera and microphone as they are.
    changes.base.externals = current->externals.copyWith(std::nullopt, std::nullopt, enabled);
    updateAttendee(current->copyWith(changes));
  }
}

void Room::startPushToTalk() {
  // Outside the mode the key has no effect.
  if (!pushToTalk_) return;
  if (const Attendee* me = myself()) {
    if (rtc::StreamPtr stream = streamOf(*me)) {
      for (const rtc::TrackPtr& t : stream->audioTracks()) t->setEnabled(true);
    }
  }
  // Recorded besides enabling the tracks, because a republication during the hold applies the
  // microphone rule again and has to know that the key is down.
  if (runtimeState_) runtimeState_->pushToTalkActive = true;
}

void Room::stopPushToTalk() {
  if (!pushToTalk_) return;
  if (!runtimeState_) return;
  if (runtimeState_->attendeeId) {
    auto it = runtimeState_->attendees.find(*runtimeState_->attendeeId);
    if (it != runtimeState_->attendees.end()) {
      if (rtc::StreamPtr stream = streamOf(it->second)) {
        for (const rtc::TrackPtr& t : stream->audioTracks()) t->setEnabled(false);
      }
      // Written straight into the live entry, without a notification from here.
      it->second.talking = false;
    }
  }
  runtimeState_->pushToTalkActive = false;
}

}  // namespace korvella::video_room::janus
