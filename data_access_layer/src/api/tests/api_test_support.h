// Shared pieces of the service-client tests: three loopback fake hosts (main
// API, open platform, wallet) served by the operation table, the process-wide
// HTTP clients pointed at them, and tables of cases that every client's tests
// and the coverage test run.
#pragma once

#include <gtest/gtest.h>

#include <QtTest/QTest>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/api/service_frame.h"
#include "data_access_layer/src/http/env.h"
#include "data_access_layer/src/http/http_setup.h"
#include "tools/fake_service/fake_service.h"
#include "tools/fake_service/operations.h"
#include "tools/fake_service/routes_account.h"
#include "tools/fake_service/state.h"
#include "tools/testing/await.h"

namespace korvella::api::testing {

using fake::Host;

using korvella::testing::failure;
using korvella::testing::run;

// The three hosts, their routers and one state behind them.
class ApiFixture {
 public:
  ApiFixture();
  ~ApiFixture();
  bool started() const { return started_; }

  fake::FakeService& fakeOf(Host host);
  fake::OperationRouter& opsOf(Host host);
  // The router of the host that serves operation `id`.
  fake::OperationRouter& opsFor(const char* id) { return opsOf(fake::operation(id).host); }
  // A scripted answer for this test, over the state-backed one.
  void answer(const char* id, fake::Answer a) {
    opsFor(id).override(id, [a](const fake::Request&) { return a; });
  }
  void answer(const char* id, fake::Handler h) { opsFor(id).override(id, std::move(h)); }
  void clearScriptedAnswers();

  // Every request received so far, on all three hosts (paths without the host's prefix).
  std::vector<fake::LoggedRequest> log() const;
  void clearLog();
  // The only request received since the last clear; fails the test otherwise.
  std::optional<fake::LoggedRequest> onlyRequest() const;

  // Shared clients as the start-up builds them, over the fakes.
  std::shared_ptr<dal::HttpClient> main() const { return dal::dio(); }
  std::shared_ptr<dal::HttpClient> openPlatform() const { return dal::openApiDio(); }
  std::shared_ptr<dal::HttpClient> wallet() const { return dal::walletApiDio(); }

  fake::FakeState state;
  std::vector<std::chrono::milliseconds> retryWaits;

 private:
  std::unique_ptr<fake::FakeService> services_[3];
  std::unique_ptr<fake::OperationRouter> routers_[3];
  bool started_ = false;
  // Gone with the fixture: a request still retrying then no longer records into it.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class ApiTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(fx.started()); }
  ApiFixture fx;
};

// What a case expects the fake to have received.
struct SeenRequest {
  QString method;
  QString path;                              // as received, without the host prefix
  QList<QPair<QString, QString>> query = {};  // exact, in order
  std::optional<Json> body = std::nullopt;   // exact JSON; nullopt: no body at all
  std::vector<std::pair<QByteArray, std::optional<QByteArray>>> headers = {};  // nullopt: must be absent
};

// One row of a client's table: the operation, how to call it (the call
// checks its result record), the fake's answer and the request it must see.
struct ApiCase {
  const char* op;            // "AccountApi.getUserInfo"
  std::string label;         // what the row shows
  std::optional<fake::Answer> answer;  // scripted answer; nullopt: the state-backed one
  std::function<QCoro::Task<void>(ApiFixture&)> call;
  SeenRequest seen;
  // Optional: runs before the call (state, stateful handlers); it may
  // replace the answer set from `answer`.
  std::function<void(ApiFixture&)> arrange = {};
};

// Runs one case on `fx`: sets the answer, runs the call, checks the request.
void runCase(ApiFixture& fx, const ApiCase& c);

// Every table registers itself, so the coverage test runs them all.
struct CaseTable {
  const char* client;
  std::function<std::vector<ApiCase>()> cases;
};
std::vector<CaseTable>& caseTables();
// Runs every registered case (of `clients`, when given) on `fx` and returns
// every request the fakes saw.
std::vector<fake::LoggedRequest> runCaseTables(ApiFixture& fx, const QStringList& clients = {});
struct RegisterCases {
  RegisterCases(const char* client, std::function<std::vector<ApiCase>()> cases) {
    caseTables().push_back(CaseTable{client, std::move(cases)});
  }
};

// An `arrange` step: the fake's sample circles, questions and activities on the main host.
void installContentSamples(ApiFixture& fx);

// The envelope with data; fake::Answer::ok writes the same.
inline fake::Answer okWith(const Json& data) { return fake::Answer::ok(data); }

}  // namespace korvella::api::testing
