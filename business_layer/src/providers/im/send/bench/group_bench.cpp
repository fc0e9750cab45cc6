// The list's runs of 5,000 messages beside a plain loop over the same
// neighbours (author and minute gap only).
#include <benchmark/benchmark.h>

#include "business_layer/src/providers/im/send/message_group.h"

namespace {

using korvella::bl::MessageListState;

MessageListState window() {
  MessageListState s;
  const QDateTime start(QDate(2026, 3, 10), QTime(8, 0), Qt::LocalTime);
  for (int i = 0; i < 5000; ++i) {
    const int64_t id = 1000 + i;
    auto m = std::make_shared<korvella::models::MessageStruct>(id, "70", "text", start.addSecs(i * 40));
    m->author = std::to_string(100 + (i / 3) % 4);
    s.list[id] = m;
  }
  return s;
}

void BM_PlainNeighbourLoop(benchmark::State& state) {
  const auto s = window();
  for (auto _ : state) {
    int runs = 0;
    const korvella::models::MessageStruct* previous = nullptr;
    for (const auto& [id, m] : s.list) {
      if (!previous || previous->author != m->author || previous->time.secsTo(m->time) / 60 > 5) ++runs;
      previous = m.get();
    }
    benchmark::DoNotOptimize(runs);
  }
}
BENCHMARK(BM_PlainNeighbourLoop);

void BM_MessagesGroupList(benchmark::State& state) {
  const auto s = window();
  for (auto _ : state) benchmark::DoNotOptimize(korvella::bl::messagesGroupList(s));
}
BENCHMARK(BM_MessagesGroupList);

}  // namespace

BENCHMARK_MAIN();
