/*
 * Tests message search in MessageDao: how text is cut into terms, which messages may be found,
 * paging and order, and how the full-text index follows edits and deletions. Messages go in
 * through insertMessage together with the plain text to index, and come out through searchContent
 * as ids, newest first. A search covers direct-message channels only, so SetUp has to register D1
 * and D2 before a message there can be found. The last test covers searchCryptoMessages, which
 * lists messages by kind without a search word.
 */
#include <gtest/gtest.h>

#include "data_access_layer/src/database/dao/message_dao.h"
#include "data_access_layer/src/database/tests/message_fixture.h"

namespace korvella::db {
namespace {

using namespace testing;
using Ids = std::vector<int64_t>;

// Conversations D1 and D2 are direct-message channels; C9 is not.
class MessageSearch : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  TestClock clock;
  AppDatabase db{"42", testSettings(dir, clock)};
  MessageDao& dao = db.messageDao();
  // The clock counts milliseconds, while the destruct times in these tests are built from seconds.
  int64_t nowSeconds() const { return clock.now->load() / 1000; }

  void SetUp() override {
    for (const char* channel : {"D1", "D2"}) {
      SqlStatement s{"INSERT INTO dm_channels (channel_id, type, invite_mode) VALUES (?, 1, 0)", {channel}};
      await(db.sql().execute(std::move(s)));
    }
  }
  void TearDown() override { await(db.close()); }

  // Content and indexed text are separate arguments, so a test can store a message whose address
  // is missing from its plain text. The message is returned for tests that edit it later.
  models::MessagePtr store(int64_t id, const std::string& channel, const std::string& content,
                           const std::string& author = kPeer, std::optional<std::string> plain = std::nullopt) {
    auto m = fixtureMessage(id, channel, author, content);
    await(dao.insertMessage(*m, {{id, plain.value_or(content)}}));
    return m;
  }
  // Pages count from 1. The parameters are ordered for short calls and differ from searchContent,
  // where isLink comes last.
  Ids search(const std::string& q, const std::string& user = kMe, bool isLink = false, int page = 1, int size = 20,
             std::optional<std::string> channel = std::nullopt) {
    return idsOf(await(dao.searchContent(q, user, page, size, channel, isLink)));
  }
};

TEST_F(MessageSearch, NormalizesLikeTheIndexer) {
  struct Case {
    std::string in, out;
  } const cases[] = {
      {"Hello你好", "Hello 你 好"}, {"hi😀there", "hi 😀 there"}, {"café", "caf é"}, {" \t \n ", ""},
      {"a\u00a0\u3000b", "a b"},
  };
  // A run of ASCII letters stays one word and each other character stands alone, so "café" becomes
  // "caf é". Any run of blanks, the no-break and ideographic space included, shrinks to one, and
  // blank input gives an empty string.
  for (const auto& k : cases) EXPECT_EQ(MessageDao::normalizeForSearch(k.in), k.out) << k.in;
  EXPECT_EQ(MessageDao::matchExpression("Hello你好"), "\"Hello\" AND \"你\" AND \"好\"");
  // Each term is quoted, so full-text operators typed by the user are plain text. A quote inside a
  // term is doubled, as in SQLite strings of this kind, and AND makes all terms required.
  EXPECT_EQ(MessageDao::matchExpression("say \"hi"), "\"say\" AND \"\"\"hi\"");
  EXPECT_EQ(MessageDao::buildWhereClause(std::nullopt), "");
  EXPECT_EQ(MessageDao::buildWhereClause("D1"), "AND m.channel_id = ?");
}

TEST_F(MessageSearch, FindsByFoldedWordsCharactersAndLinks) {
  store(1, "D1", "Hello World");
  store(2, "D1", "我们的世界很大");
  store(3, "D2", "read https://example.com/a?b=1, ok", kPeer, "read the page, ok");
  store(4, "D2", "Naïve résumé");
  store(5, "C9", "hello from a channel");
  // The type is changed before the insert, so the file message is stored as one and its matching
  // text must still not be found.
  auto files = fixtureMessage(6, "D1", kPeer, "hello file");
  files->type = models::MessageType::files;
  await(dao.insertMessage(*files, {{6, "hello file"}}));

  EXPECT_EQ(search("hello"), (Ids{1}));  // not the channel, not the files message
  EXPECT_EQ(search("WORLD"), (Ids{1}));
  EXPECT_EQ(search("世界"), (Ids{2}));
  EXPECT_EQ(search("界世"), (Ids{2}));  // each character a term of its own, any order
  EXPECT_EQ(search("世 大"), (Ids{2}));
  EXPECT_EQ(search("RÉSUMÉ"), (Ids{4}));  // folded; accented letters are tokens of their own
  // "Naïve" is indexed as "Na", "ï" and "ve", so there is no word "naive" to match.
  EXPECT_EQ(search("naive"), (Ids{}));
  EXPECT_EQ(search("example", kMe, true), (Ids{3}));
  EXPECT_EQ(search("example"), (Ids{}));  // the plain text has no address
  EXPECT_EQ(search("page"), (Ids{3}));
  EXPECT_EQ(search("say \"hi"), (Ids{}));  // runs without an error
  EXPECT_EQ(search("   "), (Ids{}));
  EXPECT_EQ(search("hello", kMe, false, 1, 20, std::string("D2")), (Ids{}));
  const auto found = await(dao.searchContent("WORLD", kMe, 1, 20));
  ASSERT_EQ(found.size(), 1u);
  // The highlight is the query as typed, not the "World" that the message holds.
  EXPECT_EQ(found.front()->highlightContent, "WORLD");
}

TEST_F(MessageSearch, RecalledAndSelfDestructingMessagesAreLeftOut) {
  store(1, "D1", "secret plan");
  await(
      dao.batchUpdateOfflineMessages({}, {}, {}, {MessagesCompanion{.messageId = int64_t(1), .retractId = kPeer}}, {}));
  auto pending = fixtureMessage(2, "D1", kPeer, "secret pending");
  // A duration without an end time means that the countdown hasn't begun. Such a message is found
  // by its author, kPeer, but not by the other side.
  pending->destructDuration = std::chrono::seconds(30);
  await(dao.insertMessage(*pending, {{2, "secret pending"}}));
  auto running = fixtureMessage(3, "D1", kPeer, "secret running");
  running->destructDuration = std::chrono::seconds(30);
  running->destructAt = QDateTime::fromSecsSinceEpoch(nowSeconds() + 10);
  await(dao.insertMessage(*running, {{3, "secret running"}}));

  EXPECT_EQ(search("secret", kPeer), (Ids{3, 2}));  // the author sees the countdown that has not started
  EXPECT_EQ(search("secret", kMe), (Ids{3}));
  // One second past the end of message 3, which now disappears for both users. Message 2 has no
  // end time and stays visible to its author.
  clock.now->store((nowSeconds() + 11) * 1000);
  EXPECT_EQ(search("secret", kPeer), (Ids{2}));
  EXPECT_EQ(search("secret", kMe), (Ids{}));
}

TEST_F(MessageSearch, PagesNewestFirst) {
  for (int64_t id = 1; id <= 25; ++id) store(id, "D2", "page word " + std::to_string(id));
  // With 25 matches and pages of 10, page 1 holds 25 to 16, page 3 the last five, and page 4 is
  // empty rather than an error.
  EXPECT_EQ(search("word", kMe, false, 1, 10), idRange(25, 16));
  EXPECT_EQ(search("word", kMe, false, 3, 10), idRange(5, 1));
  EXPECT_EQ(search("word", kMe, false, 4, 10), (Ids{}));
  EXPECT_EQ(search("word", kMe, false, 2, 10, std::string("D2")), idRange(15, 6));
}

// The order comes from the full-text index itself: no sort of every match
// before the LIMIT, whatever the filters.
TEST_F(MessageSearch, PlanNeedsNoSortOfTheMatches) {
  for (const bool isLink : {false, true})
    for (const auto& channel : {std::optional<std::string>(), std::optional<std::string>("D1")}) {
      SqlStatement s{"EXPLAIN QUERY PLAN " + MessageDao::searchContentSql(isLink, channel),
                     {std::string("\"x\""), std::string(kMe), int64_t(0)}};
      // The arguments are bound by position: the channel goes after the first three and before the
      // page size and offset, and only when the SQL was built with a channel.
      if (channel) s.args.emplace_back(*channel);
      s.args.emplace_back(int64_t(20));
      s.args.emplace_back(int64_t(0));
      const auto rows = await(db.sql().query(std::move(s)));
      ASSERT_FALSE(rows.empty());
      std::string plan;
      for (const auto& row : rows) plan += std::get<std::string>(row["detail"]) + "\n";
      // TEMP B-TREE is how SQLite's plan names a sorting step. Together with the scan of the index
      // as the outermost loop, its absence means that a page can stop early.
      EXPECT_EQ(plan.find("TEMP B-TREE"), std::string::npos) << plan;
      EXPECT_EQ(std::get<std::string>(rows.front()["detail"]).rfind("SCAN fts VIRTUAL TABLE", 0), 0u) << plan;
    }
}

// A page's reactions come with it, each message's own, read in one statement.
TEST_F(MessageSearch, PageCarriesEachMessagesReactionsFromOneRead) {
  for (int64_t id = 1; id <= 4; ++id) {
    auto m = fixtureMessage(id, "D1", kPeer, "reacted word");
    std::vector<models::ReactionPtr> reactions;
    // Messages 1 to 4 get 1, 2, 0 and 1 reactions. Message 3 must still come back with a list,
    // only an empty one.
    for (int64_t k = 0; k < id % 3; ++k) {
      auto r = std::make_shared<models::ReactionStruct>();
      r->name = "r" + std::to_string(id) + "_" + std::to_string(k);
      reactions.push_back(r);
    }
    m->reactions = reactions;
    await(dao.insertMessage(*m, {{id, "reacted word"}}));
  }
  const auto ran = [&] { return await(db.sql().run([](Connection& c) { return c.statementsRun(); })); };
  // The counter already includes the inserts, so just the difference counts. Reading the reactions
  // per message would give 2 + 4 = 6 statements instead of 3.
  const auto before = ran();
  const auto page = await(dao.searchContent("reacted", kMe, 1, 20));
  // BEGIN, the page, its reactions.
  EXPECT_EQ(ran() - before, 3u);
  ASSERT_EQ(idsOf(page), (Ids{4, 3, 2, 1}));
  for (const auto& m : page) {
    ASSERT_TRUE(m->reactions) << m->messageId;
    std::vector<std::string> names;
    for (const auto& r : *m->reactions) names.push_back(r->name);
    std::vector<std::string> expected;
    for (int64_t k = 0; k < m->messageId % 3; ++k)
      expected.push_back("r" + std::to_string(m->messageId) + "_" + std::to_string(k));
    EXPECT_EQ(names, expected) << m->messageId;
    EXPECT_EQ(m->highlightContent, std::optional<std::string>("reacted"));
  }
}

TEST_F(MessageSearch, EditedWordsAndDeletedMessagesAreNoLongerFound) {
  auto m = store(9, "D1", "apple banana");
  store(10, "D1", "apple tree");
  m->content = "cherry";
  // The new text replaces the indexed one: "banana" is gone at once, and "apple" remains only
  // through message 10.
  await(dao.updateMessage(*m, "cherry"));
  EXPECT_EQ(search("apple"), (Ids{10}));
  EXPECT_EQ(search("banana"), (Ids{}));
  EXPECT_EQ(search("cherry"), (Ids{9}));
  await(dao.reinsertMessage(9, *m, "date"));
  EXPECT_EQ(search("cherry"), (Ids{}));
  EXPECT_EQ(search("date"), (Ids{9}));
  await(dao.deleteMessage(9));
  for (const char* word : {"apple banana", "cherry", "date"}) EXPECT_EQ(search(word), (Ids{})) << word;
  await(dao.deleteChannel("D1"));
  EXPECT_EQ(search("apple"), (Ids{}));
  // Counts the index itself, because a search could hide a leftover entry whose message no longer
  // exists.
  EXPECT_EQ(scalar(db, "SELECT COUNT(*) FROM messages_fts"), 0);
}

TEST_F(MessageSearch, CryptoListsFilesAndMedia) {
  auto text = fixtureMessage(1, "D1", kPeer, "plain");
  auto withImage = fixtureMessage(2, "D1", kPeer, "look");
  // Three ways to count as media or file: an attachment here, the files type on message 3, and an
  // image type inside the rich text of message 4.
  withImage->attachments = std::vector<models::AttachmentPtr>{std::make_shared<models::AttachmentStruct>()};
  auto file = fixtureMessage(3, "D1", kPeer, "file");
  file->type = models::MessageType::files;
  auto rich = fixtureMessage(4, "D1", kPeer, R"({"ops":[{"insert":{"image":"x"}}],"type":"image/png"})");
  rich->type = models::MessageType::richText;
  // No text to index is passed, as this listing doesn't depend on the full-text table.
  for (const auto& m : {text, withImage, file, rich}) await(dao.insertMessage(*m, {}));
  EXPECT_EQ(idsOf(await(dao.searchCryptoMessages("D1", kMe, 1))), (Ids{4, 3, 2, 1}));
  EXPECT_EQ(idsOf(await(dao.searchCryptoMessages("D1", kMe, 1, true))), (Ids{3}));
  EXPECT_EQ(idsOf(await(dao.searchCryptoMessages("D1", kMe, 1, false, true))), (Ids{4, 2}));
  // The two flags narrow the list together: no message is both a file and media, so nothing is
  // left.
  EXPECT_EQ(idsOf(await(dao.searchCryptoMessages("D1", kMe, 1, true, true))), (Ids{}));
  EXPECT_EQ(idsOf(await(dao.searchCryptoMessages("D1", kMe, 2))), (Ids{}));
}

}  // namespace
}  // namespace korvella::db
