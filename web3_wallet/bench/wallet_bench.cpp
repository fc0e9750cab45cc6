// The wallet core's hot paths beside their bare baselines.
#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>

#include <charconv>
#include <random>
#include <vector>

#include "boxes/src/secure_store.h"
#include "data_access_layer/src/database/app_database.h"
#include "data_access_layer/src/database/sql/connection.h"
#include "tools/testing/await.h"
#include "web3_wallet/src/database/wallet_database.h"
#include "web3_wallet/src/database/wallet_item_converter.h"
#include "web3_wallet/src/utils/big_int_util.h"

namespace {

using korvella::testing::await;
using korvella::web3::BigIntUtil;
using korvella::web3::WalletDatabase;
using korvella::web3::WalletInfo;
using korvella::web3::WalletItemConverter;

// The fixed seed gives both number benchmarks the same 10000 values, so their times can be set
// side by side. The distribution's exact output depends on the standard library, so compare runs
// built with the same one.
std::vector<double> amounts() {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> d(0.0, 10000.0);
  std::vector<double> out(10000);
  for (auto& a : out) a = d(random);
  return out;
}

// Baseline: the shortest text of each double, which multiplyByDecimals starts from.
void BM_ToCharsBaseline(benchmark::State& state) {
  const auto values = amounts();
  // Ample room: the shortest round-trip text of a double needs at most 24 characters.
  char buffer[64];
  for (auto _ : state) {
    for (double v : values) {
      auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
      benchmark::DoNotOptimize(r.ptr);
    }
  }
  // Each iteration converts the whole list, so the reported rate is per number and not per pass.
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(values.size()));
}
BENCHMARK(BM_ToCharsBaseline);

void BM_MultiplyByDecimals(benchmark::State& state) {
  const auto values = amounts();
  for (auto _ : state) {
    // Runs over the baseline's values, so the difference in items per second is what the exact
    // scaling costs beyond the shortest text.
    for (double v : values) benchmark::DoNotOptimize(BigIntUtil::multiplyByDecimals(18, v));
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(values.size()));
}
BENCHMARK(BM_MultiplyByDecimals);

// 100 wallets with five networks each: sealed in the wallet file, and the
// same rows plain in a second file of the same schema for the baseline.
struct WalletFiles {
  // Declared first and so destroyed last: the databases below close their files before the folder
  // is removed.
  QTemporaryDir dir;
  std::shared_ptr<WalletDatabase> db;
  korvella::db::Connection plain;

  WalletFiles() {
    korvella::web3::WalletDatabaseSettings settings;
    settings.folder = dir.path();
    settings.secureStore = std::make_shared<korvella::secure_store::FileSecureStore>(dir.filePath("store"));
    db = await(WalletDatabase::open("7", settings));
    std::vector<WalletInfo> wallets;
    for (int i = 0; i < 100; ++i) {
      WalletInfo w;
      // Seven digits and 25 letters make every id 32 characters long; counting from 1'000'000
      // keeps the number at seven digits for all 100 wallets.
      w.walletId = std::to_string(1'000'000 + i) + std::string(25, 'a');
      w.mnemonic = "zoo wrist velvet tornado sunny rhythm pudding oyster nephew mosquito lizard kangaroo";
      w.walletName = "Wallet " + std::to_string(i);
      for (const char* network : {"ethereum", "solana", "bsc", "polygon", "bitcoinSegWit"}) {
        // One address serves all five networks of a wallet, so the map keys differ by their
        // network ending. The wallet's number at the end keeps addresses of different wallets
        // apart.
        const std::string address = "0x" + std::string(40, 'b') + std::to_string(i);
        w.addressMap.insert(address + "-" + network, {network, address, network});
        w.privateKeyMap.insert(address + "-" + network, {network, "0x" + std::string(64, 'c'), network});
      }
      wallets.push_back(std::move(w));
    }
    // Passed without a move, because the same list fills the plain file below and both files must
    // hold equal rows.
    await(db->insertWallets(wallets));

    plain.open(dir.filePath("plain.sqlite").toStdString());
    korvella::db::AppDatabase::setUpConnection(plain, "Tq8WmbN4rLsv2Yk");
    WalletDatabase::openSchema(plain);
    // A single transaction spares a commit for each of the 100 rows.
    plain.transaction([&] {
      for (const auto& w : wallets)
        plain.execute(
            "INSERT INTO wallet_info_entity (wallet_id, mnemonic, password, private_key_map, address_map, "
            "wallet_name) VALUES (?, ?, NULL, ?, ?, ?)",
            {w.walletId, w.mnemonic, WalletItemConverter::toText(w.privateKeyMap),
             WalletItemConverter::toText(w.addressMap), w.walletName});
    });
  }
};

// Built on the first call and shared by both wallet benchmarks. It can't be a plain global: its
// constructor awaits coroutines, which need the application object that main() makes.
WalletFiles& walletFiles() {
  static WalletFiles files;
  return files;
}

void BM_GetWalletsSealed(benchmark::State& state) {
  // Fetched before the loop, so the building of the files is not timed.
  auto& files = walletFiles();
  for (auto _ : state) benchmark::DoNotOptimize(await(files.db->getWallets()));
}
BENCHMARK(BM_GetWalletsSealed);

// Baseline: a bare SELECT of the same rows stored plain, on the calling
// thread, made into the same records.
void BM_SelectPlainWalletRows(benchmark::State& state) {
  auto& plain = walletFiles().plain;
  for (auto _ : state) {
    // Made inside the loop, since filling fresh records is part of what getWallets() is compared
    // with.
    std::vector<WalletInfo> out;
    for (const auto& row : plain.query("SELECT wallet_id, mnemonic, password, private_key_map, address_map, "
                                       "wallet_name FROM wallet_info_entity ORDER BY rowid LIMIT 100")) {
      WalletInfo w;
      // The password column is read by the query but not unpacked: it is NULL in every row, and
      // std::get of a string would throw on it.
      w.walletId = std::get<std::string>(row["wallet_id"]);
      w.mnemonic = std::get<std::string>(row["mnemonic"]);
      w.privateKeyMap = WalletItemConverter::fromText(std::get<std::string>(row["private_key_map"]));
      w.addressMap = WalletItemConverter::fromText(std::get<std::string>(row["address_map"]));
      w.walletName = std::get<std::string>(row["wallet_name"]);
      out.push_back(std::move(w));
    }
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_SelectPlainWalletRows);

}  // namespace

// The application object comes first because the wallet files need its event loop. The files are a
// static that outlives main(), so the wallet database is released by hand while the application
// still exists.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  walletFiles().db.reset();
  benchmark::Shutdown();
  return 0;
}
