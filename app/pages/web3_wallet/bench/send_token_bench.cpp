// Sending ETH from the send-token state, from "Send" pressed with the identity check passed to the hash the node
// answers, beside the bare wallet-core call with the same key and parameters; both on the demo's ganache chain
// (mined at once), both over the real wallet file. The page side also records the recipient with the address
// book's host, as every send does.
#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtTest/QSignalSpy>

#include "app/pages/web3_wallet/src/send_screens.h"
#include "app/pages/web3_wallet/src/wallet_screens.h"
#include "app/pages/web3_wallet/tests/wallet_screens_support.h"
#include "data_access_layer/src/api/tests/api_test_support.h"
#include "tools/fake_service/routes_social.h"
#include "web3_wallet/src/services/chain_settings.h"

namespace {

using namespace korvella;
using korvella::testing::await;

constexpr const char* kFrom = "0x9858EfFD232B4033E47d90003D41EC34EcaEda94";
constexpr const char* kTo = "0x2CfF890f0378a11913B6129B2E97417a2c302680";
// Small enough that both runs together stay within the demo balance.
constexpr double kAmount = 0.000001;

struct Setup {
  Setup() {
    if (!evm.ready() || !fx.started()) return;
    fake::installSocialAnswers(fx.opsOf(fake::Host::main), fx.opsOf(fake::Host::wallet), fx.state);
    auto& chains = web3::chainSettings();
    chains.evmNodes[1] = evm.url();
    chains.ethGasStationHost = chains.polygonGasStationHost = "http://127.0.0.1:1";
    // The balance reload after a send is the home's work, not the send's: it never falls inside a run.
    wallet_screens::sendScreenSettings().balanceEventDelayMs = 3600 * 1000;
    home.start(1000);
    await(home.c.notifier(bl::web3WalletProvider).importWalletByMnemonic(wallet_screens::testing::kPhrase));
    wallet_screens::biometricCheck() = []() -> QCoro::Task<wallet_screens::BiometricAuthenticationResults> {
      co_return wallet_screens::BiometricAuthenticationResults::success;
    };
    contacts = home.c.listen(bl::recentlyContactProvider, [](const auto*, const auto&) {});
    home.settle();
    key = await(web3::Web3WalletSdk::instance().serviceFor(web3::BlockchainNetwork::ethereum)->createAddress(
                    wallet_screens::testing::kPhrase))
              .second;
    ready = !key.empty();
  }
  wallet_screens::testing::DemoEvm evm;
  api::testing::ApiFixture fx;
  wallet_screens::testing::WalletHome home;
  provider::Subscription contacts;
  std::string key;
  bool ready = false;
};

Setup& setup() {
  static Setup s;
  return s;
}

void BM_SendFromThePage(benchmark::State& state) {
  auto& s = setup();
  if (!s.ready) return state.SkipWithError("the demo chain did not start");
  wallet_screens::WalletSendToken send;
  wallet_screens::TokenInfo ether;
  ether.address = "ethereum";
  ether.blockchain = "ethereum";
  ether.name = "Ether";
  ether.decimals = 18;
  send.start(ether);
  // The fee line's look-ups that opening the page starts are over before the first press.
  if (!s.home.waitFor([&] { return send.state().gasPrice > 0; })) return state.SkipWithError("no fee");
  auto balance = send.state();
  balance.balance = 2;
  send.setSendTokenState(balance);
  QSignalSpy sent(&send, &wallet_screens::WalletSendToken::sent);
  for (auto _ : state) {
    const auto before = sent.size();
    await(send.sendToken(kTo, QString::number(kAmount, 'f', 6)));
    if (sent.size() != before + 1) return state.SkipWithError("no hash");
  }
}

void BM_BareFacadeSend(benchmark::State& state) {
  auto& s = setup();
  if (!s.ready) return state.SkipWithError("the demo chain did not start");
  auto& sdk = web3::Web3WalletSdk::instance();
  sdk.switchService(web3::BlockchainNetwork::ethereum);
  for (auto _ : state) {
    std::string hash;
    try {
      hash = await(sdk.service().sendTokenTransaction("ethereum", 18, kFrom, s.key, kTo, kAmount));
    } catch (const std::exception& e) {
      return state.SkipWithError(e.what());
    }
    if (hash.empty()) return state.SkipWithError("no hash");
  }
}

}  // namespace

BENCHMARK(BM_SendFromThePage)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_BareFacadeSend)->Unit(benchmark::kMillisecond)->MinTime(2);

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
