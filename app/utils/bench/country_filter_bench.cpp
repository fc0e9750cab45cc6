// Filtering the country list on every keystroke, beside a plain loop that
// lower-cases and searches the same names.
#include <benchmark/benchmark.h>

#include "app/utils/sign_in_countries.h"

namespace {

using korvella::utils::CountrySearch;
using korvella::utils::signInCountries;

// Growing prefixes imitate typing, and the empty query stands for a cleared field.
const QStringList kQueries = {"u", "un", "uni", "unit", "united", "+4", "+44", "chn", "ger", ""};

void BM_CountrySearchPerKeystroke(benchmark::State& state) {
  // Built outside the timed loop, so only filtering is measured, not the search's construction.
  const CountrySearch search(signInCountries(), QStringLiteral("zh"));
  for (auto _ : state)
    for (const QString& q : kQueries) benchmark::DoNotOptimize(search.filter(q));
}
BENCHMARK(BM_CountrySearchPerKeystroke);

void BM_PlainLoopOverNames(benchmark::State& state) {
  const auto& table = signInCountries();
  for (auto _ : state)
    for (const QString& q : kQueries) {
      // A fresh result for each query, as in an unprepared search; one iteration covers all ten
      // queries in both benchmarks, so their times compare directly.
      std::vector<int> out;
      for (int i = 0; i < int(table.size()); ++i)
        if (table[size_t(i)].name.toLower().contains(q)) out.push_back(i);
      benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_PlainLoopOverNames);

}  // namespace

BENCHMARK_MAIN();
