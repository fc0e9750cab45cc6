/*
 * Joins the hosts and the key of chainSettings() into provider URLs and sorts them by environment
 * and network. Four functions each build one table, with the same URL under dev, test and prod.
 * walletApi() then picks from those tables, adds the shared assets URL and returns one Endpoint
 * per network. Nothing is cached here, so a change of the settings shows in the next call.
 */
#include "web3_wallet/src/config/wallet_endpoints.h"

#include "web3_wallet/src/services/chain_settings.h"

namespace korvella::web3 {

namespace {

EnvUrlTable everyEnv(const std::string& url) {
  return {{dal::Env::dev, url}, {dal::Env::test, url}, {dal::Env::prod, url}};
}

// An environment missing from the table gives an empty string instead of an exception.
std::string at(const EnvUrlTable& table, dal::Env env) {
  const auto found = table.find(env);
  return found == table.end() ? std::string() : found->second;
}

}  // namespace

EnvUrlTable web3WalletNodeApi() {
  const auto& s = chainSettings();
  return everyEnv(s.evmProviderHost + "/eth/" + s.providerKey);
}

EnvUrlTable web3WalletAdvancedApi() {
  const auto& s = chainSettings();
  return everyEnv(s.evmProviderHost + "/multichain/" + s.providerKey);
}

EnvUrlTable solanaNodeApi() {
  const auto& s = chainSettings();
  return everyEnv(s.evmProviderHost + "/solana/" + s.providerKey);
}

EnvUrlTable solanaAdvancedApi() {
  const auto& s = chainSettings();
  // Uses the WebSocket host, where the other tables use evmProviderHost.
  return everyEnv(s.evmProviderWsHost + "/solana/ws/" + s.providerKey);
}

std::string walletAssetsApi() { return chainSettings().walletAssembleUrl(); }

std::map<dal::Env, EndpointMap> walletApi() {
  const EnvUrlTable node = web3WalletNodeApi(), advanced = web3WalletAdvancedApi(), solNode = solanaNodeApi(),
                    solAdvanced = solanaAdvancedApi();
  const std::string assets = walletAssetsApi();
  std::map<dal::Env, EndpointMap> out;
  for (const dal::Env env : {dal::Env::dev, dal::Env::test, dal::Env::prod}) {
    // The order is node, advanced, assets. With host "h" and key "k", ethereum gets "h/eth/k" and
    // "h/multichain/k".
    out[env] = {{BlockchainNetwork::ethereum, Endpoint{at(node, env), at(advanced, env), assets}},
                {BlockchainNetwork::solana, Endpoint{at(solNode, env), at(solAdvanced, env), assets}}};
  }
  return out;
}

}  // namespace korvella::web3
