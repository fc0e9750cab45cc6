// The call state the handlers record, over user 42's real boxes.
#include <gtest/gtest.h>

#include "business_layer/src/providers/call/call_state.h"
#include "business_layer/src/global/global_selection.h"
#include "business_layer/src/global_events/global_event_records.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/im/tests/im_test_support.h"

namespace korvella::bl {
namespace {

// Leaving `video` out gives a user with the camera flag at 0; a second user() with the same id and
// another flag stands for an update of that user.
api::MediaUserStruct user(const std::string& id, int64_t video = 0) {
  api::MediaUserStruct u;
  u.userId = id;
  u.videoActive = video;
  return u;
}

// `active` is the service's media flag: 1 marks a running call even when no attendee is known.
models::ChannelPtr voiceChannel(const char* id, const char* community, int64_t active) {
  auto v = std::make_shared<models::ChannelStruct>();
  v->channelId = id;
  v->communityId = community;
  v->type = models::ChannelType::voice;
  v->mediaActive = active;
  return v;
}

class CallStateTest : public testing::ImTest {};

TEST_F(CallStateTest, RememberedCallOutlivesTheStoreAndClears) {
  container().notifier(offlineCallStateProvider("7002")).onMeetingMessage("880");
  // The write to the box needs time to finish. Without this wait the next container could read
  // before the call is stored.
  testing::settle(3);
  // A new container shares no provider state with the first one, so the value read from it can
  // only come from the box.
  provider::Container fresh;
  EXPECT_EQ(fresh.read(offlineCallStateProvider("7002")), (OfflineCall{true, "880"})) << "read back from the box";
  fresh.notifier(offlineCallStateProvider("7002")).clear();
  testing::settle(3);
  // A third container is needed to show that clear() reached the box too and did not merely change
  // what `fresh` holds in memory.
  provider::Container again;
  EXPECT_FALSE(again.read(offlineCallStateProvider("7002")).active);
}

TEST_F(CallStateTest, LastAttendeeOutEndsCallInfoAndRememberedCall) {
  auto& c = container();
  installCallStateLinks(c);
  // All three fields are set to non-default values, so the comparison with an empty CallInfoState
  // at the end proves a real reset.
  c.notifier(callInfoProvider("7002")).updateState({.ownerId = "7", .messageId = "880", .cameraOn = true});
  auto& attendees = c.notifier(callAttendeesProvider("7002"));
  attendees.addMediaUsers(user("7"));
  attendees.addMediaUsers(user("8"));
  attendees.addMediaUsers(user("7", 1));  // moves to the end with the new flags
  // User 7 was added twice but is listed once: the list went from [7, 8] to [8, 7], with the newer
  // flags on the moved entry.
  ASSERT_EQ(c.read(callAttendeesProvider("7002")).users.size(), 2u);
  EXPECT_EQ(c.read(callAttendeesProvider("7002")).users[0].userId, "8");
  EXPECT_EQ(c.read(callAttendeesProvider("7002")).users[1].videoActive, 1);
  EXPECT_TRUE(storeLinks().isDmInCall("7002")) << "a conversation with attendees has a running call";
  attendees.removeMediaUsers("7");
  // Nothing called onMeetingMessage here, so the remembered call came from the attendees joining.
  // It has to stay active while one of them, user 8, is left.
  EXPECT_TRUE(c.read(offlineCallStateProvider("7002")).active);
  // This removal empties the list, and that alone has to reset three separate records: the
  // remembered call, the call info and the attendees' own joined flag.
  attendees.removeMediaUsers("8");
  EXPECT_FALSE(storeLinks().isDmInCall("7002"));
  EXPECT_EQ(c.read(callInfoProvider("7002")), CallInfoState{});
  EXPECT_FALSE(c.read(callAttendeesProvider("7002")).joined);
}

// Without a message id the remembered call takes the call info's.
TEST_F(CallStateTest, RememberedCallTakesTheCallInfosMessage) {
  auto& c = container();
  // The call info has to be filled before onMeetingMessage runs, because the message id is taken
  // from it at that point.
  c.notifier(callInfoProvider("7003")).updateState({.messageId = "990"});
  c.notifier(offlineCallStateProvider("7003")).onMeetingMessage();
  EXPECT_EQ(c.read(offlineCallStateProvider("7003")), (OfflineCall{true, "990"}));
}

// The last one out of a community voice channel turns its activity flag off.
TEST_F(CallStateTest, LastAttendeeOutOfAVoiceChannelTurnsItsFlagOff) {
  auto& c = container();
  auto keep = c.listen(channelsProvider, [](const ChannelsMap*, const ChannelsMap&) {});
  // The channel record goes in before anyone joins: it is what marks 9100 as a voice channel, and
  // without it the join would be handled as a conversation's.
  korvella::testing::await(c.notifier(channelsProvider).updateChannels({voiceChannel("9100", "500", 1)}));
  c.notifier(callInfoProvider("9100")).updateState({.ownerId = "8"});
  c.notifier(callAttendeesProvider("9100")).addMediaUsers(user("8"));
  EXPECT_FALSE(c.read(offlineCallStateProvider("9100")).active) << "voice channels are not remembered";
  c.notifier(callAttendeesProvider("9100")).removeMediaUsers("8");
  // The removal is not awaited and the flag lives in the channel store, so the test polls for the
  // change. find() returns a pointer to the held channel pointer, hence the double dereference.
  testing::waitUntil([&] { return (*c.read(channelsProvider).find("9100"))->mediaActive == 0; });
  EXPECT_EQ((*c.read(channelsProvider).find("9100"))->mediaActive, 0);
  EXPECT_EQ(c.read(callInfoProvider("9100")), CallInfoState{});
}

// The service's list of who is in the call: users fill the attendees; an empty list clears them and the
// channel stops showing a call; a refusal or a dropped answer changes nothing.
TEST_F(CallStateTest, FetchedAttendeesFillOrClearAndFailuresChangeNothing) {
  // `attendees` holds the expected user ids in list order and `mediaActive` the flag expected on
  // the channel after the fetch.
  struct Case {
    const char* name;
    fake::Answer answer;
    std::vector<std::string> attendees;
    int64_t mediaActive;
  };
  // The second user has no video_active, so the parser is also tested on an entry with that field
  // missing.
  const Json listed = Json::array({Json{{"user_id", "7"}, {"video_active", 1}}, Json{{"user_id", "9"}}});
  // Each row starts with user 8 in the list and the flag at 1. "listed" expects 8, 7, 9: fetched
  // users are added after those already known, and 8 stays although the answer does not name it.
  // The last two rows differ in how they fail, one with a service error code and one with a body
  // that is not JSON, but expect the same untouched state.
  const std::vector<Case> cases = {
      {"listed", fake::Answer::ok(listed), {"8", "7", "9"}, 1},
      {"empty", fake::Answer::ok(Json::array()), {}, 0},
      {"refused", fake::Answer::fail(1001, "no"), {"8"}, 1},
      {"transport", fake::Answer::json("not json", 500), {"8"}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Dropping the earlier containers gives the row a new one, so attendees left by the previous
    // row cannot be mistaken for this row's result.
    containers.clear();
    auto& container = this->container();
    auto keep = container.listen(channelsProvider, [](const ChannelsMap*, const ChannelsMap&) {});
    korvella::testing::await(container.notifier(channelsProvider).updateChannels({voiceChannel("9100", "500", 1)}));
    container.notifier(callAttendeesProvider("9100")).addMediaUsers(user("8"));
    fx.answer("ChannelApi.mediaUsers", c.answer);
    // The log is cleared after the setup so that the count below covers the fetch alone. One
    // request is expected in the failing rows too, so a failure is not retried.
    fx.clearLog();
    korvella::testing::await(container.notifier(callAttendeesProvider("9100")).fetchMediaUsers());
    EXPECT_EQ(requestsTo("/v1/channels/9100/media/users").size(), 1u);
    std::vector<std::string> ids;
    for (const auto& u : container.read(callAttendeesProvider("9100")).users) ids.push_back(u.userId.value_or(""));
    EXPECT_EQ(ids, c.attendees);
    const auto* held = container.read(channelsProvider).find("9100");
    // find() gives null for an unknown channel, so the pointer is checked before it is read. An
    // empty attendee list must leave the channel in the store and change only its flag.
    ASSERT_TRUE(held);
    EXPECT_EQ((*held)->mediaActive, c.mediaActive);
    fx.clearScriptedAnswers();
  }
}

// A community voice channel shows a call with attendees or the service's flag; a conversation with attendees or
// a remembered call.
TEST(CallShown, VoiceChannelsFollowTheServiceFlagOthersTheRememberedCall) {
  models::ChannelStruct voice;
  voice.type = models::ChannelType::voice;
  voice.communityId = "500";
  // The records are built from each other so that they differ in one field at a time: `flagged` is
  // `voice` with the flag, and `text` is `flagged` with another type.
  models::ChannelStruct flagged = voice;
  flagged.mediaActive = 1;
  models::ChannelStruct text = flagged;
  text.type = models::ChannelType::text;
  struct Case {
    const char* name;
    const models::ChannelStruct* channel;
    bool attendees, remembered, shown;
  };
  // A null channel stands for a conversation, which has no community channel record. The first row
  // sets `remembered` for a voice channel and still expects false, since that source counts for
  // conversations alone.
  const Case cases[] = {
      {"voice, nobody, no flag", &voice, false, true, false},
      {"voice, flag only", &flagged, false, false, true},
      {"voice, attendees", &voice, true, false, true},
      {"text with the flag", &text, false, false, false},
      {"conversation, remembered", nullptr, false, true, true},
      {"conversation, attendees", nullptr, true, false, true},
      {"conversation, nothing", nullptr, false, false, false},
  };
  for (const auto& c : cases) EXPECT_EQ(callShown(c.channel, c.attendees, c.remembered), c.shown) << c.name;
}

// Once the communities are loaded, the selected community's flagged voice channels without known attendees are
// asked who is in; another community is asked when selected, a change of channel alone asks nothing.
TEST_F(CallStateTest, FetcherAsksForTheSelectedCommunitysRunningCalls) {
  auto& c = container();
  auto keep = c.listen(channelsProvider, [](const ChannelsMap*, const ChannelsMap&) {});
  // Of these four only 9201 qualifies while 500 is selected: 9202 has no flag, 9203 gets an
  // attendee below, and 9301 belongs to 600.
  korvella::testing::await(c.notifier(channelsProvider)
                               .updateChannels({voiceChannel("9201", "500", 1), voiceChannel("9202", "500", 0),
                                                voiceChannel("9203", "500", 1), voiceChannel("9301", "600", 1)}));
  c.notifier(callAttendeesProvider("9203")).addMediaUsers(user("8"));  // already known
  fx.answer("ChannelApi.mediaUsers", fake::Answer::ok(Json::array({Json{{"user_id", "7"}}})));
  // The second part is the community. The selection is made before the fetcher starts, so the
  // fetcher must use the value already there once it is allowed to ask.
  selectedCommunityAndChannel().setValue({QStringLiteral("c1"), QStringLiteral("500")});
  fx.clearLog();
  // The fetcher works as long as it is listened to; its int value is of no interest here.
  auto fetcher = c.listen(voiceChannelCallFetcherProvider, [](const int*, const int&) {});
  testing::settle(3);
  EXPECT_TRUE(fx.log().empty()) << "nothing before the communities are loaded";

  GlobalEvents::instance().fire<GlobalEventCommunitiesLoaded>();
  // The loopback answer can take a while on a loaded machine; the other requests would have gone out with it.
  testing::waitUntil([&] { return c.read(callAttendeesProvider("9201")).users.size() == 1; });
  // The extra turns give a wrong request for 9202 or 9203 time to reach the log before their
  // absence is checked.
  testing::settle(5);
  EXPECT_EQ(requestsTo("/v1/channels/9201/media/users").size(), 1u);
  EXPECT_TRUE(requestsTo("/v1/channels/9202/media/users").empty());
  EXPECT_TRUE(requestsTo("/v1/channels/9203/media/users").empty());
  ASSERT_EQ(c.read(callAttendeesProvider("9201")).users.size(), 1u);

  fx.clearLog();
  // The community stays 500 here and only the channel part changes. The next selection, "dm", has
  // no flagged voice channel, so it asks nothing either.
  selectedCommunityAndChannel().setValue({QStringLiteral("c2"), QStringLiteral("500")});
  selectedCommunityAndChannel().setValue({QStringLiteral("x"), QStringLiteral("dm")});
  testing::settle(3);
  EXPECT_TRUE(fx.log().empty());
  selectedCommunityAndChannel().setValue({QStringLiteral("c3"), QStringLiteral("600")});
  testing::waitUntil([&] { return !requestsTo("/v1/channels/9301/media/users").empty(); });
  EXPECT_EQ(requestsTo("/v1/channels/9301/media/users").size(), 1u);
  // The selection is shared outside the container and would carry over into the next test if it
  // were left at 600.
  selectedCommunityAndChannel().setValue({});
}

}  // namespace
}  // namespace korvella::bl
