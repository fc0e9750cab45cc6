/*
 * Turns call events from the bus into operations on the call engine and its screens. Each handler
 * first takes a set of ports from callSeams(), which fills whatever callPorts() leaves unset with
 * defaults working on the root container, and then acts through that set alone. An incoming call
 * shows an overlay whose accept action opens the room, a hang-up request is sorted by its reason
 * and by whether it concerns the current room, and a member move opens the new channel's room. The
 * listener functions connect these handlers to the bus and hand the subscriptions to the caller,
 * who has to keep them.
 */
#include "app/global_events/src/call_processors.h"

#include <exception>

#include "app/global_events/src/not_built.h"
#include "app/utils/call/video_room_opener.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/call/call_state.h"
#include "business_layer/src/providers/call/current_room.h"
#include "extensions/src/logger.h"
#include "kvl_design/src/components/toast/toast.h"
#include "provider/src/provider.h"

namespace korvella::global_events {

namespace {

// The channel's call state in the root container; the defaults while there is none.
bl::CallInfoState callInfoOf(const std::string& channelId) {
  auto* c = provider::Container::root();
  return c ? c->read(bl::callInfoProvider(channelId)) : bl::CallInfoState{};
}

// Started, not awaited: the opener shows its own refusals. Nothing before the home page has set it up.
void openThroughOpener(VideoRoomOpening opening, bool channelScene) {
  // The lambda captures nothing and takes its values as parameters, because parameters are copied
  // into the coroutine's frame, while captures would die with the temporary lambda at the first
  // suspension.
  [](VideoRoomOpening o, bool channel) -> QCoro::Task<> {
    try {
      // Fetching the opener inside the try means that an exception thrown here is logged like one
      // from the opening itself.
      auto& opener = call::VideoRoomOpener::instance();
      if (channel) {
        co_await opener.openChannelVideoRoom(o.channelId, o.cameraOn, o.microphoneOn, o.switchChannel);
      } else {
        std::optional<routes::VideoRoomEntrySource> source;
        // Any other text, the empty default included, leaves the source unset.
        if (o.entrySource == "incomingCall") source = routes::VideoRoomEntrySource::incomingCall;
        co_await opener.openSceneVideoRoom(o.cameraOn, o.channelId, static_cast<call::VideoRoomSceneKind>(o.sceneKind),
                                           o.microphoneOn, o.switchChannel, {}, source);
      }
    } catch (const std::exception& error) {
      // No one awaits this task, so an exception has to be reported here or it would go unnoticed.
      log::warning(std::string("Call opening failed: ") + error.what());
    }
  }(std::move(opening), channelScene);
}

// Works on a copy, so the defaults are never written back to callPorts(). A port replaced later is
// picked up by the next call, while a set already taken keeps its old functions. That is why
// deferred actions call this again instead of capturing a set.
CallPorts callSeams() {
  CallPorts p = callPorts();
  if (!p.cameraOn) p.cameraOn = [](const std::string& channelId) { return callInfoOf(channelId).cameraOn; };
  if (!p.microphoneOn) p.microphoneOn = [](const std::string& channelId) { return callInfoOf(channelId).microphoneOn; };
  if (!p.updateCallState)
    p.updateCallState = [](const std::string& channelId, const std::string& messageId) {
      if (auto* c = provider::Container::root())
        c->notifier(bl::callInfoProvider(channelId)).updateState(bl::CallInfoUpdate{.messageId = messageId});
    };
  if (!p.sceneKind)
    p.sceneKind = [](const std::string& channelId) {
      auto* c = provider::Container::root();
      // The kind travels as an int in VideoRoomOpening and is cast back to the enum in
      // openThroughOpener. Without a root container it is the plain channel kind.
      return static_cast<int>(c ? call::resolveVideoRoomSceneKind(*c, channelId) : call::VideoRoomSceneKind::channel);
    };
  if (!p.showIncomingCallOverlay)
    p.showIncomingCallOverlay = [](const std::string& channelId, const std::string& callerId, bool cameraOn,
                                   std::function<void()> accept) {
      call::showIncomingCallOverlay(
          {.channelId = channelId, .callerId = callerId, .cameraOn = cameraOn, .accept = std::move(accept)});
    };
  if (!p.dismissIncomingCallOverlay) p.dismissIncomingCallOverlay = [] { call::dismissIncomingCallOverlay(); };
  if (!p.currentRoomId)
    p.currentRoomId = [] {
      auto* c = provider::Container::root();
      return c ? c->read(bl::currentRoomIdProvider) : std::optional<std::string>();
    };
  if (!p.resetVideoRoom)
    p.resetVideoRoom = [] {
      if (auto* c = provider::Container::root()) call::resetVideoRoom(*c);
    };
  if (!p.exitMinimize)
    p.exitMinimize = [] {
      if (auto* c = provider::Container::root()) call::exitMinimize(*c);
    };
  // The request is a by-value parameter and so lives in the coroutine's frame until the hang-up
  // ends. Without a root container the task finishes having done nothing.
  if (!p.systemHangUp)
    p.systemHangUp = [](HangupRequest request) -> QCoro::Task<> {
      if (auto* c = provider::Container::root()) co_await call::HangupCoordinator::systemHangUp(*c, std::move(request));
    };
  if (!p.silentCleanup)
    p.silentCleanup = [](HangupRequest request) -> QCoro::Task<> {
      if (auto* c = provider::Container::root()) co_await call::HangupCoordinator::silentCleanup(*c, std::move(request));
    };
  if (!p.openSceneVideoRoom) p.openSceneVideoRoom = [](VideoRoomOpening opening) { openThroughOpener(opening, false); };
  if (!p.openChannelVideoRoom)
    p.openChannelVideoRoom = [](VideoRoomOpening opening) { openThroughOpener(opening, true); };
  if (!p.showDisplacedCallTips) p.showDisplacedCallTips = [](std::function<void()>) { notBuilt("top tips window"); };
  if (!p.warningToast) p.warningToast = [](const QString& text) { design::Toast::instance()->warning(text); };
  return p;
}

// The displaced-call tips' rejoin: nothing while the room is the current one again.
std::function<void()> rejoinAction(const std::string& target) {
  // Keeps just the channel id and reads everything else when the user acts, since the call state
  // may have changed after the tips appeared.
  return [target] {
    const CallPorts q = callSeams();
    // An empty current room differs from any target, so having left the call altogether still
    // allows the rejoin.
    if (q.currentRoomId() == target) return;
    VideoRoomOpening opening;
    opening.channelId = target;
    opening.cameraOn = q.cameraOn(target);
    opening.microphoneOn = q.microphoneOn(target);
    opening.sceneKind = q.sceneKind(target);
    q.openSceneVideoRoom(opening);
  };
}

}  // namespace

// Assign members through the reference to replace single operations; those left empty get their
// default in callSeams().
CallPorts& callPorts() {
  static CallPorts p;
  return p;
}

void onIncomingCall(const GlobalEventIMCallOverlay& event) {
  const CallPorts p = callSeams();
  // The camera choice is read once, so the overlay and the room opened from it agree even if the
  // stored state changes while it rings.
  const bool cameraOn = p.cameraOn(event.channelId);
  p.showIncomingCallOverlay(event.channelId, event.callerId, cameraOn,
                            [channelId = event.channelId, messageId = event.messageId, cameraOn] {
                              const CallPorts q = callSeams();
                              // The message id is stored before the room opens, so it is already
                              // in the call state when the opener starts. The scene kind is
                              // resolved now, at acceptance, and the microphone keeps the default
                              // of on.
                              q.updateCallState(channelId, messageId);
                              q.openSceneVideoRoom(VideoRoomOpening{.channelId = channelId,
                                                                    .cameraOn = cameraOn,
                                                                    .sceneKind = q.sceneKind(channelId),
                                                                    .entrySource = "incomingCall"});
                            });
}

// Takes the event by value because it is used after suspensions. As examples with the user in r1:
// a displace of r1 hangs up and shows the tips, a displace of r2 hangs up without them, and a
// notificationEnd for r2 is only a silent cleanup.
QCoro::Task<> onHangUp(GlobalEventHangUp event) {
  const CallPorts p = callSeams();
  p.dismissIncomingCallOverlay();
  const bool logout = event.reason == LeavingReason::logout;
  if (logout) p.exitMinimize();
  // Read before anything is hung up; isCurrent below depends on the state from before the call
  // ends.
  const std::optional<std::string> current = p.currentRoomId();
  // A logout leaves the room the user is in, whatever room the event names. Other reasons use the
  // event's room and do nothing when it has none.
  const std::string target = (logout ? current : event.roomId).value_or(std::string());
  if (target.empty()) {
    // A logout outside a call still clears what is left of the video room.
    if (logout) p.resetVideoRoom();
    co_return;
  }
  HangupRequest request;
  request.targetChannelId = target;
  request.reason = event.reason.value_or(LeavingReason::hangUp);
  request.detail = event.detail;
  const bool isCurrent = current && *current == target;
  if (event.reason == LeavingReason::displace && isCurrent) {
    // The tips come after the hang-up has finished, because their rejoin action does nothing while
    // the room is still the current one. If the hang-up throws, they are not shown.
    co_await p.systemHangUp(request);
    p.showDisplacedCallTips(rejoinAction(target));
  } else if (event.reason != LeavingReason::notificationEnd || isCurrent) {
    co_await p.systemHangUp(request);
  } else {
    // The id depends on the room alone, so repeated end notices for r2 carry the same
    // "notification_end_r2".
    request.requestId = "notification_end_" + target;
    co_await p.silentCleanup(request);
  }
}

void onMoveMediaRoomMember(const GlobalEventMoveMediaRoomMember& event) {
  // The stored camera and microphone states are not consulted: the room opens with the defaults,
  // camera off and microphone on.
  callSeams().openChannelVideoRoom(VideoRoomOpening{.channelId = event.channelId, .switchChannel = false});
}

// The handlers look up the ports at each event, so ports set after subscribing still count.
void listenerNewIMCallOverlay(std::vector<GlobalEventSubscription>& into) {
  auto& bus = GlobalEvents::instance();
  into.push_back(bus.listen<GlobalEventIMCallOverlay>([](const GlobalEventIMCallOverlay& e) { onIncomingCall(e); }));
  into.push_back(bus.listen<GlobalEventDismissIncomingCall>(
      [](const GlobalEventDismissIncomingCall&) { callSeams().dismissIncomingCallOverlay(); }));
  into.push_back(bus.listen<GlobalCallToastOwner>(
      [](const GlobalCallToastOwner&) { callSeams().warningToast(l10n::tr().callYouAreHost()); }));
}

void listenerHangup(std::vector<GlobalEventSubscription>& into) {
  into.push_back(GlobalEvents::instance().listen<GlobalEventHangUp>([](const GlobalEventHangUp& e) {
    // The bus hands over a reference, so the event is copied into the coroutine, which may still
    // run after the bus has moved on.
    [](GlobalEventHangUp event) -> QCoro::Task<> {
      try {
        co_await onHangUp(std::move(event));
      } catch (const std::exception& error) {
        log::warning(std::string("Hang-up failed: ") + error.what());
      }
    }(e);
  }));
}

void listenerMoveVideoRoomMember(std::vector<GlobalEventSubscription>& into) {
  into.push_back(GlobalEvents::instance().listen<GlobalEventMoveMediaRoomMember>(
      [](const GlobalEventMoveMediaRoomMember& e) { onMoveMediaRoomMember(e); }));
}

}  // namespace korvella::global_events
