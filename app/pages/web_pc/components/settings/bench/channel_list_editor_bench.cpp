// A drop in the channel list editor of 200 channels in 20 categories, from the drop to the rows painted again
// (the renumbered group and the editor's rows of the new order), beside a bare pass that copies and numbers the
// same 220 records.
#include <benchmark/benchmark.h>

#include "app/pages/web_pc/components/settings/src/channel_list_editor.h"
#include "app/utils/channel_settings/channel_reorder_utils.h"

namespace {

using namespace korvella;
using app::channel_settings::ChannelReorderUtils;

constexpr int kCategories = 20, kPerCategory = 10;

struct World {
  std::vector<models::ChannelPtr> list;
  bl::ChannelsMap map;
  World() {
    int text = 0, voice = 0;
    for (int k = 0; k < kCategories; ++k) {
      auto cat = std::make_shared<models::ChannelStruct>();
      cat->channelId = "k" + std::to_string(k);
      cat->type = models::ChannelType::category;
      cat->position = k;
      list.push_back(cat);
      map.put(cat->channelId, cat);
      for (int i = 0; i < kPerCategory; ++i) {
        auto ch = std::make_shared<models::ChannelStruct>();
        ch->channelId = "t" + std::to_string(k * kPerCategory + i);
        ch->type = i % 4 == 3 ? models::ChannelType::voice : models::ChannelType::text;
        ch->position = ch->type == models::ChannelType::voice ? voice++ : text++;
        ch->parentId = cat->channelId;
        list.push_back(ch);
        map.put(ch->channelId, ch);
      }
    }
  }
};

// The last text channel of the last category dropped at the top of the first one, then the rows of the new order.
void BM_DropToRows(benchmark::State& state) {
  World w;
  const std::string moved = "t" + std::to_string(kCategories * kPerCategory - 2);
  for (auto _ : state) {
    auto plan = ChannelReorderUtils::planMoveAcrossParents(std::string("t0"), moved, w.list, "k0", w.map);
    std::vector<models::ChannelPtr> next = w.list;
    for (const auto& c : plan->changed)
      for (auto& row : next)
        if (row->channelId == c->channelId) row = c;
    benchmark::DoNotOptimize(webpc::settings::editorRows(next).size());
  }
}
BENCHMARK(BM_DropToRows);

void BM_BareCopyAndNumber(benchmark::State& state) {
  World w;
  for (auto _ : state) {
    std::vector<models::ChannelStruct> rows;
    rows.reserve(w.list.size());
    int64_t n = 0;
    for (const auto& c : w.list) {
      rows.push_back(*c);
      rows.back().position = n++;
    }
    benchmark::DoNotOptimize(rows.data());
  }
}
BENCHMARK(BM_BareCopyAndNumber);

}  // namespace

BENCHMARK_MAIN();
