/*
 * Tests async providers and persistence with coroutines that stop at a shared gate until the test
 * releases them. Releases go to waiters in the order they began to wait, so each test controls
 * which build or operation finishes first. Invalidation and disposal are carried out by draining
 * the microtask queue, while a release resumes its coroutine directly. The persistence test swaps
 * the gate for an in-memory storage with a fixed clock.
 */
#include <coroutine>
#include <deque>

#include <gtest/gtest.h>

#include "provider/src/async.h"
#include "provider/src/microtask.h"
#include "provider/src/persistence.h"

namespace korvella::provider {
namespace {

// Hands out values to waiting coroutines when the test says so.
class Gate {
 public:
  // Never ready, so a wait suspends even if a value was released earlier.
  struct Awaiter {
    Gate* gate;
    bool await_ready() const { return false; }
    void await_suspend(std::coroutine_handle<> h) { gate->waiting.push_back(h); }
    int await_resume() const { return gate->value; }
  };
  Awaiter wait() { return Awaiter{this}; }
  // Needs a waiter in the queue. The value is stored before resuming because await_resume() reads
  // it, and the handle is popped first so the coroutine may queue again while it runs.
  void release(int v) {
    value = v;
    auto h = waiting.front();
    waiting.pop_front();
    h.resume();
  }
  std::deque<std::coroutine_handle<>> waiting;
  int value = 0;
};
Gate g_gate;

class Loader : public AsyncNotifier<int> {
 public:
  QCoro::Task<int> build(Ref&) override { co_return co_await g_gate.wait(); }
  QCoro::Task<> bump(bool* dropped) {
    // Taken before the wait, so it reports on the build that was current when the operation
    // started.
    auto mounted = ref().mounted();
    int v = co_await g_gate.wait();
    if (!mounted) {
      *dropped = true;
      co_return;
    }
    setData(v);
  }
};
const AsyncNotifierProvider<Loader> loaderProvider{"loaderProvider"};

class AsyncTest : public ::testing::Test {
 protected:
  // Forgets leftover handles without resuming them, so the next test's first release meets its own
  // waiter.
  void TearDown() override { g_gate.waiting.clear(); }
  Container c;
};

TEST_F(AsyncTest, KeepsPreviousDataWhileReloadingAndAfterAnError) {
  std::vector<AsyncValue<int>> seen;
  auto sub = c.listen(loaderProvider, [&](const AsyncValue<int>*, const AsyncValue<int>& v) { seen.push_back(v); });
  EXPECT_TRUE(c.read(loaderProvider).isLoading());
  // Resumes the build inside this call, so the data can be read without a drain.
  g_gate.release(1);
  EXPECT_EQ(c.read(loaderProvider).value(), 1);

  c.invalidate(loaderProvider);
  // Runs the rebuild, which stops at the gate again and leaves the provider loading with the old
  // 1.
  microtask::drain();
  const auto& reloading = c.read(loaderProvider);
  EXPECT_TRUE(reloading.isLoading());
  ASSERT_TRUE(reloading.hasValue());
  EXPECT_EQ(reloading.value(), 1);

  c.setErrorHandler([](const QString&, std::exception_ptr) {});
  // The next build fails: the error keeps the data of before.
  class Boom : public std::runtime_error {
   public:
    Boom() : std::runtime_error("boom") {}
  };
  auto h = g_gate.waiting.front();
  // Takes the second build out of the queue so that it never finishes; its failure is handed to
  // the node directly below.
  g_gate.waiting.pop_front();
  auto* node = c.find(loaderProvider.instance());
  node->asyncFailed(std::make_exception_ptr(Boom()));
  EXPECT_TRUE(c.read(loaderProvider).hasError());
  EXPECT_EQ(c.read(loaderProvider).value(), 1);
  // The calls are data 1, reloading and the error. The first loading state is missing because
  // listen() was not asked for the current value.
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_TRUE(seen[0].hasValue() && !seen[0].isLoading());
  EXPECT_TRUE(seen[1].isLoading());
  EXPECT_TRUE(seen[2].hasError());
  // The coroutine is still suspended and no longer queued, so its frame is released here.
  h.destroy();
}

TEST_F(AsyncTest, MountedDropsResultsThatArriveAfterInvalidation) {
  auto sub = c.listen(loaderProvider, [](const AsyncValue<int>*, const AsyncValue<int>&) {});
  c.invalidate(loaderProvider);  // the first build is still waiting
  microtask::drain();
  ASSERT_EQ(g_gate.waiting.size(), 2u);
  // The first build is at the front of the queue. Its 1 must not become the state, since a newer
  // build is already waiting.
  g_gate.release(1);  // stale build
  EXPECT_TRUE(c.read(loaderProvider).isLoading());
  g_gate.release(2);
  EXPECT_EQ(c.read(loaderProvider).value(), 2);

  bool dropped = false;
  // Queues at the gate before the invalidation does, so 99 goes to this operation and 3 to the
  // rebuild.
  auto task = c.notifier(loaderProvider).bump(&dropped);
  c.invalidate(loaderProvider);
  microtask::drain();
  g_gate.release(99);  // the operation's wait ends after the invalidation
  EXPECT_TRUE(dropped);
  g_gate.release(3);
  EXPECT_EQ(c.read(loaderProvider).value(), 3);
}

const FutureProviderFamily<int, int> squareProvider{"squareProvider", [](Ref&, const int& k) -> QCoro::Task<int> {
                                                      int v = co_await g_gate.wait();
                                                      co_return v * k;
                                                    }};

TEST_F(AsyncTest, FutureOfWaitsForData) {
  std::optional<int> got;
  auto waiter = [&]() -> QCoro::Task<> { got = co_await futureOf(c, squareProvider(3)); };
  auto task = waiter();
  EXPECT_FALSE(got);
  g_gate.release(5);
  // The release ends the build with 5 * 3 = 15; the drain lets the coroutine waiting on the future
  // continue.
  microtask::drain();
  EXPECT_EQ(got, 15);
}

const FutureProviderFamily<int, int> plainProvider{"plainProvider", [](Ref&, const int& k) -> QCoro::Task<int> { co_return k; }};
// Watches through its Ref after its wait, as a page loader reading the signed-in user after a request does.
const FutureProviderFamily<int, int> watchAfterWaitProvider{
    "watchAfterWaitProvider", [](Ref& ref, const int& k) -> QCoro::Task<int> {
      int v = co_await g_gate.wait();
      co_return v + ref.watch(plainProvider(k)).value();
    }};

TEST_F(AsyncTest, AProviderLeftWhileItLoadsStaysUntilItsBuildEnds) {
  // The last watcher goes while the build waits: the provider is disposed only once the build is over, so the
  // build's watch after its wait reaches a live provider (before, it wrote into freed memory).
  c.listen(watchAfterWaitProvider(4), [](const AsyncValue<int>*, const AsyncValue<int>&) {}).close();
  microtask::drain();
  EXPECT_TRUE(c.exists(watchAfterWaitProvider(4)));
  g_gate.release(1);
  microtask::drain();
  // The finished build had just watched plainProvider(4), so that provider loses its only watcher
  // and goes in the same drain.
  EXPECT_FALSE(c.exists(watchAfterWaitProvider(4)));
  EXPECT_FALSE(c.exists(plainProvider(4)));

  // Watched again after it ends, it builds afresh and its value lands.
  auto sub = c.listen(watchAfterWaitProvider(4), [](const AsyncValue<int>*, const AsyncValue<int>&) {});
  g_gate.release(2);
  microtask::drain();
  // The gate gives 2 and plainProvider(4) gives 4.
  EXPECT_EQ(c.read(watchAfterWaitProvider(4)).value(), 6);
}

// Storage rows in memory, answering at once.
class MemoryStorage : public StateStorage {
 public:
  QCoro::Task<std::optional<StoredState>> read(std::string key) override {
    auto it = rows.find(key);
    if (it == rows.end()) co_return std::nullopt;
    co_return it->second;
  }
  QCoro::Task<> write(std::string key, std::string json, PersistOptions o) override {
    // Turns the cache time from seconds into milliseconds: 100 s from a clock of 1'000'000 expires
    // at 1'100'000.
    rows[key] = StoredState{json, o.destroyKey, now + o.cacheTime.count() * 1000};
    co_return;
  }
  QCoro::Task<> remove(std::string key) override {
    rows.erase(key);
    co_return;
  }
  std::int64_t nowMs() const override { return now; }
  std::map<std::string, StoredState> rows;
  std::int64_t now = 1'000'000;
};
// Read by Settings::build(), so it must be set before a container first builds the provider.
std::shared_ptr<MemoryStorage> g_storage;

class Settings : public Notifier<int> {
 public:
  int build(Ref& ref) override;
  void set(int v) { setState(v); }
};
const NotifierProvider<Settings> settingsProvider{"settingsProvider"};
// Defined after settingsProvider because the body names it. The 0 returned is the value that stays
// when no usable row is found.
int Settings::build(Ref& ref) {
  persist(
      ref, settingsProvider, g_storage, "Settings", [](const std::string& j) { return std::stoi(j); },
      [](int v) { return std::to_string(v); }, PersistOptions{"v2", std::chrono::seconds(100)});
  return 0;
}

TEST_F(AsyncTest, PersistenceRestoresCurrentRowsAndWritesChanges) {
  struct Case {
    std::optional<std::string> destroyKey;
    std::int64_t expireAt;
    int expected;
    bool rowKept;
  };
  // One usable row, one without the destroy key "v2", and one that expired 1 ms before the storage
  // clock. The last two must be deleted and leave the built 0.
  for (const Case& k : {Case{"v2", 2'000'000, 7, true}, Case{std::nullopt, 2'000'000, 0, false},
                        Case{"v2", 999'999, 0, false}}) {
    g_storage = std::make_shared<MemoryStorage>();
    g_storage->rows["Settings"] = StoredState{"7", k.destroyKey, k.expireAt};
    // A container of its own makes each case build the provider again against the new storage.
    Container local;
    auto sub = local.listen(settingsProvider, [](const int*, const int&) {});
    microtask::drain();
    EXPECT_EQ(local.read(settingsProvider), k.expected);
    EXPECT_EQ(g_storage->rows.count("Settings"), k.rowKept ? 1u : 0u);
    if (k.rowKept) {
      // The seeded row ran until 2'000'000, so 1'100'000 shows that restoring wrote it again with
      // the provider's own cache time.
      EXPECT_EQ(g_storage->rows["Settings"].expireAt, 1'000'000 + 100'000) << "restoring renews the row";
    }
    local.notifier(settingsProvider).set(9);
    // The storage never suspends, so the write is done by the time set() returns.
    EXPECT_EQ(g_storage->rows["Settings"].json, "9");
  }
  g_storage.reset();
}

}  // namespace
}  // namespace korvella::provider
