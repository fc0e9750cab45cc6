// The conversation list formats one time per row: the relative text against a bare difference of the same
// times, so the cost of the texts shows as a ratio in one run.
#include <benchmark/benchmark.h>

#include <QtCore/QDateTime>

#include <vector>

#include "app/utils/format/date_time_formatter.h"

namespace {

using korvella::utils::DateTimeFormatter;

// 10,000 message times spread over the last 30 days, denser towards now.
std::vector<QDateTime> messageTimes(const QDateTime& now) {
  std::vector<QDateTime> out;
  out.reserve(10000);
  for (int i = 0; i < 10000; ++i) out.push_back(now.addSecs(-qint64(i) * i / 4));
  return out;
}

void BM_HumanFriendlyRelatively(benchmark::State& state) {
  const QDateTime now = QDateTime::currentDateTime();
  const auto times = messageTimes(now);
  for (auto _ : state)
    for (const auto& t : times) benchmark::DoNotOptimize(DateTimeFormatter::humanFriendlyRelatively(t, now));
  state.SetItemsProcessed(state.iterations() * qint64(times.size()));
}
BENCHMARK(BM_HumanFriendlyRelatively)->Unit(benchmark::kMillisecond);

void BM_BareDifference(benchmark::State& state) {
  const QDateTime now = QDateTime::currentDateTime();
  const auto times = messageTimes(now);
  for (auto _ : state)
    for (const auto& t : times) benchmark::DoNotOptimize(t.secsTo(now) / 60);
  state.SetItemsProcessed(state.iterations() * qint64(times.size()));
}
BENCHMARK(BM_BareDifference)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
