// Answering call messages and re-sending pending self-destruct receipts over
// the loopback service.
#include "business_layer/src/providers/im/send/call_messages.h"

#include "boxes/src/boxes.h"
#include "business_layer/src/providers/im/send/tests/send_test_support.h"

namespace korvella::bl {
namespace {

using namespace testing;

// Every case begins from a call message known to both the window and the fake service, since
// answering needs the one and updates the other.
class CallMessageTest : public SendTest {
 protected:
  // A call message from `author` in the window and on the service.
  MessagePtr callFrom(const std::string& author, int64_t id, bool answered = false) {
    // The service and the window are filled from this same JSON, so both agree on id, author and
    // call state before a test acts.
    fake::Json m{{"message_id", std::to_string(id)},
                 {"channel_id", kDm},
                 {"author", {{"user_id", author}}},
                 {"content", ""},
                 {"type", 6}};
    // Only an answered call carries this object; the "100" lets a test see that an existing start
    // time is not overwritten.
    if (answered) m["call"] = fake::Json{{"started_at", "100"}};
    fx.state.messages[std::to_string(id)] = m;
    auto message = models::GetMessageResult::fromJson(m).toMessageData().message;
    store().mutableCurrent().list[id] = message;
    return message;
  }
  int onCalls(int64_t id) {
    // The path spells out channel 70, so the count holds only while kDm is that channel.
    return int(requestsTo(QStringLiteral("/v1/channels/70/messages/%1/on-call").arg(id)).size());
  }
};

// Call 500 is from the other user and unanswered, 501 is one's own, and 502 is from the other user
// but already answered. Only 500 may lead to a request.
TEST_F(CallMessageTest, OnlyTheCalleeAsksInAOneToOneCall) {
  callFrom("7", 500);
  callFrom("42", 501);
  callFrom("7", 502, true);
  int notified = 0;
  auto sub = container().listen(messagesProvider(kDm), [&](const auto*, const auto&) { ++notified; });

  await(sendOnCall(container(), kDm, "500"));
  EXPECT_EQ(onCalls(500), 1);
  // A fatal check, because the next line dereferences callData.
  ASSERT_TRUE(list().at(500)->callData);
  EXPECT_FALSE(list().at(500)->callData->startedAt.value_or("").empty());

  await(sendOnCall(container(), kDm, "501"));
  EXPECT_EQ(onCalls(501), 0) << "one's own outgoing call";

  // Calls 500 and 501 may have notified already; from zero, the final count of 1 belongs to 502
  // alone.
  notified = 0;
  await(sendOnCall(container(), kDm, "502"));
  EXPECT_EQ(onCalls(502), 0);
  EXPECT_EQ(list().at(502)->callData->startedAt, "100");
  EXPECT_EQ(notified, 1);
}

TEST_F(CallMessageTest, ARefusedAnswerChangesNothing) {
  // The pointer is kept so that the check at the end is about identity: a refusal must leave this
  // very object in the window, not an equal copy.
  const auto before = callFrom("7", 500);
  fx.answer("MessageApi.onCall", fake::Answer::fail(1001, "no call"));
  EXPECT_THROW(await(sendOnCall(container(), kDm, "500")), dal::HttpBusinessError);
  EXPECT_EQ(list().at(500).get(), before.get());
}

// A refusal in the middle of the list neither throws nor stops the rest: 601 and 603 are sent and
// dropped from the box, while 602 stays for another attempt.
TEST_F(CallMessageTest, PendingReceiptsThatFailStay) {
  for (const char* key : {"601", "602", "603"})
    run([key] {
      return boxes::Boxes::pendingDestructReads.put(key, boxes::PendingDestructRead{kDm, std::chrono::seconds(30)});
    });
  fx.answer("MessageApi.read", [](const fake::Request& r) {
    // The answer is chosen by the first id in the body, which works because each receipt goes in a
    // request of its own.
    return r.json()["message_ids"][0] == "602" ? fake::Answer::fail(1001, "later") : fake::Answer::ok();
  });
  await(retryPendingDestructReads());
  EXPECT_EQ(boxes::Boxes::pendingDestructReads.keys(), std::vector<std::string>{"602"});
  const auto reads = requestsTo(QStringLiteral("/v1/messages/already_read"));
  ASSERT_EQ(reads.size(), 3u);
  // The stored duration of 30 seconds travels as the plain number 30.
  EXPECT_EQ(reads[0].json()["ttl"], 30);
}

}  // namespace
}  // namespace korvella::bl
