#include <gtest/gtest.h>

#include <QtTest/QTest>

#include "connectivity_service/src/connectivity.h"
#include "tray/src/app_lifecycle.h"

using namespace std::chrono_literals;
using korvella::connectivity::Connectivity;
using korvella::connectivity::ConnectivityStatus;
using korvella::lifecycle::AppLifecycleBinding;
using korvella::lifecycle::AppLifecycleState;
using Flag = korvella::ws::ObservableFlag;

namespace {
// Delays scaled down: 10 s -> 400 ms, 2 s -> 80 ms.
const korvella::connectivity::ConnectivityDelays kDelays{400ms, 80ms};
}

TEST(Connectivity, SocketLossWaitsLongerBeforeTheFirstTimerAndShorterAfter) {
  AppLifecycleBinding::instance().notify(AppLifecycleState::resumed);
  Connectivity::resetFirstTimerForTests();
  Flag network(true), socket(true);
  Connectivity c(network, socket, kDelays);
  EXPECT_EQ(c.status(), ConnectivityStatus::everythingGoesWell);

  socket.setValue(false);
  QTest::qWait(250);
  EXPECT_EQ(c.status(), ConnectivityStatus::everythingGoesWell);  // still inside the first wait
  ASSERT_TRUE(QTest::qWaitFor([&] { return c.status() == ConnectivityStatus::socketConnecting; }, 10000));

  socket.setValue(true);  // both up: delay 0
  ASSERT_TRUE(QTest::qWaitFor([&] { return c.status() == ConnectivityStatus::everythingGoesWell; }, 10000));

  // A drop healed within the delay never shows.
  socket.setValue(false);
  QTest::qWait(20);
  socket.setValue(true);
  QTest::qWait(150);
  EXPECT_EQ(c.status(), ConnectivityStatus::everythingGoesWell);

  // After any timer fired the wait is the short one.
  socket.setValue(false);
  QTest::qWait(200);
  EXPECT_EQ(c.status(), ConnectivityStatus::socketConnecting);
}

TEST(Connectivity, NetworkLossReplacesAPendingSocketTimerAndBackgroundStartsNone) {
  AppLifecycleBinding::instance().notify(AppLifecycleState::resumed);
  Connectivity::resetFirstTimerForTests();
  Flag network(true), socket(true);
  Connectivity c(network, socket, kDelays);
  socket.setValue(false);  // 400 ms pending
  network.setValue(false);  // 0 ms replaces it
  ASSERT_TRUE(QTest::qWaitFor([&] { return c.status() == ConnectivityStatus::noNetwork; }, 100));

  c.onLogout();
  EXPECT_EQ(c.status(), ConnectivityStatus::everythingGoesWell);

  AppLifecycleBinding::instance().notify(AppLifecycleState::inactive);
  network.setValue(true);
  network.setValue(false);
  QTest::qWait(100);
  EXPECT_EQ(c.status(), ConnectivityStatus::everythingGoesWell);  // no timer in the background
  AppLifecycleBinding::instance().notify(AppLifecycleState::resumed);  // resume runs the update
  ASSERT_TRUE(QTest::qWaitFor([&] { return c.status() == ConnectivityStatus::noNetwork; }, 10000));
}

// Signing out disposes the notifier while its timer waits; the next session's notifier must not touch that timer.
TEST(Connectivity, ANotifierGoneWithItsTimerPendingLeavesNothingForTheNext) {
  AppLifecycleBinding::instance().notify(AppLifecycleState::resumed);
  Connectivity::resetFirstTimerForTests();
  Flag network(true), socket(true);
  {
    Connectivity first(network, socket, kDelays);
    socket.setValue(false);  // 400 ms pending, owned by `first`
  }
  Connectivity next(network, socket, kDelays);
  socket.setValue(true);
  socket.setValue(false);
  ASSERT_TRUE(QTest::qWaitFor([&] { return next.status() == ConnectivityStatus::socketConnecting; }, 10000));
}
