// Shared pieces of the transport tests: the loopback service, clients built
// as the start-up builds them, and the independent signature check.
#pragma once

#include <gtest/gtest.h>

#include <QtCore/QDateTime>
#include <QtTest/QTest>

#include <chrono>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/http/env.h"
#include "data_access_layer/src/http/http_setup.h"
#include "tools/fake_service/fake_service.h"
#include "tools/fake_service/signature_check.h"
#include "tools/testing/await.h"

namespace korvella::dal::testing {

inline const QString kTestAppKey = QStringLiteral("T3stAppKey0123456789abcd");
inline const QString kTestSecret = QStringLiteral("T3stSecret0123456789wxyz");

inline std::chrono::system_clock::time_point instant(const char* isoUtc, int micros) {
  const auto t = QDateTime::fromString(QString::fromLatin1(isoUtc), Qt::ISODate);
  return std::chrono::system_clock::time_point(std::chrono::microseconds(t.toMSecsSinceEpoch() * 1000 + micros));
}

// Sleeps of the retry interceptor, recorded on a virtual clock instead of waited.
struct VirtualClock {
  std::chrono::milliseconds now{0};
  std::vector<std::chrono::milliseconds> waits;
  CustomRetryInterceptor::Sleeper sleeper() {
    return [this](std::chrono::milliseconds d) -> QCoro::Task<void> {
      waits.push_back(d);
      now += d;
      co_return;
    };
  }
};

class TransportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetDataAccessLayer();
    ASSERT_TRUE(service.start());
    HostConfig hosts = HostConfig::defaults();
    hosts.desktopApiOrigin = service.httpUrl().toString();
    for (auto& row : hosts.tables) {
      row.openPlatformOrigin = service.httpUrl().toString();
      row.walletHost = service.httpUrl().toString();
    }
    hosts.healthCheckOrigin = service.httpUrl().toString();
    setHostConfig(hosts);
    setEnv(Env::prod);
    TransportSettings settings;
    settings.keys = {kTestAppKey, kTestSecret};
    settings.sleep = clock.sleeper();
    settings.waitConnected = []() -> QCoro::Task<void> { co_return; };
    customize(settings);
    setTransportSettings(settings);
    initializeDio(commonHeaders);
    initializeOpenApiDio();
    initializeWalletDio(commonHeaders);
  }
  void TearDown() override { resetDataAccessLayer(); }
  virtual void customize(TransportSettings&) {}

  QString checkSignatures() const { return check.verify(service.requests()); }

  fake::FakeService service;
  fake::SignatureCheck check{kTestAppKey, kTestSecret};
  VirtualClock clock;
  HeaderMap commonHeaders{{"X-Locale", "en_US"}, {"User-Agent", "korvella-test"}};
};

using korvella::testing::run;

// The HttpError `make()`'s task failed with, if any.
template <typename F>
std::optional<HttpError> failureOf(F make) {
  try {
    run(std::move(make));
  } catch (const HttpError& e) {
    return e;
  }
  return std::nullopt;
}

}  // namespace korvella::dal::testing
