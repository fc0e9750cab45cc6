// Media-room frames from the fake's socket over the real call state, channel
// and conversation stores and the real event bus, with the device clock and
// the room sounds replaced.
#include "business_layer/proto_gen/channel.pb.h"
#include "business_layer/src/providers/call/call_state.h"
#include "business_layer/src/providers/im/last_message_id.h"
#include "business_layer/src/providers/online_handler/handle_media_events.h"
#include "business_layer/src/providers/online_handler/room_sounds.h"
#include "business_layer/src/providers/online_handler/tests/event_test_support.h"
#include "tools/testing/log_capture.h"

namespace korvella::bl {
namespace {

using models::ChannelType;
using testing::Cmd;
using testing::HangUp;

// A fixed time in milliseconds makes leave ages exact, so the tests can tell 8000 ms from 8001 ms.
constexpr int64_t kNow = 1'800'000'000'000;

// A user of 0 and empty content are still set on the message, for events where the test has no use
// for them.
channel::MediaEventMessage mediaEvent(const std::string& event, int64_t room, int64_t user = 0,
                                      const std::string& content = "") {
  channel::MediaEventMessage m;
  m.set_event(event);
  m.set_channel_id(room);
  m.set_user_id(user);
  m.set_content(content);
  return m;
}

// Builds a session whose last leave lies ageMs before the fixed clock: 5000 gives kNow - 5000, and
// a negative age puts the leave in the future. The lifecycle defaults to joined, so the rule for
// sessions still joining does not interfere.
CallSessionState leftRecently(const std::string& room, int64_t ageMs,
                              std::optional<CallLifecycleState> lifecycle = CallLifecycleState::joined) {
  CallSessionState s;
  s.lifecycle = lifecycle.value_or(CallLifecycleState::idle);
  s.recentLocalLeave = RecentLocalLeave{room, kNow - ageMs};
  return s;
}

class MediaEventsTest : public testing::EventsTest {
 protected:
  void SetUp() override {
    EventsTest::SetUp();
    // The clock and sound hooks are shared by the whole process, so TearDown has to put the
    // defaults back.
    mediaEventClock() = [] { return kNow; };
    roomSounds().playJoinRoom = [this] { sounds.push_back("join"); };
    roomSounds().playLeaveRoom = [this] { sounds.push_back("leave"); };
    auto five = testing::community("5");
    // The channel is copied into a new struct so that mediaActive can start at 1; tests can then
    // see it drop to 0 when the room empties or is destroyed.
    auto voice = std::make_shared<models::ChannelStruct>(*testing::channel("5", "11", ChannelType::voice));
    voice->mediaActive = 1;
    five.channels = {testing::channel("5", "10"), models::ChannelPtr(voice)};
    start({five}, five.channels);
    // Conversation 70 is one-to-one and 71 is a group. They are added after start(), which opens
    // the conversation store.
    models::DmChannelStruct one;
    one.channelId = "70";
    one.type = ChannelType::directMessage;
    one.recipient = "8";
    models::DmChannelStruct group;
    group.channelId = "71";
    group.type = ChannelType::groupChat;
    c.notifier(dmsProvider).add(one);
    c.notifier(dmsProvider).add(group);
    settle();
    overlays = GlobalEvents::instance().listen<GlobalEventIMCallOverlay>(
        [this](const GlobalEventIMCallOverlay& e) { overlay.push_back(e); });
    owners =
        GlobalEvents::instance().listen<GlobalCallToastOwner>([this](const GlobalCallToastOwner&) { ++hostToasts; });
    moves = GlobalEvents::instance().listen<GlobalEventMoveMediaRoomMember>(
        [this](const GlobalEventMoveMediaRoomMember& e) { moved.push_back(e.channelId); });
  }
  // The listeners and the sound hooks capture this fixture, so all of them are detached before the
  // base class tears down.
  void TearDown() override {
    overlays.cancel();
    owners.cancel();
    moves.cancel();
    mediaEventClock() = [] { return QDateTime::currentMSecsSinceEpoch(); };
    roomSounds() = RoomSounds{};
    EventsTest::TearDown();
  }
  void session(CallSessionState s) {
    // The session is the room's source; one without a room keeps the room staged.
    c.notifier(currentCallSessionProvider).update([&](const CallSessionState& old) {
      CallSessionState next = s;
      // An empty room in the new session would otherwise wipe the room that setCurrentRoom has
      // just staged.
      if (next.roomId.empty()) next.roomId = old.roomId;
      return next;
    });
  }
  // Stages the room first because session() falls back on it. The records are cleared last, so
  // nothing caused by the staging counts towards the test. Overlays, moves, host toasts and
  // attendees are left as they are.
  void reset(std::optional<std::string> room, CallSessionState s = {}) {
    setCurrentRoom(std::move(room));
    session(std::move(s));
    sounds.clear();
    hungUp.clear();
  }
  std::vector<std::string> attendees(const std::string& room) {
    std::vector<std::string> out;
    for (const auto& u : c.read(callAttendeesProvider(room)).users) out.push_back(u.userId.value_or(""));
    return out;
  }

  std::vector<std::string> sounds;
  std::vector<GlobalEventIMCallOverlay> overlay;
  std::vector<std::string> moved;
  int hostToasts = 0;
  GlobalEventSubscription overlays, owners, moves;
};

// The recent leave silences the sound at 5 s but not at 9 s, and only for the room that was left.
// The sound is all that varies: the attendee is added in each case, even when the user is in
// another room.
TEST_F(MediaEventsTest, AJoinPlaysTheSoundOnlyForAnotherUserInMyRoomOutsideMyRecentLeave) {
  struct Case {
    const char* name;
    int64_t user;
    std::optional<std::string> current;
    CallSessionState session;
    bool sound;
  } cases[] = {
      {"me", 42, "71", {}, false},
      {"another user", 8, "71", {}, true},
      {"left 5 s ago", 8, "71", leftRecently("71", 5000), false},
      {"left 9 s ago", 8, "71", leftRecently("71", 9000), true},
      {"left another room", 8, "71", leftRecently("10", 5000), true},
      {"not my room", 8, "10", {}, false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    reset(k.current, k.session);
    // All cases join room 71, so the attendee from the previous one has to go for the size check
    // to hold.
    c.notifier(callAttendeesProvider("71")).clear();
    auto m = mediaEvent("joined", 71, k.user);
    // Only video is switched on, which must come out as 1 for video and 0 for audio.
    m.set_video_active(true);
    push(Cmd::mediaEventMessage, m);
    const auto& users = c.read(callAttendeesProvider("71")).users;
    ASSERT_EQ(users.size(), 1u);
    EXPECT_EQ(users[0].userId, std::to_string(k.user));
    EXPECT_EQ(users[0].videoActive, 1);
    EXPECT_EQ(users[0].audioActive, 0);
    EXPECT_EQ(sounds, k.sound ? std::vector<std::string>{"join"} : std::vector<std::string>{});
  }
}

TEST_F(MediaEventsTest, ALeaveSoundsInGroupAndVoiceRoomsAndAnEmptiedVoiceChannelGoesQuiet) {
  for (const char* room : {"70", "71", "11"}) {
    SCOPED_TRACE(room);
    reset(room);
    api::MediaUserStruct other;
    other.userId = "8";
    // Puts user 8 in the room first, so that the leave has somebody to remove and empties it.
    c.notifier(callAttendeesProvider(room)).addMediaUsers(other);
    push(Cmd::mediaEventMessage, mediaEvent("leaving", std::stoll(room), 8));
    EXPECT_TRUE(attendees(room).empty());
    // A one-to-one call makes no leave sound; the group 71 and the voice channel 11 do.
    const bool oneToOne = std::string(room) == "70";
    EXPECT_EQ(sounds, oneToOne ? std::vector<std::string>{} : std::vector<std::string>{"leave"});
  }
  // SetUp started this channel at 1, so the 0 comes from the last attendee leaving.
  EXPECT_EQ(held("11")->mediaActive, 0);
}

TEST_F(MediaEventsTest, ADestroyedEventIsIgnoredForARecentLeaveOrASessionStillJoining) {
  // Still joining, but with a participant present: such a session counts as active, so a destroyed
  // event for its room must not end it.
  CallSessionState joiningWithPeer;
  joiningWithPeer.lifecycle = CallLifecycleState::joining;
  joiningWithPeer.participants.push_back(video_room::CallParticipant{});
  joiningWithPeer.participants.back().id = "p1";
  CallSessionState preparing;
  preparing.lifecycle = CallLifecycleState::preparing;
  CallSessionState joined;
  joined.lifecycle = CallLifecycleState::joined;
  struct Case {
    const char* name;
    std::optional<std::string> current;
    CallSessionState session;
    std::optional<std::string> reason;
  } cases[] = {
      {"left 3 s ago", std::nullopt, leftRecently("11", 3000), "recent_local_leave_window"},
      {"left 8000 ms ago", std::nullopt, leftRecently("11", 8000), "recent_local_leave_window"},
      {"left 8001 ms ago", std::nullopt, leftRecently("11", 8001), std::nullopt},
      {"leave stamped ahead of now", std::nullopt, leftRecently("11", -1), std::nullopt},
      {"left another room", "11", leftRecently("10", 3000), std::nullopt},
      {"joining with a participant", "11", joiningWithPeer, "joining_with_active_session_signals"},
      {"preparing with nothing", "11", preparing, "recent_local_leave_window"},
      {"joining another room", "10", joiningWithPeer, std::nullopt},
      {"joined", "11", joined, std::nullopt},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    // The rule is called directly with room 11 as the destroyed one. The window includes its end,
    // so 8000 ms is ignored and 8001 ms is not, and a leave stamped 1 ms ahead does not count. A
    // preparing session without participants is ignored too, under the same reason text as the
    // window.
    EXPECT_EQ(resolveDestroyedIgnoreReason("11", k.current, kNow, k.session), k.reason);
  }

  korvella::testing::LogCapture logs;
  CallSessionState s = joiningWithPeer;
  s.localParticipantId = "local-1";
  s.externalMeetingId = "meet-9";
  // 12000 ms is outside the 8000 ms window, so the joining rule has to be what stops the event;
  // the log line must report the same figure.
  s.recentLocalLeave = RecentLocalLeave{"11", kNow - 12000};
  reset("11", s);
  api::MediaUserStruct other;
  other.userId = "8";
  c.notifier(callAttendeesProvider("11")).addMediaUsers(other);
  push(Cmd::mediaEventMessage, mediaEvent("destroyed", 11));
  // Ignoring means no trace at all in the room: no hang-up, and the attendee stays listed.
  EXPECT_TRUE(hungUp.empty());
  EXPECT_EQ(attendees("11"), std::vector<std::string>{"8"});
  EXPECT_TRUE(logs.contains(
      "[VideoRoom] Ignore destroyed event while current session is still joining. "
      "reason=joining_with_active_session_signals channelId=11 lifecycle=joining localParticipantId=local-1 "
      "externalMeetingId=meet-9 participantCount=1 recentLocalLeaveElapsedMs=12000"));
}

TEST_F(MediaEventsTest, AnAppliedDestroyedEventHangsUpAndClearsTheRoom) {
  // A joined session without a recent leave matches neither ignore rule, so the event takes
  // effect.
  CallSessionState joined;
  joined.lifecycle = CallLifecycleState::joined;
  reset("11", joined);
  api::MediaUserStruct other;
  other.userId = "8";
  c.notifier(callAttendeesProvider("11")).addMediaUsers(other);
  // Owner, message id and the offline call state are filled first; otherwise the checks for
  // cleared state would pass even if nothing had been cleared.
  c.notifier(callInfoProvider("11")).updateState({.ownerId = "8", .messageId = "555"});
  c.notifier(offlineCallStateProvider("11")).onMeetingMessage("555");
  push(Cmd::mediaEventMessage, mediaEvent("destroyed", 11));
  EXPECT_EQ(hungUp, (std::vector<HangUp>{{"11", LeavingReason::notificationEnd}}));
  EXPECT_TRUE(attendees("11").empty());
  EXPECT_EQ(c.read(callInfoProvider("11")), CallInfoState{});
  EXPECT_FALSE(c.read(offlineCallStateProvider("11")).active);
  EXPECT_EQ(held("11")->mediaActive, 0);
}

TEST_F(MediaEventsTest, InvitationsHostTipsAndMoves) {
  // For a user already in room 71, an invitation to it is dropped entirely, so its message id is
  // not stored either.
  reset("71");
  push(Cmd::mediaEventMessage, mediaEvent("inviting", 71, 8, R"({"message_id": 555})"));
  EXPECT_TRUE(overlay.empty()) << "already in that call";
  EXPECT_EQ(c.read(callInfoProvider("71")).messageId, "");

  // From another room the same invitation is shown. The numeric message_id in the JSON content
  // arrives as the string "555".
  reset("11");
  push(Cmd::mediaEventMessage, mediaEvent("inviting", 71, 8, R"({"message_id": 555})"));
  EXPECT_EQ(c.read(callInfoProvider("71")).messageId, "555");
  ASSERT_EQ(overlay.size(), 1u);
  EXPECT_EQ(overlay[0].callerId, "8");
  EXPECT_EQ(overlay[0].channelId, "71");
  EXPECT_EQ(overlay[0].messageId, "555");

  // The owner is stored whoever it is, but the toast fires when the new host is user 42. The
  // second event therefore changes the owner to 8 and leaves the count at 1.
  push(Cmd::mediaEventMessage, mediaEvent("owner", 11, 42));
  EXPECT_EQ(hostToasts, 1);
  EXPECT_EQ(c.read(callInfoProvider("11")).ownerId, "42");
  push(Cmd::mediaEventMessage, mediaEvent("owner", 11, 8));
  EXPECT_EQ(hostToasts, 1);
  EXPECT_EQ(c.read(callInfoProvider("11")).ownerId, "8");

  // Neither may show a toast: the first tip is for a room the user is not in, and the second has
  // an action other than ExpiresSoon.
  push(Cmd::mediaEventMessage, mediaEvent("tips", 71, 0, R"({"action": "ExpiresSoon"})"));
  push(Cmd::mediaEventMessage, mediaEvent("tips", 11, 0, R"({"action": "Closed"})"));
  EXPECT_TRUE(toasts.empty());
  push(Cmd::mediaEventMessage, mediaEvent("tips", 11, 0, R"({"action": "ExpiresSoon"})"));
  EXPECT_EQ(toasts, std::vector<QString>{"Call is about to expire"});

  // A move whose old and new channel are the same raises no event; changing the target to 12
  // raises one that carries the new channel.
  channel::MoveMediaRoomMember move;
  move.set_old_channel_id(11);
  move.set_new_channel_id(11);
  push(Cmd::moveMediaRoomMember, move);
  EXPECT_TRUE(moved.empty());
  move.set_new_channel_id(12);
  push(Cmd::moveMediaRoomMember, move);
  EXPECT_EQ(moved, std::vector<std::string>{"12"});
}

// An unsupported event name must be logged and otherwise ignored, even for the room the user is
// in.
TEST_F(MediaEventsTest, AnUnknownEventNameChangesNothing) {
  korvella::testing::LogCapture logs;
  reset("71");
  push(Cmd::mediaEventMessage, mediaEvent("exploded", 71, 8));
  EXPECT_TRUE(attendees("71").empty());
  EXPECT_TRUE(sounds.empty());
  // The colon after the event name is the full-width character, so the text has to match it
  // exactly.
  EXPECT_TRUE(logs.contains("handleMediaEventMessage: exploded："));
  // The expected text stops after the third supported name, so the check does not depend on the
  // rest of the list.
  EXPECT_TRUE(logs.contains("\"exploded\" is not one of the supported values: created, destroyed, joined"));
}

}  // namespace
}  // namespace korvella::bl
