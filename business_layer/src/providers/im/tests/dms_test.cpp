// The conversation list against the loopback service, with user 42's real
// boxes and database.
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/global/global_selection.h"
#include "business_layer/src/providers/conversation_keys.h"
#include "business_layer/src/providers/im/dm_order.h"
#include "business_layer/src/providers/im/last_message.h"
#include "business_layer/src/providers/im/tests/im_test_support.h"
#include "business_layer/src/providers/user/relations.h"
#include "business_layer/src/utils/api_future.h"
#include "data_access_layer/src/database/dao/dm_channels_dao.h"
#include "data_access_layer/src/database/dao/message_dao.h"
#include "data_access_layer/src/database/preloader.h"
#include "data_access_layer/src/models/system_time.h"
#include "tools/testing/log_capture.h"
#include "ws/src/network_flag.h"

namespace korvella::bl {
namespace {

using korvella::testing::failure;
using korvella::testing::run;
using models::ChannelType;
using models::DmChannelStruct;
using testing::ImTest;
using testing::settle;
using Json = fake::Json;

// Runs list refreshes, pins, hides and lookups, then compares the in-memory map with the boxes,
// the database and the request log. Preloaded conversations become the map when the provider is
// first built, so a test sets them before `open`, which installs the store links and keeps the
// provider watched. A refresh then merges the service's answer into that map. The answer comes
// either from the fake's own conversations, filled by `serve`, or from a fixed reply set by
// `listAnswer`. Preloader data, hooks and toast functions are global, so TearDown puts them back
// for the next test.
const QString kList = QStringLiteral("/v2/dm/channel");

DmChannelStruct dm(std::string id, ChannelType type = ChannelType::directMessage, std::string recipient = "7") {
  DmChannelStruct d;
  d.channelId = std::move(id);
  d.type = type;
  d.recipient = std::move(recipient);
  return d;
}

// User 42 is one end of the exchange whichever side is given: from "7" the receiver is "42", and
// from "42" it is "7".
Json security(const std::string& channel, int status, const std::string& from = "7") {
  return Json{{"channel_id", channel},
              {"from_user_id", from},
              {"to_user_id", from == "42" ? "7" : "42"},
              {"status", status},
              {"from_public_key", "pk"}};
}

// The map's index through its growth, a replacement and an erase that moves every later entry: each id still
// finds its own record, in insertion order, and a gone or unknown id finds none.
TEST(DmMapTest, IdsFindTheirRecordsThroughGrowthReplacementAndErase) {
  DmMap map;
  std::vector<std::string> ids;
  // The ids differ only in their last two digits, 00 to 39, so an index that compared too little
  // of an id would return a neighbour's record.
  for (int i = 0; i < 40; ++i) {
    ids.push_back(std::to_string(800000000000000000LL + i));
    map.put(dm(ids.back(), ChannelType::directMessage, "r" + std::to_string(i)));
  }
  map.put(dm(ids[5], ChannelType::groupChat, "again"));
  ASSERT_TRUE(map.erase(ids[3]));
  EXPECT_FALSE(map.erase(ids[3]));
  // The expected list loses the same entry, so the id ending in 05, which was `ids[5]` when it was
  // replaced, is `ids[4]` from here on.
  ids.erase(ids.begin() + 3);

  EXPECT_EQ(map.keys(), ids);
  for (const auto& id : ids) {
    const auto* held = map.find(id);
    ASSERT_NE(held, nullptr) << id;
    EXPECT_EQ(held->channelId, id);
  }
  EXPECT_EQ(map.find(ids[4])->recipient, "again");  // the replaced one, in its place
  EXPECT_EQ(map.find(ids[4])->type, ChannelType::groupChat);
  EXPECT_FALSE(map.contains("800000000000000003"));
  // One past the last id put, which ends in 39. The line before asks for the erased one, and the
  // next asks a map that never held an entry.
  EXPECT_FALSE(map.contains("800000000000000040"));
  EXPECT_FALSE(DmMap().contains(ids[0]));
}

// Adds to ImTest the hooks the list needs and records what it shows, which conversations it
// catches up and which encrypted requests it agrees to.
class DmsTest : public ImTest {
 protected:
  void SetUp() override {
    // The base goes first because it resets the store links, which would wipe the two set below.
    ImTest::SetUp();
    dmsHooks() = DmsHooks{&socketFlag, &networkFlag};
    // A toast without text is recorded as an empty string, so it still counts as an entry in
    // `toasts`.
    toastFunc() = [this](const std::optional<QString>& t) { toasts.push_back(t.value_or(QString())); };
    successToastFunc() = [this](const QString& t) { successes.push_back(t); };
    storeLinks().fetchDmOfflineMessages = [this](std::vector<std::string> ids,
                                                 std::shared_ptr<dal::CancelToken>) -> QCoro::Task<> {
      caughtUp.push_back(ids);
      co_return;
    };
    storeLinks().agreePrivateConversation = [this](std::string channel, std::string,
                                                   std::string) -> QCoro::Task<bool> {
      agreed.push_back(channel);
      co_return true;
    };
  }
  void TearDown() override {
    // The subscription is closed while its container still exists, since ImTest::TearDown destroys
    // the containers. The hooks are emptied because they point at flags that end with this
    // fixture.
    sub.close();
    dmsHooks() = DmsHooks{};
    toastFunc() = nullptr;
    successToastFunc() = nullptr;
    relationHooks() = RelationHooks{};
    db::Preloader::dmChannels.clear();
    db::Preloader::users.clear();
    ImTest::TearDown();
  }
  // Builds the list from the preloaded conversations and keeps it watched.
  Dms& open() {
    installImStoreLinks(container());
    // The empty listener is there only to hold the list, which is disposed once nobody watches it.
    sub = container().listen(dmsProvider, [](const auto*, const auto&) {});
    return container().notifier(dmsProvider);
  }
  const DmMap& map() { return container().read(dmsProvider); }
  void refresh() {
    run([&] { return container().notifier(dmsProvider).refresh(); });
  }
  // Reads the newest list request, so at least one refresh must have been sent: `back()` on an
  // empty result is undefined.
  QString sentTime() const { return requestsTo(kList).back().queryValue(QStringLiteral("time")); }
  // Replaces the whole list reply, so conversations given to `serve` do not appear in it. Its
  // time, 1800000000, is what a refresh saves as the list time.
  void listAnswer(Json channels) {
    fx.answer("DmApi.getDmList", fake::Answer::ok(Json{{"time", 1800000000}, {"channels", std::move(channels)}}));
  }
  // `extra` is merged over the defaults, so a test can override a field such as `flags` or add one
  // such as `top_sort`.
  void serve(const std::string& id, Json extra = Json::object()) {
    Json d{{"channel_id", id}, {"type", 3}, {"flags", 0}, {"peer_ids", Json::array({"42", "7"})}};
    d.update(extra);
    fx.state.dms[id] = d;
  }

  ws::ObservableFlag socketFlag{true}, networkFlag{true};
  provider::Subscription sub;
  std::vector<QString> toasts;
  std::vector<QString> successes;
  std::vector<std::vector<std::string>> caughtUp;
  std::vector<std::string> agreed;
};

// Passed to `readDmChannel`, which applies it to the record it finds and gives nullopt when the id
// has none.
const auto recipientOf = [](const DmChannelStruct& d) { return d.recipient; };

// The installed link reads the live list in place (isDmChannel, readDmChannel) and as a copy (dmChannelOf);
// all follow it.
TEST_F(DmsTest, TheInstalledLinkFollowsTheList) {
  Dms& dms = open();
  dms.add(dm("11", ChannelType::crypto, "8"));
  dms.add(dm("13"));
  EXPECT_TRUE(isDmChannel("11"));
  EXPECT_FALSE(isDmChannel("12"));
  EXPECT_EQ(readDmChannel("11", recipientOf), "8");
  EXPECT_EQ(readDmChannel("12", recipientOf), std::nullopt);
  EXPECT_TRUE(isCryptoConversation("11"));
  EXPECT_FALSE(isCryptoConversation("13"));
  ASSERT_TRUE(dmChannelOf("11"));
  EXPECT_EQ(dmChannelOf("11")->type, ChannelType::crypto);
  EXPECT_FALSE(dmChannelOf("12"));
  dms.deleteChannelById("11");
  EXPECT_FALSE(isDmChannel("11"));
  EXPECT_EQ(readDmChannel("11", recipientOf), std::nullopt);
  EXPECT_FALSE(isCryptoConversation("11"));
  EXPECT_FALSE(dmChannelOf("11"));
}

// The link keeps the list's node from call to call: a list disposed and built again, and another container's
// list, are the ones read.
TEST_F(DmsTest, TheInstalledLinkFollowsARebuiltListAndAnotherContainer) {
  db::Preloader::dmChannels = {dm("21")};
  open();
  EXPECT_TRUE(isDmChannel("21"));
  sub.close();
  container().flush();  // unwatched, the list is disposed
  // Nothing is rebuilt yet. The next read through the link builds the list from this new preload,
  // which is why 22 is found and 21 is gone.
  db::Preloader::dmChannels = {dm("22")};
  EXPECT_TRUE(isDmChannel("22"));
  EXPECT_FALSE(isDmChannel("21"));
  // Watched before the link moves to another container, so this list, with 22 in it, is still
  // there when the link comes back.
  auto kept = container().listen(dmsProvider, [](const auto*, const auto&) {});
  {
    provider::Container other;
    installImStoreLinks(other);
    db::Preloader::dmChannels = {dm("23")};
    EXPECT_TRUE(isDmChannel("23"));
    EXPECT_FALSE(isDmChannel("22"));
  }
  // The other container has ended with its scope, so the link is pointed back before the next
  // read. The preloader still holds 23, so finding 22 shows that the kept list was read and not
  // built anew.
  installImStoreLinks(container());
  EXPECT_TRUE(isDmChannel("22"));
  EXPECT_FALSE(isDmChannel("23"));
}

// The saved list time is only sent while the stored app version matches the running one. With no
// stored version, or a different one, the request asks from time zero.
TEST_F(DmsTest, NoOrAnotherAppVersionSendsTimeZero) {
  open();
  const std::optional<std::string> versions[] = {std::nullopt, std::string("0.0.1+1")};
  for (const auto& version : versions) {
    // Saved again in each round, so that a zero in the request comes from this round's version
    // check and not from an earlier one.
    korvella::testing::await(boxes::Boxes::userPrefs.put("dmListTime", boxes::BoxValue(int64_t(5000))));
    if (version)
      korvella::testing::await(boxes::Boxes::userPrefs.put("appVersion", boxes::BoxValue(*version)));
    else
      korvella::testing::await(boxes::Boxes::userPrefs.remove("appVersion"));
    korvella::testing::await(boxes::checkAppVersion());
    refresh();
    EXPECT_EQ(sentTime(), QStringLiteral("0")) << version.value_or("none");
  }
  // The last check in the loop left the running version in the box, so this one finds no change
  // and 5000 reaches the request.
  korvella::testing::await(boxes::Boxes::userPrefs.put("dmListTime", boxes::BoxValue(int64_t(5000))));
  korvella::testing::await(boxes::checkAppVersion());
  refresh();
  EXPECT_EQ(sentTime(), QStringLiteral("5000")) << "same version: the saved time";
}

// Both refreshes get the same empty reply with time 1800000000. With an empty map 0 is saved in
// place of 5000, and once 11 is in the map the reply's own time is saved.
TEST_F(DmsTest, AnEmptyAnswerSavesZeroOnlyWhileTheMapIsEmpty) {
  Dms& dms = open();
  setDmListTime(5000);
  listAnswer(Json::array());
  refresh();
  EXPECT_EQ(getDmListTime(), 0);
  // The offline catch-up counts as complete even when there was no conversation to catch up.
  EXPECT_TRUE(LastMessageId::dmOfflineCompleted());
  dms.add(dm("11"));
  refresh();
  EXPECT_EQ(getDmListTime(), 1800000000);
}

TEST_F(DmsTest, CarriedOverIdsGoFirstAndAreDroppedOnceGoneFromTheMap) {
  db::Preloader::dmChannels = {dm("11"), dm("12")};
  // 12 is preloaded and 99 is known to neither the map nor the service, so of the two only 12 may
  // reach the catch-up.
  run([] { return setNeedUpdateDmIdList({"12", "99"}); });
  serve("13");
  storeLinks().fetchDmOfflineMessages = [this](std::vector<std::string> ids,
                                               std::shared_ptr<dal::CancelToken>) -> QCoro::Task<> {
    caughtUp.push_back(ids);
    LastMessageId::setCompleted("13", std::nullopt, true);  // 12's catch-up does not finish
    co_return;
  };
  open();
  refresh();
  ASSERT_EQ(caughtUp.size(), 1u);
  EXPECT_EQ(caughtUp[0], (std::vector<std::string>{"12", "13"}));
  // 13 was completed by the catch-up and leaves the list, 12 was not and is carried to the next
  // refresh, and 99 is dropped.
  EXPECT_EQ(getNeedUpdateDmIdList(), (std::vector<std::string>{"12"}));
  // 11 was neither carried over nor new, so it is complete without having been in the catch-up.
  EXPECT_TRUE(LastMessageId::isCompleted("11"));
  EXPECT_FALSE(LastMessageId::isCompleted("12"));
  EXPECT_EQ(map().keys(), (std::vector<std::string>{"11", "12", "13"}));
}

TEST_F(DmsTest, HiddenDestroyedAndSecretlessEncryptedConversationsGoWithAllTheirData) {
  db::Preloader::dmChannels = {dm("21"), dm("22", ChannelType::crypto), dm("23", ChannelType::crypto),
                               dm("24", ChannelType::crypto)};
  for (const auto& d : db::Preloader::dmChannels) {
    // The preloader fills only the map. The row, the last-message state and the id are stored as
    // well, so that the removal has something to delete in each place.
    run([&] { return db::currentDatabase().dmChannelsDao().insertChannel(d); });
    korvella::testing::await(boxes::Boxes::lastMessageStates.put(d.channelId, LastMessageState{5, "t", "7", 0}));
    LastMessageId::setCompleted(d.channelId, 5);
  }
  // 22 has a secret although it is to be removed, so its removal rests on its status, and the
  // check below can show that the secret goes too. 23 has none.
  run([] { return saveCryptoChatSecret("22", "secret22"); });
  run([] { return saveCryptoChatSecret("24", "secret24"); });
  // 21 goes for `display` 1 and 22 for security status 2. 23 and 24 both have status 1, and only
  // the stored secret keeps 24 while 23 goes.
  listAnswer(Json::array({
      Json{{"channel_id", "21"}, {"type", 3}, {"display", 1}},
      Json{{"channel_id", "22"}, {"type", 14}, {"security", security("22", 2)}},
      Json{{"channel_id", "23"}, {"type", 14}, {"security", security("23", 1)}},
      Json{{"channel_id", "24"}, {"type", 14}, {"security", security("24", 1)}},
  }));
  open();
  // Builds the read state of 21 before the refresh, so the removal is also tried on a conversation
  // whose read state is in use.
  container().read(readStateProvider("21"));
  refresh();
  settle();
  EXPECT_EQ(map().keys(), (std::vector<std::string>{"24"}));
  for (const std::string id : {"21", "22", "23"}) {
    EXPECT_FALSE(boxes::Boxes::lastMessageStates.containsKey(id)) << id;
    EXPECT_FALSE(boxes::Boxes::readState.containsKey(id)) << id;
    EXPECT_EQ(LastMessageId::get(id), std::nullopt) << id;
  }
  EXPECT_EQ(getCryptoChatSecret("22"), std::nullopt);
  EXPECT_EQ(getCryptoChatSecret("24"), "secret24");
  // Read from the database itself, since a row left behind would not show in the map.
  const auto rows = run([] { return db::currentDatabase().dmChannelsDao().getChannels(); });
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].channelId, "24");
}

TEST_F(DmsTest, APeersEncryptedConversationRequestIsAnsweredOnesOwnIsNot) {
  // Both requests have status 0 and differ only in who sent them. Neither has a stored secret, yet
  // both stay in the map, unlike a conversation with status 1 and no secret.
  listAnswer(Json::array({
      Json{{"channel_id", "31"}, {"type", 14}, {"security", security("31", 0, "7")}},
      Json{{"channel_id", "32"}, {"type", 14}, {"security", security("32", 0, "42")}},
  }));
  open();
  refresh();
  EXPECT_EQ(agreed, (std::vector<std::string>{"31"}));
  EXPECT_EQ(map().keys(), (std::vector<std::string>{"31", "32"}));
}

TEST_F(DmsTest, AnOlderServiceTimeNeverMovesAConversationDown) {
  const QDateTime local = QDateTime::fromSecsSinceEpoch(1790000000, Qt::UTC);
  DmChannelStruct d = dm("41");
  d.lastUpdateTime = local;
  db::Preloader::dmChannels = {d};
  // An hour before the local time, so the local 1790000000 must win over 1789996400. 43 has no
  // local time and takes the service's, which is 100 seconds later and puts it above 41.
  serve("41", Json{{"top_sort", 1790000000 - 3600}});
  serve("43", Json{{"top_sort", 1790000100}});
  open();
  refresh();
  EXPECT_EQ(map().find("41")->lastUpdateTime, local);
  EXPECT_EQ(map().find("43")->lastUpdateTime, QDateTime::fromSecsSinceEpoch(1790000100, Qt::UTC));
  EXPECT_EQ(container().read(sortedDmChannelIdsProvider), (std::vector<std::string>{"43", "41"}));
}

TEST_F(DmsTest, ASecondReadyEventAbortsTheFirstFetch) {
  fx.answer("DmApi.getDmList", [](const fake::Request&) {
    auto a = fake::Answer::ok(Json{{"time", 1800000000}, {"channels", Json::array()}});
    // The delay keeps the first fetch unanswered while the second event fires. The three settling
    // rounds between them wait about 2 ms each, far less than 300.
    a.delay = std::chrono::milliseconds(300);
    return a;
  });
  open();
  korvella::testing::LogCapture log;
  GlobalEvents::instance().fire<GlobalEventReady>();
  settle(3);
  GlobalEvents::instance().fire<GlobalEventReady>();
  ASSERT_TRUE(QTest::qWaitFor([&] { return log.contains("dms fetch canceled due to overlapping request"); }, 10000));
  EXPECT_TRUE(QTest::qWaitFor([&] { return log.contains("Dms saveDmList: 0, 0, "); }, 10000));
  // Being replaced by a newer fetch is an expected end for the first one and must not be logged as
  // an error.
  EXPECT_FALSE(log.contains("dms fetch error"));
}

TEST_F(DmsTest, PinningSetsOnlyThePinBitAndHidingSendsHideWithoutIt) {
  DmChannelStruct d = dm("51");
  // 4 is a bit that pinning must leave alone: pinned the flags are 4 | 1 = 5, and unpinned they
  // are 4 again.
  d.flags = 4;
  db::Preloader::dmChannels = {d};
  serve("51", Json{{"flags", 4}});
  Dms& dms = open();
  run([&] { return dms.favorite("51", true); });
  // The service and the map are checked separately, because the change has to reach both.
  EXPECT_EQ(fx.state.dms["51"]["flags"], 5);
  EXPECT_EQ(map().find("51")->flags, 5);
  run([&] { return dms.favorite("51", false); });
  EXPECT_EQ(map().find("51")->flags, 4);
  EXPECT_EQ(successes, (std::vector<QString>{QStringLiteral("Top successfully"), QStringLiteral("Unfavorite")}));
  EXPECT_TRUE(toasts.empty());  // the warning look is for refusals

  // Pinned again so that hiding starts from flags 5. The 4 in the request below then shows that
  // the pin bit was taken off.
  run([&] { return dms.favorite("51", true); });
  // A stored last message and an unread count of 2 give the closing something to mark as read. The
  // read request must name this message, 600.
  models::MessageStruct last(600, "51", "hi", QDateTime::currentDateTimeUtc());
  run([&] { return db::currentDatabase().messageDao().insertMessage(last, {}); });
  container().notifier(readStateProvider("51")).increaseCount({.count = 2});
  // Drops the requests made by the pin changes, which go to the same path and would otherwise be
  // counted with the hide.
  fx.clearLog();
  run([&] { return dms.closeDm("51"); });
  const auto patch = requestsTo(QStringLiteral("/v1/dm/channels/51"));
  ASSERT_EQ(patch.size(), 1u);
  EXPECT_EQ(patch[0].json(), Json::parse(R"({"flags":4,"display":1})"));
  EXPECT_FALSE(map().contains("51"));
  // The read report may reach the service after `closeDm` has returned, so it is waited for and
  // not expected at once.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !requestsTo(QStringLiteral("/v2/messages/read")).empty(); }, 10000));
  EXPECT_EQ(requestsTo(QStringLiteral("/v2/messages/read"))[0].json()["list"][0]["last_message_id"], "600");
}

TEST_F(DmsTest, ARefusalChangesNothingLocally) {
  DmChannelStruct d = dm("51");
  d.flags = 5;
  db::Preloader::dmChannels = {d};
  serve("51", Json{{"flags", 5}});
  Dms& dms = open();
  // One refusal serves all three operations, as each of them starts with this request. The error
  // has to reach the caller, and its text has to be shown once.
  fx.answer("DmApi.patchDirectMessage", fake::Answer::fail(1403, "not allowed"));
  const std::function<QCoro::Task<>()> ops[] = {
      [&] { return dms.favorite("51", false); },
      [&] { return dms.closeDm("51"); },
      [&] { return dms.deleteAndClearHistory("51"); },
  };
  // The operations share one list, so a local change left by one of them would also show in the
  // checks of the next.
  for (const auto& op : ops) {
    toasts.clear();
    const auto error = failure<dal::HttpBusinessError>(op);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, 1403);
    EXPECT_EQ(toasts, (std::vector<QString>{QStringLiteral("not allowed")}));
    ASSERT_TRUE(map().contains("51"));
    EXPECT_EQ(map().find("51")->flags, 5);
  }
}

TEST_F(DmsTest, PeerListAndSendableConversationsLeaveOutWhatCannotReceive) {
  const auto at = [](int s) { return QDateTime::fromSecsSinceEpoch(1790000000 + s, Qt::UTC); };
  std::vector<DmChannelStruct> list = {
      dm("71", ChannelType::directMessage, "7"),  dm("72", ChannelType::directMessage, "8"),
      dm("73", ChannelType::directMessage, "9"),  dm("74", ChannelType::directMessage, "10"),
      dm("75", ChannelType::groupChat, ""),       dm("76", ChannelType::crypto, "7"),
      dm("77", ChannelType::directMessage, "11"), dm("78", ChannelType::systemMessage, "")};
  // Each conversation is one second newer than the one before it, so an order by latest activity
  // is the reverse of this list.
  for (size_t i = 0; i < list.size(); ++i) list[i].lastUpdateTime = at(int(i));
  // Entry 6 is 77, with peer 11. The ban takes it out of the sendable conversations but leaves its
  // peer in the peer list.
  list[6].banExpiryTime = QDateTime::currentDateTimeUtc().addDays(1);
  db::Preloader::dmChannels = list;
  // 8 has a deleted account, and 9 is left out on purpose so that 73 has a peer without a user
  // record. 10 is blocked further down.
  for (auto [id, deleted] :
       {std::pair{"7", false}, std::pair{"8", true}, std::pair{"10", false}, std::pair{"11", false}}) {
    models::UserStruct u;
    u.userId = id;
    u.accountDeleted = deleted;
    db::Preloader::users.push_back(u);
  }
  relationHooks().socketConnected = [] { return false; };
  auto rel = container().listen(relationshipApplyProvider, [](const auto*, const auto&) {});
  // The block is applied only after the relationships have loaded, so it is added to a finished
  // state.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !container().read(relationshipProvider).isLoading(); }, 10000));
  run([&] { return container().notifier(relationshipProvider).updateBlockUser(models::UserStruct{.userId = "10"}); });
  Dms& dms = open();
  std::vector<std::string> peers;
  for (const auto& u : dms.dmUserList()) peers.push_back(u.userId);
  // 8 is deleted, 9 unknown and 10 blocked, and the group and the system conversation have no
  // peer. 7 comes once although 71 and 76 both name it.
  EXPECT_EQ(peers, (std::vector<std::string>{"7", "11"}));

  std::vector<std::string> sendable;
  for (const auto& d : container().read(dmSendableChannelProvider)) sendable.push_back(d.channelId);
  // Newest first, without the banned 77 and the system conversation 78. Conversations with a
  // deleted, unknown or blocked peer are still in this list.
  EXPECT_EQ(sendable, (std::vector<std::string>{"76", "75", "74", "73", "72", "71"}));
}

TEST_F(DmsTest, OneConversationChangesOnlyWithItsEntryAndAnOpenOneIsFoundWithoutARequest) {
  db::Preloader::dmChannels = {dm("81", ChannelType::directMessage, "7"), dm("82", ChannelType::directMessage, "8")};
  Dms& dms = open();
  int changes = 0;
  auto one = container().listen(dmProvider("81"), [&](const auto*, const auto&) { ++changes; });
  dms.setLastUpdateTime("82");
  // Gives a pending notification time to arrive, so that the zero below means none was sent and
  // not that it was still on its way.
  settle(3);
  EXPECT_EQ(changes, 0);
  dms.setLastUpdateTime("81");
  settle(3);
  EXPECT_EQ(changes, 1);

  // Cleared first, so the last check can show that looking up a conversation by its peer does not
  // select it.
  selectedDirectMessage().setValue(std::nullopt);
  fx.clearLog();
  EXPECT_EQ(run([&] { return dms.activeDirectMessage("7"); }), "81");
  EXPECT_TRUE(fx.log().empty());
  EXPECT_EQ(selectedDirectMessage().value(), std::nullopt);
}

TEST_F(DmsTest, ActivityIsStampedWithTheServiceClockAndHostOnlySharingStopsOnlyWhenTurnedOn) {
  db::Preloader::dmChannels = {dm("91", ChannelType::groupChat, "")};
  Dms& dms = open();
  models::SystemTime::instance().updateServerTime(1900000000);  // the device clock is far behind
  dms.setLastUpdateTime("91");
  const auto stamped = map().find("91")->lastUpdateTime;
  ASSERT_TRUE(stamped);
  EXPECT_GE(stamped->toSecsSinceEpoch(), 1900000000);
  // The minute allows for a slow run between setting the clock and the stamp.
  EXPECT_LT(stamped->toSecsSinceEpoch(), 1900000000 + 60);
  // The clock is shared by the whole process, so it is put back to the device's time before the
  // test goes on.
  models::SystemTime::instance().updateServerTime(QDateTime::currentSecsSinceEpoch());

  std::vector<std::string> stopped;
  storeLinks().stopLocalShareIfHostOnly = [&](const std::string& id) { stopped.push_back(id); };
  DmChannelStruct group = *map().find("91");
  group.hostOnlyShare = true;
  // An update without a time must keep the stamped one.
  group.lastUpdateTime.reset();
  dms.updateChannel(group);
  // The same record again: sharing stops when `hostOnlyShare` goes from off to on, and here it is
  // already on, so 91 is recorded once.
  dms.updateChannel(group);
  EXPECT_EQ(stopped, (std::vector<std::string>{"91"}));
  EXPECT_EQ(map().find("91")->lastUpdateTime, stamped) << "the activity time never goes back";
}

TEST_F(DmsTest, AConversationKnownOnlyByIdIsFetchedWithItsClearedHistoryAsTheLastMessage) {
  // The conversation is known to the service only. Its `init_message` becomes both the last
  // message shown and the recorded last id.
  serve("95", Json{{"init_message", "5000"}});
  Dms& dms = open();
  setDmListTime(1);  // the connection's list time is saved: ids may be recorded
  run([&] { return dms.activeDmByChannelId("95"); });
  ASSERT_TRUE(map().contains("95"));
  EXPECT_TRUE(map().find("95")->lastUpdateTime);
  const auto last = container().read(lastMessageProvider("95"));
  ASSERT_TRUE(last);
  EXPECT_EQ(last->messageId, 5000);
  EXPECT_EQ(LastMessageId::get("95"), 5000);

  fx.clearLog();
  fx.answer("DmApi.getDmChannelById", fake::Answer::fail(1404, "gone"));
  EXPECT_TRUE(failure<dal::HttpBusinessError>([&] { return dms.activeDmByChannelId("96"); }));
  EXPECT_FALSE(map().contains("96"));
  // The failing answer is still in place, so a fetch here would throw as well as show up in the
  // log.
  run([&] { return dms.activeDmByChannelId("95", false); });
  EXPECT_EQ(requestsTo(QStringLiteral("/v1/dm/channels/95")).size(), 0u) << "a known conversation is not fetched";
}

}  // namespace
}  // namespace korvella::bl
