// A channel's own side of a call over the loopback service: leaving and ending, the call message, the media
// report, and the entry into a meeting.
#include <gtest/gtest.h>

#include "business_layer/src/providers/call/call_state.h"
#include "business_layer/src/global_events/global_event_records.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/im/messages.h"
#include "business_layer/src/providers/im/tests/im_test_support.h"
#include "tools/testing/log_capture.h"

namespace korvella::bl {
namespace {

// The paths below spell out the same id, so the two must change together.
constexpr const char* kChannel = "70";

class CallInfoTest : public testing::ImTest {
 protected:
  // The subscriptions are let go before the base fixture's own teardown, so none is held past it.
  void TearDown() override {
    window = {};
    dmList = {};
    testing::ImTest::TearDown();
  }
  provider::Container& c() { return container(); }
  CallInfo& info() { return c().notifier(callInfoProvider(kChannel)); }
  // Makes the channel a conversation with user 7. Without this record the code under test treats
  // the channel as a community voice channel. The list is kept watched through `dmList`, so that
  // the record stays while the test runs.
  void conversation(models::ChannelType type) {
    models::DmChannelStruct dm;
    dm.channelId = kChannel;
    dm.recipient = "7";
    dm.type = type;
    dmList = c().listen(dmsProvider, [](const auto*, const auto&) {});
    c().notifier(dmsProvider).add(dm);
  }
  // A call message in the channel's window; `started` makes it a running call.
  models::MessagePtr callMessage(int64_t id, bool started) {
    // The window is subscribed to on the first call only; later messages go into the same one.
    if (!watching) {
      watching = true;
      window = c().listen(messagesProvider(kChannel), [](const auto*, const auto&) {});
    }
    fake::Json m{{"message_id", std::to_string(id)},
                 {"channel_id", kChannel},
                 {"author", {{"user_id", "7"}}},
                 {"content", ""},
                 {"type", 6}};
    if (started) m["call"] = fake::Json{{"started_at", "100"}};
    // Built from JSON through the same model a service answer uses, so the call data is parsed and
    // not set by hand. Using an id again replaces the message held under it.
    auto message = models::GetMessageResult::fromJson(m).toMessageData().message;
    c().notifier(messagesProvider(kChannel)).mutableCurrent().list[id] = message;
    return message;
  }
  models::MessagePtr held(int64_t id) { return c().read(messagesProvider(kChannel)).list.at(id); }
  // One path can serve several methods, so requests are told apart by method as well: a POST must
  // not be counted as an end.
  std::vector<fake::Request> requests(const QString& method, const QString& path) const {
    std::vector<fake::Request> out;
    for (const auto& r : requestsTo(path))
      if (r.method == method) out.push_back(r);
    return out;
  }
  provider::Subscription window, dmList;
  bool watching = false;
  // Ending a call goes to this v2 path, while creating a meeting posts to a v1 path that its own
  // test spells out.
  static const QString& meetings() {
    static const QString p = QStringLiteral("/v2/channels/70/meetings");
    return p;
  }
  static const QString& attendeesPath() {
    static const QString p = QStringLiteral("/v1/channels/70/attendees");
    return p;
  }
};

// Each reason's service steps and what stays of the call info.
TEST_F(CallInfoTest, LeaveCallTakesTheStepsOfItsReason) {
  struct Case {
    const char* name;
    LeavingReason reason;
    std::string messageId;
    bool endRequest, attendeesRequest;
    std::optional<std::string> ownerAfter;  // none: the record was cleared
  };
  // Only endCall asks the service to end the meeting, and it does so even with an empty message
  // id. Only hangUp and kicked ask it to remove the attendee. Both kinds of end clear the record,
  // while the other three keep it with an empty owner.
  const std::vector<Case> cases = {
      {"end with the call message", LeavingReason::endCall, "880", true, false, std::nullopt},
      {"end without a call message", LeavingReason::endCall, "", true, false, std::nullopt},
      {"notification end", LeavingReason::notificationEnd, "880", false, false, std::nullopt},
      {"hang up", LeavingReason::hangUp, "880", false, true, std::string()},
      {"kicked", LeavingReason::kicked, "880", false, true, std::string()},
      {"displaced", LeavingReason::displace, "880", false, false, std::string()},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    // Drops the previous case's container, so each case starts from call info as first built.
    containers.clear();
    // User 42 is the signed-in user, so this makes the test's own user the owner, which the admin
    // flag below depends on.
    info().updateState({.ownerId = "42", .messageId = k.messageId});
    api::MediaUserStruct me;
    me.userId = "42";
    c().notifier(callAttendeesProvider(kChannel)).addMediaUsers(me);
    // Requests made while setting up are forgotten, so the counts below belong to leaveCall alone.
    fx.clearLog();
    korvella::testing::await(info().leaveCall(k.reason));
    const auto ends = requests("DELETE", meetings());
    // Stops this test on a wrong count, because the first entry is read next.
    ASSERT_EQ(ends.size(), k.endRequest ? 1u : 0u);
    if (k.endRequest) {
      EXPECT_EQ(ends[0].queryValue("message_id").toStdString(), k.messageId);
      EXPECT_EQ(ends[0].queryValue("admin"), QStringLiteral("true")) << "the owner ends as admin";
    }
    EXPECT_EQ(requests("DELETE", attendeesPath()).size(), k.attendeesRequest ? 1u : 0u);
    if (k.ownerAfter) {
      // An owner of "" differs from none: the record was kept and its owner emptied, whereas a
      // cleared record equals a newly built one.
      EXPECT_EQ(c().read(callInfoProvider(kChannel)).ownerId, k.ownerAfter) << "an empty owner, not none";
      EXPECT_FALSE(info().isCallOwner());
      EXPECT_TRUE(c().read(callAttendeesProvider(kChannel)).users.empty()) << "the user left the attendees";
    } else {
      EXPECT_EQ(c().read(callInfoProvider(kChannel)), CallInfoState{});
    }
  }
}

TEST_F(CallInfoTest, AFailedAttendeesRemovalIsLoggedAndLeavingGoesOn) {
  korvella::testing::LogCapture logs;
  // The service refuses the removal. The owner must still be emptied, or the user would go on
  // counting as owner of a call already left.
  fx.answer("MessageApi.deleteAttendees", fake::Answer::fail(1001, "gone"));
  info().updateState({.ownerId = "42"});
  korvella::testing::await(info().leaveCall(LeavingReason::hangUp));
  EXPECT_TRUE(logs.contains("[leaveCall] deleteAttendees failed, continuing: "));
  EXPECT_EQ(c().read(callInfoProvider(kChannel)).ownerId, std::string());
}

// A refused end: a one-to-one call message gets the local end time, a group chat's stays open.
TEST_F(CallInfoTest, ARefusedEndWritesTheLocalEndOnlyInAOneToOneCall) {
  for (const auto type : {models::ChannelType::directMessage, models::ChannelType::groupChat}) {
    const bool oneToOne = type == models::ChannelType::directMessage;
    SCOPED_TRACE(oneToOne ? "one-to-one" : "group chat");
    containers.clear();
    conversation(type);
    callMessage(880, true);
    window = {};
    fx.answer("MessageApi.deleteMeeting", fake::Answer::fail(1001, "not yours"));
    korvella::testing::await(info().sendCallEnd("880", false));
    const auto call = held(880)->callData;
    ASSERT_TRUE(call);
    // Both sides are booleans: the end time must be present and not empty in the one-to-one round,
    // and missing or empty in the group round.
    EXPECT_EQ(call->endedAt.has_value() && !call->endedAt->empty(), oneToOne);
    // The scripted refusal is taken back, so it does not reach into the next round.
    fx.clearScriptedAnswers();
  }
}

TEST_F(CallInfoTest, MessageIdZeroFallsBackToTheLastRunningCallMessage) {
  callMessage(700, true);
  callMessage(701, true);
  // The id "0" counts as no id, so the answer comes from the window: of the running calls 700 and
  // 701, the later one.
  info().updateState({.messageId = "0"});
  EXPECT_EQ(info().messageId(), "701");
  callMessage(702, false);  // the newest call message never started: not a running call
  // The search looks at the newest call message only. As 702 never started, the answer is empty
  // and does not go back to 701.
  EXPECT_EQ(info().messageId(), "");
  // A real id is returned as stored, whatever the window holds.
  info().updateState({.messageId = "880"});
  EXPECT_EQ(info().messageId(), "880");
}

TEST_F(CallInfoTest, OnlyAChangedMediaFlagIsReported) {
  const QString path = QStringLiteral("/v1/channels/70/media/users/42");
  fx.clearLog();
  info().updateState({.cameraOn = false});  // as built
  // Nothing is expected to arrive, so there is no event to wait for; a few rounds give a wrong
  // request time to show up.
  testing::settle(5);
  EXPECT_TRUE(requestsTo(path).empty());
  info().updateState({.cameraOn = true});
  testing::waitUntil([&] { return !requestsTo(path).empty(); });
  const auto sent = requestsTo(path);
  ASSERT_EQ(sent.size(), 1u);
  // Only the camera changed, but the report carries both flags; audio is 1 because the microphone
  // is on in call info as first built. The screen flag is left out here and sent only by
  // updateScreenShare.
  EXPECT_EQ(sent[0].json()["video_active"], 1);
  EXPECT_EQ(sent[0].json()["audio_active"], 1);
  EXPECT_FALSE(sent[0].json().contains("screen_shared"));
  EXPECT_TRUE(korvella::testing::await(info().updateScreenShare(true)));
  EXPECT_EQ(requestsTo(path).back().json()["screen_shared"], 1);
}

TEST_F(CallInfoTest, CreatingAMeetingTakesItsCallMessage) {
  fx.clearLog();
  const api::JoinInfo joined =
      korvella::testing::await(c().read(callEntryServiceProvider).createMeeting(true, kChannel, false));
  const auto posts = requests("POST", QStringLiteral("/v1/channels/70/meetings"));
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].json(), (fake::Json{{"content", 3}}));
  const auto state = c().read(callInfoProvider(kChannel));
  // If the service gave no message id, "-" stands in. It cannot equal an id held in the call info,
  // so the check fails instead of passing on two empty values.
  EXPECT_EQ(state.messageId, joined.messageId.value_or("-"));
  EXPECT_TRUE(state.cameraOn);
  EXPECT_FALSE(state.microphoneOn);

  // Joining leaves the call info alone.
  info().clear();
  korvella::testing::await(c().read(callEntryServiceProvider).createAttendees(kChannel));
  EXPECT_EQ(requests("POST", attendeesPath()).size(), 1u);
  EXPECT_EQ(c().read(callInfoProvider(kChannel)), CallInfoState{});
}

// A conversation's caller creates the call message for the invited; a community voice channel has none.
TEST_F(CallInfoTest, SendMessageCallCreatesTheCallMessageOnlyInAConversation) {
  const QString path = QStringLiteral("/v1/channels/70/meeting-message");
  fx.clearLog();
  korvella::testing::await(info().sendMessageCall(true, false));
  EXPECT_TRUE(requestsTo(path).empty()) << "no conversation record: a voice channel";
  // The chosen camera state is kept even though no message is sent.
  EXPECT_TRUE(c().read(callInfoProvider(kChannel)).cameraOn);
  EXPECT_EQ(c().read(callInfoProvider(kChannel)).messageId, "");

  conversation(models::ChannelType::directMessage);
  // The pending call names user 7, the id expected in the request's user_ids.
  c().notifier(currentPendingCallsProvider).set({{"7", 1}});
  korvella::testing::await(c().read(callMessageSyncServiceProvider).sendOutgoingCallMessage(false, kChannel, true));
  const auto sent = requestsTo(path);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].json(), (fake::Json{{"user_ids", fake::Json::array({"7"})}, {"video", false}}));
  // The id comes from the service's answer, so a later end of this call can name its message.
  EXPECT_FALSE(c().read(callInfoProvider(kChannel)).messageId.empty());
  c().read(callMessageSyncServiceProvider).markOwner(kChannel);
  EXPECT_TRUE(info().isCallOwner());
}

// The call state outlives its watchers, not the user: sign-out lets it go.
TEST_F(CallInfoTest, SignOutDropsTheCallState) {
  info().updateState({.ownerId = "42", .messageId = "880"});
  api::MediaUserStruct me;
  me.userId = "42";
  c().notifier(callAttendeesProvider(kChannel)).addMediaUsers(me);
  // Nobody watches either provider at this point, so this flush would drop a state that lives only
  // as long as its watchers.
  c().flush();
  EXPECT_EQ(c().read(callInfoProvider(kChannel)).messageId, "880") << "kept while nobody watches";
  GlobalEvents::instance().fire<GlobalEventLogout>();
  // The sign-out event gets time to reach the providers before the second flush; the same read
  // that gave "880" must now give a newly built record.
  testing::settle(3);
  c().flush();
  EXPECT_EQ(c().read(callInfoProvider(kChannel)), CallInfoState{});
  EXPECT_TRUE(c().read(callAttendeesProvider(kChannel)).users.empty());
}

}  // namespace
}  // namespace korvella::bl
