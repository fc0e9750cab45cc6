/*
 * Tests the back-off formula by itself and then Ws against a fake service. Harness hands out
 * options whose random source stays at 0.5, so delays are the nominal ones, and an address with a
 * token that must not show up in the log. Waits on a condition are bounded by ten seconds, and the
 * reconnect gaps are checked against lower limits only, since a loaded machine makes them longer.
 */
#include <gtest/gtest.h>

#include <QtCore/QElapsedTimer>
#include <QtTest/QTest>

#include "tools/fake_service/fake_service.h"
#include "tools/testing/log_capture.h"
#include "ws/src/network_flag.h"
#include "ws/src/ws.h"

using namespace std::chrono_literals;
using korvella::fake::FakeService;
using korvella::testing::LogCapture;
namespace kw = korvella::ws;

TEST(WsBackoff, DelaysFollowTheSequenceWithinAQuarterAndCap) {
  // 0.4, 0.8, 1.6, 3.2, 6.4, 12.8, 25.6, then 30, 30, 30 s, each +-25 % before the cap.
  const std::vector<double> nominal{400, 800, 1600, 3200, 6400, 12800, 25600, 30000, 30000, 30000};
  for (int attempt = 1; attempt <= 10; ++attempt) {
    SCOPED_TRACE(attempt);
    // The default base of 200 ms doubled attempt times: attempt 7 gives 400 x 64 = 25600.
    const double uncapped = 400.0 * std::ldexp(1.0, attempt - 1);
    EXPECT_EQ(double(kw::backoffDelay(attempt, 0.5).count()), nominal[size_t(attempt - 1)]);
    for (double u : {0.0, 0.1, 0.7, 0.999999}) {
      const double got = double(kw::backoffDelay(attempt, u).count());
      // Floor and ceiling allow for rounding to whole milliseconds. At attempt 7 the range is
      // 19200 to 30000, as the upper 32000 is cut by the cap.
      EXPECT_GE(got, std::min(std::floor(uncapped * 0.75), 30000.0));
      EXPECT_LE(got, std::min(std::ceil(uncapped * 1.25), 30000.0));
    }
  }
  EXPECT_EQ(kw::backoffDelay(7, 0.0).count(), 19200);
  EXPECT_EQ(kw::backoffDelay(40, 0.5).count(), 30000);  // the exponent stops at 31
}

namespace {

struct Harness {
  std::vector<qint64> connectedAt, disconnectedAt;
  QElapsedTimer clock;
  FakeService service;  // after what its signals write into
  kw::NetworkFlag network{true};
  Harness() {
    clock.start();
    EXPECT_TRUE(service.start());
    QObject::connect(&service, &FakeService::connected, [this](int) { connectedAt.push_back(clock.elapsed()); });
    QObject::connect(&service, &FakeService::disconnected, [this](int) { disconnectedAt.push_back(clock.elapsed()); });
  }
  kw::WsOptions options(kw::WsTimings timings) {
    kw::WsOptions o;
    o.address = QUrl(service.socketUrl().toString() + "/?token=SECRET-TOKEN");
    o.timings = timings;
    o.network = &network;
    o.random = [] { return 0.5; };
    return o;
  }
};

}  // namespace

TEST(Ws, NoNetworkSchedulesNothingAndItsReturnConnectsAtOnce) {
  Harness h;
  LogCapture logs;
  h.network.setConnected(false);
  kw::Ws ws(h.options({.backoffBase = 10s}));
  QCoro::waitFor(ws.connect());
  EXPECT_EQ(ws.state(), kw::ReadyState::closed);
  EXPECT_FALSE(ws.reconnectPending());
  EXPECT_TRUE(logs.contains("[WS] 无网络，停止重连"));
  // Longer than the 16 ms after which the network flag is watched; without this wait the change
  // below could go unnoticed.
  QTest::qWait(100);
  EXPECT_TRUE(h.service.connections().empty());

  h.network.setConnected(true);
  ASSERT_TRUE(QTest::qWaitFor([&] { return ws.state() == kw::ReadyState::connected; }, 10000));
  EXPECT_EQ(h.service.connections().size(), 1u);
}

// A refused connection here still opens before it is dropped, so onConnected runs each time. If
// that reset the count, the delay would stay at 40 ms; instead it climbs to the cap of 200 ms.
TEST(Ws, RefusedConnectionsBackOffAndOnlyConnectResetsTheCount) {
  Harness h;
  LogCapture logs;
  h.service.setRefuseConnections(true);
  int connects = 0;
  std::vector<qint64> up, down;
  auto o = h.options({.backoffBase = 20ms, .backoffCap = 200ms});
  o.onConnected = [&](bool) { ++connects, up.push_back(h.clock.elapsed()); };
  o.onDisconnected = [&] { down.push_back(h.clock.elapsed()); };
  kw::Ws ws(o);
  QCoro::waitFor(ws.connect());
  // Nominal delays 40, 80, 160, 200, 200 ms (u fixed at the middle).
  ASSERT_TRUE(QTest::qWaitFor([&] { return up.size() >= 6; }, 10000));
  const std::vector<qint64> nominal{40, 80, 160, 200, 200};
  // down[i] is the loss and up[i + 1] the connect after its delay, so six connects give five gaps.
  for (size_t i = 0; i < nominal.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_GE(up[i + 1] - down[i], nominal[i] * 9 / 10);  // coarse timers may fire up to 5 % early
  }
  // Every refused attempt did connect, yet the count kept growing.
  EXPECT_GE(connects, 6);
  EXPECT_GE(ws.attempts(), 5);
  EXPECT_TRUE(logs.contains(" 秒后第 3 次重连"));
  for (const auto& line : logs.lines()) EXPECT_EQ(line.find("SECRET-TOKEN"), std::string::npos) << line;

  h.service.setRefuseConnections(false);
  // Longer than the 200 ms cap, so a waiting retry gets its turn before close().
  QTest::qWait(300);
  ws.close();
  EXPECT_FALSE(ws.reconnectPending());  // close schedules nothing
  QCoro::waitFor(ws.connect());
  EXPECT_EQ(ws.attempts(), 0);
  EXPECT_EQ(ws.state(), kw::ReadyState::connected);
}

TEST(Ws, FailedFirstAttemptReachesTheCallerWithoutTheToken) {
  LogCapture logs;
  kw::NetworkFlag network(true);
  kw::WsOptions o;
  o.address = QUrl("ws://127.0.0.1:1/?token=SECRET-TOKEN");  // nothing listens
  o.network = &network;
  // With the default random source the first retry is 15 to 25 s away (20 s +-25 %), so no second
  // attempt disturbs the checks below.
  o.timings.backoffBase = 10s;
  kw::Ws ws(o);
  // QCoro::waitFor does not pass exceptions on: catch inside a coroutine.
  const std::string failure = QCoro::waitFor([&]() -> QCoro::Task<std::string> {
    try {
      co_await ws.connect();
    } catch (const std::exception& e) {
      co_return std::string(e.what());
    }
    co_return std::string();
  }());
  EXPECT_FALSE(failure.empty());
  EXPECT_EQ(failure.find("SECRET-TOKEN"), std::string::npos) << failure;
  // The exception does not cancel the back-off: handleDisconnect() has already scheduled the retry
  // when connect() throws.
  EXPECT_TRUE(ws.reconnectPending());
  EXPECT_EQ(ws.attempts(), 1);
  EXPECT_TRUE(logs.contains("[WS] 开始连接 ws://127.0.0.1:1/"));
  EXPECT_TRUE(logs.contains("[WS] 连接错误: "));
  for (const auto& line : logs.lines()) EXPECT_EQ(line.find("SECRET-TOKEN"), std::string::npos) << line;
}
