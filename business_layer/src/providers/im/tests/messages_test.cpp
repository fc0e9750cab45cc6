// The channel message store over a real encrypted database and the loopback
// service: paging, placeholders, nonces, visitor channels, operation counters.
#include "business_layer/src/providers/im/messages.h"

#include "business_layer/src/native/crypto_engine.h"
#include "business_layer/src/native/encryption_message.h"
#include "business_layer/src/native/tests/native_test_support.h"
#include "business_layer/src/providers/conversation_keys.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/im/draft.h"
#include "business_layer/src/providers/im/reference_message.h"
#include "business_layer/src/providers/im/tests/im_test_support.h"
#include "business_layer/src/providers/im/user_operations.h"
#include "data_access_layer/src/database/tests/message_fixture.h"
#include "tools/fake_service/demo_data.h"

namespace korvella::bl {
namespace {

using korvella::testing::await;
using korvella::testing::run;
using models::ChannelType;
using models::MessageType;
using models::SendStatus;
using testing::ImTest;
using testing::settle;

// Base of the fixtures below. store gives the notifier that a test acts on, window the state a
// reader would see, serve fills the fake service, and conversation decides what kind of channel an
// id is.
class MessagesTest : public ImTest {
 protected:
  void SetUp() override {
    ImTest::SetUp();
    installImStoreLinks(container());
  }

  Messages& store(const std::string& id) { return container().notifier(messagesProvider(id)); }
  // The reference points into the provider's state. Tests that keep it across a load see the later
  // values through it, as the paging and jump tests do.
  const MessageListState& window(const std::string& id) { return container().read(messagesProvider(id)); }
  std::vector<int64_t> ids(const std::string& id) {
    std::vector<int64_t> out;
    for (const auto& [key, m] : window(id).list) out.push_back(key);
    return out;
  }
  // clearedUpTo is the id up to which the history was cleared. Leaving it out means that nothing
  // was cleared.
  void conversation(const std::string& id, ChannelType type, std::optional<int64_t> clearedUpTo = std::nullopt) {
    models::DmChannelStruct dm;
    dm.channelId = id;
    dm.type = type;
    dm.clearHistoryMessageId = clearedUpTo;
    dms[id] = dm;
    // This replaces the lookup set up by installImStoreLinks. The lambda reads the dms map at call
    // time, so a second conversation adds to the first, and an id not in the map has no record.
    storeLinks().dmChannelOf = [this](const std::string& c) -> std::optional<models::DmChannelStruct> {
      auto it = dms.find(c);
      return it == dms.end() ? std::nullopt : std::optional(it->second);
    };
  }
  // A message the service holds.
  void serve(const std::string& channel, int64_t id, const std::string& author, int type = 0,
             const std::string& content = {}) {
    const std::string key = std::to_string(id);
    // The fake keeps its messages as JSON keyed by the id's text, so a test can add fields such as
    // nonce or message_key afterwards. Serving an id again replaces its entry.
    fx.state.messages[key] = Json{{"message_id", key},
                                  {"channel_id", channel},
                                  {"author", Json{{"user_id", author}, {"username", "u" + author}}},
                                  {"content", content.empty() ? "served " + key : content},
                                  {"type", type}};
  }
  void seedFixture() {
    db::testing::buildChannelFixture(db::currentDatabase(), QDateTime::currentSecsSinceEpoch());
  }
  int requestCount(const QString& path) { return int(requestsTo(path).size()); }
  // The result is the number of messages the page brought, or nullopt when the load was refused. A
  // page that brought nothing gives 0, which is a different answer.
  std::optional<int> load(const std::string& id, LoadMoreArgs args) { return await(store(id).loadMore(args)); }

  std::map<std::string, models::DmChannelStruct> dms;
};

TEST_F(MessagesTest, LatestPageRefreshesPlaceholdersByIdAndDropsTheFailedCopyOfAnEchoedNonce) {
  seedFixture();
  serve(db::testing::kFixtureChannel, 1042, "22", 0, "fetched 1042");
  serve(db::testing::kFixtureChannel, 1043, "22");
  fx.state.messages["1043"]["nonce"] = "1041";  // the server did receive the failed 1041
  fx.clearLog();

  // The page is filled from the database, placeholders included. What the service is asked for is
  // the content of those placeholders by id, hence one ids request and no page request below.
  EXPECT_EQ(load("900", {.loadLatestPage = true}), 50);
  const auto& s = window("900");
  EXPECT_EQ(requestCount("/v1/message/ids"), 1);
  EXPECT_EQ(requestCount("/v2/channels/900/messages"), 0);
  EXPECT_EQ(s.list.at(1042)->content, "fetched 1042");
  EXPECT_EQ(s.list.at(1043)->sendStatus, SendStatus::sent);
  EXPECT_FALSE(s.containsMessage(1041));
  EXPECT_TRUE(s.containsMessage(1060)) << "failed sends newer than the window's start join it";
  EXPECT_EQ(s.list.at(1060)->sendStatus, SendStatus::failed);
  // The failed copy leaves the database too. If only the window dropped it, the next load would
  // show the message twice, once as failed and once as 1043.
  EXPECT_EQ(run([] { return db::currentDatabase().messageDao().getSingleMessage(1041); }), nullptr);
  const auto stored = run([] { return db::currentDatabase().messageDao().getSingleMessage(1042); });
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->content, "fetched 1042");
  EXPECT_TRUE(s.historyState.hasMore);
  EXPECT_FALSE(s.moreState.hasMore);
  EXPECT_FALSE(s.historyState.isLoading);
}

// A reader learns which messages moved only when every change since it looked said so; any other change, a
// rebuilt store or a log it outgrew sends it back to comparing the whole window.
TEST_F(MessagesTest, TheWindowTellsWhichMessagesMovedOnlyWhenEveryChangeSaid) {
  // The listener keeps the store alive between the calls, so the revisions read below belong to
  // one and the same store.
  auto keep = container().listen(messagesProvider("c"), [](const MessageListState*, const MessageListState&) {});
  auto m = [](int64_t id) { return std::make_shared<models::MessageStruct>(id, "c", "m", QDateTime::currentDateTimeUtc()); };
  const uint64_t start = window("c").changes.revision;
  EXPECT_FALSE(window("c").changes.since(0)) << "a fresh store is unknown to a reader";
  EXPECT_FALSE(window("c").changes.since(start)) << "nothing changed is no list of ids";

  store("c").putInWindow(5, m(5));
  store("c").putInWindow(3, m(3));
  store("c").putInWindow(5, nullptr);
  EXPECT_EQ(ids("c"), std::vector<int64_t>{3});
  // Message 5 was added and taken out again and is still named, since a reader has to drop
  // whatever it had for it. Each id appears once, in rising order, however often it moved.
  EXPECT_EQ(window("c").changes.since(start), (std::vector<int64_t>{3, 5}));
  const uint64_t seen = window("c").changes.revision;

  store("c").putInWindow(7, m(7));
  EXPECT_EQ(window("c").changes.since(seen), std::vector<int64_t>{7});
  store("c").mutableCurrent().list[8] = m(8);  // says nothing of what moved
  store("c").notify();
  // The direct write was followed by a bare notify, which names no ids, so the answer is no list
  // instead of an incomplete one. Reaching back further, from start, crosses the same gap.
  EXPECT_FALSE(window("c").changes.since(seen));
  EXPECT_FALSE(window("c").changes.since(start));

  const uint64_t later = window("c").changes.revision;
  store("c").putInWindow(9, m(9));
  store("c").notify();  // a record changed through its pointer says nothing either
  EXPECT_FALSE(window("c").changes.since(later));

  const uint64_t before = window("c").changes.revision;
  // The log holds kKept changes and this makes one more, so the oldest one after before is gone
  // and the list could not be complete.
  for (int64_t id = 100; id < 100 + int64_t(MessageListChanges::kKept) + 1; ++id) store("c").putInWindow(id, m(id));
  EXPECT_FALSE(window("c").changes.since(before)) << "more changes than are kept";
  const uint64_t recent = window("c").changes.revision;
  // Overflowing spoils only the revisions that lie too far back. A reader that looked after the
  // overflow gets exact ids again.
  store("c").putInWindow(1, m(1));
  EXPECT_EQ(window("c").changes.since(recent), std::vector<int64_t>{1});

  keep = {};
  // The old subscription is dropped and the provider invalidated before listening again, which
  // gives a new store. A revision taken from the old one must not match in it.
  container().invalidate(messagesProvider("c"));
  keep = container().listen(messagesProvider("c"), [](const MessageListState*, const MessageListState&) {});
  store("c").putInWindow(2, m(2));
  EXPECT_FALSE(window("c").changes.since(recent)) << "a rebuilt store holds another window";
}

TEST_F(MessagesTest, PagingTable) {
  // state, call -> requests the fake saw, window ids, flags
  seedFixture();
  fx.clearLog();
  EXPECT_EQ(load("901", {.loadLatestPage = true}), 3);
  EXPECT_EQ(ids("901"), (std::vector<int64_t>{2001, 2002, 2003}));
  EXPECT_EQ(requestCount("/v2/channels/901/messages"), 0);

  // Older: the database has nothing before 2001, so the service is asked.
  serve("901", 1500, "22");
  serve("901", 1501, "22");
  // Two messages are far fewer than a full page, yet hasMore stays true below: a short page alone
  // does not end the history.
  EXPECT_EQ(load("901", {}), 2);
  EXPECT_EQ(requestCount("/v2/channels/901/messages"), 1);
  EXPECT_EQ(requestsTo("/v2/channels/901/messages")[0].queryValue("before"), "2001");
  EXPECT_EQ(ids("901"), (std::vector<int64_t>{1500, 1501, 2001, 2002, 2003}));
  EXPECT_TRUE(window("901").historyState.hasMore);
  EXPECT_TRUE(run([] { return db::currentDatabase().messageDao().getSingleMessage(1500); }))
      << "service pages are stored";

  // Newer from a window with no normal message: nothing is asked.
  fx.clearLog();
  conversation("70", ChannelType::directMessage);
  auto failed = std::make_shared<models::MessageStruct>(9, "70", "x", QDateTime::currentDateTimeUtc());
  failed->sendStatus = SendStatus::failed;
  // A failed send carries a local id that the service does not know, so it cannot serve as the
  // point to ask after.
  store("70").mutableCurrent().list[9] = failed;
  store("70").mutableCurrent().moreState.hasMore = true;
  // hasMore was set by hand, so the zero comes from the lack of an anchor and not from a finished
  // direction.
  EXPECT_EQ(load("70", {.loadMoreRatherThanHistory = true}), 0);
  EXPECT_TRUE(fx.log().empty());

  // Refused while a page of that direction loads.
  store("901").mutableCurrent().historyState.isLoading = true;
  // nullopt marks the refusal. Only the history flag is raised, and it must be lowered again or
  // later older pages would be refused too.
  EXPECT_EQ(load("901", {}), std::nullopt);
  store("901").mutableCurrent().historyState.isLoading = false;
}

// The failed sends come with the page's own read; which of them join still follows the window's bounds.
TEST_F(MessagesTest, FailedSendsJoinWithinTheWindowsBoundsOnly) {
  auto& dao = db::currentDatabase().messageDao();
  const QDateTime time = QDateTime::currentDateTimeUtc();
  // This local store hides the fixture's store() within the test. It inserts a row and does not
  // touch the window.
  auto store = [&](int64_t id, SendStatus status) {
    auto m = std::make_shared<models::MessageStruct>(id, "905", "m" + std::to_string(id), time);
    m->author = "22";
    await(dao.insertMessage(*m, {{id, "m"}}, {.sendStatus = status}));
  };
  // The even ids from 3002 to 3120 make 60 sent rows, one full page of 50 and a rest of 10.
  for (int64_t id = 3002; id <= 3120; id += 2) store(id, SendStatus::sent);
  // The failed ids are odd so that they fall between the sent ones: 2991 lies below them all, 3011
  // in the older page, 3051 in the newest page and 3131 above everything.
  for (int64_t id : {2991, 3011, 3051, 3131}) store(id, SendStatus::failed);
  fx.clearLog();

  // The newest 50 (3022..3120): the failed sends above its oldest join, older ones wait for their page.
  EXPECT_EQ(load("905", {.loadLatestPage = true}), 50);
  EXPECT_TRUE(window("905").containsMessage(3051));
  EXPECT_TRUE(window("905").containsMessage(3131));
  EXPECT_FALSE(window("905").containsMessage(3011));
  // The 50 sent rows plus 3051 and 3131. The failed sends are not part of the count that load
  // returned.
  EXPECT_EQ(window("905").list.size(), 52u);

  // The older page (3002..3020): every failed send below the window's newest joins, 2991 too.
  EXPECT_EQ(load("905", {}), 10);
  for (int64_t id : {2991, 3011}) EXPECT_TRUE(window("905").containsMessage(id)) << id;
  // The 52 from before, 10 older sent rows, and the failed 2991 and 3011.
  EXPECT_EQ(window("905").list.size(), 64u);
  EXPECT_EQ(window("905").list.at(3011)->sendStatus, SendStatus::failed);
  EXPECT_TRUE(fx.log().empty()) << "all from the database";
}

TEST_F(MessagesTest, AnEncryptedConversationWhoseFirstOlderPageIsEmptyGainsAStartOfIdZero) {
  conversation("61", ChannelType::crypto);
  // Neither the database nor the service has a message for 61, so the single one counted here is
  // the start itself.
  EXPECT_EQ(load("61", {.loadLatestPage = true}), 1);
  EXPECT_EQ(ids("61"), (std::vector<int64_t>{0}));
  EXPECT_EQ(window("61").list.at(0)->type, MessageType::start);
  EXPECT_FALSE(window("61").historyState.hasMore);
  EXPECT_EQ(load("61", {}), std::nullopt) << "history has ended";
}

TEST_F(MessagesTest, HistoryClearedUpToAnIdGainsAStartOfThatId) {
  conversation("62", ChannelType::directMessage, 5002);
  for (int64_t id = 5000; id <= 5004; ++id) serve("62", id, "7");
  // Of the five served, 5000 to 5002 fall under the clearing. The start takes the id 5002, so the
  // count is three: the start, 5003 and 5004.
  EXPECT_EQ(load("62", {.loadLatestPage = true}), 3);
  EXPECT_EQ(ids("62"), (std::vector<int64_t>{5002, 5003, 5004}));
  EXPECT_EQ(window("62").list.at(5002)->type, MessageType::start);
  EXPECT_FALSE(window("62").historyState.hasMore);
}

TEST_F(MessagesTest, AChannelOfAVisitedCommunityNeverTouchesTheDatabase) {
  useCommunityChannels();  // community 500, not joined
  serve("9001", 8001, "22");
  serve("9001", 8002, "22");

  EXPECT_EQ(load("9001", {.loadLatestPage = true}), 2);
  EXPECT_EQ(ids("9001"), (std::vector<int64_t>{8001, 8002}));
  // Storing a page may go on after load has returned. Without this wait the check below could pass
  // merely because a write had not happened yet.
  settle();
  EXPECT_EQ(run([] { return db::currentDatabase().messageDao().getSingleMessage(8001); }), nullptr);

  // Set by hand so that the newer direction is not refused and the request for messages after 8002
  // really goes out.
  store("9001").mutableCurrent().moreState.hasMore = true;
  EXPECT_EQ(load("9001", {.loadMoreRatherThanHistory = true}), 0);
  EXPECT_EQ(requestsTo("/v2/channels/9001/messages").back().queryValue("after"), "8002");
  EXPECT_TRUE(window("9001").moreState.hasMore) << "the table holds nothing for the channel";
}

TEST_F(MessagesTest, ASlowByIdsAnswerFallsBackToTheNewestNormalRowsAndKeepsThePlaceholders) {
  seedFixture();
  // Only one of the placeholders is served. It shows that the answer, had it come in time, would
  // have brought 1043 into the window.
  serve(db::testing::kFixtureChannel, 1043, "22");
  // The answer takes 20 seconds, far more than the 3 seconds by which the test's clock is
  // advanced, so the limit passes first.
  fx.state.messageIdsDelay = std::chrono::seconds(20);
  fx.clearLog();

  LoadMoreArgs latest{.loadLatestPage = true};
  auto pending = store("900").loadMore(latest);
  // The request has to be out before the clock moves. Advancing earlier could pass a timer that is
  // not yet set, and the load would then wait on. The loop is bounded so that a request never sent
  // fails the assertion instead of hanging.
  for (int i = 0; i < 2000 && requestCount("/v1/message/ids") == 0; ++i) settle(1);
  ASSERT_EQ(requestCount("/v1/message/ids"), 1);
  timers.advance(std::chrono::seconds(3));
  await(std::move(pending));

  const auto& s = window("900");
  EXPECT_EQ(s.firstMessageId(), 1046) << "the newest run of normal rows, up to the placeholders";
  EXPECT_FALSE(s.containsMessage(1043));
  EXPECT_TRUE(s.idsRequestCancelled);
  EXPECT_FALSE(s.showMoreLoading);
  EXPECT_EQ(s.idsCancelToken, nullptr);
  const auto stored = run([] { return db::currentDatabase().messageDao().getSingleMessage(1043); });
  ASSERT_TRUE(stored);
  // The row is still a placeholder in the database, so a later load can ask for its content again.
  EXPECT_EQ(stored->sendStatus, SendStatus::incomplete);
}

TEST_F(MessagesTest, OthersNewerVoiceMessagesAreMarkedUnheardOnesOwnNever) {
  serve("63", 7000, "7", 1);
  serve("63", 7001, "42", 1);
  serve("63", 7002, "7", 1);
  serve("63", 7003, "7", 0);
  // With the read position at 7000, that message is not newer and stays unmarked. 7001 is by user
  // 42, 7003 is text, and only 7002 is a newer voice message from someone else.
  EXPECT_EQ(load("63", {.loadLatestPage = true, .readId = 7000}), 4);
  EXPECT_FALSE(boxes::Boxes::unreadAudioMessages.get("7000"));
  EXPECT_FALSE(boxes::Boxes::unreadAudioMessages.get("7001"));
  EXPECT_TRUE(boxes::Boxes::unreadAudioMessages.get("7002"));
  EXPECT_FALSE(boxes::Boxes::unreadAudioMessages.get("7003"));
}

TEST_F(MessagesTest, TouchingRangesMergeTheBackupIntoTheWindow) {
  seedFixture();
  // 2003 is stored for channel 901 and also sits in the backup, so the older page will share an id
  // with it. 2100 is in the backup alone and shows whether that was merged.
  auto kept = db::testing::fixtureMessage(2003, "901", "22");
  store("901").mutableCurrent().backup = MessageMap{{2003, kept}, {2100, db::testing::fixtureMessage(2100, "901", "22")}};
  // A latest page would drop the backup; an older page from an anchor reaches it.
  auto anchor = db::testing::fixtureMessage(2004, "901", "22");
  store("901").mutableCurrent().list[2004] = anchor;
  // The page before 2004 is 2001 to 2003. Having met the backup at 2003, the window takes over
  // 2100 as well and needs no backup any more; 2003 appears once.
  EXPECT_EQ(load("901", {}), 3);
  EXPECT_FALSE(window("901").backup);
  EXPECT_EQ(ids("901"), (std::vector<int64_t>{2001, 2002, 2003, 2004, 2100}));
}

TEST_F(MessagesTest, OperationCountersCountOthersAndMarkTheSignedInUser) {
  auto& ops = container().notifier(userOperationsProvider(1059));
  // increaseCount takes the user who acted. 7 and 8 raise the number but leave me unset, and 42,
  // the signed-in user, does both.
  await(ops.increaseCount("900", "count_6", "7"));
  await(ops.increaseCount("900", "count_6", "8"));
  EXPECT_EQ(container().read(userOperationsProvider(1059)).at("count_6").count, 2);
  EXPECT_NE(container().read(userOperationsProvider(1059)).at("count_6").me, true);
  await(ops.increaseCount("900", "count_6", "42"));
  const auto& op = container().read(userOperationsProvider(1059)).at("count_6");
  EXPECT_EQ(op.count, 3);
  EXPECT_EQ(op.me, true);
  // setAll replaces the whole map, so an empty one clears counters that were there before.
  ops.setAll({});
  EXPECT_TRUE(container().read(userOperationsProvider(1059)).empty());
}

TEST_F(MessagesTest, MessageKeysOfALoadedPageFeedTheCounters) {
  serve("64", 7100, "7");
  // The counter arrives inside the message itself. No increaseCount is called, so the 5 read at
  // the end can come only from loading the page.
  fx.state.messages["7100"]["message_key"] = Json::array({Json{{"key", "count_1"}, {"count", 5}}});
  EXPECT_EQ(load("64", {.loadLatestPage = true}), 1);
  EXPECT_EQ(container().read(userOperationsProvider(7100)).at("count_1").count, 5);
}

}  // namespace
}  // namespace korvella::bl

namespace korvella::bl {
namespace {

using korvella::testing::await;
using testing::settle;

// Builds on a channel whose window does not reach its oldest messages, so a jump has somewhere to
// go that is neither loaded nor stored.
class JumpTest : public MessagesTest {
 protected:
  // 100 messages on the service; the newest 50 loaded (and stored).
  void loadServedChannel() {
    // Ids 10000 to 10099, of which the latest page loads 10050 to 10099. The lower half is known
    // to the service alone.
    for (int64_t id = 10000; id < 10100; ++id) serve("63", id, "7");
    ASSERT_EQ(load("63", {.loadLatestPage = true}), 50);
    // The page must be stored and its requests forgotten before a test goes on, since the tests
    // look at the database and count requests.
    settle();
    fx.clearLog();
  }
  int notifications = 0;
  provider::Subscription counter;
  void countNotifications(const std::string& id) {
    // Counts each notice that listeners get, which shows changes that leave the window looking the
    // same.
    counter = container().listen(messagesProvider(id), [this](const auto*, const auto&) { ++notifications; });
  }
};

TEST_F(JumpTest, IdZeroAndLoadedMessagesChangeNothing) {
  loadServedChannel();
  countNotifications("63");
  // Id 0 names no message and gives false, while 10060 lies in the loaded half and gives true. In
  // both cases nobody is notified and nothing is asked.
  EXPECT_FALSE(await(store("63").jumpToMessage(0)));
  EXPECT_TRUE(await(store("63").jumpToMessage(10060)));
  EXPECT_EQ(notifications, 0);
  EXPECT_FALSE(window("63").backup);
  EXPECT_TRUE(fx.log().empty());
}

TEST_F(JumpTest, AStoredMessagePastItsSelfDestructTimeIsNotJumpedTo) {
  seedFixture();
  ASSERT_TRUE(load("900", {.loadLatestPage = true}));
  const auto before = ids("900");
  // 1045 is stored but has expired. The refusal has to come before the window is set aside, which
  // is why the ids are the same and there is no backup.
  EXPECT_FALSE(await(store("900").jumpToMessage(1045)));
  EXPECT_EQ(ids("900"), before);
  EXPECT_FALSE(window("900").backup);
}

TEST_F(JumpTest, AServiceJumpDetachesThenReturningRestoresTheBackup) {
  loadServedChannel();
  EXPECT_TRUE(await(store("63").jumpToMessage(10010)));
  const auto& s = window("63");
  ASSERT_TRUE(s.backup);
  // The former window, 10050 to 10099, is kept whole as the backup while the stretch around 10010
  // takes its place.
  EXPECT_EQ(s.backup->size(), 50u);
  EXPECT_EQ(s.firstMessageId(), 10000);
  EXPECT_EQ(s.lastMessageId(), 10049);
  EXPECT_EQ(requestsTo("/v2/channels/63/messages").at(0).queryValue("around"), "10010");
  EXPECT_FALSE(run([] { return db::currentDatabase().messageDao().getSingleMessage(10010); }))
      << "a jumped-to stretch is not stored";
  // The flag arrives after the jump has already returned true, so the test waits for it. Paging
  // newer before that would be refused as finished.
  for (int i = 0; i < 2000 && !s.moreState.hasMore; ++i) settle(1);  // set once the database answered
  EXPECT_TRUE(s.moreState.hasMore);

  // Paging newer reaches the backup: merged, attached again.
  EXPECT_EQ(load("63", {.loadMoreRatherThanHistory = true}), 50);
  EXPECT_FALSE(window("63").backup);
  // 10000 to 10049 from the jump and 10050 to 10099 from the newer page, with the ids shared with
  // the backup counted once.
  EXPECT_EQ(window("63").list.size(), 100u);
}

TEST_F(JumpTest, AnEmptiedBackupReloadsTheNewestPageOnReturn) {
  loadServedChannel();
  ASSERT_TRUE(await(store("63").jumpToMessage(10010)));
  serve("63", 10100, "7");  // arrived while away, stored by the catch-up in real life
  // This empties the backup but does not remove it. An empty backup still says that the window is
  // detached, which is what hasBackup reports.
  store("63").emptyBackup();
  EXPECT_TRUE(store("63").hasBackup());
  await(store("63").restoreBackupState());
  EXPECT_FALSE(window("63").backup);
  // 10100 is on the service but was never stored, so ending at 10099 shows that the page came from
  // the database.
  EXPECT_EQ(window("63").lastMessageId(), 10099) << "the newest stored page";
  EXPECT_EQ(window("63").list.size(), 50u);
}

TEST_F(JumpTest, ASlowAnswerBeyondTheLimitGivesFalseWithTheBackupIntact) {
  loadServedChannel();
  fx.state.messagePageDelay = std::chrono::seconds(20);
  auto pending = store("63").jumpToMessage(10010, std::chrono::seconds(3));
  for (int i = 0; i < 2000 && requestsTo("/v2/channels/63/messages").empty(); ++i) settle(1);
  ASSERT_EQ(requestsTo("/v2/channels/63/messages").size(), 1u);
  // The clock passes the 3 second limit given to jumpToMessage, well before the answer at 20
  // seconds.
  timers.advance(std::chrono::seconds(3));
  EXPECT_FALSE(await(std::move(pending)));
  // The window was set aside before the request went out, so at this point the list is empty and
  // the newest stretch lives in the backup. restoreBackupState can still bring it back from there.
  ASSERT_TRUE(window("63").backup);
  EXPECT_EQ(window("63").backup->size(), 50u);
  EXPECT_TRUE(window("63").list.empty());
  EXPECT_EQ(window("63").listCancelToken, nullptr);
}

TEST_F(JumpTest, AStoredStretchReachingTheBackupMergesAtOnce) {
  seedFixture();
  ASSERT_TRUE(load("900", {.loadLatestPage = true}));
  // The stored rows from 1003 upwards run into the loaded window, so there is no gap to mark and
  // the result is one stretch, 1001 to 1059 and beyond.
  EXPECT_TRUE(await(store("900").jumpToMessage(1003)));
  EXPECT_FALSE(window("900").backup);
  EXPECT_EQ(window("900").firstMessageId(), 1001);
  EXPECT_TRUE(window("900").containsMessage(1059));
}

TEST_F(JumpTest, CheckLatestMessagesEqualReloadsOnlyOnAMismatch) {
  seedFixture();
  ASSERT_TRUE(load("900", {.loadLatestPage = true}));
  auto stray = db::testing::fixtureMessage(1100, "900", "22");
  // The stray is put in the window without being stored. As long as it is there, no reload has
  // taken place.
  store("900").mutableCurrent().list[1100] = stray;  // only a reload drops it

  store("900").checkLatestMessagesEqual({1059, 1058, 1057});
  settle();
  EXPECT_TRUE(window("900").containsMessage(1100));

  // Leaving out 1058 makes the list differ from what is held, and the reload then drops 1100.
  // checkLatestMessagesEqual is not awaited here, so settle gives its work time to finish.
  store("900").checkLatestMessagesEqual({1059, 1057});
  settle();
  EXPECT_FALSE(window("900").containsMessage(1100));
  EXPECT_TRUE(window("900").containsMessage(1059));
}

}  // namespace
}  // namespace korvella::bl

namespace korvella::bl {
namespace {

using korvella::testing::await;
using testing::settle;

// Timers run on the test's clock, so countdowns of many seconds pass at once. Channel 61 is made
// an encrypted conversation, the kind in which countdowns start, and animated collects the ids
// whose animation was announced.
class SelfDestructTest : public MessagesTest {
 protected:
  void SetUp() override {
    MessagesTest::SetUp();
    conversation("61", ChannelType::crypto);
    animations = GlobalEvents::instance().subscribe<GlobalEventPlayDestrctAnimation>(
        &context, [this](const GlobalEventPlayDestrctAnimation& e) { animated.push_back(e.messageId); });
  }
  // The message gets a duration but no destruct time, so its countdown has not begun. Passing a
  // playback length turns it into a voice message with one attachment.
  models::MessagePtr destructing(int64_t id, std::chrono::seconds ttl, std::optional<double> playback = {}) {
    auto m = db::testing::fixtureMessage(id, "61", "7");
    m->destructDuration = ttl;
    if (playback) {
      auto a = std::make_shared<models::AttachmentStruct>();
      a->durationSecs = playback;
      m->attachments = std::vector<models::AttachmentPtr>{a};
      m->type = MessageType::audio;
    }
    return m;
  }
  // Moving the clock fires the timers, and settle then lets the work they started finish before
  // the test looks.
  void advance(std::chrono::milliseconds d) {
    timers.advance(d);
    settle(2);
  }
  // Declared before the subscription that is tied to it. Members are destroyed in reverse order,
  // so the subscription ends while its context still exists.
  QObject context;
  GlobalEventSubscription animations;
  std::vector<int64_t> animated;
};

TEST_F(SelfDestructTest, AVoiceMessageLastsAsLongAsItsPlaybackThenAnimatesOneSecondAndGoes) {
  // The duration of 10 s is shorter than the 90 s of playback, and the longer one counts: still
  // there at 89 s, animated at 90 s, gone at 91 s.
  store("61").mutableCurrent().list[500] = destructing(500, std::chrono::seconds(10), 90.0);
  store("61").revealSelfDestructMessage(500);
  EXPECT_TRUE(window("61").list.at(500)->destructAt);
  advance(std::chrono::seconds(89));
  EXPECT_TRUE(window("61").containsMessage(500));
  EXPECT_TRUE(animated.empty());
  advance(std::chrono::seconds(1));
  EXPECT_EQ(animated, std::vector<int64_t>{500});
  EXPECT_TRUE(window("61").containsMessage(500));
  advance(std::chrono::seconds(1));
  EXPECT_FALSE(window("61").containsMessage(500));
}

TEST_F(SelfDestructTest, HalfASecondLeftIsRemovedAtOnceWithoutTheAnimation) {
  auto m = destructing(501, std::chrono::seconds(30));
  // 500 ms are less than the one second that the animation takes, so there is no time to play it.
  m->destructAt = models::SystemTime::instance().now().addMSecs(500);
  store("61").mutableCurrent().list[501] = m;
  store("61").triggerSelfDestructIfNeeded({m});
  // Checked before the clock moves: the removal happens within triggerSelfDestructIfNeeded, not
  // through a timer.
  EXPECT_FALSE(window("61").containsMessage(501));
  advance(std::chrono::seconds(2));
  EXPECT_TRUE(animated.empty());
}

TEST_F(SelfDestructTest, ADatabasePageRestartsTheCountdownOfRevealedMessages) {
  auto m = destructing(502, std::chrono::seconds(30));
  // Already revealed, with 20 of its 30 seconds left. The stored destruct time counts and not the
  // full duration, otherwise the message would outlast the check below.
  m->destructAt = models::SystemTime::instance().now().addSecs(20);
  run([&] { return db::currentDatabase().messageDao().insertMessage(*m, {}); });
  ASSERT_EQ(load("61", {.loadLatestPage = true}), 1);
  EXPECT_TRUE(window("61").containsMessage(502));
  // 20 seconds of countdown and one of animation, after which the message is both announced and
  // removed.
  advance(std::chrono::seconds(21));
  EXPECT_EQ(animated, std::vector<int64_t>{502});
  EXPECT_FALSE(window("61").containsMessage(502));
}

TEST_F(SelfDestructTest, ARevealWhoseReadReceiptFailsLeavesItsPendingEntry) {
  fx.opsOf(fake::Host::main).answer("MessageApi.read", fake::Answer::fail(1001, "offline"));
  store("61").mutableCurrent().list[503] = destructing(503, std::chrono::seconds(10));
  // The second argument has the reveal reported to the service, and the answer prepared above
  // makes that report fail.
  store("61").revealSelfDestructMessage(503, true);
  for (int i = 0; i < 2000 && requestsTo("/v1/messages/already_read").empty(); ++i) settle(1);
  // The request is logged before its failure has been handled, so the pending entry is looked at
  // only after this wait.
  settle();
  ASSERT_EQ(requestsTo("/v1/messages/already_read").size(), 1u);
  EXPECT_EQ(requestsTo("/v1/messages/already_read")[0].json()["ttl"], 10);
  // The entry keeps the channel and the duration under the message's id, which is what the report
  // needs to be made again.
  const auto pending = boxes::Boxes::pendingDestructReads.get("503");
  ASSERT_TRUE(pending);
  EXPECT_EQ(pending->channelId, "61");
  EXPECT_EQ(pending->duration, std::chrono::seconds(10));
}

TEST_F(SelfDestructTest, OutsideAnEncryptedConversationNothingStarts) {
  conversation("65", ChannelType::directMessage);
  auto m = destructing(504, std::chrono::seconds(30));
  // The helper builds messages for channel 61, so this one is moved to the direct conversation by
  // hand.
  m->channelId = "65";
  // In an encrypted conversation 200 ms left would mean removal at once, as for 501 above. That
  // the message stays is due to the kind of conversation alone.
  m->destructAt = models::SystemTime::instance().now().addMSecs(200);
  store("65").mutableCurrent().list[504] = m;
  store("65").triggerSelfDestructIfNeeded({m});
  EXPECT_TRUE(window("65").containsMessage(504));
}

}  // namespace
}  // namespace korvella::bl

namespace korvella::bl {
namespace {

using korvella::testing::await;
using korvella::testing::run;

class UpdatesTest : public MessagesTest {};

// 600 is held in the backup and 100 in the window. A recall or deletion has to look in both
// places, because after a jump the newest messages are found only in the backup.
TEST_F(UpdatesTest, RecallAndDeletionOfAMessageHeldOnlyInTheBackup) {
  auto inBackup = db::testing::fixtureMessage(600, "66", "7");
  auto inWindow = db::testing::fixtureMessage(100, "66", "7");
  auto& s = store("66").mutableCurrent();
  s.backup = MessageMap{{600, inBackup}};
  s.list[100] = inWindow;

  await(store("66").setMessagesRecall({{600, "7"}}));
  EXPECT_EQ(window("66").backup->at(600)->retractId, "7");
  EXPECT_FALSE(window("66").list.at(100)->retractId);

  // 999 is in neither place and must not keep the other two from being handled.
  await(store("66").setMessagesDeleted({600, 100, 999}));
  EXPECT_EQ(window("66").backup->at(600)->deleted, "1") << "kept in the backup, marked";
  EXPECT_FALSE(window("66").containsMessage(100));
  // The window lets go of the message, but the record behind the pointer is marked too, so another
  // holder of it sees the deletion.
  EXPECT_EQ(inWindow->deleted, "1");

  store("66").resetMessages({600});
  EXPECT_EQ(window("66").backup->at(600)->sendStatus, SendStatus::reset);
}

// Each row gives the end already held, the end passed in and the id as text. An end already set is
// kept, so 200 does not replace 100. An empty text counts as no end: with both empty the current
// time is used.
TEST_F(UpdatesTest, SetCallEnd) {
  struct Case {
    const char* name;
    std::optional<std::string> heldEnd;
    std::optional<std::string> givenEnd;
    std::string idText;
    bool expectNow;                         // the record gains the current time
    std::optional<std::string> expectEnd;  // else this end
  };
  const Case cases[] = {
      {"already ended", "100", "200", "700", false, "100"},
      {"both empty", "", "", "700", true, std::nullopt},
      {"given end", std::nullopt, "300", "700", false, "300"},
      {"not a number", std::nullopt, "300", "7x0", false, std::nullopt},
      {"not in the window", std::nullopt, "300", "701", false, std::nullopt},
  };
  for (const auto& c : cases) {
    auto call = db::testing::fixtureMessage(700, "67", "7");
    call->type = MessageType::call;
    // No held end means no call data at all, so those rows also cover a record that setCallEnd has
    // to supply. An empty text does create the data, with a start of 50.
    if (c.heldEnd) {
      call->callData = std::make_shared<models::CallData>();
      call->callData->endedAt = c.heldEnd;
      call->callData->startedAt = "50";
    }
    // The whole list is replaced, so an end set by one case does not reach the next.
    store("67").mutableCurrent().list = MessageMap{{700, call}};
    auto given = std::make_shared<models::CallData>();
    given->endedAt = c.givenEnd;
    // Taken before the call as a lower bound. The exact second is not known, since the clock may
    // move on while the call runs.
    const int64_t before = models::SystemTime::instance().now().toSecsSinceEpoch();
    await(store("67").setCallEnd(given, c.idText));
    const auto& held = window("67").list.at(700);
    if (c.expectNow) {
      ASSERT_TRUE(held->callData) << c.name;
      EXPECT_GE(std::stoll(*held->callData->endedAt), before) << c.name;
      EXPECT_EQ(held->callData->startedAt, "50") << c.name << ": other fields stay";
      EXPECT_TRUE(run([] { return db::currentDatabase().messageDao().getSingleMessage(700); })) << c.name;
    } else if (c.expectEnd) {
      ASSERT_TRUE(held->callData) << c.name;
      EXPECT_EQ(held->callData->endedAt, c.expectEnd) << c.name;
    } else {
      // Passes whether there is no call data or only data without an end. Both mean that a bad or
      // unknown id changed nothing.
      EXPECT_FALSE(held->callData && held->callData->endedAt) << c.name;
    }
  }
  // The last case asked for 701 and left the window alone, so the call message 700 is still the
  // one found.
  EXPECT_EQ(store("67").getLastCallMessage()->messageId, 700);
}

TEST_F(UpdatesTest, AMessageInNeitherWindowNorBackupIsStillWritten) {
  auto m = db::testing::fixtureMessage(800, "68", "7", "edited");
  // An edit may reach a message that is not loaded at the moment. The window must not gain it, as
  // it would stand there without its neighbours, but the database must, or the next load would
  // show the old text.
  await(store("68").updateSingleMessageWithoutNotifyListeners(m));
  EXPECT_FALSE(window("68").containsMessage(800));
  const auto stored = run([] { return db::currentDatabase().messageDao().getSingleMessage(800); });
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->content, "edited");
}

}  // namespace
}  // namespace korvella::bl

namespace korvella::bl {
namespace {

using korvella::testing::await;
using testing::settle;

// Quotes come through referenceMessageProvider, which looks at the window first and otherwise
// collects ids for a short while before asking the service.
class ReferenceTest : public MessagesTest {
 protected:
  using Value = provider::AsyncValue<models::MessagePtr>;
  // Reads the quote, letting the 100 ms batch and the answers run.
  models::MessagePtr quote(const std::string& channel, int64_t id) {
    // Held until quote returns, so the provider stays alive between the reads and its request is
    // not started afresh in every round.
    auto sub = container().listen(referenceMessageProvider({channel, id}), [](const auto*, const auto&) {});
    // Bounded by the answers arriving, not by a time: a busy machine may be slow.
    for (int i = 0; i < 2000 && container().read(referenceMessageProvider({channel, id})).isLoading(); ++i) {
      // Advanced in every round, since it is not known in which one the wait is set. A single step
      // taken too early would leave the batch unsent.
      timers.advance(kRemoteMessageBatchWait);
      settle(1);
    }
    return container().read(referenceMessageProvider({channel, id})).value();
  }
};

TEST_F(ReferenceTest, AQuoteInTheWindowFollowsItsEdits) {
  store("69").mutableCurrent().list[900] = db::testing::fixtureMessage(900, "69", "7", "first");
  auto sub = container().listen(referenceMessageProvider({"69", 900}), [](const auto*, const auto&) {});
  settle();
  EXPECT_EQ(container().read(referenceMessageProvider({"69", 900})).value()->content, "first");
  // A new object takes the place of the old one. Writing through mutableCurrent tells nobody, so
  // the quote follows only after notify.
  store("69").mutableCurrent().list[900] = db::testing::fixtureMessage(900, "69", "7", "edited");
  store("69").notify();
  settle();
  EXPECT_EQ(container().read(referenceMessageProvider({"69", 900})).value()->content, "edited");
  EXPECT_TRUE(fx.log().empty());
}

TEST_F(ReferenceTest, RequestsWithinTheWaitShareOneRequestPerChannel) {
  serve("69", 901, "7");
  serve("69", 902, "7");
  serve("70", 903, "7");
  fx.clearLog();
  auto a = getRemoteMessage("69", "901");
  // The same id is asked for a second time on purpose. Both callers get an answer, while the
  // request names 901 just once.
  auto b = getRemoteMessage("69", "901");
  auto c = getRemoteMessage("69", "902");
  auto d = getRemoteMessage("70", "903");
  auto missing = getRemoteMessage("69", "999");
  // All five calls were made while the clock stood still, so they fall into one wait and leave
  // together when it ends.
  timers.advance(kRemoteMessageBatchWait);
  const auto ra = await(std::move(a)), rb = await(std::move(b)), rc = await(std::move(c)), rd = await(std::move(d));
  ASSERT_TRUE(ra && rb && rc && rd);
  EXPECT_EQ(*ra, *rb);
  EXPECT_EQ(rc->messageId, 902);
  EXPECT_EQ(rd->messageId, 903) << "the second channel's id is asked under its own channel";
  // The service has no 999. The caller gets an empty result instead of waiting for ever, and the
  // others in the batch are not affected.
  EXPECT_FALSE(await(std::move(missing)));
  const auto requests = requestsTo("/v1/message/ids");
  // One request for channel 69 and one for channel 70. The first carries the ids in the order in
  // which they were asked for.
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].json()["message_ids"], Json::array({"901", "902", "999"}));
}

TEST_F(ReferenceTest, AQuoteFromTheServiceIsStoredOffTheTimelineAndAClearedOneIsMarkedDeleted) {
  // Cleared up to and including 950, so 950 comes back marked as deleted, while 951, the next id,
  // is an ordinary quote.
  conversation("72", ChannelType::directMessage, 950);
  serve("72", 950, "7");
  serve("72", 951, "7");
  const auto cleared = quote("72", 950);
  ASSERT_TRUE(cleared);
  EXPECT_EQ(cleared->deleted, "1");
  const auto kept = quote("72", 951);
  ASSERT_TRUE(kept);
  EXPECT_FALSE(kept->deleted);
  settle();
  EXPECT_TRUE(run([] { return db::currentDatabase().messageDao().getSingleMessage(951); }));
  // getMessages reads what paging would show. If the quoted 951 appeared there, the history would
  // have a lone message with an unmarked gap around it.
  const auto timeline = run([] { return db::currentDatabase().messageDao().getMessages("72", std::nullopt); });
  EXPECT_TRUE(timeline.empty()) << "the stored quote is not part of the timeline";
}

TEST_F(ReferenceTest, AQuoteFromAnEncryptedConversationShowsItsPlaintext) {
  // A static initialised by a lambda runs once per process, so the native library is not loaded
  // again when the test is repeated.
  static const bool loaded = [] {
    native::testing::initWith("KORVELLA_NATIVE_LIB_DIR");
    return true;
  }();
  ASSERT_TRUE(loaded);
  const std::string secret = "NDg2Oja7YbWlBFF9GAX0XTH6KCizNQU2GORgBNJ7XTo5LTXmHAB5JeZ3GLp=";
  // The secret must be stored before the quote is read, because decrypting looks it up by the
  // channel.
  run([&] { return saveCryptoChatSecret("73", secret); });
  conversation("73", ChannelType::crypto);
  const EncryptionMessage plain{"the quoted words", 0};
  // The text is wrapped in the JSON of EncryptionMessage before it is encrypted, the form in which
  // the receiving side expects it. The cipher text then stands as the content on the service.
  const std::string cipher =
      native::CryptoEngine::encryption(QString::fromStdString(secret), QString::fromStdString(plain.toJson().dump()))
          .toStdString();
  serve("73", 960, "7", 0, cipher);
  const auto quoted = quote("73", 960);
  ASSERT_TRUE(quoted);
  EXPECT_EQ(quoted->content, "the quoted words");
  settle();
  // The database gets the decrypted words too, so a later read does not depend on decrypting
  // again.
  const auto stored = run([] { return db::currentDatabase().messageDao().getSingleMessage(960); });
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->content, "the quoted words");
}

}  // namespace
}  // namespace korvella::bl

namespace korvella::bl {
namespace {

TEST_F(MessagesTest, TheDemoChannelPagesThroughItsHistory) {
  fake::fillDemo(fx.state);
  std::string demo, general;
  for (const auto& [id, c] : fx.state.communities)
    if (c["name"] == "Korvella Demo") demo = id;
  // Several communities may have a channel called general, so the name counts only together with
  // the id of the demo community found above.
  for (const auto& [id, c] : fx.state.channels)
    if (c["name"] == "general" && c.value("community_id", std::string()) == demo) general = id;
  ASSERT_FALSE(general.empty());
  EXPECT_EQ(load(general, {.loadLatestPage = true}), 50);
  EXPECT_EQ(window(general).lastMessage()->content, "Messages here come from the fake service.");
  EXPECT_FALSE(window(general).lastMessage()->author.empty());
  // With the latest page this makes six pages of 50, or 300 messages. The start message is the
  // 301st and comes alone on the seventh.
  for (int page = 2; page <= 6; ++page) EXPECT_EQ(load(general, {}), 50) << "page " << page;
  // The history begins with the channel's start message, which ends paging.
  EXPECT_TRUE(window(general).historyState.hasMore);
  EXPECT_EQ(load(general, {}), 1);
  EXPECT_EQ(window(general).list.size(), 301u);
  EXPECT_FALSE(window(general).historyState.hasMore);
}

}  // namespace
}  // namespace korvella::bl

namespace korvella::bl {
namespace {

TEST_F(JumpTest, LeavingAfterAJumpKeepsTheNewestStretch) {
  loadServedChannel();
  ASSERT_TRUE(await(store("63").jumpToMessage(10010)));
  // Set by hand to stand for a channel opened at a certain message. Leaving has to clear it, or
  // the next visit would begin at 10010 again.
  store("63").mutableCurrent().initMessageId = 10010;
  store("63").onExitChannel();
  settle();
  const auto& s = window("63");
  EXPECT_FALSE(s.backup);
  EXPECT_FALSE(s.initMessageId);
  // 10050 to 10099 is the stretch that the jump had put in the backup. It becomes the window
  // again, and the one around 10010 is given up.
  EXPECT_EQ(s.firstMessageId(), 10050);
  EXPECT_EQ(s.lastMessageId(), 10099);
  EXPECT_FALSE(s.moreState.hasMore);
}

TEST_F(MessagesTest, LeavingDuringAByIdsLoadEmptiesTheWindow) {
  seedFixture();
  fx.state.messageIdsDelay = std::chrono::seconds(20);
  LoadMoreArgs latest{.loadLatestPage = true};
  auto pending = store("900").loadMore(latest);
  for (int i = 0; i < 2000 && requestCount("/v1/message/ids") == 0; ++i) settle(1);
  ASSERT_EQ(requestCount("/v1/message/ids"), 1);
  // Called while the answer is still on its way. The load has to be cancelled and its token
  // cleared, so that a late answer does not fill a window already left.
  store("900").onExitChannel();
  EXPECT_TRUE(window("900").list.empty());
  // Running into the time limit sets this flag, leaving does not: the next visit starts with no
  // trace of a cancelled request.
  EXPECT_FALSE(window("900").idsRequestCancelled);
  EXPECT_EQ(window("900").idsCancelToken, nullptr);
  // The load is still waited for to its end, so it does not go on running after the fixture it
  // uses is gone.
  timers.advance(std::chrono::seconds(3));
  await(std::move(pending));
}

TEST_F(MessagesTest, ClosingTheReplyBarDropsTheDraft) {
  auto& c = container();
  // Keeps the draft's provider alive while the store changes the draft behind it.
  auto sub = c.listen(draftProvider("70"), [](const auto*, const auto&) {});
  // The draft holds both typed text and the reply to message 5. The whole row is expected to go
  // below, not just its reply part.
  run([&] { return c.notifier(draftProvider("70")).upsert("typed", std::string(R"({"replyMessageId":"5"})")); });
  ASSERT_TRUE(run([] { return db::currentDatabase().draftDao().getDraft("70"); }));
  store("70").setReplyingMessage({"7", 5});
  EXPECT_TRUE(window("70").replyingMessage);
  store("70").clearReplyingMessage();
  // clearReplyingMessage returns before the draft's row is deleted, so the database is read only
  // after this wait.
  settle();
  EXPECT_FALSE(window("70").replyingMessage);
  EXPECT_FALSE(run([] { return db::currentDatabase().draftDao().getDraft("70"); }));
}

}  // namespace
}  // namespace korvella::bl
