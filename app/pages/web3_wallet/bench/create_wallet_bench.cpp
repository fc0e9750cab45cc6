// Creating a wallet with a password from the set-password page's "Create Wallet" until the page is done,
// beside the bare core calls it makes (create, store the wallet, then its password's verifier), both over the real
// wallet file and the verifier's full rounds. The page keeps a 500 ms floor, so a fast core shows it; the
// second page run sets the floor to nothing, to show what the page itself adds to the core calls.
#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>
#include <QtCore/QTimer>
#include <QtTest/QTest>

#include "app/pages/web3_wallet/src/wallet_screens.h"
#include "app/pages/web3_wallet/tests/wallet_screens_support.h"
#include "web3_wallet/src/database/wallet_database.h"

namespace {

using namespace korvella;
using korvella::testing::await;

web3::Web3WalletSdk& sdk() { return web3::Web3WalletSdk::instance(); }

struct Setup {
  Setup() { home.start(0); }
  size_t withPassword() {
    size_t n = 0;
    for (const auto& w : home.state().walletInfoList) n += w.password ? 1 : 0;
    return n;
  }
  wallet_screens::testing::WalletHome home;
};

Setup& setup() {
  static Setup s;
  return s;
}

void BM_CreateWalletFromThePage(benchmark::State& state) {
  auto& s = setup();
  wallet_screens::walletSetPasswordFloor() = std::chrono::milliseconds(state.range(0));
  for (auto _ : state) {
    const size_t before = s.withPassword();
    wallet_screens::WalletSetPassword page;  // no route: the create mode
    bool finished = false;
    // A loop that ends when the page does, as the bare side's await does: polling (QTest::qWaitFor) sleeps
    // 10 ms whenever the page is still waiting for the database, which only this side would count.
    QEventLoop loop;
    QObject::connect(&page, &wallet_screens::WalletSetPassword::finished, [&] {
      finished = true;
      loop.quit();
    });
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    page.submit("abc123", "abc123");
    if (!finished) loop.exec();
    if (!finished || s.withPassword() <= before) state.SkipWithError("no wallet was made");
  }
  wallet_screens::walletSetPasswordFloor() = std::chrono::milliseconds(500);
}

void BM_BareCreateWallet(benchmark::State& state) {
  setup();
  int n = 0;
  for (auto _ : state) {
    const auto wallet = await(sdk().createWallet("Bench " + std::to_string(++n)));
    // A made wallet is stored before its password: without the row the verifier is written nowhere.
    await(web3::WalletDatabase::current().insertWallet(wallet));
    await(sdk().saveWalletPassword(wallet.walletId, "abc123"));
  }
}

}  // namespace

BENCHMARK(BM_CreateWalletFromThePage)->ArgName("floor_ms")->Arg(500)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BareCreateWallet)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
