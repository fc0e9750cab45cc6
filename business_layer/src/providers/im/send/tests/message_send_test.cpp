// Sending over the loopback service and a real encrypted database: statuses
// over (test-driven) time, the stored row, the request body, and the server
// copy arriving before or after the answer.
#include <atomic>
#include <chrono>
#include <future>

#include "business_layer/src/native/crypto_engine.h"
#include "business_layer/src/native/encryption_message.h"
#include "business_layer/src/native/tests/native_test_support.h"
#include "business_layer/src/providers/conversation_keys.h"
#include "business_layer/src/providers/im/send/message_operations.h"
#include "business_layer/src/providers/im/send/tests/send_test_support.h"
#include "business_layer/src/providers/user/users_store.h"

namespace korvella::bl {
namespace {

using namespace testing;

// Holds the database's worker inside a job until opened; after 10 s it lets go, so that a send waiting on the
// database fails the test instead of hanging it.
struct WorkerHold {
  std::promise<void> release;
  // Initialised from release, so it must be declared after it. A shared future can be copied into
  // the job, which then needs no pointer to this struct.
  std::shared_future<void> released = release.get_future().share();
  // Shared with the job, because the job may still be finishing when the struct is destroyed.
  std::shared_ptr<std::atomic<bool>> passed = std::make_shared<std::atomic<bool>>(false);
  // Lets a caller that runs once per message post the job only the first time.
  bool posted = false;
  // Setting a promise twice throws; this flag makes open() harmless when the destructor calls it
  // again.
  bool opened = false;
  void post() {
    posted = true;
    db::currentDatabase().sql().post(
        [f = released, p = passed](db::Connection&) {
          // Occupies the worker, so work queued after this job waits until open() or the time
          // limit.
          f.wait_for(std::chrono::seconds(10));
          *p = true;
        },
        "holding the worker");
  }
  void open() {
    if (!opened) release.set_value();
    opened = true;
  }
  // Frees the worker also when a failed ASSERT leaves the test early.
  ~WorkerHold() { open(); }
};

// The nonce is the message's local id written as a decimal string, so this gives the key under
// which the pending row was stored.
int64_t nonceOf(const fake::Json& body) { return std::stoll(body["nonce"].get<std::string>()); }

// The socket's copy of a message can overtake the answer to its request. In both orders the
// pending object must be confirmed exactly once, moved from its local id to the service's id, and
// left with one row.
TEST_F(SendTest, AnswerAndSocketCopyInEitherOrderLeaveOneEntryAndOneRow) {
  for (const bool copyFirst : {true, false}) {
    SCOPED_TRACE(copyFirst ? "socket copy first" : "answer first");
    // When set, the service holds its copies back until deliverHeldMessageCopies() is called
    // below.
    fx.state.messageCopyAfterAnswer = !copyFirst;
    claimed.clear();
    fx.clearLog();
    auto task = sendMessage(container(), kDm, "hello");
    ASSERT_EQ(list().size(), copyFirst ? 1u : list().size());
    // The window is ordered by id and a pending message gets the highest, so the last entry is the
    // one just made. It is there before the task is awaited.
    const MessagePtr shown = list().rbegin()->second;
    const int64_t localId = shown->messageId;
    EXPECT_EQ(shown->sendStatus, SendStatus::sendingWithoutLoading);
    const MessagePtr sent = await(std::move(task));
    fx.state.deliverHeldMessageCopies();
    settle();

    EXPECT_EQ(sent.get(), shown.get()) << "the pending object is changed in place";
    ASSERT_EQ(claimed.size(), 1u);
    EXPECT_EQ(claimed[0].get(), shown.get());
    EXPECT_EQ(sent->sendStatus, SendStatus::sent);
    // From here the object is known only by the service's id; the window and the table must both
    // have dropped the local one.
    EXPECT_NE(sent->messageId, localId);
    EXPECT_FALSE(list().count(localId));
    EXPECT_EQ(list().at(sent->messageId).get(), shown.get());
    EXPECT_EQ(row(localId), nullptr);
    const auto stored = row(sent->messageId);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->sendStatus, SendStatus::sent);
    EXPECT_EQ(stored->content, "hello");

    const auto body = bodies();
    ASSERT_EQ(body.size(), 1u);
    // The nonce repeats the local id, which lets a copy from the socket be matched to its pending
    // entry before the answer has named the new id.
    EXPECT_EQ(body[0].dump(), fake::Json({{"type", 0},
                                          {"content", "hello"},
                                          {"nonce", std::to_string(localId)},
                                          {"mentions", fake::Json::array()},
                                          {"mention_roles", fake::Json::array()},
                                          {"flags", 0}})
                                  .dump());
  }
  // Both passes share one window, and each leaves one message: 1 + 1 = 2.
  EXPECT_EQ(list().size(), 2u);
}

// The limit itself is accepted. The second text is 4999 letters and one emoji: 5000 code points,
// but 4999 + 2 = 5001 units, so it is refused, which tells the two ways of counting apart.
TEST_F(SendTest, ContentLimitIsCountedInUtf16Units) {
  EXPECT_EQ(send(std::string(5000, 'a'))->sendStatus, SendStatus::sent);
  fx.clearLog();
  // An over-long text must fail before a pending entry is made, so the size may not change.
  const size_t before = list().size();
  try {
    send(std::string(4999, 'a') + "\xF0\x9F\x98\x80");  // an emoji is two units
    FAIL() << "no exception";
  } catch (const MessageContentOverLimitException& e) {
    EXPECT_EQ(e.length, 5001);
    EXPECT_EQ(e.limit, 5000);
    EXPECT_STREQ(e.what(), "MessageContentOverLimitException: type=text, length=5001, limit=5000");
  }
  EXPECT_EQ(list().size(), before);
  EXPECT_TRUE(bodies().empty());
}

TEST_F(SendTest, ReplyTargetIsTakenOnlyWithoutAQuote) {
  const auto first = send("first");
  // The target is a pair of author and message id; only the id appears in the request.
  store().mutableCurrent().replyingMessage = std::pair<std::string, int64_t>{"7", first->messageId};
  fx.clearLog();
  send("quoted explicitly", SendMessageArgs{.quote = 5});
  EXPECT_TRUE(store().current().replyingMessage) << "an explicit quote leaves the target";
  // A send without its own quote uses the target and clears it, so the next message is not a reply
  // by accident.
  send("answers the target");
  EXPECT_FALSE(store().current().replyingMessage);
  const auto body = bodies();
  ASSERT_EQ(body.size(), 2u);
  EXPECT_EQ(body[0]["reference"], fake::Json({{"message_id", "5"}}));
  EXPECT_EQ(body[1]["reference"], fake::Json({{"message_id", std::to_string(first->messageId)}}));
}

// A list beside the window then changes one row, not the whole window, for the pending entry.
TEST_F(SendTest, APendingEntryWithoutAReplyTargetIsTheOneChangeTheWindowTells) {
  send("first");
  // Marks the point from which changes are asked for, leaving out those made by the first send.
  const uint64_t seen = store().current().changes.revision;
  auto task = sendMessage(container(), kDm, "second");
  const auto ids = store().current().changes.since(seen);
  ASSERT_TRUE(ids) << "the window was written without saying what moved";
  ASSERT_EQ(ids->size(), 1u);
  EXPECT_EQ(list().at(ids->front())->content, "second");
  // Finishes the started send, so that nothing is still running when the test ends.
  await(std::move(task));
}

TEST_F(SendTest, FlagsFromRichTextAndTheLinkPreviewPermission) {
  // A conversation grants everything; a channel that is not held grants nothing.
  EXPECT_EQ(getFlags(kDm, false), 0);
  // The two parts add up: rich text gives 8 and the missing link preview permission gives 2, so a
  // rich text in a channel that is not held gets 8 + 2 = 10.
  EXPECT_EQ(getFlags(kDm, true), 8);
  EXPECT_EQ(getFlags("123456", false), 2);
  EXPECT_EQ(getFlags("123456", true), 10);
  send("x", SendMessageArgs{.messageFlag = 16});
  EXPECT_EQ(bodies().back()["flags"], 16);
}

// The sent time is told by timers that the test moves by hand. Nothing awaits the task meanwhile,
// so no answer can end the pending state early.
TEST_F(SendTest, SendingShowsAfterOneSecondForTextAndThreeForAudio) {
  struct Row {
    MessageType type;
    SendStatus afterTwoSeconds;
  };
  for (const Row& r :
       {Row{MessageType::text, SendStatus::sending}, Row{MessageType::audio, SendStatus::sendingWithoutLoading}}) {
    auto task = sendMessage(container(), kDm, "a", SendMessageArgs{.messageType = r.type});
    const MessagePtr shown = list().rbegin()->second;
    timers.advance(std::chrono::milliseconds(999));
    EXPECT_EQ(shown->sendStatus, SendStatus::sendingWithoutLoading);
    const uint64_t seen = store().current().changes.revision;
    // 999 + 1001 = 2000 ms in total, which is past the one second for text and short of the three
    // for audio.
    timers.advance(std::chrono::milliseconds(1001));
    EXPECT_EQ(shown->sendStatus, r.afterTwoSeconds);
    if (r.afterTwoSeconds == SendStatus::sending)
      EXPECT_EQ(store().current().changes.since(seen), std::vector<int64_t>{shown->messageId})
          << "the status changed in place is told as that message's change";
    await(std::move(task));
    // Now 5 seconds have passed, beyond both delays; a timer that fires after the answer must not
    // turn a sent message back to sending.
    timers.advance(std::chrono::seconds(3));
    EXPECT_EQ(shown->sendStatus, SendStatus::sent) << "a late timer finds the message sent";
  }
}

// A refused send returns its failed message instead of throwing. Code 1119 marks the peer's
// account as deleted, while code 1010 adds a local notice with the service's text.
TEST_F(SendTest, RefusalsMarkTheRecipientDeletedOrAddANotice) {
  models::UserStruct peer;
  peer.userId = "7";
  peer.username = "peer";
  // The peer must be held first, as there would otherwise be no user to read the deleted mark
  // from.
  container().notifier(userProvider("7")).insertUser(peer);

  fx.answer("MessageApi.sendMessage", fake::Answer::fail(1119, "account gone"));
  auto failed = send("to nobody");
  EXPECT_EQ(failed->sendStatus, SendStatus::failed);
  EXPECT_TRUE(container().read(userProvider("7"))->accountDeleted);
  EXPECT_EQ(list().size(), 1u) << "no notice for a deleted recipient";

  fx.answer("MessageApi.sendMessage", fake::Answer::fail(1010, "you are muted"));
  failed = send("muted");
  EXPECT_EQ(failed->sendStatus, SendStatus::failed);
  // The first failed message, the second one and its notice make three.
  ASSERT_EQ(list().size(), 3u);
  const auto notice = list().rbegin()->second;
  // The window sorts by id, so the notice needs a higher one to appear below the message it
  // explains.
  EXPECT_GT(notice->messageId, failed->messageId);
  EXPECT_EQ(notice->author, "1");
  EXPECT_EQ(notice->content, "you are muted");
  EXPECT_EQ(notice->sendStatus, SendStatus::sent);
  // The notice lives in the window only and is not written to the table.
  EXPECT_EQ(row(notice->messageId), nullptr);
  settle();
  const auto stored = row(failed->messageId);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->sendStatus, SendStatus::failed);
}

// The service stored the message, but its answer was lost. The copy with the same nonce already
// proved the send, so the later connection error must not mark it failed.
TEST_F(SendTest, ATransportErrorAfterTheSocketCopyStaysSent) {
  fx.answer("MessageApi.sendMessage", [this](const fake::Request& r) {
    const auto body = r.json();
    fake::Json m{{"message_id", "777000"},     {"channel_id", kDm}, {"author", {{"user_id", "42"}}},
                 {"content", body["content"]}, {"type", 0},         {"nonce", body["nonce"]}};
    // Delivered inside the handler, so the copy arrives before the connection is dropped.
    fx.state.onMessageSent(m);
    fake::Answer dropped;
    dropped.dropConnection = true;
    return dropped;
  });
  const auto sent = send("kept");
  EXPECT_EQ(sent->sendStatus, SendStatus::sent);
  EXPECT_EQ(sent->messageId, 777000);
  ASSERT_TRUE(row(777000));
  EXPECT_EQ(row(777000)->sendStatus, SendStatus::sent);
}

// A retry reuses the failed message's place: same time, same nonce, and a row that is replaced,
// not added to.
TEST_F(SendTest, AnInterruptedSendLeavesAFailedRowThatARetryReplacesInPlace) {
  fake::Answer dropped;
  dropped.dropConnection = true;
  fx.answer("MessageApi.sendMessage", dropped);
  const auto failed = send("again");
  const int64_t localId = failed->messageId;
  // Taken before the retry to show that resending does not move the message in time.
  const QDateTime time = failed->time;
  EXPECT_EQ(failed->sendStatus, SendStatus::failed);
  settle();
  ASSERT_TRUE(row(localId));
  EXPECT_EQ(row(localId)->sendStatus, SendStatus::failed);

  fx.clearScriptedAnswers();
  await(retryMessage(container(), kDm, localId));
  settle();
  ASSERT_EQ(list().size(), 1u);
  const auto resent = list().begin()->second;
  EXPECT_EQ(resent->sendStatus, SendStatus::sent);
  EXPECT_EQ(resent->time, time);
  EXPECT_EQ(row(localId), nullptr);
  EXPECT_TRUE(row(resent->messageId));
  // Reads the whole conversation, since a second row under some other id would escape the lookups
  // by id above.
  const auto timeline = run([] { return db::currentDatabase().messageDao().getMessages(kDm, std::nullopt); });
  EXPECT_EQ(timeline.size(), 1u) << "the retry wrote no second row";
  const auto body = bodies();
  ASSERT_GE(body.size(), 2u);
  // With an unchanged nonce both attempts can be recognised as the same message.
  EXPECT_EQ(body.front()["nonce"], body.back()["nonce"]) << "the retry carries the same nonce";
}

// Without a stored secret the send fails before any request, so the text never leaves in plain
// form. With one, the request carries an envelope that decrypts to the text.
TEST_F(SendTest, EncryptedConversationsNeedTheSecretAndSendTheEnvelope) {
  // A static initialiser, so the native library is loaded once per process even if the test is
  // repeated.
  static const bool loaded = [] {
    native::testing::initWith("KORVELLA_NATIVE_LIB_DIR");
    return true;
  }();
  ASSERT_TRUE(loaded);
  fx.state.dms["73"] = fake::Json{{"channel_id", "73"}, {"recipient_id", "7"}, {"type", 4}};
  conversation("73", ChannelType::crypto);
  fx.clearLog();
  EXPECT_EQ(send("secret words", {}, "73")->sendStatus, SendStatus::failed);
  EXPECT_TRUE(bodies("/v2/channels/73/messages").empty());

  const std::string secret = "NDg2Oja7YbWlBFF9GAX0XTH6KCizNQU2GORgBNJ7XTo5LTXmHAB5JeZ3GLp=";
  // Saved for channel 73 only, which is the one thing that differs between the failed send and the
  // next.
  run([&] { return saveCryptoChatSecret("73", secret); });
  const auto sent = send("secret words", SendMessageArgs{.messageType = MessageType::richText}, "73");
  EXPECT_EQ(sent->sendStatus, SendStatus::sent);
  // The sender's own window keeps the readable text; only the request body is encrypted.
  EXPECT_EQ(sent->content, "secret words");
  const auto body = bodies("/v2/channels/73/messages");
  ASSERT_EQ(body.size(), 1u);
  // The outer type is 0 although a rich text was sent; the decrypted envelope below holds the text
  // together with the number 7.
  EXPECT_EQ(body[0]["type"], 0);
  const auto plain = decryptMsgContent("73", body[0]["content"].get<std::string>());
  ASSERT_TRUE(plain);
  EXPECT_EQ(*plain, (EncryptionMessage{"secret words", 7}));
}

// The second send starts before the first has an answer, so its id must take the pending entry
// into account, or the two would share one key in the window.
TEST_F(SendTest, SendsStartedTogetherKeepDistinctIds) {
  auto a = sendMessage(container(), kDm, "one");
  auto b = sendMessage(container(), kDm, "two");
  EXPECT_EQ(list().size(), 2u);
  const auto first = await(std::move(a));
  const auto second = await(std::move(b));
  EXPECT_NE(first->messageId, second->messageId);
  const auto body = bodies();
  ASSERT_EQ(body.size(), 2u);
  EXPECT_NE(body[0]["nonce"], body[1]["nonce"]);
}

// Records the content of each message request as it starts.
struct StartedSends : dal::Interceptor {
  std::shared_ptr<std::vector<std::string>> started = std::make_shared<std::vector<std::string>>();
  QCoro::Task<void> onRequest(dal::RequestOptions& options, dal::HttpClient&) override {
    // Other requests are passed over, as their bodies need not have a content field.
    if (options.path.endsWith(QLatin1String("/messages")))
      started->push_back(fake::Json::parse(options.body.render().toStdString())["content"].get<std::string>());
    // Returns without touching the options, so the request goes on unchanged.
    co_return;
  }
};

// The caller (a key press) returns with the pending rows in the window and no request started yet; the requests
// then start in the order the sends were made.
TEST_F(SendTest, RequestsStartAfterTheSendingCallReturnsInTheOrderOfTheSends) {
  auto recorder = std::make_shared<StartedSends>();
  fx.main()->addInterceptor(recorder);
  auto a = sendMessage(container(), kDm, "one");
  auto b = sendMessage(container(), kDm, "two");
  auto c = sendMessage(container(), kDm, "three");
  EXPECT_EQ(list().size(), 3u);
  // Three entries are visible, yet no request has reached the interceptor: starting them is left
  // to the event loop.
  EXPECT_TRUE(recorder->started->empty());
  for (auto* task : {&a, &b, &c}) EXPECT_EQ(await(std::move(*task))->sendStatus, SendStatus::sent);
  EXPECT_EQ(*recorder->started, (std::vector<std::string>{"one", "two", "three"}));
}

// A gate holds the requests of the sends made under it until it starts them, even when the gate itself is gone; a
// send made later without one does not overtake them.
TEST_F(SendTest, AGateHoldsItsSendsRequestsUntilItStartsThemAndLaterSendsFollowThem) {
  auto recorder = std::make_shared<StartedSends>();
  fx.main()->addInterceptor(recorder);
  // Receives the start functions that the gates hand over, so the test decides when, or whether,
  // they are called.
  std::vector<std::function<void()>> held;
  // Optional, because the tasks are made inside the gate's scope and awaited after it has closed.
  std::optional<QCoro::Task<models::MessagePtr>> a, b;
  {
    SendRequestGate gate([&](std::function<void()> start) { held.push_back(std::move(start)); });
    a.emplace(sendMessage(container(), kDm, "one"));
    b.emplace(sendMessage(container(), kDm, "two"));
  }
  ASSERT_EQ(held.size(), 2u);
  EXPECT_EQ(list().size(), 2u);
  // Turns the event loop a few times, so that a request posted in spite of the gate would show up
  // in the next check.
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  EXPECT_TRUE(recorder->started->empty());
  // Without a gate: posted as before, and it starts the held ones first.
  auto c = sendMessage(container(), kDm, "three");
  // The test has called none of the held starts, so the first two can finish only because the
  // third send's start releases them ahead of itself.
  for (auto* task : {&*a, &*b, &c}) EXPECT_EQ(await(std::move(*task))->sendStatus, SendStatus::sent);
  EXPECT_EQ(*recorder->started, (std::vector<std::string>{"one", "two", "three"}));
  for (auto& start : held) start();  // late starts find nothing left to start
  EXPECT_EQ(recorder->started->size(), 3u);
}

// What is given to run with the requests goes with the send's held start, in the order given, with no hand-over of
// its own; a gate with no send hands it over once.
TEST_F(SendTest, JobsUnderAGateRunAfterItsHeldStartAndAGateWithoutASendHandsThemOverOnce) {
  // Counts hand-overs by its size, while ran below records the order in which the jobs are run.
  std::vector<std::function<void()>> held;
  std::vector<std::string> ran;
  const auto hold = [&](std::function<void()> start) { held.push_back(std::move(start)); };
  std::optional<QCoro::Task<models::MessagePtr>> a;
  {
    SendRequestGate gate(hold);
    whenSendsStart([&] { ran.push_back("before"); });
    a.emplace(sendMessage(container(), kDm, "one"));
    whenSendsStart([&] { ran.push_back("after"); });
  }
  // The send and the two jobs around it share a single hand-over, and closing the gate adds no
  // other.
  ASSERT_EQ(held.size(), 1u);
  EXPECT_TRUE(ran.empty());
  held[0]();
  // Checked with no event loop turn in between: the held start runs the jobs directly, including
  // the one given before the send.
  EXPECT_EQ(ran, (std::vector<std::string>{"before", "after"}));
  EXPECT_EQ(await(std::move(*a))->sendStatus, SendStatus::sent);
  {
    SendRequestGate gate(hold);
    whenSendsStart([&] { ran.push_back("alone"); });
  }
  // One from the first gate and one from this one, made although no send took place under it.
  ASSERT_EQ(held.size(), 2u);
  held[1]();
  EXPECT_EQ(ran.back(), "alone");
}

TEST_F(SendTest, EphemeralMessagesAreShownAndNeverSent) {
  const auto notice = send("only here", SendMessageArgs{.messageFlag = kFlagEphemeral});
  // With no request there is no answer to move the status on, so it stays at its first value.
  EXPECT_EQ(notice->sendStatus, SendStatus::sendingWithoutLoading);
  EXPECT_TRUE(list().count(notice->messageId));
  EXPECT_TRUE(bodies().empty());
}

// The database worker is blocked from the first delivery on, so both sends must reach the sent
// state while their rows are still queued. Changes made meanwhile must later land on the rows
// under the service's ids.
TEST_F(SendTest, TheSentStateWaitsForNoWriteAndLaterChangesLandOnTheServiceRow) {
  WorkerHold hold;
  std::vector<fake::Json> copies;
  fx.state.onMessageSent = [&](const fake::Json& m) {
    // Posted when the service takes the first message, so that the writes following its answer
    // queue up behind the hold.
    if (!hold.posted) hold.post();
    copies.push_back(m);
  };
  const MessagePtr first = send("first");
  const MessagePtr second = send("second");
  // False means that the holding job has not ended, so neither send can have waited for work
  // queued behind it.
  EXPECT_FALSE(*hold.passed) << "a sent state waited for the database";
  EXPECT_EQ(first->sendStatus, SendStatus::sent);
  EXPECT_EQ(second->sendStatus, SendStatus::sent);
  const auto body = bodies();
  ASSERT_EQ(body.size(), 2u);
  ASSERT_EQ(copies.size(), 2u);
  // The first message's row is not yet stored under its new id, so the next local id has to reckon
  // with the queued one as well.
  EXPECT_GT(nonceOf(body[1]), first->messageId) << "a send behind a queued row sorts after that message";

  // Before the rows are written: the socket's copy of the first, a recall of it and an edit of the second.
  const auto copy = models::GetMessageResult::fromJson(copies[0]).toMessageData().message;
  EXPECT_EQ(confirmSentMessageFromWs(kDm, *copy).get(), first.get());
  recallMessage(container(), kDm, first->messageId, "42");
  // Started but not awaited, because its write cannot finish while the worker is held.
  auto editing = editMessage(container(), kDm, "second, edited", std::to_string(second->messageId));
  // Must come before the await, which would otherwise sit until the hold's time limit runs out.
  hold.open();
  await(std::move(editing));

  EXPECT_EQ(row(nonceOf(body[0])), nullptr);
  EXPECT_EQ(row(nonceOf(body[1])), nullptr);
  const auto recalled = row(first->messageId);
  ASSERT_TRUE(recalled);
  EXPECT_EQ(recalled->retractId, "42");
  EXPECT_EQ(recalled->sendStatus, SendStatus::sent);
  const auto edited = row(second->messageId);
  ASSERT_TRUE(edited);
  EXPECT_EQ(edited->content, "second, edited");
  EXPECT_TRUE(edited->isEdited);
  EXPECT_EQ(edited->sendStatus, SendStatus::sent);
}

// The trigger refuses rows with send_status 2, so the first write of the pending row passes and
// only the later one as sent fails. That failure must not undo a send the service has accepted.
TEST_F(SendTest, ARefusedWriteOfTheRekeyedRowLeavesTheMessageSentAndItsFailedRow) {
  run([] {
    return db::currentDatabase().sql().exec(
        "CREATE TEMP TRIGGER refuse_sent BEFORE INSERT ON messages WHEN NEW.send_status = 2 "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
  });
  const MessagePtr kept = send("kept");
  EXPECT_EQ(kept->sendStatus, SendStatus::sent);
  EXPECT_EQ(list().at(kept->messageId).get(), kept.get());
  const auto body = bodies();
  ASSERT_EQ(body.size(), 1u);
  // The service's copy clears this row by its nonce when the channel's failed sends are reconciled.
  const auto left = row(nonceOf(body[0]));
  // The refused write left the earlier row in place under its local id, still stored as failed, so
  // nothing was lost between removing the one and adding the other.
  ASSERT_TRUE(left);
  EXPECT_EQ(left->sendStatus, SendStatus::failed);
  EXPECT_EQ(row(kept->messageId), nullptr);

  // With the trigger gone a new send is stored as usual, which shows that the failed write did not
  // block the ones after it.
  run([] { return db::currentDatabase().sql().exec("DROP TRIGGER refuse_sent"); });
  const MessagePtr next = send("stored");
  const auto stored = row(next->messageId);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->sendStatus, SendStatus::sent);
}

}  // namespace
}  // namespace korvella::bl
