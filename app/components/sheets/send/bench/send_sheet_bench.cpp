// The picker's list work beside bare loops over the same data: ordering 200 x 50 channel ids and 2,000
// conversation ids by last message and building the list, and filtering 10,000 rows on each keystroke.
#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>

#include <algorithm>
#include <map>

#include "app/components/sheets/send/src/send_sheet.h"

namespace {

using namespace korvella::components;

// One data set shared by the two ordering benchmarks. `last` needs an entry for each id in `ids`,
// because both read it with `at`, which throws on a missing key.
struct Targets {
  std::vector<std::string> ids;
  std::unordered_map<std::string, std::optional<int64_t>> last;
};

const Targets& targets() {
  // Built once, on the first call. Both benchmarks call this before their timed loop, so building
  // the 12,000 ids is not measured.
  static const Targets t = [] {
    Targets t;
    for (int c = 0; c < 200; ++c)
      for (int k = 0; k < 50; ++k) {
        const std::string id = "c" + std::to_string(c) + "_" + std::to_string(k);
        t.ids.push_back(id);
        // Eight of each 50 channels (k = 0, 7, ... 49) have no last message, so the branch for
        // missing ids is exercised too. The others are spread by the modulo: c = 0, k = 10 gives
        // 1047290 % 1000003 = 47287.
        t.last[id] = k % 7 == 0 ? std::nullopt : std::optional<int64_t>((c * 7919 + k * 104729) % 1000003);
      }
    for (int d = 0; d < 2000; ++d) {
      const std::string id = "d" + std::to_string(d);
      t.ids.push_back(id);
      t.last[id] = (d * 31337) % 1000003;
    }
    return t;
  }();
  return t;
}

std::vector<SearchChoiceSheetItem> items(int n) {
  std::vector<SearchChoiceSheetItem> out;
  for (int i = 0; i < n; ++i)
    out.push_back({QStringLiteral("channel %1 talk").arg(i), QStringLiteral("Community %1").arg(i / 50), QString::number(i), {}});
  return out;
}

const QStringList kQueries = {"c", "ch", "cha", "chan", "channel 1", "channel 12", "channel 123", "community 7", ""};

void BM_OrderAndBuildRows(benchmark::State& state) {
  const auto& t = targets();
  for (auto _ : state) {
    // `sortByLastMessage` takes its ids by value, so copying the whole list is part of the
    // measured time; the bare loop copies each id as well.
    auto sorted = sortByLastMessage(t.ids, [&](const std::string& id) { return t.last.at(id); });
    std::vector<SearchChoiceSheetItem> rows;
    rows.reserve(sorted.size());
    for (const auto& id : sorted) rows.push_back({QString::fromStdString(id), std::nullopt, QString::fromStdString(id), {}});
    SearchChoiceModel model(std::move(rows), labelOrSubtitleMatches, false);
    benchmark::DoNotOptimize(model.rowCount());
  }
}
BENCHMARK(BM_OrderAndBuildRows);

void BM_BareCollectAndSort(benchmark::State& state) {
  const auto& t = targets();
  for (auto _ : state) {
    std::vector<std::pair<int64_t, std::string>> keyed;
    keyed.reserve(t.ids.size());
    // Generated message ids are never negative, so -1 puts ids without a message last, as
    // `sortByLastMessage` does.
    for (const auto& id : t.ids) keyed.emplace_back(t.last.at(id).value_or(-1), id);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    benchmark::DoNotOptimize(keyed.data());
  }
}
BENCHMARK(BM_BareCollectAndSort);

void BM_ModelFilterPerKeystroke(benchmark::State& state) {
  SearchChoiceModel model(items(10000), labelOrSubtitleMatches, false);
  // One iteration covers all nine queries, so divide the reported time by nine for a single
  // keystroke.
  for (auto _ : state)
    for (const QString& q : kQueries) model.setSearch(q);
}
BENCHMARK(BM_ModelFilterPerKeystroke);

void BM_PlainFilterLoop(benchmark::State& state) {
  const auto list = items(10000);
  for (auto _ : state)
    for (const QString& q : kQueries) {
      std::vector<int> out;
      for (int i = 0; i < int(list.size()); ++i) {
        const auto& it = list[size_t(i)];
        // `subtitle` is dereferenced unchecked because `items` gives each row one.
        if (q.isEmpty() || it.label.contains(q, Qt::CaseInsensitive) || it.subtitle->contains(q, Qt::CaseInsensitive))
          out.push_back(i);
      }
      benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_PlainFilterLoop);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
