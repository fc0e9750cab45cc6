// One change propagated through 10,000 watched family instances, against a
// plain loop calling 10,000 callbacks. And one provider watching N others in
// its build, rebuilt repeatedly, against a plain loop summing N values.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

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

// The fair floor of the family case: each instance a node of its own on the
// heap, rebuilt through its build function and telling its listener through
// another, queued when the source changes and drained after, as a change
// reaches watched providers; BM_PlainCallbacks calls one inline loop.
struct BareNode {
  std::function<int(int)> build;
  std::function<void(const int&)> listener;
  int value = 0;
  bool dirty = false;
};

void BM_BareNodeRebuilds(benchmark::State& state) {
  std::vector<std::unique_ptr<BareNode>> nodes;
  std::int64_t sum = 0;
  for (int i = 0; i < kInstances; ++i) {
    auto n = std::make_unique<BareNode>();
    n->build = [i](int source) { return source + i; };
    n->listener = [&sum](const int& v) { sum += v; };
    nodes.push_back(std::move(n));
  }
  std::vector<BareNode*> queue;
  int v = 0;
  for (auto _ : state) {
    ++v;
    for (auto& n : nodes) {
      n->dirty = true;
      queue.push_back(n.get());
    }
    for (BareNode* n : queue) {
      n->dirty = false;
      const int next = n->build(v);
      if (next == n->value) continue;
      n->value = next;
      n->listener(n->value);
    }
    queue.clear();
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * kInstances);
}
BENCHMARK(BM_BareNodeRebuilds);

// Each rebuild re-finds the edge to every leaf it watched before.
const ProviderFamily<int, int> leafProvider{"leafProvider", [](Ref&, const int& k) { return k; }};
const ProviderFamily<std::int64_t, int> wideProvider{"wideProvider", [](Ref& ref, const int& n) {
                                                       std::int64_t sum = 0;
                                                       for (int i = 0; i < n; ++i) sum += ref.watch(leafProvider(i));
                                                       return sum;
                                                     }};

void BM_WideRebuild(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Container c;
  std::int64_t sum = 0;
  auto sub = c.listen(wideProvider(n), [&sum](const std::int64_t*, const std::int64_t& v) { sum += v; });
  for (auto _ : state) {
    c.invalidate(wideProvider(n));
    c.flush();
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_WideRebuild)->Arg(10)->Arg(100)->Arg(1000)->Arg(5000);

void BM_PlainSum(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<int> values(n);
  for (int i = 0; i < n; ++i) values[i] = i;
  for (auto _ : state) {
    benchmark::DoNotOptimize(values.data());
    std::int64_t sum = 0;
    for (int v : values) sum += v;
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_PlainSum)->Arg(10)->Arg(100)->Arg(1000)->Arg(5000);

// The fair floor of a wide rebuild: each watched family member is found by its
// key among separately allocated nodes, checked and read, as any keyed store
// must; BM_PlainSum reads a flat array it already holds.
struct KeyedLeaf {
  std::int64_t value = 0;
  std::uint32_t seen = 0;
  bool stale = false;
};

void BM_KeyedSum(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::unordered_map<int, std::unique_ptr<KeyedLeaf>> leaves;
  for (int i = 0; i < n; ++i) leaves.emplace(i, std::make_unique<KeyedLeaf>(KeyedLeaf{i}));
  std::vector<KeyedLeaf*> watched(n);
  std::uint32_t round = 0;
  for (auto _ : state) {
    ++round;
    std::int64_t sum = 0;
    for (int i = 0; i < n; ++i) {
      KeyedLeaf* leaf = leaves.find(i)->second.get();
      if (leaf->stale) leaf->stale = false;
      if (watched[i] != leaf) watched[i] = leaf;
      leaf->seen = round;
      sum += leaf->value;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_KeyedSum)->Arg(10)->Arg(100)->Arg(1000)->Arg(5000);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
