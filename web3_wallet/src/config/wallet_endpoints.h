// The provider URLs the wallet core is built on, per environment. Hosts and
// keys are settings (loopback in tests and the demo); the three environments
// hold equal values.
#pragma once

#include <map>
#include <string>

#include "data_access_layer/src/http/env.h"
#include "web3_wallet/src/services/web3_base_service.h"

namespace korvella::web3 {

struct WalletEndpointSettings {
  std::string nodeProviderHost = "https://multichain-rpc.net";
  std::string nodeProviderWsHost = "wss://multichain-rpc.net";
  std::string dataServiceHost = "https://assets.chaindata-api.net";
  // 64 lower-case hex digits, in all four node URLs.
  std::string nodeProviderKey = "7e3a91c5d04f8b26e9a1307cf5d28b4e6a90c13d7f25e8b4069ad1c3e57f2b80";
  std::string dataServiceKey = "Hm7Kw2Zs9Tb4Lc6Vq3R-J";
};

WalletEndpointSettings& walletEndpointSettings();

using EnvUrlTable = std::map<dal::Env, std::string>;

EnvUrlTable web3WalletNodeApi();
EnvUrlTable web3WalletAdvancedApi();
EnvUrlTable solanaNodeApi();
EnvUrlTable solanaAdvancedApi();
std::string walletAssetsApi();

// dev, test and prod, each with its ethereum and solana entries.
std::map<dal::Env, EndpointMap> walletApi();

}  // namespace korvella::web3
