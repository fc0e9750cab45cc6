/*
 * Takes a call from entry through joining to hang-up, and turns failures on the way into
 * user-facing text. A channel id is mapped to a scene profile (direct message, group or channel)
 * that supplies the context, the join info and the scene's own steps. The session then starts
 * through the command service, and a failed start can end in the same hang-up run that users and
 * the system trigger. That run snapshots the room and routes, plans phases from them and continues
 * past phases that report failure. State lives in the provider container, while navigation,
 * sounds, dialogs and the clock are reached through replaceable ports.
 */
#include "app/utils/call/video_room.h"

#include "app/components/dialogs/src/dialog_host.h"

#include <QtCore/QPointer>
#include <QtCore/QUrl>
#include <QtCore/QUrlQuery>

#include <QtCore/QDateTime>
#include <QtCore/QTimer>

#include <algorithm>
#include <set>

#include <qcoro/qcorotimer.h>

#include "app/routes/generated/app_routes.h"
#include "app/routes/src/navigation_helpers.h"
#include "app/utils/opening/channel_opener.h"
#include "app/utils/permissions/permissions.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/global/global_selection.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/call/audio_device_manager.h"
#include "business_layer/src/providers/call/current_room.h"
#include "business_layer/src/providers/call/video_room_state.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/community/permission_calculator.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/preferences/user_prefs.h"
#include "data_access_layer/src/api/channel_api.h"
#include "data_access_layer/src/api/message_api.h"
#include "data_access_layer/src/http/http_result.h"
#include "data_access_layer/src/http/http_setup.h"
#include "extensions/src/logger.h"
#include "kvl_design/src/components/toast/toast.h"
#include "provider/src/provider.h"
#include "report_sdk/src/report_sdk.h"
#include "data_access_layer/src/models/report_bodies.h"
#include "video_room/src/app_audio_player.h"
#include "router/src/page_kind.h"
#include "router/src/router.h"
#include "video_room/src/application/video_room_command_service.h"
#include "ws/src/network_flag.h"

namespace korvella::call {

// ---- Errors ----

int meetingErrorCodeValue(MeetingErrorCode code) {
  switch (code) {
    case MeetingErrorCode::roomFull: return 2417;
    case MeetingErrorCode::strangerMessageRestricted: return 2404;
    case MeetingErrorCode::callEnded: return 1002;
    case MeetingErrorCode::otherMembersInGroupCall: return 2418;
  }
  // Reached only for a value outside the enumerators above. 0 equals none of their codes, so it
  // cannot be mistaken for one of them.
  return 0;
}

// Inverse of meetingErrorCodeValue, found by trying each listed enumerator: 2417 gives roomFull,
// 5000 gives nullopt. A new enumerator has to be added to this list as well as to the switch
// above, otherwise its code is treated as unknown here.
std::optional<MeetingErrorCode> meetingErrorCodeFromCode(int code) {
  for (auto c : {MeetingErrorCode::roomFull, MeetingErrorCode::strangerMessageRestricted, MeetingErrorCode::callEnded,
                 MeetingErrorCode::otherMembersInGroupCall})
    if (meetingErrorCodeValue(c) == code) return c;
  return std::nullopt;
}

namespace {

// The phrases must be written in lower case, and the caller must lower-case the text first,
// because the comparison itself is case-sensitive.
bool containsAny(const QString& lower, std::initializer_list<const char*> phrases) {
  return std::any_of(phrases.begin(), phrases.end(),
                     [&](const char* p) { return lower.contains(QString::fromUtf8(p)); });
}

}  // namespace

// Picks the text by rethrowing the stored exception and letting the catch clauses sort it by type.
// The specific types have to stay ahead of std::exception, since the first matching clause wins. A
// clause that ends without returning drops through to the network error text at the bottom, and so
// does a null error, which throws nothing.
QString resolveErrorText(std::exception_ptr error) {
  const auto& t = l10n::tr();
  try {
    if (error) std::rethrow_exception(error);
  } catch (const dal::HttpBusinessError& e) {
    // An unknown code is folded into otherMembersInGroupCall, which has no case here, so both end
    // in the default. For example, 2417 reads as a full call, while 2418 and 9999 both give the
    // network error. The start-failure handler deals with 2418 separately, before it asks for this
    // text.
    switch (meetingErrorCodeFromCode(e.code).value_or(MeetingErrorCode::otherMembersInGroupCall)) {
      case MeetingErrorCode::roomFull: return t.msgListCallFull();
      case MeetingErrorCode::strangerMessageRestricted: return t.callStrangerRestricted();
      case MeetingErrorCode::callEnded: return t.callEnded();
      default: return t.connectivityNetworkError();
    }
  } catch (const CallFailure& e) {
    if (e.code == "chime_permission_denied") return t.callNoMediaAccess();
    if (e.code == "chime_no_network") return t.callCheckNetwork();
    if (e.code == "chime_call_ended_during_join") return t.callEnded();
    if (e.code == "chime_sdk_unavailable" || e.code == "chime_join_failed") return t.callJoinFailed();
    // Guesses from the message only once no known code has matched. Permission words are tested
    // before network words, so a message holding both is reported as missing media access.
    const QString lower = QString::fromStdString(e.message).toLower();
    if (containsAny(lower, {"permission", "authorized"})) return t.callNoMediaAccess();
    if (containsAny(lower, {"internet", "network"})) return t.callCheckNetwork();
    return t.callJoinFailed();
  } catch (const RoomError& e) {
    switch (e.kind) {
      case RoomErrorKind::roomFull: return t.msgListCallFull();
      case RoomErrorKind::noNet: return t.callCheckNetwork();
      case RoomErrorKind::failed: return t.callJoinFailed();
      case RoomErrorKind::other: break;
    }
    // Only RoomErrorKind::other gets here, as the three other kinds have returned. The phrases are
    // matched in lower case, which is why 'jsobject' is spelled that way.
    const QString lower = QString::fromUtf8(e.what()).toLower();
    if (containsAny(lower, {"cannot add new events after calling close", "cannot convert undefined or null to object",
                            "instance of 'jsobject'", "did not join the meeting", "chime_join_failed"}))
      return t.callJoinFailed();
  } catch (const std::exception& e) {
    const QString lower = QString::fromUtf8(e.what()).toLower();
    if (containsAny(lower, {"cannot add new events after calling close", "cannot convert undefined or null to object",
                            "instance of 'jsobject'", "did not join the meeting", "chime_join_failed"}))
      return t.callJoinFailed();
  } catch (...) {
  }
  // The fallback for a null error, a type with no clause of its own, and a RoomError or standard
  // exception whose text matched no phrase.
  return t.connectivityNetworkError();
}

// ---- Logger ----

void VideoRoomLogger::log(Level level, const std::string& key, const std::string& message, const Json& fields) {
  log(level, key, message, video_room::VideoRoomLogContext{}, fields);
}

void VideoRoomLogger::log(Level level, const std::string& key, const std::string& message,
                          const video_room::VideoRoomLogContext& context, const Json& fields) {
  // Fields that are not a JSON object, such as a null value, are replaced by an empty object, so
  // the formatter is handed an object whatever the caller passed.
  const std::string line =
      video_room::formatVideoRoomLine(key, context, fields.is_object() ? fields : Json::object(), message);
  switch (level) {
    case Level::debug: korvella::log::debug(line); break;
    case Level::info: korvella::log::info(line); break;
    case Level::warning: korvella::log::warning(line); break;
    case Level::error: korvella::log::error(line); break;
  }
}

// ---- The command service ----

namespace {

// A state store written before its first read would be built over the write; read it first.
template <class T>
void put(provider::Container& container, const provider::StateProvider<T>& store, T value) {
  container.read(store);
  container.notifier(store).set(std::move(value));
}

video_room::VideoRoomCommandService& commandService(provider::Container& container) {
  return container.notifier(video_room::videoRoomCommandServiceProvider);
}

}  // namespace

// ---- Closing notifier, overlay, minimised call ----

void exitMinimize(provider::Container& container) {
  container.notifier(bl::miniOverlayPageStateProvider).exitMinimize();
}

// Puts the session back to plain idle. Unlike the engineCleanup phase of a hang-up, it does not
// carry the recentLocalLeave stamp over into the idle state.
void resetVideoRoom(provider::Container& container) {
  container.notifier(bl::currentCallSessionProvider).update([](const bl::CallSessionState&) {
    return bl::CallSessionState::idle();
  });
  // The layout of the call that ended goes with it; the next call builds a fresh one.
  if (container.exists(bl::videoRoomProvider)) container.notifier(bl::videoRoomProvider).reset();
}

// Channels are looked up before direct messages, and an id found in neither list counts as a
// group. A crypto conversation is handled as a direct message, while a conversation of another
// type in the same list falls through to group. The channel test checks both that an entry was
// found and that its pointer is not null.
VideoRoomSceneKind resolveVideoRoomSceneKind(provider::Container& container, const std::string& channelId) {
  if (const models::ChannelPtr* channel = container.read(bl::channelsProvider).find(channelId); channel && *channel)
    return VideoRoomSceneKind::channel;
  if (const models::DmChannelStruct* dm = container.read(bl::dmsProvider).find(channelId);
      dm && (dm->type == models::ChannelType::directMessage || dm->type == models::ChannelType::crypto))
    return VideoRoomSceneKind::directMessage;
  return VideoRoomSceneKind::group;
}

// ---- Scene profiles ----

VideoRoomSceneContext VideoRoomSceneProfile::buildContext(provider::Container& container,
                                                       const VideoRoomSceneRequest& request) const {
  // Gathers what the scene needs into one context. The list entries are copied out instead of kept
  // as pointers into the providers' lists, because the context is later passed through coroutines
  // that suspend while those lists may change.
  const std::string id = request.channelId.toStdString();
  models::ChannelPtr channel;
  if (const models::ChannelPtr* found = container.read(bl::channelsProvider).find(id)) channel = *found;
  std::optional<models::DmChannelStruct> dm;
  // A channel scene never consults the direct message list, so its context carries no dm. For the
  // other scenes dm stays empty when the id is not listed.
  if (kind() != VideoRoomSceneKind::channel)
    if (const models::DmChannelStruct* found = container.read(bl::dmsProvider).find(id)) dm = *found;
  const std::string messageId = container.notifier(bl::callInfoProvider(id)).messageId();
  return makeVideoRoomSceneContext(kind(), request, std::move(channel), std::move(dm), messageId);
}

namespace {

const char* joinInfoMessage(VideoRoomSceneKind kind) {
  switch (kind) {
    case VideoRoomSceneKind::channel: return "resolve channel join info";
    case VideoRoomSceneKind::group: return "resolve group join info";
    case VideoRoomSceneKind::directMessage: break;
  }
  return "resolve direct message join info";
}

}  // namespace

// The context is taken by value so that it lives in the coroutine frame across the await, whereas
// the container is only referenced and must outlive the task. The dialing side creates the
// meeting; everyone else asks for attendee data for a meeting that is expected to exist.
QCoro::Task<chime::JoinInfo> VideoRoomSceneProfile::resolveJoinInfo(provider::Container& container,
                                                                 VideoRoomSceneContext context, bool cameraOn,
                                                                 bool microphoneOn) const {
  VideoRoomLogger::log(VideoRoomLogger::Level::info, "vr.scene.join_info_resolved", joinInfoMessage(kind()),
                       buildVideoRoomAppLogContext({.sceneContext = &context}),
                       Json{{"strategy", joinStrategyName(context.isDialing)}});
  const bl::CallEntryService& entry = container.read(bl::callEntryServiceProvider);
  if (context.isDialing) co_return co_await entry.createMeeting(cameraOn, context.channelId, microphoneOn);
  co_return co_await entry.createAttendees(context.channelId);
}

QCoro::Task<> VideoRoomSceneProfile::onLeave(provider::Container& container, VideoRoomSceneContext context,
                                          LeavingReason reason) const {
  co_await container.notifier(bl::callInfoProvider(context.channelId)).leaveCall(reason);
}

QCoro::Task<> DirectMessageVideoRoomSpec::onJoined(provider::Container& container, VideoRoomSceneContext context,
                                                   bool cameraOn, bool microphoneOn) const {
  const bl::CallMessageSyncService& sync = container.read(bl::callMessageSyncServiceProvider);
  // The dialer is marked as owner only after the call message went out. If sending throws,
  // markOwner is not reached, and VideoRoomSessionStarter::start logs the error while the call
  // itself goes on.
  if (context.isDialing) {
    co_await sync.sendOutgoingCallMessage(cameraOn, context.channelId, microphoneOn);
    sync.markOwner(context.channelId);
    co_return;
  }
  // The answering side starts the incoming call when the owner is unknown or is somebody else. If
  // the owner is the logged-in user, for instance when coming back to a call they placed, there is
  // nothing incoming to start.
  const std::optional<std::string> owner = container.read(bl::callInfoProvider(context.channelId)).ownerId;
  if (!owner || *owner != bl::loggedInUserId())
    sync.startIncomingDirectMessageCall(cameraOn, context.channelId, microphoneOn);
}

QCoro::Task<std::optional<LeavingReason>> DirectMessageVideoRoomSpec::resolveHangUpReason(
    provider::Container& container, VideoRoomSceneContext context) const {
  const std::optional<std::string> owner = container.read(bl::callInfoProvider(context.channelId)).ownerId;
  VideoRoomLogger::log(VideoRoomLogger::Level::info, "vr.scene.hangup_resolved", "resolve direct message hangup reason",
                       buildVideoRoomAppLogContext({.sceneContext = &context, .reason = LeavingReason::endCall}),
                       Json{{"isOwner", owner && *owner == bl::loggedInUserId()}});
  // Leaving a conversation of two always asks for endCall. The owner is read for the log line only
  // and does not change the result.
  co_return LeavingReason::endCall;
}

// Offers the choice between leaving and ending only to the owner of a call that has a message id
// and more than one participant. An owner with 2 participants gets both options; with 1
// participant the result is nullopt, because there is nobody to leave the call running for.
std::optional<std::vector<HangUpOption>> groupHangUpOptions(const std::string& callMessageId, int participantCount,
                                                            bool isOwner) {
  if (callMessageId.empty() || participantCount <= 1 || !isOwner) return std::nullopt;
  const auto& t = l10n::tr();
  return std::vector<HangUpOption>{{t.callLeaveGroupVoiceCall(), LeavingReason::hangUp},
                                   {t.callEndCall(), LeavingReason::endCall}};
}

std::optional<std::vector<HangUpOption>> GroupVideoRoomSpec::useHangUpOptions(
    provider::Container& container, const VideoRoomSceneContext& context) const {
  bl::CallInfo& info = container.notifier(bl::callInfoProvider(context.channelId));
  const std::optional<std::string> owner = container.read(bl::callInfoProvider(context.channelId)).ownerId;
  return groupHangUpOptions(info.messageId(), container.read(bl::currentCallParticipantCountProvider),
                            owner && *owner == bl::loggedInUserId());
}

QCoro::Task<std::optional<LeavingReason>> GroupVideoRoomSpec::resolveHangUpReason(
    provider::Container& container, VideoRoomSceneContext context) const {
  // Plain leaving is the default. It stays in force when no options apply, and also on the desktop
  // layout, where this function does not open the option sheet.
  LeavingReason reason = LeavingReason::hangUp;
  const auto options = useHangUpOptions(container, context);
  const VideoRoomPorts ports = videoRoomSeams();
  if (options && !options->empty() && !ports.desktopLayout()) {
    QStringList labels;
    for (const HangUpOption& o : *options) labels << o.label;
    const std::optional<int> chosen = co_await ports.askHangUpOption(labels);
    // A sheet closed without an answer, or an index outside the list, means the user changed their
    // mind. The nullopt makes userHangUp return false before any phase has run, so the call goes
    // on untouched.
    if (!chosen || *chosen < 0 || *chosen >= int(options->size())) co_return std::nullopt;
    reason = (*options)[std::size_t(*chosen)].value;
  }
  // Read after the sheet was answered, because people may have joined or left while it was open.
  // The logged count therefore describes the room at the moment of the decision.
  const int count = container.read(bl::currentCallParticipantCountProvider);
  const std::optional<std::string> owner = container.read(bl::callInfoProvider(context.channelId)).ownerId;
  VideoRoomLogger::log(VideoRoomLogger::Level::info, "vr.scene.hangup_resolved", "resolve group hangup reason",
                       buildVideoRoomAppLogContext({.sceneContext = &context, .participantCount = count, .reason = reason}),
                       Json{{"isOwner", owner && *owner == bl::loggedInUserId()}, {"showOptions", count > 1}});
  co_return reason;
}

namespace {
// Reads the shared ports directly and falls back to the root router, without building the full set
// of defaults that videoRoomSeams makes. The result may be null, so callers test it before
// pushing.
router::Router* invitationRouter() {
  const auto& ports = videoRoomPorts();
  return ports.router ? ports.router() : utils::rootRouter();
}
}  // namespace

std::function<void()> GroupVideoRoomSpec::onMessage(router::Router* router, const std::string& channelId) const {
  // The id is converted and stored now, so the callback does not depend on the caller's string.
  // The router is kept as a raw pointer and must outlive the callback.
  return [router, id = QString::fromStdString(channelId)] {
    if (!router) return;
    // The top page is popped before the chat is pushed, so that going back from the chat does not
    // return to that page.
    router->pop();
    routes::pushSingleTask(*router, routes::GroupChatMessageRoute{id});
  };
}

std::function<void()> DirectMessageVideoRoomSpec::onMessage(router::Router* router,
                                                            const std::string& channelId) const {
  return [router, id = QString::fromStdString(channelId)] {
    if (!router) return;
    router->pop();
    routes::pushSingleTask(*router, routes::DirectMessageRoute{id});
  };
}

QCoro::Task<> GroupVideoRoomSpec::openInvitePage(provider::Container& container,
                                                  VideoRoomSceneContext context) const {
  const std::string messageId = container.notifier(bl::callInfoProvider(context.channelId)).messageId();
  // Without a message id there is no announced call to invite people to, so the page is not opened
  // and the reason goes to the log.
  if (messageId.empty()) {
    VideoRoomLogger::warning("vr.scene.invite_opened", "skip invite page because messageId is empty",
                             Json{{"allowed", false}, {"target", "CreateGroupChatCallRoute"}});
    co_return;
  }
  VideoRoomLogger::info("vr.scene.invite_opened", "open invite page",
                        Json{{"allowed", true}, {"target", "CreateGroupChatCallRoute"}});
  // The task finishes only when the pushed page is done. Its result is discarded, as nothing here
  // depends on who was invited.
  if (router::Router* router = invitationRouter())
    (void)co_await router->push<QVariant>(
        routes::CreateGroupChatCallRoute{QString::fromStdString(context.channelId)}.location());
}

QCoro::Task<> ChannelVideoRoomSpec::openInvitePage(provider::Container&, VideoRoomSceneContext context) const {
  std::optional<QString> communityId;
  // The channel's own community takes precedence. The currently selected community is used only if
  // the context has no channel or the channel names no community, since the user may be looking at
  // a different community than the one the call belongs to.
  if (context.channel && !context.channel->communityId.empty())
    communityId = QString::fromStdString(context.channel->communityId);
  else
    communityId = bl::selectedCommunityAndChannel().value().communityId;
  if (!communityId || communityId->isEmpty()) {
    // Nowhere to invite to: say so in the log rather than open an invitation without a community.
    VideoRoomLogger::warning("vr.scene.invite_opened", "skip invite page because communityId is empty",
                             Json{{"allowed", false}, {"target", "CommunityInvitePageRoute"}});
    co_return;
  }
  VideoRoomLogger::info("vr.scene.invite_opened", "open invite page",
                        Json{{"allowed", true}, {"target", "CommunityInvitePageRoute"},
                             {"communityId", communityId->toStdString()}});
  routes::CommunityInvitePageRoute route{*communityId};
  route.channelId = QString::fromStdString(context.channelId);
  if (router::Router* router = invitationRouter()) (void)co_await router->push<QVariant>(route.location());
}

QCoro::Task<> GroupVideoRoomSpec::onJoined(provider::Container& container, VideoRoomSceneContext context,
                                           bool cameraOn, bool microphoneOn) const {
  // Only the dialer announces a group call; someone joining later must not send a second call
  // message. As with direct messages, ownership is marked once the message has been sent.
  if (!context.isDialing) co_return;
  co_await container.notifier(bl::callInfoProvider(context.channelId)).sendMessageCall(cameraOn, microphoneOn);
  container.read(bl::callMessageSyncServiceProvider).markOwner(context.channelId);
}

VideoRoomSceneBinding resolveVideoRoomSceneBinding(provider::Container& container,
                                                   const VideoRoomSceneRequest& request) {
  // The argument of value_or is evaluated in any case, so the scene is looked up even when
  // preferredScene decides the result. The binding keeps a pointer to the profile, which stays
  // valid because the profiles are function-local statics.
  const VideoRoomSceneKind kind =
      request.preferredScene.value_or(resolveVideoRoomSceneKind(container, request.channelId.toStdString()));
  const VideoRoomSceneProfile& profile = videoRoomSceneProfileOf(kind);
  return {&profile, profile.buildContext(container, request)};
}

void showSceneRefusal(SceneRefusal refusal) {
  const auto& t = l10n::tr();
  if (refusal == SceneRefusal::missingConnectPermission)
    videoRoomSeams().noticeDialog(t.callTips(), t.callNoConnectPermissionNotice(), true);
  else
    videoRoomSeams().noticeDialog(t.callPrompt(), t.msgListCallFull(), false);
}

QCoro::Task<bool> ChannelVideoRoomSpec::checkPreconditions(provider::Container& container,
                                                          std::string channelId) const {
  // The user's early answer only: the service itself refuses joins over the limit or without the right.
  if (!bl::PermissionCalculator::hasChannelPermission(channelId, bl::Permission::connect)) {
    VideoRoomLogger::warning("vr.scene.preconditions_checked", "scene preconditions checked",
                             Json{{"channelId", channelId}, {"allowed", false}, {"reason", "missing_connect_permission"}});
    showSceneRefusal(SceneRefusal::missingConnectPermission);
    co_return false;
  }
  const models::ChannelPtr* channel = container.read(bl::channelsProvider).find(channelId);
  // If the channel is not in the list its limit is unknown, so the check is skipped and the join
  // is allowed to proceed.
  if (channel && *channel) {
    const int64_t limit = userLimitOf(channel->get());
    const auto& users = container.read(bl::callAttendeesProvider(channelId)).users;
    const std::string me = bl::loggedInUserId();
    // Someone already listed in the call is let in even when it is full, because joining again
    // takes no extra place. With a limit of 10, a newcomer is accepted at 9 attendees and refused
    // at 10, while a listed attendee passes at 10.
    const bool inside = std::any_of(users.begin(), users.end(), [&](const auto& u) { return u.userId == me; });
    if (!inside && static_cast<int64_t>(users.size()) >= limit) {
      VideoRoomLogger::warning("vr.scene.preconditions_checked", "scene preconditions checked",
                               Json{{"channelId", channelId}, {"allowed", false}, {"reason", "room_full"},
                                    {"participantCount", users.size()}, {"userLimit", limit}});
      showSceneRefusal(SceneRefusal::roomFull);
      co_return false;
    }
  }
  VideoRoomLogger::info("vr.scene.preconditions_checked", "scene preconditions checked",
                        Json{{"channelId", channelId}, {"allowed", true}});
  co_return true;
}

// Each profile is created once, on first use, and lives until the program ends. Bindings and the
// join callback hold on to a profile by pointer or reference and rely on that lifetime, so these
// must not become temporaries.
const VideoRoomSceneProfile& videoRoomSceneProfileOf(VideoRoomSceneKind kind) {
  static const DirectMessageVideoRoomSpec dm;
  static const GroupVideoRoomSpec group;
  static const ChannelVideoRoomSpec channel;
  switch (kind) {
    case VideoRoomSceneKind::directMessage: return dm;
    case VideoRoomSceneKind::group: return group;
    case VideoRoomSceneKind::channel: break;
  }
  return channel;
}

bool canRestoreCurrentVideoRoomSession(const std::optional<std::string>& currentRoomId, VideoRoomEntryMode mode,
                                       std::optional<bl::CallLifecycleState> lifecycle, const std::string& channelId) {
  using L = bl::CallLifecycleState;
  // A session can be restored only if the entry asks for a restore, a current room exists, it is
  // the same channel and the lifecycle is known. Restoring channel B while the session is in A is
  // refused even though a call is running.
  if (mode != VideoRoomEntryMode::restore || !currentRoomId || *currentRoomId != channelId || !lifecycle) return false;
  return *lifecycle == L::preparing || *lifecycle == L::joining || *lifecycle == L::joined ||
         *lifecycle == L::reconnecting;
}

// ---- Ports ----

VideoRoomPorts& videoRoomPorts() {
  // One set for the whole process, returned by reference so that members can be replaced. Entries
  // left empty stay empty here; videoRoomSeams supplies the defaults.
  static VideoRoomPorts p;
  return p;
}

VideoRoomPorts videoRoomSeams() {
  // Works on a copy, so defaults are never written back into the shared set and a port replaced
  // later is seen by the next call. The price is that a caller holding an older copy keeps the
  // ports it started with.
  VideoRoomPorts p = videoRoomPorts();
  // The router has to be settled first: navigatorMounted, noticeDialog and askHangUpOption capture
  // p.router by value, and an empty std::function would throw when they called it.
  if (!p.router) p.router = [] { return utils::rootRouter(); };
  if (!p.navigatorMounted) p.navigatorMounted = [r = p.router] { return r() != nullptr; };
  if (!p.desktopLayout) p.desktopLayout = [] { return router::platform().isLandscape(); };
  // With this default the app counts as being in the foreground, so closing the call screen takes
  // the deferred path.
  if (!p.appResumed) p.appResumed = [] { return true; };
  if (!p.networkDown) p.networkDown = [] { return !ws::NetworkFlag::instance().connected(); };
  if (!p.warningToast) p.warningToast = [](const QString& text) { design::Toast::instance()->warning(text); };
  if (!p.openChannel)
    p.openChannel = [](std::string channelId, provider::Container& container) -> QCoro::Task<> {
      co_await opening::openChannel(std::move(channelId), container);
    };
  if (!p.clock) p.clock = video_room::CallClock::system();
  if (!p.noticeDialog)
    p.noticeDialog = [r = p.router](const QString& title, const QString& text, bool dismissible) {
      router::Router* router = r();
      if (!router) return;
      routes::ConfirmationDialogRoute dialog;
      dialog.title = title;
      dialog.subtitle = text;
      dialog.okText = l10n::tr().callGotIt();
      dialog.showCancel = false;
      dialog.dangerous = false;
      dialog.barrierDismissible = dismissible;
      dialog.autoPopWhenOk = true;
      router->pushLocation(dialog.location(), dialog.extraValue());
    };
  if (!p.playLeaveSound)
    p.playLeaveSound = [] {
      // The sound is started without being awaited, so leaving is not held up by playback. The
      // lambda has no captures, so the coroutine does not refer to the temporary closure after it
      // is gone.
      [] () -> QCoro::Task<> { co_await video_room::AppAudioPlayer::instance().playLeaveRoom(); }();
    };
  // Does nothing by default, but must be callable, since invoking an empty std::function throws.
  if (!p.consumeIncomingCallAlert) p.consumeIncomingCallAlert = [](const std::string&) {};
  if (!p.askHangUpOption)
    p.askHangUpOption = [r = p.router](QStringList labels) -> QCoro::Task<std::optional<int>> {
      QVariantList items;
      // Each item's value is its position in labels, so the sheet's answer can be used directly as
      // an index into the caller's options. The second of two labels comes back as 1.
      for (int i = 0; i < labels.size(); ++i)
        items.push_back(QVariantMap{{QStringLiteral("label"), labels[i]}, {QStringLiteral("value"), i}});
      components::DialogRouteOptions route;
      route.dialog = QVariantMap{
          {QStringLiteral("childSource"),
           QUrl(QStringLiteral("qrc:/qt-project.org/imports/Korvella/Chat/Group/OptionsSheet.qml"))},
          {QStringLiteral("childProperties"),
           QVariantMap{{QStringLiteral("options"), items}, {QStringLiteral("showHeader"), false}}},
          {QStringLiteral("width"), components::dialogWidth(components::DialogWidthType::small)},
          {QStringLiteral("showDialogClose"), false}};
      const std::optional<QVariant> answer = co_await components::showDialogRoute(std::move(route), r());
      // A sheet closed without a choice yields nullopt and not 0, because 0 would mean that the
      // first option was chosen.
      if (!answer || !answer->isValid()) co_return std::nullopt;
      co_return answer->toInt();
    };
  if (!p.showPermissionNotice)
    p.showPermissionNotice = [](QString text) -> QCoro::Task<> {
      co_await app::permissions::SystemPermissionAction::showPermissionDialog(app::permissions::Permission::microphone,
                                                                              text);
    };
  return p;
}

// ---- Hang-up ----

namespace {

HangupGuard& hangupGuard() {
  // A single guard shared by every container in the process, since two hang-ups for the same key
  // have to see each other wherever they were started.
  static HangupGuard guard;
  return guard;
}

std::optional<std::string> routeChannelOf(const router::StackEntry& entry) {
  const QString location = entry.match.state.matchedLocation;
  // Only call routes yield a value. "/video-room?channel-id=42" gives "42" and "/chat" gives
  // nullopt, while a call route without the parameter gives an empty string and so still counts as
  // a call route.
  if (!location.contains(QStringLiteral("/video-room"))) return std::nullopt;
  const QUrl url(location);
  return QUrlQuery(url).queryItemValue(QStringLiteral("channel-id")).toStdString();
}

// The call routes in the stack: any, and whether one of them is the target's.
std::pair<bool, bool> callRoutesFor(router::Router* router, const std::string& target) {
  // Both answers come from one pass over the whole stack, covered entries included. With a call
  // route for A in the stack and B as the target the result is {true, false}. Without a router
  // both are false.
  bool any = false, targets = false;
  if (!router) return {false, false};
  for (const auto& entry : router->configuration())
    if (const auto channel = routeChannelOf(entry)) {
      any = true;
      targets = targets || *channel == target;
    }
  return {any, targets};
}

// Screen changes asked for by a hang-up wait for the frame being drawn to finish.
void afterNextFrame(std::function<void()> fn) { QTimer::singleShot(0, std::move(fn)); }

void closeCallScreen(provider::Container& container, const VideoRoomPorts& p) {
  // Done before the router checks, so the minimised overlay goes away even when there is no router
  // or no call route to close.
  exitMinimize(container);
  router::Router* router = p.router();
  if (!router || !p.navigatorMounted() || !callRoutesFor(router, {}).first) return;
  // The pop may run on a later turn of the event loop, when the router could already be destroyed.
  // The QPointer then reads as null and the callback does nothing.
  auto pop = [r = QPointer<router::Router>(router)] {
    if (!r) return;
    // Pops only while the top entry is a call route. Home, room, room is reduced to home; home,
    // room, other page is left alone because the other page is on top. The empty check protects
    // back(), and canPop keeps the last page in place.
    while (r->canPop() && !r->configuration().empty() &&
           r->configuration().back().match.state.matchedLocation.contains(QStringLiteral("/video-room")))
      r->pop();
  };
  // When the app is not resumed the pop happens at once instead of being queued behind a frame.
  if (!p.appResumed())
    pop();
  else
    afterNextFrame(pop);
}

// Bundles references to locals in runHangUp's coroutine frame. This works because runHangUp awaits
// each phase before moving on, so a phase must not pass the run on to detached work.
struct HangupRun {
  provider::Container& container;
  const HangupRequest& request;
  const HangupSituation& situation;
  VideoRoomSceneKind kind;
  const VideoRoomPorts& ports;
  // Stamped first; the engine's leave must not lose it.
  mutable bl::RecentLocalLeave left;
};

// Carries out one phase and reports how it went. Errors from leaveCall and leaveRoom are caught
// and returned as failed, so the caller can continue with the next phase; an exception that
// escapes from here ends the phase loop instead.
QCoro::Task<PhaseResult> runPhase(const HangupRun& run, HangupPhase phase) {
  provider::Container& container = run.container;
  const HangupRequest& request = run.request;
  const std::string& target = request.targetChannelId;
  const bool current = run.situation.isCurrentRoom;
  switch (phase) {
    case HangupPhase::preValidation:
      co_return target.empty() ? PhaseResult::skipped(kSkipEmptyChannel) : PhaseResult::success();
    case HangupPhase::preCleanup: {
      // Marks when this device left which channel. engineCleanup writes run.left into the new idle
      // state, so preCleanup has to come first in the plan; otherwise the default, empty stamp
      // would be written there.
      run.left = {target, run.ports.clock->nowMs()};
      container.notifier(bl::currentCallSessionProvider).update([&](const bl::CallSessionState& s) {
        return s.copyWith({.recentLocalLeave = run.left});
      });
      dismissIncomingCallOverlay();
      if (current) {
        // The exists check avoids creating the room layout just to reset it.
        if (container.exists(bl::videoRoomProvider)) container.notifier(bl::videoRoomProvider).reset();
        // Silent clean-ups play no sound and show no toast. The same goes for a target that is not
        // the current room, as the user is not leaving the call they are in.
        if (request.source != HangupSource::silent) run.ports.playLeaveSound();
        const bool notice = request.source != HangupSource::silent && request.showCallEndedNotice;
        if (notice)
          run.ports.warningToast(run.kind == VideoRoomSceneKind::directMessage &&
                                         request.reason == LeavingReason::networkIssues
                                     ? l10n::tr().callEndedNetworkAbnormal()
                                     : l10n::tr().callEnded());
      }
      co_return PhaseResult::success();
    }
    case HangupPhase::stopScreenShare: {
      if (!current) co_return PhaseResult::skipped(kSkipNotCurrentRoom);
      // The command below toggles sharing, so it is sent only when the session says that a share
      // is running.
      if (!container.read(bl::currentCallSessionProvider).deviceState.screenShareEnabled)
        co_return PhaseResult::skipped(kSkipScreenShareInactive);
      try {
        co_await commandService(container).toggleContentShare(l10n::tr().screenShareTakenOver().toStdString());
      } catch (const std::exception& e) {
        // A share that cannot be stopped is logged and the phase still succeeds, since leaving
        // matters more than ending the share neatly.
        VideoRoomLogger::warning("vr.leave.failed", "failed to stop screen share before leaving room",
                                 Json{{"error", e.what()}});
      }
      co_return PhaseResult::success();
    }
    case HangupPhase::apiCleanup: {
      // A displaced session does not send leaveCall. engineCleanup treats the same reason
      // specially too, passing false to leaveRoom.
      if (request.reason == LeavingReason::displace) {
        VideoRoomLogger::info("vr.leave.normalized", "skip api cleanup for displaced local session",
                              Json{{"channelId", target}});
        co_return PhaseResult::skipped(kSkipDisplaced);
      }
      // The reason sent may differ from the one requested, as it also depends on the scene and the
      // number of participants. Both are logged so that the adjustment can be traced.
      const LeavingReason told = normalizedLeaveReason(run.kind, request.reason, request.participantCount);
      VideoRoomLogger::info("vr.leave.normalized", "normalized leaving reason for api cleanup",
                            Json{{"channelId", target}, {"attendeesCount", request.participantCount},
                                 {"reason", static_cast<int>(told)}, {"originalReason", static_cast<int>(request.reason)}});
      std::exception_ptr failure;
      try {
        co_await container.notifier(bl::callInfoProvider(target)).leaveCall(told);
      } catch (...) {
        failure = std::current_exception();
      }
      if (!failure) co_return PhaseResult::success();
      VideoRoomLogger::error("vr.leave.failed", "api cleanup (onLeave) failed", Json{{"channelId", target}});
      co_return PhaseResult::failed(failure);
    }
    case HangupPhase::engineCleanup: {
      if (!current) co_return PhaseResult::skipped(kSkipNotCurrentRoom);
      std::exception_ptr failure;
      try {
        // A failure is kept and not thrown onwards at once, because the session has to be set to
        // idle below in either case.
        co_await commandService(container).leaveRoom(request.reason != LeavingReason::displace);
      } catch (...) {
        failure = std::current_exception();
      }
      // The session ends whatever the engine said: the device has left.
      container.notifier(bl::currentCallSessionProvider).update([&](const bl::CallSessionState&) {
        return bl::CallSessionState::idle().copyWith({.recentLocalLeave = run.left});
      });
      if (!failure) co_return PhaseResult::success();
      VideoRoomLogger::error("vr.leave.failed", "engine cleanup (leaveRoom) failed", Json{{"channelId", target}});
      co_return PhaseResult::failed(failure);
    }
    case HangupPhase::uiCleanup:
      // The skip decision uses the snapshot taken before the first phase, not the state that the
      // earlier phases have left behind.
      if (const auto skip = uiCleanupSkip(run.situation)) co_return PhaseResult::skipped(*skip);
      closeCallScreen(container, run.ports);
      VideoRoomLogger::info("vr.leave.completed", "ui cleanup completed", Json{{"channelId", target}});
      co_return PhaseResult::success();
    case HangupPhase::postCleanup:
      if (auto* sdk = report::ReportSdk::instance())
        sdk->reportEventDetached(std::string(models::kChannelMediaLeaveEvent), report::Json{{"channel_id", target}});
      // The key is still in flight during this second, so a repeated hang-up with the same key is
      // dropped instead of starting again. A closing flag raised earlier also stays up until the
      // wait is over. The wait uses the port's clock, so replacing that port changes it.
      co_await run.ports.clock->wait(std::chrono::seconds(1));
      co_return PhaseResult::success();
  }
  co_return PhaseResult::success();
}

QCoro::Task<> runHangUp(provider::Container& container, HangupRequest request) {
  // The request id identifies the hang-up if there is one, otherwise the channel does. Two
  // requests for one channel without ids therefore share a key, while two with different ids both
  // run.
  const std::string key = request.requestId.value_or(request.targetChannelId);
  HangupGuard& guard = hangupGuard();
  // The second caller returns at once and does not wait for the first run to finish. Its
  // completion therefore does not mean that the call has been torn down.
  if (guard.isInFlight(key)) {
    VideoRoomLogger::info("vr.leave.requested", "hangup skipped (idempotent guard)",
                          Json{{"channelId", request.targetChannelId}, {"reason", static_cast<int>(request.reason)},
                               {"dedupKey", key}});
    co_return;
  }
  // Must come before the first await. Otherwise another hang-up with the same key could get past
  // the check above while this one is suspended.
  guard.markInFlight(key);
  const VideoRoomPorts ports = videoRoomSeams();
  const std::string& target = request.targetChannelId;
  const std::optional<std::string> current = container.read(bl::currentRoomIdProvider);
  request.currentRoomId = current;
  // The current room has its own live participant count. For another channel, such as a call being
  // declined from outside, the number is taken from that channel's attendee list.
  request.participantCount = current && *current == target
                                 ? container.read(bl::currentCallParticipantCountProvider)
                                 : static_cast<int>(container.read(bl::callAttendeesProvider(target)).users.size());
  const auto [routes, targetsRoute] = callRoutesFor(ports.router(), target);
  // Taken once, before any phase runs. The phases clear the session and close screens, so testing
  // again later would make the target look like a room the user was never in.
  const HangupSituation situation{request.source, request.reason, current && *current == target, current.has_value(),
                                  routes, targetsRoute};
  const HangupPlan plan = planHangup(situation);
  const bool closing = plan.path != HangupPath::ordinary;
  VideoRoomLogger::info("vr.leave.requested", "hangup executor started",
                        Json{{"currentRoomId", current ? Json(*current) : Json()}, {"targetChannelId", target},
                             {"source", hangupSourceName(request.source)}, {"reason", static_cast<int>(request.reason)},
                             {"showToast", request.showCallEndedNotice}});
  const HangupRun run{container, request, situation, resolveVideoRoomSceneKind(container, target), ports, {}};
  try {
    for (std::size_t i = 0; i < plan.phases.size(); ++i) {
      // The close paths hold the closing flag from the screen's closing to the end of the background phases.
      if (closing && plan.phases[i] == (plan.path == HangupPath::immediate ? HangupPhase::uiCleanup
                                                                           : HangupPhase::preValidation)) {
        ImmediateHangupClosingNotifier::begin();
        put(container, immediateHangupClosingProvider, true);
      }
      const PhaseResult result = co_await runPhase(run, plan.phases[i]);
      // A failed phase is only logged. If leaveCall fails, for example, the engine clean-up and
      // the closing of the screen still get their turn.
      if (result.kind == PhaseResultKind::failed)
        VideoRoomLogger::error("vr.leave.failed", "hangup phase failed, continuing remaining phases",
                               Json{{"failedPhase", hangupPhaseName(plan.phases[i])}});
    }
    VideoRoomLogger::info("vr.leave.completed", "hangup executor completed all phases", Json{{"channelId", target}});
  } catch (const std::exception& e) {
    // A standard exception that escapes a phase skips the remaining phases but not the steps
    // below, so the closing flag and the guard key are still released.
    VideoRoomLogger::error("vr.leave.failed", "hangup failed", Json{{"channelId", target}, {"error", e.what()}});
  }
  if (closing && ImmediateHangupClosingNotifier::closing()) {
    ImmediateHangupClosingNotifier::end();
    // The provider takes the flag's actual value after end() instead of a fixed false, so it keeps
    // showing true if the notifier still reports closing.
    put(container, immediateHangupClosingProvider, ImmediateHangupClosingNotifier::closing());
  }
  // Releases the key. If this were missed, later hang-ups with the same key would keep being
  // skipped as duplicates.
  guard.markCompleted(key);
}

}  // namespace

QCoro::Task<> HangupCoordinator::systemHangUp(provider::Container& container, HangupRequest request) {
  co_await runHangUp(container, std::move(request));
}

QCoro::Task<> HangupCoordinator::silentCleanup(provider::Container& container, HangupRequest request) {
  // Overrides whatever source the caller set, since it is the silent source that suppresses the
  // sound and the notice in preCleanup.
  request.source = HangupSource::silent;
  co_await runHangUp(container, std::move(request));
}

QCoro::Task<bool> HangupCoordinator::userHangUp(provider::Container& container, std::string channelId,
                                                std::optional<LeavingReason> reason) {
  HangupRequest request;
  request.targetChannelId = std::move(channelId);
  // A reason given by the caller skips the scene's own decision, and with it any option sheet.
  // Without one, the profile decides and may ask the user.
  if (reason) {
    request.reason = *reason;
  } else {
    VideoRoomSceneRequest scene;
    scene.channelId = QString::fromStdString(request.targetChannelId);
    const VideoRoomSceneBinding binding = resolveVideoRoomSceneBinding(container, scene);
    const std::optional<LeavingReason> resolved =
        co_await binding.profile->resolveHangUpReason(container, binding.context);
    if (!resolved) co_return false;
    request.reason = *resolved;
  }
  request.source = HangupSource::user;
  co_await runHangUp(container, std::move(request));
  // False is returned only when the user backed out of the choice. True means that the request was
  // handed on, even if the guard dropped it as a duplicate or a phase failed.
  co_return true;
}

HangupRequest failedStartHangup(const std::string& channelId) {
  HangupRequest r;
  r.targetChannelId = channelId;
  // Used when a start went wrong. The notice is off, so preCleanup shows no call-ended toast, and
  // onStartFailed decides whether a dialog is needed. The source is not silent, so the leave sound
  // still plays if the channel is already the current room.
  r.reason = LeavingReason::notificationEnd;
  r.source = HangupSource::system;
  r.showCallEndedNotice = false;
  return r;
}

// ---- Session start ----

std::function<bool(const std::string&, video_room::HostAction)> hostActionCheck(provider::Container& container,
                                                                                VideoRoomSceneKind kind,
                                                                                std::string channelId) {
  using video_room::HostAction;
  // Builds the check that decides whether another member's mute, deafen or other host command is
  // obeyed on this device. The answer is worked out on each call, so a change of permissions or
  // owner takes effect during the call.
  switch (kind) {
    case VideoRoomSceneKind::channel:
      return [channelId](const std::string& sender, HostAction action) {
        // Any action besides mute and deafen needs the admin permission. The mask test below
        // requires all the needed bits, not just one of them.
        const uint64_t needed = action == HostAction::mute     ? bl::PermissionX::muteMembers
                                : action == HostAction::deafen ? bl::PermissionX::deafenMembers
                                                               : bl::PermissionX::admin;
        return (bl::PermissionCalculator::computeChannelPermissionOf(channelId, sender) & needed) == needed;
      };
    case VideoRoomSceneKind::group:
      // Holds the container by reference, so the check must not be used after the container is
      // gone. Only the call's owner passes; an unknown owner or an empty sender is refused.
      return [&container, channelId](const std::string& sender, HostAction) {
        const std::optional<std::string> owner = container.read(bl::callInfoProvider(channelId)).ownerId;
        return owner && !sender.empty() && *owner == sender;
      };
    case VideoRoomSceneKind::directMessage: break;
  }
  // In a direct message neither side may command the other, so each host action is refused.
  return [](const std::string&, HostAction) { return false; };
}

std::string audioRouteCode(const bl::AudioDeviceState& audio, bool cameraOn, video_room::RoomType roomType) {
  using chime::ChimeAudioDeviceType;
  const auto code = [](ChimeAudioDeviceType t) { return std::to_string(static_cast<int>(t)); };
  // A connected Bluetooth or wired headset wins over a manual choice. Any other connected output
  // type does not count here and falls through to the override and then to the default.
  if (audio.hasOutputDevice && (audio.audioDeviceType == ChimeAudioDeviceType::bluetooth ||
                                audio.audioDeviceType == ChimeAudioDeviceType::wiredHeadset))
    return code(audio.audioDeviceType);
  if (audio.userManualOverride) return code(*audio.userManualOverride);
  // Without a headset or override, only a direct message with the camera off uses the earpiece. A
  // direct message with the camera on, or a group call with it off, uses the speaker.
  return code(cameraOn || roomType != video_room::RoomType::directMessage ? ChimeAudioDeviceType::builtInSpeaker
                                                                         : ChimeAudioDeviceType::builtInEarpiece);
}

QCoro::Task<> VideoRoomSessionStarter::start(provider::Container& container, VideoRoomSceneRequest request,
                                             VideoRoomSceneContext context, const VideoRoomSceneProfile& profile) {
  using Level = VideoRoomLogger::Level;
  const std::string channelId = context.channelId;
  // Started without waiting, so the sound overlaps with connecting and does not delay it.
  [] () -> QCoro::Task<> { co_await video_room::AppAudioPlayer::instance().playJoinRoom(); }();
  const bool pushToTalk =
      bl::UserPrefsSelector::audioInputMode(container.read(bl::userPrefsProvider)) == models::AudioInputMethod::hold;
  // With push-to-talk the microphone starts off whatever the request says, as it should open only
  // while the key is held.
  const bool microphoneOn = pushToTalk ? false : request.microphoneOn;
  const video_room::VideoRoomLogContext log =
      buildVideoRoomAppLogContext({.request = &request, .sceneContext = &context, .pushToTalk = pushToTalk});
  VideoRoomLogger::log(Level::info, "vr.session.initialize.started", "initialize video room session", log,
                       Json{{"maxPublishers", context.maxPublishers},
                            {"communityId", context.communityId ? Json(*context.communityId) : Json()}});
  // The call info gets the device state before connecting begins, so readers of that provider see
  // the intended state during the join.
  container.notifier(bl::callInfoProvider(channelId))
      .updateState(bl::CallInfoUpdate{.cameraOn = request.cameraOn, .microphoneOn = microphoneOn});

  video_room::VideoRoomStart start;
  start.roomId = channelId;
  start.roomType = context.roomType;
  // Without a trace id from the context, one is built from the channel and the current time in
  // milliseconds: channel 42 might give "42-1700000000000". Two attempts on one channel can thus
  // be told apart in the logs.
  start.traceId = context.traceId.value_or(channelId + "-" + std::to_string(QDateTime::currentMSecsSinceEpoch()));
  start.communityId = context.communityId;
  start.cameraOn = request.cameraOn;
  start.microphoneOn = microphoneOn;
  start.pushToTalk = pushToTalk;
  start.maxPublishers = context.maxPublishers;
  start.getCurrentUser = [] { return video_room::RoomMember{bl::loggedInUserId(), {}, {}}; };
  start.hostActionAllowed = hostActionCheck(container, context.kind, channelId);
  start.audioOutputRoute = audioRouteCode(container.read(bl::audioDeviceManagerProvider), request.cameraOn,
                                          context.roomType);
  provider::Container* c = &container;
  // The command service calls this at a time of its own choosing, so the context and the device
  // flags are copied into the closure. The container and the profile are not copied and must still
  // exist when it runs.
  start.resolveJoinInfo = [c, &profile, context, camera = request.cameraOn,
                           microphone = request.microphoneOn]() -> QCoro::Task<chime::JoinInfo> {
    co_return co_await profile.resolveJoinInfo(*c, context, camera, microphone);
  };
  std::exception_ptr failure;
  try {
    co_await commandService(container).initialize(std::move(start));
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    // The stored exception is rethrown locally just to read its text. One that is not a
    // std::exception keeps the placeholder.
    std::string what = "unknown error";
    try {
      std::rethrow_exception(failure);
    } catch (const std::exception& e) {
      what = e.what();
    } catch (...) {
    }
    VideoRoomLogger::log(Level::error, "vr.session.initialize.failed", "video room session initialization failed", log,
                         Json{{"error", what}});
    // Passes on the original exception with its type intact, because onStartFailed and
    // resolveErrorText choose their reaction by that type.
    std::rethrow_exception(failure);
  }
  VideoRoomLogger::log(Level::info, "vr.session.initialize.succeeded", "video room session initialized", log);
  // The user is already in the room at this point. An error while sending or syncing the call
  // message is therefore logged and not treated as a failed start, which would hang up a working
  // call.
  try {
    co_await profile.onJoined(container, context, request.cameraOn, microphoneOn);
  } catch (const std::exception& e) {
    VideoRoomLogger::log(Level::error, "vr.session.join.sync_failed", "joined room but failed to sync call message",
                         log, Json{{"error", e.what()}});
  }
}

// ---- Initialisation and its failures ----

namespace {

void hangUpDetached(provider::Container& container, const std::string& channelId) {
  // The pointer and the request are passed as parameters and not captured. Parameters are moved
  // into the coroutine frame, while captures would sit in a temporary closure that is destroyed
  // before the detached hang-up ends.
  [](provider::Container* c, HangupRequest r) -> QCoro::Task<> {
    co_await HangupCoordinator::systemHangUp(*c, std::move(r));
  }(&container, failedStartHangup(channelId));
}

QCoro::Task<> onStartFailed(provider::Container& container, std::exception_ptr error, std::string channelId) {
  const VideoRoomPorts p = videoRoomSeams();
  const auto& t = l10n::tr();
  std::optional<int> businessCode;
  bool endedDuringJoin = false;
  std::string what = "unknown error";
  // Rethrown once to collect what the branches below need: the business code, the
  // ended-during-join flag and a text for the log. The initial values remain for a type that no
  // clause recognises.
  try {
    std::rethrow_exception(error);
  } catch (const dal::HttpBusinessError& e) {
    businessCode = e.code;
    what = e.what();
  } catch (const CallFailure& e) {
    endedDuringJoin = e.code == "chime_call_ended_during_join";
    what = e.code + ": " + e.message;
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  VideoRoomLogger::error("vr.session.initialize.failed", "unable to enter video room",
                         Json{{"channelId", channelId}, {"error", what}});
  router::Router* router = p.router();
  const bool mounted = router && p.navigatorMounted();
  // Others are already in a group call, which is a question for the user and not an error. Only a
  // refusal leads to a hang-up.
  if (businessCode && meetingErrorCodeFromCode(*businessCode) == MeetingErrorCode::otherMembersInGroupCall) {
    if (!mounted) co_return;
    routes::ConfirmationSheetRoute sheet;
    sheet.subtitle = t.callOtherMembersJoin();
    sheet.okText = t.callJoin();
    sheet.showCancel = true;
    sheet.dangerous = false;
    sheet.barrierDismissible = true;
    auto pending = router->pushLocation(sheet.location(), sheet.extraValue());
    const QVariant answer = co_await pending->wait();
    // A sheet dismissed without an answer gives an invalid value and counts as a no, just like an
    // explicit false.
    if (!(answer.isValid() && answer.toBool())) co_await HangupCoordinator::systemHangUp(container, failedStartHangup(channelId));
    co_return;
  }
  // With no navigator there is nowhere to show a dialog, so the hang-up starts straight away and
  // is not awaited.
  if (!mounted) {
    hangUpDetached(container, channelId);
    co_return;
  }
  // The call was over before the join completed, so there is nothing for the user to confirm and
  // the clean-up runs without a dialog.
  if (endedDuringJoin) {
    co_await HangupCoordinator::systemHangUp(container, failedStartHangup(channelId));
    co_return;
  }
  routes::ConfirmationDialogRoute dialog;
  dialog.title = t.callPrompt();
  dialog.subtitle = resolveErrorText(error);
  dialog.okText = t.callGotIt();
  dialog.showCancel = false;
  dialog.dangerous = false;
  // The hang-up hangs on the OK button, so tapping beside the dialog must not close it; that would
  // leave the failed call without its clean-up.
  dialog.barrierDismissible = false;
  dialog.autoPopWhenOk = true;
  provider::Container* c = &container;
  // Runs when the user presses OK, long after this coroutine has finished. That is why the channel
  // id is copied and the container is held by pointer instead of through the local reference.
  dialog.extra = routes::OkAction([c, channelId]() -> QCoro::Task<void> {
    co_await HangupCoordinator::systemHangUp(*c, failedStartHangup(channelId));
  });
  router->pushLocation(dialog.location(), dialog.extraValue());
}

}  // namespace

namespace {

// The preference changes locally at once; its own send reports itself.
void saveMuteHeadphone(bl::UserPrefs* prefs, bool value) {
  // Pointer and value go in as parameters for the same lifetime reason as in hangUpDetached.
  // Errors are caught inside because nobody awaits this task and so nobody else could report them.
  [](bl::UserPrefs* p, bool v) -> QCoro::Task<> {
    try {
      const Json fields{{"media", Json{{"mute_headphone", v}}}};
      co_await p->userUpdateFields(fields);
    } catch (const std::exception& e) {
      log::warning(std::string("headphone preference not saved: ") + e.what());
    }
  }(prefs, value);
}

}  // namespace

bool muteHeadphone(provider::Container& container) {
  const auto& prefs = container.read(bl::userPrefsProvider);
  // Reads as not muted while the preferences have no value yet.
  return prefs.hasValue() && prefs.value().media.muteHeadphone;
}

QCoro::Task<> initializeVideoRoom(provider::Container& container, Json logContext, VideoRoomSceneRequest request,
                                  const VideoRoomSceneProfile& profile, std::function<bool()> mounted) {
  const std::string channelId = request.channelId.toStdString();
  // C++ does not allow co_await inside a catch handler, so the exception is stored here and
  // handled after the block.
  std::exception_ptr failure;
  try {
    co_await VideoRoomSessionStarter::start(container, request, profile.buildContext(container, request), profile);
    if (muteHeadphone(container)) {
      // Has its own try so that a refused headphone setting is only logged. In the outer handler
      // it would be treated as a failed start and could end a call that was joined successfully.
      try {
        co_await toggleMuteHeadphone(container, channelId, true);
      } catch (const std::exception& e) {
        Json fields = logContext;
        fields["error"] = e.what();
        VideoRoomLogger::error("vr.session.initialize.failed", "Failed to apply headphone mute setting on join",
                               fields);
      }
    }
    // The user may have left the call screen while the join was in progress. The call then carries
    // on minimised. An empty callback means that the caller does not track the screen, and nothing
    // is minimised.
    if (mounted && !mounted())
      container.notifier(bl::miniOverlayPageStateProvider).minimizing();
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) co_await onStartFailed(container, failure, channelId);
}

QCoro::Task<> toggleMuteHeadphone(provider::Container& container, std::optional<std::string> channelId, bool mute) {
  bl::UserPrefs* prefs = &container.notifier(bl::userPrefsProvider);
  // The preference changes first, so the interface responds at once. If the server then refuses,
  // the opposite value is saved: muting sets true, and a refusal sets it back to false.
  saveMuteHeadphone(prefs, mute);
  if (channelId) {
    const api::ChannelApi api(dal::dio());
    api::ChannelCapabilitiesBody body;
    body.audio = mute ? 0 : 3;
    std::exception_ptr refused;
    try {
      const auto result = co_await api.updateChannelCapabilities(*channelId, body);
      // A reply that arrived but reports failure is turned into an exception, so that it takes the
      // same rollback path as a request that failed outright.
      if (!result.status) throw dal::HttpBusinessError(result.message, result.code);
    } catch (...) {
      refused = std::current_exception();
    }
    if (refused) {
      saveMuteHeadphone(prefs, !mute);
      // Leaves before the engine is touched, so a refused change does not alter what is heard in
      // the running call.
      std::rethrow_exception(refused);
    }
  }
  // The engine is told only once the call is joined. Without a channel id the server step is
  // skipped, but the preference is still saved and a joined call still follows it.
  if (container.read(bl::currentCallSessionProvider).lifecycle == bl::CallLifecycleState::joined)
    co_await commandService(container).deafenMe(mute);
}

}  // namespace korvella::call
