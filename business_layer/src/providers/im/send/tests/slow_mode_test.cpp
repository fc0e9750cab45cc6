// Slow mode: the rows of the decision, the texts, and the countdown of a
// channel's notifier over a real box with an injected clock.
#include "business_layer/src/providers/im/send/slow_mode.h"

#include <QtTest/QTest>

#include "boxes/src/boxes.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/im/send_gate.h"
#include "business_layer/src/providers/im/send/tests/send_test_support.h"
#include "business_layer/src/providers/user/login_state.h"

namespace korvella::bl {
namespace {

using namespace testing;
using std::chrono::seconds;

TEST(SlowModeDecisionTest, Rows) {
  // The half second is there for the last row. 10.9 s before now is 1'699'999'989'600, whose whole
  // second is 1'699'999'989; that is 11 below 1'700'000'000, so 30 - 11 = 19 remain. Cutting the
  // plain difference of 10.9 s to 10 would give 20.
  const int64_t now = 1'700'000'000'500;
  struct Case {
    std::optional<int64_t> limit;
    bool slowType;
    bool admin;
    std::optional<int64_t> last;
    QString text;
    // isSlowMode says that the channel has an interval, noLimit that a message may go out now.
    // Both are true for an administrator, for a first message and once the wait is over; remaining
    // has a value only where noLimit is false.
    bool isSlowMode, noLimit, isAdministrator;
    std::optional<int64_t> remaining;
  };
  // The wait ends exactly at the limit: a last send 30 s ago leaves nothing to count, while 10 s
  // ago leaves 20.
  const Case cases[] = {
      {30, false, false, now, "", false, true, false, std::nullopt},  // a voice channel
      {std::nullopt, true, false, now, "", false, true, false, std::nullopt},
      {0, true, false, now, "", false, true, false, std::nullopt},
      {30, true, true, now, "SlowMode is enabled", true, true, true, std::nullopt},
      {30, true, false, std::nullopt, "Send a message every 30 seconds", true, true, false, std::nullopt},
      {30, true, false, now - 30'000, "Send a message every 30 seconds", true, true, false, std::nullopt},
      {30, true, false, now - 10'000, "You can speak after 00:20", true, false, false, 20},
      // Whole seconds on both sides: 10.9 s ago counts as 11 when the second turned.
      {30, true, false, now - 10'900, "You can speak after 00:19", true, false, false, 19},
  };
  for (const auto& c : cases) {
    const auto d = decideSlowMode(c.limit, c.slowType, c.admin, c.last, now);
    EXPECT_EQ(d.data.text, c.text);
    EXPECT_EQ(d.data.isSlowMode, c.isSlowMode);
    EXPECT_EQ(d.data.noLimit, c.noLimit);
    EXPECT_EQ(d.data.isAdministrator, c.isAdministrator);
    EXPECT_EQ(d.remaining, c.remaining);
  }
}

TEST(SlowModeDecisionTest, Texts) {
  // Units are joined without a space between them, and a unit of zero is left out: 7260 s is 2
  // hours and 1 minute with no seconds part, and 0 s gives no text at all.
  EXPECT_EQ(formatTimeSection(seconds(5400)), QStringLiteral("1 hour30 minutes"));
  EXPECT_EQ(slowModeIntervalText(seconds(5400)), QStringLiteral("Send a message every 1 hour30 minutes"));
  EXPECT_EQ(formatTimeSection(seconds(3661)), QStringLiteral("1 hour1 minute1 second"));
  EXPECT_EQ(formatTimeSection(seconds(7260)), QStringLiteral("2 hours1 minute"));
  EXPECT_EQ(formatTimeSection(seconds(0)), QString());
  EXPECT_EQ(slowModeCountdownText(seconds(20)), QStringLiteral("You can speak after 00:20"));
  EXPECT_EQ(slowModeCountdownText(seconds(3700)), QStringLiteral("You can speak after 01:01:40"));
  // Hours appear only when needed, and days go in front without padding: 90000 s is 86400 + 3600,
  // so one day and one hour.
  EXPECT_EQ(slowModeCountdownText(seconds(90000)), QStringLiteral("You can speak after 1:01:00:00"));
  l10n::setLanguage(l10n::Language::zh);
  EXPECT_EQ(formatTimeSection(seconds(5400)), QStringLiteral("1小时30分钟"));
  l10n::setLanguage(l10n::Language::hi);
  EXPECT_EQ(formatTimeSection(seconds(5400)), QStringLiteral("1 घंटे30 मिनट"));
  // The language is shared by the whole process, and the other tests here compare English texts,
  // so it has to be set back. The checks above are EXPECTs, which don't return early, so a failed
  // one still reaches this line.
  l10n::setLanguage(l10n::Language::en);
}

class SlowModeTest : public SendTest {
 protected:
  void SetUp() override {
    SendTest::SetUp();
    // The clock reads the member now, which stands still unless a test changes it. The countdown
    // therefore moves by ticks and not by elapsed time: with a tick of 5 ms, 20 shown seconds pass
    // in roughly a tenth of a second.
    slowModeClock().nowMs = [this] { return now; };
    slowModeClock().tick = std::chrono::milliseconds(5);
  }
  void TearDown() override {
    channels = {};
    // The clock's function holds a pointer to this fixture, so it must be replaced before the
    // fixture goes, or the next reader would call into a dead object.
    slowModeClock() = SlowModeClock{};
    SendTest::TearDown();
  }
  void channel(models::ChannelType type, std::optional<int64_t> limit) {
    auto c = std::make_shared<models::ChannelStruct>();
    c->channelId = kChannel;
    c->communityId = "900";
    c->name = "general";
    c->type = type;
    c->rateLimitPerUser = limit;
    // On a second call the new subscription is made before the assignment drops the old one, so
    // the provider stays listened to throughout. Calling again with another limit is how the tests
    // force a rebuild of the slow mode state.
    channels = container().listen(channelsProvider, [](const auto*, const auto&) {});  // as the app keeps it
    await(container().notifier(channelsProvider).updateChannels({c}));
  }
  const SlowModeData& state() { return container().read(channelSlowModeProvider(kChannel)); }

  static constexpr const char* kChannel = "500";
  int64_t now = 1'700'000'000'000;
  provider::Subscription channels;
};

TEST_F(SlowModeTest, TheCountdownResumesFromTheBoxAndEndsInTheInterval) {
  channel(models::ChannelType::text, 30);
  // The time goes into the box before the notifier is first read, so its first state must come
  // from there: 30 - 10 = 20 seconds left.
  await(boxes::Boxes::lastSendMessageTime.put(kChannel, now - 10'000));
  std::vector<SlowModeData> seen;
  auto watch = container().listen(channelSlowModeProvider(kChannel),
                                  [&](const auto*, const SlowModeData& next) { seen.push_back(next); });
  EXPECT_EQ(state().text, QStringLiteral("You can speak after 00:20"));
  EXPECT_FALSE(state().noLimit);
  ASSERT_TRUE(QTest::qWaitFor([&] { return state().noLimit; }, 10000));
  EXPECT_EQ(state().text, QStringLiteral("Send a message every 30 seconds"));
  // One change a tick: 00:19 down to 00:01, then the interval.
  ASSERT_EQ(seen.size(), 20u);
  EXPECT_EQ(seen.front().text, QStringLiteral("You can speak after 00:19"));
  // Entry i shows 19 - i seconds, so index 18 is the last of the countdown and index 19 holds the
  // interval text. The starting 00:20 is not among them, as the listener gets changes only.
  EXPECT_EQ(seen[18].text, QStringLiteral("You can speak after 00:01"));
  EXPECT_FALSE(seen[18].noLimit);
}

TEST_F(SlowModeTest, ASendRestartsTheFullWaitAndKeepsTheTime) {
  channel(models::ChannelType::text, 30);
  // With the short tick the text could move past 00:30 before the wait looks at it.
  slowModeClock().tick = std::chrono::hours(1);  // no tick during this test
  auto watch = container().listen(channelSlowModeProvider(kChannel), [](const auto*, const auto&) {});
  EXPECT_TRUE(state().noLimit);
  saveLastSendMessageTime(kChannel);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !state().noLimit; }, 10000));
  EXPECT_EQ(state().text, QStringLiteral("You can speak after 00:30"));
  // The state and the box are waited for separately, since the write may finish after the state
  // has changed.
  ASSERT_TRUE(QTest::qWaitFor([&] { return boxes::Boxes::lastSendMessageTime.get(kChannel) == now; }, 10000));
}

// Under a send's gate the time's box write waits for the held start; a rebuild meanwhile counts from the held time.
TEST_F(SlowModeTest, UnderASendGateTheTimeIsWrittenWithTheHeldStartAndARebuildMeanwhileCountsFromIt) {
  channel(models::ChannelType::text, 30);
  slowModeClock().tick = std::chrono::hours(1);  // no tick during this test
  // The last send was 100 s ago and the limit is 30 s, so the channel starts with no wait. That
  // old time also tells the two sources apart after the rebuild below.
  await(boxes::Boxes::lastSendMessageTime.put(kChannel, now - 100'000));
  auto watch = container().listen(channelSlowModeProvider(kChannel), [](const auto*, const auto&) {});
  EXPECT_TRUE(state().noLimit);
  std::vector<std::function<void()>> held;
  {
    // No send is made under this gate, so no start carries the job. When the block ends, the gate
    // hands the job to the hold by itself, which is why held has exactly one entry.
    SendRequestGate gate([&](std::function<void()> start) { held.push_back(std::move(start)); });
    saveLastSendMessageTime(kChannel);
  }
  EXPECT_EQ(boxes::Boxes::lastSendMessageTime.get(kChannel), now - 100'000);
  // Counted from the box, 100 s ago against a limit of 40 s would leave no wait; 00:40 can only
  // come from the time still held.
  channel(models::ChannelType::text, 40);  // a new limit rebuilds before the start
  ASSERT_TRUE(QTest::qWaitFor([&] { return state().text == QStringLiteral("You can speak after 00:40"); }, 10000));
  ASSERT_EQ(held.size(), 1u);
  held[0]();
  ASSERT_TRUE(QTest::qWaitFor([&] { return boxes::Boxes::lastSendMessageTime.get(kChannel) == now; }, 10000));
}

// A sign-in over a user whose stores are still open writes that user's waiting bookkeeping to them before they
// close; the new user's stores get none of it, and the late starts add nothing.
TEST_F(SlowModeTest, ASignInOverAnOpenUserWritesItsWaitingTimeToThatUsersStores) {
  std::vector<std::function<void()>> held;  // no frame comes before the next sign-in
  {
    SendRequestGate gate([&](std::function<void()> start) { held.push_back(std::move(start)); });
    saveLastSendMessageTime(kChannel);
    // The job asks for the current database when it runs, not when it is queued, so the place
    // where the table ends up shows which user's stores were open at that moment.
    whenSendsStart([] { (void)db::currentDatabase().sql().exec("CREATE TABLE kept (x INTEGER)"); });
  }
  ASSERT_FALSE(held.empty());
  // Opening user 43 runs the waiting jobs through the hook that comes before the previous stores
  // close, so they still reach user 42's stores.
  korvella::testing::run([] { return openUserStores("43"); });
  auto second = db::currentDatabasePointer();
  // The starts are called late on purpose. Their job lists were emptied when the hook ran them, so
  // nothing is written a second time, now to user 43.
  for (auto& start : held) start();
  EXPECT_FALSE(boxes::Boxes::lastSendMessageTime.get(kChannel));
  // The insert must throw because user 43's database has no such table.
  EXPECT_ANY_THROW(await(second->sql().exec("INSERT INTO kept VALUES (1)")));
  korvella::testing::run([second] { return second->close(); });

  // Back to user 42: the box must hold the time and the database the table, which proves that the
  // jobs ran before those stores closed and were not just dropped.
  await(boxes::Boxes::close());
  await(boxes::openDatabase("42"));
  EXPECT_EQ(boxes::Boxes::lastSendMessageTime.get(kChannel), now);
  db::AppDatabase::defaults("42");
  EXPECT_NO_THROW(await(db::currentDatabase().sql().exec("INSERT INTO kept VALUES (1)")));
}

TEST_F(SlowModeTest, ARebuildLeavesOneCountdown) {
  channel(models::ChannelType::text, 30);
  await(boxes::Boxes::lastSendMessageTime.put(kChannel, now - 10'000));
  std::vector<SlowModeData> seen;
  auto watch = container().listen(channelSlowModeProvider(kChannel),
                                  [&](const auto*, const SlowModeData& next) { seen.push_back(next); });
  ASSERT_EQ(state().text, QStringLiteral("You can speak after 00:20"));
  channel(models::ChannelType::text, 40);  // a new limit rebuilds during the countdown
  // The rebuild keeps the time of the last send and applies the new limit: 40 - 10 = 30 seconds
  // left.
  ASSERT_TRUE(QTest::qWaitFor([&] { return state().text == QStringLiteral("You can speak after 00:30"); }, 10000));
  // What follows 00:30 is 00:29 down to 00:01, which is 29 changes, and then the interval text, so
  // 30 in all.
  seen.clear();
  ASSERT_TRUE(QTest::qWaitFor([&] { return state().noLimit; }, 10000));
  // One change per tick, counting down by one: a timer left over would add its own.
  ASSERT_EQ(seen.size(), 30u);
  for (int i = 0; i < 29; ++i) EXPECT_EQ(seen[i].text, slowModeCountdownText(seconds(29 - i))) << i;
  EXPECT_EQ(seen.back().text, QStringLiteral("Send a message every 40 seconds"));
}

TEST_F(SlowModeTest, AVoiceChannelHasNoSlowMode) {
  channel(models::ChannelType::voice, 30);
  auto watch = container().listen(channelSlowModeProvider(kChannel), [](const auto*, const auto&) {});
  // The limit of 30 has no effect for this type; the state equals a default-made one.
  EXPECT_EQ(state(), SlowModeData{});
}

}  // namespace
}  // namespace korvella::bl
