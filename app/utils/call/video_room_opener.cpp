/*
 * Turns a request to open a call into a running one, as a chain of coroutines on one process-wide
 * opener. The entry points fill a VideoRoomOpenCommand for openWithScene, which separates restore
 * from join and checks network and scene. A join goes on through continueOpenVideoRoom, for
 * permissions and a call in another room; both ways then meet in openVideoRoomRoute and
 * startVideoRoom. A gate that refuses logs vr.open.blocked and ends the chain with false. The
 * current room is read again from the container where a step needs it, since the awaits in between
 * may change it. initialize has to run before instance.
 */
#include "app/utils/call/video_room_opener.h"

#include "app/pages/video_room/components/video_room_lifecycle_coordinator.h"

#include <QtCore/QTimer>
#include <QtCore/QUrlQuery>
#include <QtCore/QUuid>

#include <memory>
#include <stdexcept>

#include <qcoro/qcorotimer.h>

#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>

#include "app/routes/generated/app_routes.h"
#include "app/utils/permissions/permissions.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/call/current_room.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/store_links.h"
#include "extensions/src/logger.h"
#include "kvl_design/src/host/ui_host.h"
#include "router/src/page_kind.h"
#include "provider/src/provider.h"
#include "router/src/router.h"
#include "video_room/src/application/video_room_command_service.h"

namespace korvella::call {

namespace {

// Holds null until initialize fills it. The reference lets initialize assign the opener and
// instance test for it.
std::unique_ptr<VideoRoomOpener>& slot() {
  static std::unique_ptr<VideoRoomOpener> opener;
  return opener;
}

const char* entryModeName(VideoRoomEntryMode mode) { return mode == VideoRoomEntryMode::restore ? "restore" : "join"; }

// No source gives an empty string: the log then shows an empty field, while routeLocation leaves
// the parameter out.
const char* sourceName(const std::optional<routes::VideoRoomEntrySource>& source) {
  if (!source) return "";
  switch (*source) {
    case routes::VideoRoomEntrySource::incomingCall: return "incomingCall";
    case routes::VideoRoomEntrySource::appResumed: return "appResumed";
    case routes::VideoRoomEntrySource::reconnection: return "reconnection";
  }
  return "";
}

// The extra fields are written last, so one with the same key replaces the command's value.
void blocked(const VideoRoomOpenCommand& command, const char* reason, Json extra = Json::object()) {
  Json fields = command.logContext();
  fields["reason"] = reason;
  for (auto it = extra.begin(); it != extra.end(); ++it) fields[it.key()] = it.value();
  VideoRoomLogger::warning("vr.open.blocked", "video room opening refused", fields);
}

// Matches the common part of the three paths routeLocation builds, so a call page of any scene
// counts. A change to those paths has to keep this text in them.
bool isCallLocation(const router::StackEntry& entry) {
  return entry.match.state.matchedLocation.contains(QStringLiteral("/video-room"));
}

// Lets the caller's turn finish before the session starts.
QCoro::Task<> nextTurn() {
  // The timer lives in the coroutine's frame and so outlasts the suspension. It is started before
  // the await because QCoro does not suspend on an inactive timer.
  QTimer timer;
  timer.setSingleShot(true);
  timer.start(0);
  co_await qCoro(timer).waitForTimeout();
}

}  // namespace

// A voice call to group g1 gives
// "/video-room/group?channel-id=g1&microphone-on=true&camera-on=false&trace-id=…&entry-mode=join".
// The pending user ids and switchChannel are not carried; startVideoRoom hands the ids to the
// command service before it pushes this location.
QString VideoRoomOpenCommand::routeLocation() const {
  const char* path = sceneKind == VideoRoomSceneKind::directMessage ? "/video-room/dm"
                     : sceneKind == VideoRoomSceneKind::group     ? "/video-room/group"
                                                                  : "/video-room/channel";
  QUrlQuery q;
  q.addQueryItem(QStringLiteral("channel-id"), QString::fromStdString(channelId));
  q.addQueryItem(QStringLiteral("microphone-on"), microphoneOn ? QStringLiteral("true") : QStringLiteral("false"));
  q.addQueryItem(QStringLiteral("camera-on"), cameraOn ? QStringLiteral("true") : QStringLiteral("false"));
  if (source) q.addQueryItem(QStringLiteral("source"), QString::fromLatin1(sourceName(source)));
  q.addQueryItem(QStringLiteral("trace-id"), QString::fromStdString(traceId));
  q.addQueryItem(QStringLiteral("entry-mode"), QString::fromLatin1(entryModeName(entryMode)));
  return QString::fromLatin1(path) + QLatin1Char('?') + q.toString(QUrl::FullyEncoded);
}

// The in-memory counterpart of routeLocation, for a start without a pushed page; it does carry
// switchChannel and the pending user ids.
VideoRoomSceneRequest VideoRoomOpenCommand::request() const {
  VideoRoomSceneRequest r;
  r.channelId = QString::fromStdString(channelId);
  r.traceId = QString::fromStdString(traceId);
  r.microphoneOn = microphoneOn;
  r.cameraOn = cameraOn;
  r.switchChannel = switchChannel;
  r.source = source;
  r.preferredScene = sceneKind;
  r.entryMode = entryMode;
  for (const auto& id : pendingUserIds) r.pendingUserIds << QString::fromStdString(id);
  return r;
}

Json VideoRoomOpenCommand::logContext() const {
  return Json{{"traceId", traceId},
              {"channelId", channelId},
              {"scene", routes::videoRoomSceneKindName(sceneKind).toStdString()},
              {"microphoneOn", microphoneOn},
              {"cameraOn", cameraOn},
              {"source", sourceName(source)},
              {"switchChannel", switchChannel},
              {"entryMode", entryModeName(entryMode)},
              {"pendingUserIds", pendingUserIds}};
}

// May be called again: the opener stays the same object and only its container changes. Page
// actions that are already set are kept. The container is held as a plain pointer, so it must
// outlive every opening.
VideoRoomOpener& VideoRoomOpener::initialize(provider::Container& container) {
  // What a call page off the desktop does when it opens: it starts its own session, or closes again.
  VideoRoomPageActions& page = videoRoomPageActions();
  if (!page.join)
    page.join = [](provider::Container& c, const VideoRoomSceneRequest& request, VideoRoomSceneKind kind, Json log,
                   std::function<bool()> mounted) {
      // The returned task is dropped, yet runs on, because a QCoro task starts at once and does
      // not need its handle. The profile goes in by reference, which holds since each kind has one
      // constant instance.
      initializeVideoRoom(c, std::move(log), request, videoRoomSceneProfileOf(kind), std::move(mounted));
    };
  if (!page.closePage)
    page.closePage = [] {
      // The ports are read when the page closes, not when the action is installed. Without a
      // router, or on the last page of the stack, nothing is popped.
      const VideoRoomPorts p = videoRoomSeams();
      if (router::Router* router = p.router ? p.router() : nullptr; router && router->canPop()) router->pop();
    };
  auto& opener = slot();
  if (!opener) opener.reset(new VideoRoomOpener(container));
  opener->container_ = &container;
  return *opener;
}

VideoRoomOpener& VideoRoomOpener::instance() {
  if (!slot()) throw std::logic_error("VideoRoomOpener is not initialized. Call VideoRoomOpener.initialize(ref) first.");
  return *slot();
}

QCoro::Task<bool> VideoRoomOpener::openChannelVideoRoom(std::string channelId, bool cameraOn, bool microphoneOn,
                                                        bool switchChannel) {
  co_return co_await openSceneVideoRoom(cameraOn, std::move(channelId), VideoRoomSceneKind::channel, microphoneOn,
                                        switchChannel);
}

// switchChannel is fixed to true, so the media arguments stand as given and a call in another room
// is asked about before it is left.
QCoro::Task<bool> VideoRoomOpener::openDirectMessageVideoRoom(bool cameraOn, std::string channelId,
                                                              bool microphoneOn) {
  co_return co_await openSceneVideoRoom(cameraOn, std::move(channelId), VideoRoomSceneKind::directMessage,
                                        microphoneOn, true);
}

// A group call opens with the camera off; the user ids become the command's pending ones.
QCoro::Task<bool> VideoRoomOpener::openGroupVideoRoom(std::string channelId, bool microphoneOn,
                                                      std::vector<std::string> userIds) {
  co_return co_await openSceneVideoRoom(false, std::move(channelId), VideoRoomSceneKind::group, microphoneOn, true,
                                        std::move(userIds));
}

QCoro::Task<bool> VideoRoomOpener::openSceneVideoRoom(bool cameraOn, std::string channelId, VideoRoomSceneKind kind,
                                                      bool microphoneOn, bool switchChannel,
                                                      std::vector<std::string> userIds,
                                                      std::optional<routes::VideoRoomEntrySource> source) {
  // Resolved first, so that the later comparisons with the current room, the log and the route all
  // use the id the call really runs under.
  if (kind == VideoRoomSceneKind::directMessage) channelId = co_await resolveDirectMessageCallChannelId(channelId);
  if (!switchChannel) {
    // Only the service's move and the restore open without asking; neither may turn the camera on, so they take
    // the running call's media state (camera off when none runs).
    const std::optional<std::string> current = container_->read(bl::currentRoomIdProvider);
    if (current) {
      const bl::CallInfoState info = container_->read(bl::callInfoProvider(*current));
      microphoneOn = info.microphoneOn;
      cameraOn = info.cameraOn;
    } else {
      // Only the camera is forced here; the microphone keeps the caller's value.
      cameraOn = false;
    }
  }
  VideoRoomOpenCommand command;
  command.channelId = std::move(channelId);
  command.cameraOn = cameraOn;
  command.microphoneOn = microphoneOn;
  command.sceneKind = kind;
  command.switchChannel = switchChannel;
  command.entryMode = VideoRoomEntryMode::join;
  command.pendingUserIds = std::move(userIds);
  command.source = source;
  co_return co_await openWithScene(std::move(command));
}

// Ends in one of two ways in openWithScene: straight to the route when the session can be
// restored, or a refusal. It does not reach the network, scene, permission or room conflict steps.
QCoro::Task<bool> VideoRoomOpener::restoreSceneVideoRoom(std::string channelId, VideoRoomSceneKind kind) {
  VideoRoomOpenCommand command;
  const std::optional<std::string> current = container_->read(bl::currentRoomIdProvider);
  const bl::CallInfoState info = current ? container_->read(bl::callInfoProvider(*current)) : bl::CallInfoState{};
  command.channelId = std::move(channelId);
  command.microphoneOn = info.microphoneOn;
  command.cameraOn = current ? info.cameraOn : false;
  command.sceneKind = kind;
  command.switchChannel = false;
  command.entryMode = VideoRoomEntryMode::restore;
  command.source = routes::VideoRoomEntrySource::appResumed;
  co_return co_await openWithScene(std::move(command));
}

// Maps an encrypted conversation to the plain one with the same recipient: first one already in
// the store, then the one the service call returns, else the id it was given. Other ids, unknown
// ones and those without a recipient come back unchanged.
QCoro::Task<std::string> VideoRoomOpener::resolveDirectMessageCallChannelId(std::string channelId) {
  const models::DmChannelStruct* dm = container_->read(bl::dmsProvider).find(channelId);
  if (!dm || dm->type != models::ChannelType::crypto || dm->recipient.empty()) co_return channelId;
  // Copied so that nothing after the suspension below relies on dm, which points into the store's
  // data.
  const std::string recipient = dm->recipient;
  for (const auto& other : container_->read(bl::dmsProvider))
    if (other.type == models::ChannelType::directMessage && other.recipient == recipient) co_return other.channelId;
  // An exception is only logged, and like an empty answer it falls through to the original id, so
  // a failed lookup does not stop the call.
  try {
    auto& dms = container_->notifier(bl::dmsProvider);
    const std::string plain = co_await dms.activeDirectMessage(recipient);
    if (!plain.empty()) co_return plain;
  } catch (const std::exception& e) {
    VideoRoomLogger::warning("vr.open.resolve_dm", "no plain conversation for the call", Json{{"error", e.what()}});
  }
  co_return channelId;
}

// Looks through the whole stack, so a call page covered by other pages counts too.
bool VideoRoomOpener::isVideoRoomRouteInStack() const {
  router::Router* router = videoRoomSeams().router();
  if (!router) return false;
  for (const auto& entry : router->configuration())
    if (isCallLocation(entry)) return true;
  return false;
}

QCoro::Task<bool> VideoRoomOpener::openWithScene(VideoRoomOpenCommand command) {
  // Comes before the session and current room are read, so the decisions below do not rest on a
  // call that is still closing.
  co_await ImmediateHangupClosingNotifier::waitForCompletion();
  // Each opening gets a new id, replacing whatever the command held; it links the log entries of
  // all later steps and travels in the route.
  command.traceId = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
  VideoRoomLogger::info("vr.open.requested", "request to open video room", command.logContext());

  const bl::CallSessionState session = container_->read(bl::currentCallSessionProvider);
  const std::optional<std::string> current = container_->read(bl::currentRoomIdProvider);
  if (canRestoreCurrentVideoRoomSession(current, command.entryMode, session.lifecycle, command.channelId)) {
    Json fields = command.logContext();
    fields["restored"] = true;
    VideoRoomLogger::info("vr.open.requested", "restore current video room route", fields);
    co_return co_await openVideoRoomRoute(std::move(command));
  }
  // A restore that finds no matching session is refused rather than turned into a join, which
  // would start a call the user did not ask for.
  if (command.entryMode == VideoRoomEntryMode::restore) {
    blocked(command, "restore_not_available");
    co_return false;
  }
  const VideoRoomPorts p = videoRoomSeams();
  if (p.networkDown()) {
    blocked(command, "no_network");
    p.warningToast(l10n::tr().connectivityNetworkError());
    co_return false;
  }
  const VideoRoomSceneProfile& scene = videoRoomSceneProfileOf(command.sceneKind);
  const bool allowed = co_await scene.checkPreconditions(*container_, command.channelId);
  if (!allowed) {
    blocked(command, "scene_preconditions_failed");
    co_return false;
  }
  co_return co_await continueOpenVideoRoom(std::move(command));
}

QCoro::Task<bool> VideoRoomOpener::continueOpenVideoRoom(VideoRoomOpenCommand command) {
  using app::permissions::Permission;
  using app::permissions::SystemPermissionAction;
  const VideoRoomPorts p = videoRoomSeams();
  // Done before the permission checks, so the overlay is gone even when the opening is then
  // refused. The alert is left alone when this opening is itself the answer to the incoming call.
  dismissIncomingCallOverlay();
  if (command.source != routes::VideoRoomEntrySource::incomingCall) p.consumeIncomingCallAlert(command.channelId);

  const bool microphone = co_await SystemPermissionAction::checkRoomPermission(Permission::microphone, false);
  // Starts as true so that a voice call is not refused over a camera it never asks about; the log
  // then shows cameraGranted true without a check.
  bool camera = true;
  if (command.cameraOn) camera = co_await SystemPermissionAction::checkRoomPermission(Permission::camera, false);
  if (!microphone || !camera) {
    blocked(command, "permission_denied", Json{{"microphoneGranted", microphone}, {"cameraGranted", camera}});
    co_await p.showPermissionNotice(l10n::tr().callNoMediaAccess());
    co_return false;
  }
  // Comes after the permissions, so a denied one does not cost the user the call they are already
  // in.
  if (!co_await resolveExistingRoomConflict(command)) co_return false;
  co_return co_await openVideoRoomRoute(std::move(command));
}

// True means the opening may go on. With no current room, or the same one, there is nothing to
// settle.
QCoro::Task<bool> VideoRoomOpener::resolveExistingRoomConflict(const VideoRoomOpenCommand& command) {
  const std::string existing = container_->read(bl::currentRoomIdProvider).value_or(std::string());
  if (existing.empty() || existing == command.channelId) co_return true;
  const VideoRoomPorts p = videoRoomSeams();
  router::Router* router = p.router();
  const bool mounted = router && p.navigatorMounted();
  // The question needs both switchChannel and a mounted navigator to show it on. Without a
  // navigator the method returns before the hang-up; a move with switchChannel false hangs up the
  // old call without asking.
  if (!command.switchChannel || !mounted) {
    VideoRoomLogger::info("vr.open.confirm_switch", "switch room without asking",
                          Json{{"traceId", command.traceId}, {"existingRoomId", existing}, {"confirmed", true},
                               {"autoSwitch", true}});
    if (!mounted) co_return true;
  } else {
    VideoRoomLogger::info("vr.open.confirm_switch", "prompt switch room confirmation",
                          Json{{"traceId", command.traceId}, {"existingRoomId", existing}, {"confirmed", false}});
    const auto& t = l10n::tr();
    routes::ConfirmationSheetRoute sheet;
    sheet.subtitle = t.callSwitchDisconnect();
    sheet.okText = t.callSwitchYes();
    sheet.cancelText = t.callSwitchNo();
    sheet.dangerous = true;
    sheet.barrierDismissible = true;
    sheet.showCancel = true;
    auto pending = router->pushLocation(sheet.location(), sheet.extraValue());
    const QVariant answer = co_await pending->wait();
    // Only a boolean true confirms. A sheet dismissed without an answer counts as a no, and the
    // running call stays.
    if (!(answer.isValid() && answer.typeId() == QMetaType::Bool && answer.toBool())) {
      blocked(command, "switch_cancelled", Json{{"existingRoomId", existing}});
      co_return false;
    }
    VideoRoomLogger::info("vr.open.confirm_switch", "switch room confirmed",
                          Json{{"traceId", command.traceId}, {"existingRoomId", existing}, {"confirmed", true}});
  }
  HangupRequest hangUp;
  hangUp.targetChannelId = existing;
  hangUp.reason = LeavingReason::hangUp;
  hangUp.source = HangupSource::system;
  // Awaited, so that the old session has been left before the new one starts.
  co_await HangupCoordinator::systemHangUp(*container_, hangUp);
  co_return true;
}

QCoro::Task<bool> VideoRoomOpener::openVideoRoomRoute(VideoRoomOpenCommand command) {
  const VideoRoomPorts p = videoRoomSeams();
  const std::optional<std::string> current = container_->read(bl::currentRoomIdProvider);
  const bool routeShown = isVideoRoomRouteInStack();
  // With no current room the comparison is false, so a leftover call page does not block the
  // opening; it is popped below instead.
  if (routeShown && current == command.channelId) {
    blocked(command, "route_already_visible_same_room");
    co_return false;
  }
  // Pops call pages from the top only: the loop stops at the first other page, at the bottom of
  // the stack, or when a pop is refused. The pop itself sits in the condition, hence the empty
  // body.
  if (routeShown) {
    if (router::Router* router = p.router())
      while (router->canPop() && isCallLocation(router->configuration().back()) && router->pop()) {
      }
  }
  co_await nextTurn();
  co_await startVideoRoom(std::move(command));
  co_return true;
}

QCoro::Task<> VideoRoomOpener::startVideoRoom(VideoRoomOpenCommand command) {
  const VideoRoomPorts p = videoRoomSeams();
  provider::Container* c = container_;
  const std::optional<std::string> current = c->read(bl::currentRoomIdProvider);
  // Has to precede both the session start and the push, as the route does not carry these ids.
  // Skipped when the user is already in that room.
  if (!command.pendingUserIds.empty() && current != command.channelId)
    c->notifier(video_room::videoRoomCommandServiceProvider).setPendingCalls(command.pendingUserIds);
  Json fields = command.logContext();
  fields["currentRoomId"] = current ? Json(*current) : Json(nullptr);
  VideoRoomLogger::info("vr.open.route_push", "push video room route", fields);

  // An incoming call answered while the application is in the background starts its session
  // directly, with no page pushed.
  const bool backgroundAnswer = command.source == routes::VideoRoomEntrySource::incomingCall &&
                                command.entryMode == VideoRoomEntryMode::join && !p.appResumed();
  if (p.desktopLayout() || backgroundAnswer) {
    if (p.desktopLayout()) p.openChannel(command.channelId, *c);
    // Started, not awaited: its failures show themselves.
    initializeVideoRoom(*c, command.logContext(), command.request(), videoRoomSceneProfileOf(command.sceneKind));
    co_return;
  }
  // Here the pushed page starts the session, through the join action that initialize installed.
  // The wait lasts until the page's result arrives, so the opener's own answer comes no earlier.
  if (router::Router* router = p.router()) {
    auto pending = router->pushLocation(command.routeLocation());
    co_await pending->wait();
  }
}

// Builds the member list from inline QML on the host's layer: a dialog on the desktop, a sheet
// elsewhere. Without a layer or its engine nothing is shown.
void showVoiceMemberListSheet(const std::string& channelId) {
  const bool desktop = router::platform().isLandscape();
  const bool channel = bl::channelOf(channelId) != nullptr;
  if (desktop && channel) return;  // the channel's page shows its call
  QQuickItem* layer = design::UiHost::instance()->layer();
  QQmlEngine* engine = layer ? qmlEngine(layer) : nullptr;
  if (!engine) return;
  QQmlComponent component(engine);
  component.setData(desktop ? QByteArrayLiteral("import Korvella.Im\nGroupCallMembersDialog { onClosed: destroy() }")
                            : QByteArrayLiteral("import Korvella.VideoRoom\nVoiceMemberListSheet {}"),
                    QUrl(QStringLiteral("voice_member_list.qml")));
  // Passed as initial properties so that the bindings see the channel id from their first
  // evaluation, not an empty value first.
  QObject* shown = component.createWithInitialProperties(
      {{QStringLiteral("parent"), QVariant::fromValue(layer)},
       {QStringLiteral("channelId"), QString::fromStdString(channelId)}});
  if (!shown) {
    log::error("[voiceMemberList] " + component.errorString().toStdString());
    return;
  }
  // The parent property above is only the visual parent; this one gives ownership to the layer,
  // which deletes the object with itself if it still exists.
  shown->setParent(layer);
  // The desktop dialog has to be opened explicitly, and is called by name because its type exists
  // only in QML.
  if (desktop) QMetaObject::invokeMethod(shown, "open");
}

}  // namespace korvella::call
