#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>
#include <QtTest/QTest>

#include <algorithm>

#include "data_access_layer/src/http/http_result.h"
#include "data_access_layer/src/http/preferences.h"
#include "data_access_layer/src/http/proxy.h"
#include "data_access_layer/src/http/tests/http_test_support.h"
#include "tools/testing/exit_child.h"
#include "tools/testing/log_capture.h"

namespace korvella::dal::testing {
namespace {

using namespace std::chrono_literals;

QCoro::Task<HttpResult<Json>> envelopeOf(std::shared_ptr<HttpClient> client, QString path) {
  Response r = co_await client->get(path);
  co_return HttpResult<Json>::fromResponse(r, identityJson);
}

class Envelope : public TransportTest {};

TEST_F(Envelope, FailedStatusRaisesTheServiceCodeAndMessage) {
  service.route("GET", "/v1/refused", fake::Answer::fail(1001, "x"));
  korvella::testing::LogCapture logs;
  try {
    run([&] { return maybeError(envelopeOf(dio(), "/v1/refused")); });
    FAIL() << "no HttpBusinessError";
  } catch (const HttpBusinessError& e) {
    EXPECT_EQ(e.code, 1001);
    EXPECT_EQ(e.message, "x");
    EXPECT_EQ(e.toString(), "HttpBusinessError{message: x, code: 1001}");
  }
  EXPECT_TRUE(logs.contains("[HttpResult.maybeError] Request failed due to:1001 x"));
  EXPECT_THROW(run([&] { return maybeErrorWithoutData(envelopeOf(dio(), "/v1/refused")); }), HttpBusinessError);
  EXPECT_TRUE(logs.contains("[HttpResult.maybeError] Request failed due to: x"));
  EXPECT_THROW(run([&] { return toFutureValue(envelopeOf(dio(), "/v1/refused")); }), HttpBusinessError);
}

TEST_F(Envelope, SuccessYieldsDataAndMissingDataFails) {
  service.route("GET", "/v1/user", fake::Answer::ok(Json{{"id", "7"}}));
  service.route("GET", "/v1/none", fake::Answer::ok(nullptr));
  EXPECT_EQ(run([&] { return maybeError(envelopeOf(dio(), "/v1/user")); }), (Json{{"id", "7"}}));
  EXPECT_THROW(run([&] { return maybeError(envelopeOf(dio(), "/v1/none")); }), HttpResultMissingDataError);
  EXPECT_NO_THROW(run([&] { return maybeErrorWithoutData(envelopeOf(dio(), "/v1/none")); }));
}

TEST(HttpResultRead, FieldsAndTypeErrors) {
  auto read = [](const char* text) { return HttpResult<Json>::fromJson(Json::parse(text), identityJson); };
  const auto r = read(R"({"code": 7.9, "message": "m", "status": true, "data": 1})");
  EXPECT_EQ(r.code, 7);
  EXPECT_EQ(r.toString(), "HttpResult{code: 7, message: m, status: true}");
  EXPECT_FALSE(read(R"({"code": 0, "message": "", "status": true, "data": null})").data.has_value());
  for (const char* bad : {R"({"message": "", "status": true})", R"({"code": "1", "message": "", "status": true})",
                          R"({"code": 1, "status": true})", R"({"code": 1, "message": "", "status": 1})", "[]"})
    EXPECT_THROW(read(bad), HttpResultTypeError) << bad;
}

// Starts Debian's tinyproxy on a free loopback port with a generated config.
class TinyProxy {
 public:
  bool start() {
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0)) return false;
    port = probe.serverPort();
    probe.close();
    const QString config = dir.filePath("tinyproxy.conf");
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(QStringLiteral("Port %1\nListen 127.0.0.1\nTimeout 30\nMaxClients 10\nAllow 127.0.0.1\n"
                              "LogLevel Info\nLogFile \"%2\"\nPidFile \"%3\"\nDisableViaHeader No\n")
                   .arg(port)
                   .arg(dir.filePath("tinyproxy.log"), dir.filePath("tinyproxy.pid"))
                   .toUtf8());
    file.close();
    process.start(QStringLiteral("/usr/bin/tinyproxy"), {QStringLiteral("-d"), QStringLiteral("-c"), config});
    if (!process.waitForStarted(5000)) return false;
    return QTest::qWaitFor(
        [&] {
          QTcpSocket s;
          s.connectToHost(QHostAddress::LocalHost, port);
          return s.waitForConnected(100);
        },
        5000);
  }
  ~TinyProxy() {
    process.terminate();
    if (!process.waitForFinished(3000)) process.kill();
  }
  QTemporaryDir dir;
  QProcess process;
  quint16 port = 0;
};

class Proxy : public TransportTest {
 protected:
  void TearDown() override {
    clearProxy();
    TransportTest::TearDown();
  }
};

TEST_F(Proxy, ChangeAtRunTimeReachesLiveClientsAndClearingRemovesIt) {
  QTemporaryDir prefs;
  Preferences::loadFrom(prefs.filePath("prefs.json"));
  TinyProxy proxy;
  ASSERT_TRUE(proxy.start()) << proxy.process.readAllStandardError().toStdString();
  service.route("GET", "/v1/ping", fake::Answer::ok());
  auto via = [this](size_t i) { return service.requests().at(i).header("via"); };

  run([&] { return dio()->get("/v1/ping"); });
  EXPECT_TRUE(via(0).isEmpty());

  applyProxy(QStringLiteral("127.0.0.1:%1").arg(proxy.port));
  EXPECT_EQ(Preferences::instance().getString("proxy"), QStringLiteral("PROXY 127.0.0.1:%1").arg(proxy.port));
  run([&] { return dio()->get("/v1/ping"); });
  run([&] { return walletApiDio()->get("/v1/ping"); });
  EXPECT_TRUE(via(1).contains("tinyproxy")) << via(1).toStdString();
  EXPECT_TRUE(via(2).contains("tinyproxy"));
  EXPECT_EQ(check.verify({service.requests().at(1)}), QString());

  clearProxy();
  EXPECT_FALSE(Preferences::instance().contains("proxy"));
  run([&] { return dio()->get("/v1/ping"); });
  EXPECT_TRUE(via(3).isEmpty());

  // The stored directive is used unchanged at the next start.
  Preferences::instance().setString("proxy", QStringLiteral("PROXY 127.0.0.1:%1").arg(proxy.port));
  loadProxy();
  run([&] { return dio()->get("/v1/ping"); });
  EXPECT_TRUE(via(4).contains("tinyproxy"));
  EXPECT_THROW(applyProxy("no port"), std::invalid_argument);
}

class Rebuild : public TransportTest {};

TEST_F(Rebuild, ClientsRebuiltAfterSignOutStillSignRetryAndReportUnauthorized) {
  int unauthorized = 0;
  addReLoginInterceptor([&] { ++unauthorized; });
  addRequestLogging();
  service.route("GET", "/v1/me", fake::Answer::fail(1, "expired", 401));
  int calls = 0;
  service.route("GET", "/v1/flaky", [&](const fake::Request&) {
    return ++calls == 1 ? fake::Answer::fail(1, "busy", 503) : fake::Answer::ok();
  });
  auto old = dio();
  closeAllAndReinitializeDio(commonHeaders);
  ASSERT_NE(dio(), old);
  EXPECT_TRUE(old->isClosed());
  EXPECT_EQ(failureOf([&] { return old->get("/v1/me"); })->message, kClientClosedMessage);

  EXPECT_TRUE(failureOf([&] { return dio()->get("/v1/me"); }));
  EXPECT_EQ(unauthorized, 1);
  EXPECT_FALSE(failureOf([&] { return dio()->get("/v1/flaky", {}, Json{{"maxAttempts", 1}}); }));
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(checkSignatures(), QString());
}

class InFlight : public TransportTest {};

TEST_F(InFlight, ForcedCloseFailsRequestsInFlightWithoutRepeating) {
  fake::Answer slow = fake::Answer::ok();
  slow.delay = 2000ms;
  service.route("GET", "/v1/slow", slow);
  std::optional<HttpError> failure;
  auto task = dio()->get("/v1/slow", {}, Json{{"maxAttempts", -1}}).then([](Response) {}, [&](const std::exception& e) {
    if (auto* h = dynamic_cast<const HttpError*>(&e)) failure = *h;
  });
  ASSERT_TRUE(QTest::qWaitFor([&] { return service.requests().size() == 1; }, 10000));
  closeAllAndReinitializeDio(commonHeaders);
  ASSERT_TRUE(QTest::qWaitFor([&] { return failure.has_value(); }, 10000));
  EXPECT_EQ(failure->message, kClientClosedMessage);
  EXPECT_TRUE(clock.waits.empty());
}

class Logging : public TransportTest {};

TEST_F(Logging, NoTokenSignatureOrSecretInAnyLine) {
  addRequestLogging();
  addReLoginInterceptor([] {});
  korvella::testing::LogCapture logs;
  setAuthorization("Bearer tok-SECRET-123");
  service.route("POST", "/v1/login", fake::Answer::fail(1, "no", 401));
  failureOf([&] { return dio()->post("/v1/login", RequestBody::json(Json{{"password", "pw-SECRET"}, {"code", "123456"}})); });
  service.route("GET", "/v1/find", fake::Answer::ok());
  run([&] { return dio()->get("/v1/find", {{"token", "q-SECRET"}}); });
  const auto sent = service.requests();
  ASSERT_FALSE(logs.lines().empty());
  EXPECT_TRUE(logs.contains("*** Request *** POST"));
  for (const auto& line : logs.lines()) {
    EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
    EXPECT_EQ(line.find("123456"), std::string::npos) << line;
    EXPECT_EQ(line.find(kTestSecret.toStdString()), std::string::npos) << line;
    EXPECT_EQ(line.find(kTestAppKey.toStdString()), std::string::npos) << line;
    for (const auto& r : sent) EXPECT_EQ(line.find(r.header("x-signature").toStdString()), std::string::npos) << line;
  }
}

class DeepAnswer : public TransportTest {};

TEST_F(DeepAnswer, JsonNestedPastTheBoundIsAFormatErrorWithOneLogLine) {
  korvella::testing::LogCapture logs;
  fake::Answer deep;
  deep.headers = {{"content-type", "application/json"}};
  deep.body = QByteArray(20000, '[') + QByteArray(20000, ']');
  service.route("GET", "/v1/deep", deep);
  const auto error = failureOf([&] { return dio()->get("/v1/deep"); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->cause, HttpErrorCause::format);
  int lines = 0;
  for (const auto& line : logs.lines())
    if (line.find("[HTTP] Dropped an answer of 40000 bytes: JSON nested deeper than 256") != std::string::npos) ++lines;
  EXPECT_EQ(lines, 1);
}

TEST(Environments, UnassignedFailsThenProdEntriesAndDesktopOverrides) {
  // A fresh process has no env; the transport fixture assigns it, so check the error only when unassigned.
  if (!envAssigned()) {
    EXPECT_THROW(apiHost(), EnvNotAssignedError);
  }
  setHostConfig(HostConfig::defaults());
  setEnv(Env::prod);
  const auto& c = hostConfig();
  EXPECT_EQ(apiHost(), c.desktopApiOrigin);
  EXPECT_EQ(wsUrl().scheme(), "wss");
  EXPECT_EQ(wsUrl().host(), c.desktopGatewayHost);
  EXPECT_EQ(getWebHelpCenterHost(), c.tables[2].webHelpCenterOrigin + "/product-center");
  EXPECT_TRUE(openPlatformBase().endsWith("/api"));
  EXPECT_EQ(getRobotHost(), c.tables[2].robotHost);
  EXPECT_EQ(healthCheckUrl().toString(), c.tables[2].apiHost + "/health_check");
}

TEST(PreferencesStore, MapsRoundTripAndANonObjectIsATypeError) {
  QTemporaryDir dir;
  Preferences::loadFrom(dir.filePath("p.json"));
  Preferences::instance().setMap("loggedInUser", Json{{"id", "1"}});
  Preferences::loadFrom(dir.filePath("p.json"));
  EXPECT_EQ(Preferences::instance().getMap("loggedInUser"), (Json{{"id", "1"}}));
  EXPECT_FALSE(Preferences::instance().getMap("absent"));
  Preferences::instance().setString("list", "[1]");
  EXPECT_THROW(Preferences::instance().getMap("list"), std::invalid_argument);
  EXPECT_EQ(QFile(dir.filePath("p.json")).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);
}

// A client kept for the program's life closes with the application, and its connections with it
// (tests/http_exit_child.cpp).
TEST(HttpClientAtExit, ClosesWithTheApplication) {
  QByteArray output;
  korvella::testing::expectConnectionsCloseWithTheApplication(QStringLiteral(KORVELLA_HTTP_EXIT_CHILD), QString(),
                                                              output);
  EXPECT_TRUE(output.contains("gone closed=1")) << output.toStdString();
}

}  // namespace
}  // namespace korvella::dal::testing
