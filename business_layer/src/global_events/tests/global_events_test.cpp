/*
 * Checks the event bus for deferred delivery, firing order, filtering by class, and the ways a
 * subscription ends, and checks the query texts of the sign-out reasons. The bus tests share the
 * one process-wide instance, so each must leave it without subscribers or queued events. Some wait
 * on the real event loop, which exercises the posted Qt event; others call deliverPending to run
 * deliveries at once.
 */
#include <gtest/gtest.h>

#include <QtTest/QTest>

#include "business_layer/src/global_events/global_events.h"

namespace korvella {
namespace {

struct BusTest : ::testing::Test {
  void TearDown() override {
    // Destroying a handle does not cancel it, and the callbacks capture locals of the test body,
    // which are gone by now. Cancelling must therefore come before the queue is drained.
    for (auto& s : subs) s.cancel();
    GlobalEvents::instance().deliverPending();
  }
  GlobalEvents& bus = GlobalEvents::instance();
  std::vector<GlobalEventSubscription> subs;
};

TEST_F(BusTest, DeliversLaterInOrderAndFiltersByClass) {
  std::vector<std::string> seen;
  int everything = 0;
  subs.push_back(bus.listen<GlobalEventExitChannel>([&](const GlobalEventExitChannel& e) { seen.push_back(e.channelId); }));
  subs.push_back(bus.listen<GlobalEventHangUp>([&](const GlobalEventHangUp&) { seen.push_back("hang-up"); }));
  subs.push_back(bus.listen([&](const GlobalEvent&) { ++everything; }));

  bus.fire(GlobalEventExitChannel{.channelId = "1"});
  bus.fire<GlobalEventLogout>();
  bus.fire(GlobalEventExitChannel{.channelId = "2"});
  EXPECT_TRUE(seen.empty()) << "a subscriber never runs inside fire";
  // Three events were fired, and the catch-all subscriber counts the logout that neither class
  // subscriber receives.
  EXPECT_TRUE(QTest::qWaitFor([&] { return everything == 3; }, 10000));
  EXPECT_EQ(seen, (std::vector<std::string>{"1", "2"}));
}

TEST_F(BusTest, HasNoMemory) {
  bus.fire(GlobalEventJumpCommunity{.communityId = "9"});
  int got = 0;
  subs.push_back(bus.listen<GlobalEventJumpCommunity>([&](const GlobalEventJumpCommunity&) { ++got; }));
  bus.deliverPending();
  // The event took its sequence number before the subscriber joined, so it is skipped even though
  // delivery happens afterwards.
  EXPECT_EQ(got, 0) << "fired before the subscription";
  bus.fire(GlobalEventJumpCommunity{.communityId = "9"});
  bus.deliverPending();
  EXPECT_EQ(got, 1);
}

TEST_F(BusTest, EventFiredWhileHandlingComesAfterTheCurrentCallback) {
  std::vector<std::string> order;
  subs.push_back(bus.listen<GlobalEventIMFocus>([&](const GlobalEventIMFocus& e) {
    order.push_back("focus " + e.channelId);
    bus.fire<GlobalEventIMUnfocus>();
    order.push_back("focus done");
  }));
  subs.push_back(bus.listen<GlobalEventIMUnfocus>([&](const GlobalEventIMUnfocus&) { order.push_back("unfocus"); }));
  bus.fire(GlobalEventIMFocus{.channelId = "c"});
  // Takes two passes: the unfocus event is queued during the first, after its count was taken.
  EXPECT_TRUE(QTest::qWaitFor([&] { return order.size() == 3; }, 10000));
  EXPECT_EQ(order, (std::vector<std::string>{"focus c", "focus done", "unfocus"}));
}

TEST_F(BusTest, ThrowingSubscriberDoesNotStopOthersAndCancelAndContextEndDelivery) {
  int good = 0, throwing = 0, withContext = 0;
  subs.push_back(bus.listen<GlobalEventReady>([&](const GlobalEventReady&) {
    ++throwing;
    throw std::runtime_error("subscriber failed");
  }));
  subs.push_back(bus.listen<GlobalEventReady>([&](const GlobalEventReady&) { ++good; }));
  auto context = std::make_unique<QObject>();
  // The handle is dropped on purpose of the check: the subscription goes on without it until the
  // context is destroyed.
  bus.subscribe<GlobalEventReady>(context.get(), [&](const GlobalEventReady&) { ++withContext; });
  bus.fire<GlobalEventReady>();
  bus.deliverPending();
  EXPECT_EQ(throwing, 1);
  EXPECT_EQ(good, 1);
  EXPECT_EQ(withContext, 1);

  context.reset();
  // Index 1 is the counting subscriber; the throwing one at index 0 stays subscribed, so its count
  // alone rises to 2.
  subs[1].cancel();
  bus.fire<GlobalEventReady>();
  bus.deliverPending();
  EXPECT_EQ(throwing, 2) << "an exception does not cancel the subscription";
  EXPECT_EQ(good, 1);
  EXPECT_EQ(withContext, 1);
}

TEST(UnauthorizedReasonTest, QueryValues) {
  EXPECT_EQ(toQueryValue(GlobalEventUnauthorizedReason::tokenExpired), "token-expired");
  EXPECT_EQ(toQueryValue(GlobalEventUnauthorizedReason::deviceDeleted), "device-deleted");
  EXPECT_EQ(unauthorizedReasonFromQuery("banned"), GlobalEventUnauthorizedReason::banned);
  // An unknown text gives no reason at all, not the expired-token default.
  EXPECT_EQ(unauthorizedReasonFromQuery("nope"), std::nullopt);
}

}  // namespace
}  // namespace korvella
