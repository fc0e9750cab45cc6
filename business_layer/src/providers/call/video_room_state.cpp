/*
 * Holds the layout flags of the call screens and links the running call to the events that limit
 * it. build() sets up three watches: the engine's removal events, the current room id and a
 * snapshot of the session's sharing; bindPermissionListener keeps a fourth on the permission bits
 * of the bound room. Their handlers act through the command service or fire a hang-up event.
 * Layout methods change the state in place and then notify, so a change without the notify goes
 * untold. The `alive_` token, replaced on each build, stops animation callbacks of an earlier
 * build from touching the new state.
 */
#include "business_layer/src/providers/call/video_room_state.h"

#include "business_layer/src/global_events/global_event_records.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/call/audio_device_manager.h"
#include "business_layer/src/providers/call/call_state.h"
#include "business_layer/src/providers/call/current_call.h"
#include "business_layer/src/providers/community/permission_calculator.h"
#include "business_layer/src/utils/api_future.h"
#include "business_layer/src/utils/small_utils.h"
#include "data_access_layer/src/api/message_api.h"
#include "data_access_layer/src/http/http_setup.h"
#include "extensions/src/logger.h"
#include "video_room/src/application/video_room_command_service.h"

namespace korvella::bl {

namespace {

bool holds(std::uint64_t bits, Permission permission) { return (bits & PermissionX::value(permission)) != 0; }

void hangUp(const std::string& roomId, std::optional<LeavingReason> reason, std::optional<std::string> detail = {}) {
  GlobalEventHangUp event;
  event.roomId = roomId;
  event.reason = reason;
  event.detail = std::move(detail);
  GlobalEvents::instance().fire(std::move(event));
}

// A step nobody awaits; its failure is logged.
void forgetStep(QCoro::Task<> task, const char* what) {
  // Task and name are parameters, not captures: parameters are kept in the coroutine frame,
  // whereas captures would die with the temporary lambda at the end of this statement while the
  // task may still be suspended.
  [](QCoro::Task<> t, std::string name) -> QCoro::Task<> {
    try {
      co_await std::move(t);
    } catch (const std::exception& e) {
      log::warning("[VideoRoom] " + name + " failed: " + e.what());
    }
  }(std::move(task), what);
}

}  // namespace

ContentShareSnapshot contentShareSnapshotFromSession(const video_room::CallSessionState& session) {
  ContentShareSnapshot snapshot{.roomId = session.roomId, .screenShareEnabled = session.deviceState.screenShareEnabled};
  // Without a local id no share can be told apart from the user's own, so none counts as remote.
  // With local id "b", a share owned by "a" counts and one owned by "b" doesn't.
  if (const auto& local = session.localParticipantId)
    for (const auto& p : session.participants)
      if (const auto owner = video_room::ownerIdFromContentAttendeeId(p.id); owner && *owner != *local) {
        snapshot.hasRemoteContentShare = true;
        break;
      }
  return snapshot;
}

// A reverse animation may still hold `this` in its callback; the cleared token makes that callback
// return first.
VideoRoom::~VideoRoom() {
  *alive_ = false;
  runtimeSubscription_.cancel();
}

VideoRoom::State VideoRoom::build(provider::Ref& ref) {
  // A rebuild after `reset` binds again, even to the room it had.
  closePermissionSubscription();
  // bindPermissionListener ignores the id it is already bound to, so without this the same room
  // would be left with its subscription closed.
  boundChannelId_.reset();
  runtimeSubscription_.cancel();
  *alive_ = false;
  alive_ = std::make_shared<bool>(true);

  // The room is read here and listened to below, not watched: a room change then moves the
  // permission watch without rebuilding the state and losing the layout flags.
  bindPermissionListener(ref.read(currentRoomIdProvider));
  if (auto* events = ref.read(video_room::videoRoomRuntimeEventsProvider))
    runtimeSubscription_ = events->listen([](const video_room::CallRuntimeEvent& event) {
      const auto* removed = std::get_if<video_room::CallParticipantRemovedEvent>(&event);
      if (!removed || !removed->isLocalParticipant() || removed->roomId.empty()) return;
      hangUp(removed->roomId, removed->reason, removed->deviceId);
    });
  ref.listen(currentRoomIdProvider, [this](const std::optional<std::string>*, const std::optional<std::string>& next) {
    bindPermissionListener(next);
  });
  ref.listen(provider::select(currentCallSessionProvider, contentShareSnapshotFromSession),
             [this](const ContentShareSnapshot* previous, const ContentShareSnapshot& next) {
               handleContentShareChange(previous, next);
             });
  ref.onDispose([this] {
    closePermissionSubscription();
    runtimeSubscription_.cancel();
    *alive_ = false;
  });
  return State{};
}

void VideoRoom::enterFullscreen(const std::string& id, QPointer<QObject> key, std::optional<std::string> userId) {
  if (state().fullscreen && state().fullscreen->id == id) return;
  const bool mobile = DizuzuravEdarozizX::isMobileBrowser();
  if (mobile) {
    // A mobile browser never shows the user's own screen share full screen.
    const auto owner = video_room::ownerIdFromContentAttendeeId(id);
    if (owner && *owner == ref().read(currentLocalParticipantIdProvider)) return;
  }
  State& s = mutableState();
  s.fullscreen = FullscreenConfig{id, std::move(userId), std::move(key), true};
  if (mobile) {
    s.hudVisible = false;
    if (fullscreenAnimationController_) try {
        // The state is already set, so when the zoom can't start the card is still shown full
        // screen, and with the controller dropped the later exit clears it at once.
        fullscreenAnimationController_->forward();
      } catch (...) {
        fullscreenAnimationController_.reset();
      }
  }
  notifyListeners();
}

// Without an animation the card is cleared at once. With one, the card stays in the state until
// the reverse run reports its end, while the call controls come back immediately.
void VideoRoom::exitFullscreen() {
  if (!state().fullscreen) return;
  if (!DizuzuravEdarozizX::isMobileBrowser() || !fullscreenAnimationController_) {
    mutableState().fullscreen.reset();
    if (DizuzuravEdarozizX::isMobileBrowser()) mutableState().hudVisible = true;
    notifyListeners();
    return;
  }
  if (!reverseFullscreenAnimation()) return;
  mutableState().hudVisible = true;
  notifyListeners();
}

bool VideoRoom::reverseFullscreenAnimation() {
  auto controller = fullscreenAnimationController_;
  // Already running backwards: the first exit will clear the card, so a second must not start
  // another run.
  if (controller->isAnimating() && !controller->isRunningForward()) return false;
  try {
    // The run can end after a reset; the old state's card is then cleared and nobody told.
    controller->reverse([this, alive = std::weak_ptr<bool>(alive_)] {
      const auto held = alive.lock();
      if (!held || !*held) return;
      mutableState().fullscreen.reset();
      notifyListeners();
    });
  } catch (...) {
    fullscreenAnimationController_.reset();
    // No callback will come, so the card is cleared here; returning true lets the caller notify.
    mutableState().fullscreen.reset();
  }
  return true;
}

void VideoRoom::setFullscreenAnimationController(std::shared_ptr<FullscreenAnimation> controller) {
  fullscreenAnimationController_ = std::move(controller);
}

void VideoRoom::clearFullscreenAnimationController(const std::shared_ptr<FullscreenAnimation>& controller) {
  // Compared first, so that a card going away late can't drop a controller set since by another.
  if (fullscreenAnimationController_ == controller) fullscreenAnimationController_.reset();
}

void VideoRoom::toggleShowMembers() {
  if (!state().fullscreen) return;
  mutableState().fullscreen->showMembers = !state().fullscreen->showMembers;
  notifyListeners();
}

void VideoRoom::toggleHalfScreen(bool halfScreen) {
  mutableState().halfScreen = halfScreen;
  notifyListeners();
}

void VideoRoom::toggleHud(std::optional<bool> visible) {
  mutableState().hudVisible = visible.value_or(!state().hudVisible);
  notifyListeners();
}

void VideoRoom::setVideoRenderingHidden(bool hidden) {
  if (state().videoRenderingHidden == hidden) return;
  mutableState().videoRenderingHidden = hidden;
  notifyListeners();
}

bool VideoRoom::toggleWindowFullScreen(bool fullScreen) {
  // Call screens lay out by it, so a change is told.
  if (state().windowFullScreen != fullScreen) {
    mutableState().windowFullScreen = fullScreen;
    notifyListeners();
  }
  return fullScreen;
}

void VideoRoom::reset() { ref().invalidateSelf(); }

// The ids and message are taken by value because the coroutine may outlive the caller's arguments.
// The pending list is set before the room check and the request, so it doesn't wait for the
// server.
QCoro::Task<> VideoRoom::meetingInvite(std::vector<std::string> userIds, std::string messageId) {
  auto& container = ref().container();
  container.notifier(video_room::videoRoomCommandServiceProvider).setPendingCalls(userIds);
  const std::optional<std::string> room = container.read(currentRoomIdProvider);
  if (!room) co_return;
  try {
    const api::MessageApi api(dal::dio());
    QCoro::Task<> invite = toastErrorStatus(api.meetingInvite(*room, messageId, userIds));
    co_await std::move(invite);
  } catch (const std::exception& e) {
    log::debug(std::string("meetingInvite failed: ") + e.what());
  }
}

void VideoRoom::closePermissionSubscription() { permissionSubscription_.close(); }

void VideoRoom::bindPermissionListener(const std::optional<std::string>& channelId) {
  if (channelId == boundChannelId_) return;
  closePermissionSubscription();
  // Recorded even when null or empty, so leaving room A and coming back to it binds again rather
  // than counting as no change.
  boundChannelId_ = channelId;
  if (!channelId || channelId->empty()) return;
  const std::string id = *channelId;
  permissionSubscription_ =
      ref().container().listen(permissionProvider(PermissionKey{id, std::nullopt}),
                               [this, id](const std::uint64_t* previous, const std::uint64_t& next) {
                                 // Only a change from a known value counts; a first value without
                                 // a previous one merely sets the base.
                                 if (previous && *previous != next) handlePermissionChange(id, *previous, next);
                               });
}

void VideoRoom::handlePermissionChange(const std::string& channelId, std::uint64_t previous, std::uint64_t next) {
  auto& container = ref().container();
  if (holds(previous, Permission::stream) && !holds(next, Permission::stream)) {
    const auto device = container.read(currentCallSessionProvider).deviceState;
    auto& service = container.notifier(video_room::videoRoomCommandServiceProvider);
    // The command is a toggle, so it is sent only while sharing is on.
    if (device.screenShareEnabled)
      forgetStep(service.toggleContentShare(l10n::tr().stopSharing().toStdString()), "stop sharing");
    if (device.cameraEnabled) {
      forgetStep(service.switchInputSource(false), "camera off");
      container.notifier(callInfoProvider(channelId)).updateState({.cameraOn = false});
      exitFullscreen();
    }
  }
  const bool lostView = holds(previous, Permission::viewChannels) && !holds(next, Permission::viewChannels);
  const bool lostConnect = holds(previous, Permission::connect) && !holds(next, Permission::connect);
  if (lostView || lostConnect) hangUp(channelId, LeavingReason::notificationEnd);
}

// A takeover needs the remote share to be new: a user who starts sharing while another share is
// already known isn't stopped. A first snapshot counts as having had no remote share before.
void VideoRoom::handleContentShareChange(const ContentShareSnapshot* previous, const ContentShareSnapshot& next) {
  if ((!previous && next.screenShareEnabled) || (previous && previous->screenShareEnabled != next.screenShareEnabled)) {
    // When the session no longer names a room, the last one is used: previous {"r", on} and next
    // {"", off} reports off to "r".
    const std::string room = !next.roomId.empty() ? next.roomId : (previous ? previous->roomId : std::string());
    if (!room.empty()) {
      QCoro::Task<bool> report =
          ref().container().notifier(callInfoProvider(room)).updateScreenShare(next.screenShareEnabled);
      forgetStep([](QCoro::Task<bool> t) -> QCoro::Task<> { co_await std::move(t); }(std::move(report)),
                 "screen share report");
    }
  }
  // A remote share takes over from the user's own.
  if (next.screenShareEnabled && next.hasRemoteContentShare && !(previous && previous->hasRemoteContentShare))
    stopLocalContentShare(l10n::tr().screenShareTakenOver());
}

void VideoRoom::stopLocalContentShare(QString reason) {
  [](QCoro::Task<> t) -> QCoro::Task<> {
    try {
      co_await std::move(t);
    } catch (...) {
    }
  }(ref().container().notifier(video_room::videoRoomCommandServiceProvider).toggleContentShare(reason.toStdString()));
}

void installCallRoomWatch(provider::Container& container) {
  // Assigning to the static replaces an earlier watch, so a second install leaves just one. The
  // container is captured by reference and must outlive the watch.
  static provider::Subscription watch;
  watch = container.listen(currentRoomIdProvider,
                           [&container](const std::optional<std::string>*, const std::optional<std::string>& room) {
                             if (!room || room->empty()) return;
                             (void)container.notifier(videoRoomProvider);
                             (void)container.notifier(audioDeviceManagerProvider);
                           });
}

const provider::NotifierProvider<VideoRoom> videoRoomProvider{"videoRoomProvider", provider::Lifetime::keepAlive};

}  // namespace korvella::bl
