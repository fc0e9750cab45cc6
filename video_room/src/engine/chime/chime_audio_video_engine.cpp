/*
 * Adapts one shared meeting room to the engine interface: commands go down to the room, and room
 * callbacks come back as events on one stream. `initialize` stores the configuration that `join`
 * needs; `join` configures the room, attaches the callbacks and only then enters the meeting. Each
 * snapshot is rebuilt from the room's state, kept for later reads and then emitted, and the pause
 * handling relies on that kept copy. Commands that the room runs detached return early, so their
 * snapshot can precede the final device state.
 */
#include "video_room/src/engine/chime/chime_audio_video_engine.h"

#include <stdexcept>

#include "extensions/src/detached_task.h"
#include "video_room/src/engine/chime/aws_room.h"
#include "video_room/src/engine/janus/janus_engine.h"
#include "video_room/src/rtc/gst_rtc_stack.h"

namespace korvella::video_room {

namespace {

// Not awaited: a route change's failure reaches nobody; the room stays alive while it runs.
void startRouteUpdate(std::shared_ptr<AwsRoom> room, std::string route) {
  // Room and route are passed as parameters, so the coroutine's frame owns both; captures would be
  // gone once the temporary lambda is destroyed.
  runDetached([](std::shared_ptr<AwsRoom> r, std::string id) -> QCoro::Task<> {
    co_await r->updateCurrentDevice(std::move(id));
  }(std::move(room), std::move(route)));
}

}  // namespace

// The logger is held by reference and has to outlive the engine.
ChimeAudioVideoEngine::ChimeAudioVideoEngine(const CallLogger& logger, std::shared_ptr<AwsRoom> room)
    : logger_(logger), room_(room ? std::move(room) : AwsRoom::instance()) {}

// Destroying the engine releases `alive_`, the only strong owner of the token, so a callback still
// stored in the room finds it expired and does not touch the dead engine.
ChimeAudioVideoEngine::~ChimeAudioVideoEngine() = default;

VideoRoomLogContext ChimeAudioVideoEngine::context() const {
  // Usable before `initialize` too: the context then carries only the engine kind.
  VideoRoomLogContext c{.engineKind = "chime"};
  if (config_) {
    c.traceId = config_->traceId;
    c.roomId = config_->channelId;
    c.scene = name(config_->scenario);
    c.roomType = name(config_->scenario);
  }
  return c;
}

void ChimeAudioVideoEngine::emitEvent(EngineEvent event) {
  // Every event of this engine passes here, so work that finishes after `dispose` can still call
  // it and its event is dropped.
  if (disposed_ || events_.isClosed()) return;
  events_.add(std::move(event));
}

void ChimeAudioVideoEngine::emitSnapshot(std::optional<std::string> selectedAudioRoute) {
  const auto& state = room_->runtimeState();
  // Without a room state the previous snapshot stays in place and nothing is emitted.
  if (!state) return;
  EngineSnapshot s = EngineSnapshot::empty(EngineKind::chime, state->roomId);
  s.localParticipantId = state->attendeeId;
  s.pushToTalkActive = state->pushToTalkActive;
  s.screenShareEnabled = state->contentShareActive;
  s.selectedAudioRoute = std::move(selectedAudioRoute);
  for (const AttendeeModel* attendee : room_->orderedAttendees()) {
    // Participants are cloned so that a snapshot already handed out does not change with the
    // room's own records.
    std::shared_ptr<AttendeeModel> copy = attendee->clone();
    copy->rotation = chime::normalizeRotation(static_cast<std::int64_t>(attendee->rotation));
    s.participants.push_back({std::move(copy), room_->clientTypeOf(attendee->id)});
  }
  // Stored before the event goes out, so a listener that calls `snapshot()` in response gets the
  // new one. The copy is needed because `s` is moved into the event on the next line.
  snapshot_ = s;
  emitEvent(EngineSnapshotChanged{std::move(s)});
}

QCoro::Task<> ChimeAudioVideoEngine::initialize(EngineSessionConfig config) {
  disposed_ = false;
  config_ = std::move(config);
  videoStoppedOnPause_ = false;
  snapshot_ = EngineSnapshot::empty(EngineKind::chime, config_->channelId);
  VideoRoomLogger::info(logger_, "vr.engine.initialize", context(), {}, "initialize Chime engine");
  co_return;
}

QCoro::Task<> ChimeAudioVideoEngine::join() {
  // A join before `initialize` is a caller's error: it throws before the joining event and is not
  // reported as an engine failure. A missing resolver, checked inside the try block, is reported
  // like any other failed join.
  if (!config_) throw std::logic_error(kJoinWithoutConfig);
  emitEvent(EngineLifecycleChanged{CallLifecycleState::joining});
  std::exception_ptr failure;
  try {
    if (!config_->resolveJoinInfo) throw std::runtime_error("no join information resolver");
    chime::JoinInfo joinInfo = co_await config_->resolveJoinInfo();
    VideoRoomLogger::info(logger_, "vr.engine.join", context(), {}, "join Chime engine room");
    room_->config(config_->communityId, config_->maxPublishers, std::move(joinInfo), config_->microphoneOn,
                  config_->channelId, config_->traceId, config_->cameraOn);
    // The room outlives engines; a callback of this engine's session must not reach a later one.
    std::weak_ptr<bool> alive = alive_;
    // The callbacks are attached before the room joins, so changes made during the join already
    // reach listeners.
    room_->onRoomUpdated = [this, alive] {
      if (!alive.expired()) emitSnapshot(config_->audioOutputRoute);
    };
    room_->onParticipantRemoved = [this, alive](const std::string& id, LeavingReason reason,
                                                std::optional<std::string> deviceId) {
      if (!alive.expired()) emitEvent(EngineParticipantRemoved{id, reason, std::move(deviceId)});
    };
    room_->hostActionAllowed = config_->hostActionAllowed;
    if (!co_await room_->join()) throw CallFailure(kChimeJoinFailed, "Failed to join AWS Chime meeting");
    joined_ = true;
    // Started only after a successful join and not awaited, so a slow or refused route does not
    // delay or fail the join. Without a configured route the empty string selects the room's
    // default-output path.
    startRouteUpdate(room_, config_->audioOutputRoute.value_or(""));
    emitSnapshot(config_->audioOutputRoute);
    emitEvent(EngineLifecycleChanged{CallLifecycleState::joined});
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failure) co_return;
  VideoRoomLogger::error(logger_, "vr.session.initialize.failed", context(), "Chime engine join failed", {},
                         errorText(failure));
  std::optional<CallFailure> reported;
  try {
    // Rethrown here only to learn its type. If the resolver throws a `std::runtime_error`,
    // listeners receive a `CallFailure` with `kChimeJoinFailed` that carries it, while the caller
    // of `join` gets the `std::runtime_error` itself.
    std::rethrow_exception(failure);
  } catch (const CallFailure& f) {
    reported = f;
  } catch (...) {
    reported = CallFailure(kChimeJoinFailed, "Failed to join AWS Chime meeting", failure);
  }
  emitEvent(EngineFailureOccurred{*reported});
  std::rethrow_exception(failure);
}

QCoro::Task<> ChimeAudioVideoEngine::leave(LeavingReason reason) {
  // Cleared before the wait, so `setAudioOutput` starts no route change while the room is being
  // left.
  joined_ = false;
  VideoRoomLogContext c = context();
  c.localParticipantId = snapshot_.localParticipantId;
  c.participantCount = static_cast<std::int64_t>(snapshot_.participants.size());
  c.reason = name(reason);
  VideoRoomLogger::info(logger_, "vr.engine.leave", c, {}, "leave Chime engine room");
  // The argument is false only for a displaced call. If leaving throws, the ended event below is
  // not emitted.
  co_await room_->leaveRoom(reason != LeavingReason::displace);
  emitEvent(EngineLifecycleChanged{CallLifecycleState::ended});
}

QCoro::Task<> ChimeAudioVideoEngine::dispose() {
  // The flag is set and the callbacks are detached before the room is disposed, so changes made
  // during its shutdown raise no events. The stream is closed last, and the check allows a second
  // `dispose`.
  disposed_ = true;
  joined_ = false;
  room_->onRoomUpdated = nullptr;
  room_->onParticipantRemoved = nullptr;
  co_await room_->dispose();
  if (!events_.isClosed()) events_.close();
}

QCoro::Task<> ChimeAudioVideoEngine::setMicrophoneEnabled(bool on) {
  co_await room_->switchInputSource(std::nullopt, on);
}

QCoro::Task<> ChimeAudioVideoEngine::setCameraEnabled(bool on) { co_await room_->switchInputSource(on, std::nullopt); }

QCoro::Task<> ChimeAudioVideoEngine::setScreenShareEnabled(bool enabled, std::optional<std::string> stopReason) {
  // A refused change throws out of this call, so the snapshot is emitted only after success.
  co_await room_->toggleContentShare(enabled, stopReason.value_or(""));
  emitSnapshot();
}

QCoro::Task<> ChimeAudioVideoEngine::changeScreenShare() {
  co_await room_->changeContentShare();
  emitSnapshot();
}

QCoro::Task<> ChimeAudioVideoEngine::setPushToTalkEnabled(bool on) {
  room_->setPushToTalk(on);
  emitSnapshot();
  co_return;
}

QCoro::Task<> ChimeAudioVideoEngine::startPushToTalk() {
  // `pushToTalkActive` is set before the room's call returns, so this snapshot shows it; the
  // microphone state may follow later, when the bridge has answered.
  room_->startPushToTalk();
  emitSnapshot();
  co_return;
}

QCoro::Task<> ChimeAudioVideoEngine::stopPushToTalk() {
  room_->stopPushToTalk();
  emitSnapshot();
  co_return;
}

QCoro::Task<> ChimeAudioVideoEngine::setSelfDeafened(bool deafened) {
  // The record changes before the task's first wait, so the snapshot below already holds it.
  runDetached([](std::shared_ptr<AwsRoom> room, bool on) -> QCoro::Task<> { co_await room->toggleDeafen(on); }(
      room_, deafened));
  emitSnapshot();
  co_return;
}

QCoro::Task<> ChimeAudioVideoEngine::setAudioOutput(AudioOutputRoute route) {
  // Outside a joined session the route is dropped, not kept for later; the next `join` uses the
  // route from the configuration.
  if (joined_ && !disposed_) startRouteUpdate(room_, route.id);
  co_return;
}

QCoro::Task<> ChimeAudioVideoEngine::switchCamera() { co_await room_->switchFacingMode(); }

QCoro::Task<> ChimeAudioVideoEngine::muteParticipant(std::string attendeeId, bool mute) {
  co_await room_->muteSomeone(std::move(attendeeId), mute);
}

QCoro::Task<> ChimeAudioVideoEngine::deafenParticipant(std::string attendeeId, bool deafen) {
  co_await room_->deafenSomeone(std::move(attendeeId), deafen);
}

QCoro::Task<> ChimeAudioVideoEngine::kickParticipant(std::string attendeeId) {
  co_await room_->kick(std::move(attendeeId));
}

QCoro::Task<> ChimeAudioVideoEngine::broadcastLocalRotation(int degrees) {
  room_->broadcastLocalRotation(degrees);
  co_return;
}

QCoro::Task<> ChimeAudioVideoEngine::setRotationBroadcastEnabled(bool enabled) {
  room_->setRotationBroadcastEnabled(enabled);
  co_return;
}

// The granted flags passed in are not read; the room asks the bridge for both permissions itself.
QCoro::Task<> ChimeAudioVideoEngine::handlePermissions(PermissionSnapshot) { co_await room_->onPermissionChange(); }

QCoro::Task<> ChimeAudioVideoEngine::onAppPaused() {
  // The camera state comes from the last snapshot. Without a local id or a matching participant it
  // counts as off, and nothing is stopped.
  bool cameraOn = false;
  for (const auto& p : snapshot_.participants)
    if (p.attendee && snapshot_.localParticipantId && p.attendee->id == *snapshot_.localParticipantId)
      cameraOn = p.attendee->externals.camera;
  // Records whether this pause is what stops the camera. A user who had it off gets false here, so
  // resuming does not switch it on. It is set before the wait, so a resume that arrives during the
  // stop still sees it.
  videoStoppedOnPause_ = cameraOn;
  if (!cameraOn) co_return;
  VideoRoomLogger::info(logger_, "vr.engine.participant", context(), {}, "stop Chime video on app pause");
  co_await room_->toggleVideo(false);
}

QCoro::Task<> ChimeAudioVideoEngine::onAppResumed() {
  if (!videoStoppedOnPause_) co_return;
  VideoRoomLogger::info(logger_, "vr.engine.participant", context(), {}, "restart Chime video on app resume");
  co_await room_->toggleVideo(true);
  // Cleared only after the restart succeeded; if `toggleVideo` throws, the mark stays and the next
  // resume tries again.
  videoStoppedOnPause_ = false;
}

std::unique_ptr<AudioVideoEngine> makeBuiltInEngine(EngineKind kind, const CallLogger& logger) {
  if (kind == EngineKind::chime) return std::make_unique<ChimeAudioVideoEngine>(logger);
  // The gateway engine's media run on GStreamer unless start-up chose another stack.
  if (!rtc::rtcStackIsSet()) rtc::setRtcStack(rtc::makeGstRtcStack());
  return std::make_unique<janus::JanusAudioVideoEngine>(logger);
}

}  // namespace korvella::video_room
