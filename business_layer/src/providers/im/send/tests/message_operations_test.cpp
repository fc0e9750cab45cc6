// Edits, recalls, deletes and reactions over the loopback service and a real
// database: what the window, the stored row and the requests show after
// success, refusal and transport failure.
#include "business_layer/src/providers/im/send/message_operations.h"

#include "business_layer/src/providers/im/send/tests/send_test_support.h"
#include "business_layer/src/utils/api_future.h"
#include "data_access_layer/src/database/dao/reaction_dao.h"

namespace korvella::bl {
namespace {

using namespace testing;

// Collects the notices that operations raise, by putting a recorder into the global toast hook for
// the length of each test.
class OperationsTest : public SendTest {
 protected:
  void SetUp() override {
    SendTest::SetUp();
    // A notice without text is recorded as an empty string, so it still counts in toasts.size().
    toastFunc() = [this](const std::optional<QString>& text) { toasts.push_back(text.value_or(QString())); };
  }
  void TearDown() override {
    // The hook's lambda captures this fixture, so it is removed before the fixture goes away; a
    // later notice would otherwise call into a dead object.
    toastFunc() = nullptr;
    SendTest::TearDown();
  }
  // A transport failure: the connection breaks with no answer, unlike Answer::fail, where the
  // service replies with a business code.
  static fake::Answer dropped() {
    fake::Answer a;
    a.dropConnection = true;
    return a;
  }
  QString messagePath(int64_t id) const { return QStringLiteral("/v1/channels/70/messages/%1").arg(id); }
  // Reads the reactions from the database, so that tests can compare what is stored with what the
  // window shows.
  static std::vector<models::ReactionPtr> storedReactions(int64_t id) {
    return run([id] { return db::currentDatabase().reactionDao().getReactions(id); });
  }
  // Flattens reactions to name and count, with "+me" added when the user is among the reactors:
  // one own thumbs-up gives {"👍+me", 1}. A message with no reaction list gives an empty result,
  // the same as one with an empty list.
  std::vector<std::pair<std::string, int64_t>> reactionsOf(int64_t id) {
    std::vector<std::pair<std::string, int64_t>> out;
    const auto m = list().at(id);
    if (m->reactions)
      for (const auto& r : *m->reactions) out.emplace_back(r->name + (r->me ? "+me" : ""), r->count);
    return out;
  }

  // Grows over the whole test, so a step that counts notices clears it first.
  std::vector<QString> toasts;
};

// A refused edit and a dropped connection must end alike: the error reaches the caller, one notice
// is shown, and content, edited mark and status are as before in the window, with the old content
// in the row.
TEST_F(OperationsTest, AFailedEditPutsTheFormerMessageBack) {
  const auto sent = send("before");
  const int64_t id = sent->messageId;
  // A send completes without waiting for its row to be written, so the row is given time to land
  // before anything reads it.
  settle();
  for (const auto& [name, answer] :
       {std::pair{"refused", fake::Answer::fail(1012, "not yours")}, std::pair{"transport", dropped()}}) {
    SCOPED_TRACE(name);
    toasts.clear();
    fx.answer("MessageApi.editMessage", answer);
    EXPECT_ANY_THROW(await(userEditMessage(container(), kDm, "after", id)));
    settle();
    EXPECT_EQ(list().at(id)->content, "before");
    EXPECT_FALSE(list().at(id)->isEdited);
    EXPECT_EQ(list().at(id)->sendStatus, SendStatus::sent);
    EXPECT_EQ(row(id)->content, "before");
    EXPECT_EQ(toasts.size(), 1u);
  }
  // The scripted failure would go on answering, and the log still holds the failed edits; both are
  // cleared so that what follows belongs to the successful edit.
  fx.clearScriptedAnswers();
  fx.clearLog();
  await(userEditMessage(container(), kDm, "after", id));
  settle();
  EXPECT_EQ(list().at(id)->content, "after");
  EXPECT_TRUE(list().at(id)->isEdited);
  EXPECT_EQ(list().at(id)->sendStatus, SendStatus::sent);
  EXPECT_EQ(row(id)->content, "after");
  const auto edits = requestsTo(QStringLiteral("/v1/channels/70/messages/%1").arg(id));
  ASSERT_FALSE(edits.empty());
  // The body is compared as text, so key order matters too, and the mention lists must be present
  // even when empty.
  EXPECT_EQ(edits.back().json().dump(), R"({"content":"after","mention_users":[],"mention_roles":[]})");
}

// Three outcomes are told apart. A dropped connection leaves the message and shows a notice, code
// 2403 counts as a completed recall, and another refusal leaves the message and shows the
// service's text.
TEST_F(OperationsTest, RecallFollowsSuccessOr2403Only) {
  const auto a = send("a");
  const auto b = send("b");
  settle();
  fx.answer("MessageApi.recallMessage", dropped());
  EXPECT_ANY_THROW(await(userRecallMessage(container(), kDm, a->messageId)));
  EXPECT_FALSE(list().at(a->messageId)->retractId) << "a transport failure keeps the message";
  EXPECT_EQ(toasts.size(), 1u);

  toasts.clear();
  fx.answer("MessageApi.recallMessage", fake::Answer::fail(2403, "gone"));
  // No exception is expected here although the service answered with an error code.
  await(userRecallMessage(container(), kDm, a->messageId));
  // The field holds the id of the user who recalled the message, here the sender.
  EXPECT_EQ(list().at(a->messageId)->retractId, "42");
  EXPECT_TRUE(toasts.empty()) << "2403 shows no notice";

  fx.answer("MessageApi.recallMessage", fake::Answer::fail(1012, "not allowed"));
  EXPECT_THROW(await(userRecallMessage(container(), kDm, b->messageId)), dal::HttpBusinessError);
  EXPECT_FALSE(list().at(b->messageId)->retractId);
  EXPECT_EQ(toasts, std::vector<QString>{"not allowed"});
  // The window changes at once, while the row follows through the database queue.
  settle();
  EXPECT_EQ(row(a->messageId)->retractId, "42");
}

// A message that never reached the service is removed locally, from the window and the table. One
// that did must first be deleted on the service, and it stays if that request fails.
TEST_F(OperationsTest, DeletesOfUnsentMessagesMakeNoRequest) {
  fx.answer("MessageApi.sendMessage", dropped());
  const auto failed = send("never arrived");
  settle();
  // Without this the later check for a missing row would pass even if no row had ever been
  // written.
  ASSERT_TRUE(row(failed->messageId));
  fx.clearScriptedAnswers();
  // Drops the failed send from the log, so that an empty log proves the deletion sent nothing.
  fx.clearLog();
  await(userDeleteMessage(container(), kDm, failed->messageId, api::DeleteAction::all));
  settle();
  EXPECT_TRUE(fx.log().empty());
  EXPECT_FALSE(list().count(failed->messageId));
  EXPECT_EQ(row(failed->messageId), nullptr);

  const auto sent = send("on the server");
  fx.answer("MessageApi.deleteMessage", dropped());
  EXPECT_ANY_THROW(await(userDeleteMessage(container(), kDm, sent->messageId, api::DeleteAction::all)));
  EXPECT_TRUE(list().count(sent->messageId)) << "a transport failure keeps the message";
  fx.clearScriptedAnswers();
  await(userDeleteMessage(container(), kDm, sent->messageId, api::DeleteAction::all));
  EXPECT_FALSE(list().count(sent->messageId));
  // The test still owns the object after the window let go of it, and the deletion is marked on
  // that object with the deleting user's id.
  EXPECT_EQ(sent->deleted, "42") << "holders of the object see it deleted";
}

// Works on a bare list with no request or storage. Adding returns the changed entry, or null if
// nothing changed; removing returns the lowered entry, or null once the entry is gone.
TEST_F(OperationsTest, ReactionListRules) {
  using R = models::ReactionStruct;
  auto reaction = [](const char* name, bool me) {
    R r;
    r.name = name;
    r.me = me;
    return r;
  };
  ReactionList list;
  EXPECT_TRUE(addToReactions(list, reaction("👍", true)));
  EXPECT_FALSE(addToReactions(list, reaction("👍", true))) << "the user already reacted";
  // Someone else's reaction raises the count from 1 to 2 and must not clear the user's own mark.
  const auto raised = addToReactions(list, reaction("👍", false));
  ASSERT_TRUE(raised);
  EXPECT_EQ(raised->count, 2);
  EXPECT_TRUE(raised->me);
  addToReactions(list, reaction("🎉", false));
  // The last argument is the position for a new emoji; 0 puts it ahead of the two already there.
  addToReactions(list, reaction("❤", false), 0);
  EXPECT_EQ(list.front()->name, "❤");

  // Another user's reaction removed by id leaves mine.
  const auto lowered = removeFromReactions(list, reaction("👍", false), false, std::string("7"));
  // The count went from 2 to 1 and the entry remains, still marked as the user's own.
  ASSERT_TRUE(lowered);
  EXPECT_EQ(lowered->count, 1);
  EXPECT_TRUE(lowered->me);
  // This takes the count from 1 to 0, so the entry leaves the list and there is nothing to return;
  // three emojis become two.
  EXPECT_FALSE(removeFromReactions(list, reaction("👍", true), false, std::nullopt));
  EXPECT_EQ(list.size(), 2u) << "the last reactor takes the emoji away";
  EXPECT_FALSE(removeFromReactions(list, reaction("🎉", false), true, std::nullopt));
  EXPECT_EQ(list.size(), 1u);
}

// The rows tell a changed message by its record: one's own reaction must arrive as a new record, both ways, and
// the service's echo of it must not count it twice.
TEST_F(OperationsTest, OwnReactionsReachTheRowsAsNewRecords) {
  // The two steps run on one message: the first toggle adds the reaction and the second, with the
  // same name, removes it.
  const auto m = send("react to me");
  const int64_t id = m->messageId;
  settle();
  using Pairs = std::vector<std::pair<std::string, int64_t>>;
  for (const auto& [step, expected] : {std::pair{"add", Pairs{{"thumbs_up+me", 1}}}, std::pair{"remove", Pairs{}}}) {
    SCOPED_TRACE(step);
    const models::MessagePtr before = list().at(id);
    // The size is copied before the toggle, because reading it later through the old record would
    // hide a change made in place.
    const auto shownBefore = before->reactions ? before->reactions->size() : 0u;
    await(userToggleReaction(container(), kDm, id, "thumbs_up"));
    settle();
    EXPECT_NE(list().at(id), before) << "the window still holds the record the rows already drew";
    // The old record must stay as it was drawn; changing it and swapping in a copy would leave the
    // rows nothing to compare.
    EXPECT_EQ(before->reactions ? before->reactions->size() : 0u, shownBefore);
    EXPECT_EQ(reactionsOf(id), expected);
    EXPECT_EQ(storedReactions(id).size(), expected.size());
  }
}

// Starts from one reaction confirmed by the service, so that a failed add and a failed removal
// each have a known state to return to.
TEST_F(OperationsTest, ReactionsRollBackWhenTheRequestFails) {
  const auto m = send("react to me");
  const int64_t id = m->messageId;
  settle();
  using Pairs = std::vector<std::pair<std::string, int64_t>>;

  await(userToggleReaction(container(), kDm, id, "👍"));
  settle();
  EXPECT_EQ(reactionsOf(id), (Pairs{{"👍+me", 1}}));
  ASSERT_EQ(storedReactions(id).size(), 1u);

  // In each pass the one scripted answer has to fail both toggles, the add of a second emoji and
  // the removal of the first.
  for (const auto& [name, answer] :
       {std::pair{"refused", fake::Answer::fail(1001, "no")}, std::pair{"transport", dropped()}}) {
    SCOPED_TRACE(name);
    fx.answer("MessageApi.addReaction", answer);
    // Unlike an edit or a recall, a failed toggle does not throw; the rollback is the only visible
    // result checked here.
    await(userToggleReaction(container(), kDm, id, "🎉"));
    settle();
    EXPECT_EQ(reactionsOf(id), (Pairs{{"👍+me", 1}})) << "a failed add is taken back";
    await(userToggleReaction(container(), kDm, id, "👍"));
    settle();
    EXPECT_EQ(reactionsOf(id), (Pairs{{"👍+me", 1}})) << "a failed removal is taken back";
    // The table must be rolled back as well, or the reaction would differ after the window is
    // loaded again.
    EXPECT_EQ(storedReactions(id).size(), 1u);
    // Cleared at the end of each pass, so the final toggle after the loop meets a service that
    // accepts it.
    fx.clearScriptedAnswers();
  }
  await(userToggleReaction(container(), kDm, id, "👍"));
  settle();
  EXPECT_EQ(reactionsOf(id), Pairs{});
  EXPECT_TRUE(storedReactions(id).empty());
}

}  // namespace
}  // namespace korvella::bl
