// The community-wide call test over the real channel store, the audio route
// record's override and the enumerations' text forms.
#include <gtest/gtest.h>

#include "business_layer/src/providers/call/call_state.h"
#include "business_layer/src/providers/call/call_state_extensions.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/im/tests/im_test_support.h"

namespace korvella::bl {
namespace {

// The two sources of a call are set separately here: channel() gives the service's flag through
// mediaActive, join() fills the attendee list. A test can therefore show which of the two an
// answer came from.
class CommunityInCallTest : public testing::ImTest {
 protected:
  static models::ChannelPtr channel(std::string id, std::string community, models::ChannelType type,
                                    int64_t mediaActive = 0) {
    auto c = std::make_shared<models::ChannelStruct>();
    c->channelId = std::move(id);
    c->communityId = std::move(community);
    c->type = type;
    c->mediaActive = mediaActive;
    return c;
  }
  // The same user "8" joins whichever channel is named. The rule only asks whether a channel has
  // attendees, so who they are does not matter.
  void join(const std::string& channelId) {
    api::MediaUserStruct u;
    u.userId = "8";
    container().notifier(callAttendeesProvider(channelId)).addMediaUsers(u);
  }
};

TEST_F(CommunityInCallTest, OnlyVoiceChannelsOfTheCommunityCountAndTheAnswerFollowsTheChannels) {
  auto& c = container();
  // The static function is wrapped in a family because it takes a Ref: what it reads through the
  // ref becomes a dependency of the answer, so the answer can change when the channels or
  // attendees do.
  const provider::ProviderFamily<bool, std::string> inCall{
      "inCall", [](provider::Ref& ref, const std::string& id) { return CallStateExtensions::isCommunityInCall(id, ref); }};
  // The subscription keeps the answer for 500 alive between the reads, so the later steps test its
  // rebuilding and not a first computation.
  auto keep = c.listen(inCall("500"), [](const bool*, const bool&) {});
  EXPECT_FALSE(c.read(inCall("500")));  // no channels at all

  // A text channel's attendees and another community's voice call.
  korvella::testing::await(c.notifier(channelsProvider).updateChannels(
      {channel("t1", "500", models::ChannelType::text), channel("v9", "600", models::ChannelType::voice, 1)}));
  // Community 500 now has a text channel with an attendee, while the flagged voice channel v9
  // belongs to 600. Neither may make 500 true: the first has the wrong type, the second the wrong
  // community.
  join("t1");
  c.flush();
  EXPECT_FALSE(c.read(inCall("500")));

  // Only v2 is named here, yet the last check still needs v9, so updateChannels has to add to the
  // channels already held and not replace them.
  korvella::testing::await(c.notifier(channelsProvider).updateChannels({channel("v2", "500", models::ChannelType::voice)}));
  c.flush();
  // v2 is a voice channel of 500, but its flag is 0 and nobody has joined, so having a voice
  // channel is not enough.
  EXPECT_FALSE(c.read(inCall("500")));
  join("v2");
  c.flush();
  EXPECT_TRUE(c.read(inCall("500"))) << "follows the attendees";
  // Nobody joined v9; 600 is in a call by the service's flag alone.
  EXPECT_TRUE(c.read(inCall("600")));
}

// A voice channel by its attendees or the service's flag, anything else by its attendees or a remembered call;
// the watching form rebuilds, the reading forms agree with it.
TEST_F(CommunityInCallTest, IsInCallFollowsTheChannelKind) {
  auto& c = container();
  // The links have to be installed on this container first, since the storeLinks() answers below
  // are compared with what the container holds.
  installCallStateLinks(c);
  korvella::testing::await(c.notifier(channelsProvider).updateChannels(
      {channel("v1", "500", models::ChannelType::voice, 1), channel("v2", "500", models::ChannelType::voice)}));
  c.notifier(offlineCallStateProvider("v2")).onMeetingMessage("880");  // ignored for a voice channel
  // d1 and d2 get no channel record, which is what puts them under the conversation rule.
  c.notifier(offlineCallStateProvider("d1")).onMeetingMessage("881");
  const provider::ProviderFamily<bool, std::string> inCall{
      "inCall", [](provider::Ref& ref, const std::string& id) { return CallStateExtensions::isInCall(id, ref); }};
  struct Case {
    const char* id;
    bool inCall;
  };
  // v1 is true by its flag with nobody in it, and v2 stays false although message 880 was recorded
  // for it. d1 is true by the remembered call 881, and d2 has neither attendees nor a remembered
  // call.
  for (const Case& k : {Case{"v1", true}, Case{"v2", false}, Case{"d1", true}, Case{"d2", false}}) {
    EXPECT_EQ(c.read(inCall(k.id)), k.inCall) << k.id;
    EXPECT_EQ(storeLinks().isInCall(k.id), k.inCall) << k.id;
  }
  EXPECT_TRUE(storeLinks().isDmInCall("d1"));
  // d2 was false a moment ago. Listening before the join makes the next read depend on a rebuild.
  auto keep = c.listen(inCall("d2"), [](const bool*, const bool&) {});
  join("d2");
  c.flush();
  EXPECT_TRUE(c.read(inCall("d2"))) << "a conversation's attendees";
  EXPECT_TRUE(storeLinks().isDmInCall("d2"));
}

// The rail's form: every community at once, agreeing with the watching form for each.
TEST_F(CommunityInCallTest, AllCommunitiesAtOnceAgreeWithTheOneByOneRule) {
  auto& c = container();
  using T = models::ChannelType;
  // Keeps the channel map held for the whole test, because communitiesInCallNow takes a container
  // and is called without any subscription of its own.
  auto keep = c.listen(channelsProvider, [](const auto*, const auto&) {});
  korvella::testing::await(c.notifier(channelsProvider).updateChannels({
      channel("v1", "c1", T::voice, 1),  // the service's media flag
      channel("v2", "c2", T::voice),     // attendees below
      channel("v3", "c3", T::voice),     // quiet
      channel("t4", "c4", T::text, 1),   // a text channel's flag or attendees are not a community call
      channel("v6", "c1", T::voice, 1),  // a second call in c1
      channel("v7", "", T::voice, 1),    // no community
  }));
  join("v2");
  join("t4");
  c.flush();
  // c1 appears once although both v1 and v6 are running, since the result is a set. v7 is flagged
  // too, but its empty community id must not become an entry.
  EXPECT_EQ(CallStateExtensions::communitiesInCallNow(c), (std::unordered_set<std::string>{"c1", "c2"}));
  const provider::ProviderFamily<bool, std::string> inCall{
      "inCall", [](provider::Ref& ref, const std::string& id) { return CallStateExtensions::isCommunityInCall(id, ref); }};
  // c3 and c4 are in the list so that the two forms are also compared where the answer is false.
  for (const char* id : {"c1", "c2", "c3", "c4"})
    EXPECT_EQ(c.read(inCall(id)), CallStateExtensions::communitiesInCallNow(c).contains(id)) << id;
}

TEST(AudioDeviceStateTest, TheOverrideIsClearedByAFunctionAndKeptWhenOmitted) {
  const AudioDeviceState initial;
  EXPECT_EQ(initial.audioDeviceType, ChimeAudioDeviceType::builtInSpeaker);
  EXPECT_FALSE(initial.hasOutputDevice);
  // The override is passed as a function returning an optional, which leaves three distinct cases:
  // no function keeps the old value, a function with a value sets it, and a function returning an
  // empty optional clears it. A plain optional could not tell the first case from the last.
  const AudioDeviceState chosen = initial.copyWith(ChimeAudioDeviceType::bluetooth, true,
                                                   [] { return std::optional(ChimeAudioDeviceType::builtInEarpiece); });
  EXPECT_EQ(chosen.userManualOverride, ChimeAudioDeviceType::builtInEarpiece);
  // Only the device type is given, so the earpiece override chosen before has to survive the
  // change to the wired headset.
  EXPECT_EQ(chosen.copyWith(ChimeAudioDeviceType::wiredHeadset).userManualOverride,
            ChimeAudioDeviceType::builtInEarpiece);
  // For the first two arguments nullopt means "leave as it is", so this call changes nothing but
  // the override. The bluetooth type and the output flag checked below come from `chosen`.
  const AudioDeviceState cleared = chosen.copyWith(std::nullopt, std::nullopt, [] {
    return std::optional<ChimeAudioDeviceType>();
  });
  EXPECT_FALSE(cleared.userManualOverride);
  EXPECT_EQ(cleared.audioDeviceType, ChimeAudioDeviceType::bluetooth);
  EXPECT_TRUE(cleared.hasOutputDevice);
}

TEST(CallEnumsTest, TextFormsAndAMissingTipActionReadsClosed) {
  EXPECT_EQ(toString(RingtoneBaseRoute::speaker), "RingtoneBaseRoute.speaker");
  EXPECT_EQ(toString(RingtoneBaseRoute::earpiece), "RingtoneBaseRoute.earpiece");
  EXPECT_EQ(toString(models::MediaTipAction::expiresSoon), "MediaTipAction.expiresSoon");
  // An empty object stands for a tip whose action is missing; it must still parse, and read as
  // closed.
  EXPECT_EQ(models::MediaTipContent::fromJson(Json::object()).action, models::MediaTipAction::closed);
  // The service's spelling starts with a capital and has no type prefix, unlike toString's
  // "MediaTipAction.expiresSoon". The two text forms are not interchangeable.
  EXPECT_EQ(models::MediaTipContent::fromJson(Json{{"action", "ExpiresSoon"}}).action,
            models::MediaTipAction::expiresSoon);
  EXPECT_EQ(models::MediaTipContent::fromJson(Json{{"action", "Expired"}}).action, models::MediaTipAction::expired);
}

}  // namespace
}  // namespace korvella::bl
