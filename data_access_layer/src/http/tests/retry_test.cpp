#include <gtest/gtest.h>

#include <QtNetwork/QTcpServer>
#include <QtTest/QTest>

#include "data_access_layer/src/http/connectivity_service.h"
#include "data_access_layer/src/http/tests/http_test_support.h"

namespace korvella::dal::testing {
namespace {

using namespace std::chrono_literals;

class Retry : public TransportTest {
 protected:
  // Answers `statuses` in turn (the last one repeats) and notes when each
  // request arrived on the virtual clock.
  void script(const QString& method, const QString& path, std::vector<int> statuses) {
    service.route(method, path, [this, statuses](const fake::Request&) {
      arrivals.push_back(clock.now);
      const int status = statuses[std::min(arrivals.size() - 1, statuses.size() - 1)];
      return status == 200 ? fake::Answer::ok(Json{{"n", arrivals.size()}}) : fake::Answer::fail(1, "failed", status);
    });
  }
  std::vector<std::chrono::milliseconds> arrivals;
  int unauthorized = 0;
};

TEST_F(Retry, TableOfStatusesAttemptsAndWaits) {
  struct Row {
    const char* name;
    std::vector<int> statuses;
    std::optional<int> maxAttempts;
    std::vector<std::chrono::milliseconds> arrivals;
    bool succeeds;
  };
  const std::vector<Row> rows = {
      {"503 without maxAttempts", {503}, std::nullopt, {0ms}, false},
      {"503 with maxAttempts 2", {503}, 2, {0ms, 1000ms, 4000ms}, false},
      {"500 with -1 until it passes", {500, 500, 500, 500, 200}, -1, {0ms, 1000ms, 4000ms, 9000ms, 14000ms}, true},
      {"429 then success", {429, 200}, 5, {0ms, 1000ms}, true},
      {"404 never repeats", {404}, -1, {0ms}, false},
      {"401 never repeats", {401}, -1, {0ms}, false},
      {"400 never repeats", {400}, -1, {0ms}, false},
  };
  addReLoginInterceptor([this] { ++unauthorized; });
  initializeDio(commonHeaders);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    arrivals.clear();
    clock = {};
    service.clearRequests();
    script("GET", "/v1/flaky", row.statuses);
    Json extra = Json::object();
    if (row.maxAttempts) extra["maxAttempts"] = *row.maxAttempts;
    const auto failure = failureOf([&] { return dio()->get(QStringLiteral("/v1/flaky"), {}, extra); });
    EXPECT_EQ(arrivals, row.arrivals);
    EXPECT_EQ(failure.has_value(), !row.succeeds);
    if (failure) {
      EXPECT_EQ(failure->statusCode(), row.statuses.back());
    }
    // Each repeat is signed afresh with its own nonce and time.
    std::set<QByteArray> nonces, times;
    for (const auto& r : service.requests()) {
      nonces.insert(r.header("x-nonce"));
      times.insert(r.header("x-request-time"));
    }
    EXPECT_EQ(nonces.size(), row.arrivals.size());
    EXPECT_EQ(times.size(), row.arrivals.size());
    EXPECT_EQ(checkSignatures(), QString());
  }
  EXPECT_EQ(unauthorized, 1);
}

TEST_F(Retry, A401AfterARepeatIsReportedOnce) {
  addReLoginInterceptor([this] { ++unauthorized; });
  initializeDio(commonHeaders);
  script("GET", "/v1/flaky", {503, 401});
  const auto failure = failureOf([&] { return dio()->get(QStringLiteral("/v1/flaky"), {}, Json{{"maxAttempts", -1}}); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->statusCode(), 401);
  EXPECT_EQ(arrivals.size(), 2u);
  EXPECT_EQ(unauthorized, 1);
}

TEST_F(Retry, RefusedConnectionIsRepeated) {
  QTcpServer probe;
  ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
  const quint16 port = probe.serverPort();
  probe.close();
  RequestOptions o;
  o.path = QStringLiteral("http://127.0.0.1:%1/v1/x").arg(port);
  o.extra = Json{{"maxAttempts", 2}};
  const auto failure = failureOf([&] { return dio()->request(o); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->type, HttpErrorType::connectionError);
  EXPECT_EQ(clock.waits, (std::vector<std::chrono::milliseconds>{1000ms, 3000ms}));
}

class RetryTimeouts : public Retry {
  void customize(TransportSettings& s) override { s.timeout = 200ms; }
};

TEST_F(RetryTimeouts, SlowAnswersEndWithAReceiveTimeout) {
  fake::Answer slow = fake::Answer::ok();
  slow.delay = 1000ms;
  service.route("GET", "/v1/slow", slow);
  service.route("POST", "/v1/slow", slow);
  for (const auto& body : {RequestBody{}, RequestBody::json(Json{{"a", 1}})}) {
    for (const char* method : {"GET", "POST"}) {
      RequestOptions o;
      o.method = method;
      o.path = QStringLiteral("/v1/slow");
      o.body = body;
      const auto failure = failureOf([&] { return dio()->request(o); });
      ASSERT_TRUE(failure) << method;
      EXPECT_EQ(failure->type, HttpErrorType::receiveTimeout) << method;
    }
  }
}

TEST_F(RetryTimeouts, ReceiveTimeoutRepeatsGetButNotPost) {
  int calls = 0;
  service.route("GET", "/v1/slow", [&](const fake::Request&) {
    fake::Answer a = fake::Answer::ok();
    if (++calls == 1) a.delay = 1000ms;
    return a;
  });
  EXPECT_FALSE(failureOf([&] { return dio()->get(QStringLiteral("/v1/slow"), {}, Json{{"maxAttempts", 3}}); }));
  EXPECT_EQ(calls, 2);

  int renewals = 0;
  service.route("POST", "/v1/user/renew", [&](const fake::Request&) {
    ++renewals;
    fake::Answer a = fake::Answer::ok();
    a.delay = 1000ms;
    return a;
  });
  const auto failure = failureOf([&] { return dio()->post(QStringLiteral("/v1/user/renew"), {}, Json{{"maxAttempts", -1}}); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->type, HttpErrorType::receiveTimeout);
  EXPECT_EQ(renewals, 1);
}

TEST_F(Retry, CancelDuringTheWaitEndsWithTheFirstError) {
  script("GET", "/v1/flaky", {503, 200});
  auto token = std::make_shared<CancelToken>();
  auto interceptor = std::make_shared<CustomRetryInterceptor>(
      std::weak_ptr<HttpClient>(dio()), RetryEvaluator::instance(),
      [token](std::chrono::milliseconds) -> QCoro::Task<void> {
        token->cancel();
        co_return;
      },
      []() -> QCoro::Task<void> { co_return; });
  auto client = std::make_shared<HttpClient>(dio()->options());
  client->addInterceptor(interceptor);
  RequestOptions o;
  o.path = QStringLiteral("/v1/flaky");
  o.extra = Json{{"maxAttempts", -1}};
  o.cancelToken = token;
  const auto failure = failureOf([&] { return client->request(o); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->statusCode(), 503);
  EXPECT_EQ(arrivals.size(), 1u);
}

class FlagSource : public ConnectivitySource {
 public:
  QStringList kinds{QStringLiteral("wifi")};
  QStringList current() override { return kinds; }
  void report(QStringList k) {
    kinds = k;
    emit changed(k);
  }
};

TEST_F(Retry, WaitsForTheNetworkBeforeRepeating) {
  auto source = std::make_unique<FlagSource>();
  FlagSource* flag = source.get();
  service.route("HEAD", "/health_check", fake::Answer{503});
  ConnectivityService network(std::move(source), QUrl(service.httpUrl().toString() + "/health_check"));
  flag->report({QStringLiteral("none")});
  ASSERT_TRUE(QTest::qWaitFor([&] { return network.disconnected(); }, 10000));

  script("GET", "/v1/flaky", {503, 200});
  auto client = std::make_shared<HttpClient>(dio()->options());
  client->addInterceptor(std::make_shared<CustomRetryInterceptor>(
      std::weak_ptr<HttpClient>(client), RetryEvaluator::instance(), clock.sleeper(),
      [&network]() -> QCoro::Task<void> { co_await network.waitUtilConnected(); }));
  bool done = false;
  auto task = client->get(QStringLiteral("/v1/flaky"), {}, Json{{"maxAttempts", -1}}).then([&](Response) { done = true; });
  QTest::qWait(300);
  EXPECT_EQ(arrivals.size(), 1u);
  EXPECT_FALSE(done);
  flag->report({QStringLiteral("ethernet")});
  EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 10000));
  EXPECT_EQ(arrivals.size(), 2u);
}

}  // namespace
}  // namespace korvella::dal::testing
