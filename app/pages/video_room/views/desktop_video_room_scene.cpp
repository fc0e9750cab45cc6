/*
 * Backs the desktop call's pages: the voice channel's preview, the call scene, the arguments read
 * from the current route and the control bar. Each model with a channel id listens to the store
 * through watch objects, copies what it is told into plain members and emits one broad signal for
 * its readers. A new channel or container drops the old watches before any new ones are made.
 * Actions go the other way, through the command service, the store's notifiers or the router, and
 * their results come back by the watches. Small free functions hold the rules for push-to-talk,
 * device switches and invitations.
 */
#include "app/pages/video_room/views/desktop_video_room_scene.h"

#include <any>
#include <set>

#include <qcoro/qcorotask.h>

#include "app/pages/video_room/components/screen_share_controls.h"
#include "app/pages/video_room/components/video_room_grid_layout.h"
#include "app/pages/video_room/components/video_room_lifecycle_coordinator.h"
#include "app/pages/video_room/providers/screen_share_permission_provider.h"
#include "app/pages/video_room/views/mini_call.h"
#include "app/pages/video_room/providers/video_room_session_selectors.h"
#include "app/pages/video_room/views/run_logging.h"
#include "app/pages/web_pc/components/settings/src/settings_dialog_opener.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/call/video_room.h"
#include "app/utils/call/video_room_opener.h"
#include "app/utils/permissions/media_input.h"
#include "app/utils/permissions/permissions.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/extensions/channel_extension.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/call/call_state.h"
#include "business_layer/src/providers/call/current_call.h"
#include "business_layer/src/providers/call/video_cards.h"
#include "business_layer/src/providers/call/video_room_state.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/community/permission_calculator.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/preferences/user_prefs.h"
#include "business_layer/src/providers/store_links.h"
#include "business_layer/src/providers/user/users_store.h"
#include "extensions/src/logger.h"
#include "kvl_design/src/components/toast/toast.h"
#include "video_room/src/app_audio_player.h"
#include "video_room/src/application/video_room_command_service.h"

namespace korvella::call {
namespace {

using SystemPermission = app::permissions::SystemPermissionAction;
using SystemPermissionKind = app::permissions::Permission;


// True names the right to speak, false the right to stream, which is also what the camera switch
// asks for.
QString noPermissionText(bool speak) {
  const auto& t = l10n::tr();
  return t.circleNoPermission(speak ? t.permTitleSpeak() : t.permTitleStream());
}

// A missing map, local id or attendee entry counts as not muted, so an unknown state does not
// block the microphone.
bool hostMutedIn(const std::optional<AttendeeMap>& map, const std::optional<std::string>& local) {
  if (!map || !local) return false;
  const auto it = map->find(*local);
  return it != map->end() && it->second && it->second->mute;
}

std::uint64_t permissionsOf(provider::Container& c, const QString& channelId) {
  return c.read(bl::permissionProvider(bl::PermissionKey{channelId.toStdString(), std::nullopt}));
}

bool pushToTalkModeOf(const provider::AsyncValue<bl::UserPrefsState>& prefs) {
  return bl::UserPrefsSelector::audioInputMode(prefs) == models::AudioInputMethod::hold;
}

}  // namespace

void startPushToTalk(provider::Container& c) {
  runLogging([&c] { return c.notifier(video_room::videoRoomCommandServiceProvider).startPushToTalk(); },
             "Starting push-to-talk");
}

void stopPushToTalk(provider::Container& c) {
  runLogging([&c] { return c.notifier(video_room::videoRoomCommandServiceProvider).stopPushToTalk(); },
             "Stopping push-to-talk");
}

bool canSpeakIn(provider::Container& c, const QString& channelId) {
  return bl::PermissionSelector::hasPermission(bl::Permission::speak, permissionsOf(c, channelId));
}

// The count is capped at kChannelPreviewCards before the test, as cards() shows no more than that.
// Four attendees still give 620.
int channelPreviewWidth(int attendees) { return std::min(attendees, kChannelPreviewCards) > 4 ? 905 : 620; }

// The order of the tests matters. A press outside push-to-talk mode, or a repeat while the key is
// held, is dropped before the refusal, so neither brings up a warning. A press without the right
// to speak is refused even when a session is active; with the right, an active session is not
// started twice.
PushToTalkPress pushToTalkPress(bool pushToTalkMode, bool held, bool canSpeak, bool hostMuted, bool sessionActive) {
  if (!pushToTalkMode || held) return PushToTalkPress::ignore;
  if (!canSpeak || hostMuted) return PushToTalkPress::refuse;
  return sessionActive ? PushToTalkPress::ignore : PushToTalkPress::start;
}

bool pushToTalkReleaseStops(bool pushToTalkMode, bool held, bool canSpeak, bool hostMuted) {
  return pushToTalkMode && held && canSpeak && !hostMuted;
}

// Turning a device off passes whatever the rights are, so someone who loses the right to speak can
// still close the microphone. Only turning on needs the permission and no mute by the host.
bool deviceSwitchAllowed(bool turningOn, bool permitted, bool hostMuted) {
  return !turningOn || (permitted && !hostMuted);
}

// The host's mute wins over the other two. Push-to-talk mode shows the same glyph as an open
// microphone, even between presses while the microphone is off.
int microphoneIcon(bool hostMuted, bool microphoneOn, bool pushToTalkMode) {
  if (hostMuted) return 0xF28A;
  return microphoneOn || pushToTalkMode ? 0xF27F : 0xF2A3;
}

// A channel brings its own limit; every other kind of call uses 16.
int callInviteLimit(routes::VideoRoomSceneKind kind, const models::ChannelStruct* channel) {
  return kind == routes::VideoRoomSceneKind::channel ? userLimitOf(channel) : 16;
}

// Calls still pending take a place as well. With a limit of 16, 14 attendees and 1 pending call
// leave room (15), while 14 and 2 do not (16).
bool callInviteEnabled(int distinctAttendees, int pendingCalls, int limit) {
  return distinctAttendees + pendingCalls < limit;
}

// ---- the voice channel page -------------------------------------------------------------------------------

DesktopChannelVideoRoomPageModel::DesktopChannelVideoRoomPageModel(QObject* parent)
    : QObject(parent), container_(provider::Container::root()) {}

DesktopChannelVideoRoomPageModel::~DesktopChannelVideoRoomPageModel() = default;

void DesktopChannelVideoRoomPageModel::setChannelId(const QString& id) {
  if (id == channelId_) return;
  channelId_ = id;
  emit channelIdChanged();
  watch();
}

// Starts afresh for the current channel. The old watches go first, so that no callback for the
// former channel can write into the new one's state, and the attendee list is emptied with them.
// With no container or an empty id nothing is watched, but changed() is still emitted so that the
// page shows the cleared state.
void DesktopChannelVideoRoomPageModel::watch() {
  channelWatch_ = {};
  attendeesWatch_ = {};
  roomWatch_ = {};
  users_.clear();
  channel_ = bl::channelOf(channelId_.toStdString());
  if (!container_ || channelId_.isEmpty()) {
    emit changed();
    return;
  }
  const std::string id = channelId_.toStdString();
  channelWatch_ = container_->listen(
      bl::channelsProvider,
      [this, id](const auto*, const auto&) {
        // The channel is looked up again on each change of the channel store, so a rename or a
        // changed limit is picked up; the id captured is the one this watch was made for.
        channel_ = bl::channelOf(id);
        emit changed();
      },
      false);
  attendeesWatch_ = container_->listen(
      bl::callAttendeesProvider(id),
      [this](const bl::CallAttendeesState*, const bl::CallAttendeesState& next) {
        users_.clear();
        // An attendee without a user id keeps its place with an empty one, and the microphone
        // counts as on only for an audioActive of exactly 1. A missing value is off.
        for (const auto& u : next.users) users_.emplace_back(u.userId.value_or(""), u.audioActive.value_or(0) == 1);
        emit changed();
      },
      true);
  roomWatch_ = container_->listen(
      bl::currentRoomIdProvider,
      [this, id](const auto*, const std::optional<std::string>& room) {
        roomId_ = room;
        log::info("vLog attendees channel: " + id + ", roomId: " + room.value_or(""));
        emit changed();
      },
      true);
}

bool DesktopChannelVideoRoomPageModel::isVoice() const {
  return channel_ && channel_->type == models::ChannelType::voice;
}

QString DesktopChannelVideoRoomPageModel::channelName() const {
  return channel_ ? QString::fromStdString(channel_->name) : QString();
}

QString DesktopChannelVideoRoomPageModel::communityId() const {
  return channel_ ? QString::fromStdString(channel_->communityId) : QString();
}

// Gives the first kChannelPreviewCards attendees in the store's order; the rest are left out.
QVariantList DesktopChannelVideoRoomPageModel::cards() const {
  QVariantList out;
  for (std::size_t i = 0; i < users_.size() && i < kChannelPreviewCards; ++i)
    out.push_back(QVariantMap{{QStringLiteral("userId"), QString::fromStdString(users_[i].first)},
                              {QStringLiteral("microphoneOn"), users_[i].second}});
  return out;
}

void DesktopChannelVideoRoomPageModel::join() const {
  if (!container_ || channelId_.isEmpty()) return;
  // Tested before the opener is called: with a limit of 10, the tenth attendee fills the room and
  // the next one to join gets the refusal.
  if (attendeeCount() >= userLimitOf(channel_.get())) {
    showSceneRefusal(SceneRefusal::roomFull);
    return;
  }
  // The id is a parameter of the coroutine and not a capture, because the lambda object is gone at
  // the end of this statement while the coroutine may still be suspended. Parameters live in the
  // coroutine's own frame.
  [](std::string id) -> QCoro::Task<> {
    (void)co_await VideoRoomOpener::instance().openChannelVideoRoom(std::move(id), false, true);
  }(channelId_.toStdString());
}

// ---- the scene ----------------------------------------------------------------------------------------------

DesktopVideoRoomScene::DesktopVideoRoomScene(QQuickItem* parent)
    : QQuickItem(parent), container_(provider::Container::root()) {}

// The coordinator is deleted here, in the destructor's body, while the scene's members still
// exist. A scene in the full-screen page leaves the call's sounds playing, just as it starts no
// coordinator of its own.
DesktopVideoRoomScene::~DesktopVideoRoomScene() {
  delete coordinator_;
  if (!inFullScreenPage_ && container_)
    runLogging([] { return video_room::AppAudioPlayer::instance().avAudioStop(); }, "Stopping the call sounds");
}

void DesktopVideoRoomScene::setContainer(provider::Container* container) {
  container_ = container;
  watch();
}

void DesktopVideoRoomScene::setChannelId(const QString& id) {
  if (id == channelId_) return;
  channelId_ = id;
  // The kind is settled before the signal and before watch(), since watch() may start the
  // coordinator, which picks its profile by kind_.
  if (container_ && !id.isEmpty()) kind_ = resolveVideoRoomSceneKind(*container_, id.toStdString());
  emit channelIdChanged();
  watch();
}

void DesktopVideoRoomScene::componentComplete() {
  QQuickItem::componentComplete();
  startCoordinator();
}

// Called both from componentComplete() and at the end of watch(), because the container, the
// channel and the completion may come in any order; the last of them gets through the guard.
// Waiting for completion lets the initial values set in QML arrive first. The test of coordinator_
// keeps later watches from making a second one.
void DesktopVideoRoomScene::startCoordinator() {
  if (coordinator_ || inFullScreenPage_ || !container_ || channelId_.isEmpty() || !isComponentComplete()) return;
  VideoRoomSceneRequest request;
  request.channelId = channelId_;
  const auto info = container_->read(bl::callInfoProvider(channelId_.toStdString()));
  request.microphoneOn = info.microphoneOn;
  request.cameraOn = info.cameraOn;
  request.switchChannel = true;
  request.entryMode = routes::VideoRoomEntryMode::join;
  // A route's request replaces the device choices remembered for the channel. A missing
  // microphoneOn counts as on and a missing cameraOn as off. The keys and the words "incomingCall"
  // and "restore" are those CallRouteArguments writes, so both places must change together;
  // another word leaves the defaults.
  if (!routeRequest_.isEmpty()) {
    const QVariantMap& r = routeRequest_;
    request.microphoneOn = r.value(QStringLiteral("microphoneOn"), true).toBool();
    request.cameraOn = r.value(QStringLiteral("cameraOn"), false).toBool();
    if (r.value(QStringLiteral("source")).toString() == QStringLiteral("incomingCall"))
      request.source = routes::VideoRoomEntrySource::incomingCall;
    if (r.value(QStringLiteral("entryMode")).toString() == QStringLiteral("restore"))
      request.entryMode = routes::VideoRoomEntryMode::restore;
    if (const QString trace = r.value(QStringLiteral("traceId")).toString(); !trace.isEmpty()) request.traceId = trace;
  }
  const auto context = videoRoomSceneProfileOf(kind_).buildContext(*container_, request);
  coordinator_ = new VideoRoomLifecycleCoordinator(*container_, request, context, this);
}

// The four watches are dropped even when there is no container, so nothing keeps listening to a
// former one. Dropping cardsWatch_ also makes the preferences callback below open the cards again
// for the current channel.
void DesktopVideoRoomScene::watch() {
  stateWatch_ = {};
  prefsWatch_ = {};
  localWatch_ = {};
  cardsWatch_ = {};
  if (!container_) return;
  stateWatch_ = container_->listen(
      bl::videoRoomProvider,
      [this](const bl::VideoRoomState*, const bl::VideoRoomState& s) {
        halfScreen_ = s.halfScreen;
        hud_ = s.hudVisible;
        windowFullScreen_ = s.windowFullScreen;
        fullscreenId_ = s.fullscreen ? QString::fromStdString(s.fullscreen->id) : QString();
        fullscreenUserId_ = s.fullscreen ? QString::fromStdString(s.fullscreen->userId.value_or("")) : QString();
        // With no card in full screen the members count as shown; the card's own choice matters
        // only while there is one.
        showMembers_ = !s.fullscreen || s.fullscreen->showMembers;
        emit stateChanged();
      },
      true);
  prefsWatch_ = container_->listen(
      bl::userPrefsProvider,
      [this](const auto*, const provider::AsyncValue<bl::UserPrefsState>& prefs) {
        pushToTalkMode_ = pushToTalkModeOf(prefs);
        const bool videoOnly = prefs.valueOrNull() && (prefs.valueOrNull()->media.flags & kOnlyVideoMembersFlag) != 0;
        emit stateChanged();
        // The card list is opened again when the video-only choice flips, as the choice is part of
        // its key. The second test covers the first call after watch(), when the choice may be
        // unchanged but no list is open yet. Other preference changes leave the list alone.
        if (videoOnly != videoOnly_ || !cardsWatch_.active()) {
          videoOnly_ = videoOnly;
          followCards();
        }
      },
      true);
  localWatch_ = container_->listen(
      bl::currentCallSessionProvider,
      [this](const auto*, const bl::CallSessionState& s) {
        const QString participant = QString::fromStdString(s.localParticipantId.value_or(""));
        // The user is found by matching the local participant's id in the session's list, and
        // stays empty while that participant is not listed.
        QString user;
        for (const auto& p : s.participants)
          if (s.localParticipantId && p.id == *s.localParticipantId) user = QString::fromStdString(p.userId);
        // The session also changes for reasons that have nothing to do with the local user, such
        // as a device switch; those stop here and tell nothing.
        if (participant == localParticipantId_ && user == localUserId_) return;
        localParticipantId_ = participant;
        localUserId_ = user;
        emit stateChanged();
      },
      true);
  startCoordinator();
}

bool DesktopVideoRoomScene::halfScreen() const { return effectiveHalfScreen(halfScreen_, kind_); }

bool DesktopVideoRoomScene::stripShows() const {
  return singleBigViewShowsStrip(showMembers_, windowFullScreen_, halfScreen());
}

// Hands over the stored halfScreen_ together with the kind, where stripShows() uses the value
// already adjusted by effectiveHalfScreen().
bool DesktopVideoRoomScene::memberButtonShown() const {
  return showMemberButtonVisible(!fullscreenId_.isEmpty(), windowFullScreen_, halfScreen_, kind_);
}

void DesktopVideoRoomScene::setControlsPinned(bool pinned) {
  if (pinned == pinned_) return;
  pinned_ = pinned;
  emit stateChanged();
}

// Shows the controls while the pointer is inside and hides them when it leaves. While the controls
// are pinned the pointer has no say, so an open menu, for example, can hold them in place.
void DesktopVideoRoomScene::pointerInside(bool inside) {
  if (pinned_ || !container_) return;
  container_->notifier(bl::videoRoomProvider).toggleHud(inside);
}

bool DesktopVideoRoomScene::canSpeak() const { return container_ && canSpeakIn(*container_, channelId_); }

// Read from the store at the moment of asking, so a key press is judged by the mute as it is then.
bool DesktopVideoRoomScene::hostMuted() const {
  if (!container_) return false;
  return hostMutedIn(container_->read(currentAttendeesMapProvider),
                     container_->read(bl::currentLocalParticipantIdProvider));
}

void DesktopVideoRoomScene::handleF2KeyDown() {
  if (!container_) return;
  const bool active = container_->read(bl::currentCallSessionProvider).deviceState.pushToTalkActive;
  switch (pushToTalkPress(pushToTalkMode_, f2Held_, canSpeak(), hostMuted(), active)) {
    case PushToTalkPress::ignore:
      return;
    case PushToTalkPress::refuse:
      design::Toast::instance()->warning(noPermissionText(true));
      return;
    case PushToTalkPress::start:
      // Set only when talking starts, and before the command is sent: the key's automatic repeats
      // then come out as ignore.
      f2Held_ = true;
      startPushToTalk(*container_);
  }
}

void DesktopVideoRoomScene::handleF2KeyUp() {
  // A press that was refused or ignored never set f2Held_, so its release ends here without a stop
  // command.
  if (!container_ || !pushToTalkMode_ || !f2Held_) return;
  if (pushToTalkReleaseStops(pushToTalkMode_, f2Held_, canSpeak(), hostMuted())) stopPushToTalk(*container_);
  f2Held_ = false;
}

// The key holds both the conversation and the video-only choice, so a change of either needs a new
// watch in place of the old one. Each update rebuilds the whole list in the order the provider
// sorted it.
void DesktopVideoRoomScene::followCards() {
  cardsWatch_ = {};
  if (!container_ || channelId_.isEmpty()) return;
  bl::VideoCardKey key;
  key.dm = bl::dmChannelOf(channelId_.toStdString());
  key.videoEnabledMembers = videoOnly_;
  cardsWatch_ = container_->listen(
      bl::sortedVideoCardProvider(std::move(key)),
      [this](const auto*, const std::vector<bl::SortableVideoCard>& next) {
        cards_.clear();
        for (const auto& card : next)
          cards_.push_back(QVariantMap{{QStringLiteral("id"), QString::fromStdString(card.id)},
                                       {QStringLiteral("userId"), QString::fromStdString(card.userId)},
                                       {QStringLiteral("paused"), card.paused}});
        emit cardsChanged();
      },
      true);
}

// ---- the pages the router opens ----------------------------------------------------------------------------

namespace {

// Tries the route types from left to right and returns the request of the one the any holds, or
// nothing when none fits. The pointer form of any_cast gives null for another type instead of
// throwing, and it matches the exact type only, so a new call route must be added to the list at
// the call. Once out is filled, the remaining types are skipped.
template <class... Routes>
std::optional<VideoRoomSceneRequest> sceneRequestOf(const std::any& route) {
  std::optional<VideoRoomSceneRequest> out;
  ((out ? void() : [&] {
     if (const auto* r = std::any_cast<Routes>(&route)) out = r->sceneRequest();
   }()),
   ...);
  return out;
}

}  // namespace

// Reads the topmost route once, on construction, and does not follow the router afterwards. It
// must therefore be made while the call's own route is on top. With no router, no routes or a
// route of another kind, the values stay empty.
CallRouteArguments::CallRouteArguments(QObject* parent) : QObject(parent) {
  auto* router = utils::rootRouter();
  if (!router || router->configuration().empty()) return;
  const std::any& route = router->configuration().back().match.route;
  // The full-screen route carries no request for entering a call, so it gives just the channel and
  // the preview flag, and a missing flag counts as false.
  if (const auto* full = std::any_cast<routes::DesktopVideoRoomFullScreenPageRoute>(&route)) {
    values_ = {{QStringLiteral("channelId"), full->channelId},
               {QStringLiteral("preview"), full->preview.value_or(false)}};
    return;
  }
  const auto request = sceneRequestOf<routes::DirectMessageVideoRoomRoute, routes::GroupVideoRoomRoute,
                                      routes::ChannelVideoRoomRoute, routes::VideoRoomPageRoute>(route);
  if (!request) return;
  // An entry source other than an incoming call becomes an empty string, and an entry mode other
  // than restore becomes "join". The scene reads both back in startCoordinator().
  values_ = {{QStringLiteral("channelId"), request->channelId},
             {QStringLiteral("microphoneOn"), request->microphoneOn},
             {QStringLiteral("cameraOn"), request->cameraOn},
             {QStringLiteral("source"), request->source == routes::VideoRoomEntrySource::incomingCall
                                            ? QStringLiteral("incomingCall")
                                            : QString()},
             {QStringLiteral("entryMode"), request->entryMode == routes::VideoRoomEntryMode::restore
                                               ? QStringLiteral("restore")
                                               : QStringLiteral("join")},
             {QStringLiteral("traceId"), request->traceId.value_or(QString())}};
}

// ---- the control bar ----------------------------------------------------------------------------------------

DesktopVideoRoomControls::DesktopVideoRoomControls(QObject* parent)
    : QObject(parent), container_(provider::Container::root()) {}

DesktopVideoRoomControls::~DesktopVideoRoomControls() = default;

void DesktopVideoRoomControls::setContainer(provider::Container* container) {
  container_ = container;
  watch();
}

// changed() is emitted after watch() and not left to it, because with an empty id or no container
// watch() returns without telling anything.
void DesktopVideoRoomControls::setChannelId(const QString& id) {
  if (id == channelId_) return;
  channelId_ = id;
  watch();
  emit changed();
}

void DesktopVideoRoomControls::watch() {
  // Each watch made below has to be in this list. One left out would go on listening for the
  // former call after the id is emptied, since the function returns before replacing it.
  for (auto* w : {&sessionWatch_, &cameraWatch_, &attendeesWatch_, &permissionWatch_, &prefsWatch_,
                  &channelAttendeesWatch_, &pendingWatch_, &expandedWatch_, &dmWatch_})
    *w = {};
  if (!container_ || channelId_.isEmpty()) return;
  // The call may be left without hanging up from here on: its floating window follows the mini state.
  miniOverlayController().init(*container_);
  const std::string id = channelId_.toStdString();
  sessionWatch_ = container_->listen(
      bl::currentCallSessionProvider,
      [this](const auto*, const bl::CallSessionState& s) {
        microphoneOn_ = s.deviceState.microphoneEnabled;
        screenSharing_ = s.deviceState.screenShareEnabled;
        pushToTalkActive_ = s.deviceState.pushToTalkActive;
        emit changed();
      },
      true);
  cameraWatch_ = container_->listen(
      bl::currentMyCameraOnProvider,
      [this](const auto*, bool on) {
        cameraOn_ = on;
        emit changed();
      },
      true);
  attendeesWatch_ = container_->listen(
      currentAttendeesMapProvider,
      [this](const auto*, const std::optional<AttendeeMap>& map) {
        hostMuted_ = hostMutedIn(map, container_->read(bl::currentLocalParticipantIdProvider));
        emit changed();
      },
      true);
  permissionWatch_ = container_->listen(
      bl::permissionProvider(bl::PermissionKey{id, std::nullopt}),
      [this](const auto*, const std::uint64_t& bits) {
        permissions_ = bits;
        emit changed();
      },
      true);
  prefsWatch_ = container_->listen(
      bl::userPrefsProvider,
      [this](const auto*, const provider::AsyncValue<bl::UserPrefsState>& prefs) {
        // Until the preferences are loaded, the flags of a default UserMedia stand in for them.
        mediaFlags_ = prefs.valueOrNull() ? prefs.valueOrNull()->media.flags : models::UserMedia{}.flags;
        emit changed();
      },
      true);
  channelAttendeesWatch_ = container_->listen(
      bl::callAttendeesProvider(id),
      [this](const auto*, const bl::CallAttendeesState& s) {
        // People are counted, not connections: entries for users a, a and b and one without an id
        // give 2. The set takes care of the repeats, and inviteEnabled() compares the result with
        // the limit.
        std::set<std::string> ids;
        for (const auto& u : s.users)
          if (u.userId) ids.insert(*u.userId);
        distinctAttendees_ = static_cast<int>(ids.size());
        emit changed();
      },
      true);
  pendingWatch_ = container_->listen(
      bl::currentPendingCallsProvider,
      [this](const auto*, const video_room::PendingCalls& calls) {
        pendingCalls_ = static_cast<int>(calls.size());
        emit changed();
      },
      true);
  dmWatch_ = container_->listen(
      bl::dmProvider(id),
      [this](const auto*, const std::optional<models::DmChannelStruct>& dm) {
        dm_ = dm;
        emit changed();
      },
      true);
  expandedWatch_ = container_->listen(
      bl::desktopGroupMemberExpandedProvider,
      [this](const auto*, const bool& expanded) {
        memberPanelExpanded_ = expanded;
        emit changed();
      },
      true);
}

bool DesktopVideoRoomControls::canSpeak() const {
  return bl::PermissionSelector::hasPermission(bl::Permission::speak, permissions_);
}

bool DesktopVideoRoomControls::canStream() const {
  return bl::PermissionSelector::hasPermission(bl::Permission::stream, permissions_);
}

bool DesktopVideoRoomControls::inviteEnabled() const {
  const auto kind = static_cast<routes::VideoRoomSceneKind>(sceneKind_);
  const auto channel = bl::channelOf(channelId_.toStdString());
  return callInviteEnabled(distinctAttendees_, pendingCalls_, callInviteLimit(kind, channel.get()));
}

// The right to speak and the host's mute are checked first, then the system's permission, and only
// when turning on. A refusal at either point ends before the device is switched or the choice is
// stored. The choice goes to callInfoProvider, which startCoordinator() reads for the channel's
// next entry. The direction is fixed before the first wait, so a state change in between cannot
// turn it round.
void DesktopVideoRoomControls::switchMicrophone() {
  if (!container_) return;
  const bool turningOn = !microphoneOn_;
  if (!deviceSwitchAllowed(turningOn, canSpeak(), hostMuted_)) {
    design::Toast::instance()->warning(noPermissionText(true));
    return;
  }
  runLogging(
      [c = container_, id = channelId_.toStdString(), turningOn]() -> QCoro::Task<> {
        if (turningOn && !co_await SystemPermission::checkRoomPermission(SystemPermissionKind::microphone)) co_return;
        co_await c->notifier(video_room::videoRoomCommandServiceProvider).switchInputSource(std::nullopt, turningOn);
        c->notifier(bl::callInfoProvider(id)).updateState({.microphoneOn = turningOn});
        if (turningOn) co_await app::permissions::unmuteHeadphoneOnMicrophoneOn(id, *c);
      },
      "Switching the microphone");
}

// Follows the microphone's steps with the right to stream. The host's mute is passed as false
// because it applies to the microphone alone. The empty second argument of switchInputSource() is
// the microphone's place, as the empty first one is the camera's in switchMicrophone().
void DesktopVideoRoomControls::switchCamera() {
  if (!container_) return;
  const bool turningOn = !container_->read(bl::currentMyCameraOnProvider);
  if (!deviceSwitchAllowed(turningOn, canStream(), false)) {
    design::Toast::instance()->warning(noPermissionText(false));
    return;
  }
  runLogging(
      [c = container_, id = channelId_.toStdString(), turningOn]() -> QCoro::Task<> {
        if (turningOn && !co_await SystemPermission::checkRoomPermission(SystemPermissionKind::camera)) co_return;
        auto& commands = c->notifier(video_room::videoRoomCommandServiceProvider);
        co_await commands.switchInputSource(turningOn, std::nullopt);
        c->notifier(bl::callInfoProvider(id)).updateState({.cameraOn = turningOn});
      },
      "Switching the camera");
}

// The first name found wins: the channel's, then the conversation's own, then the recipient's
// display name. An unnamed conversation whose recipient is not in the store gives an empty title.
QString DesktopVideoRoomControls::title() const {
  const std::string id = channelId_.toStdString();
  if (const auto channel = bl::channelOf(id)) return QString::fromStdString(channel->name);
  const auto dm = bl::dmChannelOf(id);
  if (!dm) return {};
  if (dm->name && !dm->name->empty()) return QString::fromStdString(*dm->name);
  if (container_ && !dm->recipient.empty())
    if (const auto user = container_->read(bl::userProvider(dm->recipient))) return bl::displayName(*user);
  return {};
}

void DesktopVideoRoomControls::pushToTalkDown() {
  if (!container_) return;
  const bool active = pushToTalkActive_;
  // The button keeps no held flag of its own, so false is passed and a repeated press is stopped
  // by the active session instead.
  switch (pushToTalkPress(pushToTalkMode_, false, canSpeak(), hostMuted_, active)) {
    case PushToTalkPress::ignore:
      return;
    case PushToTalkPress::refuse:
      design::Toast::instance()->warning(noPermissionText(true));
      return;
    case PushToTalkPress::start:
      startPushToTalk(*container_);
  }
}

void DesktopVideoRoomControls::pushToTalkUp() {
  // True stands for the press this release belongs to; the mode, the right to speak and the host's
  // mute are still tested.
  if (!container_ || !pushToTalkReleaseStops(pushToTalkMode_, true, canSpeak(), hostMuted_)) return;
  stopPushToTalk(*container_);
}

void DesktopVideoRoomControls::toggleOnlyVideoMembers() {
  if (!container_) return;
  // Exclusive or flips this one bit and keeps the others, which matters because the whole flags
  // value is saved. mediaFlags_ itself changes when the preferences watch reports the new value.
  const std::int64_t next = mediaFlags_ ^ kOnlyVideoMembersFlag;
  runLogging(
      [c = container_, next] {
        return c->notifier(bl::userPrefsProvider)
            .userUpdateFields(nlohmann::ordered_json{{"media", {{"flags", next}}}});
      },
      "Saving the video-only choice");
}

void DesktopVideoRoomControls::toggleHalfScreen(bool halfScreen) {
  if (container_) container_->notifier(bl::videoRoomProvider).toggleHalfScreen(halfScreen);
}

void DesktopVideoRoomControls::invite() {
  if (!container_ || !inviteShown()) return;
  const auto kind = static_cast<routes::VideoRoomSceneKind>(sceneKind_);
  VideoRoomSceneRequest request;
  request.channelId = channelId_;
  const auto& profile = videoRoomSceneProfileOf(kind);
  auto context = profile.buildContext(*container_, request);
  // The context is copied into the task, as the local one ends with this function. The profile is
  // held by reference, so videoRoomSceneProfileOf() has to return one that outlives the task.
  runLogging([c = container_, &profile, context]() { return profile.openInvitePage(*c, context); },
             "Opening the call's invitation");
}

void DesktopVideoRoomControls::openVoiceSettings() {
  (void)webpc::settings::showUserSettingsDialog(webpc::settings::SettingsItemType::voiceSettings,
                                                webpc::settings::SettingsType::userSettings, channelId_);
}

// A channel takes precedence and leads to its member list; otherwise a recipient leads to that
// user's page. The empty string means there is nothing to open, and openTitleDetails() then does
// nothing.
QString callTitleDetailsLocation(const QString& channelId, const models::ChannelStruct* channel,
                                 const std::optional<std::string>& dmRecipient) {
  if (channel) {
    routes::HomeMemberListWindowRoute route;
    route.channelId = channelId;
    route.communityId = QString::fromStdString(channel->communityId);
    return route.location();
  }
  if (dmRecipient && !dmRecipient->empty()) {
    routes::VoicePersonalHomePageRoute route;
    route.channelId = channelId;
    route.userId = QString::fromStdString(*dmRecipient);
    return route.location();
  }
  return {};
}

// A group chat gets the page for adding friends to it. Another conversation cannot take more
// people, so it leads to creating a group. No conversation gives an empty string.
QString callInviteFriendsLocation(const QString& channelId, const std::optional<models::DmChannelStruct>& dm) {
  if (!dm) return {};
  if (dm->type == models::ChannelType::groupChat) {
    routes::GroupInviteFriendPageRoute route;
    route.channelId = channelId;
    return route.location();
  }
  return routes::GroupCreateWebRoute{}.location();
}

// Both are tested because watch() returns early on an empty id and leaves dm_ with the former
// conversation.
bool DesktopVideoRoomControls::conversationCall() const { return !channelId_.isEmpty() && dm_.has_value(); }

// Empty for a group chat, which has no single other person to show.
QString DesktopVideoRoomControls::recipientId() const {
  if (!dm_ || dm_->type == models::ChannelType::groupChat) return {};
  return QString::fromStdString(dm_->recipient);
}

QString DesktopVideoRoomControls::groupIcon() const {
  return groupCall() ? QString::fromStdString(dm_->icon.value_or(std::string())) : QString();
}

QStringList DesktopVideoRoomControls::groupAvatarMembers() const {
  QStringList out;
  if (groupCall() && dm_->avatarMembers)
    for (const auto& id : *dm_->avatarMembers) out << QString::fromStdString(id);
  return out;
}

void DesktopVideoRoomControls::inviteFriends() {
  const auto& dm = dm_;
  const QString location = callInviteFriendsLocation(channelId_, dm);
  auto* router = utils::rootRouter();
  // An empty location also covers a missing conversation, so dm can be dereferenced below this
  // line.
  if (!router || location.isEmpty()) return;
  if (dm->type == models::ChannelType::groupChat) {
    router->pushLocation(location);
    return;
  }
  routes::GroupCreateWebRoute route;
  // The other person of the conversation travels with the route as a one-entry list, since the
  // location has no place for it.
  route.extra = QStringList{QString::fromStdString(dm->recipient)};
  router->pushLocation(location, route.extraValue());
}

// The toggle belongs to a group call in half screen; a full-screen window hides it even if half
// screen is still set.
bool memberPanelToggleShown(routes::VideoRoomSceneKind kind, bool halfScreen, bool windowFullScreen) {
  return kind == routes::VideoRoomSceneKind::group && halfScreen && !windowFullScreen;
}

void DesktopVideoRoomControls::toggleMemberPanel() {
  // Only the store is written here. The member changes when expandedWatch_ reports the new value,
  // so other readers of the provider stay in step.
  if (container_) container_->notifier(bl::desktopGroupMemberExpandedProvider).set(!memberPanelExpanded_);
}

void DesktopVideoRoomControls::openTitleDetails() {
  const std::string id = channelId_.toStdString();
  const auto channel = bl::channelOf(id);
  std::optional<std::string> recipient;
  if (const auto dm = bl::dmChannelOf(id)) recipient = dm->recipient;
  const QString location = callTitleDetailsLocation(channelId_, channel.get(), recipient);
  auto* router = utils::rootRouter();
  if (router && !location.isEmpty()) router->pushLocation(location);
}

void DesktopVideoRoomControls::leavePage() {
  if (auto* router = utils::rootRouter()) router->pop();
}

// The argument is the present state, not the wanted one: true leaves the full-screen page by
// popping the top route, false pushes that page for the current channel.
void DesktopVideoRoomControls::toggleFullScreenPage(bool windowFullScreen) {
  if (windowFullScreen) {
    leavePage();
    return;
  }
  auto* router = utils::rootRouter();
  if (!router) return;
  routes::DesktopVideoRoomFullScreenPageRoute route;
  route.channelId = channelId_;
  router->pushLocation(route.location());
}

}  // namespace korvella::call
