// Restoring the relations of a user with 5,000 friends from the stored row in
// a real user database, beside decoding the same JSON text alone.
#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>

#include "boxes/src/provider_json_storage.h"
#include "business_layer/src/providers/user/relations.h"
#include "data_access_layer/src/database/app_database.h"
#include "tools/testing/await.h"

namespace {

using korvella::bl::RelatioshipState;
using korvella::testing::await;

// Goes through the state's own toJson, so both benchmarks parse exactly the same text.
std::string storedText() {
  RelatioshipState s;
  // Ids run from 1000000000000000000 to 1000000000000004999, 19 digits each; the blocked ids start
  // at twice that, so the two lists do not overlap.
  for (int i = 0; i < 5000; ++i) s.friends.push_back(std::to_string(1'000'000'000'000'000'000LL + i));
  for (int i = 0; i < 50; ++i) s.blockedUsers.push_back(std::to_string(2'000'000'000'000'000'000LL + i));
  return s.toJson().dump();
}

// The baseline: what the other benchmark takes beyond this is the row read plus fromJson.
void BM_DecodeJsonAlone(benchmark::State& state) {
  const std::string text = storedText();
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::ordered_json::parse(text));
}

void BM_RestoreRelationsFromRow(benchmark::State& state) {
  QTemporaryDir folder;
  // The folders have to point into the temporary directory before defaults() is called for user
  // "42".
  korvella::db::databaseSettings().folder = folder.path();
  korvella::db::databaseSettings().supportFolder = folder.path();
  korvella::db::databaseSettings().documentsFolder = folder.path();
  korvella::db::AppDatabase::defaults("42");
  auto storage = std::make_shared<korvella::boxes::ProviderJsonStorage>();
  // Written once outside the timed loop, so the iterations measure reading only.
  await(storage->write("relationship", storedText(), korvella::provider::PersistOptions{}));
  for (auto _ : state) {
    auto row = await(storage->read("relationship"));
    benchmark::DoNotOptimize(RelatioshipState::fromJson(nlohmann::ordered_json::parse(row->json)));
  }
  // Closes the database while its folder still exists; QTemporaryDir deletes it when the function
  // returns.
  await(korvella::db::currentDatabase().close());
}

}  // namespace

BENCHMARK(BM_DecodeJsonAlone)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RestoreRelationsFromRow)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
