/*
 * Gives the app one call at a time: initialize builds a coordinator from the start request, the
 * coordinator's states are merged into the session provider, and its runtime events are relayed on
 * a stream that stays the same from call to call. Ringing, the stop-audio flag and the automatic
 * leave come from the timeout service, whose callbacks write to providers or to that stream.
 * leaveRoom takes the coordinator out before its first wait, so commands issued during a teardown
 * find none and do nothing, while a new start waits for the teardown to end. Start, leave and
 * deafen hold a weak handle across waits to notice that the service is gone.
 */
#include "video_room/src/application/video_room_command_service.h"

#include <chrono>

#include "business_layer/src/providers/call/current_call.h"
#include "data_access_layer/src/http/connectivity_service.h"
#include "extensions/src/detached_task.h"
#include "video_room/src/engine/chime/chime_audio_video_engine.h"

namespace korvella::video_room {

namespace {

constexpr auto kOrientationSettle = std::chrono::milliseconds(300);

// Runs a forwarded call nobody awaits; its failure is logged, not raised into the event loop.
void forget(QCoro::Task<> task, const char* what) {
  // The task and name are parameters, not captures: captures live in the lambda object, which is
  // gone after this statement, while parameters are kept in the coroutine frame until it finishes.
  [](QCoro::Task<> t, std::string name) -> QCoro::Task<> {
    try {
      co_await std::move(t);
    } catch (...) {
      log::warning("[VideoRoom] " + name + " failed: " + errorText(std::current_exception()));
    }
  }(std::move(task), what);
}

}  // namespace

const char* name(RoomType type) {
  switch (type) {
    case RoomType::directMessage:
      return "directMessage";
    case RoomType::group:
      return "group";
    case RoomType::channel:
      return "channel";
  }
  // Reached only by a value outside the enumerators.
  return "";
}

CallScenario scenarioOf(RoomType type) {
  switch (type) {
    case RoomType::channel:
      return CallScenario::channel;
    case RoomType::group:
      return CallScenario::group;
    case RoomType::directMessage:
      break;
  }
  // Direct messages and values outside the enumerators both end here.
  return CallScenario::directMessage;
}

// One instance for the process, created on first use. build reads it, so replacements have to be
// set before the provider is built.
VideoRoomServiceParts& videoRoomServiceParts() {
  static VideoRoomServiceParts parts;
  return parts;
}

// Takes everything from the coordinator's state except three fields that are kept on this side. If
// the provider holds a paused share for attendee a and the next state has an empty map, the merged
// state still shows a as paused; a plain copy would lose it at each coordinator update.
CallSessionState mergeSessionStatePreservingLocalMetadata(const CallSessionState& current, const CallSessionState& next,
                                                          bool stopCallAudio) {
  CallSessionState merged = next;
  merged.isStopCallAudio = stopCallAudio;
  merged.contentSharePaused = current.contentSharePaused;
  merged.recentLocalLeave = current.recentLocalLeave;
  return merged;
}

const CallLogger& VideoRoomCommandService::logger() {
  static const CallLogger instance;
  return instance;
}

const provider::NotifierProvider<VideoRoomCommandService> videoRoomCommandServiceProvider{
    "videoRoomCommandServiceProvider", provider::Lifetime::keepAlive};

// Hands out the address of the service's own stream, so listeners need not subscribe again for
// each call.
const provider::Provider<Broadcast<CallRuntimeEvent>*> videoRoomRuntimeEventsProvider{
    "videoRoomRuntimeEventsProvider",
    [](provider::Ref& ref) { return &ref.notifier(videoRoomCommandServiceProvider).runtimeEvents(); },
    provider::Lifetime::keepAlive};

// ---- Lifecycle of the provider ----

VideoRoomCommandService::~VideoRoomCommandService() { disposeAll(); }

int VideoRoomCommandService::build(provider::Ref& ref) {
  container_ = &ref.container();
  const VideoRoomServiceParts& parts = videoRoomServiceParts();
  clock_ = parts.clock ? parts.clock : CallClock::system();
  engineMaker_ = parts.engineMaker ? parts.engineMaker : EngineFactory::Maker(makeBuiltInEngine);
  connectivity_ = parts.connectivity ? parts.connectivity : &dal::ConnectivityService::instance();
  // Created once, so another build keeps the pending calls, the flag and the clock it was first
  // given.
  if (!timeouts_)
    timeouts_ = std::make_unique<CallTimeoutService>(
        CallTimeoutService::Callbacks{[this](const std::string& id) { onLeaveTimeout(id); },
                                      [this](const PendingCalls& calls) { syncPendingCalls(calls); },
                                      [this](bool next) { syncStopCallAudio(next); }},
        clock_);
  // Drops the connection of an earlier build; otherwise one network change would be handled twice.
  QObject::disconnect(reachability_);
  reachability_ = QObject::connect(connectivity_, &dal::ConnectivityService::connectedChanged,
                                   [this](bool connected) { onReachability(connected); });
  ref.onDispose([this] { disposeAll(); });
  return 0;
}

// Runs from both the provider's dispose hook and the destructor. Moving coordinator_ out leaves it
// null, so a second pass does not dispose the session again. Neither caller can wait, which is why
// the coordinator's dispose is detached.
void VideoRoomCommandService::disposeAll() {
  QObject::disconnect(reachability_);
  if (timeouts_) timeouts_->dispose();
  stateSubscription_.cancel();
  runtimeSubscription_.cancel();
  if (auto c = std::move(coordinator_)) forget(c->dispose(), "dispose");
  runtime_.close();
}

// ---- Provider state ----

CallSessionState VideoRoomCommandService::providerState() const {
  // Before build there is no container, and the session reads as idle.
  return container_ ? container_->read(bl::currentCallSessionProvider) : CallSessionState::idle();
}

void VideoRoomCommandService::putSession(CallSessionState state) {
  if (!container_) return;
  container_->notifier(bl::currentCallSessionProvider).update([&](const CallSessionState&) { return state; });
}

void VideoRoomCommandService::syncSessionState(const CallSessionState& next) {
  // The timeout service owns the flag, so its value replaces whatever the coordinator's state
  // carries.
  const bool flag = timeouts_ ? timeouts_->isStopCallAudio() : next.isStopCallAudio;
  putSession(mergeSessionStatePreservingLocalMetadata(providerState(), next, flag));
}

VideoRoomLogContext VideoRoomCommandService::callContext(const std::string& roomId) const {
  return {.traceId = traceId_,
          .channelId = roomId,
          .scene = name(roomType_),
          .roomType = name(roomType_),
          .roomId = roomId};
}

void VideoRoomCommandService::syncStopCallAudio(bool next) {
  const CallSessionState state = providerState();
  const bool previous = state.isStopCallAudio;
  putSession(state.copyWith({.isStopCallAudio = next}));
  // The provider is written in either case; only the log entry is limited to real changes.
  if (previous == next) return;
  VideoRoomLogger::debug(logger(), "vr.engine.audio_route", callContext(state.roomId),
                         {{"action", "stop_call_audio_changed"},
                          {"previousStopCallAudio", previous},
                          {"nextStopCallAudio", next},
                          {"pendingCallsCount", pendingCalls().size()}},
                         "stop call audio state synchronized to session");
}

// The timeout service calls back only when its flag changes. The explicit sync covers the case
// where the flag was already up but the session in the provider has been replaced, for instance by
// an idle one.
void VideoRoomCommandService::setStopCallAudioFlag() {
  if (timeouts_) timeouts_->setStopCallAudio();
  syncStopCallAudio(timeouts_ ? timeouts_->isStopCallAudio() : true);
}

// Without an argument the current list of the timeout service is published.
void VideoRoomCommandService::syncPendingCalls(std::optional<PendingCalls> calls) {
  if (container_) container_->notifier(bl::currentPendingCallsProvider).set(calls ? *calls : pendingCalls());
}

// Uses the state it is given, else the coordinator's, else the provider's. Network changes come
// without a state, so they depend on this fallback. Channel rooms return early and never start the
// leave countdown from here.
void VideoRoomCommandService::syncLeavePolicy(const CallSessionState* given) {
  if (roomType_ == RoomType::channel || !timeouts_) return;
  CallSessionState fallback;
  const CallSessionState* state = given;
  if (!state && coordinator_) state = &coordinator_->state();
  if (!state) {
    fallback = providerState();
    state = &fallback;
  }
  timeouts_->syncLeavePolicy(static_cast<int>(state->participants.size()), networkConnected_,
                             state->localParticipantId);
}

void VideoRoomCommandService::onCoordinatorState(const CallSessionState& state) {
  // With one participant or none nobody has answered yet, so the invitations keep ringing.
  if (meetingSession_ && state.participants.size() > 1 && timeouts_) {
    std::set<std::string> joined;
    for (const auto& p : state.participants) joined.insert(p.userId);
    timeouts_->prunePendingCalls(joined);  // an invitee who joined stops ringing
  }
  // Both syncs come after the pruning, so the state published below already carries a stop flag
  // raised by a join.
  syncLeavePolicy(&state);
  syncSessionState(state);
}

// Does not leave by itself. It announces the local participant as removed, with both ids equal so
// that isLocalParticipant() holds, and leaves the reaction to the stream's listeners. The count
// and the network are checked again first: two participants online cancel the timeout, while three
// participants offline still go through.
void VideoRoomCommandService::onLeaveTimeout(const std::string& localParticipantId) {
  const int count = coordinator_ ? static_cast<int>(coordinator_->state().participants.size())
                    : container_ ? container_->read(bl::currentCallParticipantCountProvider)
                                 : 0;
  if (count >= 2 && networkConnected_) return;  // someone joined meanwhile
  if (runtime_.isClosed()) return;
  std::string roomId;
  if (coordinator_)
    roomId = coordinator_->state().roomId;
  else if (container_)
    roomId = container_->read(bl::currentRoomIdProvider).value_or(std::string());
  runtime_.add(CallParticipantRemovedEvent{roomId, localParticipantId, localParticipantId, LeavingReason::endCall,
                                           std::nullopt});
}

void VideoRoomCommandService::onReachability(bool connected) {
  // Stored first, because syncLeavePolicy reads it.
  networkConnected_ = connected;
  syncLeavePolicy();
  if (auto c = coordinator_) {
    // The coroutine's own shared pointer keeps the coordinator alive until the call ends, even if
    // a leave drops it meanwhile.
    forget(
        [](std::shared_ptr<CallSessionCoordinator> keep, bool up) -> QCoro::Task<> {
          const NetworkReachability reach{up};
          co_await keep->onNetworkChanged(reach);
        }(c, connected),
        "network change");
  }
}

// ---- Start ----

QCoro::Task<> VideoRoomCommandService::initialize(VideoRoomStart start) {
  // Tells after each wait whether the service still exists; members must not be touched once it
  // has expired.
  std::weak_ptr<bool> alive = alive_;
  if (auto pending = pendingTeardown_) {
    VideoRoomLogContext c{
        .traceId = traceId_, .channelId = start.roomId, .roomType = name(roomType_), .roomId = start.roomId};
    VideoRoomLogger::info(logger(), "vr.engine.lifecycle", c, {{"action", "initialize"}},
                          "waiting for previous controller teardown to finish");
    co_await *pending;  // its failure went to the leave's caller
    if (alive.expired()) co_return;
  }
  // A start during a running call is ignored. If two starts waited for the same teardown, the
  // first to resume sets coordinator_ and the other returns here.
  if (coordinator_ || tearingDown_) co_return;

  roomType_ = start.roomType;
  traceId_ = start.traceId;
  meetingSession_ = true;
  const bool previousStop = timeouts_->isStopCallAudio();
  // Clears the flag and the leave countdown but not the pending calls, so invitations set before
  // the start go on ringing.
  timeouts_->resetForSession();
  const bool nextStop = timeouts_->isStopCallAudio();
  // Needed even after the reset, whose callback stays silent when the flag was already false.
  syncStopCallAudio(nextStop);
  syncPendingCalls();

  VideoRoomLogContext context = callContext(start.roomId);
  context.engineKind = name(EngineKind::chime);
  context.cameraOn = start.cameraOn;
  context.microphoneOn = start.microphoneOn;
  context.pushToTalk = start.pushToTalk;
  context.extra = LogJson{{"communityId", start.communityId ? LogJson(*start.communityId) : LogJson()}};
  VideoRoomLogger::info(logger(), "vr.session.initialize.started", context,
                        {{"maxPublishers", start.maxPublishers},
                         {"previousStopCallAudio", previousStop},
                         {"nextStopCallAudio", nextStop}},
                        "command service initialize started");

  auto coordinator = std::make_shared<CallSessionCoordinator>(logger(), engineMaker_);
  // Stored and subscribed before the start, so that states emitted while joining reach the
  // provider and a leave can already take the session over.
  coordinator_ = coordinator;
  stateSubscription_ = coordinator->stream().listen([this](const CallSessionState& s) { onCoordinatorState(s); });
  runtimeSubscription_ = coordinator->runtimeEvents().listen([this](const CallRuntimeEvent& e) {
    if (!runtime_.isClosed()) runtime_.add(e);
  });

  EngineSessionConfig config;
  config.engineKind = EngineKind::chime;
  config.channelId = start.roomId;
  config.traceId = start.traceId;
  config.maxPublishers = start.maxPublishers;
  config.communityId = start.communityId;
  config.microphoneOn = start.microphoneOn;
  config.cameraOn = start.cameraOn;
  config.pushToTalk = start.pushToTalk;
  config.scenario = scenarioOf(start.roomType);
  config.getCurrentUser = start.getCurrentUser;
  config.resolveJoinInfo = start.resolveJoinInfo;
  config.hostActionAllowed = start.hostActionAllowed;
  // A device chosen through setAudioDevice, even before the call, wins over the route in the start
  // request.
  config.audioOutputRoute = audioDeviceId_ ? audioDeviceId_ : start.audioOutputRoute;
  config.streamProfile = StreamProfile::forCommunity(start.communityId.has_value());

  std::exception_ptr failed;
  try {
    // Built outside the await: GCC 12 mishandles aggregate temporaries inside co_await.
    CallStartCommand command{std::move(config)};
    co_await coordinator->start(std::move(command));
  } catch (...) {
    // Kept for later because C++ allows no co_await inside a catch block, and the cleanup below
    // has to wait.
    failed = std::current_exception();
  }
  if (alive.expired()) co_return;
  if (failed) {
    VideoRoomLogger::error(logger(), "vr.session.initialize.failed", context, "command service initialize failed", {},
                           errorText(failed));
    // If a leave took the coordinator during the join, that leave disposes it. Otherwise it is
    // disposed here, which also cancels the subscriptions, so no later state of this session
    // replaces the idle one.
    if (coordinator_ == coordinator) co_await disposeController(coordinator);
    putSession(CallSessionState::idle());
    timeouts_->clearPendingCalls();
    syncPendingCalls(PendingCalls{});
    // Comes after the idle state is written, so that the idle session carries the raised flag too.
    setStopCallAudioFlag();
    std::rethrow_exception(failed);
  }
  if (coordinator_ != coordinator) co_return;  // left while joining
  syncSessionState(coordinator->state());
  context.localParticipantId = coordinator->state().localParticipantId;
  VideoRoomLogger::info(logger(), "vr.session.initialize.succeeded", context, {},
                        "command service initialize succeeded");
  // Someone who joins an empty room starts the leave countdown right here, with a count of 1.
  syncLeavePolicy(&coordinator->state());
  // Held until enableAutoDispose closes it.
  keepAlive_ = ref().keepAlive();
  co_await setPushToTalk(start.pushToTalk);
}

// ---- Leave ----

QCoro::Task<> VideoRoomCommandService::leaveRoom(bool hangUp) {
  // Read now, because coordinator_ is moved out further down.
  const std::string roomId = coordinator_ ? coordinator_->state().roomId
                             : container_ ? container_->read(bl::currentRoomIdProvider).value_or(std::string())
                                          : std::string();
  VideoRoomLogContext context = callContext(roomId);
  context.engineKind = meetingSession_ ? "chime" : "janus";
  context.reason = name(hangUp ? LeavingReason::hangUp : LeavingReason::displace);
  VideoRoomLogger::info(logger(), "vr.leave.requested", context, {}, "command service leave requested");

  // A second leave does not start another teardown: it waits for the running one and returns. The
  // error of that teardown goes only to the caller that started it. With neither a session nor a
  // teardown this returns at once.
  if (!coordinator_ || pendingTeardown_) {
    if (auto pending = pendingTeardown_) co_await *pending;
    co_return;
  }
  std::weak_ptr<bool> alive = alive_;
  // Everything from here to the detached coroutine runs without a wait, so no other call can see a
  // state in which the coordinator is gone but no teardown is recorded.
  tearingDown_ = true;
  auto coordinator = std::move(coordinator_);
  auto completion = std::make_shared<SharedCompletion>();
  pendingTeardown_ = completion;
  // The teardown runs in a coroutine of its own and reports through the shared completion, so this
  // caller, later leaves and a waiting start can all wait for the same result.
  [](VideoRoomCommandService* self, std::shared_ptr<CallSessionCoordinator> c, bool hang,
     std::shared_ptr<SharedCompletion> done, std::weak_ptr<bool> live) -> QCoro::Task<> {
    std::exception_ptr error;
    try {
      co_await self->teardown(std::move(c), hang);
    } catch (...) {
      error = std::current_exception();
    }
    // Cleared before the completion fires, because a start resumed by it checks tearingDown_ and
    // would otherwise give up.
    if (!live.expired()) self->tearingDown_ = false;
    done->complete(error);
  }(this, std::move(coordinator), hangUp, completion, alive);
  co_await *completion;
  // Reset only if it is still this teardown's, so that a newer one is not forgotten.
  if (!alive.expired() && pendingTeardown_ == completion) pendingTeardown_.reset();
  if (completion->error()) std::rethrow_exception(completion->error());
}

// The order matters: ringing stops first, the engine leaves, its last states are delivered, the
// subscriptions are cancelled, and only then is the idle state written. Writing idle earlier would
// let a late ended state replace it.
QCoro::Task<> VideoRoomCommandService::teardown(std::shared_ptr<CallSessionCoordinator> coordinator, bool hangUp) {
  std::weak_ptr<bool> alive = alive_;
  // From here on screen sharing requests are refused and participants no longer prune the pending
  // calls.
  meetingSession_ = false;
  setStopCallAudioFlag();
  std::exception_ptr failed;
  try {
    co_await coordinator->end(hangUp ? LeavingReason::hangUp : LeavingReason::displace);
  } catch (...) {
    // The session still goes: a failed leave must not leave the old call in the provider.
    failed = std::current_exception();
  }
  co_await NextMicrotask{};  // the leaving and ended states reach the listener first
  if (alive.expired()) co_return;
  timeouts_->cancelLeaveTimer();
  timeouts_->clearPendingCalls();
  // The chosen device lasts for one call; the next start uses its own route unless a device is set
  // again.
  audioDeviceId_.reset();
  co_await disposeController(coordinator);
  if (alive.expired()) co_return;
  putSession(CallSessionState::idle());
  syncPendingCalls(PendingCalls{});
  VideoRoomLogger::info(logger(), "vr.leave.completed", callContext(coordinator->state().roomId), {},
                        "command service leave completed");
  traceId_.reset();
  // The caller learns of the failed leave only after the cleanup is complete.
  if (failed) std::rethrow_exception(failed);
}

// The coordinator is passed in because leaveRoom has already emptied coordinator_. The local copy
// keeps it alive past the reset until its dispose has finished.
QCoro::Task<> VideoRoomCommandService::disposeController(std::shared_ptr<CallSessionCoordinator> coordinator) {
  stateSubscription_.cancel();
  runtimeSubscription_.cancel();
  auto target = coordinator ? coordinator : coordinator_;
  coordinator_.reset();
  if (target) co_await target->dispose();
}

// ---- Forwarding ----

PendingCalls VideoRoomCommandService::pendingCalls() const {
  return timeouts_ ? timeouts_->pendingCalls() : PendingCalls{};
}

void VideoRoomCommandService::setPendingCalls(const std::vector<std::string>& userIds) {
  if (timeouts_) timeouts_->setPendingCalls(userIds);
}

bool VideoRoomCommandService::checkCameraOpen() const {
  return coordinator_ && coordinator_->state().deviceState.cameraEnabled;
}

// The coordinator offers toggles rather than setters, so each wanted value is compared with the
// current one: asking for the camera while it is on does nothing. An empty optional leaves that
// device alone.
QCoro::Task<> VideoRoomCommandService::switchInputSource(std::optional<bool> camera, std::optional<bool> microphone) {
  auto c = coordinator_;
  if (!c) co_return;
  if (camera && *camera != c->state().deviceState.cameraEnabled) co_await c->toggleCamera();
  if (microphone && *microphone != c->state().deviceState.microphoneEnabled) {
    co_await c->toggleMicrophone();
    // Switching the microphone on also ends the user's own deafening. This cannot loop with
    // deafenMe, which only ever switches the microphone off.
    if (*microphone && !deafenUpdating_ && container_) {
      const auto local = container_->read(bl::currentLocalParticipantProvider);
      if (local && local->deafen) co_await deafenMe(false);
    }
  }
}

// Deafening also switches the microphone off, but ending it does not switch it on again. A request
// that arrives while another is in progress is dropped, not queued.
QCoro::Task<> VideoRoomCommandService::deafenMe(bool deafen) {
  auto c = coordinator_;
  if (!c || deafenUpdating_) co_return;
  deafenUpdating_ = true;
  std::weak_ptr<bool> alive = alive_;
  log::info(std::string("[VideoRoom] 我被隔音: ") + (deafen ? "true" : "false"));
  std::exception_ptr failed;
  try {
    co_await c->setSelfDeafened(deafen);
    if (deafen) co_await switchInputSource(std::nullopt, false);
  } catch (...) {
    failed = std::current_exception();
  }
  // Reset after success and failure alike; left set, it would block all later deafen requests.
  if (!alive.expired()) deafenUpdating_ = false;
  if (failed) std::rethrow_exception(failed);
}

QCoro::Task<> VideoRoomCommandService::setPushToTalk(bool enabled) {
  // The local copy holds the coordinator through the wait, even if a leave releases it. The
  // forwarders below do the same and do nothing without a session.
  if (auto c = coordinator_) co_await c->setPushToTalk(enabled);
}

QCoro::Task<> VideoRoomCommandService::startPushToTalk() {
  if (auto c = coordinator_) co_await c->beginPushToTalk();
}

QCoro::Task<> VideoRoomCommandService::stopPushToTalk() {
  if (auto c = coordinator_) co_await c->endPushToTalk();
}

QCoro::Task<> VideoRoomCommandService::toggleContentShare(std::optional<std::string> stopReason) {
  // meetingSession_ is set by initialize and cleared as the first step of a teardown.
  if (!meetingSession_) co_return;
  if (auto c = coordinator_) co_await c->toggleScreenShare(std::move(stopReason));
}

QCoro::Task<> VideoRoomCommandService::changeSharedScreen() {
  if (auto c = coordinator_) co_await c->changeScreenShare();
}

// Changes only the session in the provider, never the engine, which is why the merge has to
// preserve this map.
void VideoRoomCommandService::setContentSharePaused(const std::string& attendeeId, bool paused) {
  const CallSessionState state = providerState();
  auto it = state.contentSharePaused.find(attendeeId);
  // A missing entry counts as not paused, so resuming an unknown attendee writes nothing.
  if ((it != state.contentSharePaused.end() && it->second) == paused) return;
  auto map = state.contentSharePaused;
  map[attendeeId] = paused;
  putSession(state.copyWith({.contentSharePaused = std::move(map)}));
}

QCoro::Task<> VideoRoomCommandService::switchFacingMode() {
  if (auto c = coordinator_) co_await c->switchCamera();
}

void VideoRoomCommandService::refreshMyRenderer(VideoRenderer* renderer) {
  if (coordinator_) coordinator_->refreshLocalRenderer(renderer);
}

void VideoRoomCommandService::setAudioDevice(const std::string& deviceId) {
  // Remembered even without a call, for the next initialize; a running call is switched at once as
  // well.
  audioDeviceId_ = deviceId;
  if (auto c = coordinator_)
    forget(
        [](std::shared_ptr<CallSessionCoordinator> keep, std::string id) -> QCoro::Task<> {
          AudioOutputRoute route{id};
          co_await keep->setAudioRoute(std::move(route));
        }(c, deviceId),
        "audio route");
}

QCoro::Task<> VideoRoomCommandService::setCodecParams(int bitrate, bool useLastValueIfNull) {
  const CodecPreferences preferences{bitrate, useLastValueIfNull};
  if (auto c = coordinator_) co_await c->updateCodecPreferences(preferences);
}

QCoro::Task<> VideoRoomCommandService::broadcastLocalRotation(int degrees) {
  if (auto c = coordinator_) co_await c->broadcastLocalRotation(degrees);
}

QCoro::Task<> VideoRoomCommandService::setRotationBroadcastEnabled(bool enabled) {
  if (auto c = coordinator_) co_await c->setRotationBroadcastEnabled(enabled);
}

QCoro::Task<> VideoRoomCommandService::kick(std::string attendeeId) {
  if (auto c = coordinator_) co_await c->kickParticipant(std::move(attendeeId));
}

QCoro::Task<> VideoRoomCommandService::muteSomeone(std::string attendeeId, bool mute) {
  auto c = coordinator_;
  if (!c) co_return;
  // Logged before the id is moved into the call, since a moved-from string has no defined content.
  log::info("[VideoRoom] 静音用户: " + attendeeId + ", mute=" + (mute ? "true" : "false"));
  co_await c->muteParticipant(std::move(attendeeId), mute);
}

QCoro::Task<> VideoRoomCommandService::deafenSomeone(std::string attendeeId, bool deafen) {
  auto c = coordinator_;
  if (!c) co_return;
  log::info("[VideoRoom] 隔音用户: " + attendeeId + ", deafen=" + (deafen ? "true" : "false"));
  co_await c->deafenParticipant(std::move(attendeeId), deafen);
}

QCoro::Task<> VideoRoomCommandService::onAppPaused() {
  if (auto c = coordinator_) co_await c->onAppPaused();
}

QCoro::Task<> VideoRoomCommandService::onAppResumed() {
  if (auto c = coordinator_) co_await c->onAppResumed();
}

QCoro::Task<> VideoRoomCommandService::onPermissionChange(bool microphoneGranted, bool cameraGranted) {
  const PermissionSnapshot permissions{microphoneGranted, cameraGranted};
  if (auto c = coordinator_) co_await c->onPermissionsChanged(permissions);
}

QCoro::Task<> VideoRoomCommandService::toggleOrientation(bool) {
  // clock_ is empty until build has run; the system clock stands in until then.
  auto clock = clock_ ? clock_ : CallClock::system();
  co_await clock->wait(kOrientationSettle);
}

// Gives up the handle that a successful initialize took.
void VideoRoomCommandService::enableAutoDispose() { keepAlive_.close(); }

}  // namespace korvella::video_room
