/*
 * Ties a call's side effects to the lifetime of one invisible item. The constructor reads the
 * state once, subscribes to the providers, the runtime events and the application state, and
 * evaluates the ringback, the audio route and the full-screen card straight away. After that each
 * change runs the matching evaluate or on method, which reads the providers afresh instead of
 * trusting the values it was notified with. Work put off to a later frame or coroutine holds a
 * weak pointer to alive_ and gives up once the item is gone. The destructor drops the
 * subscriptions, then decides a turn later whether the call is minimised.
 */
#include "app/pages/video_room/components/video_room_lifecycle_coordinator.h"

#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtQuick/QQuickWindow>

#include "app/pages/video_room/actions/immediate_hangup_closing.h"
#include "app/utils/permissions/permissions.h"
#include "business_layer/src/global/global_selection.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/call/audio_device_manager.h"
#include "business_layer/src/providers/call/call_state.h"
#include "business_layer/src/providers/call/current_room.h"
#include "business_layer/src/providers/call/ringtone_audio_router.h"
#include "business_layer/src/providers/call/video_room_state.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/preferences/user_prefs.h"
#include "extensions/src/detached_task.h"
#include "kvl_design/src/components/toast/toast.h"
#include "router/src/page_kind.h"
#include "video_room/src/application/video_room_command_service.h"

namespace korvella::call {

using Level = log::Level;

// One set for the whole process, handed out by reference so that a caller can replace members.
// Each coordinator copies it while being built, so a replacement reaches only coordinators made
// afterwards.
VideoRoomLifecycleParts& videoRoomLifecycleParts() {
  static VideoRoomLifecycleParts p;
  return p;
}

// Also one set per process, but read at the moment of joining or closing and not copied
// beforehand, so actions installed before that frame still count.
VideoRoomPageActions& videoRoomPageActions() {
  static VideoRoomPageActions actions;
  return actions;
}

namespace {

// Works on a copy, so the defaults never leak into the shared set, and a member already set there
// wins over its default. After this every member can be called without a check for empty.
VideoRoomLifecycleParts filledParts() {
  VideoRoomLifecycleParts p = videoRoomLifecycleParts();
  if (!p.clock) p.clock = video_room::CallClock::system();
  if (!p.warningToast) p.warningToast = [](const QString& text) { design::Toast::instance()->warning(text); };
  if (!p.startRingback)
    p.startRingback = [](bool speaker) { runDetached(bl::RingtoneAudioRouter::instance().startCallerRingtone(speaker)); };
  if (!p.stopRingtone) p.stopRingtone = [] { runDetached(bl::RingtoneAudioRouter::instance().stopRingtone()); };
  if (!p.ringtonePlaying) p.ringtonePlaying = [] { return bl::RingtoneAudioRouter::instance().isRinging(); };
  if (!p.desktopLayout) p.desktopLayout = [] { return router::platform().isLandscape(); };
  if (!p.selectedChannelId)
    p.selectedChannelId = []() -> std::optional<std::string> {
      // A selection without a channel becomes nullopt, which never equals the id of a running
      // room, so the destructor then minimises the call.
      const auto id = bl::selectedCommunityAndChannel().value().channelId;
      return id ? std::optional<std::string>(id->toStdString()) : std::nullopt;
    };
  if (!p.systemPermissions)
    p.systemPermissions = []() -> QCoro::Task<std::pair<bool, bool>> {
      using app::permissions::Permission;
      using app::permissions::SystemPermissionAction;
      // The two permissions are asked one after the other, and the pair keeps the order
      // microphone, camera that onPermissionChange is given later.
      const bool microphone = co_await SystemPermissionAction::isGranted(Permission::microphone);
      const bool camera = co_await SystemPermissionAction::isGranted(Permission::camera);
      co_return std::pair{microphone, camera};
    };
  return p;
}

video_room::VideoRoomCommandService& commands(provider::Container& c) {
  return c.notifier(video_room::videoRoomCommandServiceProvider);
}

const video_room::CallLogger& callLogger() { return video_room::VideoRoomCommandService::logger(); }

// Gives nullopt when the channel is not in the provider, its pointer is null or it has no media
// properties. The constructor then leaves the codec parameters alone.
std::optional<int> bitrateOf(provider::Container& c, const std::string& channelId) {
  const models::ChannelPtr* channel = c.read(bl::channelsProvider).find(channelId);
  if (!channel || !*channel || !(*channel)->mediaProperties) return std::nullopt;
  return static_cast<int>((*channel)->mediaProperties->bitrate);
}

}  // namespace

// The item serves only to find the window, and destroying it does not cancel fn. Callers that
// touch their own object must therefore check for themselves that it is still alive, as the
// coordinator does with alive_.
void afterNextFrame(QQuickItem* item, std::function<void()> fn) {
  QQuickWindow* window = item ? item->window() : nullptr;
  if (!window) {
    QTimer::singleShot(0, std::move(fn));
    return;
  }
  // The connection is held through a shared pointer because the lambda has to disconnect itself,
  // and its handle exists only after connect has returned.
  auto once = std::make_shared<QMetaObject::Connection>();
  *once = QObject::connect(window, &QQuickWindow::afterFrameEnd, window, [once, fn = std::move(fn)] {
    QObject::disconnect(*once);
    // A further turn of the event loop lets fn run outside the window's signal, so it may change
    // the scene freely.
    QTimer::singleShot(0, fn);
  });
  // Asks for a frame even when nothing in the scene has changed; otherwise an idle window would
  // not emit the signal and fn would wait.
  window->update();
}

// The order matters: the members that the log context and the evaluations use are filled before
// the first log line and the first listener.
VideoRoomLifecycleCoordinator::VideoRoomLifecycleCoordinator(provider::Container& container,
                                                             VideoRoomSceneRequest request,
                                                             VideoRoomSceneContext context, QQuickItem* parent)
    : QQuickItem(parent),
      container_(&container),
      request_(std::move(request)),
      context_(std::move(context)),
      parts_(filledParts()) {
  setSize({0, 0});
  setFlag(ItemHasContents, false);
  provider::Container& c = *container_;
  dmOrPrivate_ = isDmOrPrivate(context_.dmChannel);
  // Read once, so a change of the input mode during the call does not alter what this item logs or
  // sends.
  pushToTalk_ = bl::UserPrefsSelector::audioInputMode(c.read(bl::userPrefsProvider)) == models::AudioInputMethod::hold;
  const std::string channelId = context_.channelId;
  // True when the page opens on the call already running, for example room "a" and channel "a".
  // Such a page neither resets the audio output nor joins again. With no room the comparison is
  // false.
  const bool sameRoom = c.read(bl::currentRoomIdProvider) == std::optional<std::string>(channelId);
  const bool restore = request_.entryMode == routes::VideoRoomEntryMode::restore;

  // 1. The display stays on while the call is shown.
  keepAwake_.enable();
  // 2.
  video_room::VideoRoomLogger::info(callLogger(), "vr.lifecycle.enter", logContext(), {},
                                    "video room lifecycle coordinator mounted");
  // 3. and 12.: the codec of the channel; the command service may now be released when unused.
  if (const auto bitrate = bitrateOf(c, channelId)) runDetached(commands(c).setCodecParams(*bitrate, false));
  commands(c).enableAutoDispose();
  if (const auto bitrate = bitrateOf(c, channelId)) runDetached(commands(c).setCodecParams(*bitrate, true));

  // 4. The ringback follows who is in, the stop-audio flag and the rung users.
  attendees_ = c.listen(currentAttendeesMapProvider, [this](const auto*, const auto&) {
    evaluateRingtone();
    evaluateFullscreenExit();
  });
  stopAudio_ = c.listen(currentStopCallAudioProvider, [this](const auto*, const auto&) { evaluateRingtone(); });
  pending_ = c.listen(bl::currentPendingCallsProvider, [this](const auto*, const auto&) { evaluateRingtone(); });
  // Evaluated by hand as well, so the state found on opening counts without waiting for a change.
  // A repeat with the same inputs returns early.
  evaluateRingtone();
  // 5.
  room_ = c.listen(bl::currentRoomIdProvider, [this](const auto*, const auto&) { onRoomChanged(); });
  onRoomChanged();
  // 6. A fresh call starts on its default output.
  if (!restore && !sameRoom) {
    const bool speaker = defaultOutputIsSpeaker(dmOrPrivate_, request_.cameraOn);
    // Only the container pointer and copies are captured, because the coroutine may outlast the
    // page. The check for the item is made once, before the device change starts.
    afterNextFrame(this, [c = container_, speaker, alive = std::weak_ptr<bool>(alive_), log = logContext()] {
      if (alive.expired()) return;
      // The lambda has no captures and takes its values as parameters: parameters are copied into
      // the coroutine frame, while captures would die with the temporary lambda at the first
      // suspension.
      runDetached([](provider::Container* c, bool speaker, video_room::VideoRoomLogContext log) -> QCoro::Task<> {
        try {
          co_await c->notifier(bl::audioDeviceManagerProvider).setDefaultAudioDevice(speaker);
        } catch (const std::exception& e) {
          video_room::VideoRoomLogger::warning(callLogger(), "vr.device.audio_route_restore_failed", log,
                                               {{"error", e.what()}}, "failed to restore preferred input device");
        }
      }(c, speaker, log));
    });
  }
  // 7. The page is on screen: the call is not minimised.
  afterNextFrame(this, [c = container_, alive = std::weak_ptr<bool>(alive_)] {
    if (!alive.expired()) c->notifier(bl::miniOverlayPageStateProvider).exitMinimize();
  });
  // 8.
  joinWhenOpened(restore, sameRoom);
  // 13. Off the desktop, the full-screen card is left once it shows nobody's camera.
  fullscreen_ = c.listen(bl::videoRoomProvider, [this](const auto*, const auto&) { evaluateFullscreenExit(); });
  // Covers a full-screen card that was already set when the page opened.
  evaluateFullscreenExit();
  // 9.
  runtime_ = commands(c).runtimeEvents().listen([this](const video_room::CallRuntimeEvent& event) {
    if (std::holds_alternative<video_room::CallSlowLinkEvent>(event)) onSlowLink();
  });
  // 10.
  if (pushToTalk_)
    afterNextFrame(this, [c = container_, alive = std::weak_ptr<bool>(alive_)] {
      if (!alive.expired()) runDetached(commands(*c).setPushToTalk(true));
    });
  // 11.
  runDetached([](VideoRoomLifecycleCoordinator* self, std::weak_ptr<bool> alive) -> QCoro::Task<> {
    // The item may be destroyed during this wait, so self is not touched again until alive has
    // been checked.
    const auto granted = co_await self->parts_.systemPermissions();
    if (!alive.expired()) self->permissions_ = granted;
  }(this, alive_));
  // The cast gives null when the application object is not a GUI one; the connection then stays
  // empty, and disconnecting it in the destructor does nothing.
  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    appState_ = connect(app, &QGuiApplication::applicationStateChanged, this,
                        [this](Qt::ApplicationState s) { onApplicationState(s); });
}

// The callbacks hold a plain this, so they are detached here, while the members they use still
// exist.
VideoRoomLifecycleCoordinator::~VideoRoomLifecycleCoordinator() {
  *alive_ = false;
  runtime_.cancel();
  disconnect(appState_);
  attendees_ = {};
  stopAudio_ = {};
  pending_ = {};
  room_ = {};
  fullscreen_ = {};
  // 6. (clean-up) Only the mobile browser stops the ringtone with the page; the desktop's hang-up does.
  // 7. (clean-up) A call still running goes on in the small window, except for the channel the desktop's panes
  // show, which is the call itself.
  QTimer::singleShot(0, [c = container_, desktop = parts_.desktopLayout, selected = parts_.selectedChannelId] {
    // Everything is looked up a turn later, so a call left in the meantime has no room any more
    // and is not minimised. The item is gone by then, which is why the lambda owns copies of the
    // two functions.
    if (ImmediateHangupClosingNotifier::closing()) return;
    const std::optional<std::string> room = c->read(bl::currentRoomIdProvider);
    if (!room) return;
    // On the desktop with room "a" and channel "a" selected the call stays as it is; with channel
    // "b" selected, or off the desktop, it is minimised.
    if (desktop() && selected() == room) return;
    c->notifier(bl::miniOverlayPageStateProvider).minimizing();
  });
  video_room::VideoRoomLogger::info(callLogger(), "vr.lifecycle.exit", logContext(), {},
                                    "video room lifecycle coordinator disposed");
}

// Off the desktop the page joins its call once drawn (the desktop's opener starts it without a page); not for a
// restore or the call already running, and an answered incoming call whose call message is gone closes the page.
void VideoRoomLifecycleCoordinator::joinWhenOpened(bool restore, bool sameRoom) {
  if (restore || sameRoom || parts_.desktopLayout()) return;
  const bool incoming = request_.source == routes::VideoRoomEntrySource::incomingCall;
  // An empty message id marks the incoming call as cancelled. It is read now and not after the
  // frame, so the choice between joining and closing rests on the state at opening.
  const bool cancelled = incoming && container_->read(bl::callInfoProvider(context_.channelId)).messageId.empty();
  afterNextFrame(this, [this, cancelled, alive = std::weak_ptr<bool>(alive_)] {
    if (alive.expired()) return;
    const VideoRoomPageActions& actions = videoRoomPageActions();
    if (cancelled) {
      if (actions.closePage) actions.closePage();
      return;
    }
    // Without an installed action nothing is joined. The predicate handed over lets the joining
    // code ask at any later point whether this item still exists.
    if (actions.join)
      actions.join(*container_, request_, context_.kind, logContext().toFields(),
                   [alive] { return !alive.expired(); });
  });
}

video_room::VideoRoomLogContext VideoRoomLifecycleCoordinator::logContext() const {
  provider::Container& c = *container_;
  // A missing attendee map is logged as zero participants.
  const auto attendees = c.read(currentAttendeesMapProvider);
  return buildVideoRoomAppLogContext({.request = &request_,
                                      .sceneContext = &context_,
                                      .roomId = c.read(bl::currentRoomIdProvider),
                                      .localParticipantId = c.read(bl::currentLocalParticipantIdProvider),
                                      .participantCount = attendees ? std::int64_t(attendees->size()) : 0,
                                      .pushToTalk = pushToTalk_});
}

// Run by every listener that could change the answer. It stops early on unchanged inputs, then
// either starts the ringback or stops the tone and restores the call's audio route.
void VideoRoomLifecycleCoordinator::evaluateRingtone() {
  provider::Container& c = *container_;
  const auto attendees = c.read(currentAttendeesMapProvider);
  // One entry is not enough, so a map holding just the user counts as nobody else being in.
  const bool remote = attendees && attendees->size() > 1;
  const std::optional<bool> stopAudio = c.read(currentStopCallAudioProvider);
  // The early return looks only at whether anybody is pending: going from 3 to 2 changes nothing,
  // going from 1 to 0 evaluates again.
  const int pending = static_cast<int>(c.read(bl::currentPendingCallsProvider).size());
  // The effect runs again only when one of its inputs changed.
  const auto deps = std::tuple{stopAudio, pending > 0, remote};
  if (ringtoneDeps_ == deps) return;
  ringtoneDeps_ = deps;
  // Set once and never cleared. When the other side joins and leaves again, remote falls back to
  // false, but the ringback stays silent because of this flag.
  if (remote) hasEverConnected_ = true;
  RingtoneInputs in;
  in.isDialing = context_.isDialing;
  in.isGroup = context_.kind == VideoRoomSceneKind::group;
  in.isDmOrPrivate = dmOrPrivate_;
  in.isIncomingCall = request_.source == VideoRoomEntrySource::incomingCall;
  in.isRestore = request_.entryMode == routes::VideoRoomEntryMode::restore;
  in.pendingCallsCount = pending;
  in.hasRemoteParticipants = remote;
  in.hasEverConnected = hasEverConnected_;
  in.isStopAudio = stopAudio;
  in.isClosing = c.read(immediateHangupClosingProvider);
  const bool play = shouldPlayRingtone(in);
  video_room::VideoRoomLogger::debug(callLogger(), "vr.engine.audio_route", logContext(), ringtoneDecisionFields(in),
                                     "evaluate ringtone playback state");
  if (play) {
    parts_.startRingback(request_.cameraOn);
    return;
  }
  // Must be asked before the stop, since afterwards the router could no longer tell whether this
  // evaluation ended a tone. The route is restored only if it did.
  const bool wasPlaying = parts_.ringtonePlaying();
  parts_.stopRingtone();
  if (wasPlaying) reapplyRouteWhenBuiltIn();
}

void VideoRoomLifecycleCoordinator::evaluateFullscreenExit() {
  // The desktop keeps its big card whatever the cameras do.
  if (parts_.desktopLayout()) return;
  provider::Container& c = *container_;
  const auto attendees = c.read(currentAttendeesMapProvider);
  const auto& fullscreen = c.read(bl::videoRoomProvider).fullscreen;
  if (!attendees || !fullscreen) return;
  if (!shouldExitFullscreenVideoRoom(*attendees, fullscreen->id, c.read(bl::currentLocalParticipantIdProvider))) return;
  // Leaving waits for a frame, and the card may have been closed by then, so its presence is
  // checked again before exitFullscreen is called.
  afterNextFrame(this, [c = container_, alive = std::weak_ptr<bool>(alive_)] {
    if (!alive.expired() && c->read(bl::videoRoomProvider).fullscreen) c->notifier(bl::videoRoomProvider).exitFullscreen();
  });
}

// Does nothing when an output device is attached or the user picked the output by hand, so that
// choice is not overridden.
void VideoRoomLifecycleCoordinator::reapplyRouteWhenBuiltIn() {
  provider::Container& c = *container_;
  const bl::AudioDeviceState& audio = c.read(bl::audioDeviceManagerProvider);
  if (audio.hasOutputDevice || audio.userManualOverride) return;
  runDetached(c.notifier(bl::audioDeviceManagerProvider).reapplyCurrentRoute());
}

void VideoRoomLifecycleCoordinator::onRoomChanged() {
  const std::optional<std::string> room = container_->read(bl::currentRoomIdProvider);
  if (lastRoom_ == room) return;
  lastRoom_ = room;
  // While a tone plays the route is left alone; evaluateRingtone restores it when the tone stops.
  // Leaving a room gives an empty value and needs no route.
  if (room && !parts_.ringtonePlaying()) reapplyRouteWhenBuiltIn();
}

void VideoRoomLifecycleCoordinator::onSlowLink() {
  // Logged for each event, including those the throttle holds back, so the debug log shows the
  // true rate. The warning and the toast follow only when admit lets the event through.
  video_room::VideoRoomLogger::debug(callLogger(), "vr.runtime.event_received", logContext(),
                                     {{"eventType", "CallSlowLinkEvent"}});
  if (!slowLink_.admit(parts_.clock->nowMs())) return;
  video_room::VideoRoomLogger::warning(callLogger(), "vr.runtime.slow_link", logContext(), {},
                                       "received slow link runtime event");
  parts_.warningToast(l10n::tr().callNetworkPoor());
}

void VideoRoomLifecycleCoordinator::onApplicationState(Qt::ApplicationState state) {
  provider::Container* c = container_;
  // Both states stop the video. Inactive, as when another window takes the focus, falls through to
  // the next check and changes nothing.
  if (state == Qt::ApplicationSuspended || state == Qt::ApplicationHidden) {
    video_room::VideoRoomLogger::info(callLogger(), "vr.lifecycle.exit", logContext(), {}, "app paused, stopping video");
    runDetached(commands(*c).onAppPaused());
    return;
  }
  if (state != Qt::ApplicationActive) return;
  runDetached([](VideoRoomLifecycleCoordinator* self, provider::Container* c,
                 std::weak_ptr<bool> alive) -> QCoro::Task<> {
    // Permissions may have been changed in the system settings while the app was away, so they are
    // asked again on each return.
    const auto granted = co_await self->parts_.systemPermissions();
    if (alive.expired()) co_return;
    self->permissions_ = granted;
    video_room::VideoRoomLogger::info(callLogger(), "vr.device.permission_changed", self->logContext(),
                                      {{"microphoneGranted", granted.first}, {"cameraGranted", granted.second}},
                                      "system permission state changed on resume");
    // The engine learns the permissions before it resumes, and so does not resume on outdated
    // ones. From here on only the container is used, so both steps finish even if the page closes
    // between them.
    co_await commands(*c).onPermissionChange(granted.first, granted.second);
    co_await commands(*c).onAppResumed();
  }(this, c, alive_));
}

}  // namespace korvella::call
