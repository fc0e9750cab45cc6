// Unread badges from real read states, conversations and communities, up to
// the tray signal on a private session bus.
#include <random>

#include <QtDBus/QDBusConnection>

#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/badges/badges.h"
#include "business_layer/src/providers/badges/channel_lists.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/providers/community/tests/community_test_support.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/im/read_state.h"
#include "business_layer/src/providers/im/tests/im_test_support.h"
#include "business_layer/src/providers/user/friend_requests.h"
#include "provider/src/qml_bridge.h"
#include "tools/testing/private_bus.h"
#include "tray/src/app_lifecycle.h"
#include "tray/src/tray.h"

namespace korvella::bl {
namespace {

using models::ChannelType;
using testing::channel;
using testing::community;
using testing::role;

// Records the count of each launcher signal in order of arrival. The slot is connected by its
// signature string, which needs the meta-object code included at the end of the file. A signal
// without a count would be recorded as 0.
class TrayRecorder : public QObject {
  Q_OBJECT
 public:
  QList<qint64> counts;
 public slots:
  void onUpdate(const QString&, const QVariantMap& props) { counts << props.value("count").toLongLong(); }
};

models::DmChannelStruct dm(std::string id, ChannelType type) {
  models::DmChannelStruct d;
  d.channelId = std::move(id);
  d.type = type;
  return d;
}

// The duration is negative rather than a span of time; the tests below rely on such a mute being
// in force at any moment.
models::MutePrefs mutedForever() {
  models::MutePrefs m;
  m.duration = std::chrono::seconds(-1);
  return m;
}

// Gives each test two communities with seven channels between them, and helpers that change read
// states and preferences through the real notifiers. A change reaches the watched badges once step
// has run, and the helper full supplies an independent count to compare with.
class BadgesTest : public testing::CommunityStateTest {
 protected:
  void SetUp() override {
    testing::CommunityStateTest::SetUp();
    db::Preloader::communities = {community("c1"), community("c2")};
    // Each community's everyone role carries the community's own id.
    db::Preloader::roles = {role("c1", "c1", PermissionX::viewChannel, 0, models::CommunityRoleType::everyone),
                            role("c2", "c2", PermissionX::viewChannel, 0, models::CommunityRoleType::everyone)};
    // Channels ch0 to ch2 belong to c1 and ch3 to ch5 to c2; the extra channel added below also
    // belongs to c1.
    for (int i = 0; i < 6; ++i)
      db::Preloader::channels.push_back(channel(i < 3 ? "c1" : "c2", "ch" + std::to_string(i)));
    db::Preloader::channels.push_back(channel("c1", "muted"));
  }
  void TearDown() override {
    // The subscriptions are on the base fixture's container, so they are let go before the base
    // class tears down.
    subscription.close();
    keep.clear();
    bus.reset();
    testing::CommunityStateTest::TearDown();
  }
  // What keeps the chain computed, as the home screen does.
  void watchAppBadge() {
    subscription = c.listen(
        appBadgeProvider, [](const BadgeStruct*, const BadgeStruct&) {}, true);
  }
  // Adds to the count instead of setting it. The mention ids are a set of message ids, so a
  // further mention needs a new id.
  void unread(const std::string& id, int64_t n, std::set<int64_t> mentions = {}) {
    c.notifier(readStateProvider(id)).increaseCount({.count = n, .atMessageIds = std::move(mentions)});
  }
  void read(const std::string& id) {
    auto& rs = c.notifier(readStateProvider(id));
    // Puts the read position well past the last known message and sets the count to zero, so the
    // channel has nothing unread whatever came before.
    rs.setReadState({.readId = c.read(readStateProvider(id)).lastMessageId + 100, .count = 0});
  }
  // Replaces the preferences as a whole: a call with an empty map lifts every mute set by an
  // earlier call, and the notice flags have to be given again each time.
  void prefs(int64_t noticeFlags, OrderedMap<models::MutePrefs> dmMute) {
    models::GetUserPrefs p;
    p.appNotice.flags = noticeFlags;
    p.dmMute = std::move(dmMute);
    c.read(badgeUserPrefsProvider);  // built first, so the value set is kept
    c.notifier(badgeUserPrefsProvider).set(p);
  }
  void step() {
    // Pending microtasks run first, as they may still change state; the flush then recomputes, and
    // the second drain runs what the recomputing has queued.
    provider::microtask::drain();
    c.flush();
    provider::microtask::drain();
  }
  // The community value computed from scratch.
  CommunityBadgeStruct full(const std::string& communityId) {
    provider::Container& cc = c;
    CommunityBadgeStruct sum;
    for (const auto& ch : cc.read(communityChannelsProvider(CommunityChannelsKey{communityId, false, true}))) {
      // Only unread channels take part. A muted one with unread messages still sets the dot below
      // but adds 0 to both numbers.
      if (cc.read(readStateProvider(ch->channelId)).count < 1) continue;
      const auto b = cc.read(channelBadgeStateProvider(ch->channelId));
      sum.badge = true;
      sum.count += b.count;
      sum.atCount += b.atCount;
    }
    return sum;
  }
  // The service counts `n` received requests, fetched by the start-up event
  // before the communities and conversations exist (it refreshes them too).
  void receivedRequests(int n) {
    fx.answer("UserRelationApi.getNumFriendRequest", [n](const fake::Request&) {
      return fake::Answer::ok(Json{{"get_nums", n}, {"send_nums", 0}});
    });
    auto counts = c.listen(numFriendRequestProvider, [](const auto*, const auto&) {});
    GlobalEvents::instance().fire<GlobalEventReady>();
    GlobalEvents::instance().deliverPending();
    // A failed assertion leaves only this helper, not the test that called it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return c.read(numFriendRequestProvider).hasValue(); }, 10000));
    // Held until teardown, so the fetched number stays watched after this helper returns.
    keep.push_back(std::move(counts));
  }
  std::vector<provider::Subscription> keep;
  // Sends the tray signal over a private bus, recorded by `recorder`.
  void trayOnPrivateBus() {
    bus = std::make_unique<korvella::testing::PrivateBus>();
    ASSERT_TRUE(bus->ok());
    QDBusConnection listener = bus->connect("badge-listener");
    // The empty service and path accept the signal from any sender. The listener is connected
    // before the tray gets its own connection, so the first signal is not missed.
    ASSERT_TRUE(listener.connect(QString(), QString(), tray::kLauncherEntryInterface, "Update", &recorder,
                                 SLOT(onUpdate(QString, QVariantMap))));
    tray::configureTray({.flash = [] {}, .resetFlash = [] {}, .bus = bus->connect("badge-sender")});
  }
  // The counts sent since the last call: what was sent before a marker has
  // arrived once the marker has.
  QList<qint64> sentSinceLastMarker() {
    // Counted before sending, because earlier calls have left markers of their own in the record.
    const auto markers = recorder.counts.count(kMarker);
    tray::setTray(kMarker);
    EXPECT_TRUE(QTest::qWaitFor([&] { return recorder.counts.count(kMarker) > markers; }, 10000));
    QList<qint64> out;
    // Walks back from just before the new marker to the previous one. With 0, 777, 3, 10, 777
    // recorded, it starts at 10, takes 3 and stops at 777; prepending gives 3, 10.
    for (auto i = recorder.counts.size() - 2; i >= 0 && recorder.counts[i] != kMarker; --i)
      out.prepend(recorder.counts[i]);
    return out;
  }
  // Has to be a number that no badge in these tests reaches, or a real count would be taken for a
  // marker.
  static constexpr int kMarker = 777;
  std::unique_ptr<korvella::testing::PrivateBus> bus;
  TrayRecorder recorder;
  provider::Subscription subscription;
};

TEST_F(BadgesTest, ChannelBadges) {
  auto& dms = c.notifier(dmsProvider);
  auto group = dm("group", ChannelType::groupChat);
  group.ownerId = "42";
  group.applyCount = 2;
  // The two groups differ only in id and owner. Both have two applications waiting, yet only the
  // one owned by 42 is expected to be enabled, and without a number.
  auto memberGroup = group;
  memberGroup.channelId = "memberGroup";
  memberGroup.ownerId = "7";
  for (const auto& d : {dm("sys", ChannelType::systemMessage), dm("notice", ChannelType::communityNotice),
                        dm("one", ChannelType::directMessage), group, memberGroup})
    dms.add(d);
  prefs(4, {{"muted", mutedForever()}});  // community notices on, system messages off
  unread("muted", 3, {1});
  unread("sys", 2);
  unread("notice", 2, {5});
  unread("one", 1, {9});
  struct Row {
    const char* id;
    ChannelBadge want;
  };
  // The fields are mention count, count and enabled. The notice channel gets two messages, one of
  // them a mention, hence 1, 2, true. The muted channel has three messages and a mention but shows
  // only the enabled flag.
  const Row rows[] = {
      {"muted", {0, 0, true}}, {"sys", {0, 0, true}},          {"notice", {1, 2, true}}, {"one", {1, 1, true}},
      {"group", {0, 0, true}}, {"memberGroup", {0, 0, false}}, {"ch0", {0, 0, false}},
  };
  for (const auto& row : rows) EXPECT_EQ(c.read(channelBadgeStateProvider(row.id)), row.want) << row.id;

  // Screens read the same record by name.
  exposeBadgesToQml();
  QVariant seen;
  // The callback has to run during this call, since the value is checked next without an event
  // loop turn.
  auto watch = provider::ProviderBridge::watch("channelBadgeState", c, QStringLiteral("notice"),
                                               [&](QVariant v) { seen = std::move(v); });
  EXPECT_EQ(seen.toMap(), (QVariantMap{{"enable", true}, {"count", 2}, {"atCount", 1}}));
  EXPECT_TRUE(provider::ProviderBridge::has("channelRichTextDraft"));

  // A muted channel makes its community a dot without a number.
  const auto community = c.read(communityBadgeStateProvider("c1"));
  // The cast compares only the BadgeStruct part of the community's record.
  EXPECT_EQ(static_cast<const BadgeStruct&>(community), (BadgeStruct{true, 0, 0}));
}

// A badge watched before its id is a conversation's (a community channel's badge watches no conversation)
// follows the conversation's rules once it is added.
TEST_F(BadgesTest, ChannelBadgeFollowsAConversationAddedLater) {
  prefs(0, {});  // system messages off
  unread("later", 2, {3});
  auto watched = c.listen(channelBadgeStateProvider("later"), [](const auto*, const auto&) {});
  EXPECT_EQ(c.read(channelBadgeStateProvider("later")), (ChannelBadge{1, 2, true}));
  // The read state is not touched from here on: the two messages and the mention remain, and only
  // the rule for the channel's type changes the result.
  auto& dms = c.notifier(dmsProvider);
  dms.add(dm("later", ChannelType::systemMessage));
  // Read without a step in between, so the read itself has to bring the watched badge up to date.
  EXPECT_EQ(c.read(channelBadgeStateProvider("later")), (ChannelBadge{0, 0, true}));
}

TEST_F(BadgesTest, IncrementalValuesMatchAFullCount) {
  prefs(14, {{"muted", mutedForever()}});
  watchAppBadge();
  unread("ch0", 2);
  step();
  EXPECT_EQ(c.read(communityBadgeStateProvider("c1")), (CommunityBadgeStruct{{true, 2, 0}}));
  read("ch0");  // the last unread channel of the community
  step();
  EXPECT_EQ(c.read(communityBadgeStateProvider("c1")), (CommunityBadgeStruct{{false, 0, 0}}));

  const std::vector<std::string> ids{"ch0", "ch1", "ch2", "ch3", "ch4", "ch5", "muted"};
  // A fixed seed makes the sequence repeatable, so the step number in a failure message leads back
  // to the same change.
  std::mt19937 random(25);
  // Every mention gets an id not used before, so each one adds a new entry to the channel's set.
  int64_t nextMention = 1000;
  for (int i = 0; i < 200; ++i) {
    const auto& id = ids[random() % ids.size()];
    switch (random() % 4) {
      case 0:
        read(id);
        break;
      case 1:
        unread(id, 1 + random() % 4);
        break;
      case 2:
        // Mutes the channel, or lets the mutes go.
        if (random() % 2)
          prefs(14, {{"muted", mutedForever()}, {id, mutedForever()}});
        else
          prefs(14, {{"muted", mutedForever()}});
        break;
      default:
        unread(id, 1, {++nextMention});
        break;
    }
    step();
    // Both communities are checked after every change, so a change to a channel of one that
    // disturbs the other is noticed as well. The assertions stop at the first wrong step, before
    // later changes blur its cause.
    const auto c1 = full("c1"), c2 = full("c2");
    ASSERT_EQ(c.read(communityBadgeStateProvider("c1")), c1) << "step " << i;
    ASSERT_EQ(c.read(communityBadgeStateProvider("c2")), c2) << "step " << i;
    ASSERT_EQ(c.read(aggregateCommunityBadgeProvider), static_cast<BadgeStruct>(c1) + c2) << "step " << i;
  }
}

// A community counts its channels from their read states, without a badge node each, and still follows a
// channel's mute entry and a channel that becomes a conversation.
TEST_F(BadgesTest, ACommunityFollowsItsChannelsWithoutABadgeNodeEach) {
  prefs(0, {});  // system messages off
  watchAppBadge();
  unread("ch0", 2, {7});
  unread("ch1", 3);
  step();
  // Two messages in ch0 and three in ch1 make 5, with one mention from ch0.
  EXPECT_EQ(c.read(communityBadgeStateProvider("c1")), (CommunityBadgeStruct{{true, 5, 1}}));
  // Checked before the helper full is called, because full reads channel badges itself.
  for (const auto& id : {"ch0", "ch1", "ch2", "ch3"}) EXPECT_FALSE(c.exists(channelBadgeStateProvider(id))) << id;

  prefs(0, {{"ch1", mutedForever()}});
  step();
  // The mute takes out the 3 of ch1 and leaves the 2 and the mention of ch0.
  EXPECT_EQ(c.read(communityBadgeStateProvider("c1")), (CommunityBadgeStruct{{true, 2, 1}}));
  prefs(0, {});
  step();
  EXPECT_EQ(c.read(communityBadgeStateProvider("c1")), (CommunityBadgeStruct{{true, 5, 1}}));

  c.notifier(dmsProvider).add(dm("ch1", ChannelType::systemMessage));
  step();
  // With system messages off, the change of type removes the same 3 although the read state of ch1
  // is unchanged.
  EXPECT_EQ(c.read(communityBadgeStateProvider("c1")), (CommunityBadgeStruct{{true, 2, 1}}));
  unread("ch1", 1);
  unread("ch0", 1);
  step();
  EXPECT_EQ(c.read(communityBadgeStateProvider("c1")), full("c1"));
  // The new message in ch1 adds nothing, while the one in ch0 raises its 2 to 3.
  EXPECT_EQ(c.read(communityBadgeStateProvider("c1")), (CommunityBadgeStruct{{true, 3, 1}}));
}

// Fetched records equal to the stored ones leave the badge as it was; the stored ones are let go with the
// preload's list, as the rail watches every community's badge.
TEST_F(BadgesTest, AReplacedChannelRecordIsNotKeptByItsCommunityBadge) {
  watchAppBadge();
  auto rail = c.listen(communityBadgeStateProvider("c1"), [](const auto*, const auto&) {});
  unread("ch0", 2);
  step();
  // A weak pointer, so that the test does not itself keep the old record alive.
  const std::weak_ptr<const models::ChannelStruct> stored = *c.read(channelsProvider).find("ch0");
  std::vector<models::ChannelPtr> fetched;
  // Copies with equal contents at new addresses: a holder that skips equal values would go on
  // keeping the old record.
  for (const auto& record : db::Preloader::channels)
    fetched.push_back(std::make_shared<models::ChannelStruct>(*record));
  korvella::testing::run([&] { return c.notifier(channelsProvider).updateChannels(fetched); });
  // The preload list holds the old records too, so it has to be emptied before the expiry check
  // can succeed.
  db::Preloader::channels = {};
  step();

  EXPECT_EQ(c.read(communityBadgeStateProvider("c1")), (CommunityBadgeStruct{{true, 2, 0}}));
  // The channel ch0 was the first one added in SetUp, so its copy is at index 0.
  EXPECT_EQ(*c.read(channelsProvider).find("ch0"), fetched[0]);
  EXPECT_TRUE(stored.expired()) << "holders left: " << stored.use_count();
  // After the exchange the badge must still follow its channels: one more message makes 3.
  unread("ch1", 1);
  step();
  EXPECT_EQ(c.read(communityBadgeStateProvider("c1")), (CommunityBadgeStruct{{true, 3, 0}}));
}

TEST_F(BadgesTest, AppBadgeReachesTheTray) {
  // Set up before the badge is watched, so that the very first signal is recorded.
  trayOnPrivateBus();
  receivedRequests(2);
  prefs(14, {{"muted", mutedForever()}});
  watchAppBadge();
  step();
  EXPECT_EQ(sentSinceLastMarker(), QList<qint64>{0});
  EXPECT_EQ(c.read(appBadgeProvider), BadgeStruct{});  // nothing: cleared

  unread("muted", 4);
  step();
  EXPECT_EQ(c.read(appBadgeProvider), (BadgeStruct{true, 0, 0}));  // only muted: a dot

  for (int64_t m = 1; m <= 5; ++m) unread("ch0", 1, {m});
  unread("ch3", 40);
  c.notifier(dmsProvider).add(dm("one", ChannelType::directMessage));
  unread("one", 3);
  // Ten is five mentions in ch0, three messages in the direct conversation and two friend
  // requests; the 40 plain messages in ch3 add nothing to the number. Each pass runs a step, since
  // the value settles over several event loop turns.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        step();
        return c.read(appBadgeProvider).count == 10;
      },
      5000));
  // Smaller counts may have been sent on the way, so only the last one is compared.
  EXPECT_EQ(sentSinceLastMarker().last(), 10);

  // Friend requests alone: their number.
  for (const auto& id : {"muted", "ch0", "ch3", "one"}) read(id);
  // The two fetched requests and this one make 3. The record then carries a number while its dot
  // flag is false.
  korvella::testing::run([&] { return c.notifier(numFriendRequestProvider).increaseReceived(); });
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        step();
        return c.read(appBadgeProvider) == BadgeStruct{false, 3, 0};
      },
      5000));
  EXPECT_EQ(sentSinceLastMarker().last(), 3);
}

TEST_F(BadgesTest, BackgroundPushAfterFiftyMilliseconds) {
  // Created first, so that the delay of the push below runs on time the test moves by hand.
  testing::ManualTimers timers;
  trayOnPrivateBus();
  unread("ch0", 1, {1});
  watchAppBadge();
  step();
  // Discards what watching the badge has sent, so the later checks see only the manual pushes.
  sentSinceLastMarker();

  auto& service = lifecycle::AppLifecycleService::instance();
  // The lifecycle service is one shared instance, so its state is remembered here and put back at
  // the end for the tests that follow.
  const auto before = service.lastState();
  service.didChangeAppLifecycleState(lifecycle::AppLifecycleState::resumed);
  manualUpdateAppBadgeWhileAppInBackground(c);
  // In the foreground the call neither starts a timer nor sends anything.
  EXPECT_FALSE(timers.anyActive());
  EXPECT_TRUE(sentSinceLastMarker().isEmpty());

  service.didChangeAppLifecycleState(lifecycle::AppLifecycleState::paused);
  manualUpdateAppBadgeWhileAppInBackground(c);
  // One millisecond short of the delay nothing may go out; the next millisecond sends 1, the
  // single mention in ch0.
  timers.advance(std::chrono::milliseconds(49));
  EXPECT_TRUE(sentSinceLastMarker().isEmpty());
  timers.advance(std::chrono::milliseconds(1));
  EXPECT_EQ(sentSinceLastMarker(), QList<qint64>{1});
  step();
  service.didChangeAppLifecycleState(before.value_or(lifecycle::AppLifecycleState::resumed));
}

}  // namespace
}  // namespace korvella::bl

#include "badges_test.moc"
