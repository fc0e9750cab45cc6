/*
 * Checks how start-up turns environment variables into host, storage and wallet settings, and how
 * long it waits before retrying a failed request. Each settings function returns an empty optional
 * when its main address is missing or malformed, and the secondary addresses then have fallbacks
 * of their own. The tests pass in a built environment and compare plain values, so no service has
 * to run.
 */
#include <gtest/gtest.h>

#include "app/src/startup.h"
#include "data_access_layer/src/http/http_result.h"
#include "data_access_layer/src/http/http_types.h"

namespace korvella::app {
namespace {

// Starts from an empty environment, so variables set on the developer's machine cannot change a
// result.
QProcessEnvironment environment(std::initializer_list<std::pair<const char*, const char*>> entries) {
  QProcessEnvironment e;
  for (const auto& [k, v] : entries) e.insert(QString::fromUtf8(k), QString::fromUtf8(v));
  return e;
}

// The API address is given with a trailing slash and expected without one, since paths are
// appended to the host.
TEST(HostConfigFromEnvironment, PointsEveryTableAtTheFakeService) {
  const auto config = hostConfigFromEnvironment(environment({{"KORVELLA_API", "http://127.0.0.1:4100/"},
                                                             {"KORVELLA_SOCKET", "ws://127.0.0.1:4101"},
                                                             {"KORVELLA_OPEN_API", "http://127.0.0.1:4102"},
                                                             {"KORVELLA_WALLET_API", "http://127.0.0.1:4103"}}));
  ASSERT_TRUE(config);
  EXPECT_FALSE(config->desktop);  // keeps the socket's port
  EXPECT_EQ(config->healthCheckOrigin, "http://127.0.0.1:4100");
  for (const auto& row : config->tables) {
    EXPECT_EQ(row.apiHost, "http://127.0.0.1:4100");
    EXPECT_EQ(row.wsUrl, "ws://127.0.0.1:4101");
    EXPECT_EQ(row.openPlatformOrigin, "http://127.0.0.1:4102");
    EXPECT_EQ(row.walletHost, "http://127.0.0.1:4103");
  }
}

// An address must be a bare http or https origin: credentials, a path or a query turn it down, a
// port does not. A bad API address yields no config at all, whereas a bad socket address costs
// only the socket setting.
TEST(HostConfigFromEnvironment, KeepsBuiltInHostsForMissingOrOddAddresses) {
  struct Case {
    const char* api;
    bool used;
  };
  for (const Case c : {Case{"", false}, Case{"ftp://h", false}, Case{"http://u:p@h", false},
                       Case{"http://h/path", false}, Case{"http://h?x=1", false}, Case{"https://h:8443", true}}) {
    SCOPED_TRACE(c.api);
    EXPECT_EQ(hostConfigFromEnvironment(environment({{"KORVELLA_API", c.api}})).has_value(), c.used);
  }
  // A bad socket address leaves the built-in socket host in place.
  const auto config =
      hostConfigFromEnvironment(environment({{"KORVELLA_API", "http://h"}, {"KORVELLA_SOCKET", "http://x"}}));
  ASSERT_TRUE(config);
  EXPECT_EQ(config->tables[0].wsUrl, dal::HostConfig::defaults().tables[0].wsUrl);
}

TEST(StorageFromEnvironment, PointsTheObjectStoreAndFileAddressesAtAStorageOrigin) {
  EXPECT_FALSE(storageFromEnvironment(environment({})));
  EXPECT_FALSE(storageFromEnvironment(environment({{"KORVELLA_STORAGE", "http://h/elsewhere"}})));
  const auto storage = storageFromEnvironment(environment({{"KORVELLA_STORAGE", "http://127.0.0.1:4104/"}}));
  ASSERT_TRUE(storage);
  // QUrl tells an empty path from "/", so these two lines pin down that the endpoint has no
  // trailing slash and the identity endpoint has one.
  EXPECT_EQ(storage->settings.endpoint, QUrl("http://127.0.0.1:4104"));
  EXPECT_EQ(storage->settings.identityEndpoint, QUrl("http://127.0.0.1:4104/"));
  EXPECT_EQ(storage->cdnUrl, "http://127.0.0.1:4104/" + storage->settings.bucket + "/public/");
}

// KORVELLA_CHAIN_API is the switch: without a valid one the result is empty, whatever the other
// variables say.
TEST(WalletHostsFromEnvironment, PointsEveryChainProviderAtLoopback) {
  EXPECT_FALSE(walletHostsFromEnvironment(environment({{"KORVELLA_EVM_RPC", "http://127.0.0.1:8545"}})))
      << "a node alone moves nothing";
  EXPECT_FALSE(walletHostsFromEnvironment(environment({{"KORVELLA_CHAIN_API", "http://h/path"}})));

  const auto hosts = walletHostsFromEnvironment(environment({{"KORVELLA_CHAIN_API", "http://127.0.0.1:4103/"},
                                                             {"KORVELLA_EXPLORER", "http://127.0.0.1:4103/esplora/api"},
                                                             {"KORVELLA_EVM_RPC", "http://127.0.0.1:8545/"},
                                                             {"KORVELLA_SOLANA_RPC", "http://127.0.0.1:8899"}}));
  ASSERT_TRUE(hosts);
  const web3::ChainSettings& s = hosts->settings;
  const std::string host = "http://127.0.0.1:4103";
  for (const std::string* h : {&s.tokenDataApiHost, &s.evmDataApiHost, &s.assetRpcHost, &s.evmProviderHost,
                               &s.ethGasStationHost, &s.polygonGasStationHost})
    EXPECT_EQ(*h, host);
  // The socket scheme follows the origin's: http gives ws here, and https gives wss further down.
  EXPECT_EQ(s.evmProviderWsHost, "ws://127.0.0.1:4103");
  EXPECT_EQ(s.explorerBaseUrl, host + "/esplora/api");
  // The separate node serves chain 1 only; the other chains asked for below stay on the common
  // origin.
  EXPECT_EQ(s.evmRpcUrl(1), "http://127.0.0.1:8545");
  for (const int chainId : {56, 97, 137, 80002}) EXPECT_EQ(s.evmRpcUrl(chainId), host) << chainId;
  EXPECT_EQ(hosts->solanaNode, "http://127.0.0.1:8899");
  EXPECT_EQ(s.providerKey, web3::ChainSettings{}.providerKey) << "keys stay";

  // Odd node or explorer addresses fall back to the loopback origin, never to the built-in hosts.
  const auto odd = walletHostsFromEnvironment(environment({{"KORVELLA_CHAIN_API", "https://127.0.0.1:4103"},
                                                           {"KORVELLA_EXPLORER", "ftp://x/api"},
                                                           {"KORVELLA_EVM_RPC", "http://u:p@x:1"},
                                                           {"KORVELLA_SOLANA_RPC", "http://x/?k=1"}}));
  ASSERT_TRUE(odd);
  EXPECT_EQ(odd->settings.explorerBaseUrl, "https://127.0.0.1:4103/api");
  EXPECT_EQ(odd->settings.evmProviderWsHost, "wss://127.0.0.1:4103");
  // With its node address turned down, chain 1 gets the origin plus "/eth/" and the provider key,
  // not the bare origin that the other chains got above.
  EXPECT_EQ(odd->settings.evmRpcUrl(1), "https://127.0.0.1:4103/eth/" + odd->settings.providerKey);
  // Solana has no such fallback: a rejected address leaves the optional empty.
  EXPECT_FALSE(odd->solanaNode);
}

// An empty result means no further attempt. The first argument counts from 0 and sets the length
// of the wait; the exception decides whether there is one.
TEST(RetryDelay, NoneForSocketTimeOutAndBusinessErrorsElseDoubling) {
  using namespace std::chrono_literals;
  // retryDelay takes the error as an exception_ptr, so it is wrapped without being thrown.
  const auto transport = [](dal::HttpErrorType type) {
    return std::make_exception_ptr(dal::HttpError(type, {}, QStringLiteral("x")));
  };
  for (auto type : {dal::HttpErrorType::connectionError, dal::HttpErrorType::connectionTimeout,
                    dal::HttpErrorType::sendTimeout, dal::HttpErrorType::receiveTimeout}) {
    EXPECT_EQ(retryDelay(0, transport(type)), std::nullopt);
  }
  EXPECT_EQ(retryDelay(0, std::make_exception_ptr(dal::HttpBusinessError(QStringLiteral("no"), 1001))), std::nullopt);
  // The wait is 2^n seconds up to a ceiling of 32: n = 3 gives 8 s, n = 5 gives 32 s, and n = 6
  // stays at 32 s instead of reaching 64.
  const std::vector<std::chrono::milliseconds> expected{1s, 2s, 4s, 8s, 16s, 32s, 32s};
  for (int n = 0; n < int(expected.size()); ++n) {
    EXPECT_EQ(retryDelay(n, std::make_exception_ptr(std::runtime_error("boom"))), expected[n]) << n;
  }
  // The same exception class as in the first loop, yet retried: the error's type matters, not its
  // class.
  EXPECT_EQ(retryDelay(0, transport(dal::HttpErrorType::badResponse)), 1s);
}

}  // namespace
}  // namespace korvella::app
