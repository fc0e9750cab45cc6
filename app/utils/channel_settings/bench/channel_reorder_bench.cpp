// One channel moved in a community of 2,000 channels (the change set and the local update of the channel
// map), beside a bare loop renumbering the same rows.
#include <benchmark/benchmark.h>

#include "app/utils/channel_settings/channel_reorder_utils.h"

namespace {

using namespace korvella;
using app::channel_settings::ChannelList;
using app::channel_settings::ChannelReorderUtils;

constexpr int kCategories = 100, kPerCategory = 19;  // 100 + 1,900 = 2,000 rows

struct World {
  ChannelList list;
  bl::ChannelsMap map;
  World() {
    map.reserve(kCategories * (kPerCategory + 1));
    for (int k = 0; k < kCategories; ++k) {
      auto cat = std::make_shared<models::ChannelStruct>();
      cat->channelId = "k" + std::to_string(k);
      cat->communityId = "c";
      cat->type = models::ChannelType::category;
      cat->position = k;
      list.push_back(cat);
      map.put(cat->channelId, cat);
      for (int i = 0; i < kPerCategory; ++i) {
        auto ch = std::make_shared<models::ChannelStruct>();
        ch->channelId = "t" + std::to_string(k * kPerCategory + i);
        ch->communityId = "c";
        ch->type = i % 4 == 0 ? models::ChannelType::voice : models::ChannelType::text;
        ch->parentId = cat->channelId;
        list.push_back(ch);
        map.put(ch->channelId, ch);
      }
    }
    // Positions as the service holds them: each group numbered over the whole community.
    auto plan = ChannelReorderUtils::collectChannelChanges(list, app::channel_settings::PositionGroup::textLike, map);
    for (const auto& c : plan.changed) map.put(c->channelId, c);
    auto voice = ChannelReorderUtils::collectChannelChanges(list, app::channel_settings::PositionGroup::voice, map);
    for (const auto& c : voice.changed) map.put(c->channelId, c);
    for (auto& row : list) row = *map.find(row->channelId);
  }
};

// The last text channel of the last category moved to the top of the first one.
void BM_MoveOneChannel(benchmark::State& state) {
  World w;
  const std::string moved = w.list.back()->channelId;
  for (auto _ : state) {
    auto plan = ChannelReorderUtils::planMoveAcrossParents(std::string("t1"), moved, w.list, "k0", w.map);
    bl::ChannelsMap next = w.map;  // the local update: one new map with the changed records
    for (const auto& c : plan->changed) next.put(c->channelId, c);
    benchmark::DoNotOptimize(next);
  }
}
BENCHMARK(BM_MoveOneChannel);

// Baseline: renumber the same rows in a copy of the records, nothing else.
void BM_BareRenumberLoop(benchmark::State& state) {
  World w;
  for (auto _ : state) {
    std::vector<models::ChannelStruct> rows;
    rows.reserve(w.list.size());
    int64_t text = 0;
    for (const auto& c : w.list) {
      rows.push_back(*c);
      if (c->type == models::ChannelType::text) rows.back().position = text++;
    }
    benchmark::DoNotOptimize(rows);
  }
}
BENCHMARK(BM_BareRenumberLoop);

// Baseline as the store holds records: each renumbered row a new shared record, nothing else.
void BM_BareRenumberSharedRecords(benchmark::State& state) {
  World w;
  for (auto _ : state) {
    ChannelList rows;
    rows.reserve(w.list.size());
    int64_t text = 0;
    for (const auto& c : w.list) {
      if (c->type != models::ChannelType::text) {
        rows.push_back(c);
        continue;
      }
      auto next = std::make_shared<models::ChannelStruct>(*c);
      next->position = text++;
      rows.push_back(std::move(next));
    }
    benchmark::DoNotOptimize(rows);
  }
}
BENCHMARK(BM_BareRenumberSharedRecords);

// The fairer baseline: each renumbered row looked up in the store, copied as a new shared record and put into a
// copy of the map, as the local update must; no change list for the service, no moving.
void BM_BareRenumberThroughStore(benchmark::State& state) {
  World w;
  for (auto _ : state) {
    bl::ChannelsMap next = w.map;
    int64_t text = 0;
    for (const auto& c : w.list) {
      if (c->type != models::ChannelType::text) continue;
      const auto* was = w.map.find(c->channelId);
      auto row = std::make_shared<models::ChannelStruct>(**was);
      row->position = text++;
      const std::string id = row->channelId;
      next.put(id, std::move(row));
    }
    benchmark::DoNotOptimize(next);
  }
}
BENCHMARK(BM_BareRenumberThroughStore);

}  // namespace

BENCHMARK_MAIN();
