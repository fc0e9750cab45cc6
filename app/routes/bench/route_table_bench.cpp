// Reading locations through the whole route table against bare URL parses.
#include <benchmark/benchmark.h>

#include <QtCore/QUrl>
#include <QtCore/QUrlQuery>

#include "app/routes/generated/app_routes.h"

namespace {

// Cycles through the route samples until 10000 locations are collected, so there must be at least
// one sample. Even steps take the bare form and odd steps the full one.
QStringList sampleLocations() {
  QStringList out;
  const auto samples = korvella::routes::routeSamples();
  for (int i = 0; out.size() < 10000; ++i) {
    const auto& s = samples[static_cast<std::size_t>(i) % samples.size()];
    out << (i % 2 ? s.fullLocation : s.bareLocation);
  }
  return out;
}

void BM_TableRead(benchmark::State& state) {
  auto routes = korvella::routes::appRoutes();
  // Copying and preparing the table stay outside the timed loop, so only matching is measured.
  korvella::router::prepareRoutes(routes);
  const auto locations = sampleLocations();
  for (auto _ : state) {
    // Without DoNotOptimize the compiler could drop a match whose result is unused.
    for (const auto& l : locations) benchmark::DoNotOptimize(korvella::router::matchLocation(routes, l, {}));
  }
  state.SetItemsProcessed(state.iterations() * locations.size());
}
BENCHMARK(BM_TableRead)->Unit(benchmark::kMillisecond);

// The baseline: parse each location into a URL, its path and its query.
void BM_BareUrlParse(benchmark::State& state) {
  const auto locations = sampleLocations();
  for (auto _ : state) {
    for (const auto& l : locations) {
      const QUrl url(l);
      benchmark::DoNotOptimize(url.path());
      benchmark::DoNotOptimize(QUrlQuery(url).queryItems(QUrl::FullyDecoded));
    }
  }
  // Counted per location, as in BM_TableRead, so the two rates compare directly.
  state.SetItemsProcessed(state.iterations() * locations.size());
}
BENCHMARK(BM_BareUrlParse)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
