// The chain providers' hosts and keys: settings whose defaults are the
// built-in values. Keys are sent only where their provider wants them and
// are masked in every log line (see chain_http.h).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace korvella::web3 {

struct ChainSettings {
  // The multi-chain RPC provider's key; it ends the EVM, Solana and multi-chain node addresses.
  std::string providerKey = "7e3a91c5d04f8b26e9a1307cf5d28b4e6a90c13d7f25e8b4069ad1c3e57f2b80";
  // The token data API's key, a segment of its path.
  std::string assetsApiKey = "Hm7Kw2Zs9Tb4Lc6Vq3R-J";
  // The Solana asset RPC's key, its "api-key" query value.
  std::string assetRpcKey = "3d1e9b72-c6f5-47d8-b2e1-d97c5f3b6e21";
  // Sent as "X-API-Key" to the EVM data API and the Solana asset RPC.
  std::string dataApiKey =
      "eyJhbGciOiJIUzI1NiIsInR5cCI6IkpXVCJ9."
      "eyJub25jZSI6IjVkMmM3ZTFhLTkzYjQtNGY2MC04YTFlLTJjN2Q5YjNmNmU0OCIsIm9yZ0lkIjoiNDE4MzI3IiwidXNlcklkIjoiOWU0YjFmNzIt"
      "NmEzZC00Yzg1LWIwZTktN2YyMWQzYThjNjU0IiwidHlwZUlkIjoiYjZmMGUyZDQtMWM3YS00ZTkzLWE4NWItM2Q5ZjZjMmUxYjcwIiwidHlwIjoi"
      "SldUIiwiaWF0IjoxNzE5ODMwNDAwfQ.Qm7vX2kL9pR4tW8yB3nF6hJ1cZ5sD0gA";

  std::string tokenDataApiHost = "https://assets.chaindata-api.net";
  std::string evmDataApiHost = "https://deep-index.evmdata-api.net";
  std::string assetRpcHost = "https://mainnet.solasset-rpc.net";
  // An Esplora-compatible explorer; the base ends in "/api".
  std::string explorerBaseUrl = "https://btc-explorer.net/api";

  // The EVM JSON-RPC nodes by chain id; chain 1, unless listed, is the multi-chain provider's.
  std::string evmProviderHost = "https://multichain-rpc.net";
  std::string evmProviderWsHost = "wss://multichain-rpc.net";
  std::map<int, std::string> evmNodes = {
      {56, "https://bsc-dataseed.bnbchain.org"},
      {97, "https://data-seed-prebsc-1-s1.bnbchain.org:8545"},
      {137, "https://polygon-rpc.com"},
      {80002, "https://rpc-amoy.polygon.technology"},
  };
  // The two gas stations.
  std::string ethGasStationHost = "https://ethgasstation.info";
  std::string polygonGasStationHost = "https://gasstation.polygon.technology";

  // The node of a chain id; nullopt for one the wallet does not know.
  std::optional<std::string> evmRpcUrl(int chainId) const {
    if (const auto node = evmNodes.find(chainId); node != evmNodes.end()) return node->second;
    if (chainId == 1) return evmProviderHost + "/eth/" + providerKey;
    return std::nullopt;
  }
  // Base of the token data API: "/data/v1/" + key + "/assets".
  std::string walletAssembleUrl() const { return tokenDataApiHost + "/data/v1/" + assetsApiKey + "/assets"; }
  std::string assetRpcUrl() const { return assetRpcHost + "/?api-key=" + assetRpcKey; }
  // Every key above, for the log mask.
  std::vector<std::string> secrets() const { return {providerKey, assetsApiKey, assetRpcKey, dataApiKey}; }
};

ChainSettings& chainSettings();

}  // namespace korvella::web3
