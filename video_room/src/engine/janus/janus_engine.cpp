/*
 * Runs calls over a gateway room that it creates anew for each join and owns until the next join,
 * disposal or its own destruction. The room's callbacks are turned into snapshots and events, and
 * commands are forwarded to the room, or do nothing while there is none. `initialize` has to come
 * before `join`, which needs the stored configuration. The last snapshot also serves as the source
 * for log contexts and for deciding whether a pause must stop the camera.
 */
#include "video_room/src/engine/janus/janus_engine.h"

#include <exception>
#include <stdexcept>

namespace korvella::video_room::janus {

JanusAudioVideoEngine::JanusAudioVideoEngine(const CallLogger& logger, RoomEnvironment environment)
    : logger_(logger), environment_(std::move(environment)) {}

// Only detaches the callbacks and drops this engine's hold on the room. A destructor cannot await
// the room's disposal, so an orderly end needs `dispose` first.
JanusAudioVideoEngine::~JanusAudioVideoEngine() { releaseRoom(); }

std::shared_ptr<Room> JanusAudioVideoEngine::releaseRoom() {
  // Moving the pointer out leaves `room_` null at once, so commands arriving while the old room
  // shuts down do nothing. The caller receives the room and decides whether to dispose of it;
  // calling this without a room returns null.
  std::shared_ptr<Room> room = std::move(room_);
  // Steps the room started without waiting may outlive this engine: they must not call back into it.
  if (room) {
    room->onChanged = nullptr;
    room->onSlowLink = nullptr;
    room->onAttendeeLeft = nullptr;
  }
  return room;
}

VideoRoomLogContext JanusAudioVideoEngine::context() const {
  VideoRoomLogContext c;
  c.engineKind = "janus";
  if (config_) {
    c.traceId = config_->traceId;
    c.channelId = config_->channelId;
    c.roomId = config_->channelId;
    c.scene = name(config_->scenario);
    c.roomType = name(config_->scenario);
  }
  return c;
}

VideoRoomLogContext JanusAudioVideoEngine::participantContext() const {
  VideoRoomLogContext c;
  // Trace id comes from the configuration, the other ids from the last snapshot, so the local
  // participant is absent until a snapshot has named one.
  c.traceId = config_ ? std::optional<std::string>(config_->traceId) : std::nullopt;
  c.roomId = snapshot_.roomId;
  c.localParticipantId = snapshot_.localParticipantId;
  return c;
}

QCoro::Task<> JanusAudioVideoEngine::initialize(EngineSessionConfig config) {
  config_ = std::move(config);
  videoPausedByApp_ = false;
  snapshot_ = EngineSnapshot::empty(EngineKind::janus, config_->channelId);
  VideoRoomLogger::info(logger_, "vr.engine.initialize", context(), {}, "initialize Janus engine");
  co_return;
}

QCoro::Task<> JanusAudioVideoEngine::join() {
  if (!config_) throw std::logic_error(kJoinWithoutConfig);
  events_.add(EngineLifecycleChanged{CallLifecycleState::joining});
  // An earlier room is shut down completely before a new one is created, so two rooms of this
  // engine do not run side by side. Its callbacks are already cleared, and its shutdown raises no
  // events here.
  if (std::shared_ptr<Room> previous = releaseRoom()) co_await previous->dispose();
  room_ = Room::create(environment_);
  // The callback below captures a plain pointer, because a shared one stored in the room's own
  // callback would make the room own itself and keep it from being freed.
  Room* room = room_.get();
  room->onChanged = [this, room] {
    // `emitSnapshot` reads `room_`, not the room that called, so the notification counts only if
    // the two are the same.
    if (room_.get() == room) emitSnapshot();
  };
  room->onSlowLink = [this] { events_.add(EngineSlowLinkDetected{}); };
  room->onAttendeeLeft = [this](const std::string& id, std::optional<LeavingReason> reason,
                                std::optional<std::string> deviceId) {
    events_.add(EngineParticipantRemoved{id, reason, std::move(deviceId)});
  };
  room->permissions = {true, true};
  std::exception_ptr failure;
  try {
    VideoRoomLogger::info(logger_, "vr.engine.join", context(), {}, "join Janus engine room");
    RoomInitArgs args;
    args.audio = gatewayAudioConstraints();
    args.video = gatewayVideoConstraints();
    args.cameraOn = config_->cameraOn;
    args.microphoneOn = config_->microphoneOn;
    args.pushToTalk = config_->pushToTalk;
    args.communityId = config_->communityId;
    args.maxPublishers = config_->maxPublishers;
    args.roomId = config_->channelId;
    args.traceId = config_->traceId;
    args.getCurrentUser = config_->getCurrentUser;
    // The callbacks are in place before this wait, so changes during set-up already produce
    // snapshots. The explicit snapshot afterwards makes sure that listeners have the room's state,
    // if it has one, before they see the joined event.
    co_await room->initialize(std::move(args));
    emitSnapshot();
    events_.add(EngineLifecycleChanged{CallLifecycleState::joined});
  } catch (...) {
    failure = std::current_exception();
  }
  // Listeners receive every failure wrapped with `kJanusJoinFailed`, while the caller gets the
  // original exception. The failed room stays in `room_` until the next `join`, `dispose` or the
  // destructor releases it.
  if (failure) {
    VideoRoomLogger::error(logger_, "vr.session.initialize.failed", context(), "Janus engine join failed", {},
                           errorText(failure));
    events_.add(EngineFailureOccurred{CallFailure(kJanusJoinFailed, "Failed to join Janus room", failure)});
    std::rethrow_exception(failure);
  }
}

QCoro::Task<> JanusAudioVideoEngine::leave(LeavingReason reason) {
  // The context is built before leaving, so the log line carries the ids and participant count of
  // the call as it last stood.
  VideoRoomLogContext c = participantContext();
  c.engineKind = "janus";
  c.participantCount = static_cast<std::int64_t>(snapshot_.participants.size());
  c.reason = name(reason);
  VideoRoomLogger::info(logger_, "vr.engine.leave", c, {}, "leave Janus engine room");
  // A call displaced to another device is not hung up: the other device carries it on.
  if (room_) co_await room_->leaveRoom(reason != LeavingReason::displace);
  // Sent even when there was no room to leave, but not when leaving throws. The room itself is
  // kept, and `dispose` or another `join` releases it.
  events_.add(EngineLifecycleChanged{CallLifecycleState::ended});
}

QCoro::Task<> JanusAudioVideoEngine::dispose() {
  // The room is detached before its disposal is awaited, and the stream is closed afterwards. A
  // second call finds no room and a closed stream, and so does nothing.
  if (std::shared_ptr<Room> room = releaseRoom()) co_await room->dispose();
  if (!events_.isClosed()) events_.close();
}

void JanusAudioVideoEngine::emitSnapshot() {
  // Without a room or before the room has a state, the last snapshot is kept and nothing is
  // emitted.
  if (!room_ || !room_->runtimeState()) return;
  // Stored first and then emitted as a copy, so `snapshot_` is already current when a listener
  // reacts.
  snapshot_ = buildEngineSnapshot(EngineKind::janus, *room_->runtimeState());
  events_.add(EngineSnapshotChanged{snapshot_});
}

QCoro::Task<> JanusAudioVideoEngine::setMicrophoneEnabled(bool enabled) {
  // The empty optional leaves the camera as it is; `setCameraEnabled` does the same for the
  // microphone.
  if (room_) co_await room_->switchInputSource(std::nullopt, enabled);
}

QCoro::Task<> JanusAudioVideoEngine::setCameraEnabled(bool enabled) {
  if (room_) co_await room_->switchInputSource(enabled, std::nullopt);
}

QCoro::Task<> JanusAudioVideoEngine::switchCamera() {
  if (room_) co_await room_->switchFacingMode();
}

QCoro::Task<> JanusAudioVideoEngine::setPushToTalkEnabled(bool enabled) {
  // Returning here also skips the snapshot, as nothing has changed without a room.
  if (!room_) co_return;
  room_->setPushToTalk(enabled);
  emitSnapshot();
}

QCoro::Task<> JanusAudioVideoEngine::startPushToTalk() {
  if (!room_) co_return;
  room_->startPushToTalk();
  emitSnapshot();
}

QCoro::Task<> JanusAudioVideoEngine::stopPushToTalk() {
  if (!room_) co_return;
  room_->stopPushToTalk();
  emitSnapshot();
}

QCoro::Task<> JanusAudioVideoEngine::setSelfDeafened(bool deafened) {
  if (!room_) co_return;
  // Awaited, so the snapshot below is taken once the room has finished the change; if it throws,
  // no snapshot follows.
  co_await room_->deafenMe(deafened);
  emitSnapshot();
}

void JanusAudioVideoEngine::refreshLocalRenderer(VideoRenderer* renderer) {
  if (room_) room_->refreshMyRenderer(renderer);
}

QCoro::Task<> JanusAudioVideoEngine::muteParticipant(std::string attendeeId, bool mute) {
  if (room_) co_await room_->muteSomeone(std::move(attendeeId), mute);
}

QCoro::Task<> JanusAudioVideoEngine::deafenParticipant(std::string attendeeId, bool deafen) {
  if (room_) co_await room_->deafenSomeone(std::move(attendeeId), deafen);
}

QCoro::Task<> JanusAudioVideoEngine::kickParticipant(std::string attendeeId) {
  if (room_) co_await room_->kick(std::move(attendeeId));
}

QCoro::Task<> JanusAudioVideoEngine::updateCodecPreferences(CodecPreferences preferences) {
  if (room_) co_await room_->setCodecParams(preferences.bitrate, preferences.useLastValueIfNull);
}

QCoro::Task<> JanusAudioVideoEngine::handlePermissions(PermissionSnapshot permissions) {
  if (room_) co_await room_->onPermissionChange({permissions.microphoneGranted, permissions.cameraGranted});
}

QCoro::Task<> JanusAudioVideoEngine::onAppPaused() {
  // Without a known local participant there is no camera state to judge, so the pause leaves the
  // earlier mark untouched.
  if (!snapshot_.localParticipantId) co_return;
  bool cameraOn = false;
  for (const EngineParticipantSnapshot& p : snapshot_.participants) {
    if (p.attendee && p.attendee->id == *snapshot_.localParticipantId) cameraOn = p.attendee->externals.camera;
  }
  if (!cameraOn) {
    // Clears a mark left by an earlier pause, so that resuming does not start a camera the user
    // has since switched off.
    videoPausedByApp_ = false;
    co_return;
  }
  // Set before the wait, so a resume that arrives while the camera is still stopping restarts it.
  videoPausedByApp_ = true;
  VideoRoomLogger::info(logger_, "vr.engine.participant", participantContext(), {}, "stop Janus video on app pause");
  if (room_) co_await room_->switchInputSource(false, std::nullopt);
}

QCoro::Task<> JanusAudioVideoEngine::onAppResumed() {
  // Only a camera stopped by `onAppPaused` is restarted. For example, camera on, pause and resume
  // gives on again, while camera off, pause and resume stays off.
  if (!videoPausedByApp_) co_return;
  VideoRoomLogger::info(logger_, "vr.engine.participant", participantContext(), {},
                        "restart Janus video on app resume");
  if (room_) co_await room_->switchInputSource(true, std::nullopt);
  // Reached only if the restart did not throw; otherwise the mark remains for the next resume.
  videoPausedByApp_ = false;
}

std::unique_ptr<AudioVideoEngine> makeJanusEngine(const CallLogger& logger) {
  return std::make_unique<JanusAudioVideoEngine>(logger);
}

}  // namespace korvella::video_room::janus
