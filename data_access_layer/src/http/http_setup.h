// The data layer's three process-wide HTTP clients and their start-up.
//
// main       apiHost            Content-Type + common headers   15 s   retry, signature (+ re-login, logging)
// openApiDio open-platform base Content-Type + X-Locale         none   (logging)
// walletDio  wallet base        Content-Type + common headers   15 s   retry (+ logging)
//
// The re-login and logging interceptors, once added, are part of every
// rebuild of the clients, so sign-out does not lose them.
#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/http/http_client.h"
#include "data_access_layer/src/http/retry_interceptor.h"
#include "data_access_layer/src/http/signature_interceptor.h"

namespace korvella::dal {

// The common request headers ("X-Locale", "X-Client-Properties", "User-Agent")
// come from the business utilities; until they land, callers pass the map.
using CommonHeadersProvider = std::function<HeaderMap()>;

// What the clients are built with; tests replace the clock, timers and keys.
struct TransportSettings {
  SigningKeys keys = SigningKeys::configured();
  std::optional<std::chrono::milliseconds> timeout = std::chrono::seconds(15);
  CustomRetryInterceptor::Sleeper sleep;
  CustomRetryInterceptor::ConnectedWaiter waitConnected;
  SignatureInterceptor::Clock clock;
  SignatureInterceptor::NonceSource nonce;
};
void setTransportSettings(TransportSettings settings);

void setLocaleName(const QString& name);  // e.g. "en_US"; sent as "X-Locale"
QString localeName();

QCoro::Task<void> initializeDataAccessLayer(HeaderMap commonHeaders);
void initializeDio(const HeaderMap& commonHeaders);
void initializeOpenApiDio();
void initializeWalletDio(const HeaderMap& commonHeaders);
// Closes the three clients forcibly and builds them again with `commonHeaders`.
void closeAllAndReinitializeDio(const HeaderMap& commonHeaders);

// Appends the re-login interceptor to the main client, now and on every rebuild.
void addReLoginInterceptor(std::function<void()> onUnauthorized);
// Appends the request logger to all three clients, now and on every rebuild.
void addRequestLogging();

std::shared_ptr<HttpClient> dio();  // the main API client
std::shared_ptr<HttpClient> openApiDio();
std::shared_ptr<HttpClient> walletApiDio();

// Sign-in, renewal and sign-out set or remove "authorization" on all three clients.
void setAuthorization(const QString& token);
void removeAuthorization();

// Drops the clients and everything added to them (a fresh process state).
void resetDataAccessLayer();

bool httpReady();
// Runs `action` once the main client exists (at once when it does).
void setOnHttpReady(std::function<void()> action);

}  // namespace korvella::dal
