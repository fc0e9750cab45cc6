// The provider URLs the wallet core is built on, per environment, from the
// hosts and keys of chainSettings() (loopback in tests and the demo); the
// three environments hold equal values.
#pragma once

#include <map>
#include <string>

#include "data_access_layer/src/http/env.h"
#include "web3_wallet/src/services/web3_base_service.h"

namespace korvella::web3 {

using EnvUrlTable = std::map<dal::Env, std::string>;

EnvUrlTable web3WalletNodeApi();
EnvUrlTable web3WalletAdvancedApi();
EnvUrlTable solanaNodeApi();
EnvUrlTable solanaAdvancedApi();
std::string walletAssetsApi();

// dev, test and prod, each with its ethereum and solana entries.
std::map<dal::Env, EndpointMap> walletApi();

}  // namespace korvella::web3
