// What the menu's actions do over the loopback service and a real database: batch delete with refusals and a
// dropped connection, pin and unpin, a recall with its socket echo, and translation.
#include <gtest/gtest.h>

#include <QtTest/QSignalSpy>

#include "app/components/im/message_menu/menu_actions.h"
#include "business_layer/src/providers/im/send/message_operations.h"
#include "business_layer/src/providers/socket/socket_provider.h"
#include "business_layer/src/providers/socket/tests/socket_rig.h"
#include "tools/fake_service/message_events.h"
#include "business_layer/src/providers/im/send/tests/send_test_support.h"
#include "business_layer/src/utils/api_future.h"
#include "data_access_layer/src/database/app_database.h"
#include "data_access_layer/src/database/dao/translation_dao.h"

namespace korvella::im {
namespace {

using namespace bl::testing;

// Adds three things to SendTest: the toasts are recorded in order instead of shown, the test's
// container becomes the root one, and helpers cover the common set-up steps.
class MenuActionsTest : public SendTest {
 protected:
  void SetUp() override {
    SendTest::SetUp();
    // A toast without text is recorded as an empty string, so it still counts in toasts.size().
    bl::toastFunc() = [this](const std::optional<QString>& text) { toasts.push_back(text.value_or(QString())); };
    // Code that looks up Container::root() by itself has to find the same store that the test
    // inspects.
    provider::Container::setRoot(&container());
  }
  void TearDown() override {
    // The function captured this fixture, so it is taken out before the fixture goes away.
    bl::toastFunc() = nullptr;
    SendTest::TearDown();
  }
  static fake::Answer dropped() {
    fake::Answer a;
    a.dropConnection = true;
    return a;
  }
  // The ids come back in a std::set, so they are in ascending order and can be compared directly
  // with the set of failed ids.
  std::set<int64_t> sendThree() {
    std::set<int64_t> ids;
    for (const char* text : {"one", "two", "three"}) ids.insert(send(text)->messageId);
    settle();
    return ids;
  }
  std::vector<QString> toasts;
};

TEST_F(MenuActionsTest, BatchDeleteCountsEveryRaisedDeletion) {
  const auto ids = sendThree();
  // The middle id, so that a batch which gave up at the first refusal would leave two messages in
  // the list instead of one.
  const int64_t refused = *std::next(ids.begin());
  fx.answer("MessageApi.deleteMessage", [refused](const fake::Request& r) {
    if (r.params.value("messageId").toLongLong() == refused) return fake::Answer::fail(1012, "not allowed");
    return fake::Answer::ok();
  });
  // The result holds the ids that could not be deleted; an empty set means complete success.
  const auto failed = await(deleteMsgList(container(), kDm, ids, api::DeleteAction::user));
  settle();
  EXPECT_EQ(failed, std::set<int64_t>{refused});
  EXPECT_EQ(list().size(), 1u);
  EXPECT_TRUE(list().count(refused));
  // One request per id, all of them sent.
  EXPECT_EQ(requestsTo(QStringLiteral("/v1/channels/70/messages/%1/user").arg(refused)).size(), 1u);
}

// With each connection dropped, all three ids must be reported as failed, and both the list and
// the rows must be as before.
TEST_F(MenuActionsTest, BatchDeleteOfflineRemovesNothing) {
  const auto ids = sendThree();
  fx.answer("MessageApi.deleteMessage", dropped());
  const auto failed = await(deleteMsgList(container(), kDm, ids, api::DeleteAction::all));
  settle();
  EXPECT_EQ(failed, ids);
  EXPECT_EQ(list().size(), 3u);
  for (int64_t id : ids) EXPECT_TRUE(row(id)) << id;
}

TEST_F(MenuActionsTest, BatchDeleteSucceeds) {
  const auto ids = sendThree();
  EXPECT_TRUE(await(deleteMsgList(container(), kDm, ids, api::DeleteAction::all)).empty());
  settle();
  EXPECT_TRUE(list().empty());
}

TEST_F(MenuActionsTest, UnpinChangesTheStoreOnlyAfterTheServiceAgreed) {
  const int64_t id = send("pin me")->messageId;
  settle();
  // The pin has to be in the store first, otherwise the check after the refused unpin would prove
  // nothing.
  await(userPinMessage(container(), kDm, id));
  ASSERT_TRUE(list().at(id)->pinId);
  EXPECT_EQ(*list().at(id)->pinId, "42");
  EXPECT_TRUE(list().at(id)->pinListId);

  fx.answer("MessageApi.unpinMessage", fake::Answer::fail(1012, "no right"));
  // The refusal reaches the caller as an exception, the pin stays, and the user is told exactly
  // once.
  EXPECT_ANY_THROW(await(userUnpinMessage(container(), kDm, id)));
  EXPECT_TRUE(list().at(id)->pinId);
  EXPECT_EQ(toasts.size(), 1u);

  // Without the scripted refusal the same call succeeds, which shows that the answer alone made
  // the difference.
  fx.clearScriptedAnswers();
  await(userUnpinMessage(container(), kDm, id));
  EXPECT_FALSE(list().at(id)->pinId);
}

TEST_F(MenuActionsTest, TranslationGoesThroughTheStoreAndCancelForgetsItsRow) {
  const auto m = send("good morning");
  settle();
  auto& actions = *MessageMenuActions::instance();
  const ImMessage shown(m);
  // Created before any translation exists, so the checks below also show that a live footer
  // follows later changes.
  MessageTranslation footer;
  footer.setMessage(shown);
  settle();
  EXPECT_FALSE(footer.shown());
  actions.translateTo(shown, QStringLiteral("english"));
  // Checked before settle(), while the request is still running: there is no text to show yet,
  // hence the spinner.
  EXPECT_TRUE(footer.loading());
  EXPECT_TRUE(actions.hasTranslation(*m));
  settle();
  EXPECT_EQ(footer.text(), "[en] good morning");
  EXPECT_FALSE(footer.loading());
  // Reads the database afresh on each call, so it can be polled and used again after the cancel.
  const auto stored = [&] { return await(db::currentDatabase().translationDao().getTranslation(m->messageId)); };
  // The footer may show the text before the row is written, so the row is waited for.
  ASSERT_TRUE(QTest::qWaitFor([&] { return stored().has_value(); }, 10000));
  EXPECT_EQ(stored()->content, "[en] good morning");

  // A second footer for the same message (the row built again) shows the stored text at once.
  MessageTranslation again;
  again.setMessage(shown);
  EXPECT_EQ(again.text(), "[en] good morning");

  // While a re-translation runs the previous text stays, without the spinner.
  fx.fakeOf(fake::Host::main).holdAnswers(true);
  actions.translateTo(shown, QStringLiteral("japanese"));
  // One held answer proves that the request has arrived; checking earlier could pass before the
  // re-translation had begun.
  ASSERT_TRUE(QTest::qWaitFor([&] { return fx.fakeOf(fake::Host::main).heldAnswers() == 1; }, 10000));
  EXPECT_EQ(footer.text(), "[en] good morning");
  EXPECT_FALSE(footer.loading());
  fx.fakeOf(fake::Host::main).holdAnswers(false);
  // The footer has text throughout, so the new language is waited for by its exact content.
  ASSERT_TRUE(QTest::qWaitFor([&] { return footer.text() == "[ja] good morning"; }, 10000));

  // Cancelling has to clear all three places: the footer, the store and the database row.
  actions.untranslate(shown);
  settle();
  EXPECT_FALSE(footer.shown());
  EXPECT_FALSE(actions.hasTranslation(*m));
  EXPECT_FALSE(stored().has_value());
  // Refused: no footer, nothing shown as an error.
  fx.answer("MessageApi.translateMessage", fake::Answer::fail(1012, "no"));
  // Starts from the cancelled state, so an earlier text cannot hide a wrongly shown result.
  actions.translateTo(shown, QStringLiteral("japanese"));
  settle();
  EXPECT_FALSE(footer.shown());
  EXPECT_FALSE(actions.hasTranslation(*m));
  EXPECT_TRUE(toasts.empty());
}

TEST_F(MenuActionsTest, ANewLanguageIsSavedForTheChannelThenTranslates) {
  const auto m = send("good morning");
  settle();
  auto& actions = *MessageMenuActions::instance();
  const ImMessage shown(m);
  MessageTranslation footer;
  footer.setMessage(shown);
  // No separate call to translateTo(): choosing the language must both store it for the channel
  // and start the translation.
  actions.setTranslationLang(shown, QStringLiteral("japanese"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return footer.text() == "[ja] good morning"; }, 10000));
  EXPECT_EQ(actions.channelLang(QString::fromStdString(kDm)), "japanese");
}

TEST_F(MenuActionsTest, UnsentAndSystemRowsShowNoStoredTranslation) {
  const auto m = send("good morning");
  settle();
  MessageMenuActions::instance()->translateTo(ImMessage(m), QStringLiteral("english"));
  settle();
  // The copies keep the message id of the translated message, so a stored translation exists for
  // each of them; only the status or the type can keep it from showing.
  auto failed = std::make_shared<models::MessageStruct>(*m);
  failed->sendStatus = models::SendStatus::failed;
  auto sending = std::make_shared<models::MessageStruct>(*m);
  sending->sendStatus = models::SendStatus::sending;
  auto system = std::make_shared<models::MessageStruct>(*m);
  system->type = models::MessageType::userJoin;
  for (const auto& row : {failed, sending, system}) {
    MessageTranslation footer;
    footer.setMessage(ImMessage(row));
    settle();
    EXPECT_FALSE(footer.shown()) << models::sendStatusName(row->sendStatus);
  }
  // The counterpart: the sent message with the same id does show the text, so the translation was
  // there during the loop.
  MessageTranslation sent;
  sent.setMessage(ImMessage(m));
  EXPECT_EQ(sent.text(), "[en] good morning");
}

// The event socket of the signed-in screen, with the service's pushes going through it.
class MenuEchoTest : public MenuActionsTest {
 protected:
  // The rig is built on the container of the base fixture, so the base has to be set up first.
  void SetUp() override {
    MenuActionsTest::SetUp();
    rig = std::make_unique<bl::testing::Rig>(container());
    // The callback ignores the connection; the test only needs the subscription to stay open until
    // TearDown().
    handlers = container().listen(bl::socketProvider, [](ws::SocketConnection* const*, ws::SocketConnection* const&) {});
    // The service's events enter through the rig's peer, so the client receives them as socket
    // messages and not as direct calls.
    fx.state.pushEvent = [this](int command, const QByteArray& payload) {
      rig->peer.push(command, bl::testing::kProto, payload);
    };
  }
  void TearDown() override {
    // The callback uses the rig, so it is cleared before the rig is destroyed, and the
    // subscription is closed before both the rig and the container go.
    fx.state.pushEvent = nullptr;
    handlers.close();
    rig.reset();
    MenuActionsTest::TearDown();
  }
  // The held pushes delivered, and what they started.
  void echo() {
    // The order matters: first the events are released, then the socket side handles them, then
    // the work they started in the store finishes.
    fx.state.releaseEvents();
    rig->settle();
    settle();
  }
  std::unique_ptr<bl::testing::Rig> rig;
  provider::Subscription handlers;
};

// The client marks the message as recalled by itself and the service then reports the same recall,
// so the second must not add a row or another notice.
TEST_F(MenuEchoTest, ARecallAndItsSocketEchoLeaveOneRecalledNotice) {
  const auto ids = sendThree();
  const int64_t id = *ids.begin();
  // Holding the events keeps the echo from arriving before the client's own change has been
  // checked.
  fx.state.holdEvents = true;
  MessageMenuActions::instance()->recall(ImMessage(list().at(id)));
  ASSERT_TRUE(QTest::qWaitFor([&] { return ImMessage(list().at(id)).recalled(); }, 10000));
  // Counts over the whole list, so a notice added under another key would be noticed too.
  const auto recalledRows = [&] {
    int n = 0;
    for (const auto& [key, m] : list())
      if (ImMessage(m).recalled()) ++n;
    return n;
  };
  EXPECT_EQ(recalledRows(), 1);
  // The service's echo of the same recall, after the client already showed it.
  ASSERT_EQ(fx.state.heldEvents.size(), 1u);
  echo();
  // The three messages are still three rows: a recall changes its row in place, and the echo adds
  // none.
  EXPECT_EQ(list().size(), 3u);
  EXPECT_EQ(recalledRows(), 1);
  EXPECT_EQ(list().at(id)->retractId, std::optional<std::string>("42"));
  // Handling the echo must not send a second recall to the service.
  EXPECT_EQ(requestsTo(QStringLiteral("/v1/channels/70/messages/%1/retract").arg(id)).size(), 1u);
  ASSERT_TRUE(row(id));
  EXPECT_EQ(row(id)->retractId, std::optional<std::string>("42"));
}

// Follows one count through four events: own reaction 1, its echo still 1, another user's reaction
// 2, own withdrawal and its echo 1.
TEST_F(MenuEchoTest, AReactionAndItsEchoAreCountedOnce) {
  const auto m = send("lunch?");
  settle();
  const int64_t id = m->messageId;
  auto& actions = *MessageMenuActions::instance();
  // Takes the message from the store on each call, because a wrapper made earlier could show an
  // outdated state.
  const auto reactions = [&] { return actions.reactions(ImMessage(list().at(id))); };
  // What a row asks to decide whether it makes the reactions slot.
  const auto has = [&] { return ImMessage(list().at(id)).shownReactions(); };
  EXPECT_FALSE(has());
  fx.state.holdEvents = true;
  actions.toggleReaction(ImMessage(list().at(id)), QStringLiteral("ok"));
  // Waits for the local count and the held event together; otherwise echo() could run with nothing
  // to release and the check would prove nothing.
  ASSERT_TRUE(QTest::qWaitFor([&] { return reactions().size() == 1 && fx.state.heldEvents.size() == 1; }, 10000));
  settle();
  echo();
  // One entry with a count of 1 shows that the echo was recognised as the same reaction and not
  // added to it.
  ASSERT_EQ(reactions().size(), 1);
  EXPECT_TRUE(has());
  EXPECT_EQ(reactions()[0].toMap().value("count").toLongLong(), 1);
  EXPECT_TRUE(reactions()[0].toMap().value("me").toBool());
  // Someone else's reaction over the same socket does count.
  rig->peer.push(fake::event_code::reactMessage, bl::testing::kProto,
                 fake::reactionEvent(id, std::stoll(kDm), 7, "ok", true, false));
  echo();
  EXPECT_EQ(reactions()[0].toMap().value("count").toLongLong(), 2);
  // The service has not seen user 7's reaction, which went around it, so its table is filled in by
  // hand to agree with the client before the withdrawal.
  fx.state.tables["reactors"][std::to_string(id) + "/ok"].push_back("7");

  // Withdrawn, and its echo: the other user's one is left.
  fx.state.holdEvents = true;
  actions.toggleReaction(ImMessage(list().at(id)), QStringLiteral("ok"));
  // The entry remains because of the other user, so the withdrawal is recognised by "me" turning
  // false and not by an empty list.
  ASSERT_TRUE(QTest::qWaitFor([&] {
    return !reactions().isEmpty() && !reactions()[0].toMap().value("me").toBool() && fx.state.heldEvents.size() == 1;
  }, 10000));
  settle();
  echo();
  ASSERT_EQ(reactions().size(), 1);
  EXPECT_EQ(reactions()[0].toMap().value("count").toLongLong(), 1);
  EXPECT_FALSE(reactions()[0].toMap().value("me").toBool());
}

TEST_F(MenuActionsTest, MultiSelectModeStartsWithThePressedMessage) {
  auto& store = MultiSelectStore::instance();
  const QString key = MultiSelectStore::keyOf("dm", kDm);
  // Entering the mode selects the message it was started from, here 5.
  store.changeMultiSelect(key, true, 5);
  EXPECT_EQ(store.state(key).selected, SelectedIds{5});
  // Adds to the selection instead of replacing it: 5 together with 1 and 2 makes three.
  store.changeMsgListSelected(key, {1, 2});
  EXPECT_EQ(store.state(key).selected.size(), 3u);
  // Each change of the mode empties the selection.
  store.changeMultiSelect(key, false);
  EXPECT_TRUE(store.state(key).selected.empty());
  EXPECT_FALSE(store.state(key).multiSelect);
}

// A reused row hands its chips the next message: only the chips whose reaction differs change, and the list grows
// or shrinks at its end.
TEST(ReactionChipsTest, ANewMessageChangesOnlyTheChipsThatDiffer) {
  // Builds a message in memory from name, count and me, so the chips can be tested without a
  // service or a store.
  const auto message = [](std::vector<std::tuple<const char*, int, bool>> reactions) {
    auto m = std::make_shared<models::MessageStruct>();
    std::vector<models::ReactionPtr> list;
    for (const auto& [name, count, me] : reactions) {
      auto r = std::make_shared<models::ReactionStruct>();
      r->name = name, r->count = count, r->me = me;
      list.push_back(r);
    }
    m->reactions = list;
    return ImMessage(m);
  };
  // For each next message: the rows reported as changed, how many rows go or come, and the names
  // left in order.
  struct Case {
    const char* what;
    ImMessage next;
    std::vector<int> changed;
    int removed, inserted;  // rows, at the end
    std::vector<QString> names;
  };
  const ImMessage first = message({{"ok", 1, true}, {"heart_hand", 2, false}});
  // Each case starts from "ok" and "heart_hand". In "fewer", row 0 turns from "ok" into "muscle"
  // and row 1 goes, giving one change and one removal. In the case with the unknown name, that
  // entry is filtered out before the rows are compared, so "heart_hand" goes and nothing is
  // inserted.
  const std::vector<Case> cases{
      {"the same reactions", message({{"ok", 1, true}, {"heart_hand", 2, false}}), {}, 0, 0, {"ok", "heart_hand"}},
      {"one count more", message({{"ok", 1, true}, {"heart_hand", 3, false}}), {1}, 0, 0, {"ok", "heart_hand"}},
      {"fewer", message({{"muscle", 3, false}}), {0}, 1, 0, {"muscle"}},
      {"more", message({{"ok", 1, true}, {"heart_hand", 2, false}, {"muscle", 1, true}}), {}, 0, 1,
       {"ok", "heart_hand", "muscle"}},
      {"a name outside the set is not shown", message({{"ok", 1, true}, {"no_such_emoji", 4, false}}), {}, 1, 0,
       {"ok"}},
      {"none", ImMessage(), {}, 2, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new model for each case, so no case depends on the one before it.
    ReactionChips chips;
    chips.setMessage(first);
    // Attached after the first message is set, so the insertion of the two starting chips is not
    // counted.
    QSignalSpy changed(&chips, &QAbstractItemModel::dataChanged), removed(&chips, &QAbstractItemModel::rowsRemoved),
        inserted(&chips, &QAbstractItemModel::rowsInserted), count(&chips, &ReactionChips::countChanged);
    chips.setMessage(c.next);
    std::vector<int> rows;
    // Collects the first row of each signal; a change reported once for several rows would not
    // match the expected list.
    for (const auto& args : changed) rows.push_back(args[0].toModelIndex().row());
    EXPECT_EQ(rows, c.changed);
    // The signal carries parent, first and last row, both ends included: removing rows 0 to 1
    // gives 1 - 0 + 1 = 2.
    EXPECT_EQ(removed.isEmpty() ? 0 : removed[0][2].toInt() - removed[0][1].toInt() + 1, c.removed);
    EXPECT_EQ(inserted.isEmpty() ? 0 : inserted[0][2].toInt() - inserted[0][1].toInt() + 1, c.inserted);
    // The count is announced once when rows come or go, and not at all when only their contents
    // change.
    EXPECT_EQ(count.size(), c.removed || c.inserted ? 1 : 0);
    std::vector<QString> names;
    // Read through the model's role, so this also checks what a view would receive after the
    // changes.
    for (int i = 0; i < chips.rowCount(); ++i) names.push_back(chips.index(i).data(ReactionChips::nameRole).toString());
    EXPECT_EQ(names, c.names);
  }
}

}  // namespace
}  // namespace korvella::im
