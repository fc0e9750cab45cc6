// The offline catch-up against the loopback service's offline list, applied to
// user 42's real encrypted database, boxes and stores.
#include <gtest/gtest.h>

#include <map>

#include "business_layer/proto_gen/activity.pb.h"
#include "business_layer/proto_gen/circle.pb.h"
#include "business_layer/proto_gen/message.pb.h"
#include "business_layer/src/global/global_selection.h"
#include "business_layer/src/native/crypto_engine.h"
#include "business_layer/src/native/encryption_message.h"
#include "business_layer/src/native/tests/native_test_support.h"
#include "business_layer/src/offline/offline_utils.h"
#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/call/call_state.h"
#include "business_layer/src/providers/community/community_user.h"
#include "business_layer/src/providers/conversation_keys.h"
#include "business_layer/src/providers/im/event_calendar_exposed.h"
#include "business_layer/src/providers/im/last_message.h"
#include "business_layer/src/providers/im/last_message_id.h"
#include "business_layer/src/providers/im/messages.h"
#include "business_layer/src/providers/im/read_state.h"
#include "business_layer/src/providers/message_text/message_text.h"
#include "business_layer/src/providers/online_handler/tests/event_test_support.h"
#include "business_layer/src/providers/preferences/user_channel_prefs.h"
#include "data_access_layer/src/database/dao/message_dao.h"
#include "data_access_layer/src/http/http_types.h"
#include "data_access_layer/src/models/identifiers.h"
#include "data_access_layer/src/models/system_time.h"
#include "tools/fake_service/routes_content.h"
#include "tools/testing/await.h"
#include "tools/testing/log_capture.h"

namespace korvella::bl {
namespace {

using models::ChannelType;
using K = message::MessageType;
namespace kt = korvella::testing;

// Each test queues encoded digests on the loopback service, runs a community or direct-message
// catch-up, and then compares stored rows, read states, last known ids, previews or request bodies
// with expected values. The fetch task can finish while channels are still being processed, so the
// run helpers also wait for the catch-up to go idle before a test asserts. Small hand-picked
// message ids make the ordering against read positions easy to follow. Later tests push live post,
// activity and client-id frames and check the same state.
constexpr const char* kCommunity = "500";
constexpr int64_t kText = 9001, kAnnounce = 9002, kCircle = 9003, kForum = 9004, kVoice = 9005;
constexpr int64_t kDm = 7001, kNotice = 7003, kCrypto = 7004;
constexpr int64_t kMe = 42, kPeer = 7;

// Builds one serialized record as a digest carries it. `seq` fills the record's own `id`, which is
// separate from `message_id`; zero leaves it unset, and the last-id test depends on that
// difference.
std::string info(K kind, int64_t messageId, int64_t userId = kPeer, std::vector<int64_t> mentions = {},
                 std::vector<int64_t> roles = {}, int64_t seq = 0) {
  message::MessageInfo m;
  m.set_m_type(kind);
  m.set_message_id(messageId);
  m.set_user_id(userId);
  for (auto id : mentions) m.add_mentions(id);
  for (auto id : roles) m.add_mention_roles(id);
  if (seq) m.set_id(seq);
  return m.SerializeAsString();
}

// Serialized records of one channel: `entity` holds the new messages, which the tests list newest
// first, `noEntity` holds changes to messages such as recalls, deletions and resets, and `mention`
// holds separate mention records.
struct Records {
  std::vector<std::string> entity, noEntity, mention;
};

std::string description(int64_t messageId, int64_t userId, const std::string& content, int type = 0) {
  message::MessageDescription d;
  d.set_message_id(messageId);
  d.set_user_id(userId);
  d.set_content(content);
  d.set_content_type(type);
  return d.SerializeAsString();
}

message::PullOffline digestOf(const std::map<int64_t, Records>& channels, int32_t threshold = 0,
                              int32_t pullTime = 1760000000) {
  message::PullOffline d;
  d.set_pull_time(pullTime);
  // Zero leaves the threshold field unset instead of writing a zero, so a test can tell "no
  // threshold" from a real limit.
  if (threshold) d.set_not_pull_threshold(threshold);
  for (const auto& [id, r] : channels) {
    // Indexing the protobuf map creates the entry even when the records are empty. A test can thus
    // name a channel with `{kText, {}}` and have it processed although nothing new arrived in it.
    auto& data = (*d.mutable_channel_data())[id];
    for (const auto& e : r.entity) data.add_entity(e);
    for (const auto& e : r.noEntity) data.add_no_entity(e);
    for (const auto& e : r.mention) data.add_mention(e);
  }
  return d;
}

std::string hexOf(const message::PullOffline& d) {
  return QByteArray::fromStdString(d.SerializeAsString()).toHex().toStdString();
}

std::string text(int64_t id) { return std::to_string(id); }

class OfflineTest : public testing::EventsTest {
 protected:
  void SetUp() override {
    EventsTest::SetUp();
    // This set is static and outlives a single test. Without clearing it, a channel trimmed in one
    // test would count as already handled in the next and would not be trimmed there.
    OfflineUtils::deleteMessageChannelIdSet().clear();
    setChannelIsDisplayed({});
    events = GlobalEvents::instance().listen<GlobalEventIMOfflineNewMessage>(
        [this](const GlobalEventIMOfflineNewMessage& e) { offlineEvents.push_back(e); });
  }
  void TearDown() override {
    // The listener captures `this` and appends to a member, so it is cancelled first. The wait for
    // idle comes before the base teardown, so that no channel is still being processed when the
    // base fixture is taken down.
    events.cancel();
    setChannelIsDisplayed({});
    waitIdle();
    EventsTest::TearDown();
  }

  // Community 500 owned by 42, so every channel is viewable; and the three conversations.
  void startAll() {
    // One channel of each kind that the request body treats differently. The voice channel is
    // there to prove that it is left out.
    channels = {testing::channel(kCommunity, text(kText)),
                testing::channel(kCommunity, text(kAnnounce), ChannelType::announcement),
                testing::channel(kCommunity, text(kCircle), ChannelType::circle),
                testing::channel(kCommunity, text(kForum), ChannelType::forum),
                testing::channel(kCommunity, text(kVoice), ChannelType::voice)};
    auto owned = testing::community(kCommunity, "42");
    owned.channels = channels;
    communities = {owned};
    start(communities, channels);
    installImStoreLinks(c);
    installMessageTextLink(c);
    installOfflineLinks(c);
    addDm(kDm, ChannelType::directMessage);
    addDm(kNotice, ChannelType::systemMessage);
    setDmListTime(1700000000);
  }
  // `clearId` marks the point up to which the user cleared the conversation; without it the
  // conversation has no such cutoff.
  void addDm(int64_t id, ChannelType type, std::optional<int64_t> clearId = std::nullopt) {
    models::DmChannelStruct d;
    d.channelId = text(id);
    d.recipient = "7";
    d.type = type;
    d.clearHistoryMessageId = clearId;
    c.notifier(dmsProvider).add(d);
  }

  // Queues one successful answer. Answers are handed out in the order they were queued, one per
  // request, and `delay` holds an answer back so that a later one can overtake it.
  void script(const message::PullOffline& d, std::chrono::milliseconds delay = {}) {
    fx.state.offlineAnswers.push_back({hexOf(d), delay, 0});
  }
  void waitIdle() {
    // A failed ASSERT in a helper returns only from the helper, so the calling test goes on and
    // reports its own mismatches too.
    ASSERT_TRUE(QTest::qWaitFor([] { return OfflineUtils::idle(); }, 10000));
    // Idle covers channel processing only. Queued global events and work posted to the event loop
    // may still be pending, and handling one may post another, hence several rounds instead of
    // one.
    for (int i = 0; i < 5; ++i) {
      settle();
      GlobalEvents::instance().deliverPending();
      QTest::qWait(2);
    }
  }
  void runCommunity(std::shared_ptr<dal::CancelToken> token = nullptr) {
    // An exception from the fetch passes through here and skips the wait. Tests that expect a
    // failure therefore call the fetch themselves and wait afterwards.
    kt::run([&] { return OfflineUtils::fetchCommunityOfflineMessages(c, communities, token); });
    waitIdle();
  }
  void runDm(std::vector<std::string> ids) {
    kt::run([&] { return OfflineUtils::fetchDmOfflineMessages(c, ids, nullptr); });
    waitIdle();
  }
  // Writes a complete message straight to the database, as history that existed before the
  // catch-up. Read state and last known id are not set here, so a test that needs them sets them
  // itself.
  void store(int64_t channel, int64_t id, int64_t author = kPeer) {
    models::MessageStruct m(id, text(channel), "stored " + text(id), models::Snowflake::dateTimeFromId(id));
    m.author = text(author);
    kt::run([&] { return db::currentDatabase().messageDao().insertMessage(m, {}); });
  }
  // message_id -> (send_status, retract_id or "", type)
  struct RowView {
    int64_t status = 0;
    std::string retract;
    int64_t type = 0;
    bool operator==(const RowView&) const = default;
  };
  std::map<int64_t, RowView> rowsOf(int64_t channel) {
    std::map<int64_t, RowView> out;
    // `IFNULL` turns a missing `retract_id` into an empty string, because the value is read as a
    // string below. The result map is ordered by message id, so tests can compare ids in ascending
    // order.
    for (auto& r : rows("SELECT message_id, send_status, IFNULL(retract_id, '') AS r, type FROM messages WHERE "
                        "channel_id = ?",
                        {text(channel)}))
      out[std::get<int64_t>(r["message_id"])] = {std::get<int64_t>(r["send_status"]), std::get<std::string>(r["r"]),
                                                 std::get<int64_t>(r["type"])};
    return out;
  }
  const models::ReadStateStruct& readOf(int64_t channel) { return c.read(readStateProvider(text(channel))); }
  // Sets the position and count that a test starts from. Messages with an id at or below `readId`
  // are expected not to count as unread.
  void setRead(int64_t channel, int64_t readId, int64_t count = 0) {
    c.notifier(readStateProvider(text(channel))).setReadState({.readId = readId, .count = count});
  }
  // Returns the parsed bodies of the catch-up requests alone, in the order of the service's log,
  // so `back()` is the latest request.
  std::vector<Json> offlineBodies() {
    std::vector<Json> out;
    for (const auto& l : fx.log())
      if (l.request.path == QStringLiteral("/v1/messages/offline-list")) out.push_back(l.request.json());
    return out;
  }

  std::vector<models::ChannelPtr> channels;
  std::vector<models::CommunityStruct> communities;
  std::vector<GlobalEventIMOfflineNewMessage> offlineEvents;
  GlobalEventSubscription events;
};

// The enum values are cast to the integer type of the database column, so they compare directly
// with `RowView::status`.
constexpr auto kIncomplete = int64_t(models::SendStatus::incomplete);
constexpr auto kReset = int64_t(models::SendStatus::reset);
constexpr auto kSent = int64_t(models::SendStatus::sent);

// ---- request bodies ----

TEST_F(OfflineTest, CommunityBodyListsViewableChannelsByKind) {
  startAll();
  LastMessageId::setCompleted(text(kAnnounce), 77);
  runCommunity();
  const auto bodies = offlineBodies();
  ASSERT_EQ(bodies.size(), 1u);
  // Only text and announcement channels appear under `channel`, with null where no last id is
  // known. Circle and forum channels are asked for as descriptions, and all four appear under
  // `read_channel`. Voice channel 9005 appears nowhere.
  const Json expected = Json::parse(R"({"t": 0, "channel": {"9001": null, "9002": "77"},
      "read_channel": {"500": ["9001", "9002", "9003", "9004"]}, "channel_description": ["9003", "9004"]})");
  EXPECT_EQ(bodies[0], expected) << bodies[0].dump();
}

TEST_F(OfflineTest, UnviewableChannelsAreLeftOutAndAnEmptyCommunityStillAsks) {
  db::Preloader::roles = {
      testing::role("600", "600", PermissionX::viewChannel, 0, models::CommunityRoleType::everyone)};
  // The everyone role, whose id equals the community id, grants viewing, and this overwrite takes
  // it away for 8002 alone. The community belongs to user 1, so 42 has no owner rights that would
  // make the hidden channel viewable.
  db::Preloader::channelOverwrites.add(testing::overwrite("8002", "600", 0, PermissionX::viewChannel));
  auto seen = testing::channel("600", "8001"), hidden = testing::channel("600", "8002");
  auto other = testing::community("600", "1");
  other.channels = {seen, hidden};
  auto empty = testing::community("601", "1");
  start({other, empty}, {seen, hidden});
  communities = {other, empty};
  runCommunity();
  const auto bodies = offlineBodies();
  ASSERT_EQ(bodies.size(), 2u);
  EXPECT_EQ(bodies[0]["channel"], Json::parse(R"({"8001": null})"));
  // A community without channels still sends a request with empty collections, and its id stays as
  // a key under `read_channel`.
  EXPECT_EQ(bodies[1], Json::parse(R"({"t": 0, "channel": {}, "read_channel": {"601": []},
      "channel_description": []})"));
}

TEST_F(OfflineTest, DmBodyAsksEveryChannelUnderKeyZeroWithoutDescriptions) {
  startAll();
  setRead(kNotice, 300);  // a read position seeds a missing last id
  runDm({text(kDm), text(kNotice)});
  const auto bodies = offlineBodies();
  ASSERT_EQ(bodies.size(), 1u);
  // 7001 has neither a last id nor a read position and is sent as null, while 7003 takes 300 from
  // its read position. Key "0" stands in the place of a community id, and `channel_description` is
  // absent altogether.
  EXPECT_EQ(bodies[0], Json::parse(R"({"t": 1, "channel": {"7001": null, "7003": "300"},
      "read_channel": {"0": ["7001", "7003"]}})"));
}

// ---- one digest into rows ----

TEST_F(OfflineTest, DigestBecomesRowsRecallsResetsAndDeletions) {
  startAll();
  for (int64_t id : {100, 101, 102, 103, 104, 105}) store(kText, id);
  setRead(kText, 105);
  // The digest mixes new messages with changes to stored ones. Reset 100 marks the row, recall 101
  // records user 9 as the one who retracted it, and 102 is deleted. `Delete_user` removes 104,
  // which names the current user, but leaves 103, which names someone else. The reset of 200 does
  // not override the new placeholder for the same id.
  script(digestOf(
      {{kText,
        {.entity = {info(K::Normal, 203), info(K::Meeting, 202), info(K::START_MESSAGE, 201), info(K::Normal, 200)},
         .noEntity = {info(K::Reset, 200, kPeer, {}, {}, 150), info(K::Reset, 100), info(K::Recall, 101, 9),
                      info(K::Deleted, 102), info(K::Delete_user, 103, kPeer), info(K::Delete_user, 104, kMe)}}}}));
  runCommunity();
  const auto got = rowsOf(kText);
  // 102 and 104 are missing because they were deleted. New messages are stored as incomplete rows,
  // and 202 keeps the type of a meeting.
  const std::map<int64_t, RowView> expected{
      {100, {kReset, "", 0}},      {101, {kSent, "9", 0}},      {103, {kSent, "", 0}},
      {105, {kSent, "", 0}},       {200, {kIncomplete, "", 0}}, {201, {kIncomplete, "", 0}},
      {202, {kIncomplete, "", 6}}, {203, {kIncomplete, "", 0}},
  };
  EXPECT_EQ(got, expected);
  EXPECT_TRUE(c.read(offlineCallStateProvider(text(kText))).active) << "a meeting newer than every close";
  EXPECT_EQ(c.read(offlineCallStateProvider(text(kText))).lastMeetingMessageId, "202");
  EXPECT_EQ(LastMessageId::get(text(kText)), 203);
  EXPECT_TRUE(LastMessageId::isCompleted(text(kText)));
}

TEST_F(OfflineTest, ClearedHistoryDeletesOlderRowsAndStoresStartMessage) {
  startAll();
  addDm(7005, ChannelType::directMessage, 150);
  for (int64_t id : {120, 140, 160}) store(7005, id);
  // The cutoff is 150. Stored 120 and 140 go and 160 stays; of the new messages 170 is kept, while
  // 150, equal to the cutoff, and 130 are not stored. The extra row with id 0 is the start message
  // that now opens the history.
  script(digestOf({{7005, {.entity = {info(K::Normal, 170), info(K::Normal, 150), info(K::Normal, 130)}}}}));
  runDm({"7005"});
  const auto got = rowsOf(7005);
  std::vector<int64_t> ids;
  for (const auto& [id, row] : got) ids.push_back(id);
  EXPECT_EQ(ids, (std::vector<int64_t>{0, 160, 170}));
  EXPECT_EQ(got.at(0).type, int64_t(models::MessageType::start));
}

// ---- counting ----

struct CountCase {
  // `readId` and `countBefore` describe the channel before the digest is applied; `count` and
  // `mentions` are the unread count and mention ids expected afterwards.
  const char* name;
  Records records;
  int64_t readId;
  int64_t countBefore;
  int64_t count;
  std::set<int64_t> mentions;
};

TEST_F(OfflineTest, CountsUnreadAndMentions) {
  db::Preloader::roles = {};
  startAll();
  // Gives the current user role 77, so a mention of 77 counts and one of 78 does not. Role 500
  // carries the community's own id and reaches everyone.
  c.notifier(communityUserProvider({"42", kCommunity})).setUserRoles({"77"});
  const std::vector<CountCase> cases{
      {"own messages never count", {.entity = {info(K::Normal, 301, kMe), info(K::Normal, 300, kMe)}}, 100, 0, 0, {}},
      {"start message and read ids do not count",
       {.entity = {info(K::Normal, 302), info(K::START_MESSAGE, 301), info(K::Normal, 100)}},
       100,
       0,
       1,
       {}},
      {"recalled or deleted in the same digest do not count",
       {.entity = {info(K::Normal, 303), info(K::Normal, 302), info(K::Normal, 301)},
        .noEntity = {info(K::Recall, 303, kPeer), info(K::Deleted, 302)}},
       100,
       0,
       1,
       {}},
      {"mentions by user, everyone role and my role",
       {.entity = {info(K::Normal, 304, kPeer, {kMe}), info(K::Normal, 303, kPeer, {}, {500}),
                   info(K::Normal, 302, kPeer, {}, {77}), info(K::Normal, 301, kPeer, {}, {78})}},
       100,
       0,
       4,
       {302, 303, 304}},
      {"a mention record counts only beside a new unread message",
       {.entity = {info(K::Normal, 305)}, .mention = {info(K::Normal, 250, kPeer, {kMe})}},
       100,
       0,
       1,
       {250}},
      {"a mention record alone is not applied", {.mention = {info(K::Normal, 250, kPeer, {kMe})}}, 100, 0, 0, {}},
      {"a counted message now deleted lowers the count", {.noEntity = {info(K::Deleted, 150)}}, 100, 2, 1, {}},
      {"never below zero", {.noEntity = {info(K::Deleted, 150), info(K::Recall, 151, kPeer)}}, 100, 1, 0, {}},
  };
  for (const auto& row : cases) {
    // The cases share one channel, so its last id and read state are removed before each.
    // Otherwise counts, mentions and positions left by one case would leak into the next.
    LastMessageId::remove(text(kText));
    c.notifier(readStateProvider(text(kText))).remove();
    setRead(kText, row.readId, row.countBefore);
    script(digestOf({{kText, row.records}}));
    runCommunity();
    EXPECT_EQ(readOf(kText).count, row.count) << row.name;
    EXPECT_EQ(readOf(kText).atMessageIds, row.mentions) << row.name;
  }
}

TEST_F(OfflineTest, HiddenChannelReturnsWithUnreadMessages) {
  startAll();
  setRead(kText, 100);
  models::UserChannelPrefs hidden;
  hidden.flags = models::userChannelFlagsValue(models::UserChannelFlags::hideFromChannelList);
  c.notifier(userChannelPrefsProvider(text(kText))).set(hidden);
  c.notifier(userChannelPrefsProvider(text(kAnnounce))).set(hidden);
  // Message 300 lies beyond read position 100 and brings the text channel back into the list.
  // Message 50 lies before the announcement channel's position, so that channel stays hidden.
  script(digestOf({{kText, {.entity = {info(K::Normal, 300)}}}, {kAnnounce, {.entity = {info(K::Normal, 50)}}}}));
  setRead(kAnnounce, 100);
  runCommunity();
  EXPECT_TRUE(c.read(userChannelPrefsProvider(text(kText))).displayInChannelList());
  EXPECT_FALSE(c.read(userChannelPrefsProvider(text(kAnnounce))).displayInChannelList()) << "nothing unread";
}

TEST_F(OfflineTest, ServiceReadStatesApplyOnlyWhenNewerAndBadEntriesAlone) {
  startAll();
  setRead(kText, 500, 3);
  setRead(kAnnounce, 500, 3);
  // State 400 is older than the local 500 and leaves position and count alone, while 600 is newer
  // and replaces both. The entry that is not JSON is logged with its channel id and does not stop
  // the others.
  auto d = digestOf({});
  (*d.mutable_channel_read_list_v2())[kText] = R"({"last_message_id": "400", "count": 0, "id": "9001"})";
  (*d.mutable_channel_read_list_v2())[kAnnounce] = R"({"last_message_id": "600", "count": 1, "id": "9002"})";
  (*d.mutable_channel_read_list_v2())[kCircle] = "not json";
  script(d);
  kt::LogCapture log;
  runCommunity();
  EXPECT_EQ(readOf(kText).lastMessageId, 500);
  EXPECT_EQ(readOf(kText).count, 3);
  EXPECT_EQ(readOf(kAnnounce).lastMessageId, 600);
  EXPECT_EQ(readOf(kAnnounce).count, 1);
  EXPECT_EQ(readOf(kAnnounce).syncedId, 600);
  EXPECT_TRUE(log.contains("offline channelRead error: 9003"));
}

// ---- last id ----

TEST_F(OfflineTest, LastIdTakesNewestStoredElseNoEntityElseServerTime) {
  startAll();
  // The text channel takes 900 from its newest message, which beats record id 700. The
  // announcement channel takes record id 950 over message 800. The circle channel's record has no
  // `id`, and its `message_id` of 100 is not used, so the last id is derived from the pull time.
  script(
      digestOf({{kText,
                 {.entity = {info(K::Normal, 900), info(K::Normal, 800)},
                  .noEntity = {info(K::Recall, 100, kPeer, {}, {}, 700)}}},
                {kAnnounce, {.entity = {info(K::Normal, 800)}, .noEntity = {info(K::Recall, 100, kPeer, {}, {}, 950)}}},
                {kCircle, {.noEntity = {info(K::Recall, 100, kPeer)}}}},
               0, 1760000000));
  runCommunity();
  EXPECT_EQ(LastMessageId::get(text(kText)), 900);
  EXPECT_EQ(LastMessageId::get(text(kAnnounce)), 950);
  const int64_t atServer = models::Snowflake::getTime(LastMessageId::get(text(kCircle)).value_or(0));
  // The pull time is in seconds and the snowflake's time in milliseconds, so 1760000000 becomes
  // 1760000000000. The tolerance of 60000 is one minute.
  EXPECT_NEAR(double(atServer), 1760000000000.0, 60000.0) << "a snowflake of the service's time";
}

// ---- threshold and trim ----

TEST_F(OfflineTest, ThresholdDropsHistoryOfDisplayedChannelAndSaysSo) {
  startAll();
  for (int64_t id : {10, 11}) store(kText, id);
  setChannelIsDisplayed([](const std::optional<QString>&, const QString& id) { return id == "9001"; });
  // Three new messages with a threshold of 3 already count as over it, so reaching the limit is
  // enough. Rows 10 and 11 are dropped because the skipped gap would leave the old history
  // unconnected to the new messages.
  script(digestOf({{kText, {.entity = {info(K::Normal, 32), info(K::Normal, 31), info(K::Normal, 30)}}}}, 3));
  runCommunity();
  std::vector<int64_t> ids;
  for (const auto& [id, row] : rowsOf(kText)) ids.push_back(id);
  EXPECT_EQ(ids, (std::vector<int64_t>{30, 31, 32})) << "the old history went, the new placeholders stay";
  ASSERT_EQ(offlineEvents.size(), 1u);
  EXPECT_TRUE(offlineEvents[0].overThreshold);
  // The event lists the ids in the digest's order, newest first, unlike the ascending rows above.
  EXPECT_EQ(offlineEvents[0].messageIds, (std::vector<int64_t>{32, 31, 30}));
}

TEST_F(OfflineTest, AbsentThresholdDropsNothing) {
  startAll();
  store(kText, 10);
  setChannelIsDisplayed([](const std::optional<QString>&, const QString&) { return true; });
  // No threshold is sent. If the missing field were read as a limit of zero, this single message
  // would exceed it and the stored row 10 would be lost.
  script(digestOf({{kText, {.entity = {info(K::Normal, 30)}}}}));
  runCommunity();
  EXPECT_TRUE(rowsOf(kText).count(10));
  ASSERT_EQ(offlineEvents.size(), 1u);
  EXPECT_FALSE(offlineEvents[0].overThreshold);
}

TEST_F(OfflineTest, TrimsUndisplayedChannelOncePerRunAndNeverDms) {
  startAll();
  std::vector<models::MessagePtr> many;
  db::MessageDao::PlainTextMap texts;
  int64_t id = 1000;
  // Ids run from 1000 to 1749 and are dealt out in turn, so each of the three channels gets 250
  // messages spread over the same range.
  for (int i = 0; i < 250; ++i)
    for (int64_t channel : {kText, kAnnounce, kDm}) {
      auto m = std::make_shared<models::MessageStruct>(id, text(channel), "m", models::Snowflake::dateTimeFromId(id));
      m->author = "7";
      texts[id++] = "m";
      many.push_back(m);
    }
  kt::run([&] { return db::currentDatabase().messageDao().batchUpdateOfflineMessages(many, texts, {}, {}, {}); });
  setChannelIsDisplayed([](const std::optional<QString>&, const QString& id) { return id == "9002"; });
  // Neither entry holds a record; being named in the digest is enough to start the trim. The
  // undisplayed text channel drops from 250 rows to 200.
  script(digestOf({{kText, {}}, {kAnnounce, {}}}));
  runCommunity();
  EXPECT_EQ(rowsOf(kText).size(), 200u);
  EXPECT_EQ(rowsOf(kAnnounce).size(), 250u) << "a displayed channel keeps its history";
  for (int64_t more = 5000; more < 5100; ++more) store(kText, more);
  // The 200 kept rows plus 100 new ones make 300. The second digest leaves them alone because the
  // channel is already in the set of channels handled in this run.
  script(digestOf({{kText, {}}}));
  runCommunity();
  EXPECT_EQ(rowsOf(kText).size(), 300u) << "trimmed once per run";
  // One new message reaches the threshold of 1, yet all 250 stored rows stay and the new one makes
  // 251.
  script(digestOf({{kDm, {.entity = {info(K::Normal, 6000)}}}}, 1));
  runDm({text(kDm)});
  EXPECT_EQ(rowsOf(kDm).size(), 251u) << "over the threshold, yet a conversation keeps its history";
}

TEST_F(OfflineTest, NoticeDmGetsNoWritesYetCountLastIdAndPreviewMove) {
  startAll();
  setRead(kNotice, 100);
  auto d = digestOf({{kNotice, {.entity = {info(K::Normal, 400), info(K::Normal, 399)}}}});
  (*d.mutable_description())[kNotice] = description(400, kPeer, "latest notice");
  script(d);
  runDm({text(kNotice)});
  // No placeholder rows are written for the notice conversation. Count, last id and preview must
  // therefore come from the digest itself and not from stored rows.
  EXPECT_TRUE(rowsOf(kNotice).empty());
  EXPECT_EQ(readOf(kNotice).count, 2);
  EXPECT_EQ(LastMessageId::get(text(kNotice)), 400);
  const auto& last = c.read(lastMessageProvider(text(kNotice)));
  ASSERT_TRUE(last);
  EXPECT_EQ(last->messageId, 400);
}

// ---- latest messages ----

TEST_F(OfflineTest, EncryptedDmPreviewIsDeciphered) {
  // A function-local static loads the native library once per process, even if the test is
  // repeated.
  static const bool loaded = [] {
    native::testing::initWith("KORVELLA_NATIVE_LIB_DIR");
    return true;
  }();
  ASSERT_TRUE(loaded);
  startAll();
  addDm(kCrypto, ChannelType::crypto);
  const std::string secret = "NDg2Oja7YbWlBFF9GAX0XTH6KCizNQU2GORgBNJ7XTo5LTXmHAB5JeZ3GLp=";
  // The secret must be saved before the catch-up runs, because the preview is deciphered while the
  // digest is applied.
  kt::run([&] { return saveCryptoChatSecret(text(kCrypto), secret); });
  const EncryptionMessage plain{"whispered words", 0};
  const std::string cipher =
      native::CryptoEngine::encryption(QString::fromStdString(secret), QString::fromStdString(plain.toJson().dump()))
          .toStdString();
  auto d = digestOf({{kCrypto, {.entity = {info(K::Normal, 500)}}}});
  (*d.mutable_description())[kCrypto] = description(500, kPeer, cipher);
  script(d);
  kt::LogCapture log;
  runDm({text(kCrypto)});
  const auto& last = c.read(lastMessageProvider(text(kCrypto)));
  ASSERT_TRUE(last);
  EXPECT_EQ(displayText(*last).toStdString(), "whispered words");
  // Deciphered text may appear in the preview but must not reach the log, so each captured line is
  // searched for a word of it.
  for (const auto& line : log.lines()) EXPECT_EQ(line.find("whispered"), std::string::npos) << line;
}

TEST_F(OfflineTest, DmWithoutDescriptionKeepsItsPreview) {
  startAll();
  models::MessageStruct shown(450, text(kDm), "still shown", models::Snowflake::dateTimeFromId(450));
  shown.author = "7";
  c.notifier(lastMessageProvider(text(kDm))).setMessage(shown, true);
  // The channel is in the digest but has no description. That means no news about the latest
  // message, so the preview shown before must not be cleared.
  script(digestOf({{kDm, {}}}));
  runDm({text(kDm)});
  const auto& last = c.read(lastMessageProvider(text(kDm)));
  ASSERT_TRUE(last);
  EXPECT_EQ(last->messageId, 450);
}

TEST_F(OfflineTest, CirclePostCountsOnceAcrossCatchUpsAndReadPostClears) {
  startAll();
  setRead(kCircle, 100);
  // The same post 600 arrives twice. The first round counts it, since it is beyond position 100;
  // the second must not raise the count to 2. The description for the text channel is ignored for
  // counting.
  for (int round = 0; round < 2; ++round) {
    auto d = digestOf({});
    (*d.mutable_description())[kCircle] = description(600, kPeer, "post");
    (*d.mutable_description())[kText] = description(601, kPeer, "not a post channel");
    script(d);
    runCommunity();
  }
  EXPECT_EQ(readOf(kCircle).count, 1);
  EXPECT_EQ(readOf(kCircle).firstUnreadId, 600);
  EXPECT_EQ(readOf(kText).count, 0);
  EXPECT_EQ(LastMessageId::get(text(kCircle)), 600);

  setRead(kForum, 700, 2);
  auto d = digestOf({});
  (*d.mutable_description())[kForum] = description(650, kPeer, "read post");
  script(d);
  runCommunity();
  EXPECT_EQ(readOf(kForum).count, 0);
}

// ---- answers ----

TEST_F(OfflineTest, ServerTimeComesFromTheFirstAnswer) {
  startAll();
  auto second = testing::community("501", "42");
  communities.push_back(second);
  // The answer for 500 is held back, so the one for 501 arrives first and sets the clock. The
  // later time of 1800000000 must not replace it.
  script(digestOf({}, 0, 1800000000), std::chrono::milliseconds(300));  // 500, answered last
  script(digestOf({}, 0, 1750000000));                                  // 501, answered first
  runCommunity();
  EXPECT_NEAR(double(models::SystemTime::instance().now().toSecsSinceEpoch()), 1750000000.0, 60.0);
}

TEST_F(OfflineTest, CancelledOrBadAnswersApplyNothing) {
  startAll();
  setRead(kText, 100);
  const auto good = digestOf({{kText, {.entity = {info(K::Normal, 900)}}}});
  // Each case breaks a different stage: text that is not hexadecimal, valid hexadecimal that does
  // not parse as a digest, and a good digest inside an answer with an error code. Applied by
  // mistake, message 900 would show up as a row and an unread count.
  const std::vector<std::pair<const char*, fake::FakeState::ScriptedOffline>> cases{
      {"bad hex", {"zz" + hexOf(good), {}, 0}},
      {"bad protobuf", {"ffffffff", {}, 0}},
      {"failed envelope", {hexOf(good), {}, 1001}},
  };
  for (const auto& [name, answer] : cases) {
    fx.state.offlineAnswers.push_back(answer);
    EXPECT_ANY_THROW(kt::run([&] { return OfflineUtils::fetchCommunityOfflineMessages(c, communities, nullptr); }))
        << name;
    waitIdle();
    EXPECT_TRUE(rowsOf(kText).empty()) << name;
    EXPECT_EQ(readOf(kText).count, 0) << name;
  }
  // A newer load cancels the request still on the wire.
  script(good, std::chrono::milliseconds(2000));
  auto token = std::make_shared<dal::CancelToken>();
  // The cancel fires after 100 ms, long before the answer that is due after 2000 ms, so the
  // request is still open when it is cancelled.
  QTimer::singleShot(100, [token] { token->cancel(); });
  EXPECT_ANY_THROW(kt::run([&] { return OfflineUtils::fetchCommunityOfflineMessages(c, communities, token); }));
  waitIdle();
  EXPECT_TRUE(rowsOf(kText).empty());
}

// ---- post and activity frames ----

TEST_F(OfflineTest, NewPostFramesMoveLastIdAndCountOthersPosts) {
  startAll();
  setRead(kCircle, 100);
  setRead(kForum, 100);
  auto post = [](int64_t channel, int64_t postId, int64_t author) {
    circle::NewCirclePost p;
    p.set_channel_id(channel);
    p.set_post_id(postId);
    p.set_user_id(author);
    return p;
  };
  // One's own post moves the last id but adds nothing to the unread count.
  push(testing::Cmd::newCirclePost, post(kCircle, 200, kMe));
  EXPECT_EQ(LastMessageId::get(text(kCircle)), 200);
  EXPECT_EQ(readOf(kCircle).count, 0) << "one's own post";
  push(testing::Cmd::newCirclePost, post(kCircle, 210, kPeer));
  push(testing::Cmd::newCirclePost, post(kCircle, 220, kPeer));
  EXPECT_EQ(readOf(kCircle).count, 2);
  // With two unread posts, 210 and 220, the field holds the newer one: each counted post replaces
  // the value.
  EXPECT_EQ(readOf(kCircle).firstUnreadId, 220);
  push(testing::Cmd::newForumPost, post(kForum, 230, kPeer));
  EXPECT_EQ(readOf(kForum).count, 1);
  EXPECT_EQ(readOf(kForum).firstUnreadId, 230);
  EXPECT_EQ(LastMessageId::get(text(kForum)), 230);
}

TEST_F(OfflineTest, ActivityChangeRefetchesOnlyWhileWatched) {
  startAll();
  fake::installContentAnswers(fx.opsOf(fake::Host::main));
  const QString path = QStringLiteral("/v1/channels/9003/activities/exposed");
  // Counts logged requests for this one path, so other traffic does not disturb the numbers.
  auto fetches = [&] {
    int n = 0;
    for (const auto& l : fx.log()) n += l.request.path == path;
    return n;
  };
  activity::ActivityExposed changed;
  changed.set_channel_id(kCircle);
  push(testing::Cmd::activityChange, changed);
  EXPECT_EQ(fetches(), 0) << "nobody shows it";
  // The first listener makes the provider fetch once by itself. The test waits for that request
  // before pushing the change, so the second fetch can only come from the frame.
  auto watch = c.listen(eventCalendarExposedProvider(text(kCircle)), [](const auto*, const auto&) {});
  ASSERT_TRUE(QTest::qWaitFor([&] { return fetches() == 1; }, 10000));
  push(testing::Cmd::activityChange, changed);
  EXPECT_TRUE(QTest::qWaitFor([&] { return fetches() == 2; }, 10000));
  watch.close();
}

// ---- after each connection ----

TEST_F(OfflineTest, EachClientIdFrameCatchesUpOnceWithoutDuplicates) {
  startAll();
  fx.state.communities["500"].update({{"description", ""}, {"icon", ""}});
  fx.state.members["500/42"] = {{"user_id", "42"}, {"community_id", "500"}, {"roles", Json::array()}};
  fx.state.channels[text(kText)] = {{"channel_id", text(kText)}, {"community_id", "500"}, {"type", 0},
                                    {"name", "general"},         {"parent_id", ""},       {"position", 0}};
  // Read position and last id both start at 100, so 301 and 302 are what the first connection has
  // missed.
  setRead(kText, 100);
  LastMessageId::setCompleted(text(kText), 100);
  // Adds a message to the service's own state. No digest is scripted in this test, so the
  // service's answers come from that state.
  auto missed = [&](int64_t id) {
    fx.state.messages[text(id)] = {{"message_id", text(id)},       {"channel_id", text(kText)}, {"community_id", "500"},
                                   {"author", {{"user_id", "7"}}}, {"content", "missed"},       {"type", 0}};
  };
  missed(301);
  missed(302);
  kt::LogCapture log;
  rig->push(testing::Cmd::clientId, testing::kText, "client-1");
  rig->settle();
  // Waiting for idle alone could succeed before the catch-up has begun, since nothing is running
  // yet. The log line shows that it got that far.
  ASSERT_TRUE(QTest::qWaitFor([&] { return log.contains("offline communities："); }, 10000));
  waitIdle();
  EXPECT_EQ(readOf(kText).count, 2);
  EXPECT_EQ(rowsOf(kText).size(), 2u);
  EXPECT_EQ(LastMessageId::get(text(kText)), 302);

  missed(303);  // sent while the socket was away again
  rig->push(testing::Cmd::clientId, testing::kText, "client-2");
  rig->settle();
  // The second request must be seen before waiting for idle, for the same reason; the wait on the
  // count then covers the time until its answer is applied.
  ASSERT_TRUE(QTest::qWaitFor([&] { return offlineBodies().size() >= 2; }, 10000));
  waitIdle();
  ASSERT_TRUE(QTest::qWaitFor([&] { return readOf(kText).count == 3; }, 10000));
  // Two rows and one new message make three, so 301 and 302 were neither stored nor counted a
  // second time.
  EXPECT_EQ(rowsOf(kText).size(), 3u);
  EXPECT_EQ(offlineBodies().back()["channel"][text(kText)], "302") << "asks only beyond what it has";
}

}  // namespace
}  // namespace korvella::bl
