// The unread layout of a 500-channel community: building the entries and finding the edge targets at each
// scroll step, beside a plain loop that sums the same extents.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "app/pages/home/components/src/channel_unread_layout.h"

namespace {

using namespace korvella;

std::vector<models::ChannelPtr> community(int n) {
  std::vector<models::ChannelPtr> rows;
  for (int i = 0; i < n; ++i) {
    auto c = std::make_shared<models::ChannelStruct>();
    c->channelId = std::to_string(100000 + i);
    c->type = i % 25 == 0 ? models::ChannelType::category
                          : (i % 7 == 0 ? models::ChannelType::voice : models::ChannelType::text);
    rows.push_back(std::move(c));
  }
  return rows;
}

double extentOf(const models::ChannelStruct& c) { return home::channelItemExtent({c.type, false, 0, true}); }

void BM_EntriesAndTargetsPerScrollStep(benchmark::State& state) {
  const auto rows = community(500);
  const std::vector<std::string> ids{rows[480]->channelId, rows[3]->channelId};
  // The entries and the mentioned rows among them change with the list, not with scrolling: a scroll step only
  // asks for the targets, as the pane does.
  const home::UnreadEdgeIndex index(
      home::buildChannelUnreadEntries(rows, nullptr, nullptr, false, {}, extentOf, home::kDesktopChannelUnreadLayout),
      ids, 200);
  double offset = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(index.targets(offset, 800, 44, 0));
    offset = offset > 20000 ? 0 : offset + 40;
  }
}
BENCHMARK(BM_EntriesAndTargetsPerScrollStep);

// The whole search in one go, as for a list just changed: the entries walked once to find the mentioned rows.
void BM_TargetsOverAllEntries(benchmark::State& state) {
  const auto rows = community(500);
  const std::vector<std::string> ids{rows[480]->channelId, rows[3]->channelId};
  const auto entries = home::withLeadingExtent(
      home::buildChannelUnreadEntries(rows, nullptr, nullptr, false, {}, extentOf, home::kDesktopChannelUnreadLayout),
      200);
  double offset = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(home::calculatedUnreadEdgeTargets(entries, ids, offset, 800, 44, 0));
    offset = offset > 20000 ? 0 : offset + 40;
  }
}
BENCHMARK(BM_TargetsOverAllEntries);

void BM_BuildEntries(benchmark::State& state) {
  const auto rows = community(500);
  for (auto _ : state)
    benchmark::DoNotOptimize(home::buildChannelUnreadEntries(rows, nullptr, nullptr, false, {}, extentOf,
                                                             home::kDesktopChannelUnreadLayout));
}
BENCHMARK(BM_BuildEntries);

// The baseline: the same extents summed by a plain loop.
void BM_PlainExtentSum(benchmark::State& state) {
  const auto rows = community(500);
  for (auto _ : state) {
    double total = 200;
    for (const auto& c : rows) total += extentOf(*c) + 4;
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_PlainExtentSum);

// Fairer baselines: what the cases must do, in plain loops. The entries with their ids copied in, as the
// layout keeps them...
void BM_PlainEntriesBuild(benchmark::State& state) {
  const auto rows = community(500);
  for (auto _ : state) {
    std::vector<home::ChannelUnreadEntry> out;
    out.reserve(rows.size() * 2 + 6);
    for (const auto& c : rows) {
      out.push_back({c->channelId, extentOf(*c)});
      out.push_back({std::nullopt, 4});
    }
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_PlainEntriesBuild);

// ...and the extents added up over the entries with each row's id looked for among the mentioned ones.
void BM_PlainWalkWithIdMatch(benchmark::State& state) {
  const auto rows = community(500);
  const std::vector<std::string> ids{rows[480]->channelId, rows[3]->channelId};
  const auto entries = home::withLeadingExtent(
      home::buildChannelUnreadEntries(rows, nullptr, nullptr, false, {}, extentOf, home::kDesktopChannelUnreadLayout),
      200);
  for (auto _ : state) {
    double total = 0, matched = 0;
    for (const auto& e : entries) {
      total += e.extent;
      if (e.id && std::find(ids.begin(), ids.end(), *e.id) != ids.end()) matched += total;
    }
    benchmark::DoNotOptimize(matched);
  }
}
BENCHMARK(BM_PlainWalkWithIdMatch);

}  // namespace

BENCHMARK_MAIN();
