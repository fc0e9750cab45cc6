// The conversation list's order and its merge of a service list, each beside
// the bare work it is built on.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

#include "business_layer/src/providers/im/dm_order.h"
#include "business_layer/src/providers/im/dms.h"

namespace {

using korvella::bl::DmDraftTimeMap;
using korvella::bl::DmMap;
using korvella::bl::Dms;
using korvella::models::DmChannelStruct;

constexpr int kConversations = 2000;
constexpr int kDrafts = 300;
const int64_t kBase = 1790000000000;

// The fixed seed gives the same list on each run, so timings can be compared. Of the 2000
// conversations, 40 are flagged and 200 have no time, and the flagged ones are all among those
// 200.
std::vector<DmChannelStruct> conversations() {
  std::mt19937 rng(7);
  std::vector<DmChannelStruct> out;
  for (int i = 0; i < kConversations; ++i) {
    DmChannelStruct d;
    d.channelId = std::to_string(700000000000000000LL + i);
    d.recipient = std::to_string(100 + i);
    d.flags = i % 50 == 0 ? 1 : 0;
    // The offsets spread the times over 100,000,000 ms, a little under 28 hours.
    if (i % 10) d.lastUpdateTime = QDateTime::fromMSecsSinceEpoch(kBase + int64_t(rng() % 100000000));
    out.push_back(std::move(d));
  }
  return out;
}

// The bare sort: flagged rows first, then newest first. A missing time becomes INT64_MIN and so
// goes last within its rank.
void BM_SortPairsAlone(benchmark::State& state) {
  const auto list = conversations();
  std::vector<std::pair<int, int64_t>> pairs;
  for (const auto& d : list)
    pairs.emplace_back(d.flags & 1 ? 0 : 1, d.lastUpdateTime ? d.lastUpdateTime->toMSecsSinceEpoch() : INT64_MIN);
  for (auto _ : state) {
    // Each round sorts a fresh copy. Sorting pairs itself would hand every round after the first
    // an already sorted list. The copy is part of the measured time.
    auto copy = pairs;
    std::sort(copy.begin(), copy.end(), [](const auto& a, const auto& b) {
      return a.first != b.first ? a.first < b.first : a.second > b.second;
    });
    benchmark::DoNotOptimize(copy.data());
  }
}

// The fairer baseline: the same sort over rows as small as the case's (16 bytes), then the ids copied out as the
// case must return them.
void BM_SortPairsAndCopyIds(benchmark::State& state) {
  const auto list = conversations();
  struct Row {
    int64_t time;
    // The row's index in list, taken from rows.size() before the row is added. It leads back to
    // the channel id after the sort.
    uint32_t at;
    int32_t rank;
  };
  static_assert(sizeof(Row) == 16);
  std::vector<Row> rows;
  for (const auto& d : list)
    rows.push_back({d.lastUpdateTime ? d.lastUpdateTime->toMSecsSinceEpoch() : INT64_MIN,
                    static_cast<uint32_t>(rows.size()), d.flags & 1 ? 0 : 1});
  for (auto _ : state) {
    auto copy = rows;
    std::sort(copy.begin(), copy.end(), [](const Row& a, const Row& b) {
      return a.rank != b.rank ? a.rank < b.rank : a.time > b.time;
    });
    std::vector<std::string> ids;
    ids.reserve(copy.size());
    for (const auto& r : copy) ids.push_back(list[r.at].channelId);
    benchmark::DoNotOptimize(ids.data());
  }
}

// Measures the real ordering over the same conversations with draft times mixed in. Filling the
// map and the drafts happens before the loop and is not timed.
void BM_SortedDmChannelIds(benchmark::State& state) {
  DmMap map;
  for (auto& d : conversations()) map.put(std::move(d));
  DmDraftTimeMap drafts;
  std::mt19937 rng(11);
  // The ids are drawn at random and may repeat, so the map can end up with fewer than 300 drafts.
  for (int i = 0; i < kDrafts; ++i)
    drafts[std::to_string(700000000000000000LL + int64_t(rng() % kConversations))] =
        QDateTime::fromMSecsSinceEpoch(kBase + int64_t(rng() % 100000000), Qt::UTC);
  for (auto _ : state) benchmark::DoNotOptimize(korvella::bl::sortedDmChannelIds(map, drafts));
}

// The baseline for the merge below: the same rows put into an empty map with its space reserved
// beforehand.
void BM_BuildMapDirectly(benchmark::State& state) {
  const auto list = conversations();
  for (auto _ : state) {
    DmMap map;
    map.reserve(list.size());
    for (const auto& d : list) map.put(d);
    benchmark::DoNotOptimize(map.size());
  }
}

// Merges a list whose channels are all in the map already, so this times the update of known
// conversations, not the adding of new ones.
void BM_MergeServiceListIntoMap(benchmark::State& state) {
  const auto list = conversations();
  DmMap existing;
  for (const auto& d : list) existing.put(d);
  for (auto _ : state) {
    // The merge changes the map, so each round needs a fresh copy; the pause keeps the cost of
    // copying out of the result.
    state.PauseTiming();
    DmMap map = existing;
    state.ResumeTiming();
    for (const auto& d : list) Dms::mergeListedChannel(map, d);
    benchmark::DoNotOptimize(map.size());
  }
}

BENCHMARK(BM_SortPairsAlone);
BENCHMARK(BM_SortPairsAndCopyIds);
BENCHMARK(BM_SortedDmChannelIds);
BENCHMARK(BM_BuildMapDirectly);
BENCHMARK(BM_MergeServiceListIntoMap);

}  // namespace

BENCHMARK_MAIN();
