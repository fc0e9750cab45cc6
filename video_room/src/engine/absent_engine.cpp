/*
 * Creates call engines, either through an injected maker or as a fallback engine that carries no
 * media. The fallback keeps one room record with just the local attendee in it: the setters change
 * that record, publish rebuilds the snapshot from it, and send passes events on until dispose.
 * initialize must come before join, because join reads the room, the user and the join callback
 * from the stored config. leave and dispose drop the room, after which the setters complete
 * without effect.
 */
#include <stdexcept>

#include "video_room/src/engine/audio_video_engine.h"

namespace korvella::video_room {

EngineFactory::EngineFactory(const CallLogger& logger, Maker maker) : logger_(logger), maker_(std::move(maker)) {}

std::unique_ptr<AudioVideoEngine> EngineFactory::create(EngineKind kind) const {
  VideoRoomLogger::info(logger_, "vr.engine.create", {.engineKind = name(kind)}, {}, "create audio video engine");
  if (maker_) return maker_(kind, logger_);
  // Without a maker the stand-in serves; the command service hands the built-in engines in.
  return makeAbsentEngine(kind, logger_);
}

namespace {

class AbsentEngine final : public EngineWithoutExtras {
 public:
  AbsentEngine(EngineKind kind, const CallLogger& logger)
      : kind_(kind), logger_(logger), snapshot_(EngineSnapshot::empty(kind, {})) {}

  Broadcast<EngineEvent>& events() override { return events_; }
  EngineSnapshot snapshot() const override { return snapshot_; }

  QCoro::Task<> initialize(EngineSessionConfig config) override {
    config_ = std::move(config);
    disposed_ = false;
    snapshot_ = EngineSnapshot::empty(kind_, config_->channelId);
    VideoRoomLogger::info(logger_, "vr.engine.initialize", context(), {},
                          std::string("initialize ") + title() + " engine");
    co_return;
  }

  QCoro::Task<> join() override {
    if (!config_) throw std::logic_error(kJoinWithoutConfig);
    send(EngineLifecycleChanged{CallLifecycleState::joining});
    VideoRoomLogger::info(logger_, "vr.engine.join", context(), {}, std::string("join ") + title() + " engine room");
    std::exception_ptr failure;
    try {
      std::string localId;
      // The id from the join callback wins; with no callback, or an empty id from it, the user's
      // own id is the key. An attendeeId of "a1" and a userId of "u7" give "a1", while no callback
      // gives "u7".
      if (config_->resolveJoinInfo) localId = (co_await config_->resolveJoinInfo()).attendee.attendeeId;
      const RoomMember me = config_->getCurrentUser ? config_->getCurrentUser() : RoomMember{};
      if (localId.empty()) localId = me.userId;
      room_ = RoomRuntimeState<AttendeeModel>({}, config_->communityId, config_->maxPublishers, config_->channelId);
      room_->attendeeId = localId;
      room_->attendees.emplace(
          localId,
          AttendeeModel(localId, me, {.externals = {config_->microphoneOn, config_->cameraOn, config_->pushToTalk}}));
      // The snapshot goes out before the joined event, so a listener that reacts to joined already
      // finds the local attendee in snapshot().
      publish();
      send(EngineLifecycleChanged{CallLifecycleState::joined});
    } catch (...) {
      failure = std::current_exception();
    }
    if (failure) {
      VideoRoomLogger::error(logger_, "vr.session.initialize.failed", context(),
                             std::string(title()) + " engine join failed", {}, errorText(failure));
      // Listeners get the wrapped failure, while the caller of join gets the original exception.
      CallFailure wrapped = wrap(failure);
      send(EngineFailureOccurred{wrapped});
      std::rethrow_exception(failure);
    }
  }

  QCoro::Task<> leave(LeavingReason reason) override {
    VideoRoomLogger::info(logger_, "vr.engine.leave", context().merge({.reason = name(reason)}), {},
                          std::string("leave ") + title() + " engine room");
    room_.reset();
    send(EngineLifecycleChanged{CallLifecycleState::ended});
    co_return;
  }

  QCoro::Task<> dispose() override {
    // The flag goes up before the stream closes, so send and publish do nothing from here on and
    // no event is added to a closed stream.
    disposed_ = true;
    room_.reset();
    events_.close();
    co_return;
  }

  QCoro::Task<> setMicrophoneEnabled(bool on) override {
    return changeLocal([on](AttendeeModel& a) { a.externals.microphone = on; });
  }
  QCoro::Task<> setCameraEnabled(bool on) override {
    return changeLocal([on](AttendeeModel& a) { a.externals.camera = on; });
  }
  QCoro::Task<> setPushToTalkEnabled(bool on) override {
    return changeLocal([on](AttendeeModel& a) { a.externals.pushToTalk = on; });
  }
  QCoro::Task<> startPushToTalk() override {
    if (room_) room_->pushToTalkActive = true;
    publish();
    co_return;
  }
  QCoro::Task<> stopPushToTalk() override {
    if (room_) room_->pushToTalkActive = false;
    publish();
    co_return;
  }
  QCoro::Task<> setSelfDeafened(bool deafened) override {
    return changeLocal([deafened](AttendeeModel& a) { a.deafen = deafened; });
  }

 private:
  const char* title() const { return kind_ == EngineKind::chime ? "Chime" : "Janus"; }

  VideoRoomLogContext context() const {
    VideoRoomLogContext c{.engineKind = name(kind_)};
    if (config_) {
      c.traceId = config_->traceId;
      c.channelId = config_->channelId;
      c.roomId = config_->channelId;
    }
    return c;
  }

  // For the chime kind a CallFailure passes through unchanged, so its own code survives. For janus
  // it is wrapped like any other error, with the original handed along.
  CallFailure wrap(std::exception_ptr error) const {
    try {
      std::rethrow_exception(error);
    } catch (const CallFailure& f) {
      if (kind_ == EngineKind::chime) return f;
    } catch (...) {
    }
    return kind_ == EngineKind::chime ? CallFailure(kChimeJoinFailed, "Failed to join AWS Chime meeting", error)
                                      : CallFailure(kJanusJoinFailed, "Failed to join Janus room", error);
  }

  // The change is taken by value, so it lives in the coroutine's own frame and not in the
  // caller's. It runs on the local attendee's record only; without a room nothing changes and
  // publish returns early.
  template <class F>
  QCoro::Task<> changeLocal(F change) {
    if (room_ && room_->attendeeId)
      if (auto it = room_->attendees.find(*room_->attendeeId); it != room_->attendees.end()) change(it->second);
    publish();
    co_return;
  }

  void publish() {
    // Without a room the last snapshot stays in place, which is why snapshot() still shows the
    // participants after leave, until the next initialize empties it.
    if (!room_ || disposed_) return;
    snapshot_ = buildEngineSnapshot(kind_, *room_);
    if (config_) snapshot_.selectedAudioRoute = kind_ == EngineKind::chime ? config_->audioOutputRoute : std::nullopt;
    send(EngineSnapshotChanged{snapshot_});
  }

  void send(EngineEvent event) {
    if (!disposed_) events_.add(std::move(event));
  }

  EngineKind kind_;
  const CallLogger& logger_;
  Broadcast<EngineEvent> events_;
  EngineSnapshot snapshot_;
  std::optional<EngineSessionConfig> config_;
  std::optional<RoomRuntimeState<AttendeeModel>> room_;
  bool disposed_ = false;
};

}  // namespace

std::unique_ptr<AudioVideoEngine> makeAbsentEngine(EngineKind kind, const CallLogger& logger) {
  return std::make_unique<AbsentEngine>(kind, logger);
}

}  // namespace korvella::video_room
