// Creating a wallet with a password from the set-password page's "Create Wallet" until the page is done,
// beside the bare core calls it makes (create, then store the password's verifier), both over the real
// wallet file and the verifier's full rounds. The page keeps a 500 ms floor, so a fast core shows it.
#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include "app/pages/web3_wallet/src/wallet_screens.h"
#include "boxes/src/boxes.h"
#include "boxes/src/secure_store.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/web3/web3_wallet.h"
#include "provider/src/microtask.h"
#include "tools/testing/await.h"
#include "web3_wallet/src/config/wallet_endpoints.h"
#include "web3_wallet/src/web3_wallet_sdk.h"

namespace {

using namespace korvella;
using korvella::testing::await;

web3::Web3WalletSdk& sdk() { return web3::Web3WalletSdk::instance(); }

struct Setup {
  Setup() {
    sdk().init(web3::walletApi().at(dal::Env::prod));
    web3::walletDatabaseSettings().folder = dir.path();
    web3::walletDatabaseSettings().secureStore =
        std::make_shared<secure_store::FileSecureStore>(QDir(dir.path()).filePath("store"));
    auto& boxSettings = boxes::boxesSettings();
    boxSettings.documentsFolder = dir.path();
    boxSettings.secureStore = std::make_shared<secure_store::FileSecureStore>(QDir(dir.path()).filePath("keys"));
    await(boxes::openDatabase("42"));
    auto me = std::make_shared<api::LoggedInUser>();
    me->userId = "42";
    bl::loggedInUser().setValue({me});
    await(sdk().web3DataBase("42"));
    provider::Container::setRoot(&c);
    watching = c.listen(bl::web3WalletProvider, [](const auto*, const auto&) {});
    await([this]() -> QCoro::Task<> { co_await provider::futureOf(c, bl::web3WalletProvider); }());
  }
  size_t withPassword() {
    size_t n = 0;
    for (const auto& w : c.read(bl::web3WalletProvider).value().walletInfoList) n += w.password ? 1 : 0;
    return n;
  }
  QTemporaryDir dir;
  provider::Container c;
  provider::Subscription watching;
};

Setup& setup() {
  static Setup s;
  return s;
}

void BM_CreateWalletFromThePage(benchmark::State& state) {
  auto& s = setup();
  for (auto _ : state) {
    const size_t before = s.withPassword();
    wallet_screens::WalletSetPassword page;  // no route: the create mode
    bool finished = false;
    QObject::connect(&page, &wallet_screens::WalletSetPassword::finished, [&] { finished = true; });
    page.submit("abc123", "abc123");
    const bool done = QTest::qWaitFor([&] {
      provider::microtask::drain();
      return finished;
    }, 30000);
    if (!done || s.withPassword() <= before) state.SkipWithError("no wallet was made");
  }
}

void BM_BareCreateWallet(benchmark::State& state) {
  setup();
  int n = 0;
  for (auto _ : state) {
    const auto wallet = await(sdk().createWallet("Bench " + std::to_string(++n)));
    await(sdk().saveWalletPassword(wallet.walletId, "abc123"));
  }
}

}  // namespace

BENCHMARK(BM_CreateWalletFromThePage)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BareCreateWallet)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
