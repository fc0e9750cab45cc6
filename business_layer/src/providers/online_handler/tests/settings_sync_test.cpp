// Settings frames from the fake's socket: the community order with fetches of
// unknown communities from the loopback service, channel flags and the
// claimed-role flag.
#include "business_layer/proto_gen/user.pb.h"
#include "business_layer/src/providers/online_handler/tests/event_test_support.h"
#include "business_layer/src/providers/preferences/user_channel_prefs.h"
#include "business_layer/src/providers/preferences/user_community_prefs.h"
#include "business_layer/src/quest/quest_utils.h"
#include "quest_system/src/quest_system.h"

namespace korvella::bl {
namespace {

using Order = std::vector<std::vector<std::string>>;
using Settings = user::UpdateSettingsMessage;
using testing::Cmd;

// Fixture for settings frames. The store starts with community 5 alone, while 30 to 33 exist just
// on the loopback service, so a frame naming them forces fetches that the request log records.
// Orders reach the tests through the sink, which collects them in `orders`.
class SettingsSyncTest : public testing::EventsTest {
 protected:
  void SetUp() override {
    EventsTest::SetUp();
    quest::QuestSystem::clear();
    // The sink outlives the fixture and the lambda captures `this`, so TearDown has to reset it
    // before the object goes away.
    Communities::communityOrderSink() = [this](const Order& order) { orders.push_back(order); };
    start({testing::community("5")});
    // The four differ in owner and onboarding steps so that 30 alone qualifies for a guide: 31 and
    // 32 have the same owner but other step values, and 33 belongs to someone else.
    remote("30", "42", 1);
    remote("31", "42", -1);
    remote("32", "42", 9);
    remote("33", "7", 0);
    // Clearing the log here makes `fetched()` count requests from the test body alone.
    fx.clearLog();
  }
  void TearDown() override {
    Communities::communityOrderSink() = nullptr;
    quest::QuestSystem::clear();
    EventsTest::TearDown();
  }
  void remote(const std::string& id, const std::string& owner, int64_t steps) {
    fx.state.communities[id] = {{"community_id", id}, {"name", "remote " + id},
                                {"owner_id", owner},  {"description", ""},
                                {"icon", ""},         {"onboarding_steps", steps}};
  }
  // Builds one sorted entry per group and keeps the order inside it. Ids must be numeric, since
  // std::stoll throws on other text.
  static Settings sorted(const Order& groups) {
    Settings m;
    for (const auto& group : groups) {
      auto* g = m.add_community_sorted();
      for (const auto& id : group) g->add_community_id(std::stoll(id));
    }
    return m;
  }
  // Lists the requested community ids in log order. The prefix "/v1/communities/" is 16 characters
  // long, so mid(16) leaves what follows it.
  std::vector<std::string> fetched() {
    std::vector<std::string> out;
    for (const auto& l : fx.log())
      if (l.request.path.startsWith(QStringLiteral("/v1/communities/")))
        out.push_back(l.request.path.mid(16).toStdString());
    return out;
  }
  // Waits a fixed time, at least 100 ms over five rounds, for tests that expect nothing to happen
  // and so have no condition to wait for. Each round also delivers pending global events, giving a
  // wrongly continued handler the chance to show itself.
  void settleFetches() {
    for (int i = 0; i < 5; ++i) {
      QTest::qWait(20);
      settle();
      GlobalEvents::instance().deliverPending();
    }
  }
  std::vector<Order> orders;
};

TEST_F(SettingsSyncTest, TheOrderFetchesOnlyUnknownCommunitiesAndAddsGuidesWhereTheyApply) {
  push(Cmd::updateSettingsMessage, Settings());
  EXPECT_TRUE(orders.empty()) << "an empty order leaves the stored one";

  const Order order{{"5", "30", "31"}, {"32", "33"}};
  // Community 5 is known and must be skipped; the other four are fetched in the order of the
  // frame, across both groups.
  push(Cmd::updateSettingsMessage, sorted(order));
  // The fetches finish asynchronously, so the order arrives some time after the push. The wait
  // runs the event loop and gives up after ten seconds.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !orders.empty(); }, 10000));
  EXPECT_EQ(orders, std::vector<Order>{order});
  EXPECT_EQ(fetched(), (std::vector<std::string>{"30", "31", "32", "33"}));
  for (const char* id : {"30", "31", "32", "33"}) EXPECT_TRUE(c.read(communitiesProvider).contains(id)) << id;
  EXPECT_TRUE(QuestUtils::guideOf("30")) << "owned, guide not complete";
  for (const char* id : {"31", "32", "33"}) EXPECT_FALSE(QuestUtils::guideOf(id)) << id;

  fx.clearLog();
  // The first frame has put 30 into the store, so both ids are known now and the new order needs
  // no request.
  push(Cmd::updateSettingsMessage, sorted({{"30", "5"}}));
  ASSERT_TRUE(QTest::qWaitFor([&] { return orders.size() == 2; }, 10000));
  EXPECT_TRUE(fetched().empty()) << "a known community is never fetched again";
}

TEST_F(SettingsSyncTest, AFailedFetchStopsTheHandlingThere) {
  // Starting from true makes it visible if the false sent below were applied after the failed
  // fetch.
  c.notifier(userCommunityPrefsProvider("5")).updateCommunityPrefs([](UserCommunityPrefsState s) {
    s.claimedRole = true;
    return s;
  });
  fx.answer("CommunityApi.getCommunityById", fake::Answer::fail(1012, "no"));
  auto m = sorted({{"30", "31"}});
  m.mutable_communities()->set_community_id(5);
  m.mutable_communities()->set_claimed_role(false);
  push(Cmd::updateSettingsMessage, m);
  settleFetches();
  // The fetch of 30 fails, and 31 must not even be requested.
  EXPECT_EQ(fetched(), std::vector<std::string>{"30"});
  EXPECT_TRUE(orders.empty());
  EXPECT_EQ(c.read(userCommunityPrefsProvider("5")).claimedRole, true) << "the later steps do not run";
}

TEST_F(SettingsSyncTest, ChannelFlagsAndTheClaimedRoleChangeOnlyWhenSent) {
  // The stored values differ from those sent below, so any field wrongly taken over would show.
  auto& channel = c.notifier(userChannelPrefsProvider("10"));
  models::UserChannelPrefs start = channel.current();
  start.flags = 4;
  start.notification = models::NotificationSettingType::onlyAtMentions;
  channel.set(start);
  c.notifier(userCommunityPrefsProvider("5")).updateCommunityPrefs([](UserCommunityPrefsState s) {
    s.claimedRole = true;
    s.allowDm = false;
    return s;
  });

  Settings m;
  auto* community = m.mutable_communities();
  community->set_community_id(5);
  community->set_allow_dm(true);
  // The override names a channel and a notification value but leaves flags unset; the comparison
  // with `start` covers the whole record.
  community->mutable_channel_override()->set_channel_id(10);
  community->mutable_channel_override()->set_notification(0);
  m.set_friend_request(1);
  push(Cmd::updateSettingsMessage, m);
  EXPECT_EQ(c.read(userChannelPrefsProvider("10")), start) << "an override without flags keeps them";
  EXPECT_EQ(c.read(userCommunityPrefsProvider("5")).claimedRole, true) << "no claimedRole, untouched";
  EXPECT_FALSE(c.read(userCommunityPrefsProvider("5")).allowDm) << "other settings are not read";

  // The message is reused, so notification 0 and allow_dm true are sent again along with the two
  // new fields. Only flags and claimedRole may change.
  community->mutable_channel_override()->set_flags(2);
  community->set_claimed_role(false);
  push(Cmd::updateSettingsMessage, m);
  EXPECT_EQ(c.read(userChannelPrefsProvider("10")).flags, 2);
  EXPECT_EQ(c.read(userChannelPrefsProvider("10")).notification, models::NotificationSettingType::onlyAtMentions);
  EXPECT_EQ(c.read(userCommunityPrefsProvider("5")).claimedRole, false);
  EXPECT_FALSE(c.read(userCommunityPrefsProvider("5")).allowDm);
}

}  // namespace
}  // namespace korvella::bl
