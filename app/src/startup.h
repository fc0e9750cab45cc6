// What the client sets up before its screen tree exists, in a fixed order.
#pragma once

#include <QtCore/QProcessEnvironment>

#include <chrono>
#include <exception>
#include <optional>

#include <qcoro/qcorotask.h>

#include "business_layer/src/storage/object_storage.h"
#include "data_access_layer/src/http/env.h"
#include "data_access_layer/src/http/http_types.h"
#include "web3_wallet/src/services/chain_settings.h"

namespace korvella::app {

// The run command points the client at the loopback fake service through KORVELLA_API, KORVELLA_SOCKET,
// KORVELLA_OPEN_API and KORVELLA_WALLET_API; without KORVELLA_API the built-in hosts stay. An address that is
// not an http(s) or ws(s) origin is ignored, so a typo cannot send requests somewhere unexpected.
std::optional<dal::HostConfig> hostConfigFromEnvironment(const QProcessEnvironment& environment,
                                                         dal::HostConfig base = dal::HostConfig::defaults());

// KORVELLA_STORAGE, an http(s) origin, points the object store and the file addresses at a loopback storage
// service (the fake's) instead of the identity settings' host.
struct StorageOverride {
  bl::S3StorageSettings settings;
  QString cdnUrl;
};
std::optional<StorageOverride> storageFromEnvironment(const QProcessEnvironment& environment);

// The wallet's chain providers on loopback (the fake's wallet host and the demo chains):
//   KORVELLA_CHAIN_API    an http(s) origin for the token, history and asset data, the gas stations and the nodes;
//   KORVELLA_EXPLORER     the Bitcoin explorer's base address (it ends in "/api"), else the origin's "/api";
//   KORVELLA_EVM_RPC      the Ethereum node (chain id 1);
//   KORVELLA_SOLANA_RPC   the Solana node.
// Without KORVELLA_CHAIN_API the built-in providers stay; an address that is not http(s) is ignored, as are the
// others then, so no request with a provider key leaves for a host nobody named.
struct WalletHosts {
  web3::ChainSettings settings;
  std::optional<std::string> solanaNode;
};
std::optional<WalletHosts> walletHostsFromEnvironment(const QProcessEnvironment& environment,
                                                      web3::ChainSettings base = {});

// The provider container's retry rule: no retry for a socket failure, a time-out or a business error; otherwise
// 1, 2, 4, 8, 16 s, then 32 s for every later retry.
std::optional<std::chrono::milliseconds> retryDelay(int retryCount, std::exception_ptr error);

// Process-wide services, from the network configuration to the reporter; runs once on the UI thread.
QCoro::Task<> initApp();

// What the tray's quit runs before it ends the process: closes the boxes, then the database, so that writes
// nobody awaited are on disk.
QCoro::Task<> closeStoresBeforeQuit();

// Lets go of the root container initApp made, and the stores in it. A process leaves this to its exit; a test
// that starts the client twice in one process calls it in between, after the screen tree is gone.
void releaseRootContainer();

// The common request headers start-up made; the reporter reads them at every post, so "authorization" reaches
// it once a user is signed in.
const dal::HeaderMap& sharedHeaders();

}  // namespace korvella::app
