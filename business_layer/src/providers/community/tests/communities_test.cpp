// The joined communities over the loopback service and the real database.
#include "business_layer/src/global/global_selection.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/providers/community/roles.h"
#include "business_layer/src/providers/community/tests/community_test_support.h"
#include "business_layer/src/providers/im/last_message_id.h"
#include "business_layer/src/providers/im/read_state.h"
#include "data_access_layer/src/database/dao/communities_dao.h"
#include "data_access_layer/src/models/identifiers.h"
#include "data_access_layer/src/models/system_time.h"

namespace korvella::bl {
namespace {

using fake::Json;
using korvella::testing::run;
using models::CommunityStruct;
using testing::channel;
using testing::community;

// Fixture that runs the real store against the fake service. It counts the global events a fetch
// fires and records each offline catch-up request, which the tests use as the sign that a fetch
// has come through. Global selections and reporting hooks outlive a single test, so TearDown puts
// them back.
class CommunitiesTest : public testing::CommunityStateTest {
 protected:
  void SetUp() override {
    CommunityStateTest::SetUp();
    loaded = GlobalEvents::instance().listen<GlobalEventCommunitiesLoaded>([this](const auto&) { ++loadedEvents; });
    external = GlobalEvents::instance().listen<GlobalEventCheckExternalParam>([this](const auto&) { ++externalEvents; });
    // Replaces the real catch-up by one that only notes the community ids, in the order they were
    // handed over.
    storeLinks().fetchCommunityOfflineMessages = [this](std::vector<CommunityStruct> joined,
                                                        std::shared_ptr<dal::CancelToken>) -> QCoro::Task<> {
      std::vector<std::string> ids;
      for (const auto& c : joined) ids.push_back(c.communityId);
      catchUps.push_back(ids);
      co_return;
    };
  }
  void TearDown() override {
    loaded.cancel();
    external.cancel();
    // Closed before the selections are reset, so that these resets do not reach a store still
    // being watched.
    sub.close();  // logout-time clean-up runs with the container
    visitorCommunityAndChannel().setValue({});
    selectedCommunityAndChannel().setValue({});
    preSelectedCommunityAndChannel() = {};
    // Tests overwrite these hooks with lambdas that capture their own locals, which are gone by
    // now.
    communityReporting() = saved;
    CommunityStateTest::TearDown();
  }
  // A community 42 belongs to on the service, with a text and a voice channel and its everyone role.
  void serve(const std::string& id, Json extra = Json::object()) {
    Json c{{"community_id", id}, {"name", "C" + id}, {"owner_id", "1"}, {"flags", 0}, {"icon", ""}, {"description", ""}};
    // Extra fields are applied last, so a test can add to or override the defaults above.
    for (const auto& [k, v] : extra.items()) c[k] = v;
    fx.state.communities[id] = c;
    // Channel ids are the community id with a digit added: community 100 gets text channel 1001
    // and voice channel 1002.
    fx.state.channels[id + "1"] = {{"channel_id", id + "1"}, {"community_id", id}, {"name", "general"}, {"type", 0},
                                   {"parent_id", "0"}, {"position", 0}};
    fx.state.channels[id + "2"] = {{"channel_id", id + "2"}, {"community_id", id}, {"name", "talk"}, {"type", 1},
                                   {"parent_id", "0"}, {"position", 1}};
    // The everyone role has the same id as its community, and its permissions travel as decimal
    // text.
    fx.state.roles[id] = {{"community_id", id}, {"role_id", id}, {"name", "everyone"}, {"color", 0},
                          {"mentionable", false}, {"visible", false}, {"permissions", "1024"}, {"position", 0}, {"type", 1}};
    // The membership entry for user 42 is what makes this a joined community.
    fx.state.members[fake::FakeState::memberKey(id, "42")] = {{"user_id", "42"}, {"community_id", id}, {"roles", Json::array()}};
  }
  Communities& store() { return c.notifier(communitiesProvider); }
  // The listener does nothing; it is there to keep the store in use for the whole test.
  void watch() { sub = c.listen(communitiesProvider, [](const CommunitiesMap*, const CommunitiesMap&) {}); }
  std::vector<std::string> ids() {
    std::vector<std::string> out;
    for (const auto& [id, community] : c.read(communitiesProvider)) out.push_back(id);
    return out;
  }
  // The tests use this event to start the fetch from the service.
  void ready() { GlobalEvents::instance().fire<GlobalEventReady>(); }
  // Runs the event loop until the condition holds, for at most ten seconds, so asynchronous work
  // can go on meanwhile.
  bool waitFor(const std::function<bool()>& done) { return QTest::qWaitFor(done, 10000); }
  // Writes rows straight to the database, without passing through the store under test.
  void storeRows(std::vector<CommunityStruct> communities) {
    run([&] { return db::currentDatabase().communitiesDao().initCommunities(communities, false); });
  }

  provider::Subscription sub;
  GlobalEventSubscription loaded, external;
  int loadedEvents = 0, externalEvents = 0;
  std::vector<std::vector<std::string>> catchUps;
  // Copied when the fixture is constructed, before a test body can replace the hooks.
  CommunityReporting saved = communityReporting();
};

TEST_F(CommunitiesTest, AFetchReplacesThePreloadedListInTheServicesOrder) {
  serve("100");
  serve("200");
  // One preloaded community is also on the service and one is not, so the fetch has to keep 200,
  // drop 300 and add 100 in front.
  db::Preloader::communities = {community("200"), community("300")};
  watch();
  EXPECT_EQ(ids(), (std::vector<std::string>{"200", "300"}));  // from memory, no request
  EXPECT_TRUE(fx.log().empty());

  // Capture starts before the event, or the line logged during the fetch could be missed.
  korvella::testing::LogCapture logs;
  ready();
  ASSERT_TRUE(waitFor([&] { return !catchUps.empty(); }));
  settle();
  EXPECT_EQ(ids(), (std::vector<std::string>{"100", "200"}));
  EXPECT_EQ(c.read(communitiesProvider).find("100")->channels.size(), 2u);
  EXPECT_TRUE(c.read(channelsProvider).contains("1002"));
  EXPECT_EQ(channelOf("1002")->communityId, "100");  // the helpers' channel look-up
  EXPECT_TRUE(inCommunityList(QStringLiteral("200")));
  EXPECT_FALSE(inCommunityList(QStringLiteral("300")));
  EXPECT_FALSE(inCommunityList(QStringLiteral("dm")));
  EXPECT_TRUE(c.read(rolesProvider).find("200"));
  EXPECT_EQ(loadedEvents, 1);
  EXPECT_EQ(externalEvents, 1);
  EXPECT_EQ(catchUps, (std::vector<std::vector<std::string>>{{"100", "200"}}));
  EXPECT_TRUE(logs.contains("offline communities：2, inMilliseconds: "));
  // The four tables rewritten in one batch.
  EXPECT_EQ(count("SELECT COUNT(*) FROM communities"), 2);
  // Two communities with two channels each.
  EXPECT_EQ(count("SELECT COUNT(*) FROM channels"), 4);
  EXPECT_EQ(count("SELECT COUNT(*) FROM roles"), 2);
}

// The preloaded records the answer replaces are let go; one the answer does not name stays in the store.
TEST_F(CommunitiesTest, AFetchLetsGoOfThePreloadedChannelsItReplaced) {
  serve("100");
  db::Preloader::communities = {community("100")};
  // 1001 is also in the service's answer, while 1009 is known only locally.
  db::Preloader::channels = {channel("100", "1001"), channel("100", "1009")};
  // A weak pointer watches the record without keeping it alive, so expiry later proves that no
  // owner is left, the preloader's list included.
  const std::weak_ptr<const models::ChannelStruct> replaced = db::Preloader::channels[0];
  watch();
  const auto keepChannels = c.listen(channelsProvider, [](const ChannelsMap*, const ChannelsMap&) {});
  // Makes sure the store starts with the very same object; the strong pointer from lock() ends
  // with this statement.
  ASSERT_EQ(*c.read(channelsProvider).find("1001"), replaced.lock());

  ready();
  ASSERT_TRUE(waitFor([&] { return !catchUps.empty(); }));
  settle();
  EXPECT_TRUE(replaced.expired());
  const auto& held = c.read(channelsProvider);
  ASSERT_TRUE(held.find("1001"));
  EXPECT_EQ((*held.find("1001"))->name, "general");  // the service's record
  EXPECT_TRUE(held.contains("1002"));
  EXPECT_TRUE(held.contains("1009"));
}

// Nothing is served here, so the service answers with no communities, while an old one with a
// channel is both stored and preloaded.
TEST_F(CommunitiesTest, AnEmptyAnswerKeepsOnlyTheVisitorAndStartsNoCatchUp) {
  CommunityStruct old = community("100");
  old.channels = {channel("100", "1001")};
  storeRows({old});
  db::Preloader::communities = {community("100")};
  watch();
  // Must be set before the add, which treats 900 as a visit because it matches this selection.
  visitorCommunityAndChannel().setValue({std::nullopt, QStringLiteral("900")});
  run([&] { return store().add(community("900")); });
  EXPECT_EQ(ids(), (std::vector<std::string>{"100", "900"}));

  ready();
  // No catch-up is expected, so the external-parameter event serves as the signal that the fetch
  // has ended.
  ASSERT_TRUE(waitFor([&] { return externalEvents == 1; }));
  settle();
  EXPECT_EQ(ids(), std::vector<std::string>{"900"});
  EXPECT_FALSE(inCommunityList(QStringLiteral("900")));  // held, but only visited
  EXPECT_EQ(loadedEvents, 1);
  EXPECT_TRUE(catchUps.empty());
  EXPECT_EQ(count("SELECT COUNT(*) FROM communities"), 0);  // the visitor was never stored
  EXPECT_EQ(count("SELECT COUNT(*) FROM channels"), 0);
}

TEST_F(CommunitiesTest, ASecondReadyWhileTheFirstWaitsCancelsIt) {
  serve("100");
  // The first request is held back for 3000 ms and the second is not delayed, so the two overlap.
  fx.state.tables["delays"]["/v2/communities"]["ms"] = Json::array({3000, 0});
  watch();
  korvella::testing::LogCapture logs;
  ready();
  ASSERT_TRUE(waitFor([&] { return !fx.log().empty(); }));  // the first request is waiting
  serve("200");
  ready();
  ASSERT_TRUE(waitFor([&] { return !catchUps.empty(); }));
  ASSERT_TRUE(waitFor([&] { return logs.contains("communities fetch canceled due to overlapping request"); }));
  settle();
  EXPECT_EQ(ids(), (std::vector<std::string>{"100", "200"}));  // the second answer
  // One catch-up and one loaded event for two ready events: the cancelled fetch must not report as
  // finished.
  EXPECT_EQ(catchUps.size(), 1u);
  EXPECT_EQ(loadedEvents, 1);
}

// Covers three cases: 100 has a held list and none in the answer, so the held one stays; 200 has
// neither and remains unset; 300 has both, and the service's list wins.
TEST_F(CommunitiesTest, AFetchedCommunityWithoutGuestChannelsKeepsTheOnesHeld) {
  serve("100");
  serve("200");
  serve("300", {{"guest_visible_channels", Json::array({"3001"})}});
  CommunityStruct held = community("100");
  held.guestVisibleChannels = std::vector<std::string>{"1001"};
  CommunityStruct other = community("300");
  other.guestVisibleChannels = std::vector<std::string>{"old"};
  db::Preloader::communities = {held, other};
  watch();
  ready();
  ASSERT_TRUE(waitFor([&] { return !catchUps.empty(); }));
  const auto& map = c.read(communitiesProvider);
  EXPECT_EQ(map.find("100")->guestVisibleChannels, std::vector<std::string>{"1001"});
  EXPECT_FALSE(map.find("200")->guestVisibleChannels);
  EXPECT_EQ(map.find("300")->guestVisibleChannels, std::vector<std::string>{"3001"});
}

TEST_F(CommunitiesTest, AddingCommunities) {
  std::vector<std::string> ordered;
  storeLinks().userAddCommunity = [&](const std::string& id) { ordered.push_back(id); };
  watch();
  CommunityStruct first = community("100");
  // The helper returns a pointer to a const channel. The cast allows a last message id to be set
  // before the record is handed to the store.
  auto text = std::const_pointer_cast<models::ChannelStruct>(channel("100", "1001"));
  text->lastMessageId = 777;
  first.channels = {text, channel("100", "1002", models::ChannelType::voice)};
  run([&] { return store().add(first); });
  EXPECT_TRUE(ordered.empty());  // one community: the order is left alone
  run([&] { return store().add(community("200")); });
  // Only the second community is reported for ordering, as the list now has more than one.
  EXPECT_EQ(ordered, std::vector<std::string>{"200"});

  visitorCommunityAndChannel().setValue({std::nullopt, QStringLiteral("900")});
  run([&] { return store().add(community("900")); });
  settle();
  EXPECT_EQ(ordered, std::vector<std::string>{"200"});
  EXPECT_TRUE(c.read(communitiesProvider).contains("900"));
  EXPECT_EQ(count("SELECT COUNT(*) FROM communities WHERE community_id = '900'"), 0);
  // 100 and 200 are stored; the visited 900 is in memory only.
  EXPECT_EQ(count("SELECT COUNT(*) FROM communities"), 2);

  // A joined community starts read, with a fresh last-message id.
  EXPECT_EQ(c.read(readStateProvider("1001")).lastMessageId, 777);
  EXPECT_EQ(c.read(readStateProvider("1001")).count, 0);
  EXPECT_TRUE(LastMessageId::isCompleted("1001"));
  const int64_t fresh = LastMessageId::get("1001").value_or(0);
  // The read position keeps the channel's 777, while the last-message id is a new one whose
  // embedded time must lie within a minute of now.
  EXPECT_LT(std::abs(models::Snowflake::getTime(fresh) - models::SystemTime::instance().now().toMSecsSinceEpoch()), 60000);
  EXPECT_FALSE(LastMessageId::isCompleted("1002"));  // voice channels have no history
}

TEST_F(CommunitiesTest, AFailedLeaveChangesNothing) {
  storeRows({community("100")});
  db::Preloader::communities = {community("100")};
  watch();
  // Scripts a refusal, which must reach the caller as an exception and the user as a toast.
  fx.answer("CommunityApi.leaveCommunity", fake::Answer::fail(1012, "owners cannot leave"));
  EXPECT_TRUE(korvella::testing::failure<dal::HttpBusinessError>([&] { return store().userLeave("100"); }));
  settle();
  EXPECT_TRUE(c.read(communitiesProvider).contains("100"));
  // Memory and database are both checked, since a leave that removed either one before the answer
  // would show here.
  EXPECT_EQ(count("SELECT COUNT(*) FROM communities"), 1);
  EXPECT_EQ(toasts, std::vector<QString>{"owners cannot leave"});

  // Removes the scripted refusal so that the second attempt meets only the success below.
  fx.clearScriptedAnswers();
  fx.answer("CommunityApi.leaveCommunity", fake::Answer::ok());
  run([&] { return store().userLeave("100"); });
  settle();
  EXPECT_FALSE(c.read(communitiesProvider).contains("100"));
  EXPECT_EQ(count("SELECT COUNT(*) FROM communities"), 0);
}

TEST_F(CommunitiesTest, SwitchingCommunitiesReportsJoinAndLeaveRetryingOnce) {
  std::vector<std::string> sent;
  // The first report throws because 1 is above 0; from then on the counter is 0 or less and each
  // report goes through.
  int failures = 1;
  std::vector<std::chrono::milliseconds> delays;
  std::vector<std::function<void()>> later;
  communityReporting().report = [&](std::string event, Json body) -> QCoro::Task<> {
    if (failures-- > 0) throw std::runtime_error("not initialised");
    sent.push_back(event + " " + body.dump());
    co_return;
  };
  communityReporting().deviceModel = []() -> QCoro::Task<QString> { co_return QStringLiteral("model-x"); };
  // Keeps the delayed task instead of waiting, so the test can check the delay and run the retry
  // by hand.
  communityReporting().later = [&](std::chrono::milliseconds d, std::function<void()> task) {
    delays.push_back(d);
    later.push_back(std::move(task));
  };
  std::vector<std::string> counted;
  storeLinks().invalidateMemberCount = [&](const std::string& id) { counted.push_back(id); };
  watch();

  selectedCommunityAndChannel().setValue({QStringLiteral("1001"), QStringLiteral("100")});
  ASSERT_TRUE(waitFor([&] { return !later.empty(); }));
  // The failed first attempt has sent nothing; the retry is queued with a delay of 2000 ms.
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(delays, std::vector<std::chrono::milliseconds>{std::chrono::milliseconds(2000)});
  later.front()();
  ASSERT_TRUE(waitFor([&] { return !sent.empty(); }));
  EXPECT_EQ(sent.front(), R"(user_login_community {"community_id":"100","device_model":"model-x"})");

  selectedCommunityAndChannel().setValue({QStringLiteral("1002"), QStringLiteral("100")});  // same community
  // Changing only the channel inside community 100 must not count as entering it again.
  EXPECT_EQ(counted, std::vector<std::string>{"100"});
  selectedCommunityAndChannel().setValue({std::nullopt, QStringLiteral("dm")});
  // Going to the direct messages adds just the leave of 100, with no join for "dm".
  ASSERT_TRUE(waitFor([&] { return sent.size() == 2; }));
  EXPECT_EQ(sent.back(), R"(user_leave_community {"community_id":"100"})");
  // Still the single retry from the first join, so the leave went through at once.
  EXPECT_EQ(later.size(), 1u);
}

}  // namespace
}  // namespace korvella::bl
