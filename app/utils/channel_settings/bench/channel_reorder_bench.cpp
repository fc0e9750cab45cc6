// One channel moved in a community of 2,000 channels (the change set and the local update of the channel
// map), beside a bare loop renumbering the same rows; and the manager's drop among 500 rows beside copying and
// writing out the same records.
#include <benchmark/benchmark.h>

#include "app/utils/channel_settings/channel_reorder_utils.h"

namespace {

using namespace korvella;
using app::channel_settings::ChannelList;
using app::channel_settings::ChannelReorderUtils;
using app::channel_settings::Json;

constexpr int kCategories = 100, kPerCategory = 19;  // 100 + 1,900 = 2,000 rows

struct World {
  ChannelList list;
  bl::ChannelsMap map;
  explicit World(int categories = kCategories, int perCategory = kPerCategory) {
    map.reserve(static_cast<size_t>(categories * (perCategory + 1)));
    for (int k = 0; k < categories; ++k) {
      auto cat = std::make_shared<models::ChannelStruct>();
      cat->channelId = "k" + std::to_string(k);
      cat->communityId = "c";
      cat->type = models::ChannelType::category;
      cat->position = k;
      list.push_back(cat);
      map.put(cat->channelId, cat);
      for (int i = 0; i < perCategory; ++i) {
        auto ch = std::make_shared<models::ChannelStruct>();
        ch->channelId = "t" + std::to_string(k * perCategory + i);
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

// The manager's drop among 500 rows: the plan, the store write and the batch body as text.
constexpr int kDropCategories = 25, kDropPerCategory = 19;  // 25 + 475 = 500 rows

World dropWorld() { return World(kDropCategories, kDropPerCategory); }

void BM_DropAmong500(benchmark::State& state) {
  World w = dropWorld();
  const int last = static_cast<int>(w.list.size()) - 1;
  for (auto _ : state) {
    auto plan = ChannelReorderUtils::planReorder(w.list, models::ChannelType::text, 1, last, w.map);
    bl::ChannelsMap next = w.map;
    for (const auto& c : plan->changed) next.put(c->channelId, c);
    std::string body = plan->body().dump();
    benchmark::DoNotOptimize(next);
    benchmark::DoNotOptimize(body);
  }
}
BENCHMARK(BM_DropAmong500);

// Baseline: the same 500 records copied and written out as one JSON text, nothing decided.
void BM_CopyAndSerialise500(benchmark::State& state) {
  World w = dropWorld();
  for (auto _ : state) {
    std::vector<models::ChannelStruct> rows;
    rows.reserve(w.list.size());
    Json out = Json::array();
    for (const auto& c : w.list) {
      rows.push_back(*c);
      out.push_back({{"channel_id", rows.back().channelId}, {"position", rows.back().position},
                     {"parent_id", rows.back().parentId}});
    }
    std::string text = out.dump();
    benchmark::DoNotOptimize(rows);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_CopyAndSerialise500);

}  // namespace

BENCHMARK_MAIN();
