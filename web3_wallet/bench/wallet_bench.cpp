// The wallet core's hot paths beside their bare baselines.
#include <benchmark/benchmark.h>

#include <charconv>
#include <random>
#include <vector>

#include "web3_wallet/src/utils/big_int_util.h"

namespace {

using korvella::web3::BigIntUtil;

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
  char buffer[64];
  for (auto _ : state) {
    for (double v : values) {
      auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
      benchmark::DoNotOptimize(r.ptr);
    }
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(values.size()));
}
BENCHMARK(BM_ToCharsBaseline);

void BM_MultiplyByDecimals(benchmark::State& state) {
  const auto values = amounts();
  for (auto _ : state) {
    for (double v : values) benchmark::DoNotOptimize(BigIntUtil::multiplyByDecimals(18, v));
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(values.size()));
}
BENCHMARK(BM_MultiplyByDecimals);

}  // namespace

BENCHMARK_MAIN();
