/*
 * Builds and holds the three HTTP clients that the rest of the process reaches through dio(),
 * openApiDio() and walletApiDio(). All state sits in one static Clients object: the transport
 * settings, the locale, the clients and the flags for optional interceptors. Each initialize
 * function makes a new client from that state and puts it in place of the old one, so settings
 * must be set before the build that should use them. The two add functions change the live clients
 * and also set a flag that later builds read.
 */
#include "data_access_layer/src/http/http_setup.h"

#include "data_access_layer/src/http/env.h"
#include "data_access_layer/src/http/log_interceptor.h"
#include "data_access_layer/src/http/preferences.h"
#include "data_access_layer/src/http/proxy.h"

namespace korvella::dal {

namespace {

// Settings, flags and callbacks outlive the clients: a rebuild replaces only the three pointers,
// which are null until first built.
struct Clients {
  TransportSettings settings;
  QString localeName = QStringLiteral("en_US");
  std::shared_ptr<HttpClient> main, openApi, wallet;
  std::function<void()> onUnauthorized;
  bool reLogin = false;
  bool logging = false;
  bool ready = false;
  std::function<void()> onReady;
};

Clients& clients() {
  static Clients c;
  return c;
}

HeaderMap jsonHeaders(const HeaderMap& common) {
  HeaderMap headers{{"Content-Type", "application/json"}};
  // setHeader matches names without regard to case, so a common "content-type" replaces the value
  // of the default entry instead of adding a second header.
  for (const auto& [k, v] : common) setHeader(headers, k, v);
  return headers;
}

// The interceptor takes the client as a weak pointer. The client holds the interceptor, so a
// shared pointer back would keep both alive for good.
std::shared_ptr<CustomRetryInterceptor> retryFor(const std::shared_ptr<HttpClient>& client) {
  const auto& s = clients().settings;
  return std::make_shared<CustomRetryInterceptor>(client, RetryEvaluator::instance(), s.sleep, s.waitConnected);
}

}  // namespace

void setTransportSettings(TransportSettings settings) { clients().settings = std::move(settings); }

void setLocaleName(const QString& name) { clients().localeName = name; }
QString localeName() { return clients().localeName; }

// The headers are taken by value because a coroutine may suspend, and a reference to the caller's
// map could be gone when it resumes.
QCoro::Task<void> initializeDataAccessLayer(HeaderMap commonHeaders) {
  // Preferences are loaded first because loadProxy() at the end reads the stored proxy from them.
  co_await Preferences::ensureInitialized();
  setEnv(Env::prod);
  initializeDio(commonHeaders);
  initializeOpenApiDio();
  initializeWalletDio(commonHeaders);
  loadProxy();
}

void initializeDio(const HeaderMap& commonHeaders) {
  auto& c = clients();
  ClientOptions o;
  o.baseUrl = QUrl(apiHost());
  o.headers = jsonHeaders(commonHeaders);
  o.connectTimeout = o.sendTimeout = o.receiveTimeout = c.settings.timeout;
  o.http2 = true;
  c.main = std::make_shared<HttpClient>(o);
  c.main->addInterceptor(retryFor(c.main));
  c.main->addInterceptor(std::make_shared<SignatureInterceptor>(c.settings.keys, c.settings.clock, c.settings.nonce));
  if (c.reLogin) c.main->addInterceptor(std::make_shared<ReLoginInterceptor>(c.onUnauthorized));
  if (c.logging) c.main->addInterceptor(std::make_shared<LogInterceptor>());
  c.ready = true;
  // The exchange empties onReady before the action runs, so a later rebuild does not run it again.
  // With ready already true, an action that calls setOnHttpReady itself is served at once. During
  // start-up the other two clients are not built yet at this point, so the action can count only
  // on dio().
  if (auto action = std::exchange(c.onReady, nullptr)) action();
}

void initializeOpenApiDio() {
  auto& c = clients();
  ClientOptions o;
  o.baseUrl = QUrl(openPlatformBase());
  // The locale is read at build time, so a later setLocaleName shows in this header only after the
  // next rebuild.
  o.headers = {{"Content-Type", "application/json"}, {"X-Locale", c.localeName.toUtf8()}};
  c.openApi = std::make_shared<HttpClient>(o);
  if (c.logging) c.openApi->addInterceptor(std::make_shared<LogInterceptor>());
}

void initializeWalletDio(const HeaderMap& commonHeaders) {
  auto& c = clients();
  ClientOptions o;
  o.baseUrl = QUrl(walletBase());
  o.headers = jsonHeaders(commonHeaders);
  o.connectTimeout = o.sendTimeout = o.receiveTimeout = c.settings.timeout;
  c.wallet = std::make_shared<HttpClient>(o);
  c.wallet->addInterceptor(retryFor(c.wallet));
  if (c.logging) c.wallet->addInterceptor(std::make_shared<LogInterceptor>());
}

void closeAllAndReinitializeDio(const HeaderMap& commonHeaders) {
  auto& c = clients();
  // Code that kept a pointer from dio() still holds the closed client after this, so fetch the
  // client anew for use. The new clients carry only the headers passed in; a token given to
  // setAuthorization earlier must be set again.
  for (const auto& client : {c.main, c.openApi, c.wallet})
    if (client) client->close(true);
  initializeDio(commonHeaders);
  initializeOpenApiDio();
  initializeWalletDio(commonHeaders);
}

void addReLoginInterceptor(std::function<void()> onUnauthorized) {
  auto& c = clients();
  // The first callback stays in force: a second call is ignored together with its argument, which
  // keeps one 401 from being handled by two interceptors.
  if (c.reLogin) return;
  c.reLogin = true;
  c.onUnauthorized = std::move(onUnauthorized);
  if (c.main) c.main->addInterceptor(std::make_shared<ReLoginInterceptor>(c.onUnauthorized));
}

void addRequestLogging() {
  auto& c = clients();
  // A second logger on the same client would write every line twice, so repeated calls do nothing.
  if (c.logging) return;
  c.logging = true;
  for (const auto& client : {c.main, c.openApi, c.wallet})
    if (client) client->addInterceptor(std::make_shared<LogInterceptor>());
}

// These three return null until the matching client is built, hence the checks in the loops below.
std::shared_ptr<HttpClient> dio() { return clients().main; }
std::shared_ptr<HttpClient> openApiDio() { return clients().openApi; }
std::shared_ptr<HttpClient> walletApiDio() { return clients().wallet; }

void setAuthorization(const QString& token) {
  for (const auto& client : {dio(), openApiDio(), walletApiDio()})
    if (client) client->setHeader("authorization", token.toUtf8());
}

void removeAuthorization() {
  for (const auto& client : {dio(), openApiDio(), walletApiDio()})
    if (client) client->removeHeader("authorization");
}

// Settings, locale, flags and a waiting onReady action go back to their defaults as well. The
// clients are released without close(), so one still held elsewhere lives on.
void resetDataAccessLayer() { clients() = Clients{}; }

bool httpReady() { return clients().ready; }

void setOnHttpReady(std::function<void()> action) {
  if (clients().ready) {
    action();
    return;
  }
  // There is one slot, so a newer action replaces one that is still waiting.
  clients().onReady = std::move(action);
}

}  // namespace korvella::dal
