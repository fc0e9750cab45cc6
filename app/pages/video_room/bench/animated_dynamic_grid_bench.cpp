// One card of a 16-card grid leaving and coming back, animated to rest on the grid's clock (300 ms at 16 ms
// frames each way), against the bare list model doing the same remove and insert without animation.
#include <benchmark/benchmark.h>

#include <QtCore/QStringListModel>

#include "app/pages/video_room/components/video_room_grid_layout.h"
#include "app/pages/video_room/views/animated_dynamic_grid.h"

namespace {

using namespace korvella::call;

constexpr int kCards = 16;

std::vector<AnimatedDynamicGridModel::Item> layout(int count, int skip) {
  std::vector<AnimatedDynamicGridModel::Item> out;
  const int n = skip >= 0 ? count - 1 : count;
  int index = 0;
  for (int i = 0; i < count; ++i) {
    if (i == skip) continue;
    out.push_back({QStringLiteral("a%1").arg(i), DesktopVideoRoomGridLayout::cardLayout({1500, 1000}, n, index++), {}});
  }
  return out;
}

void animateToRest(GridAnimationClock& clock) {
  for (int t = 0; t <= 320; t += 16) clock.advance(16);
}

void BM_AnimatedGridLeaveAndRejoin(benchmark::State& state) {
  GridAnimationClock clock;
  AnimatedDynamicGridModel model;
  model.setClock(&clock);
  const auto all = layout(kCards, -1);
  const auto without = layout(kCards, 7);
  model.setItems(all);
  animateToRest(clock);
  for (auto _ : state) {
    model.setItems(without);
    animateToRest(clock);
    model.setItems(all);
    animateToRest(clock);
  }
}
BENCHMARK(BM_AnimatedGridLeaveAndRejoin);

void BM_BareListModelRemoveAndInsert(benchmark::State& state) {
  QStringList keys;
  for (int i = 0; i < kCards; ++i) keys << QStringLiteral("a%1").arg(i);
  QStringListModel model(keys);
  for (auto _ : state) {
    model.removeRows(7, 1);
    model.insertRows(7, 1);
    model.setData(model.index(7), QStringLiteral("a7"));
    benchmark::DoNotOptimize(model.rowCount());
  }
}
BENCHMARK(BM_BareListModelRemoveAndInsert);

}  // namespace

BENCHMARK_MAIN();
