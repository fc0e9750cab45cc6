// Mute and notification-level resolution over real preference stores.
#include <QtCore/QDateTime>

#include "business_layer/src/providers/preferences/message_notification_util.h"
#include "business_layer/src/providers/preferences/tests/prefs_test_support.h"
#include "business_layer/src/providers/preferences/user_channel_prefs.h"
#include "business_layer/src/providers/preferences/user_community_prefs.h"
#include "business_layer/src/providers/preferences/user_prefs.h"
#include "data_access_layer/src/models/system_time.h"

namespace korvella::bl {
namespace {

using models::MutePrefs;
using models::NotificationSettingType;
using testing::PrefsTest;

constexpr int64_t kServerNow = 1'900'000'000;  // seconds; far from the device's clock

QDateTime at(int64_t offsetSecs) { return QDateTime::fromSecsSinceEpoch(kServerNow + offsetSecs); }
// A mute with an end time but no duration, so the end time alone decides.
MutePrefs until(int64_t offsetSecs) { return MutePrefs{std::nullopt, at(offsetSecs)}; }

// Fixture with a fixed server time and one listed channel, c1, inside the category cat1. The
// helpers write straight into the preference stores, and `muted` and `level` ask the resolver
// about community g1.
class NotificationLevelTest : public PrefsTest {
 protected:
  void SetUp() override {
    PrefsTest::SetUp();
    // SystemTime is one shared instance, so the time set here would leak into other tests if
    // TearDown did not set it back to the device's clock.
    models::SystemTime::instance().updateServerTime(kServerNow);
    addChannel("c1", "g1", "cat1");
    // The category is itself a channel entry and has its preferences in the same per-channel
    // store.
    addChannel("cat1", "g1");
  }
  void TearDown() override {
    models::SystemTime::instance().updateServerTime(QDateTime::currentSecsSinceEpoch());
    PrefsTest::TearDown();
  }
  // Builds on default preferences and so replaces the whole record: a level set earlier for this
  // channel is lost. With nullopt the channel ends up without a mute.
  void channelMute(const std::string& id, std::optional<MutePrefs> mute) {
    container->notifier(userChannelPrefsProvider(id)).set(models::UserChannelPrefs{}.copyWith({}, mute));
  }
  void channelLevel(const std::string& id, NotificationSettingType level) {
    container->notifier(userChannelPrefsProvider(id)).set(models::UserChannelPrefs{}.copyWith(level));
  }
  // Also replaces the whole state. The default `mute` has no end time and therefore mutes nothing.
  void community(NotificationSettingType level, MutePrefs mute = {}) {
    UserCommunityPrefsState s;
    s.communityNotification = level;
    s.communityMute = mute;
    container->notifier(userCommunityPrefsProvider("g1")).set(s);
  }
  bool muted(const std::string& channelId) { return MessageNotificationUtil::isMuted(*container, "g1", channelId); }
  NotificationSettingType level(const std::string& channelId) {
    return MessageNotificationUtil::getFinalNotificationSettings(*container, "g1", channelId);
  }
};

// Offsets are seconds from the fixed server time: 60 is still running, -1 has just ended. Each row
// sets one scope and leaves the others empty, so a true result can come from that scope alone.
TEST_F(NotificationLevelTest, ChannelCategoryAndCommunityMutesCountByTheirEndTimeOnServerTime) {
  struct Case {
    const char* name;
    std::optional<MutePrefs> channel, category;
    MutePrefs community;
    const char* channelId;
    bool muted;
  };
  // Duration -1 without an end time: the channel path looks at the end time alone and reports not
  // muted.
  const MutePrefs untilUnmuted{std::chrono::seconds(-1), std::nullopt};
  const Case cases[] = {
      {"until in a minute", until(60), {}, {}, "c1", true},
      {"ended a second ago", until(-1), {}, {}, "c1", false},
      {"category until tomorrow", {}, until(86400), {}, "c1", true},
      {"community until tomorrow", {}, {}, until(86400), "c1", true},
      {"muted for good without end time does not mute a channel", untilUnmuted, {}, {}, "c1", false},
      {"unlisted channel skips the category", {}, until(86400), {}, "elsewhere", false},
      {"unlisted channel, community muted", {}, {}, until(86400), "elsewhere", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // All three scopes are written in each round, empty ones included, so no mute from the
    // previous row remains in the scopes being read.
    channelMute(c.channelId, c.channel);
    channelMute("cat1", c.category);
    community(NotificationSettingType::allMessage, c.community);
    EXPECT_EQ(muted(c.channelId), c.muted);
  }
}

// Levels are added from the widest scope to the narrowest, and each new one must override those
// set before it, which stay in place.
TEST_F(NotificationLevelTest, LevelComesFromTheChannelThenItsCategoryThenTheCommunity) {
  community(NotificationSettingType::allMessage);
  EXPECT_EQ(level("c1"), NotificationSettingType::allMessage);
  channelLevel("cat1", NotificationSettingType::onlyAtMentions);
  EXPECT_EQ(level("c1"), NotificationSettingType::onlyAtMentions);
  channelLevel("c1", NotificationSettingType::nothing);
  EXPECT_EQ(level("c1"), NotificationSettingType::nothing);
  // The category of a channel the list does not hold is not asked.
  community(NotificationSettingType::overwrite);
  // "elsewhere" was never added to the channel list, so the level of cat1 plays no part and the
  // community's value comes back unchanged.
  EXPECT_EQ(level("elsewhere"), NotificationSettingType::overwrite);
}

TEST_F(NotificationLevelTest, DirectMessageMuteComesFromTheAccountPreferences) {
  // The document has to be filled before loadPrefs() reads it. d1 has duration -1 and an end time
  // long past, yet counts as muted; d2 ends 60 seconds after the server time and is muted; d3
  // ended one second before it and is not.
  settings() = Json::parse(R"({"dm_mute": {
      "d1": {"duration": -1, "end_time": 100},
      "d2": {"duration": 60, "end_time": )" + std::to_string(kServerNow + 60) + R"(},
      "d3": {"duration": 60, "end_time": )" + std::to_string(kServerNow - 1) + R"(}}})");
  loadPrefs();
  EXPECT_TRUE(MessageNotificationUtil::isMuted(*container, std::nullopt, "d1"));
  EXPECT_TRUE(MessageNotificationUtil::isMuted(*container, std::nullopt, "d2"));
  EXPECT_FALSE(MessageNotificationUtil::isMuted(*container, std::nullopt, "d3"));
  // A conversation without an entry in dm_mute is not muted.
  EXPECT_FALSE(MessageNotificationUtil::isMuted(*container, std::nullopt, "unknown"));
}

}  // namespace
}  // namespace korvella::bl
