// One change propagated through 10,000 watched family instances, against a
// plain loop calling 10,000 callbacks. And one provider watching N others in
// its build, rebuilt repeatedly, against a plain loop summing N values. Beside
// each, bare programs doing what the container must (BM_TrackedNodeRebuilds,
// BM_TrackedWideRebuild). And a look-up of whether a member exists by a long
// key, against a bare set (BM_BareFindByLongKey).
#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <unordered_set>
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

// The floor of what the family case must do beyond BM_BareNodeRebuilds, which
// hands each build its source as an argument and calls one listener with the
// new value. A build here names its source, as a watch does, and the graph
// confirms at every rebuild that the watch recorded at that place is still of
// that source (so a watch the build drops is dropped), stamps it with this
// build, takes the depth that orders rebuilds from it and checks that it is
// fresh and without an error; a node's listeners are a list that may lose or
// gain members while they are told, each given the old value and the new. No
// batches, lifetimes or dependency walks further down.
struct TrackedNode;
struct TrackedWatch {
  TrackedNode* source = nullptr;
  std::uint32_t build = 0;
};
std::map<std::pair<const void*, int>, TrackedNode*> trackedSources;
struct TrackedNode {
  const void* definition = nullptr;
  int key = 0;
  std::function<int(TrackedNode&, int)> build;
  std::vector<std::function<void(const int*, const int&)>> listeners;
  std::vector<TrackedWatch> watches;
  std::optional<int> value;
  std::uint32_t builds = 0;
  std::uint32_t cursor = 0;
  std::uint32_t confirmed = 0;
  std::uint32_t depth = 0;
  int telling = 0;
  bool dirty = false;
  bool failed = false;

  int watch(const void* sourceDefinition, int sourceKey) {
    TrackedNode* source = nullptr;
    if (cursor < watches.size()) {
      TrackedWatch& w = watches[cursor];
      if (w.source->definition == sourceDefinition && w.source->key == sourceKey && w.build != builds) {
        w.build = builds;
        source = w.source;
      }
    }
    if (!source) {
      source = trackedSources.at({sourceDefinition, sourceKey});
      watches.push_back({source, builds});
    }
    ++cursor;
    ++confirmed;
    if (depth <= source->depth) depth = source->depth + 1;
    if (source->dirty || source->failed || !source->value) throw std::logic_error("stale source");
    return *source->value;
  }
  void rebuild() {
    dirty = false;
    ++builds;
    cursor = 0;
    confirmed = 0;
    depth = 0;
    const int next = build(*this, key);
    if (confirmed != watches.size()) watches.resize(confirmed);
    if (value && *value == next) return;
    const std::optional<int> prev = value;
    value = next;
    ++telling;
    const std::size_t count = listeners.size();
    for (std::size_t i = 0; i < count && i < listeners.size(); ++i) listeners[i](prev ? &*prev : nullptr, *value);
    --telling;
  }
};

void BM_TrackedNodeRebuilds(benchmark::State& state) {
  static const char sourceName = 0;
  TrackedNode source;
  source.definition = &sourceName;
  source.value = 0;
  trackedSources[{&sourceName, 0}] = &source;
  std::vector<std::unique_ptr<TrackedNode>> nodes;
  std::int64_t sum = 0;
  for (int i = 0; i < kInstances; ++i) {
    auto n = std::make_unique<TrackedNode>();
    n->key = i;
    n->build = [](TrackedNode& self, int k) { return self.watch(&sourceName, 0) + k; };
    n->listeners.push_back([&sum](const int*, const int& v) { sum += v; });
    n->rebuild();
    nodes.push_back(std::move(n));
  }
  std::vector<TrackedNode*> queue;
  int v = 0;
  for (auto _ : state) {
    source.value = ++v;
    for (auto& n : nodes) {
      if (n->dirty) continue;
      n->dirty = true;
      queue.push_back(n.get());
    }
    for (TrackedNode* n : queue)
      if (n->dirty) n->rebuild();
    queue.clear();
  }
  trackedSources.clear();
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * kInstances);
}
BENCHMARK(BM_TrackedNodeRebuilds);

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

// The floor of what a wide rebuild must do: the tracked nodes of
// BM_TrackedNodeRebuilds, one watching N leaves. Each watch names its leaf by
// definition and key and is confirmed against the watch recorded at its place
// in the last build, as the container's is; BM_KeyedSum finds every leaf in a
// hash table, which a rebuild that watches what it watched before need not.
// The invalidation names the wide node by its key, so it is found in a table
// of nodes by key first, as the container finds it among its family's.
void BM_TrackedWideRebuild(benchmark::State& state) {
  static const char leafName = 0;
  const int n = static_cast<int>(state.range(0));
  std::vector<std::unique_ptr<TrackedNode>> leaves;
  for (int i = 0; i < n; ++i) {
    auto leaf = std::make_unique<TrackedNode>();
    leaf->definition = &leafName;
    leaf->key = i;
    leaf->value = i;
    trackedSources[{&leafName, i}] = leaf.get();
    leaves.push_back(std::move(leaf));
  }
  std::int64_t sum = 0;
  TrackedNode wide;
  wide.key = n;
  wide.build = [](TrackedNode& self, int count) {
    int total = 0;
    for (int i = 0; i < count; ++i) total += self.watch(&leafName, i);
    return total;
  };
  wide.listeners.push_back([&sum](const int*, const int& v) { sum += v; });
  wide.rebuild();
  std::unordered_map<int, TrackedNode*> wideNodes{{n, &wide}};
  benchmark::DoNotOptimize(wideNodes);  // else the lookup may be hoisted out of the loop
  std::vector<TrackedNode*> queue;
  for (auto _ : state) {
    TrackedNode* invalidated = wideNodes.find(n)->second;
    if (!invalidated->dirty) {
      invalidated->dirty = true;
      queue.push_back(invalidated);
    }
    for (TrackedNode* node : queue)
      if (node->dirty) node->rebuild();
    queue.clear();
  }
  trackedSources.clear();
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TrackedWideRebuild)->Arg(10)->Arg(100)->Arg(1000)->Arg(5000);

// A wide read from a keyed store: each member is found by its key among
// separately allocated nodes, checked and read; BM_PlainSum reads a flat array
// it already holds. A rebuild finds its members where it found them last time,
// without hashing, but confirms each watch (BM_TrackedWideRebuild).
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

// Whether a family member exists, asked by a 23-character id for 5,000 ids of
// which every other one is held. The call site's instance carries one copy of
// the id; BM_BareFindByLongKey asks a bare set of the held ids with one copy
// of each id too.
const ProviderFamily<int, std::string> labelProvider{
    "labelProvider", [](Ref&, const std::string& id) { return static_cast<int>(id.size()); }};

std::vector<std::string> longIds() {
  std::vector<std::string> ids;
  for (int i = 0; i < 5000; ++i) ids.push_back("700000000000000000#" + std::to_string(1000 + i));
  return ids;
}

void BM_ExistsByLongKey(benchmark::State& state) {
  const auto ids = longIds();
  Container c;
  std::vector<Subscription> keep;
  for (std::size_t i = 0; i < ids.size(); i += 2)
    keep.push_back(c.listen(labelProvider(ids[i]), [](const int*, const int&) {}));
  for (auto _ : state) {
    int found = 0;
    for (const auto& id : ids) found += c.exists(labelProvider(id));
    benchmark::DoNotOptimize(found);
  }
  keep.clear();
}
BENCHMARK(BM_ExistsByLongKey)->Unit(benchmark::kMicrosecond);

void BM_BareFindByLongKey(benchmark::State& state) {
  const auto ids = longIds();
  std::unordered_set<std::string> held;
  for (std::size_t i = 0; i < ids.size(); i += 2) held.insert(ids[i]);
  for (auto _ : state) {
    int found = 0;
    for (const auto& id : ids) {
      std::string key = id;
      benchmark::DoNotOptimize(key.data());
      found += static_cast<int>(held.count(key));
    }
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_BareFindByLongKey)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
