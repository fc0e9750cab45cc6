// Last-message records of conversations, over user 42's boxes and database.
#include "business_layer/src/providers/im/last_message.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/im/send_gate.h"
#include "business_layer/src/providers/im/tests/im_test_support.h"
#include "data_access_layer/src/database/dao/message_dao.h"
#include "data_access_layer/src/database/preloader.h"

namespace korvella::bl {
namespace {

using korvella::testing::run;
using models::ChannelType;
using models::MessageStruct;
using models::MessageType;
using models::SendStatus;
using testing::ImTest;

// The default author 7 is somebody other than the signed-in user 42, and the content is a fixed
// "hello", so a test can tell a rendered prefix or a hidden text from the plain one.
MessageStruct message(int64_t id, const std::string& channel, MessageType type = MessageType::text,
                      std::string author = "7") {
  MessageStruct m(id, channel, "hello", QDateTime::currentDateTimeUtc());
  m.type = type;
  m.author = std::move(author);
  return m;
}

class LastMessageTest : public ImTest {
 protected:
  void SetUp() override {
    ImTest::SetUp();
    // One conversation of each kind goes into the preloader before dmsProvider is first listened
    // to: 61 is one-to-one with user 7, 62 is a group with an empty recipient.
    for (auto [id, type] : {std::pair{"61", ChannelType::directMessage}, std::pair{"62", ChannelType::groupChat}}) {
      models::DmChannelStruct dm;
      dm.channelId = id;
      dm.type = type;
      dm.recipient = type == ChannelType::directMessage ? "7" : "";
      db::Preloader::dmChannels.push_back(dm);
    }
    installImStoreLinks(container());
    // The subscription does nothing with the values; it holds dmsProvider alive for the whole
    // test.
    dmsSub = container().listen(dmsProvider, [](const auto*, const auto&) {});
    // Without a saved list time LastMessageId::set leaves the id of a direct message alone, so a
    // time is given up front.
    setDmListTime(1);
  }
  void TearDown() override {
    dmsSub.close();
    // The preloader's list is static and would carry these conversations into the next test of the
    // process.
    db::Preloader::dmChannels.clear();
    ImTest::TearDown();
  }
  LastMessage& lm(const std::string& id) { return container().notifier(lastMessageProvider(id)); }
  // This is a reference into the provider's state, so the tests call it again after each change
  // instead of holding on to it.
  const std::optional<LastMessageState>& value(const std::string& id) {
    return container().read(lastMessageProvider(id));
  }
  provider::Subscription dmsSub;
};

TEST_F(LastMessageTest, StoredSendingBitIsDroppedOnLoad) {
  // The sending bit is 4: 5 loads as 1 and 6 as 2, while 3 has no such bit and stays as it is.
  for (auto [stored, loaded] : {std::pair{5, 1}, std::pair{6, 2}, std::pair{3, 3}}) {
    korvella::testing::await(boxes::Boxes::lastMessageStates.put("61", LastMessageState{10, "t", "7", stored}));
    // A new container builds its own notifier, so the record comes from the box and not from a
    // state already held in memory.
    provider::Container fresh;
    EXPECT_EQ(fresh.read(lastMessageProvider("61"))->flags, loaded) << stored;
    // The cleaned flags are written back as well, so the next load does not meet the bit again.
    EXPECT_EQ(boxes::Boxes::lastMessageStates.get("61")->flags, loaded);
  }
}

TEST_F(LastMessageTest, AnOlderMessageLeavesTheRecordUnlessItIsTheServersCopyOfThePendingOne) {
  MessageStruct pending = message(500, "61");
  pending.sendStatus = SendStatus::sending;
  lm("61").setMessage(pending);
  EXPECT_EQ(value("61")->flags, LastMessageState::sending);

  MessageStruct older = message(400, "61");
  lm("61").setMessage(older);
  EXPECT_EQ(value("61")->messageId, 500);

  MessageStruct sent = message(450, "61");
  // The nonce names the local id of the pending message. That match lets 450 replace 500 although
  // it is the lower id; without it, 400 above was ignored.
  sent.nonce = 500;
  lm("61").setMessage(sent);
  EXPECT_EQ(value("61")->messageId, 450);
  EXPECT_EQ(value("61")->flags, 0);
  EXPECT_EQ(boxes::Boxes::lastMessageStates.get("61"), value("61"));
}

// Under a send's gate the record shows at once and its box write waits for the held start: a rebuild meanwhile
// reads the record, the latest record is the one written, and a removal meanwhile is not undone.
TEST_F(LastMessageTest, UnderASendGateTheBoxWriteWaitsForTheHeldStartAndKeepsTheLatestRecord) {
  std::vector<std::function<void()>> held;
  const auto gated = [&](const std::function<void()>& change) {
    // The gate lives only as long as change runs. What it hands over is kept in held, so the test
    // decides when the start happens.
    SendRequestGate gate([&](std::function<void()> start) { held.push_back(std::move(start)); });
    change();
  };
  gated([&] { lm("61").setMessage(message(500, "61")); });
  EXPECT_EQ(value("61")->messageId, 500);
  EXPECT_FALSE(boxes::Boxes::lastMessageStates.containsKey("61"));
  {
    provider::Container fresh;
    EXPECT_EQ(fresh.read(lastMessageProvider("61")), value("61")) << "a rebuild reads the held record";
  }
  lm("61").setMessage(message(600, "61"));
  ASSERT_EQ(held.size(), 1u);
  // held is emptied before the start runs, so the size checked after the second gated message
  // counts that message alone.
  std::exchange(held, {})[0]();
  EXPECT_EQ(value("61")->messageId, 600);
  EXPECT_EQ(boxes::Boxes::lastMessageStates.get("61"), value("61"));

  gated([&] { lm("61").setMessage(message(700, "61")); });
  lm("61").remove();
  ASSERT_EQ(held.size(), 1u);
  // The start held for 700 runs after the removal. It must find no record to write, or the removed
  // conversation would come back from the box.
  held[0]();
  EXPECT_FALSE(boxes::Boxes::lastMessageStates.containsKey("61"));
}

TEST_F(LastMessageTest, ACommunityChannelGetsOnlyItsLastMessageId) {
  useCommunityChannels();
  // No id is passed, so this only marks the channel complete. An incomplete channel would refuse
  // 700, and the last expectation would fail.
  LastMessageId::setCompleted("9001");
  lm("9001").setMessage(message(700, "9001"));
  EXPECT_EQ(value("9001"), std::nullopt);
  EXPECT_FALSE(boxes::Boxes::lastMessageStates.containsKey("9001"));
  EXPECT_EQ(LastMessageId::get("9001"), 700);
}

TEST_F(LastMessageTest, PreviewTextsOfGroupAndOneToOneConversations) {
  struct Case {
    const char* channel;
    MessageType type;
    std::string text;
  };
  // The author prefix belongs to group text alone: 62 shows "@{@7}: hello", but a join message
  // there and text in 61 show the bare content. Channel 99 has no record and gets the group
  // wording for a call.
  const Case cases[] = {
      {"62", MessageType::text, "@{@7}: hello"},
      {"62", MessageType::groupJoin, "hello"},
      {"62", MessageType::call, "[Group Voice Call]"},
      {"61", MessageType::call, "[voice call]"},
      {"61", MessageType::text, "hello"},
      {"99", MessageType::awsCall, "[Group Voice Call]"},  // no conversation record
  };
  int64_t id = 1000;
  for (const auto& c : cases) {
    // The ids must rise from case to case, because a record ignores a message older than the one
    // it holds.
    lm(c.channel).setMessage(message(++id, c.channel, c.type));
    EXPECT_EQ(value(c.channel)->text, c.text) << c.channel << " " << int(c.type);
  }
  MessageStruct recalled = message(++id, "62", MessageType::call);
  recalled.retractId = "7";
  lm("62").setMessage(recalled);
  EXPECT_EQ(value("62")->text, "hello") << "a recalled call keeps the rendering";
}

TEST_F(LastMessageTest, HiddenContentIsShownOnlyToItsAuthor) {
  MessageStruct m = message(10, "61");
  // A duration without a destruct time is a message not yet revealed, which sets the
  // unrevealedDestruct flag.
  m.destructDuration = std::chrono::seconds(30);
  lm("61").setMessage(m);
  EXPECT_EQ(value("61")->flags, LastMessageState::unrevealedDestruct);
  EXPECT_EQ(displayText(*value("61")), QStringLiteral("[Hidden Content]"));
  // Here the author is 42, the signed-in user, so the text shows although a flag is set.
  EXPECT_EQ(displayText(LastMessageState{10, "hello", "42", 2}), QStringLiteral("hello"));
  lm("61").revealSelfDestructMessageIfMatches(10);
  EXPECT_EQ(displayText(*value("61")), QStringLiteral("hello"));
}

TEST_F(LastMessageTest, ADeletedNewestMessageFromTheCatchUpFallsBackToThePreviousOne) {
  auto& dao = db::currentDatabase().messageDao();
  MessageStruct previous = message(800, "61");
  previous.content = "the one before";
  // Only 800 is put in the database. Message 900 exists just as the record, so once it is found
  // deleted the newest stored row is 800.
  run([&] { return dao.insertMessage(previous, {}); });
  lm("61").setMessage(message(900, "61"));
  MessageStruct deleted = message(900, "61");
  deleted.deleted = "7";
  run([&] { return lm("61").setOnOffline(std::make_shared<MessageStruct>(deleted)); });
  EXPECT_EQ(value("61")->messageId, 800);
  EXPECT_EQ(value("61")->text, "the one before");

  lm("61").setMessage(message(950, "61"));
  // 920 is deleted but the record names 950, so there is nothing to fall back from. Comparing the
  // ids keeps a late deletion from pushing the record backwards.
  MessageStruct otherDeleted = message(920, "61");
  otherDeleted.deleted = "7";
  run([&] { return lm("61").setOnOffline(std::make_shared<MessageStruct>(otherDeleted)); });
  EXPECT_EQ(value("61")->messageId, 950) << "the record already names another message";
}

}  // namespace
}  // namespace korvella::bl
