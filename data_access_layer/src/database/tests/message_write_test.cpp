/*
 * Exercises the write paths of the message dao and of the daos for reactions, user operations and
 * translations against a real database. Tests store messages together with the rows that hang on
 * them, run one write or delete, and then look at the tables with plain SQL. Much of the checking
 * rests on five row counts kept under one message id, which show both what a path must remove and
 * what it must leave alone. Some tests also compare the connection's statement counter before and
 * after a call, to prove how many batches ran or that no SQL ran.
 */
#include <gtest/gtest.h>

#include <functional>

#include "data_access_layer/src/database/dao/message_dao.h"
#include "data_access_layer/src/database/dao/reaction_dao.h"
#include "data_access_layer/src/database/dao/translation_dao.h"
#include "data_access_layer/src/database/dao/user_operation_dao.h"
#include "data_access_layer/src/database/tests/message_fixture.h"
#include "tools/testing/log_capture.h"

namespace korvella::db {
namespace {

using namespace testing;
using Ids = std::vector<int64_t>;
using Counts = std::vector<int64_t>;
// Expected results of rowsUnder, compared slot by slot; the third slot counts translations, and
// the message row and its search entry are among the others.
const Counts kNothingLeft{0, 0, 0, 0, 0};
const Counts kAllThere{1, 1, 1, 1, 1};

// Member order matters: dao is bound to an object owned by db, and db keeps its files in dir, so
// they are built in this order and destroyed in reverse.
class MessageWrites : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  TestClock clock;
  AppDatabase db{"42", testSettings(dir, clock)};
  MessageDao& dao = db.messageDao();
  void TearDown() override { await(db.close()); }

  // Runs a one-column query with id bound to its single placeholder. No row and a NULL cell both
  // give nullopt, so a test that must tell them apart needs another check. A cell that is not text
  // makes std::get throw.
  std::optional<std::string> text(const std::string& sql, int64_t id) {
    SqlStatement s{sql, {id}};
    const auto rows = await(db.sql().query(std::move(s)));
    if (rows.empty() || isNull(rows.front().values().front())) return std::nullopt;
    return std::get<std::string>(rows.front().values().front());
  }
  // Running count of statements on the connection. Tests use differences between two readings;
  // taking a reading does not raise the count, which the empty delete further down relies on.
  uint64_t statements() {
    return await(db.sql().run([](Connection& c) { return c.statementsRun(); }));
  }
  // `count` normal rows 1..count of channel 900, plus older special rows.
  void storeNormals(int64_t count) {
    std::vector<SqlStatement> batch;
    // Ids start at 101, so storeNormals(200) stores 101 to 300. That leaves the ids up to 100 free
    // for rows that have to be older than all of these.
    for (int64_t id = 1; id <= count; ++id)
      batch.push_back(insertStatement(tables::messages(),
                                      MessageEntityX::fromMessage(*fixtureMessage(100 + id, kFixtureChannel, kMe))
                                          .toValues()));
    await(db.sql().batch(std::move(batch)));
  }
};

TEST_F(MessageWrites, InsertKeepsAStoredPinAndUpdateClearsIt) {
  auto m = fixtureMessage(10, kFixtureChannel, kMe);
  m->pinId = "p1";
  await(dao.insertMessage(*m, {}));
  m->pinId.reset();
  // The second insert of id 10 carries no pin. It must neither fail on the existing row nor
  // overwrite the stored pin with null.
  await(dao.insertMessage(*m, {}));
  EXPECT_EQ(text("SELECT pin_id FROM messages WHERE message_id = ?", 10), "p1");
  // An update writes the pin as given, so the missing one clears the column.
  await(dao.updateMessage(*m, "plain"));
  EXPECT_EQ(text("SELECT pin_id FROM messages WHERE message_id = ?", 10), std::nullopt);
}

TEST_F(MessageWrites, ReplyTargetsStayOffTimelineUntilTheyArrive) {
  auto target = fixtureMessage(20, kFixtureChannel, kPeer, "target words");
  auto reply = fixtureMessage(21, kFixtureChannel, kMe);
  reply->referenceId = 20;
  // The reply brings its target along. The target gets a row and a search entry but stays out of
  // the channel's list, because nobody has yet delivered it as a message of its own.
  await(dao.insertMessage(*reply, {}, {.reference = target, .referencePlainTextMap = MessageDao::PlainTextMap{{20, "target"}}}));
  EXPECT_EQ(scalar(db, "SELECT in_timeline FROM messages WHERE message_id = 20"), 0);
  EXPECT_EQ(idsOf(await(dao.getMessages(kFixtureChannel, std::nullopt))), (Ids{21}));
  EXPECT_EQ(scalar(db, "SELECT COUNT(*) FROM messages_fts WHERE rowid = 20"), 1);

  // In a page with its author; then as a timeline message of its own.
  models::UserStruct author;
  author.userId = kPeer;
  author.nickname = "peer";
  author.username = "peer";
  author.avatar = "a.png";
  auto other = fixtureMessage(30, kFixtureChannel, kMe);
  other->communityId = "c1";
  await(dao.insertMessage(*other, {}));
  auto target2 = fixtureMessage(25, kFixtureChannel, kPeer);
  // The same rule for a page: target2 comes only as a reference, paired with its author, who is
  // stored in users.
  await(dao.batchUpdateMessages({other}, {}, {{target2, author}}, {}));
  EXPECT_EQ(scalar(db, "SELECT in_timeline FROM messages WHERE message_id = 25"), 0);
  // The author is the first user stored, so SQLite gives that row rowid 1.
  EXPECT_EQ(text("SELECT nickname FROM users WHERE rowid = ?", 1), "peer");
  EXPECT_EQ(text("SELECT community_id FROM messages WHERE message_id = ?", 30), "c1");  // never written by a page
  // Now target2 is in the page itself, which turns its in_timeline from 0 to 1.
  await(dao.batchUpdateMessages({target2}, {}, {}, {}));
  EXPECT_EQ(scalar(db, "SELECT in_timeline FROM messages WHERE message_id = 25"), 1);
}

TEST_F(MessageWrites, UpdateReplacesReactionsAndOperationsInsertKeepsThem) {
  auto m = fixtureMessage(10, kFixtureChannel, kMe);
  auto r = std::make_shared<models::ReactionStruct>();
  r->name = "a";
  m->reactions = std::vector<models::ReactionPtr>{r};
  m->messageKeys = {{"user_1", kMe, true, 1}};
  await(dao.batchUpdateMessages({m}, {}, {}, {}));
  auto bare = fixtureMessage(10, kFixtureChannel, kMe);
  await(dao.insertMessage(*bare, {}));
  // The plain insert leaves the reaction and the user operation from the first write in place. The
  // third slot is 0 because no translation was stored.
  EXPECT_EQ(rowsUnder(db, 10), (Counts{1, 1, 0, 1, 1}));
  // An update takes the message as the full truth: bare has neither reactions nor keys, so the
  // stored ones are deleted.
  await(dao.updateMessage(*bare, ""));
  EXPECT_EQ(rowsUnder(db, 10), (Counts{1, 0, 0, 0, 1}));
}

TEST_F(MessageWrites, ReinsertLeavesNothingUnderTheOldId) {
  auto local = fixtureMessage(5000, kFixtureChannel, kMe);
  storeWithSatellites(db, dao, local, models::SendStatus::failed);
  ASSERT_EQ(rowsUnder(db, 5000), kAllThere);
  auto accepted = fixtureMessage(6000, kFixtureChannel, kMe);
  // Moves a message from its local id 5000 to 6000. Rows tied to the old id would have no message
  // left to belong to, so all five counts under it must drop to zero.
  await(dao.reinsertMessage(5000, *accepted, "accepted"));
  EXPECT_EQ(rowsUnder(db, 5000), kNothingLeft);
  EXPECT_EQ(scalar(db, "SELECT in_timeline FROM messages WHERE message_id = 6000"), 1);
  EXPECT_EQ(scalar(db, "SELECT send_status FROM messages WHERE message_id = 6000"), 2);

  // Same id (an edit): the row is replaced wholly, off-timeline becomes timeline.
  auto edited = fixtureMessage(6000, kFixtureChannel, kMe, "edited");
  // A bystander that must stay off the timeline, showing that the reinsert of 6000 changes no
  // other row.
  await(dao.insertOffTimelineMessageIfAbsent(*fixtureMessage(7000, kFixtureChannel, kPeer)));
  // Gives the stored row a pin and takes it off the timeline, so that the reinsert has something
  // to reset. Without this step the in_timeline check below would hold from the first reinsert
  // already.
  await(dao.patchMessage(6000, MessagesCompanion{.pinId = std::string("pin"), .inTimeline = false}));
  await(dao.reinsertMessage(6000, *edited, "edited"));
  EXPECT_EQ(text("SELECT pin_id FROM messages WHERE message_id = ?", 6000), std::nullopt);
  EXPECT_EQ(scalar(db, "SELECT in_timeline FROM messages WHERE message_id = 6000"), 1);
  EXPECT_EQ(scalar(db, "SELECT in_timeline FROM messages WHERE message_id = 7000"), 0);
}

// Runs every case through the same steps: store a message with all its dependent rows, check that
// they exist, delete, check that none is left. A new delete path is covered by adding a case with
// the status its method requires.
TEST_F(MessageWrites, EveryDeletePathRemovesTheMessagesDependentRows) {
  struct Case {
    const char* path;
    models::SendStatus status;
    std::function<void(int64_t id)> run;
  };
  // Two cases need care. The delete by list gets the same id twice, so duplicates must do no harm.
  // The delete before a start id gets id + 1, because the start id itself is not deleted.
  const Case cases[] = {
      {"deleteMessage", models::SendStatus::sent, [&](int64_t id) { await(dao.deleteMessage(id)); }},
      {"deleteMessagesByIds", models::SendStatus::sent, [&](int64_t id) { await(dao.deleteMessagesByIds({id, id})); }},
      {"deleteFailedMessagesByNonce", models::SendStatus::failed,
       [&](int64_t id) { await(dao.deleteFailedMessagesByNonce(kFixtureChannel, {id})); }},
      {"deleteMessagesBeforeStartId", models::SendStatus::sent,
       [&](int64_t id) { await(dao.deleteMessagesBeforeStartId(kFixtureChannel, id + 1)); }},
      {"deleteChannel", models::SendStatus::sent, [&](int64_t) { await(dao.deleteChannel(kFixtureChannel)); }},
      {"batchUpdateOfflineMessages delete", models::SendStatus::sent,
       [&](int64_t id) { await(dao.batchUpdateOfflineMessages({}, {}, {id}, {}, {})); }},
      {"clear", models::SendStatus::sent, [&](int64_t) { await(dao.clear()); }},
  };
  int64_t id = 100;
  for (const auto& k : cases) {
    // A fresh id for each case, so leftovers of one path cannot be mistaken for those of the next.
    ++id;
    storeWithSatellites(db, dao, fixtureMessage(id, kFixtureChannel, kMe), k.status);
    // Proves the rows were there; otherwise the zero counts after the delete could come from a
    // store that wrote nothing.
    ASSERT_EQ(rowsUnder(db, id), kAllThere) << k.path;
    k.run(id);
    EXPECT_EQ(rowsUnder(db, id), kNothingLeft) << k.path;
  }
}

TEST_F(MessageWrites, FailedByNonceSparesSentRowsAndOtherChannels) {
  storeWithSatellites(db, dao, fixtureMessage(1, kFixtureChannel, kMe), models::SendStatus::sent);
  storeWithSatellites(db, dao, fixtureMessage(2, kOtherChannel, kMe), models::SendStatus::failed);
  // Both ids are asked for, but each row misses one condition: 1 is in the channel but was sent, 2
  // failed but is in another channel.
  await(dao.deleteFailedMessagesByNonce(kFixtureChannel, {1, 2}));
  EXPECT_EQ(rowsUnder(db, 1), kAllThere);
  EXPECT_EQ(rowsUnder(db, 2), kAllThere);
  await(dao.deleteMessagesBeforeStartId(kFixtureChannel, 1));
  EXPECT_EQ(rowsUnder(db, 1), kAllThere);  // the clear-history message itself stays
}

TEST_F(MessageWrites, KeepSizeTrimsOnlyAboveTwoHundredNormalMessages) {
  korvella::testing::LogCapture logs;
  // Older special rows: failed and off-timeline, below every normal row.
  storeWithSatellites(db, dao, fixtureMessage(50, kFixtureChannel, kMe), models::SendStatus::failed);
  await(dao.insertOffTimelineMessageIfAbsent(*fixtureMessage(51, kFixtureChannel, kPeer)));
  storeNormals(200);
  // The table holds 202 rows, yet nothing is trimmed: the failed row 50 and the off-timeline row
  // 51 do not count towards the limit of 200.
  EXPECT_FALSE(await(dao.deleteMessagesKeepSize(kFixtureChannel)));
  EXPECT_EQ(scalar(db, "SELECT COUNT(*) FROM messages"), 202);

  storeWithSatellites(db, dao, fixtureMessage(301, kFixtureChannel, kMe));  // the 201st normal
  // With 201 normal rows, 101 to 301, the newest 200 start at 102. Everything below that id goes,
  // special rows included: 50, 51 and 101, which takes 203 rows down to 200.
  EXPECT_TRUE(await(dao.deleteMessagesKeepSize(kFixtureChannel)));
  EXPECT_EQ(scalar(db, "SELECT COUNT(*) FROM messages"), 200);
  EXPECT_EQ(scalar(db, "SELECT MIN(message_id) FROM messages"), 102);
  EXPECT_EQ(rowsUnder(db, 50), kNothingLeft);
  EXPECT_EQ(rowsUnder(db, 101), kNothingLeft);
  EXPECT_EQ(rowsUnder(db, 301), kAllThere);
  // The last number in the log line is the oldest id kept.
  EXPECT_TRUE(logs.contains("deleteMessagesKeepSize: 900, size: 200, data: 102"));
}

TEST_F(MessageWrites, DeleteByIdsCommitsOneBatchPerHundredUniqueIds) {
  storeNormals(300);
  const uint64_t t0 = statements();
  // An empty list must run no statement at all, not even the start of a transaction.
  await(dao.deleteMessagesByIds({}));
  EXPECT_EQ(statements(), t0);
  Ids hundred;
  for (int64_t id = 101; id <= 200; ++id) hundred.push_back(id);
  await(dao.deleteMessagesByIds(hundred));
  // The statement cost of one full batch, measured rather than written as a number, so the test
  // survives a change in how many statements a batch needs.
  const uint64_t perBatch = statements() - t0;
  ASSERT_GT(perBatch, 0u);

  Ids ids;
  // Of the stored ids 101 to 400, the first hundred are already deleted, so 201 to 400 are the 200
  // rows left.
  for (int64_t id = 201; id <= 400; ++id) ids.push_back(id);  // 200 stored + 20 beyond
  for (int64_t id = 401; id <= 420; ++id) ids.push_back(id);
  for (int k = 0; k < 30; ++k) ids.push_back(201 + k);          // 30 duplicates: 250 ids, 220 unique
  const uint64_t t1 = statements();
  await(dao.deleteMessagesByIds(ids));
  // 220 unique ids make batches of 100, 100 and 20. The short last batch holds only ids with no
  // row and still costs as much as a full one.
  EXPECT_EQ(statements() - t1, 3 * perBatch);
  EXPECT_EQ(scalar(db, "SELECT COUNT(*) FROM messages"), 0);
}

TEST_F(MessageWrites, OfflineBatchResetsRecallsAndDeletes) {
  for (int64_t id = 1; id <= 3; ++id) await(dao.insertMessage(*fixtureMessage(id, kFixtureChannel, kPeer), {{id, "hello"}}));
  // A call with nothing to do leaves the three rows as they are.
  await(dao.batchUpdateOfflineMessages({}, {}, {}, {}, {}));
  EXPECT_EQ(scalar(db, "SELECT COUNT(*) FROM messages"), 3);
  // One call with all five parts: 4 is added with its text, 3 is deleted, 2 is recalled, and 1
  // gets its send status reset.
  await(dao.batchUpdateOfflineMessages({fixtureMessage(4, kFixtureChannel, kPeer)}, {{4, "hello"}}, {3},
                                       {MessagesCompanion{.messageId = int64_t(2), .retractId = kPeer}}, {1}));
  EXPECT_EQ(scalar(db, "SELECT send_status FROM messages WHERE message_id = 1"), 5);
  EXPECT_EQ(text("SELECT retract_id FROM messages WHERE message_id = ?", 2), kPeer);
  EXPECT_EQ(scalar(db, "SELECT COUNT(*) FROM messages_fts WHERE rowid = 2"), 0);  // recalled: row kept, entry gone
  EXPECT_EQ(rowsUnder(db, 3), kNothingLeft);
  EXPECT_EQ(scalar(db, "SELECT in_timeline FROM messages WHERE message_id = 4"), 1);
}

TEST_F(MessageWrites, ClearEmptiesEverythingAndKeepsTheIndexWorking) {
  storeWithSatellites(db, dao, fixtureMessage(1, kFixtureChannel, kMe));
  await(dao.clear());
  for (const char* table : {"messages", "reactions", "translate_messages", "user_operation", "messages_fts"})
    EXPECT_EQ(scalar(db, std::string("SELECT COUNT(*) FROM ") + table), 0) << table;
  // Clearing must leave this schema object in place. The insert and delete that follow show that
  // search entries are still added and removed with their messages.
  EXPECT_EQ(scalar(db, "SELECT COUNT(*) FROM sqlite_master WHERE name = 'messages_fts_delete'"), 1);
  await(dao.insertMessage(*fixtureMessage(2, kFixtureChannel, kMe), {{2, "after clear"}}));
  EXPECT_EQ(rowsUnder(db, 2), (Counts{1, 0, 0, 0, 1}));
  await(dao.deleteMessage(2));
  EXPECT_EQ(rowsUnder(db, 2), kNothingLeft);
}

TEST_F(MessageWrites, BatchFailureRollsBackAndMissingFieldsFailBeforeSql) {
  auto m = fixtureMessage(1, kFixtureChannel, kMe);
  const uint64_t t0 = statements();
  // A companion without a message id is refused before any SQL, so the statement count stays where
  // it was.
  EXPECT_THROW(await(dao.batchUpdateOfflineMessages({}, {}, {}, {MessagesCompanion{.retractId = kPeer}}, {})),
               MissingFieldError);
  EXPECT_EQ(statements(), t0);
  // A failing statement late in the batch takes the earlier ones with it.
  await(dao.insertMessage(*m, {{1, "one"}}));
  // Here channelId is present and null, which differs from leaving it out: the value reaches
  // SQLite and the statement fails there. The batch also adds 4 and deletes 1, and neither may
  // remain in effect.
  EXPECT_THROW(await(dao.batchUpdateOfflineMessages({fixtureMessage(4, kFixtureChannel, kPeer)}, {{4, "four"}}, {1},
                                                    {MessagesCompanion{.messageId = int64_t(1), .channelId = std::nullopt}},
                                                    {})),
               SqlError);
  EXPECT_EQ(rowsUnder(db, 4), kNothingLeft);
  EXPECT_EQ(rowsUnder(db, 1), (Counts{1, 0, 0, 0, 1}));
}

// Checks the three smaller daos on message ids that have no message row, since these tables can be
// written on their own.
TEST_F(MessageWrites, SatelliteDaos) {
  auto& reactions = db.reactionDao();
  auto r = models::ReactionStruct{"👍", true, true, "avatar.png", 1};
  // The update and delete calls are not awaited here. The awaited read after them must already see
  // their writes, so work has to run in the order it was called.
  reactions.updateReaction("a", 10, r);
  r.count = 5;
  r.me = false;
  reactions.updateReaction("b", 10, r);
  reactions.updateReaction("b", 10, models::ReactionStruct{"❤", std::nullopt, true, "", 1});
  reactions.deleteReaction(10, "❤");
  const auto stored = await(reactions.getReactions(10));
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored.front()->count, 5);
  EXPECT_FALSE(stored.front()->me);
  EXPECT_EQ(stored.front()->avatar, "");
  EXPECT_FALSE(stored.front()->enable);
  // The second update for the same message and name rewrote the whole row, channel included.
  EXPECT_EQ(text("SELECT channel_id FROM reactions WHERE message_id = ?", 10), "b");
  EXPECT_TRUE(await(reactions.getReactions(11)).empty());

  auto& ops = db.userOperationDao();
  await(ops.increaseCount("c", 10, "count_6"));
  await(ops.increaseCount("c", 10, "count_6"));
  // Stored without a count; the increase that follows counts from zero and gives 1, keeping the
  // user and the flag.
  ops.updateUserOperation("c", 10, {"user_1", kMe, true, std::nullopt});
  await(ops.increaseCount("d", 10, "user_1"));
  auto list = await(ops.getUserOperations(10));
  // Sorted by key, as the order in which the rows come back is not part of what is tested.
  std::sort(list.begin(), list.end(), [](auto& a, auto& b) { return a.key < b.key; });
  EXPECT_EQ(list, (std::vector<models::UserOperationStruct>{{"count_6", std::nullopt, false, 2}, {"user_1", kMe, true, 1}}));
  // Unlike a reaction, an existing operation keeps its channel: the increase was called with d,
  // and c stays.
  EXPECT_EQ(text("SELECT channel_id FROM user_operation WHERE key = 'user_1' AND message_id = ?", 10), "c");
  EXPECT_TRUE(await(ops.getUserOperations(11)).empty());

  auto& translations = db.translationDao();
  await(translations.updateTranslateMessage({10, std::string("c"), std::string("hola"), std::string("es")}));
  // One translation is kept per message, so the French text replaces the Spanish one.
  await(translations.updateTranslateMessage({10, std::string("c"), std::string("bonjour"), std::string("fr")}));
  EXPECT_EQ(await(translations.getTranslation(10)), (TranslateMessageEntity{10, "c", "bonjour", "fr"}));
  EXPECT_THROW(await(translations.updateTranslateMessage({11, std::string("c"), std::string("x"), {}})),
               MissingFieldError);
  await(translations.deleteTranslateMessagesById(10));
  EXPECT_FALSE(await(translations.getTranslation(10)));
}

}  // namespace
}  // namespace korvella::db
