// The pin list of a channel over the loopback service and a real encrypted
// database: the first fetch, the user's pins and unpins, edits, failures.
#include "business_layer/src/providers/im/channel/chat_pin.h"

#include "business_layer/src/providers/im/channel/channel_feature_links.h"
#include "business_layer/src/providers/im/messages.h"
#include "business_layer/src/providers/im/tests/im_test_support.h"
#include "business_layer/src/utils/api_future.h"
#include "data_access_layer/src/database/dao/message_dao.h"

namespace korvella::bl {
namespace chat_pin_test {

using korvella::testing::await;
using korvella::testing::run;
using testing::ImTest;
using testing::settle;

// Channel id shared by the fixture and the tests. fetches() spells it out inside its request path,
// so a change here must be made there too.
constexpr const char* kChannel = "9001";

// Builds the client's copy of a message. Only pinListId can be set; pinId is left alone, so a
// pinId found later on a stored row was put there by a pin.
models::MessagePtr message(int64_t id, std::optional<std::string> pinListId = std::nullopt) {
  auto m = std::make_shared<models::MessageStruct>();
  m->messageId = id;
  m->channelId = kChannel;
  m->author = "7";
  m->content = "message " + std::to_string(id);
  m->time = QDateTime::currentDateTimeUtc();
  m->pinListId = std::move(pinListId);
  return m;
}

// A message can live in three places: the loopback service, the database row and the loaded window
// of the message store. serve() fills the first, have() the first two or all three, so a test
// chooses where a pin has something to change.
class ChatPinTest : public ImTest {
 protected:
  void SetUp() override {
    ImTest::SetUp();
    installChannelFeatureLinks(container());
    toastFunc() = [this](const std::optional<QString>& m) { toasts.push_back(m.value_or(QString())); };
  }
  void TearDown() override {
    // The toast lambda holds this, so it is dropped before the fixture goes away.
    toastFunc() = {};
    ImTest::TearDown();
  }
  // A message the service holds, pinned when a pin id is given.
  void serve(int64_t id, std::optional<std::string> pinListId = std::nullopt) {
    const std::string key = std::to_string(id);
    Json m{{"message_id", key},
           {"channel_id", kChannel},
           {"author", Json{{"user_id", "7"}, {"username", "u7"}}},
           {"content", "message " + key},
           {"type", 0}};
    // The comma operator puts both assignments under the if: a served message has both pin fields
    // or neither. The pin_id is a user id, "7" here, while a pin made during a test by user 42
    // gives "42".
    if (pinListId) m["pin_list_id"] = *pinListId, m["pin_id"] = "7";
    fx.state.messages[key] = m;
  }
  // Served, stored in the database and, when asked, in the loaded window.
  void have(int64_t id, bool loaded) {
    serve(id);
    auto m = message(id);
    run([m] { return db::currentDatabase().messageDao().insertMessage(*m, {{m->messageId, m->content}}); });
    if (loaded) {
      auto& store = container().notifier(messagesProvider(kChannel));
      store.addMessageList({m});
      store.notify();
    }
  }
  // Waits up to ten seconds for a running fetch to end and returns a copy of the map. Several
  // tests call it before acting, because a first fetch still on its way could bring in the result
  // of a later pin.
  PinMap pins() {
    auto& c = container();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !c.read(chatPinProvider(kChannel)).isLoading(); }, 10000));
    return c.read(chatPinProvider(kChannel)).value();
  }
  ChatPin& chatPin() { return container().notifier(chatPinProvider(kChannel)); }
  models::MessagePtr stored(int64_t id) {
    return run([id] { return db::currentDatabase().messageDao().getSingleMessage(id, false); });
  }
  int fetches() { return int(requestsTo(QStringLiteral("/v2/channels/9001/pins")).size()); }

  std::vector<QString> toasts;
  provider::Subscription watch;
};

TEST_F(ChatPinTest, ClearedHistoryHidesOlderPins) {
  serve(90, "5");
  serve(110, "12");
  models::DmChannelStruct dm;
  dm.channelId = kChannel;
  dm.clearHistoryMessageId = 100;
  // Set before the provider is watched, so the first fetch already sees the clear point. With that
  // point at 100, message 90 is left out and 110 stays.
  storeLinks().dmChannelOf = [dm](const std::string& id) { return id == kChannel ? std::optional(dm) : std::nullopt; };
  watch = container().listen(chatPinProvider(kChannel), [](const auto*, const auto&) {});
  const PinMap p = pins();
  EXPECT_EQ(p.count(90), 0u);
  ASSERT_EQ(p.count(110), 1u);
  EXPECT_EQ(p.at(110)->pinListId, "12");
}

TEST(SortedPinsTest, NewestPinFirstAndUnpinnedLast) {
  // The ids are chosen so that text order and number order differ: as text "5" comes after "12"
  // and "100", as numbers 100, 12, 5 run from newest to oldest. That gives messages 4, 3, 1, then
  // 2, which has no pin id.
  const PinMap pins{{1, message(1, "5")}, {2, message(2)}, {3, message(3, "12")}, {4, message(4, "100")}};
  std::vector<int64_t> order;
  for (const auto& m : sortedPins(pins)) order.push_back(m->messageId);
  EXPECT_EQ(order, (std::vector<int64_t>{4, 3, 1, 2}));
}

TEST_F(ChatPinTest, ThePinListFollowsItsMapSorted) {
  serve(10, "5");
  serve(11, "12");
  auto& c = container();
  watch = c.listen(sortedPinListProvider(kChannel), [](const auto*, const auto&) {});
  // Gives an empty list while the provider has no value, so the waits below can poll through
  // loading.
  auto ids = [&] {
    std::vector<int64_t> out;
    if (c.read(sortedPinListProvider(kChannel)).hasValue())
      for (const auto& m : c.read(sortedPinListProvider(kChannel)).value()) out.push_back(m->messageId);
    return out;
  };
  ASSERT_TRUE(QTest::qWaitFor([&] { return ids() == std::vector<int64_t>{11, 10}; }, 10000));
  await(chatPin().remove(11));
  EXPECT_TRUE(QTest::qWaitFor([&] { return ids() == std::vector<int64_t>{10}; }, 10000));
}

TEST_F(ChatPinTest, PinningALoadedMessageAddsItWithTheUsersAndTheServersIds) {
  have(20, true);
  watch = container().listen(chatPinProvider(kChannel), [](const auto*, const auto&) {});
  EXPECT_TRUE(pins().empty());
  await(chatPin().userPinMessage(20));
  // The service makes up this id when it takes the pin, so it is read back rather than written as
  // a constant.
  const std::string serverPin = fx.state.messages["20"]["pin_list_id"].get<std::string>();
  const PinMap p = pins();
  ASSERT_EQ(p.count(20), 1u);
  EXPECT_EQ(p.at(20)->pinId, "42");
  EXPECT_EQ(p.at(20)->pinListId, serverPin);
  EXPECT_EQ(container().read(messagesProvider(kChannel)).list.at(20)->pinListId, serverPin);
  EXPECT_EQ(stored(20)->pinId, "42");
}

TEST_F(ChatPinTest, PinningOutsideTheWindowChangesOnlyTheServerAndTheRow) {
  have(21, false);
  watch = container().listen(chatPinProvider(kChannel), [](const auto*, const auto&) {});
  EXPECT_TRUE(pins().empty());
  await(chatPin().userPinMessage(21));
  EXPECT_TRUE(fx.state.messages["21"].contains("pin_list_id"));
  EXPECT_EQ(stored(21)->pinId, "42");
  settle();
  EXPECT_TRUE(pins().empty());
}

TEST_F(ChatPinTest, ARefusedPinOrUnpinIsToastedAndChangesNothing) {
  serve(30, "8");
  have(31, true);
  watch = container().listen(chatPinProvider(kChannel), [](const auto*, const auto&) {});
  ASSERT_EQ(pins().size(), 1u);
  fx.answer("MessageApi.pinMessage", fake::Answer::fail(1012, QStringLiteral("no pinning here")));
  fx.answer("MessageApi.unpinMessage", fake::Answer::fail(1012, QStringLiteral("no unpinning here")));
  EXPECT_THROW(await(chatPin().userPinMessage(31)), dal::HttpBusinessError);
  EXPECT_THROW(await(chatPin().userUnpinMessage(30)), dal::HttpBusinessError);
  settle();
  EXPECT_EQ(toasts, (std::vector<QString>{QStringLiteral("no pinning here"), QStringLiteral("no unpinning here")}));
  ASSERT_EQ(pins().size(), 1u);
  EXPECT_EQ(pins().count(30), 1u);
  EXPECT_FALSE(container().read(messagesProvider(kChannel)).list.at(31)->pinListId);
}

TEST_F(ChatPinTest, UnpinningRemovesTheEntryAtOnceAndClearsTheStore) {
  serve(40, "9");
  have(41, true);
  watch = container().listen(chatPinProvider(kChannel), [](const auto*, const auto&) {});
  await(chatPin().userPinMessage(41));
  ASSERT_EQ(pins().size(), 2u);
  await(chatPin().userUnpinMessage(41));
  EXPECT_EQ(pins().count(41), 0u) << "gone without waiting for the message store";
  // The row is polled because it may be cleared after the unpin call has returned, unlike the map
  // entry above.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !stored(41)->pinId; }, 10000));
  EXPECT_FALSE(container().read(messagesProvider(kChannel)).list.at(41)->pinListId);
  EXPECT_FALSE(fx.state.messages["41"].contains("pin_list_id"));
}

TEST_F(ChatPinTest, EditingAPinnedMessageKeepsItsPinValues) {
  serve(50, "9");
  watch = container().listen(chatPinProvider(kChannel), [](const auto*, const auto&) {});
  ASSERT_EQ(pins().size(), 1u);
  models::MessageStruct edit;
  edit.messageId = 50;
  edit.content = "edited";
  // The edit carries just an id and new content. The pinned entry must take the content and keep
  // "9" and "7", and the edit for 51 must not create an entry.
  storeLinks().chatPinEdit(kChannel, edit);
  edit.messageId = 51;  // not pinned
  storeLinks().chatPinEdit(kChannel, edit);
  ASSERT_TRUE(QTest::qWaitFor([&] { return pins().at(50)->isEdited; }, 10000));
  settle();
  const PinMap p = pins();
  EXPECT_EQ(p.size(), 1u);
  EXPECT_EQ(p.at(50)->content, "edited");
  EXPECT_EQ(p.at(50)->pinListId, "9");
  EXPECT_EQ(p.at(50)->pinId, "7");
}

TEST_F(ChatPinTest, AFailedFetchStaysAnErrorWhileWatchedAndIsFetchedByTheNextWatcher) {
  fx.answer("MessageApi.getPins", fake::Answer::fail(1000, QStringLiteral("busy")));
  auto& c = container();
  watch = c.listen(chatPinProvider(kChannel), [](const auto*, const auto&) {});
  ASSERT_TRUE(QTest::qWaitFor([&] { return c.read(chatPinProvider(kChannel)).hasError(); }, 10000));
  // Time for a retry to show itself: the count staying at one means the error is not fetched again
  // while someone listens.
  settle(50);
  EXPECT_EQ(fetches(), 1);
  EXPECT_TRUE(c.read(chatPinProvider(kChannel)).hasError());

  fx.clearScriptedAnswers();
  serve(60, "3");
  // Assigning straight over watch would start the new listener before the old one ended, and the
  // provider would be watched without a break. Closing first and settling leaves a gap with no
  // watcher, after which the next listen fetches again.
  watch.close();
  settle();
  watch = c.listen(chatPinProvider(kChannel), [](const auto*, const auto&) {});
  EXPECT_EQ(pins().count(60), 1u);
  EXPECT_EQ(fetches(), 2);
}

}  // namespace chat_pin_test
}  // namespace korvella::bl
