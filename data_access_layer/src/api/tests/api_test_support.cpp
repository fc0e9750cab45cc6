#include "data_access_layer/src/api/tests/api_test_support.h"

#include "tools/fake_service/routes_content.h"

namespace korvella::api::testing {

namespace {
const QString kOpenPlatformPrefix = QStringLiteral("/api");
QString prefixOf(Host host) { return host == Host::openPlatform ? kOpenPlatformPrefix : QString(); }
}  // namespace

ApiFixture::ApiFixture() {
  dal::resetDataAccessLayer();
  started_ = true;
  for (int i = 0; i < 3; ++i) {
    services_[i] = std::make_unique<fake::FakeService>();
    started_ = started_ && services_[i]->start();
    routers_[i] = std::make_unique<fake::OperationRouter>(*services_[i], Host(i), prefixOf(Host(i)));
  }
  if (!started_) return;
  fake::installAccountAnswers(opsOf(Host::main), opsOf(Host::openPlatform), state);
  dal::HostConfig hosts = dal::HostConfig::defaults();
  hosts.desktopApiOrigin = fakeOf(Host::main).httpUrl().toString();
  for (auto& row : hosts.tables) {
    row.apiHost = fakeOf(Host::main).httpUrl().toString();
    row.openPlatformOrigin = fakeOf(Host::openPlatform).httpUrl().toString();
    row.walletHost = fakeOf(Host::wallet).httpUrl().toString();
  }
  hosts.healthCheckOrigin = fakeOf(Host::main).httpUrl().toString();
  dal::setHostConfig(hosts);
  dal::setEnv(dal::Env::prod);
  dal::TransportSettings settings;
  settings.keys = {QStringLiteral("T3stAppKey0123456789abcd"), QStringLiteral("T3stSecret0123456789wxyz")};
  settings.sleep = [this, alive = std::weak_ptr<bool>(alive_)](std::chrono::milliseconds d) -> QCoro::Task<void> {
    if (!alive.expired()) retryWaits.push_back(d);
    co_return;
  };
  settings.waitConnected = []() -> QCoro::Task<void> { co_return; };
  dal::setTransportSettings(settings);
  const dal::HeaderMap common{{"X-Locale", "en_US"}, {"X-Client-Properties", "c3RhbmRpbmc="}};
  dal::initializeDio(common);
  dal::initializeOpenApiDio();
  dal::initializeWalletDio(common);
}

ApiFixture::~ApiFixture() {
  dal::resetDataAccessLayer();
  for (auto& r : routers_) r.reset();
}

fake::FakeService& ApiFixture::fakeOf(Host host) { return *services_[int(host)]; }
fake::OperationRouter& ApiFixture::opsOf(Host host) { return *routers_[int(host)]; }

std::vector<fake::LoggedRequest> ApiFixture::log() const {
  std::vector<fake::LoggedRequest> all;
  for (int i = 0; i < 3; ++i) {
    auto part = fake::logOf(*services_[i], Host(i), prefixOf(Host(i)));
    all.insert(all.end(), part.begin(), part.end());
  }
  return all;
}

void ApiFixture::clearLog() {
  for (auto& s : services_) s->clearRequests();
}

std::optional<fake::LoggedRequest> ApiFixture::onlyRequest() const {
  const auto all = log();
  if (all.size() != 1) {
    ADD_FAILURE() << "expected one request, the fake received " << all.size();
    return std::nullopt;
  }
  return all.front();
}

void runCase(ApiFixture& fx, const ApiCase& c) {
  SCOPED_TRACE(std::string(c.op) + ": " + c.label);
  fx.clearLog();
  fx.clearScriptedAnswers();
  if (c.answer) fx.answer(c.op, *c.answer);
  if (c.arrange) c.arrange(fx);
  try {
    run([&]() { return c.call(fx); });
  } catch (const std::exception& e) {
    ADD_FAILURE() << "the call failed: " << e.what();
    return;
  }
  const auto seen = fx.onlyRequest();
  if (!seen) return;
  const fake::Operation& op = fake::operation(c.op);
  EXPECT_EQ(seen->host, op.host) << "sent to the wrong host";
  EXPECT_TRUE(fake::matches(op, seen->request.method, seen->request.path)) << "request is not the operation's route";
  EXPECT_EQ(seen->request.method, c.seen.method);
  EXPECT_EQ(seen->request.path, c.seen.path);
  EXPECT_EQ(seen->request.query, c.seen.query);
  if (c.seen.body) {
    EXPECT_EQ(seen->request.json(), *c.seen.body) << "body: " << seen->request.body.toStdString();
  } else {
    EXPECT_TRUE(seen->request.body.isEmpty()) << "unexpected body: " << seen->request.body.toStdString();
  }
  for (const auto& [name, value] : c.seen.headers) {
    if (value)
      EXPECT_EQ(seen->request.header(name), *value) << "header " << name.toStdString();
    else
      EXPECT_FALSE(seen->request.headers.contains(name.toLower())) << "header " << name.toStdString();
  }
  fx.clearScriptedAnswers();
}

void ApiFixture::clearScriptedAnswers() {
  for (auto& r : routers_) r->clearOverrides();
}

std::vector<CaseTable>& caseTables() {
  static std::vector<CaseTable> tables;
  return tables;
}

std::vector<fake::LoggedRequest> runCaseTables(ApiFixture& fx, const QStringList& clients) {
  std::vector<fake::LoggedRequest> all;
  for (const auto& table : caseTables()) {
    if (!clients.isEmpty() && !clients.contains(QString::fromLatin1(table.client))) continue;
    for (const auto& c : table.cases()) {
      runCase(fx, c);
      const auto part = fx.log();
      all.insert(all.end(), part.begin(), part.end());
    }
  }
  return all;
}

void installContentSamples(ApiFixture& fx) { fake::installContentAnswers(fx.opsOf(Host::main)); }

}  // namespace korvella::api::testing
