/*
 * Runs a call on an AudioVideoEngine and publishes it as a stream of whole CallSessionState values
 * and a stream of single runtime events. start() creates the engine, listens to it, initializes it
 * and joins. Engine events then go through handleEngineEvent(), and snapshots on through
 * applySnapshot(), to emitState(), which stores and sends each new state. Commands are passed to
 * the engine, and several rely on a later snapshot to bring the result into the state. Apart from
 * end(), they do nothing without an engine. end() keeps the engine, which the next start() or
 * dispose() disposes.
 */
#include "video_room/src/application/call_session_coordinator.h"

#include <stdexcept>

namespace korvella::video_room {

namespace {

// Joins several lambdas into one visitor by inheriting their call operators, so std::visit picks
// the lambda by event type. An event type that no lambda accepts fails to compile.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
// Lets the template arguments be deduced from the lambdas in the braces.
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// Returns a standard exception unchanged and wraps anything else, such as a thrown int, in a
// runtime_error that carries its text.
std::exception_ptr asException(std::exception_ptr raised) {
  try {
    std::rethrow_exception(raised);
  } catch (const std::exception&) {
    return raised;
  } catch (...) {
  }
  return std::make_exception_ptr(std::runtime_error("Unexpected call initialization error: " + errorText(raised)));
}

}  // namespace

CallSessionCoordinator::CallSessionCoordinator(const CallLogger& logger, EngineFactory::Maker maker)
    : logger_(logger), factory_(logger, std::move(maker)) {}

// Only cuts the link to the engine, since a destructor cannot await. The awaited disposal of the
// engine and the closing of the streams belong to dispose().
CallSessionCoordinator::~CallSessionCoordinator() {
  disposed_ = true;
  engineSubscription_.cancel();
}

// The one place in this code that replaces state_. The new state is stored before it is sent, so a
// listener that asks the coordinator sees the same state, and it is stored even when the stream is
// closed.
void CallSessionCoordinator::emitState(CallSessionState next) {
  state_ = std::move(next);
  if (!stream_.isClosed()) stream_.add(state_);
}

void CallSessionCoordinator::emitLifecycle(CallLifecycleState lifecycle) {
  emitState(state_.copyWith({.lifecycle = lifecycle}));
}

// The device state is nested in the call state, so each device change is sent as a new call state.
void CallSessionCoordinator::emitDevice(const DeviceState::Changes& changes) {
  emitState(state_.copyWith({.deviceState = state_.deviceState.copyWith(changes)}));
}

// Unlike states, runtime events are not kept: after disposal they are dropped.
void CallSessionCoordinator::addRuntime(CallRuntimeEvent event) {
  if (!disposed_ && !runtime_.isClosed()) runtime_.add(std::move(event));
}

// Describes the state at the moment of the call. Handlers take it before they emit, so their log
// lines show the call as it was when the event came.
VideoRoomLogContext CallSessionCoordinator::stateContext() const {
  return {.traceId = traceId_,
          .engineKind = name(state_.engineKind),
          .roomId = state_.roomId,
          .localParticipantId = state_.localParticipantId,
          .participantCount = static_cast<std::int64_t>(state_.participants.size())};
}

QCoro::Task<> CallSessionCoordinator::start(CallStartCommand command) {
  const EngineSessionConfig config = std::move(command.config);
  disposed_ = false;
  // Cancelled before the old engine is disposed, so that its last reports do not land in the new
  // call.
  engineSubscription_.cancel();
  if (engine_) {
    // Taken out of the member first; a command that comes during this wait finds no engine and
    // does nothing.
    auto previous = std::move(engine_);
    co_await previous->dispose();
  }
  engine_ = factory_.create(config.engineKind);
  traceId_ = config.traceId;
  // Subscribed before initialize(), so that reports made during the initialization and the join
  // are not missed.
  engineSubscription_ = engine_->events().listen([this](const EngineEvent& e) { handleEngineEvent(e); });

  // Resets what the last call left behind: its participants, its failure, a running screen share
  // and the isStopCallAudio flag. The devices start as the config asks.
  emitState(state_.copyWith({.lifecycle = CallLifecycleState::preparing,
                             .scenario = config.scenario,
                             .engineKind = config.engineKind,
                             .roomId = config.channelId,
                             .participants = std::vector<CallParticipant>{},
                             .deviceState = state_.deviceState.copyWith({.microphoneEnabled = config.microphoneOn,
                                                                         .cameraEnabled = config.cameraOn,
                                                                         .screenShareEnabled = false,
                                                                         .pushToTalkEnabled = config.pushToTalk,
                                                                         .audioOutputRoute = config.audioOutputRoute}),
                             .isStopCallAudio = false,
                             .clearFailure = true}));
  VideoRoomLogger::info(logger_, "vr.engine.initialize",
                        {.traceId = config.traceId,
                         .channelId = config.channelId,
                         .scene = name(config.scenario),
                         .roomType = name(config.scenario),
                         .engineKind = name(config.engineKind),
                         .roomId = config.channelId,
                         .cameraOn = config.cameraOn,
                         .microphoneOn = config.microphoneOn,
                         .pushToTalk = config.pushToTalk},
                        {}, "call session coordinator start or join");

  std::exception_ptr raised;
  try {
    AudioVideoEngine* engine = engine_.get();
    co_await engine->initialize(config);
    co_await NextMicrotask{};  // the engine's own reports first
    // A failure of initialize() skips this, so the state passes from preparing to failed without
    // joining.
    emitLifecycle(CallLifecycleState::joining);
    co_await engine->join();
    co_await NextMicrotask{};
    // The result of the join is read from the engine itself, so the call becomes joined with its
    // participants in a single emitted state.
    applySnapshot(engine->snapshot(), CallLifecycleState::joined);
  } catch (...) {
    // Kept for after the block, because a coroutine may not await inside a catch handler.
    raised = std::current_exception();
  }
  if (!raised) co_return;
  co_await NextMicrotask{};  // an engine failure event lands before the start's own failure
  const std::exception_ptr wrapped = asException(raised);
  const std::string text = errorText(wrapped);
  VideoRoomLogger::error(logger_, "vr.session.initialize.failed", stateContext(),
                         "call session coordinator failed to start", {}, text);
  // Comes after a failure event from the engine, so lastFailure ends up as the start failure. It
  // carries both the text and the original exception.
  emitState(state_.copyWith(
      {.lifecycle = CallLifecycleState::failed, .lastFailure = CallFailure(kCallStartFailed, text, raised)}));
  // The caller gets the original exception, not the wrapped one.
  std::rethrow_exception(raised);
}

// Turns an engine snapshot into call state. The lifecycle is given by the caller, because a
// snapshot alone does not say whether the join is complete.
void CallSessionCoordinator::applySnapshot(const EngineSnapshot& snapshot, CallLifecycleState lifecycle) {
  std::vector<CallParticipant> participants;
  participants.reserve(snapshot.participants.size());
  // Entries without an attendee are left out, so the state can hold fewer participants than the
  // snapshot.
  for (const auto& p : snapshot.participants)
    if (p.attendee) participants.push_back(CallParticipant::fromAttendee(*p.attendee, p.clientType));
  // Points into `participants`, which must not grow from here on. It stays null when the snapshot
  // names no local participant or names one that was left out above.
  const CallParticipant* local = nullptr;
  if (snapshot.localParticipantId)
    for (const auto& p : participants)
      if (p.id == *snapshot.localParticipantId) {
        local = &p;
        break;
      }
  const DeviceState& d = state_.deviceState;
  DeviceState::Changes changes{.screenShareEnabled = snapshot.screenShareEnabled,
                               .pushToTalkActive = snapshot.pushToTalkActive};
  // The engine's view of the local participant overrides the stored switches. Without one they
  // keep their values, for example those set from the config during the preparation.
  if (local) {
    changes.microphoneEnabled = local->media.microphone;
    changes.cameraEnabled = local->media.camera;
    changes.pushToTalkEnabled = local->media.pushToTalk;
  }
  // Only ever lowers the flag. A snapshot without a share may arrive while one is still being
  // started, and must not end that phase.
  if (snapshot.screenShareEnabled) changes.screenShareInitiating = false;
  // A snapshot without a route keeps the last known one.
  if (snapshot.selectedAudioRoute) changes.audioOutputRoute = snapshot.selectedAudioRoute;
  // Every applied snapshot also raises isStopCallAudio, which start() had lowered.
  CallSessionState::Changes next{.lifecycle = lifecycle,
                                 .engineKind = snapshot.engineKind,
                                 .roomId = snapshot.roomId,
                                 .localParticipantId = snapshot.localParticipantId,
                                 .participants = std::move(participants),
                                 .deviceState = d.copyWith(changes),
                                 .isStopCallAudio = true};
  emitState(state_.copyWith(std::move(next)));
}

void CallSessionCoordinator::handleEngineEvent(const EngineEvent& event) {
  // Covers an event that is still delivered after the disposal began.
  if (disposed_) return;
  std::visit(
      Overloaded{
          [&](const EngineParticipantRemoved& e) {
            VideoRoomLogContext c = stateContext();
            if (e.reason) c.reason = name(*e.reason);
            c.deviceId = e.deviceId;
            VideoRoomLogger::info(logger_, "vr.runtime.participant_removed", c, {{"participantId", e.participantId}});
            // Built before the lifecycle changes, from the room and the local participant of the
            // current state; isLocalParticipant() decides by it below.
            const CallParticipantRemovedEvent removed{state_.roomId, state_.localParticipantId, e.participantId,
                                                      e.reason, e.deviceId};
            addRuntime(removed);
            // Only the removal of the local participant ends the call. For others the list is left
            // as it is here and changes with a later snapshot.
            if (removed.isLocalParticipant()) emitLifecycle(CallLifecycleState::ended);
          },
          [&](const EngineSlowLinkDetected&) {
            VideoRoomLogger::warning(logger_, "vr.runtime.slow_link", stateContext());
            addRuntime(CallSlowLinkEvent{});
            emitState(state_.copyWith({.uiFlags = CallUiFlags{}}));
          },
          [&](const EngineFailureOccurred& e) {
            VideoRoomLogger::error(logger_, "vr.session.initialize.failed", stateContext(), "engine failure occurred",
                                   {}, e.failure.what());
            emitState(state_.copyWith({.lifecycle = CallLifecycleState::failed, .lastFailure = e.failure}));
          },
          [&](const EngineLifecycleChanged& e) {
            VideoRoomLogger::info(logger_, "vr.engine.lifecycle", stateContext(), {{"lifecycle", name(e.lifecycle)}});
            // Any lifecycle other than failed clears the last failure; a change to failed keeps
            // the one already stored.
            emitState(
                state_.copyWith({.lifecycle = e.lifecycle, .clearFailure = e.lifecycle != CallLifecycleState::failed}));
          },
          [&](const EngineSnapshotChanged& e) {
            // The count is the snapshot's own. With 5 entries, one of them without an attendee, it
            // logs 5 while the state gets 4.
            VideoRoomLogger::debug(logger_, "vr.engine.snapshot",
                                   {.traceId = traceId_,
                                    .engineKind = name(e.snapshot.engineKind),
                                    .roomId = e.snapshot.roomId,
                                    .localParticipantId = e.snapshot.localParticipantId,
                                    .participantCount = static_cast<std::int64_t>(e.snapshot.participants.size())});
            // A snapshot during reconnecting is taken as the sign that the call is back. Any other
            // lifecycle is kept, so an early snapshot during preparing does not make the call
            // joined.
            const CallLifecycleState lifecycle =
                state_.lifecycle == CallLifecycleState::reconnecting ? CallLifecycleState::joined : state_.lifecycle;
            applySnapshot(e.snapshot, lifecycle);
          },
      },
      event);
}

// Works without an engine too: the state then goes through leaving straight to ended.
QCoro::Task<> CallSessionCoordinator::end(LeavingReason reason) {
  VideoRoomLogContext c = stateContext();
  c.reason = name(reason);
  VideoRoomLogger::info(logger_, "vr.engine.leave", c, {}, "call session coordinator end requested");
  emitLifecycle(CallLifecycleState::leaving);
  if (engine_) {
    co_await engine_->leave(reason);
    // Lets reports that the engine made while leaving arrive first, so that ended is the later
    // state.
    co_await NextMicrotask{};
  }
  emitState(state_.copyWith({.lifecycle = CallLifecycleState::ended, .participants = std::vector<CallParticipant>{}}));
  // Cleared last, so the log lines of the leaving still carry the trace id.
  traceId_.reset();
}

QCoro::Task<> CallSessionCoordinator::dispose() {
  // Set before the engine is disposed, so its closing reports are ignored. The streams are closed
  // after that.
  disposed_ = true;
  engineSubscription_.cancel();
  if (engine_) co_await engine_->dispose();
  stream_.close();
  runtime_.close();
}

// Asks for the opposite of the stored switch and does not change the state itself; the new value
// comes back with a snapshot, through the local participant's media. toggleCamera() works the same
// way.
QCoro::Task<> CallSessionCoordinator::toggleMicrophone() {
  if (engine_) co_await engine_->setMicrophoneEnabled(!state_.deviceState.microphoneEnabled);
}

QCoro::Task<> CallSessionCoordinator::toggleCamera() {
  if (engine_) co_await engine_->setCameraEnabled(!state_.deviceState.cameraEnabled);
}

QCoro::Task<> CallSessionCoordinator::toggleScreenShare(std::optional<std::string> stopReason) {
  if (!engine_) co_return;
  const bool enable = !state_.deviceState.screenShareEnabled;
  // Raised only when a share is being started; stopping one shows no such phase.
  if (enable) emitDevice({.screenShareInitiating = true});
  std::exception_ptr failed;
  try {
    co_await engine_->setScreenShareEnabled(enable, stopReason);
  } catch (...) {
    failed = std::current_exception();
  }
  // Lowered on success and on failure alike, which is why the exception is held back until here.
  // Otherwise a failed or refused share would stay in the starting phase.
  if (enable) emitDevice({.screenShareInitiating = false});
  if (failed) std::rethrow_exception(failed);
}

QCoro::Task<> CallSessionCoordinator::changeScreenShare() {
  if (!engine_) co_return;
  // A change of the shared content passes through the same phase as a new share, and leaves it on
  // both paths as well.
  emitDevice({.screenShareInitiating = true});
  std::exception_ptr failed;
  try {
    co_await engine_->changeScreenShare();
  } catch (...) {
    failed = std::current_exception();
  }
  emitDevice({.screenShareInitiating = false});
  if (failed) std::rethrow_exception(failed);
}

QCoro::Task<> CallSessionCoordinator::setPushToTalk(bool enabled) {
  if (!engine_) co_return;
  co_await engine_->setPushToTalkEnabled(enabled);
  // Written only after the engine has accepted the change; if it throws, the state keeps the old
  // value. setAudioRoute() follows the same order.
  emitDevice({.pushToTalkEnabled = enabled});
}

// The state is not touched here: pushToTalkActive follows from the engine's snapshots.
QCoro::Task<> CallSessionCoordinator::beginPushToTalk() {
  if (engine_) co_await engine_->startPushToTalk();
}

QCoro::Task<> CallSessionCoordinator::endPushToTalk() {
  if (engine_) co_await engine_->stopPushToTalk();
}

QCoro::Task<> CallSessionCoordinator::setSelfDeafened(bool deafened) {
  if (engine_) co_await engine_->setSelfDeafened(deafened);
}

QCoro::Task<> CallSessionCoordinator::setAudioRoute(AudioOutputRoute route) {
  if (!engine_) co_return;
  co_await engine_->setAudioOutput(route);
  // Only the id of the route is kept in the state.
  emitDevice({.audioOutputRoute = route.id});
}

QCoro::Task<> CallSessionCoordinator::switchCamera() {
  if (engine_) co_await engine_->switchCamera();
}

void CallSessionCoordinator::refreshLocalRenderer(VideoRenderer* renderer) {
  if (engine_) engine_->refreshLocalRenderer(renderer);
}

// The id is taken by value and moved on, so it does not depend on a caller's string while the
// engine works.
QCoro::Task<> CallSessionCoordinator::kickParticipant(std::string attendeeId) {
  if (engine_) co_await engine_->kickParticipant(std::move(attendeeId));
}

QCoro::Task<> CallSessionCoordinator::muteParticipant(std::string attendeeId, bool mute) {
  if (engine_) co_await engine_->muteParticipant(std::move(attendeeId), mute);
}

QCoro::Task<> CallSessionCoordinator::deafenParticipant(std::string attendeeId, bool deafen) {
  if (engine_) co_await engine_->deafenParticipant(std::move(attendeeId), deafen);
}

QCoro::Task<> CallSessionCoordinator::updateCodecPreferences(CodecPreferences preferences) {
  if (engine_) co_await engine_->updateCodecPreferences(preferences);
}

QCoro::Task<> CallSessionCoordinator::broadcastLocalRotation(int degrees) {
  if (engine_) co_await engine_->broadcastLocalRotation(degrees);
}

QCoro::Task<> CallSessionCoordinator::setRotationBroadcastEnabled(bool enabled) {
  if (engine_) co_await engine_->setRotationBroadcastEnabled(enabled);
}

QCoro::Task<> CallSessionCoordinator::onNetworkChanged(NetworkReachability reachability) {
  if (!engine_) co_return;
  emitState(state_.copyWith({.networkState = state_.networkState.copyWith(reachability.isConnected)}));
  // Only a joined call turns to reconnecting; one that is still preparing or joining keeps its
  // lifecycle. The way back to joined is a later snapshot, not the return of the network.
  if (!reachability.isConnected && state_.lifecycle == CallLifecycleState::joined)
    emitLifecycle(CallLifecycleState::reconnecting);
  // The engine is told of both directions, loss and return, after the state already shows the
  // change.
  co_await engine_->handleNetworkChanged();
}

QCoro::Task<> CallSessionCoordinator::onAppPaused() {
  if (engine_) co_await engine_->onAppPaused();
}

QCoro::Task<> CallSessionCoordinator::onAppResumed() {
  if (!engine_) co_return;
  if (state_.lifecycle == CallLifecycleState::joined) emitState(state_.copyWith({.uiFlags = CallUiFlags{}}));
  co_await engine_->onAppResumed();
}

QCoro::Task<> CallSessionCoordinator::onPermissionsChanged(PermissionSnapshot permissions) {
  if (!engine_) co_return;
  emitState(state_.copyWith({.permissionState = PermissionState{}}));
  co_await engine_->handlePermissions(permissions);
}

}  // namespace korvella::video_room
