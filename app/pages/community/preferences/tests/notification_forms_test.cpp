// The notification forms against the loopback service's settings document, a real database and the
// preference stores.
#include "app/pages/community/preferences/notification_forms.h"
#include "app/pages/community/preferences/browse_channels.h"
#include "app/pages/community/preferences/subscriptions.h"

#include <QtTest/QSignalSpy>

#include <chrono>
#include <set>

#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/preferences/tests/prefs_test_support.h"
#include "business_layer/src/providers/preferences/user_channel_prefs.h"
#include "business_layer/src/providers/preferences/user_community_prefs.h"
#include "data_access_layer/src/models/system_time.h"

namespace korvella::app::community_notification {
namespace {

using namespace std::chrono;
using korvella::testing::run;

QDateTime now() { return models::SystemTime::instance().now(); }

// Durations are whole seconds. A duration of -1 with no end is how these tests write a mute that
// lasts until it is turned off.
models::MutePrefs muteOf(qint64 seconds, std::optional<QDateTime> end) {
  return models::MutePrefs{Duration(std::chrono::seconds(seconds)), end};
}

TEST(MuteView, TextsFollowTheDuration) {
  // One instant serves both for building the mutes and as the time given to muteView, so the time
  // left in each case does not depend on how fast the test runs.
  const QDateTime t = now();
  const QLocale en(QLocale::English, QLocale::UnitedStates);
  struct Case {
    const char* what;
    models::MutePrefs mute;
    // The "ended" case ends one second after t and is still expected not to run, while 45 seconds
    // left counts as running. A mute about to end is therefore treated as over.
    bool running;
    // Position of the duration among the offered choices, or -1 when it is not one of them: 3600
    // seconds gives 1, 7200 gives -1 although that mute runs, and the endless mute gives 5.
    int index;
    QString durationText, closedText;
    // Says whether an end time is shown. The loop checks just that the text is non-empty, not its
    // wording.
    bool endText;
  } cases[] = {
      {"45 s", muteOf(45, t.addSecs(45)), true, -1, "", "Until turn it back on", false},
      {"one hour", muteOf(3600, t.addSecs(3600)), true, 1, "1 hour", "Mute for 1 hour", true},
      {"two hours, not a choice", muteOf(7200, t.addSecs(7200)), true, -1, "2 hours", "Mute for 2 hours", true},
      {"forever", muteOf(-1, std::nullopt), true, 5, "", "Until turn it back on", false},
      {"ended", muteOf(900, t.addSecs(1)), false, -1, "", "", false},
      {"empty", models::MutePrefs{}, false, -1, "", "", false},
  };
  for (const auto& c : cases) {
    const auto v = muteView(c.mute, t, en);
    EXPECT_EQ(v.running, c.running) << c.what;
    EXPECT_EQ(v.durationIndex, c.index) << c.what;
    EXPECT_EQ(v.durationText, c.durationText) << c.what;
    EXPECT_EQ(v.closedText, c.closedText) << c.what;
    EXPECT_EQ(!v.endTimeText.isEmpty(), c.endText) << c.what;
  }
}

// Six channels go in and three come out. "voice" has a level but is of the wrong type, "plain" has
// no settings of its own, and the mute of "ended" was over five seconds ago. The rest keep the
// order in which they were passed.
TEST(OverrideRows, OnlyOwnSettingsOfCategoriesTextAndAnnouncementChannelsInOrder) {
  const QDateTime t = now();
  auto channel = [](const char* id, models::ChannelType type) {
    auto c = std::make_shared<models::ChannelStruct>();
    c->channelId = id;
    c->name = id;
    c->type = type;
    return c;
  };
  // The lookup handed to overrideRows uses operator[], so asking for "plain" creates an empty
  // entry, which stands for a channel without settings of its own.
  std::map<std::string, models::UserChannelPrefs> prefs;
  prefs["voice"].notification = models::NotificationSettingType::nothing;
  prefs["cat"].mute = muteOf(-1, std::nullopt);
  prefs["text"].notification = models::NotificationSettingType::onlyAtMentions;
  prefs["ended"].mute = muteOf(900, t.addSecs(-5));
  prefs["news"].mute = muteOf(3600, t.addSecs(3600));
  const auto rows = overrideRows({channel("voice", models::ChannelType::voice), channel("cat", models::ChannelType::category),
                                  channel("plain", models::ChannelType::text), channel("text", models::ChannelType::text),
                                  channel("ended", models::ChannelType::text),
                                  channel("news", models::ChannelType::announcement)},
                                 [&](const std::string& id) { return prefs[id]; }, t);
  // An ASSERT, because the lines after it index the rows and must not run on a shorter list.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].channelId, "cat");
  // Muted without muteEnds is the endless mute, whereas "news" further down has a real end and
  // must carry one.
  EXPECT_TRUE(rows[0].muted && rows[0].category && !rows[0].muteEnds);
  EXPECT_EQ(rows[1].channelId, "text");
  EXPECT_EQ(rows[1].level, 1);
  EXPECT_FALSE(rows[1].muted);
  EXPECT_EQ(rows[2].channelId, "news");
  ASSERT_TRUE(rows[2].muteEnds);
}

TEST(RouteIds, OnlyDecimalDigits) {
  EXPECT_EQ(communityIdOfLocation("/community-notification-settings-page?community-id=123"), "123");
  // The value 1%2F2 decodes to 1/2. Neither form consists of digits alone, so the result is the
  // empty string and not a shortened id such as 1.
  EXPECT_EQ(communityIdOfLocation("/community-notification-settings-page?community-id=1%2F2"), "");
  EXPECT_EQ(channelIdOfLocation("/notification/channel/77"), "77");
  EXPECT_EQ(channelIdOfLocation("/notification/channel/7a"), "");
  EXPECT_EQ(channelIdOfLocation("/elsewhere/77"), "");
}

// The callback tells the stored visibility, and a draft counts as a change when the choice differs
// from it. "a" is stored as shown, goes to false and back to true, and so drops out; "b" (shown to
// hidden) and "c" (hidden to shown) remain.
TEST(VisibilityDrafts, AChoiceTakenBackIsNoChangeAndTheStoredValueOfTheFirstShowingHolds) {
  VisibilityDrafts drafts;
  const auto shown = [] { return true; };
  const auto hidden = [] { return false; };
  EXPECT_TRUE(drafts.shown("a", shown));
  drafts.choose("a", false, shown);
  drafts.choose("a", true, shown);
  drafts.choose("b", false, shown);
  drafts.choose("c", true, hidden);
  EXPECT_FALSE(drafts.shown("b", shown));  // stored later as shown: the draft keeps its first stored value
  const auto changed = drafts.changed();
  ASSERT_EQ(changed.size(), 2u);
  EXPECT_EQ(changed[0].channelId, "b");
  EXPECT_FALSE(changed[0].chosen);
  EXPECT_EQ(changed[1].channelId, "c");
  EXPECT_TRUE(changed[1].chosen);
}

TEST(VisibilityRows, AFollowedCategoryLocksItsChannelsTickedAndGroupsSplitAtCategories) {
  auto channel = [](const char* id, models::ChannelType type, const char* parent) {
    auto c = std::make_shared<models::ChannelStruct>();
    c->channelId = id;
    c->type = type;
    c->parentId = parent;
    return models::ChannelPtr(c);
  };
  // Of the five channels just "followed" is visible by itself. "in-followed" is listed here on
  // purpose, so that its tick below can come from its category alone.
  const std::set<std::string> hidden{"loose", "in-followed", "in-unfollowed", "unfollowed"};
  const auto rows = visibilityRows(
      {channel("loose", models::ChannelType::text, "0"), channel("followed", models::ChannelType::category, "0"),
       channel("in-followed", models::ChannelType::text, "followed"),
       channel("unfollowed", models::ChannelType::category, "0"),
       channel("in-unfollowed", models::ChannelType::text, "unfollowed")},
      [&](const models::ChannelStruct& c) { return !hidden.count(c.channelId); });
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_FALSE(rows[0].checked);
  // "loose" has no category and the next row is one, so it forms a group of its own, both first
  // and last.
  EXPECT_TRUE(rows[0].groupFirst && rows[0].groupLast);
  EXPECT_TRUE(rows[1].category && rows[1].checked && rows[1].groupFirst);
  // Ticked although the callback reports it as hidden, because its category is followed, and
  // locked for the same reason. It closes the group since another category comes next.
  EXPECT_TRUE(rows[2].checked && rows[2].locked && rows[2].groupLast);
  EXPECT_FALSE(rows[3].checked);
  // An unfollowed category does not lock its channels, so this row follows its own stored value,
  // which is hidden.
  EXPECT_FALSE(rows[4].checked || rows[4].locked);
}

TEST(SubscriptionCandidates, OnlyManagedTextAndAnnouncementChannelsNotYetReceivingTheSource) {
  auto channel = [](const char* id, models::ChannelType type) {
    auto c = std::make_shared<models::ChannelStruct>();
    c->channelId = id;
    c->type = type;
    return models::ChannelPtr(c);
  };
  // Each rejected channel breaks one rule: "src" is the source, "voice", "cat" and "circle" have
  // other types, "done" already receives the source, and "unmanaged" fails the callback. The two
  // left keep their input order.
  const auto rows = subscriptionCandidates(
      {channel("src", models::ChannelType::text), channel("voice", models::ChannelType::voice),
       channel("cat", models::ChannelType::category), channel("circle", models::ChannelType::circle),
       channel("done", models::ChannelType::text), channel("news", models::ChannelType::announcement),
       channel("unmanaged", models::ChannelType::text), channel("chat", models::ChannelType::text)},
      "src", {"done"}, [](const std::string& id) { return id != "unmanaged"; });
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]->channelId, "news");
  EXPECT_EQ(rows[1]->channelId, "chat");
}

// Prepares community 9 with stored values and one text channel, 91, that has a level of its own.
// The forms are constructed without a container, so the test's container is made the root before
// any of them exists.
class FormsTest : public bl::testing::PrefsTest {
 protected:
  void SetUp() override {
    PrefsTest::SetUp();
    provider::Container::setRoot(container.get());
    // The document has to be in place before loadPrefs, which brings it into the stores the forms
    // show.
    settings() = Json::parse(R"({"communities": {"9": {"community_notification": 1, "suppress_everyone": false,
        "suppress_all_mentions": true, "channel_override": {"91": {"notification": 2}}}}})");
    loadPrefs();
    auto text = std::make_shared<models::ChannelStruct>();
    text->channelId = "91";
    text->communityId = "9";
    text->name = "general";
    text->type = models::ChannelType::text;
    channels["91"] = text;
    // The listener does nothing itself; it keeps the channels provider listened to until TearDown.
    channelsSub = container->listen(bl::channelsProvider, [](const auto*, const auto&) {});
    run([this, text] { return container->notifier(bl::channelsProvider).updateChannels({text}); });
    settle();
    // The setup may have made requests. Clearing the log here lets each test count its own patches
    // from zero.
    fx.clearLog();
  }
  void TearDown() override {
    // The subscription ends before the base class takes its part of the fixture down, and the root
    // is reset so that it does not point to this test's container afterwards.
    channelsSub = {};
    provider::Container::setRoot(nullptr);
    PrefsTest::TearDown();
  }
  Json community9(const Json& body) const { return body["communities"]["9"]; }
  provider::Subscription channelsSub;
};

TEST_F(FormsTest, SaveUntouchedSendsTheFourStoredValuesOnceAndReportsSaved) {
  CommunityNotificationForm form;
  form.setCommunityId("9");
  QSignalSpy saved(&form, &CommunityNotificationForm::saved);
  form.save();
  form.save();  // a second press while the first is on its way
  QVERIFY(saved.wait(3000));
  const auto bodies = patches();
  ASSERT_EQ(bodies.size(), 1u);
  // The stored mute is empty and is sent as {}, not left out. The channel override of 91 belongs
  // to the same community but is not part of this form's request.
  EXPECT_EQ(community9(bodies[0]), Json::parse(R"({"community_mute": {}, "community_notification": 1,
      "suppress_everyone": false, "suppress_all_mentions": true})"));
}

TEST_F(FormsTest, MuteOnIsOneHourFromTheServerClockAndForeverHasNoEnd) {
  CommunityNotificationForm form;
  form.setCommunityId("9");
  form.setMuted(true);
  EXPECT_TRUE(form.levelDisabled());
  // Taken just after setMuted, so the clock may have moved on to the next second in between; the
  // comparison below allows two seconds for that.
  const qint64 expectedEnd = now().toSecsSinceEpoch() + 3600;
  Json mute = form.values()["community_mute"];
  EXPECT_EQ(mute["duration"], 3600);
  EXPECT_NEAR(mute["end_time"].get<double>(), double(expectedEnd), 2.0);
  form.chooseDuration(5);
  // Choice 5 is the endless mute, which must drop end_time altogether, so the whole object is
  // compared and not just its duration.
  EXPECT_EQ(form.values()["community_mute"], Json::parse(R"({"duration": -1})"));
  form.setLevel(2);  // the level group is disabled while muted
  // Still the stored level 1: the call made while muted was ignored, and it is not applied later
  // either, which is why setLevel is repeated after unmuting.
  EXPECT_EQ(form.level(), 1);
  form.setMuted(false);
  form.setLevel(2);
  EXPECT_EQ(form.level(), 2);
}

TEST_F(FormsTest, ARefusedSaveShowsTheMessageAndKeepsTheUsersValues) {
  fx.answer("UserApi.updateUserPref", fake::Answer::fail(1001, "Settings are locked"));
  CommunityNotificationForm form;
  form.setCommunityId("9");
  form.setSuppressEveryone(true);
  // Both spies are created before save(), since a spy records just the signals emitted after its
  // construction.
  QSignalSpy failed(&form, &MuteLevelForm::failed);
  QSignalSpy saved(&form, &CommunityNotificationForm::saved);
  form.save();
  QVERIFY(failed.wait(3000));
  EXPECT_EQ(failed.at(0).at(0).toString(), "Settings are locked");
  EXPECT_EQ(saved.count(), 0);
  EXPECT_FALSE(form.saving());
  // The form and the store differ on purpose after a refusal: the user's true stays in the form
  // for another try, while the store keeps false.
  EXPECT_TRUE(form.suppressEveryone());
  EXPECT_FALSE(container->read(bl::userCommunityPrefsProvider("9")).suppressEveryone);
}

TEST_F(FormsTest, ChannelChangesAreStoredOneByOneAndARefusalShowsTheStoredValue) {
  ChannelNotificationForm form;
  form.setChannelId("91");
  ASSERT_TRUE(form.present());
  EXPECT_EQ(form.level(), 2);
  EXPECT_TRUE(form.canReset());
  // There is no save() here: setting the level sends the change at once, and the patch holds that
  // single field.
  form.setLevel(0);
  settle();
  ASSERT_EQ(patches().size(), 1u);
  EXPECT_EQ(community9(patches()[0]), Json::parse(R"({"channel_override": {"91": {"notification": 0}}})"));

  fx.clearLog();
  fx.answer("UserApi.updateUserPref", fake::Answer::fail(1001, "Not now"));
  QSignalSpy failed(&form, &MuteLevelForm::failed);
  form.setLevel(1);
  QVERIFY(failed.wait(3000));
  EXPECT_EQ(failed.at(0).at(0).toString(), "Not now");
  // Falls back to 0, the value stored by the accepted change above, and not to the 2 the fixture
  // loaded.
  EXPECT_EQ(form.level(), 0);
}

TEST_F(FormsTest, ResetClearsBothAndACommunityMuteDisablesTheLevels) {
  ChannelNotificationForm form;
  form.setChannelId("91");
  // Adds a mute to the stored level so that the reset has two settings to clear. The log is
  // emptied after it, so the single patch counted below is the reset's.
  form.setMuted(true);
  settle();
  fx.clearLog();
  form.resetAll();
  settle();
  ASSERT_EQ(patches().size(), 1u);
  // Both keys are sent as null in one request, which differs from leaving them out: an absent key
  // would say nothing about that setting.
  EXPECT_EQ(community9(patches()[0]),
            Json::parse(R"({"channel_override": {"91": {"notification": null, "mute": null}}})"));
  EXPECT_FALSE(form.canReset());
  EXPECT_FALSE(form.levelDisabled());

  // The community's mute changes in the store while the channel form is open. The form has to pick
  // it up without a new setChannelId, and its levels become disabled although the channel itself
  // is not muted.
  container->notifier(bl::userCommunityPrefsProvider("9")).updateCommunityPrefs([](auto s) {
    s.communityMute = models::MutePrefs{Duration(seconds(-1)), std::nullopt};
    return s;
  });
  settle();
  EXPECT_TRUE(form.communityMuted());
  EXPECT_TRUE(form.levelDisabled());
}

}  // namespace
}  // namespace korvella::app::community_notification
