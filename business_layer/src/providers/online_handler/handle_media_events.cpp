/*
 * Keeps attendee lists, call details and channel activity in step with the server's media events,
 * and passes on hang-ups, call overlays, toasts and sounds. One handler turns the event name into
 * a case and reads the room and user ids once for all cases. The end of a room is special: it is
 * first checked against the local call session, because such an event can arrive while the user is
 * just leaving or rejoining the same room. Clock and sounds are replaceable slots shared by the
 * whole process.
 */
#include "business_layer/src/providers/online_handler/handle_media_events.h"

#include <QtCore/QDateTime>

#include "business_layer/proto_gen/channel.pb.h"
#include "business_layer/src/global_events/global_event_records.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/models/push_notification.h"
#include "business_layer/src/providers/call/current_room.h"
#include "business_layer/src/providers/call/leaving_reason.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/online_handler/event_conversions.h"
#include "business_layer/src/providers/online_handler/media_event_content.h"
#include "business_layer/src/providers/online_handler/room_sounds.h"
#include "business_layer/src/utils/api_future.h"
#include "extensions/src/logger.h"

namespace korvella::bl {

namespace {

// Owns the work and its label, since the caller drops the task and returns. A failure ends in the
// log under that label.
QCoro::Task<> detachedMediaWork(QCoro::Task<> work, std::string what) {
  try {
    co_await std::move(work);
  } catch (const std::exception& e) {
    log::error(what + " failed: " + e.what());
  }
}

// Both ends of the window are included. A leave at 1000 seen at 1500 gives 500 ms, recent if the
// window is at least that long. A negative result, as after the clock was set back, is not recent.
bool withinRecentLeave(const std::optional<RecentLocalLeave>& leave, const std::string& roomId, int64_t nowMs) {
  if (!leave || leave->channelId != roomId) return false;
  const int64_t elapsed = nowMs - leave->atMs;
  return elapsed >= 0 && elapsed <= kRecentLocalLeaveWindowMs;
}

void setMediaInactive(provider::Container& c, const std::string& roomId) {
  (void)detachedMediaWork(c.notifier(channelsProvider)
                              .updateChannelWith(roomId,
                                                 [](const models::ChannelPtr& held) {
                                                   // The held record is shared, so a changed copy
                                                   // replaces it and whoever still has the old pointer
                                                   // sees no change.
                                                   auto next = std::make_shared<models::ChannelStruct>(*held);
                                                   next->mediaActive = 0;
                                                   return models::ChannelPtr(next);
                                                 }),
                          "mediaEventMessage");
}

// A slot without a sound stays silent; calling an empty std::function would throw.
void play(const std::function<void()>& sound) {
  if (sound) sound();
}

void onDestroyed(provider::Container& c, const std::string& room, const std::optional<std::string>& current) {
  const CallSessionState session = c.read(currentCallSessionProvider);
  const int64_t now = mediaEventClock()();
  // With a reason to ignore, nothing is hung up or cleared, and the session's details go to the
  // log instead.
  if (const auto reason = resolveDestroyedIgnoreReason(room, current, now, session)) {
    const std::string elapsed =
        session.recentLocalLeave ? std::to_string(now - session.recentLocalLeave->atMs) : std::string("null");
    log::warning("[VideoRoom] Ignore destroyed event while current session is still joining. reason=" + *reason +
                 " channelId=" + room + " lifecycle=" + video_room::name(session.lifecycle) + " localParticipantId=" +
                 session.localParticipantId.value_or("") + " externalMeetingId=" + session.externalMeetingId.value_or("") +
                 " participantCount=" + std::to_string(session.participants.size()) +
                 " recentLocalLeaveElapsedMs=" + elapsed);
    return;
  }
  // Sent for every room whose end is accepted, not just the current one, so the event carries the
  // room id.
  GlobalEventHangUp hangUp;
  hangUp.roomId = room;
  hangUp.reason = LeavingReason::notificationEnd;
  GlobalEvents::instance().fire(std::move(hangUp));
  // All three records are kept per room; clearing them keeps a later call in this room from
  // starting with old attendees or details.
  c.notifier(offlineCallStateProvider(room)).clear();
  c.notifier(callAttendeesProvider(room)).clear();
  c.notifier(callInfoProvider(room)).clear();
  setMediaInactive(c, room);
}

}  // namespace

// Milliseconds since the epoch. A replacement has to use the same unit and origin as the recorded
// time of the last leave, because the two are subtracted.
std::function<int64_t()>& mediaEventClock() {
  static std::function<int64_t()> clock = [] { return QDateTime::currentMSecsSinceEpoch(); };
  return clock;
}

RoomSounds& roomSounds() {
  static RoomSounds sounds;
  return sounds;
}

bool _isRecentlyLeft(provider::Ref& ref, const std::string& roomId) {
  return withinRecentLeave(ref.read(currentCallSessionProvider).recentLocalLeave, roomId, mediaEventClock()());
}

// Gives the reason to ignore the end of a room, or nothing when it should take effect. Time and
// session come in as parameters, so the result depends on the arguments alone.
std::optional<std::string> resolveDestroyedIgnoreReason(const std::string& roomId,
                                                        const std::optional<std::string>& currentRoomId, int64_t nowMs,
                                                        const CallSessionState& session) {
  // Checked first, whatever the current room or lifecycle: a leave made here moments ago is reason
  // enough.
  if (withinRecentLeave(session.recentLocalLeave, roomId, nowMs)) return "recent_local_leave_window";
  const bool settingUp =
      session.lifecycle == CallLifecycleState::preparing || session.lifecycle == CallLifecycleState::joining;
  // While the user is entering this very room, accepting the event would tear down the call being
  // set up. Once the session is past joining, the event takes effect.
  if (currentRoomId == roomId && settingUp) {
    const bool active =
        (session.localParticipantId && !session.localParticipantId->empty()) || !session.participants.empty();
    // Either text makes the caller ignore the event; they differ in the log alone. Without session
    // signals the text equals that of the first check.
    return active ? "joining_with_active_session_signals" : "recent_local_leave_window";
  }
  return std::nullopt;
}

void handleMediaEventMessage(provider::Ref& ref, const channel::MediaEventMessage& p) {
  log::info("handleMediaEventMessage: " + p.event() + "：" + p.content());
  const MediaEventName name = mediaEventNameFromText(p.event());
  const std::string room = event_conv::idText(p.channel_id());
  const std::string me = loggedInUserId();
  const std::optional<std::string> current = ref.read(currentRoomIdProvider);
  const std::string user = event_conv::idText(p.user_id());
  auto& c = ref.container();
  switch (name) {
    // These change nothing, so a name this code does not know is harmless to the stores.
    case MediaEventName::created:
    case MediaEventName::unknown:
      return;
    case MediaEventName::destroyed:
      onDestroyed(c, room, current);
      return;
    case MediaEventName::joined: {
      api::MediaUserStruct attendee;
      attendee.userId = user;
      attendee.videoActive = p.video_active() ? 1 : 0;
      attendee.audioActive = p.audio_active() ? 1 : 0;
      c.notifier(callAttendeesProvider(room)).addMediaUsers(attendee);
      // The attendee is recorded for any room, but the sound needs the current room and somebody
      // other than the user. Shortly after leaving, it is held back too.
      if (current == room && user != me && !_isRecentlyLeft(ref, room)) play(roomSounds().playJoinRoom);
      return;
    }
    case MediaEventName::leaving: {
      const bool isCurrent = current == room;
      c.notifier(callAttendeesProvider(room)).removeMediaUsers(user);
      // Read after the removal, so an empty list means the last attendee has gone. Only a voice
      // channel is then marked inactive.
      if (c.read(callAttendeesProvider(room)).users.empty()) {
        const auto* channel = c.read(channelsProvider).find(room);
        if (channel && (*channel)->type == models::ChannelType::voice) setMediaInactive(c, room);
      }
      // In a direct or encrypted conversation the leave sound is left out, unlike the join sound,
      // which has no such exception.
      const auto dm = ref.read(dmProvider(room));
      const bool isDirect =
          dm && (dm->type == models::ChannelType::directMessage || dm->type == models::ChannelType::crypto);
      if (user != me && isCurrent && !isDirect && !_isRecentlyLeft(ref, room)) play(roomSounds().playLeaveRoom);
      return;
    }
    case MediaEventName::owner:
      if (user == me) GlobalEvents::instance().fire(GlobalCallToastOwner{});
      c.notifier(callInfoProvider(room)).updateState({.ownerId = user});
      return;
    case MediaEventName::inviting: {
      // An invitation to the room the user is already in changes neither the call details nor the
      // screen.
      if (current == room) return;
      const auto content = models::MediaInvitingContent::fromJson(mediaContentObject(p.content()));
      // The overlay below gets the same message id, which ties both to one call message.
      c.notifier(callInfoProvider(room)).updateState({.messageId = content.messageId});
      GlobalEventIMCallOverlay overlay;
      overlay.callerId = user;
      overlay.channelId = room;
      overlay.messageId = content.messageId;
      GlobalEvents::instance().fire(std::move(overlay));
      return;
    }
    case MediaEventName::tips: {
      const auto content = models::MediaTipContent::fromJson(mediaContentObject(p.content()));
      // Other tips, and those for rooms the user is not in, are dropped. The toast function may be
      // unset, and then nothing is shown.
      if (content.action == models::MediaTipAction::expiresSoon && current == room)
        if (const auto& toast = toastFunc()) toast(l10n::tr().callAboutToExpire());
      return;
    }
  }
}

void handleMoveMediaRoomMember(const channel::MoveMediaRoomMember& p) {
  // A move to the same channel is no move. Otherwise the event names just the destination, not the
  // channel left.
  if (p.new_channel_id() == p.old_channel_id()) return;
  GlobalEventMoveMediaRoomMember event;
  event.channelId = event_conv::idText(p.new_channel_id());
  GlobalEvents::instance().fire(std::move(event));
}

}  // namespace korvella::bl
