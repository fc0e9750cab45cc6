// One change propagated through 10,000 watched family instances, against a
// plain loop calling 10,000 callbacks.
#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>

#include "provider/src/provider.h"

namespace {

using namespace korvella::provider;

constexpr int kInstances = 10000;

class Source : public Notifier<int> {
 public:
  int build(Ref&) override { return 0; }
  void set(int v) { setState(v); }
};
const NotifierProvider<Source> sourceProvider{"sourceProvider"};
const ProviderFamily<int, int> itemProvider{"itemProvider",
                                            [](Ref& ref, const int& k) { return ref.watch(sourceProvider) + k; }};

void BM_FamilyPropagation(benchmark::State& state) {
  Container c;
  std::int64_t sum = 0;
  std::vector<Subscription> subs;
  subs.reserve(kInstances);
  for (int i = 0; i < kInstances; ++i)
    subs.push_back(c.listen(itemProvider(i), [&sum](const int*, const int& v) { sum += v; }));
  int v = 0;
  for (auto _ : state) {
    c.notifier(sourceProvider).set(++v);
    c.flush();
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * kInstances);
}
BENCHMARK(BM_FamilyPropagation);

void BM_PlainCallbacks(benchmark::State& state) {
  std::vector<std::function<void(int)>> callbacks;
  std::vector<int> values(kInstances);
  std::int64_t sum = 0;
  for (int i = 0; i < kInstances; ++i)
    callbacks.push_back([&values, &sum, i](int source) {
      int next = source + i;
      if (next == values[i]) return;
      values[i] = next;
      sum += next;
    });
  int v = 0;
  for (auto _ : state) {
    ++v;
    for (auto& cb : callbacks) cb(v);
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * kInstances);
}
BENCHMARK(BM_PlainCallbacks);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
