#include <gtest/gtest.h>

#include <QtTest/QTest>

#include "data_access_layer/src/http/connectivity_service.h"
#include "tools/fake_service/fake_service.h"

namespace korvella::dal {
namespace {

using namespace std::chrono_literals;

class ScriptedSource : public ConnectivitySource {
 public:
  QStringList kinds{QStringLiteral("wifi")};
  QStringList current() override { return kinds; }
  void report(QStringList k) {
    kinds = k;
    emit changed(k);
  }
};

class Connectivity : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(service.start());
    ConnectivityService::setUsageEventSink([this](const QString& name, const QVariantMap& p) {
      events << name + ":" + p.value("connectivity").toString();
    });
    auto s = std::make_unique<ScriptedSource>();
    source = s.get();
    network = std::make_unique<ConnectivityService>(std::move(s), QUrl(service.httpUrl().toString() + "/health_check"), 300ms);
  }
  void TearDown() override { ConnectivityService::setUsageEventSink({}); }
  size_t healthChecks() const { return service.requests("HEAD", "/health_check").size(); }

  fake::FakeService service;
  ScriptedSource* source = nullptr;
  std::unique_ptr<ConnectivityService> network;
  QStringList events;
};

TEST_F(Connectivity, NoneIsConfirmedByTheHealthCheck) {
  service.route("HEAD", "/health_check", fake::Answer{200});
  source->report({"none"});
  ASSERT_TRUE(QTest::qWaitFor([&] { return healthChecks() == 1 && !events.isEmpty(); }, 10000));
  EXPECT_TRUE(network->connected());
  EXPECT_EQ(events, QStringList{"net_check:none"});

  service.route("HEAD", "/health_check", fake::Answer{503});
  source->report({"none", "bluetooth"});  // another kind: connected at once, no check
  source->report({"none"});
  ASSERT_TRUE(QTest::qWaitFor([&] { return network->disconnected(); }, 10000));
  EXPECT_EQ(healthChecks(), 2u);
  source->report({"none"});  // a repeated report is ignored
  QTest::qWait(100);
  EXPECT_EQ(healthChecks(), 2u);
}

TEST_F(Connectivity, UnansweredHealthCheckMeansDisconnected) {
  fake::Answer hang{200};
  hang.delay = 3000ms;
  service.route("HEAD", "/health_check", hang);
  source->report({"none"});
  EXPECT_TRUE(QTest::qWaitFor([&] { return network->disconnected(); }, 10000));
  EXPECT_TRUE(events.isEmpty());
}

TEST_F(Connectivity, WaitUtilConnected) {
  bool first = false;
  auto now = network->waitUtilConnected().then([&] { first = true; });
  QCoreApplication::processEvents();
  EXPECT_TRUE(first);

  service.route("HEAD", "/health_check", fake::Answer{500});
  source->report({"none"});
  ASSERT_TRUE(QTest::qWaitFor([&] { return network->disconnected(); }, 10000));
  bool later = false;
  auto waiting = network->waitUtilConnected().then([&] { later = true; });
  QTest::qWait(50);
  EXPECT_FALSE(later);
  source->report({"ethernet"});
  EXPECT_TRUE(QTest::qWaitFor([&] { return later; }, 10000));
}

}  // namespace
}  // namespace korvella::dal
