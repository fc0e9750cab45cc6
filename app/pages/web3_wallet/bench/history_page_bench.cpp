// Loading one page of 25 transfers into the history list (the wallet's address, the page source, the newest-first
// order of the page, the rows told to the view), beside appending the same 25 records to a QVector. The source
// answers at once, so only the list's own work is timed.
#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QVector>

#include "app/pages/web3_wallet/src/history_screens.h"
#include "app/pages/web3_wallet/tests/wallet_screens_support.h"
#include "data_access_layer/src/api/tests/api_test_support.h"

namespace {

using namespace korvella;
using korvella::testing::await;
using wallet_screens::TransferInfo;

std::vector<TransferInfo> page() {
  std::vector<TransferInfo> out;
  for (int i = 0; i < 25; ++i) {
    TransferInfo t;
    t.hash = "0x" + std::string(62, 'a') + std::to_string(10 + i);
    t.timestamp = QDateTime::fromSecsSinceEpoch(1700000000 + (i * 7919) % 25, Qt::UTC);  // not in order
    t.fromAddress = "0x9858effd232b4033e47d90003d41ec34ecaeda94";
    t.toAddress = "0x2cff890f0378a11913b6129b2e97417a2c302680";
    t.tokenSymbol = "ETH";
    t.value = "0.5";
    t.gasValue = "0.000064";
    out.push_back(t);
  }
  return out;
}

struct Setup {
  Setup() {
    if (!fx.started()) return;
    home.start(1000);
    await(home.c.notifier(bl::web3WalletProvider).importWalletByMnemonic(wallet_screens::testing::kPhrase));
    home.settle();
    wallet_screens::historySource() = [this](std::string, wallet_screens::BlockchainNetwork,
                                             std::optional<std::string>)
        -> QCoro::Task<std::optional<wallet_screens::HistoryPage>> {
      co_return wallet_screens::HistoryPage{transfers, std::string("next")};
    };
  }
  api::testing::ApiFixture fx;
  wallet_screens::testing::WalletHome home;
  const std::vector<TransferInfo> transfers = page();
};

Setup& setup() {
  static Setup s;
  return s;
}

void BM_HistoryLoadsAPage(benchmark::State& state) {
  setup();
  wallet_screens::WalletTransactionHistory history;
  for (auto _ : state) {
    await(history.refreshTask());  // empties the list, then the first page
    if (history.rowCount() != 25) return state.SkipWithError("no page");
  }
}

void BM_BareQVectorAppend(benchmark::State& state) {
  auto& s = setup();
  QVector<TransferInfo> rows;
  for (auto _ : state) {
    rows.clear();
    for (const auto& t : s.transfers) rows.append(t);
    benchmark::DoNotOptimize(rows.data());
  }
}

}  // namespace

BENCHMARK(BM_HistoryLoadsAPage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareQVectorAppend)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
