/*
 * Tests the synchronous side of the provider graph: when nodes rebuild, what listeners are told,
 * and when unwatched nodes are disposed. Providers count their builds in globals, and tests
 * compare those counts with the values read. A state change marks dependents as outdated; they
 * rebuild at the next read, flush or microtask drain, whichever comes first. Most of the graph
 * hangs off one counter, in a diamond where two providers watch it and a third watches both.
 */
#include <gtest/gtest.h>

#include <tuple>

#include <QtTest/QTest>

#include "provider/src/microtask.h"
#include "provider/src/provider.h"

namespace korvella::provider {
namespace {

// Build counts per provider, plus the number of disposal callbacks run. The fixture resets them
// before each test, as the providers that raise them are global.
struct Counts {
  int left = 0, right = 0, bottom = 0, item = 0, selected = 0, disposed = 0;
};
Counts g_counts;

class Counter : public Notifier<int> {
 public:
  int build(Ref&) override { return 0; }
  void set(int v) { setState(v); }
};
const NotifierProvider<Counter> counterProvider{"counterProvider"};

const Provider<int> leftProvider{"leftProvider", [](Ref& ref) {
                                   ++g_counts.left;
                                   return ref.watch(counterProvider) + 1;
                                 }};
const Provider<int> rightProvider{"rightProvider", [](Ref& ref) {
                                    ++g_counts.right;
                                    return ref.watch(counterProvider) * 2;
                                  }};
// Reaches the counter by two paths, as (n + 1) + 2n. A counter of 0 gives 1 and a counter of 5
// gives 6 + 10 = 16.
const Provider<int> bottomProvider{"bottomProvider", [](Ref& ref) {
                                     ++g_counts.bottom;
                                     return ref.watch(leftProvider) + ref.watch(rightProvider);
                                   }};

struct Profile {
  std::string name;
  int age = 0;
  // Lets the container recognise a new profile that equals the old one and skip telling listeners.
  bool operator==(const Profile&) const = default;
};
class ProfileStore : public Notifier<Profile> {
 public:
  explicit ProfileStore(std::string id) : id_(std::move(id)) {}
  // The family key becomes the name and the age starts at 0, so a recreated instance can be told
  // from a kept one by its age.
  Profile build(Ref& ref) override {
    ref.onDispose([] { ++g_counts.disposed; });
    return {id_, 0};
  }
  // Works on a copy and goes through setState(), so an age equal to the current one counts as no
  // change.
  void setAge(int age) {
    auto p = state();
    p.age = age;
    setState(p);
  }
  // Edits the state in place, which leaves no old value to compare with. It therefore notifies
  // explicitly, and listeners are told even when the name stays the same.
  void rename(std::string n) {
    mutableState().name = std::move(n);
    notifyListeners();
  }

 private:
  std::string id_;
};
const NotifierFamily<ProfileStore, std::string> profileProvider{"profileProvider"};

const ProviderFamily<std::string, std::string> profileNameProvider{"profileNameProvider", [](Ref& ref,
                                                                                              const std::string& id) {
  ++g_counts.selected;
  // Depends only on the projected name, so a new age leaves this provider alone.
  return ref.watch(select(profileProvider(id), [](const Profile& p) { return p.name; }));
}};

class GraphTest : public ::testing::Test {
 protected:
  void SetUp() override { g_counts = {}; }
  Container c;
};

TEST_F(GraphTest, DiamondRebuildsOncePerChange) {
  std::vector<int> seen;
  auto sub = c.listen(bottomProvider, [&](const int*, const int& v) { seen.push_back(v); });
  // Subscribing already built the value, so this read returns it without a second build.
  EXPECT_EQ(c.read(bottomProvider), 1);
  EXPECT_EQ(g_counts.bottom, 1);

  c.notifier(counterProvider).set(5);
  EXPECT_EQ(g_counts.bottom, 1) << "rebuilds wait for the microtask";
  microtask::drain();
  EXPECT_EQ(g_counts.left, 2);
  EXPECT_EQ(g_counts.right, 2);
  EXPECT_EQ(g_counts.bottom, 2);
  // The initial 1 is absent because this listen() reports changes only. A single 16 also shows
  // that no half-updated sum, with one side new and the other old, was ever told.
  EXPECT_EQ(seen, std::vector<int>{16});

  c.notifier(counterProvider).set(5);  // equal: nothing happens
  microtask::drain();
  EXPECT_EQ(g_counts.bottom, 2);
}

TEST_F(GraphTest, ReadOfDirtyNodeIsFreshBeforeTheMicrotask) {
  auto sub = c.listen(bottomProvider, [](const int*, const int&) {});
  EXPECT_EQ(g_counts.bottom, 1) << "subscribing builds";
  c.notifier(counterProvider).set(2);
  // The read rebuilds the outdated chain on the spot, with left at 3 and right at 4. The drain
  // afterwards must find nothing left to do, so the count stays at 2.
  EXPECT_EQ(c.read(bottomProvider), 3 + 4);
  microtask::drain();
  EXPECT_EQ(g_counts.bottom, 2);
}

TEST_F(GraphTest, InvalidatedNodeWithAChangedUpstreamRebuildsOnceOnARead) {
  auto sub = c.listen(bottomProvider, [](const int*, const int&) {});
  // An outdated upstream and an explicit invalidation are two reasons to rebuild. Both orders are
  // tried, as either could lead to a second build.
  for (bool invalidateFirst : {true, false}) {
    const int before = g_counts.bottom;
    const int next = c.read(counterProvider) + 1;
    if (invalidateFirst) c.invalidate(bottomProvider);
    c.notifier(counterProvider).set(next);
    if (!invalidateFirst) c.invalidate(bottomProvider);
    // The counter goes to 1 and then 2, so the passes expect 2 + 2 = 4 and 3 + 4 = 7.
    EXPECT_EQ(c.read(bottomProvider), (next + 1) + next * 2);
    microtask::drain();
    EXPECT_EQ(g_counts.bottom, before + 1) << "invalidated first: " << invalidateFirst;
  }
}

TEST_F(GraphTest, DisposedFamilyInstanceIsRecreatedFresh) {
  {
    auto sub = c.listen(profileProvider("7"), [](const Profile*, const Profile&) {});
    c.notifier(profileProvider("7")).setAge(30);
    EXPECT_EQ(c.read(profileProvider("7")).age, 30);
  }
  EXPECT_TRUE(c.exists(profileProvider("7"))) << "disposal waits for the end of the turn";
  microtask::drain();
  EXPECT_FALSE(c.exists(profileProvider("7")));
  EXPECT_EQ(g_counts.disposed, 1);
  // This read creates a new instance; the age of 30 went with the old one.
  EXPECT_EQ(c.read(profileProvider("7")).age, 0);
}

TEST_F(GraphTest, RewatchInTheSameTurnKeepsTheInstance) {
  // Held by pointer so that the subscription can end before its scope does.
  auto first = std::make_unique<Subscription>(c.listen(profileProvider("1"), [](const Profile*, const Profile&) {}));
  c.notifier(profileProvider("1")).setAge(3);
  first.reset();
  // Nobody watches between the reset and this line. The new listener arrives before the drain, so
  // the pending disposal must be given up and the age of 3 kept.
  auto second = c.listen(profileProvider("1"), [](const Profile*, const Profile&) {});
  microtask::drain();
  EXPECT_EQ(c.read(profileProvider("1")).age, 3);
  EXPECT_EQ(g_counts.disposed, 0);
}

TEST_F(GraphTest, SelectSuppressesRebuilds) {
  std::vector<std::string> names;
  auto sub = c.listen(profileNameProvider("a"), [&](const std::string*, const std::string& n) { names.push_back(n); });
  EXPECT_EQ(g_counts.selected, 1);
  c.notifier(profileProvider("a")).setAge(40);
  microtask::drain();
  EXPECT_EQ(g_counts.selected, 1) << "the name did not change";
  c.notifier(profileProvider("a")).rename("b");
  microtask::drain();
  EXPECT_EQ(g_counts.selected, 2);
  EXPECT_EQ(names, std::vector<std::string>{"b"});
}

TEST_F(GraphTest, ListenGetsPreviousAndNextAndInPlaceChanges) {
  std::vector<std::pair<std::optional<int>, int>> calls;
  // The final true asks for the current value at once, which arrives with a null previous value.
  auto sub = c.listen(
      counterProvider, [&](const int* prev, const int& next) { calls.emplace_back(prev ? *prev : std::optional<int>{}, next); },
      true);
  // Direct listeners of a notifier are told inside set(), so no drain is needed here.
  c.notifier(counterProvider).set(1);
  c.notifier(counterProvider).set(2);
  sub.close();
  c.notifier(counterProvider).set(3);
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0], std::make_pair(std::optional<int>{}, 0));
  EXPECT_EQ(calls[1], std::make_pair(std::optional<int>{0}, 1));
  EXPECT_EQ(calls[2], std::make_pair(std::optional<int>{1}, 2));

  int renames = 0;
  auto profileSub = c.listen(profileProvider("x"), [&](const Profile*, const Profile&) { ++renames; });
  c.notifier(profileProvider("x")).rename("x");  // in place: notifies although equal
  EXPECT_EQ(renames, 1);
}

TEST_F(GraphTest, ARebuildTellsTheValueItBeganWithAndAnEqualOneNobody) {
  std::vector<std::pair<std::optional<int>, int>> calls;
  auto sub = c.listen(leftProvider, [&](const int* prev, const int& next) {
    calls.emplace_back(prev ? *prev : std::optional<int>{}, next);
  });
  c.notifier(counterProvider).set(1);
  microtask::drain();
  c.invalidate(leftProvider);  // rebuilt to the same value
  microtask::drain();
  c.notifier(counterProvider).set(5);
  microtask::drain();
  ASSERT_EQ(calls.size(), 2u);
  // Counter 1 turns left from 1 to 2. The invalidation rebuilds 2 again and is not told, so the
  // next call starts from 2 and ends at 5 + 1 = 6.
  EXPECT_EQ(calls[0], std::make_pair(std::optional<int>{1}, 2));
  EXPECT_EQ(calls[1], std::make_pair(std::optional<int>{2}, 6));
}

TEST_F(GraphTest, BatchTellsEachChangedStateOnceAtItsEnd) {
  // Each family member is one state; its listener logs (key, previous age, age).
  std::vector<std::tuple<std::string, std::optional<int>, int>> told;
  std::vector<Subscription> subs;
  // Each id names what happens to that member in the batch: changed once, changed twice, changed
  // and restored, set to an equal value, renamed in place, or changed in an inner batch.
  for (const char* id : {"moved", "twice", "back", "still", "renamed", "nested"})
    subs.push_back(c.listen(profileProvider(id), [&, id = std::string(id)](const Profile* prev, const Profile& next) {
      told.emplace_back(id, prev ? std::optional<int>(prev->age) : std::nullopt, next.age);
    }));
  auto left = c.listen(leftProvider, [](const int*, const int&) {});

  c.batch([&] {
    c.notifier(profileProvider("moved")).setAge(1);
    c.notifier(profileProvider("twice")).setAge(1);
    c.notifier(profileProvider("twice")).setAge(2);
    c.notifier(profileProvider("back")).setAge(5);
    c.notifier(profileProvider("back")).setAge(0);
    c.notifier(profileProvider("still")).setAge(0);
    c.notifier(profileProvider("renamed")).rename("r");
    c.batch([&] { c.notifier(profileProvider("nested")).setAge(9); });
    EXPECT_TRUE(told.empty()) << "an inner batch ends inside the outer one";
    c.notifier(counterProvider).set(4);
    EXPECT_EQ(c.read(leftProvider), 5) << "watchers are fresh inside the batch";
  });

  using Told = std::tuple<std::string, std::optional<int>, int>;
  // "twice" is told once, from 0 to 2, without the 1 in between. "back" and "still" end equal to
  // their start and are missing. "renamed" is told with an unchanged age because its name did
  // change.
  EXPECT_EQ(told, (std::vector<Told>{{"moved", 0, 1}, {"twice", 0, 2}, {"renamed", 0, 0}, {"nested", 0, 9}}));
  // Being left out of the calls does not undo the writes: "back" still holds its last value, 0.
  for (const auto& [id, age] : std::vector<std::pair<std::string, int>>{{"moved", 1}, {"twice", 2}, {"back", 0}})
    EXPECT_EQ(c.read(profileProvider(id)).age, age) << id;
}

// A store whose value is rebuilt from the counter: the value a rebuild began with is kept aside for its
// listeners, as is the one an open batch began with, whichever comes first.
class CountedName : public Notifier<std::string> {
 public:
  // Yields a string derived from the counter, so its changes come from rebuilds and not from
  // setState().
  std::string build(Ref& ref) override { return "count " + std::to_string(ref.watch(counterProvider)); }
};
const NotifierProvider<CountedName> countedNameProvider{"countedNameProvider"};

TEST_F(GraphTest, ALargeValueRebuiltInsideAndOutsideABatchTellsTheValueItBeganWith) {
  std::vector<std::pair<std::optional<std::string>, std::string>> told;
  auto sub = c.listen(countedNameProvider, [&](const std::string* prev, const std::string& next) {
    told.emplace_back(prev ? std::optional<std::string>(*prev) : std::nullopt, next);
  });
  c.notifier(counterProvider).set(1);
  microtask::drain();
  c.batch([&] {
    c.notifier(counterProvider).set(2);
    // Reading inside the batch forces a rebuild, so the value passes through "count 2". The
    // listener must still get "count 1" as the previous value when the batch ends at "count 3".
    EXPECT_EQ(c.read(countedNameProvider), "count 2");
    c.notifier(counterProvider).set(3);
    EXPECT_EQ(c.read(countedNameProvider), "count 3");
  });
  c.batch([&] {
    c.notifier(counterProvider).set(4);
    (void)c.read(countedNameProvider);
    // Returns the counter to the 3 it had when this batch began, after a read that rebuilt at 4.
    c.notifier(counterProvider).set(3);
    (void)c.read(countedNameProvider);
  });
  c.notifier(counterProvider).set(5);
  microtask::drain();
  using Told = std::pair<std::optional<std::string>, std::string>;
  EXPECT_EQ(told, (std::vector<Told>{{"count 0", "count 1"}, {"count 1", "count 3"}, {"count 3", "count 5"}}))
      << "a batch that ends where it began tells nobody";
}

TEST_F(GraphTest, BatchSkipsAStateDisposedBeforeItsEnd) {
  int told = 0;
  // Held by pointer so that the batch body can drop the only listener.
  auto keep = std::make_unique<Subscription>(
      c.listen(profileProvider("gone"), [&](const Profile*, const Profile&) { ++told; }));
  c.batch([&] {
    c.notifier(profileProvider("gone")).setAge(3);
    keep.reset();
    // Disposes the unwatched state while the batch is still open. The batch has a change on record
    // for it and must pass over it at the end.
    c.flush();
    EXPECT_FALSE(c.exists(profileProvider("gone")));
  });
  EXPECT_EQ(told, 0);
}

// A provider kept by links, as the cache helpers do.
KeepAliveLink g_link;
const Provider<int> linkedProvider{"linkedProvider", [](Ref& ref) {
                                     // The link is stored outside the container, so the instance
                                     // lives until the test closes it and not just until the build
                                     // returns.
                                     g_link = ref.keepAlive();
                                     ref.onDispose([] { ++g_counts.disposed; });
                                     return 1;
                                   }};

TEST_F(GraphTest, KeepAliveLinkHoldsAnInstance) {
  // Only read, never listened to; without the link the next drain would dispose it.
  EXPECT_EQ(c.read(linkedProvider), 1);
  microtask::drain();
  EXPECT_TRUE(c.exists(linkedProvider));
  g_link.close();
  microtask::drain();
  EXPECT_FALSE(c.exists(linkedProvider));
  EXPECT_EQ(g_counts.disposed, 1);
}

// A build that listens through its Ref: each rebuild closes the listener of the build before.
int g_heard = 0;
const Provider<int> hearingProvider{"hearingProvider", [](Ref& ref) {
                                      ref.listen(counterProvider, [](const int*, const int&) { ++g_heard; });
                                      return 0;
                                    }};

TEST_F(GraphTest, ListenersOfABuildCloseOnRebuildAndDisposal) {
  g_heard = 0;
  {
    auto sub = c.listen(hearingProvider, [](const int*, const int&) {});
    // Each refresh builds at once and registers another listener. If the earlier ones stayed open,
    // a single counter change would be heard three times.
    c.refresh(hearingProvider);
    c.refresh(hearingProvider);
    c.notifier(counterProvider).set(1);
    microtask::drain();
    EXPECT_EQ(g_heard, 1);  // one listener left of three builds
  }
  microtask::drain();
  // The hearing provider has to be gone before the counter changes again, otherwise the unchanged
  // count below would prove nothing.
  ASSERT_FALSE(c.exists(hearingProvider));
  c.notifier(counterProvider).set(2);
  microtask::drain();
  EXPECT_EQ(g_heard, 1);
}

TEST_F(GraphTest, ReadMemberByAHeldKeyIsTheFamilyMember) {
  std::string key = "ann";
  // Looks the member up by the key alone, without making a provider instance first.
  const Profile& made = c.readMember(profileProvider, key);  // made by this read
  EXPECT_EQ(made.name, "ann");
  // Compares addresses, as equal contents could also come from two separate instances.
  EXPECT_EQ(&c.read(profileProvider("ann")), &made);
  // Reusing the same string for another member must not disturb "ann", which has to keep a key of
  // its own.
  key = "bob";
  EXPECT_EQ(c.readMember(profileProvider, key).name, "bob");
  EXPECT_EQ(&c.readMember(profileProvider, std::string("ann")), &made);
}

TEST_F(GraphTest, InvalidateRebuildsWatchedAndDefersUnwatched) {
  auto sub = c.listen(leftProvider, [](const int*, const int&) {});
  c.invalidate(leftProvider);
  microtask::drain();
  EXPECT_EQ(g_counts.left, 2);
  // Refresh builds straight away and returns the result, here 0 + 1, without waiting for the
  // drain. That is the third build after the subscription and the invalidation.
  EXPECT_EQ(c.refresh(leftProvider), 1);
  EXPECT_EQ(g_counts.left, 3);
}

TEST_F(GraphTest, FamiliesCompareByKeyAndPrintWithIt) {
  // Two instances made by separate calls are equal when family and key match, which is how a later
  // call finds the same node.
  EXPECT_EQ(profileProvider("1"), profileProvider("1"));
  EXPECT_FALSE(profileProvider("1") == profileProvider("2"));
  EXPECT_EQ(profileProvider("1").toString(), "profileProvider(1)");
  const ProviderFamily<int, std::pair<std::string, std::int64_t>> pairs{
      "messageProvider", [](Ref&, const std::pair<std::string, std::int64_t>& k) { return int(k.second); }};
  // A pair key is printed as its two parts, separated by a comma.
  EXPECT_EQ(pairs({"c", 9}).toString(), "messageProvider(c, 9)");
  EXPECT_EQ(c.read(pairs({"c", 9})), 9);
}

// Watches the counter before it can throw, so a failed build still depends on the counter and is
// rebuilt when that changes.
const Provider<int> failingProvider{"failingProvider", [](Ref& ref) -> int {
                                      if (ref.watch(counterProvider) < 0) throw std::runtime_error("negative");
                                      return 1;
                                    }};

TEST_F(GraphTest, BuildErrorsReachTheHandlerAndTheReader) {
  std::vector<QString> failed;
  c.setErrorHandler([&](const QString& name, std::exception_ptr) { failed.push_back(name); });
  auto sub = c.listen(failingProvider, [](const int*, const int&) {});
  c.notifier(counterProvider).set(-1);
  microtask::drain();
  EXPECT_EQ(failed, std::vector<QString>{"failingProvider"});
  // The error is kept as the node's result and thrown again to the reader. The handler above was
  // called once, when the build failed.
  EXPECT_THROW(c.read(failingProvider), std::runtime_error);
  c.notifier(counterProvider).set(1);
  microtask::drain();
  EXPECT_EQ(c.read(failingProvider), 1);
}

int g_attempts = 0;
// Fails on the first two attempts and succeeds on the third.
const Provider<int> flakyProvider{"flakyProvider", [](Ref&) -> int {
                                    if (++g_attempts < 3) throw std::runtime_error("flaky");
                                    return 42;
                                  }};

TEST_F(GraphTest, RetryRuleRebuildsFailedProvidersWhenSet) {
  g_attempts = 0;
  std::vector<int> counts;
  c.setErrorHandler([](const QString&, std::exception_ptr) {});
  // Receives how many retries came before, starting at 0, and returns the delay until the next
  // one.
  c.setRetryRule([&](int n, std::exception_ptr) -> std::optional<std::chrono::milliseconds> {
    counts.push_back(n);
    return std::chrono::milliseconds(1);
  });
  auto sub = c.listen(flakyProvider, [](const int*, const int&) {});
  // Runs the event loop so that the retry timers can fire; a microtask drain alone would not wait
  // for them. The limit of 10 seconds matters only if the retries never come.
  EXPECT_TRUE(QTest::qWaitFor([&] { return g_attempts >= 3; }, 10000));
  microtask::drain();
  EXPECT_EQ(c.read(flakyProvider), 42);
  // The rule is asked after each of the two failures and not after the success.
  EXPECT_EQ(counts, (std::vector<int>{0, 1}));
}

const Provider<QString> endpointProvider{"endpointProvider", [](Ref&) { return QStringLiteral("https://real"); }};

TEST_F(GraphTest, OverridesReplaceEndpoints) {
  // Set before the first read, so the provider's own build is never needed in this container.
  c.overrideWithValue(endpointProvider, QStringLiteral("http://127.0.0.1:1"));
  EXPECT_EQ(c.read(endpointProvider), "http://127.0.0.1:1");
  // A second container shows that the override belongs to one container and not to the global
  // provider.
  Container plain;
  EXPECT_EQ(plain.read(endpointProvider), "https://real");
}

TEST_F(GraphTest, ChangesAfterDisposalOfAWatcherDoNotLeak) {
  {
    auto sub = c.listen(bottomProvider, [](const int*, const int&) {});
  }
  microtask::drain();
  // One drain takes down the whole chain: bottom releases left and right, and these release the
  // counter.
  EXPECT_FALSE(c.exists(bottomProvider));
  EXPECT_FALSE(c.exists(leftProvider)) << "dependencies go with their last watcher";
  EXPECT_FALSE(c.exists(counterProvider));
}

// One provider watching many: cell i is left out when the phase drops it,
// watched twice through a constant projection when i % 3 == 0 (so any change
// must rebuild), once through it when i % 3 == 1 (no change shows), else
// once plainly. Wide enough that its edges are found through the index.
constexpr int kCells = 2000;
class Cell : public Notifier<int> {
 public:
  // The family constructs each member from its key; the cell has no use for it.
  explicit Cell(int) {}
  int build(Ref&) override { return 0; }
  // Adds 1, so the new state always differs from the old and is never skipped as equal.
  void bump() { setState(state() + 1); }
};
// Cells stay alive when a phase stops watching them, so they keep their counts and can be bumped
// without being built again.
const NotifierFamily<Cell, int> cellProvider{"cellProvider", Lifetime::keepAlive};
const StateProvider<int> phaseProvider{"phaseProvider", 0};
// Phase 0 drops nothing, phase 1 the multiples of 5 and phase 2 the multiples of 7. Cell 10 is
// left out in phase 1 and watched again in phase 2, while cell 35 is left out in both.
bool dropped(int phase, int i) { return phase == 1 ? i % 5 == 0 : phase == 2 ? i % 7 == 0 : false; }
int g_wideBuilds = 0;
const Provider<int> wideProvider{"wideProvider", [](Ref& ref) {
                                   ++g_wideBuilds;
                                   // Watching the phase makes a phase change rebuild the provider,
                                   // and that build replaces the set of watched cells.
                                   const int phase = ref.watch(phaseProvider);
                                   // Maps any state to 0, so a single watch through it never sees
                                   // a difference.
                                   const auto constant = [](const int&) { return 0; };
                                   int sum = 0;
                                   for (int i = 0; i < kCells; ++i) {
                                     if (dropped(phase, i)) continue;
                                     if (i % 3 == 2) {
                                       sum += ref.watch(cellProvider(i));
                                     } else {
                                       sum += ref.watch(select(cellProvider(i), constant));
                                     }
                                     if (i % 3 == 0) sum += ref.watch(select(cellProvider(i), constant));
                                   }
                                   return sum;
                                 }};

TEST_F(GraphTest, WideWatcherRebuildsOnExactlyWhatItStillWatches) {
  auto sub = c.listen(wideProvider, [](const int*, const int&) {});
  // Phase 2 watches again what phase 1 dropped.
  for (int phase : {0, 1, 2}) {
    c.notifier(phaseProvider).set(phase);
    // Applies the phase before anything is counted, so its own rebuild is not blamed on a cell. In
    // the first round the phase is already 0 and nothing changes.
    c.flush();
    // The expected result, worked out apart from the graph. In phase 1, cell 9 must cause a
    // rebuild, cell 4 must not because its projection hides the change, and cell 10 must not
    // because it was dropped.
    const auto rebuildsOn = [phase](int i) { return !dropped(phase, i) && i % 3 != 1; };
    // One at a time for a sample meeting every class (11 is coprime to 3, 5 and 7).
    std::vector<int> wrong;
    for (int i = 0; i < kCells; ++i) {
      // Takes cells 0 to 15 and then every multiple of 11, 196 of the 2000, since each one may
      // cost a full build of the wide provider.
      if (i >= 16 && i % 11 != 0) continue;
      const int before = g_wideBuilds;
      c.notifier(cellProvider(i)).bump();
      c.flush();
      // Catches both kinds of mistake: a rebuild that did not come and one that was not called
      // for.
      if ((g_wideBuilds != before) != rebuildsOn(i)) wrong.push_back(i);
    }
    // The message is evaluated only when the expectation fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(wrong.empty()) << "phase " << phase << ": " << wrong.size() << " sampled cells wrong, first "
                               << wrong.front();
    // All the others it must not rebuild on, together.
    const int before = g_wideBuilds;
    for (int i = 0; i < kCells; ++i)
      if (!rebuildsOn(i)) c.notifier(cellProvider(i)).bump();
    // A single flush serves all these bumps. One wrongly kept dependency among them would be
    // enough to raise the build count.
    c.flush();
    EXPECT_EQ(g_wideBuilds, before) << "phase " << phase;
  }
}

// The same member watched in the same place, narrowed in some builds and plain in others.
bool g_narrowWatch = true;
int g_narrowBuilds = 0;
const Provider<int> narrowingWatcher{"narrowingWatcher", [](Ref& ref) {
                                       ++g_narrowBuilds;
                                       // A plain global, not a provider, so changing it rebuilds
                                       // nothing; the test must invalidate the watcher to have it
                                       // read.
                                       if (g_narrowWatch)
                                         return ref.watch(select(cellProvider(0), [](const int& v) { return v / 100; }));
                                       return ref.watch(cellProvider(0));
                                     }};

TEST_F(GraphTest, AWatchInTheSamePlaceTakesTheNarrowingOfItsLatestBuild) {
  auto sub = c.listen(narrowingWatcher, [](const int*, const int&) {});
  // Alternating covers both switches, narrowed to plain and plain to narrowed. A projection left
  // from the build before would give the wrong answer in either.
  for (const bool narrow : {true, false, true, false}) {
    g_narrowWatch = narrow;
    c.invalidate(narrowingWatcher);
    // Finishes the invalidation's own rebuild before the count is taken, so that only the bump
    // below can change it.
    c.flush();
    const int before = g_narrowBuilds;
    c.notifier(cellProvider(0)).bump();  // the projection stays 0
    c.flush();
    EXPECT_EQ(g_narrowBuilds != before, !narrow) << "narrow " << narrow;
  }
}

// Fails while its cell is odd, so one bump breaks it and the next one repairs it.
const ProviderFamily<int, int> evenCellProvider{"evenCellProvider", [](Ref& ref, const int& i) {
                                                  const int v = ref.watch(cellProvider(i));
                                                  if (v % 2 != 0) throw std::runtime_error("odd");
                                                  return v;
                                                }};
const Provider<int> evenSumProvider{"evenSumProvider", [](Ref& ref) {
                                      return ref.watch(evenCellProvider(0)) + ref.watch(evenCellProvider(1));
                                    }};

TEST_F(GraphTest, AWatchedErrorFailsTheWatcherUntilItClears) {
  c.setErrorHandler([](const QString&, std::exception_ptr) {});
  auto sub = c.listen(evenSumProvider, [](const int*, const int&) {});
  EXPECT_EQ(c.read(evenSumProvider), 0);
  // Cell 1 becomes 1, so its even-cell provider throws. Watching that provider throws the same
  // error inside the sum, which fails in turn.
  c.notifier(cellProvider(1)).bump();
  c.flush();
  EXPECT_THROW(c.read(evenSumProvider), std::runtime_error);
  c.notifier(cellProvider(1)).bump();
  c.flush();
  // Cell 1 is now 2, and the sum recovers as 0 + 2. This needs the failed sum to have kept its
  // dependency on the provider that failed.
  EXPECT_EQ(c.read(evenSumProvider), 2);
}

// A node's only listener is told without the loop over many; what it does
// while told must still hold: closing itself, opening a second listener (told
// from the next change on), throwing (reported, and told again next time).
TEST_F(GraphTest, AnOnlyListenerMayCloseItselfOpenAnotherOrThrowWhileTold) {
  std::vector<QString> errors;
  c.setErrorHandler([&](const QString& name, std::exception_ptr) { errors.push_back(name); });
  // Flushes after each change, so derived providers rebuild and their listeners are told before it
  // returns.
  const auto change = [&](int v) {
    c.notifier(counterProvider).set(v);
    c.flush();
  };
  auto keep = c.listen(counterProvider, [](const int*, const int&) {});

  int closing = 0;
  // Declared before the callback that closes it, since the callback refers to this variable.
  Subscription self;
  self = c.listen(leftProvider, [&](const int*, const int&) {
    self.close();
    // Runs after the subscription has closed, so the callback and what it captured must stay
    // usable until it returns.
    ++closing;
  });
  std::vector<int> opened;
  Subscription second;
  auto opener = c.listen(rightProvider, [&](const int*, const int&) {
    // Opened while the change to 2 is being told, so it hears only the next one, 4. The check
    // keeps a later call from replacing it.
    if (!second.active()) second = c.listen(rightProvider, [&](const int*, const int& v) { opened.push_back(v); });
  });
  std::vector<int> thrown;
  auto thrower = c.listen(bottomProvider, [&](const int*, const int& v) {
    thrown.push_back(v);
    throw std::runtime_error("listener");
  });

  change(1);
  change(2);
  EXPECT_EQ(closing, 1);
  EXPECT_FALSE(self.active());
  EXPECT_EQ(opened, std::vector<int>{4});
  // Counter 1 gives 2 + 2 = 4 and counter 2 gives 3 + 4 = 7. The second entry shows that throwing
  // did not end the subscription.
  EXPECT_EQ(thrown, (std::vector<int>{4, 7}));
  // An error from a listener is reported under the name of the provider it listens to, once for
  // each throw.
  EXPECT_EQ(errors, (std::vector<QString>{"bottomProvider", "bottomProvider"}));
}

}  // namespace
}  // namespace korvella::provider
