/*
 * Feeds the floating call window and decides when it exists. `MiniCall` listens to the attendee in
 * view, the current room, preferences, the local participant and the router, stores what they
 * report and raises one shared `changed` signal, after which QML reads the derived properties
 * again. `MiniOverlayController` follows the mini state instead and creates or destroys the QML
 * entry. Opening the channel and restoring the call run as detached coroutines whose standard
 * exceptions are logged.
 */
#include "app/pages/video_room/views/mini_call.h"

#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>

#include <qcoro/qcorotask.h>

#include "app/pages/video_room/views/desktop_video_room_scene.h"
#include "app/utils/call/video_room.h"
#include "app/utils/call/video_room_opener.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/call/current_call.h"
#include "business_layer/src/providers/call/current_room.h"
#include "business_layer/src/extensions/channel_extension.h"
#include "business_layer/src/providers/call/video_cards.h"
#include "business_layer/src/providers/community/permission_calculator.h"
#include "business_layer/src/providers/preferences/user_prefs.h"
#include "business_layer/src/providers/store_links.h"
#include "business_layer/src/providers/user/users_store.h"
#include "extensions/src/logger.h"
#include "kvl_design/src/host/ui_host.h"
#include "router/src/page_kind.h"
#include "router/src/router.h"
#include "video_room/src/application/video_room_command_service.h"

namespace korvella::call {

namespace {

struct DockPlace {
  qreal x = -1, y = -1;
};
// One place shared by all `MiniCall` objects, so a window created later opens where the former one
// was left.
DockPlace& dockPlace() {
  static DockPlace place;
  return place;
}

// Looks through the whole route stack, not just its top, so a call screen covered by another page
// still counts as open.
bool anyCallRoute(router::Router* router) {
  if (!router) return false;
  for (const auto& entry : router->configuration())
    if (entry.match.state.matchedLocation.contains(QStringLiteral("/video-room"))) return true;
  return false;
}

}  // namespace

// A direct message decides first, and only a group chat uses its own name: a group with a missing
// or empty name gets the generic group title, while any other type returns `recipientName` even if
// it is empty. The channel name counts only when `dm` is unset.
QString miniCallRoomName(const std::optional<models::DmChannelStruct>& dm, const std::optional<QString>& channelName,
                         const QString& recipientName) {
  const auto& t = l10n::tr();
  if (dm) {
    if (dm->type != models::ChannelType::groupChat) return recipientName;
    return dm->name && !dm->name->empty() ? QString::fromStdString(*dm->name) : t.callMiniGroupChat();
  }
  if (channelName) return *channelName;
  return t.callMiniVoiceCall();
}

// An open call route wins over everything. Otherwise the phone form shows even for a voice call,
// whereas a desktop call with neither camera nor shared content gives false.
bool miniCallShown(bool callRouteOpen, bool desktop, bool cameraOn, bool contentShare) {
  if (callRouteOpen) return false;
  return !desktop || cameraOn || contentShare;
}

bool miniCallPushToTalkShown(bool desktop, bool holdMode, bool canSpeak, bool muted) {
  return !desktop && holdMode && canSpeak && !muted;
}

MiniCall::MiniCall(QObject* parent) : QObject(parent), container_(provider::Container::root()) { watch(); }

void MiniCall::setContainer(provider::Container* container) {
  container_ = container;
  watch();
}

// Runs again whenever the container is set, so it first lets go of every earlier subscription and
// of the router connection; otherwise old sources would go on changing this object. Without a
// container it stops there.
void MiniCall::watch() {
  attendeeWatch_ = {};
  roomWatch_ = {};
  prefsWatch_ = {};
  localWatch_ = {};
  permissionWatch_ = {};
  QObject::disconnect(routerWatch_);
  if (!container_) return;
  attendeeWatch_ = container_->listen(
      bl::activeAttendeeProvider,
      [this](const bl::AttendeePtr*, const bl::AttendeePtr& next) {
        attendeeId_ = next ? QString::fromStdString(next->id) : QString();
        userId_ = next ? QString::fromStdString(next->display.userId) : QString();
        emit changed();
      },
      true);
  roomWatch_ = container_->listen(
      bl::currentRoomIdProvider,
      [this](const std::optional<std::string>*, const std::optional<std::string>& next) {
        roomId_ = next ? QString::fromStdString(*next) : QString();
        // The permission subscription is keyed by the room, so it has to follow each change of
        // `roomId_`.
        watchPermission();
        emit changed();
      },
      true);
  // Only the phone form has a push-to-talk button.
  if (!desktop()) {
    prefsWatch_ = container_->listen(
        bl::userPrefsProvider,
        [this](const auto*, const provider::AsyncValue<bl::UserPrefsState>& prefs) {
          const bool hold = bl::UserPrefsSelector::audioInputMode(prefs) == models::AudioInputMethod::hold;
          // The preferences hold much more than the input mode; comparing first keeps unrelated
          // changes from raising `changed`.
          if (hold == holdMode_) return;
          holdMode_ = hold;
          emit changed();
        },
        true);
    localWatch_ = container_->listen(
        bl::currentLocalParticipantProvider,
        [this](const auto*, const std::optional<bl::CallParticipant>& local) {
          const bool muted = local && local->mute;
          if (muted == localMuted_) return;
          localMuted_ = muted;
          emit changed();
        },
        true);
  }
  if (router::Router* router = videoRoomSeams().router ? videoRoomSeams().router() : nullptr)
    routerWatch_ = QObject::connect(router, &router::Router::configurationChanged, this, [this] { checkRoutes(); });
  // The connection reports later changes only, so the present route stack is checked once by hand.
  checkRoutes();
}

// The value delivered is ignored: the listener only raises `changed`, and `pushToTalkShown` then
// works out the right to speak afresh. The desktop form never shows the button and needs no
// subscription.
void MiniCall::watchPermission() {
  permissionWatch_ = {};
  if (!container_ || desktop() || roomId_.isEmpty()) return;
  permissionWatch_ = container_->listen(
      bl::permissionProvider(bl::PermissionKey{roomId_.toStdString(), std::nullopt}),
      [this](const auto*, const auto&) { emit changed(); }, false);
}

bool MiniCall::pushToTalkShown() const {
  return container_ && !roomId_.isEmpty() &&
         miniCallPushToTalkShown(desktop(), holdMode_, canSpeakIn(*container_, roomId_), localMuted_);
}

void MiniCall::pushToTalk(bool down) const {
  if (!container_) return;
  if (down)
    startPushToTalk(*container_);
  else
    stopPushToTalk(*container_);
}

void MiniCall::checkRoutes() {
  const VideoRoomPorts p = videoRoomSeams();
  const bool open = anyCallRoute(p.router ? p.router() : nullptr);
  if (open == callRouteOpen_) return;
  callRouteOpen_ = open;
  emit changed();
}

// Looked up at each read rather than stored. The recipient's name stays empty when the user is not
// found, and an empty room id gives the generic voice call title.
QString MiniCall::roomName() const {
  const std::string id = roomId_.toStdString();
  if (id.empty()) return miniCallRoomName(std::nullopt, std::nullopt, {});
  const auto dm = bl::dmChannelOf(id);
  std::optional<QString> channelName;
  if (const auto channel = bl::channelOf(id)) channelName = QString::fromStdString(channel->name);
  QString recipient;
  if (dm && container_ && !dm->recipient.empty())
    if (const auto user = container_->read(bl::userProvider(dm->recipient))) recipient = bl::displayName(*user);
  return miniCallRoomName(dm, channelName, recipient);
}

bool MiniCall::desktop() const { return router::platform().isLandscape(); }

qreal MiniCall::dockX() const { return dockPlace().x; }
qreal MiniCall::dockY() const { return dockPlace().y; }
void MiniCall::setDockX(qreal x) {
  if (dockPlace().x == x) return;
  dockPlace().x = x;
  emit dockChanged();
}
void MiniCall::setDockY(qreal y) {
  if (dockPlace().y == y) return;
  dockPlace().y = y;
  emit dockChanged();
}

bool MiniCall::shows(bool cameraOn) const { return miniCallShown(callRouteOpen_, desktop(), cameraOn, contentShare()); }

void MiniCall::openRoom() const {
  if (!container_ || roomId_.isEmpty()) return;
  // The id is a by-value parameter so that it lives in the coroutine frame after `openRoom` has
  // returned; the container is only referenced and must outlive the task.
  [](provider::Container& c, std::string id) -> QCoro::Task<> {
    try {
      co_await videoRoomSeams().openChannel(std::move(id), c);
    } catch (const std::exception& e) {
      log::warning(std::string("[miniCall] open: ") + e.what());
    }
  }(*container_, roomId_.toStdString());
}

void MiniCall::restore() const {
  if (!container_ || roomId_.isEmpty() || attendeeId_.isEmpty()) return;
  // A shared screen in view is unpaused before the call screen is asked for. An attendee whose id
  // lacks the `#content` ending skips this step.
  if (contentShare())
    container_->notifier(video_room::videoRoomCommandServiceProvider)
        .setContentSharePaused(attendeeId_.toStdString(), false);
  [](provider::Container& c, std::string id) -> QCoro::Task<> {
    try {
      (void)co_await VideoRoomOpener::instance().restoreSceneVideoRoom(id, resolveVideoRoomSceneKind(c, id));
    } catch (const std::exception& e) {
      log::warning(std::string("[miniCall] restore: ") + e.what());
    }
  }(*container_, roomId_.toStdString());
}

// ---- The window's entry ----

void MiniOverlayController::init(provider::Container& container) {
  // A repeated call with the same container keeps the live subscription and the window; a
  // different container goes through `dispose` first.
  if (container_ == &container && state_.active()) return;
  dispose();
  container_ = &container;
  state_ = container.listen(
      bl::miniOverlayPageStateProvider,
      [this](const bl::CallMiniState*, const bl::CallMiniState& next) {
        // Any state other than `minimizing` takes the window away.
        if (next == bl::CallMiniState::minimizing)
          show();
        else
          hide();
      },
      true);
}

void MiniOverlayController::dispose() {
  hide();
  state_ = {};
  container_ = nullptr;
}

// Does nothing while an entry exists, so repeated `minimizing` reports cannot stack two windows.
void MiniOverlayController::show() {
  if (entry_) return;
  QQuickItem* layer = design::UiHost::instance()->layer();
  QQmlEngine* engine = layer ? qmlEngine(layer) : nullptr;
  if (!engine) return;  // no window yet: a later state change tries again
  QQmlComponent component(engine,
                          QUrl(QStringLiteral("qrc:/qt-project.org/imports/Korvella/VideoRoom/MiniOverlayPage.qml")));
  // The parent is given as an initial property so that bindings on it find the layer at their
  // first evaluation.
  QObject* entry = component.createWithInitialProperties({{QStringLiteral("parent"), QVariant::fromValue(layer)}});
  if (!entry) {
    log::error("[miniCall] window: " + component.errorString().toStdString());
    return;
  }
  // The C++ side decides when the entry goes, so the QML engine must not collect it. The layer is
  // its object parent as well; should the layer die first, the entry goes with it and the
  // `QPointer` turns null.
  QQmlEngine::setObjectOwnership(entry, QQmlEngine::CppOwnership);
  entry->setParent(layer);
  entry_ = entry;
}

// The window disappears at once, but its destruction waits for the event loop, since this may run
// from one of its own handlers. Clearing `entry_` lets `show` make a new window before the old one
// is gone.
void MiniOverlayController::hide() {
  if (!entry_) return;
  if (auto* item = qobject_cast<QQuickItem*>(entry_.data())) {
    item->setVisible(false);
    item->setParentItem(nullptr);
  }
  entry_->deleteLater();
  entry_ = nullptr;
}

MiniOverlayController& miniOverlayController() {
  static MiniOverlayController controller;
  return controller;
}

}  // namespace korvella::call
