// A balance refresh of a phrase wallet against the loopback assets service
// and explorer, beside the same two bare queries of the chain service; and
// 1,000 selector reads of the wallet state while an unrelated field changes,
// beside reading a field of a plain struct.
#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>

#include "business_layer/src/providers/web3/web3_wallet.h"
#include "business_layer/src/providers/web3/web3_wallet_selector.h"
#include "extensions/src/logger.h"
#include "tools/fake_service/fake_service.h"
#include "tools/testing/await.h"
#include "web3_wallet/src/config/wallet_endpoints.h"
#include "web3_wallet/src/services/chain_settings.h"
#include "web3_wallet/src/web3_wallet_sdk.h"

namespace {

using namespace korvella;
using fake::Json;
using models::BlockchainNetwork;

constexpr const char* kPhrase =
    "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon about";
constexpr int kReads = 1000;

struct Chain {
  Chain() {
    host.start();
    const std::string base = host.httpUrl().toString().toStdString();
    auto& settings = web3::chainSettings();
    settings.tokenDataApiHost = settings.evmDataApiHost = settings.assetRpcHost = base;
    settings.explorerBaseUrl = base + "/api";
    const Json token{
        {"address", "0xown"},
        {"network", "eth-mainnet"},
        {"tokenBalance", "0xde0b6b3a7640000"},
        {"tokenMetadata", {{"decimals", 18}}},
        {"tokenPrices",
         Json::array({{{"currency", "usd"}, {"value", "2000"}, {"lastUpdatedAt", "2026-12-30T08:00:00Z"}}})}};
    host.route("POST", QString::fromStdString("/data/v1/" + settings.assetsApiKey + "/assets/tokens/by-address"),
               fake::Answer::json({{"data", {{"tokens", Json::array({token, token})}, {"page_key", nullptr}}}}));
    host.route("GET", "/api/v1/prices", fake::Answer::json({{"USD", 95000}}));
    web3::Web3WalletSdk::instance().init(web3::walletApi().at(dal::Env::prod));
    wallet = korvella::testing::run([] {
      return web3::Web3WalletSdk::instance().importWalletByMnemonic(kPhrase, "Demo", web3::walletIdOf(kPhrase));
    });
    state.walletInfoList = {wallet};
    state.selectedWalletId = wallet.walletId;
  }
  fake::FakeService host;
  web3::WalletInfo wallet;
  bl::WalletState state;
};

Chain& chain() {
  static Chain c;
  return c;
}

void BM_BalanceRefresh(benchmark::State& st) {
  Chain& c = chain();
  bl::Web3Wallet notifier;
  for (auto _ : st) {
    auto balance = korvella::testing::run([&] { return notifier.getWalletTokenBalance(c.state); });
    benchmark::DoNotOptimize(balance);
  }
}

void BM_BareBalanceQueries(benchmark::State& st) {
  Chain& c = chain();
  web3::Web3BaseService& service = web3::Web3WalletSdk::instance().service();
  Json addresses = Json::array();
  std::vector<std::string> bitcoin;
  for (const auto& [key, item] : c.wallet.addressMap.entries()) {
    if (item.type == "ethereum" || item.type == "solana") addresses.push_back({{"address", item.content}});
    if (item.type.starts_with("bitcoin")) bitcoin.push_back(item.content);
  }
  const std::string body = Json{{"addresses", addresses}}.dump();
  for (auto _ : st) {
    auto reply = korvella::testing::run([&] { return service.getWalletBalanceByNetwork(body); });
    auto btc = korvella::testing::run([&] { return service.getBitCoinWalletBalance(bitcoin); });
    benchmark::DoNotOptimize(reply);
    benchmark::DoNotOptimize(btc);
  }
}

bl::WalletState sampleState() {
  bl::WalletState s;
  s.walletAmount = 12.5;
  s.customTokens.resize(20);
  return s;
}

void BM_SelectorReads(benchmark::State& st) {
  auto value = provider::AsyncValue<bl::WalletState>::data(sampleState());
  double sum = 0;
  for (auto _ : st) {
    for (int i = 0; i < kReads; ++i) {
      if (i % 100 == 0)
        value = provider::AsyncValue<bl::WalletState>::data(value.value().copyWith(
            {.selectedNetwork = i % 200 ? BlockchainNetwork::solana : BlockchainNetwork::ethereum}));
      sum += *bl::Web3WalletSelector::amount(value);
    }
    benchmark::DoNotOptimize(sum);
  }
}

void BM_PlainFieldReads(benchmark::State& st) {
  bl::WalletState plain = sampleState();
  double sum = 0;
  for (auto _ : st) {
    for (int i = 0; i < kReads; ++i) {
      if (i % 100 == 0)
        plain = plain.copyWith({.selectedNetwork = i % 200 ? BlockchainNetwork::solana : BlockchainNetwork::ethereum});
      sum += plain.walletAmount;
    }
    benchmark::DoNotOptimize(sum);
  }
}

BENCHMARK(BM_BalanceRefresh)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareBalanceQueries)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectorReads)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainFieldReads)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  korvella::log::setLevel(korvella::log::Level::warning);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
