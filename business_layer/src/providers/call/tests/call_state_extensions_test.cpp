// The community-wide call test over the real channel store, the audio route
// record's override and the enumerations' text forms.
#include <gtest/gtest.h>

#include <set>

#include "business_layer/src/providers/badges/channels_show_control_util.h"
#include "business_layer/src/providers/call/call_state_extensions.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/im/tests/im_test_support.h"

namespace korvella::bl {
namespace {

class CommunityInCallTest : public testing::ImTest {
 protected:
  void TearDown() override {
    ChannelsShowControlUtil::isInCall = nullptr;
    testing::ImTest::TearDown();
  }
  static models::ChannelPtr channel(std::string id, std::string community, models::ChannelType type) {
    auto c = std::make_shared<models::ChannelStruct>();
    c->channelId = std::move(id);
    c->communityId = std::move(community);
    c->type = type;
    return c;
  }
  std::set<std::string> calls;
};

TEST_F(CommunityInCallTest, OnlyVoiceChannelsOfTheCommunityCountAndTheAnswerFollowsTheChannels) {
  ChannelsShowControlUtil::isInCall = [this](const std::string& id) { return calls.contains(id); };
  auto& c = container();
  const provider::ProviderFamily<bool, std::string> inCall{
      "inCall", [](provider::Ref& ref, const std::string& id) { return CallStateExtensions::isCommunityInCall(id, ref); }};
  auto keep = c.listen(inCall("500"), [](const bool*, const bool&) {});
  EXPECT_FALSE(c.read(inCall("500")));  // no channels at all

  calls = {"t1", "v9"};  // a text channel's call and another community's voice call
  korvella::testing::await(c.notifier(channelsProvider).updateChannels(
      {channel("t1", "500", models::ChannelType::text), channel("v9", "600", models::ChannelType::voice)}));
  c.flush();
  EXPECT_FALSE(c.read(inCall("500")));

  calls.insert("v2");
  korvella::testing::await(c.notifier(channelsProvider).updateChannels({channel("v2", "500", models::ChannelType::voice)}));
  c.flush();
  EXPECT_TRUE(c.read(inCall("500")));
  EXPECT_TRUE(c.read(inCall("600")));
}

TEST(AudioDeviceStateTest, TheOverrideIsClearedByAFunctionAndKeptWhenOmitted) {
  const AudioDeviceState initial;
  EXPECT_EQ(initial.audioDeviceType, ChimeAudioDeviceType::builtInSpeaker);
  EXPECT_FALSE(initial.hasOutputDevice);
  const AudioDeviceState chosen = initial.copyWith(ChimeAudioDeviceType::bluetooth, true,
                                                   [] { return std::optional(ChimeAudioDeviceType::builtInEarpiece); });
  EXPECT_EQ(chosen.userManualOverride, ChimeAudioDeviceType::builtInEarpiece);
  EXPECT_EQ(chosen.copyWith(ChimeAudioDeviceType::wiredHeadset).userManualOverride,
            ChimeAudioDeviceType::builtInEarpiece);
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
  EXPECT_EQ(models::MediaTipContent::fromJson(Json::object()).action, models::MediaTipAction::closed);
  EXPECT_EQ(models::MediaTipContent::fromJson(Json{{"action", "ExpiresSoon"}}).action,
            models::MediaTipAction::expiresSoon);
  EXPECT_EQ(models::MediaTipContent::fromJson(Json{{"action", "Expired"}}).action, models::MediaTipAction::expired);
}

}  // namespace
}  // namespace korvella::bl
