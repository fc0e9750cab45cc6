// Ban frames from the fake's socket and the hang-up rules, over the real
// community, channel, conversation and user stores and the real event bus.
#include "business_layer/proto_gen/report.pb.h"
#include "business_layer/src/global/global_selection.h"
#include "business_layer/src/providers/online_handler/hangup_helpers.h"
#include "business_layer/src/providers/online_handler/tests/event_test_support.h"
#include "data_access_layer/src/models/system_time.h"

namespace korvella::bl {
namespace {

using models::ChannelType;
using testing::Cmd;
using testing::HangUp;

// The recipient stays empty for a group chat, so hangUpIfDmWithUser has nobody to match there.
models::DmChannelStruct conversation(std::string id, ChannelType type, std::string recipient) {
  models::DmChannelStruct dm;
  dm.channelId = std::move(id);
  dm.type = type;
  dm.recipient = std::move(recipient);
  return dm;
}

// User 42 holds community 5 with channels 10 and 11 (voice), a direct conversation 70 with user 8
// and a group chat 71. Sign-outs and trips home are recorded from the bus, next to the hang-ups in
// hungUp.
class BanEventsTest : public testing::EventsTest {
 protected:
  void SetUp() override {
    EventsTest::SetUp();
    models::UserStruct me;
    me.userId = "42";
    db::Preloader::users = {me};
    auto five = testing::community("5");
    five.channels = {testing::channel("5", "10"), testing::channel("5", "11", ChannelType::voice)};
    start({five}, five.channels);
    c.notifier(dmsProvider).add(conversation("70", ChannelType::directMessage, "8"));
    c.notifier(dmsProvider).add(conversation("71", ChannelType::groupChat, ""));
    settle();
    unauthorized = GlobalEvents::instance().listen<GlobalEventUnauthorized>(
        [this](const GlobalEventUnauthorized& e) { reasons.push_back(e.reason); });
    home = GlobalEvents::instance().listen<GlobalEventBackHome>([this](const GlobalEventBackHome&) { ++backHome; });
    // The banned account and the selection live outside the fixture, so they are cleared both here
    // and in TearDown; otherwise one test's ban would show up in the next.
    setBannedAccount({}, {});
    selectedCommunityAndChannel().setValue({});
  }
  void TearDown() override {
    // The listeners capture this fixture while the bus outlives it, so they must be cancelled
    // before it is destroyed.
    unauthorized.cancel();
    home.cancel();
    setBannedAccount({}, {});
    selectedCommunityAndChannel().setValue({});
    EventsTest::TearDown();
  }
  // Sets the room and empties the recorders, but leaves the stores alone: ban ends written by one
  // step are still there in the next.
  void reset(std::optional<std::string> room) {
    setCurrentRoom(std::move(room));
    hungUp.clear();
    reasons.clear();
    backHome = 0;
  }
  // An empty optional leaves the protobuf field unset, which lets a test tell "no end" from an end
  // of 0. Designated initializers must follow this declaration order.
  struct Fields {
    std::optional<int64_t> community, user, channel, expire;
  };
  void ban(const Fields& f) {
    report::Ban m;
    if (f.community) m.set_community_id(*f.community);
    if (f.user) m.set_user_id(*f.user);
    if (f.channel) m.set_channel_id(*f.channel);
    if (f.expire) m.set_ban_expire(*f.expire);
    push(Cmd::ban, m);
  }
  static int64_t nowSeconds() { return models::SystemTime::instance().now().toSecsSinceEpoch(); }

  std::vector<GlobalEventUnauthorizedReason> reasons;
  int backHome = 0;
  GlobalEventSubscription unauthorized, home;
};

// A frame may name several targets, and only the most specific one is acted on. Each step
// therefore also checks that community 5 got no ban end.
TEST_F(BanEventsTest, TheChannelComesBeforeTheUserAndTheUserBeforeTheCommunity) {
  reset("10");
  ban({.community = 5, .channel = 10, .expire = 2'000'000'000});
  EXPECT_EQ(held("10")->banExpiryTime, QDateTime::fromSecsSinceEpoch(2'000'000'000));
  EXPECT_FALSE(c.read(communitiesProvider).find("5")->banExpiryTime);
  EXPECT_EQ(hungUp, (std::vector<HangUp>{{"10", LeavingReason::notificationEnd}}));

  reset(std::nullopt);
  ban({.community = 5, .user = 42, .expire = -1});
  EXPECT_EQ(reasons, std::vector{GlobalEventUnauthorizedReason::banned});
  EXPECT_FALSE(c.read(communitiesProvider).find("5")->banExpiryTime);
  EXPECT_TRUE(hungUp.empty()) << "no call runs";
}

// An end of -1 counts as a lasting ban although it lies before now, while an end a minute ago or
// no end at all does not sign out.
TEST_F(BanEventsTest, AnAccountBanSignsOutOnlyTheSignedInUserWhileItLasts) {
  const int64_t inAnHour = nowSeconds() + 3600;
  struct Case {
    Fields ban;
    bool signedOut;
    QDateTime until;
  } cases[] = {
      {{.user = 42, .expire = -1}, true, QDateTime::fromMSecsSinceEpoch(-1000)},
      {{.user = 42, .expire = inAnHour}, true, QDateTime::fromSecsSinceEpoch(inAnHour)},
      {{.user = 42, .expire = nowSeconds() - 60}, false, {}},
      {{.user = 42}, false, {}},
      {{.user = 7, .expire = -1}, false, {}},
  };
  // The expected end for -1 is one second before the epoch, hence -1000 milliseconds. The account
  // is cleared per case, or the ban of the second case would still be seen in the third.
  for (const auto& k : cases) {
    SCOPED_TRACE(k.ban.expire.value_or(0));
    setBannedAccount({}, {});
    // Room 71 is a group chat: an account ban ends its call, although a ban on the conversation
    // itself does not.
    reset("71");
    ban(k.ban);
    EXPECT_EQ(reasons.size(), k.signedOut ? 1u : 0u);
    EXPECT_EQ(bannedAccountUserId(), k.signedOut ? QStringLiteral("42") : QString());
    EXPECT_EQ(bannedAccountUntil(), k.until);
    const std::vector<HangUp> expected =
        k.signedOut ? std::vector<HangUp>{{"71", LeavingReason::notificationEnd}} : std::vector<HangUp>{};
    EXPECT_EQ(hungUp, expected);
  }
}

TEST_F(BanEventsTest, ChannelBansRecordTheEndAndEndOnlyACommunityChannelsCall) {
  reset("10");
  // Channel 11 is banned while the call runs in 10, so the end is recorded and stored without a
  // hang-up.
  ban({.channel = 11, .expire = 2'000'000'000});
  EXPECT_EQ(held("11")->banExpiryTime, QDateTime::fromSecsSinceEpoch(2'000'000'000));
  EXPECT_EQ(count("SELECT COUNT(*) FROM channels WHERE channel_id = '11'"), 1);
  EXPECT_TRUE(hungUp.empty()) << "the call is in another room";

  reset("11");
  // Builds on the previous step, which gave channel 11 an end. A frame without one removes it and
  // still ends the call there.
  ban({.channel = 11});
  EXPECT_FALSE(held("11")->banExpiryTime) << "no end clears it";
  EXPECT_EQ(hungUp, (std::vector<HangUp>{{"11", LeavingReason::notificationEnd}}));

  for (int64_t dm : {70, 71}) {
    reset(std::to_string(dm));
    ban({.channel = dm, .expire = 2'000'000'000});
    EXPECT_EQ(c.read(dmProvider(std::to_string(dm)))->banExpiryTime, QDateTime::fromSecsSinceEpoch(2'000'000'000));
    EXPECT_TRUE(hungUp.empty()) << "a conversation ban never ends its call";
  }

  reset("10");
  // Nobody holds channel 404, so the call in 10 goes on.
  ban({.channel = 404, .expire = -1});
  EXPECT_TRUE(hungUp.empty());
}

TEST_F(BanEventsTest, BanningTheSelectedCommunityGoesHomeAndEndsOnlyACallInIt) {
  CommunityAndChannel selected;
  selected.communityId = QStringLiteral("5");
  selectedCommunityAndChannel().setValue(selected);
  // Writes the community's row first, so that the query below can check the ban end on it.
  korvella::testing::run(
      [&] { return c.notifier(communitiesProvider).insertCommunity(*c.read(communityProvider({"5"}))); });
  reset("11");
  // The call runs in channel 11, which belongs to community 5, so the ban both goes home and hangs
  // up.
  ban({.community = 5, .expire = 2'000'000'000});
  EXPECT_EQ(c.read(communitiesProvider).find("5")->banExpiryTime, QDateTime::fromSecsSinceEpoch(2'000'000'000));
  EXPECT_EQ(count("SELECT COUNT(*) FROM communities WHERE community_id = '5' AND ban_expiry_time IS NOT NULL"), 1);
  EXPECT_EQ(backHome, 1);
  EXPECT_EQ(hungUp, (std::vector<HangUp>{{"11", LeavingReason::notificationEnd}}));

  reset("70");
  // Conversation 70 belongs to no community, so its call survives, while the selected community is
  // left even though this ban has ended.
  ban({.community = 5, .expire = nowSeconds() - 60});
  EXPECT_EQ(backHome, 1) << "also for an ended ban";
  EXPECT_TRUE(hungUp.empty()) << "a direct-message call goes on";

  selectedCommunityAndChannel().setValue({});
  reset("11");
  // Neither the selection nor room 11 belongs to community 404, so nothing happens.
  ban({.community = 404, .expire = -1});
  EXPECT_EQ(backHome, 0);
  EXPECT_TRUE(hungUp.empty());
}

// Each row pairs the current room with one helper call. Room 71 does not match user 8 because a
// group chat has no such recipient, and with no room there is nothing to hang up.
TEST_F(BanEventsTest, HangUpHelpersFireOnlyForTheCallTheyName) {
  struct Case {
    std::optional<std::string> room;
    std::function<void()> call;
    bool fires;
  } cases[] = {
      {"10", [&] { hangUpIfCurrentRoom(c, ""); }, false},   {"10", [&] { hangUpIfCurrentRoom(c, "10"); }, true},
      {"10", [&] { hangUpIfCurrentRoom(c, "11"); }, false}, {"71", [&] { hangUpIfDmWithUser(c, "8"); }, false},
      {"10", [&] { hangUpIfDmWithUser(c, "8"); }, false},   {"70", [&] { hangUpIfDmWithUser(c, "8"); }, true},
      {"70", [&] { hangUpIfDmWithUser(c, "9"); }, false},   {std::nullopt, [&] { hangUpCurrentRoom(c); }, false},
      {"70", [&] { hangUpIfInCommunity(c, "5"); }, false},  {"11", [&] { hangUpIfInCommunity(c, "5"); }, true},
  };
  for (const auto& k : cases) {
    reset(k.room);
    k.call();
    // Fired events wait in the bus until delivered; without this, hungUp would still be empty when
    // checked.
    GlobalEvents::instance().deliverPending();
    EXPECT_EQ(hungUp.size(), k.fires ? 1u : 0u) << k.room.value_or("none");
    if (k.fires) {
      // Reading the room is valid here because every row that fires has one.
      EXPECT_EQ(hungUp[0], (HangUp{*k.room, LeavingReason::notificationEnd}));
    }
  }
}

}  // namespace
}  // namespace korvella::bl
