// 10,000 session updates of a 16-participant call that leave its screen shares equal: through the share
// selector, against the bare element-wise compare of the share lists it stands on.
#include <benchmark/benchmark.h>

#include "app/pages/video_room/providers/video_room_session_selectors.h"

namespace {

using namespace korvella;

constexpr int kParticipants = 16;
constexpr int kUpdates = 10000;

std::vector<bl::CallParticipant> participants() {
  std::vector<bl::CallParticipant> out;
  for (int i = 0; i < kParticipants; ++i) {
    bl::CallParticipant p;
    p.id = "a" + std::to_string(i) + (i % 5 == 0 ? "#content" : "");
    p.userId = std::to_string(i);
    out.push_back(p);
  }
  return out;
}

bl::CallSessionState session(int talker) {
  bl::CallSessionState s;
  s.roomId = "room";
  s.localParticipantId = "a1";
  s.participants = participants();
  s.participants[1 + talker % 4].media.talking = true;  // a non-share participant changes
  return s;
}

void BM_SelectorUpdates(benchmark::State& state) {
  provider::Container container;
  int notified = 0;
  auto sub = container.listen(call::currentContentShareStateProvider,
                              [&](const call::CurrentContentShareState*, const call::CurrentContentShareState&) {
                                ++notified;
                              });
  for (auto _ : state) {
    for (int i = 0; i < kUpdates; ++i) {
      container.notifier(bl::currentCallSessionProvider).update([i](const bl::CallSessionState&) { return session(i); });
      container.flush();
    }
  }
  benchmark::DoNotOptimize(notified);
}
BENCHMARK(BM_SelectorUpdates)->Unit(benchmark::kMillisecond);

// The same updates with the shares filtered and compared element by element by hand.
void BM_BareElementwiseCompare(benchmark::State& state) {
  std::vector<bl::CallParticipant> last;
  int changed = 0;
  for (auto _ : state) {
    for (int i = 0; i < kUpdates; ++i) {
      const bl::CallSessionState s = session(i);
      std::vector<bl::CallParticipant> shares;
      for (const auto& p : s.participants)
        if (p.id.find("#content") != std::string::npos) shares.push_back(p);
      if (shares != last) {
        last = std::move(shares);
        ++changed;
      }
    }
  }
  benchmark::DoNotOptimize(changed);
}
BENCHMARK(BM_BareElementwiseCompare)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
