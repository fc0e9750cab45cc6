// What the menu's actions do over the loopback service and a real database: batch delete with refusals and a
// dropped connection, pin and unpin, and translation.
#include <gtest/gtest.h>

#include "app/components/im/message_menu/menu_actions.h"
#include "business_layer/src/providers/im/send/message_operations.h"
#include "business_layer/src/providers/im/send/tests/send_test_support.h"
#include "business_layer/src/utils/api_future.h"

namespace korvella::im {
namespace {

using namespace bl::testing;

class MenuActionsTest : public SendTest {
 protected:
  void SetUp() override {
    SendTest::SetUp();
    bl::toastFunc() = [this](const std::optional<QString>& text) { toasts.push_back(text.value_or(QString())); };
    provider::Container::setRoot(&container());
  }
  void TearDown() override {
    bl::toastFunc() = nullptr;
    SendTest::TearDown();
  }
  static fake::Answer dropped() {
    fake::Answer a;
    a.dropConnection = true;
    return a;
  }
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
  const int64_t refused = *std::next(ids.begin());
  fx.answer("MessageApi.deleteMessage", [refused](const fake::Request& r) {
    if (r.params.value("messageId").toLongLong() == refused) return fake::Answer::fail(1012, "not allowed");
    return fake::Answer::ok();
  });
  const auto failed = await(deleteMsgList(container(), kDm, ids, api::DeleteAction::user));
  settle();
  EXPECT_EQ(failed, std::set<int64_t>{refused});
  EXPECT_EQ(list().size(), 1u);
  EXPECT_TRUE(list().count(refused));
  // One request per id, all of them sent.
  EXPECT_EQ(requestsTo(QStringLiteral("/v1/channels/70/messages/%1/user").arg(refused)).size(), 1u);
}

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
  await(userPinMessage(container(), kDm, id));
  ASSERT_TRUE(list().at(id)->pinId);
  EXPECT_EQ(*list().at(id)->pinId, "42");
  EXPECT_TRUE(list().at(id)->pinListId);

  fx.answer("MessageApi.unpinMessage", fake::Answer::fail(1012, "no right"));
  EXPECT_ANY_THROW(await(userUnpinMessage(container(), kDm, id)));
  EXPECT_TRUE(list().at(id)->pinId);
  EXPECT_EQ(toasts.size(), 1u);

  fx.clearScriptedAnswers();
  await(userUnpinMessage(container(), kDm, id));
  EXPECT_FALSE(list().at(id)->pinId);
}

TEST_F(MenuActionsTest, TranslationShowsTheAnswerAndCancelRemovesIt) {
  const auto m = send("good morning");
  settle();
  auto& actions = *MessageMenuActions::instance();
  const ImMessage shown(m);
  actions.translateTo(shown, QStringLiteral("english"));
  EXPECT_TRUE(actions.translation(shown).value("loading").toBool());
  settle();
  EXPECT_EQ(actions.translation(shown).value("text").toString(), "[en] good morning");
  EXPECT_TRUE(actions.hasTranslation(m->messageId));

  // A refused re-translation keeps the text shown.
  fx.answer("MessageApi.translateMessage", fake::Answer::fail(1012, "no"));
  actions.translateTo(shown, QStringLiteral("japanese"));
  settle();
  EXPECT_EQ(actions.translation(shown).value("text").toString(), "[en] good morning");

  actions.untranslate(shown);
  EXPECT_FALSE(actions.hasTranslation(m->messageId));
  // Refused with nothing shown: no footer.
  actions.translateTo(shown, QStringLiteral("japanese"));
  settle();
  EXPECT_FALSE(actions.hasTranslation(m->messageId));
}

TEST_F(MenuActionsTest, MultiSelectModeStartsWithThePressedMessage) {
  auto& store = MultiSelectStore::instance();
  const QString key = MultiSelectStore::keyOf("dm", kDm);
  store.changeMultiSelect(key, true, 5);
  EXPECT_EQ(store.state(key).selected, std::set<int64_t>{5});
  store.changeMsgListSelected(key, {1, 2});
  EXPECT_EQ(store.state(key).selected.size(), 3u);
  // Each change of the mode empties the selection.
  store.changeMultiSelect(key, false);
  EXPECT_TRUE(store.state(key).selected.empty());
  EXPECT_FALSE(store.state(key).multiSelect);
}

}  // namespace
}  // namespace korvella::im
