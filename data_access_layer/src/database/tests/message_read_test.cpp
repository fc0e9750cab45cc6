#include <gtest/gtest.h>

#include <functional>

#include "data_access_layer/src/database/dao/message_dao.h"
#include "data_access_layer/src/database/tests/message_fixture.h"
#include "tools/testing/log_capture.h"

namespace korvella::db {
namespace {

using namespace testing;
using Ids = std::vector<int64_t>;

class MessageReads : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  TestClock clock;
  AppDatabase db{"42", testSettings(dir, clock)};
  MessageDao& dao = db.messageDao();
  void SetUp() override { buildChannelFixture(db, clock.now->load() / 1000); }
  void TearDown() override { await(db.close()); }
};

Ids single(const models::MessagePtr& m) { return m ? Ids{m->messageId} : Ids{}; }
Ids sorted(Ids ids) {
  std::sort(ids.begin(), ids.end());
  return ids;
}

TEST_F(MessageReads, EachReadAgainstTheFixtureChannel) {
  const std::string c = kFixtureChannel;
  struct Case {
    const char* operation;
    std::function<Ids()> run;
    Ids expected;
  };
  const Case cases[] = {
      // Newest row failed: the last message skips it, the last id does not.
      {"getLastMessage(900)", [&] { return single(await(dao.getLastMessage(c))); }, {1059}},
      {"getLastMessageId(900)", [&] { return Ids{*await(dao.getLastMessageId(c))}; }, {1060}},
      {"getLastMessageId(none)", [&] { return await(dao.getLastMessageId("777")) ? Ids{0} : Ids{}; }, {}},
      {"getSingleMessage(1044 off-timeline)", [&] { return single(await(dao.getSingleMessage(1044))); }, {1044}},
      {"getSingleMessage(1045 expired)", [&] { return single(await(dao.getSingleMessage(1045, false))); }, {1045}},
      {"getSingleMessage(9999)", [&] { return single(await(dao.getSingleMessage(9999))); }, {}},
      // Failed, off-timeline and expired rows never in a page.
      {"getMessages(900, null, before)", [&] { return idsOf(await(dao.getMessages(c, std::nullopt))); },
       concat({{1059}, idRange(1058, 1049), {1048, 1047, 1046, 1043, 1042}, idRange(1040, 1007)})},
      {"getMessages(900, null, after)", [&] { return idsOf(await(dao.getMessages(c, std::nullopt, false))); },
       concat({idRange(1001, 1040), {1042, 1043, 1046, 1047, 1048}, idRange(1049, 1053)})},
      {"getMessages(900, 1045, before)", [&] { return idsOf(await(dao.getMessages(c, 1045))); },
       concat({{1043, 1042}, idRange(1040, 1001)})},
      {"getMessages(900, 1040, after)", [&] { return idsOf(await(dao.getMessages(c, 1040, false))); },
       concat({{1042, 1043, 1046, 1047, 1048}, idRange(1049, 1059)})},
      {"getAroundMessages(900, 1044).older", [&] { return idsOf(await(dao.getAroundMessages(c, 1044)).first); },
       concat({{1043, 1042}, idRange(1040, 1001)})},
      {"getAroundMessages(900, 1044).newer", [&] { return idsOf(await(dao.getAroundMessages(c, 1044)).second); },
       concat({{1046, 1047, 1048}, idRange(1049, 1059)})},
      // The newest unbroken run of normal rows: failed counts, incomplete 1043 ends it.
      {"getLatestNormalMessages(900)", [&] { return idsOf(await(dao.getLatestNormalMessages(c))); },
       concat({{1060, 1059}, idRange(1058, 1049), {1048, 1047, 1046}})},
      {"getLatestNormalMessages(902)", [&] { return idsOf(await(dao.getLatestNormalMessages(kResetChannel))); },
       {3003, 3002, 3001}},
      {"getLatestNormalMessages(empty)", [&] { return idsOf(await(dao.getLatestNormalMessages("777"))); }, {}},
      {"getFirstMessageBeforeId(900, 1046)", [&] { return single(await(dao.getFirstMessageBeforeId(c, 1046))); },
       {1045}},
      {"getFirstMessageBeforeId(900, 1045)", [&] { return single(await(dao.getFirstMessageBeforeId(c, 1045))); },
       {1043}},
      {"getFirstMessageAfterId(900, 1002, me)",
       [&] { return single(await(dao.getFirstMessageAfterId(c, 1002, kMe))); }, {1004}},
      {"getFirstMessageAfterId(900, 1040, me)",
       [&] { return single(await(dao.getFirstMessageAfterId(c, 1040, kMe))); }, {1042}},
      {"getFirstMessageAfterId(900, 1044, me)",
       [&] { return single(await(dao.getFirstMessageAfterId(c, 1044, kMe))); }, {1045}},
      {"getFirstMessageAfterId(900, 1060, me)",
       [&] { return single(await(dao.getFirstMessageAfterId(c, 1060, kMe))); }, {}},
      {"getSendFailedMessagesBetween(900, null, null)",
       [&] { return sorted(idsOf(await(dao.getSendFailedMessagesBetween(c, std::nullopt, std::nullopt)))); },
       {1041, 1060}},
      {"getSendFailedMessagesBetween(900, 1060, null)",
       [&] { return idsOf(await(dao.getSendFailedMessagesBetween(c, 1060, std::nullopt))); }, {1041}},
      {"getSendFailedMessagesBetween(900, null, 1041)",
       [&] { return idsOf(await(dao.getSendFailedMessagesBetween(c, std::nullopt, 1041))); }, {1060}},
      // Counts exclude own, recalled, failed, off-timeline and expired rows.
      {"getChannelMessageCount(900, me, null)",
       [&] { return Ids{await(dao.getChannelMessageCount(c, kMe, std::nullopt))}; }, {29}},
      {"getChannelMessageCount(900, me, 1040)", [&] { return Ids{await(dao.getChannelMessageCount(c, kMe, 1040))}; },
       {9}},
      {"getChannelMessageCount(901, me, null)",
       [&] { return Ids{await(dao.getChannelMessageCount(kOtherChannel, kMe, std::nullopt))}; }, {3}},
  };
  for (const auto& k : cases) EXPECT_EQ(k.run(), k.expected) << k.operation;
}

TEST_F(MessageReads, AttachedReactionsAndOperationsFollowTheOperation) {
  const auto last = await(dao.getLastMessage(kFixtureChannel));
  ASSERT_TRUE(last && last->reactions);
  EXPECT_TRUE(last->reactions->empty());  // not read
  EXPECT_TRUE(last->messageKeys.empty());

  const auto full = await(dao.getSingleMessage(1059));
  ASSERT_TRUE(full->reactions);
  ASSERT_EQ(full->reactions->size(), 1u);
  EXPECT_EQ(full->reactions->front()->name, "👍");
  EXPECT_TRUE(full->reactions->front()->me);
  EXPECT_EQ(full->reactions->front()->count, 2);
  ASSERT_EQ(full->messageKeys.size(), 1u);
  EXPECT_EQ(full->messageKeys.front(), (models::UserOperationStruct{"count_6", std::nullopt, false, 4}));

  const auto bare = await(dao.getSingleMessage(1059, false));
  EXPECT_FALSE(bare->reactions);
  EXPECT_TRUE(bare->messageKeys.empty());

  const auto page = await(dao.getMessages(kFixtureChannel, std::nullopt));
  EXPECT_EQ(page.front()->reactions->size(), 1u);
  EXPECT_EQ(page.front()->messageKeys.size(), 1u);
  EXPECT_TRUE(page.back()->reactions && page.back()->reactions->empty());

  EXPECT_FALSE(await(dao.getFirstMessageBeforeId(kFixtureChannel, 1060))->reactions);
}

// Messages with none, one or two of each, side by side in one page: every
// message gets exactly its own reactions and operations, in name order.
TEST_F(MessageReads, APagesReactionsAndOperationsLandOnTheirOwnMessages) {
  MessageDao::MessageList stored;
  for (int64_t id = 1; id <= 7; ++id) {
    auto m = fixtureMessage(5000 + id, "P7", kPeer, "m" + std::to_string(id));
    std::vector<models::ReactionPtr> reactions;
    for (int64_t k = 0; k < id % 3; ++k) {
      auto r = std::make_shared<models::ReactionStruct>();
      r->name = "r" + std::to_string(id) + "_" + std::to_string(k);
      reactions.push_back(r);
    }
    m->reactions = reactions;
    for (int64_t k = 0; k < (id + 1) % 3; ++k)
      m->messageKeys.push_back({"k" + std::to_string(id) + "_" + std::to_string(k), std::nullopt, false, k});
    stored.push_back(m);
  }
  await(dao.batchUpdateMessages(stored, {}, {}, {}));
  const auto page = await(dao.getMessages("P7", std::nullopt));
  ASSERT_EQ(page.size(), 7u);
  for (const auto& m : page) {
    const int64_t id = m->messageId - 5000;
    std::vector<std::string> names, expectedNames, keys, expectedKeys;
    ASSERT_TRUE(m->reactions) << id;
    for (const auto& r : *m->reactions) names.push_back(r->name);
    for (const auto& op : m->messageKeys) keys.push_back(op.key);
    for (int64_t k = 0; k < id % 3; ++k) expectedNames.push_back("r" + std::to_string(id) + "_" + std::to_string(k));
    for (int64_t k = 0; k < (id + 1) % 3; ++k) expectedKeys.push_back("k" + std::to_string(id) + "_" + std::to_string(k));
    EXPECT_EQ(names, expectedNames) << id;
    EXPECT_EQ(keys, expectedKeys) << id;
  }
}

// A full page binds its ids with no padding, and its reactions share one
// allocation: each message still gets its own, which change on their own.
TEST_F(MessageReads, AFullPagesReactionsAreTheirMessagesOwn) {
  MessageDao::MessageList stored;
  for (int64_t id = 1; id <= int64_t(MessageDao::pageSize); ++id) {
    auto m = fixtureMessage(7000 + id, "P9", kPeer, "m" + std::to_string(id));
    auto r = std::make_shared<models::ReactionStruct>();
    r->name = "r" + std::to_string(id);
    r->count = id;
    m->reactions = std::vector<models::ReactionPtr>{r};
    stored.push_back(m);
  }
  await(dao.batchUpdateMessages(stored, {}, {}, {}));
  const auto page = await(dao.getMessages("P9", std::nullopt));
  ASSERT_EQ(page.size(), MessageDao::pageSize);
  for (const auto& m : page) {
    const int64_t id = m->messageId - 7000;
    ASSERT_TRUE(m->reactions && m->reactions->size() == 1) << id;
    EXPECT_EQ(m->reactions->front()->name, "r" + std::to_string(id));
    EXPECT_EQ(m->reactions->front()->count, id);
  }
  page.front()->reactions->front()->count = 99;
  EXPECT_EQ(page.back()->reactions->front()->count, page.back()->messageId - 7000);
}

// A page's reactions and operations among another channel's, few or many
// between each two of its messages, and a failed message of its own with a
// reaction among them: read in either direction, every message gets exactly
// its own, in name order, and nothing of the others.
TEST_F(MessageReads, APagesReactionsAndOperationsAmongOtherMessagesStayTheirOwn) {
  auto withSatellites = [](const models::MessagePtr& m, int reactions, int operations) {
    std::vector<models::ReactionPtr> list;
    for (int k = reactions; k-- > 0;) {  // stored in reverse name order
      auto r = std::make_shared<models::ReactionStruct>();
      r->name = "r" + std::to_string(m->messageId) + "_" + std::to_string(k);
      r->count = m->messageId;
      list.push_back(r);
    }
    m->reactions = list;
    for (int k = 0; k < operations; ++k)
      m->messageKeys.push_back({"k" + std::to_string(m->messageId) + "_" + std::to_string(k), std::nullopt, false, k});
    return m;
  };
  for (const int foreignPerGap : {0, 4}) {
    SCOPED_TRACE(foreignPerGap);
    const int64_t base = 100'000 * (foreignPerGap + 1);
    const std::string own = "S" + std::to_string(foreignPerGap), other = "T" + std::to_string(foreignPerGap);
    MessageDao::MessageList stored;
    for (int64_t i = 1; i <= 20; ++i) {
      stored.push_back(withSatellites(fixtureMessage(base + 10 * i, own, kPeer), int(i % 3), int(i % 2)));
      for (int64_t f = 1; f <= foreignPerGap; ++f)
        stored.push_back(withSatellites(fixtureMessage(base + 10 * i + f, other, kPeer), 2, 1));
    }
    // Even with no others between them, a few of another channel's lie in the span.
    stored.push_back(withSatellites(fixtureMessage(base + 55, other, kPeer), 1, 1));
    await(dao.batchUpdateMessages(stored, {}, {}, {}));
    await(dao.insertMessage(*withSatellites(fixtureMessage(base + 105, own, kMe), 1, 1), {},
                            {.sendStatus = models::SendStatus::failed}));
    for (const bool newestFirst : {true, false}) {
      const auto page = newestFirst ? await(dao.getMessages(own, std::nullopt)) : await(dao.getMessages(own, 0, false));
      ASSERT_EQ(page.size(), 20u);
      EXPECT_EQ(page.front()->messageId, newestFirst ? base + 200 : base + 10);
      for (const auto& m : page) {
        const int64_t i = (m->messageId - base) / 10;
        std::vector<std::string> names, expectedNames, keys, expectedKeys;
        ASSERT_TRUE(m->reactions) << m->messageId;
        for (const auto& r : *m->reactions) {
          names.push_back(r->name);
          EXPECT_EQ(r->count, m->messageId);
        }
        for (const auto& op : m->messageKeys) keys.push_back(op.key);
        for (int64_t k = 0; k < i % 3; ++k)
          expectedNames.push_back("r" + std::to_string(m->messageId) + "_" + std::to_string(k));
        for (int64_t k = 0; k < i % 2; ++k)
          expectedKeys.push_back("k" + std::to_string(m->messageId) + "_" + std::to_string(k));
        EXPECT_EQ(names, expectedNames) << m->messageId;
        EXPECT_EQ(keys, expectedKeys) << m->messageId;
      }
    }
  }
}

// A page reads its reactions and operations together: an operation's user,
// flag and count come back as stored beside a reaction of the same message.
TEST_F(MessageReads, APagesOperationKeepsItsUserBesideAReaction) {
  auto m = fixtureMessage(6001, "P8", kPeer, "with both");
  auto r = std::make_shared<models::ReactionStruct>();
  r->name = "🔥";
  r->me = true;
  r->count = 3;
  m->reactions = std::vector<models::ReactionPtr>{r};
  m->messageKeys = {{"vote_1", std::string("u42"), true, 7}};
  await(dao.batchUpdateMessages({m}, {}, {}, {}));
  const auto page = await(dao.getMessages("P8", std::nullopt));
  ASSERT_EQ(page.size(), 1u);
  ASSERT_TRUE(page.front()->reactions);
  ASSERT_EQ(page.front()->reactions->size(), 1u);
  EXPECT_EQ(page.front()->reactions->front()->name, "🔥");
  EXPECT_TRUE(page.front()->reactions->front()->me);
  EXPECT_EQ(page.front()->reactions->front()->count, 3);
  EXPECT_EQ(page.front()->messageKeys,
            (std::vector<models::UserOperationStruct>{{"vote_1", std::string("u42"), true, 7}}));
}

TEST_F(MessageReads, LatestNormalMessagesPagesInStepsOfFifty) {
  korvella::testing::LogCapture logs;
  EXPECT_EQ(idsOf(await(dao.getLatestNormalMessages(kResetChannel))), (Ids{3003, 3002, 3001}));
  int pages = 0;
  for (const auto& line : logs.lines()) pages += line.find("queryMsg length: ") != std::string::npos;
  EXPECT_EQ(pages, 2);
  EXPECT_TRUE(logs.contains("getLatestNormalMessages: 902, length: 3"));
}

TEST_F(MessageReads, TotalSizeGrowsWithStoredTextAndIsZeroWhenEmpty) {
  const int64_t before = await(dao.getMessagesTotalSize());
  EXPECT_GT(before, 0);
  auto big = fixtureMessage(5000, kOtherChannel, kPeer, std::string(1000, 'x'));
  await(dao.insertMessage(*big, {}));
  EXPECT_GE(await(dao.getMessagesTotalSize()) - before, 1000);
  await(dao.clear());
  EXPECT_EQ(await(dao.getMessagesTotalSize()), 0);
}

// Every stored row's "{key: value, ...}" text in UTF-16 units, rendered from what was stored as the reader reads it.
int64_t renderedTotal(AppDatabase& db) {
  const std::function<std::string(const Json&)> plain = [&](const Json& v) -> std::string {
    if (v.is_string()) return v.get<std::string>();
    std::string out;
    if (v.is_object()) {
      for (const auto& [k, item] : v.items()) out += (out.empty() ? "" : ", ") + k + ": " + plain(item);
      return "{" + out + "}";
    }
    if (v.is_array()) {
      for (const auto& item : v) out += (out.empty() ? "" : ", ") + plain(item);
      return "[" + out + "]";
    }
    return v.dump();
  };
  int64_t total = 0;
  for (const Row& row : await(db.sql().query({"SELECT * FROM \"messages\"", {}})))
    total += QString::fromStdString(plain(MessageEntityX::fromData(row).toJson())).size();
  return total;
}

// The summed size is the rendered "{key: value, ...}" text of every row in UTF-16 units, whether SQL sums the row or
// the row's nested JSON sends it through the entity.
TEST_F(MessageReads, TotalSizeCountsEveryRowsRenderedText) {
  await(dao.clear());
  std::vector<MessageEntity> rows;
  auto add = [&](int64_t id, auto change) {
    MessageEntity e = MessageEntityX::fromMessage(*fixtureMessage(id, kOtherChannel, kPeer));
    change(e);
    rows.push_back(e);
  };
  add(1, [](MessageEntity&) {});
  add(2, [](MessageEntity& e) {
    e.content = "caf\u00e9 \xF0\x9F\x98\x80 \u4e2d";  // two-byte, four-byte (two units) and three-byte letters
    e.communityId = "c9";
    e.pinId = "p1";
    e.referenceId = -7;
    e.status = models::MessageStatus(1);
    e.nonce = 123456789012;
    e.isEdited = true;
    e.inTimeline = false;
    e.flags = 96;
    e.sendStatus = models::SendStatus::failed;
    e.destructTtl = 30;
    e.destructAt = QDateTime::fromSecsSinceEpoch(1'700'000'123);
  });
  add(3, [](MessageEntity& e) {
    e.attachments = std::vector<Json>{Json{{"url", "https://x/\xF0\x9F\x98\x80.png"}, {"size", 12}, {"ok", true}}};
    e.callData = Json{{"room", "r1"}, {"ms", Json::array({1, 2.5})}};
  });
  add(4, [](MessageEntity& e) { e.msgTime.reset(); });
  std::vector<SqlStatement> batch;
  for (const MessageEntity& e : rows) batch.push_back(insertStatement(tables::messages(), e.toValues()));
  await(db.sql().batch(std::move(batch)));

  const int64_t expected = renderedTotal(db);
  ASSERT_EQ(expected > 0, true);
  EXPECT_EQ(await(dao.getMessagesTotalSize()), expected);
}

// The kept sizes follow every kind of write; a file stored before sizes were kept, or upgraded, is filled when it
// opens.
TEST_F(MessageReads, TotalSizeFollowsEveryWriteAndFillsAnOlderFile) {
  const auto sql = [&](const char* statement) { await(db.sql().run([=](Connection& c) { c.exec(statement); })); };
  EXPECT_EQ(await(dao.getMessagesTotalSize()), renderedTotal(db));
  const struct {
    const char* what;
    std::function<void()> write;
  } steps[] = {
      {"content grows by a four-byte letter", [&] { sql("UPDATE messages SET content = content || '\xF0\x9F\x98\x80' "
                                                        "WHERE message_id = 1005"); }},
      {"a plain row gains nested JSON", [&] { sql("UPDATE messages SET attachments = '[{\"a\": true}]' "
                                                  "WHERE message_id = 1006"); }},
      {"and loses it again", [&] { sql("UPDATE messages SET attachments = NULL WHERE message_id = 1006"); }},
      {"an id changes", [&] { sql("UPDATE messages SET message_id = 99999 WHERE message_id = 1007"); }},
      {"a row replaced", [&] { sql("INSERT OR REPLACE INTO messages SELECT * FROM messages WHERE message_id = 1008"); }},
      {"an upsert", [&] {
         await(dao.updateMessage(*fixtureMessage(1009, kFixtureChannel, kPeer, std::string(300, 'y')), "y"));
       }},
      {"a delete", [&] { await(dao.deleteMessage(1010)); }},
      {"a file stored without sizes, filled at open", [&] {
         sql("DROP TABLE message_sizes");
         await(db.sql().run([](Connection& c) { MessageDao::keepRenderedSizes(c); }));
       }},
      {"sizes gone stale, filled afresh after an upgrade", [&] {
         sql("UPDATE message_sizes SET size = 1");
         await(db.sql().run([](Connection& c) { MessageDao::keepRenderedSizes(c, true); }));
       }},
  };
  for (const auto& step : steps) {
    step.write();
    EXPECT_EQ(await(dao.getMessagesTotalSize()), renderedTotal(db)) << step.what;
  }
  EXPECT_EQ(scalar(db, "SELECT COUNT(*) FROM message_sizes"), scalar(db, "SELECT COUNT(*) FROM messages"));
}

TEST_F(MessageReads, IdSourceGivesTheChannelsGreatestStoredId) {
  EXPECT_EQ(dao.idSource().getLastMessageId(kFixtureChannel), 1060);
  EXPECT_EQ(dao.idSource().getLastMessageId("777"), std::nullopt);
  const int64_t next = models::generateMessageId(dao.idSource(), kFixtureChannel);
  EXPECT_GT(next, 1060);
}

}  // namespace
}  // namespace korvella::db
