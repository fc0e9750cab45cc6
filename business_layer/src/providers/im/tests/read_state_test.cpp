// Read state per channel and its sync to the loopback service, with the
// debounce and the retry driven by the test.
#include "business_layer/src/providers/im/tests/im_test_support.h"
#include "tools/testing/log_capture.h"

namespace korvella::bl {
namespace {

using namespace std::chrono_literals;
using korvella::testing::run;
using models::ReadStateStruct;
using testing::ImTest;
using testing::settle;

const QString kRead = QStringLiteral("/v2/messages/read");

// Two clocks run in these tests: timers.advance() moves the debounce and retry timers by hand,
// while waitForSyncs() and settle() let the loopback traffic run in real time. A test of a delayed
// sync needs both, first the advance and then the wait.
class ReadStateTest : public ImTest {
 protected:
  void SetUp() override {
    ImTest::SetUp();
    useCommunityChannels();
    // Seeded before a test first reads the provider, so channel 9001 starts at position 300.
    LastMessageId::setCompleted("9001", 300);
  }
  ReadState& rs(const std::string& id) { return container().notifier(readStateProvider(id)); }
  const ReadStateStruct& value(const std::string& id) { return container().read(readStateProvider(id)); }
  // The "list" bodies of the read syncs received so far.
  std::vector<fake::Json> syncs() const {
    // One entry stands for one request and is itself an array of channels, so size() counts
    // requests, not channels.
    std::vector<fake::Json> out;
    for (const auto& r : requestsTo(kRead)) out.push_back(r.json()["list"]);
    return out;
  }
  // Returns as soon as n requests are in, so more may still follow. Tests that need an exact
  // number call settle() and then compare the size.
  bool waitForSyncs(size_t n) {
    return QTest::qWaitFor([&] { return syncs().size() >= n; }, 5000);
  }
};

TEST_F(ReadStateTest, ANewRecordStartsAtTheLastMessageIdAndIsStored) {
  EXPECT_EQ(value("9001").lastMessageId, 300);
  EXPECT_EQ(value("9001").count, 0);
  EXPECT_EQ(value("9001").id, "9001");
  // Reading the value was enough to write the record to the box.
  EXPECT_EQ(boxes::Boxes::readState.get("9001"), value("9001"));
  EXPECT_EQ(value("555").lastMessageId, 0) << "no last-message id";
}

TEST_F(ReadStateTest, OnlyAHigherReadIdMovesThePositionAndCountZeroClearsMentions) {
  rs("9001").increaseCount({.count = 3, .atMessageIds = {310, 320, 330}, .firstUnreadId = 310, .force = true});
  rs("9001").setReadState({.readId = 200, .synced = true});
  EXPECT_EQ(value("9001").lastMessageId, 300);
  EXPECT_EQ(value("9001").syncedId, std::nullopt) << "a lower read id sets nothing, even synced";

  // Mentions up to and including the read id go: 310 and 320 are dropped, 330 stays. The first
  // unread id remains 310 although the position has passed it.
  rs("9001").setReadState({.readId = 320, .synced = true});
  EXPECT_EQ(value("9001").lastMessageId, 320);
  EXPECT_EQ(value("9001").syncedId, 320);
  EXPECT_EQ(value("9001").atMessageIds, (std::set<int64_t>{330}));
  EXPECT_EQ(value("9001").firstUnreadId, 310);

  rs("9001").setReadState({.count = 0});
  EXPECT_EQ(value("9001").count, 3) << "a count alone is dropped once the position is synced";

  // This channel has no synced position, so here a count of 0 is accepted and clears the mentions
  // and the first unread id with it.
  rs("9002").increaseCount({.count = 2, .atMessageIds = {10, 20}, .firstUnreadId = 10, .force = true});
  rs("9002").setReadState({.count = 0});
  EXPECT_EQ(value("9002").count, 0);
  EXPECT_TRUE(value("9002").atMessageIds.empty());
  EXPECT_EQ(value("9002").firstUnreadId, std::nullopt);
  EXPECT_EQ(boxes::Boxes::readState.get("9002"), value("9002"));
}

TEST_F(ReadStateTest, ReducingByReadMessagesChangesOnlyTheMentions) {
  rs("9001").increaseCount({.count = 2, .atMessageIds = {250, 350}});
  // Both ids lie below the starting position 300: mention 250 is removed, but the count stays 2.
  rs("9001").reduceUnreadIfNeeded({250, 280});
  EXPECT_EQ(value("9001").count, 2);
  EXPECT_EQ(value("9001").atMessageIds, (std::set<int64_t>{350}));
  // Three ids above the position meet a count of 2, so the result stops at 0 instead of reaching
  // -1.
  rs("9001").reduceUnreadIfNeeded({350, 360, 370});
  EXPECT_EQ(value("9001").count, 0) << "never below zero";
  EXPECT_TRUE(value("9001").atMessageIds.empty());
}

TEST_F(ReadStateTest, CommunityMovesWithinTwoSecondsGoInOneRequestEachChannelOnce) {
  // Ten moves 150 ms apart take 1.5 s in total. Odd steps go to 9001 and end at 1009, even ones go
  // to 9002 and end at 1010; only these last positions may appear in the request.
  for (int i = 1; i <= 10; ++i) {
    const std::string id = i % 2 ? "9001" : "9002";
    rs(id).setReadState({.readId = 1000 + i, .immediateSync = true});
    timers.advance(150ms);
  }
  // Gives a request sent too early the time to arrive, otherwise the empty check would prove
  // nothing.
  settle();
  EXPECT_TRUE(syncs().empty()) << "still inside the quiet period";
  timers.advance(2s);
  ASSERT_TRUE(waitForSyncs(1));
  settle();
  ASSERT_EQ(syncs().size(), 1u);
  EXPECT_EQ(syncs()[0], fake::Json::parse(R"([
    {"last_message_id":"1009","count":0,"id":"9001","community_id":"500"},
    {"last_message_id":"1010","count":0,"id":"9002","community_id":"500"}])"));
  EXPECT_EQ(value("9001").syncedId, 1009);
  EXPECT_EQ(value("9002").syncedId, 1010);
}

TEST_F(ReadStateTest, ADirectMessageGoesAtOnceAndTheSamePositionInFlightIsNotSentTwice) {
  // The delay keeps the first request unanswered. Until the answer comes syncedId is not yet 500,
  // so the second ask has to be stopped by what is in flight, not by the synced position.
  fx.answer("UserApi.setReadState", [](const fake::Request&) {
    auto a = fake::Answer::ok();
    a.delay = 200ms;
    return a;
  });
  // The timers are never advanced in this test: a direct message does not wait for the quiet
  // period.
  rs("77").setReadState({.readId = 500, .immediateSync = true});
  rs("77").setReadState({.immediateSync = true});  // same position, first send in flight
  ASSERT_TRUE(waitForSyncs(1));
  EXPECT_TRUE(QTest::qWaitFor([&] { return value("77").syncedId == 500; }, 10000));
  settle();
  ASSERT_EQ(syncs().size(), 1u);
  EXPECT_EQ(syncs()[0], fake::Json::parse(R"([{"last_message_id":"500","count":0,"id":"77"}])"));
  rs("77").setReadState({.immediateSync = true});
  settle();
  EXPECT_EQ(syncs().size(), 1u) << "position equals the synced one";
}

TEST_F(ReadStateTest, ARefusedDirectMessageSyncIsNotRecordedAndGoesAgainOnTheNextAsk) {
  fx.answer("UserApi.setReadState", fake::Answer::fail(1500, "busy"));
  korvella::testing::LogCapture log;
  rs("77").setReadState({.readId = 500, .immediateSync = true});
  ASSERT_TRUE(waitForSyncs(1));
  // The log line shows that the refusal has been handled. Checking syncedId before it would pass
  // merely because no answer had come yet.
  EXPECT_TRUE(QTest::qWaitFor([&] { return log.contains("[ReadState] sync failed: 77, 500"); }, 10000));
  EXPECT_EQ(value("77").syncedId, std::nullopt);
  fx.clearScriptedAnswers();
  // No read id is given: position 500 was kept locally despite the refusal, so asking alone sends
  // it again.
  rs("77").setReadState({.immediateSync = true});
  ASSERT_TRUE(waitForSyncs(2));
  EXPECT_TRUE(QTest::qWaitFor([&] { return value("77").syncedId == 500; }, 10000));
}

TEST_F(ReadStateTest, ARefusedBatchIsSentAgainByTheRetry) {
  fx.answer("UserApi.setReadState", fake::Answer::fail(1500, "busy"));
  rs("9001").setReadState({.readId = 700, .immediateSync = true});
  timers.advance(2s);
  ASSERT_TRUE(waitForSyncs(1));
  // The refusal must be handled before the clock moves on, since the retry is only waiting from
  // then.
  settle();
  EXPECT_EQ(value("9001").syncedId, std::nullopt) << "a refusal is no success";
  fx.clearScriptedAnswers();
  timers.advance(5s);
  ASSERT_TRUE(waitForSyncs(2));
  EXPECT_EQ(syncs()[1], syncs()[0]);
  EXPECT_TRUE(QTest::qWaitFor([&] { return value("9001").syncedId == 700; }, 10000));
}

TEST_F(ReadStateTest, NothingGoesOutAfterSignOut) {
  fx.answer("UserApi.setReadState", fake::Answer::fail(1500, "busy"));
  rs("9002").setReadState({.readId = 800, .immediateSync = true});
  timers.advance(2s);
  ASSERT_TRUE(waitForSyncs(1));
  settle();  // the refused batch waits for its retry
  // Two kinds of work are now pending: the refused batch of 9002 and the debounced move of 9001.
  // The cancel has to drop both.
  rs("9001").setReadState({.readId = 900, .immediateSync = true});
  cancelReadStateSyncQueue();
  // Ten seconds go past both the 2 s quiet period and the 5 s retry used above.
  timers.advance(10s);
  settle();
  EXPECT_EQ(syncs().size(), 1u);
  EXPECT_FALSE(timers.anyActive());
}

}  // namespace
}  // namespace korvella::bl
