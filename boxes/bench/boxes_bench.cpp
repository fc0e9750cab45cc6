// Opening the fifteen boxes of a user holding 100,000 entries in all, with a
// compacted log and with a log that must be compacted on open; and opening one
// set of 32,000 ints beside de-duplicating the same ints in a bare hash set, alone and with the box's lock
// and file read.
#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QLockFile>
#include <QtCore/QTemporaryDir>

#include <unordered_set>

#include "boxes/src/boxes.h"

namespace kb = korvella::boxes;

namespace {

constexpr int kEntries = 100000;

// Writes the entries `rounds` times, so rounds - 1 of every key's frames are dead.
void fill(const QString& folder, int rounds) {
  kb::BoxStore store(folder);
  const auto& names = kb::boxNames();
  std::vector<std::shared_ptr<kb::Box>> boxes;
  for (const auto& n : names) boxes.push_back(store.openBox(n, {.compactMinDead = SIZE_MAX}));
  for (int r = 0; r < rounds; ++r)
    for (int i = 0; i < kEntries; ++i) {
      auto& box = boxes[static_cast<size_t>(i) % boxes.size()];
      auto t = box->put(std::to_string(i), kb::BoxValue::of(kb::ReadStateStruct{i, r, "c", std::nullopt, i, {1, 2}}));
      (void)t;
    }
  for (auto& b : boxes) {
    auto t = b->close();
    (void)t;
  }
}

void copyFolder(const QString& from, const QString& to) {
  QDir().mkpath(to);
  for (const auto& f : QDir(from).entryList({"*.box"})) {
    QFile::remove(to + "/" + f);
    QFile::copy(from + "/" + f, to + "/" + f);
  }
}

void openAll(const QString& folder) {
  kb::BoxStore store(folder);
  size_t total = 0;
  for (const auto& n : kb::boxNames()) total += store.openBox(n)->length();
  benchmark::DoNotOptimize(total);
  for (const auto& n : kb::boxNames()) {
    auto t = store.box(n)->close();
    (void)t;
  }
}

void BM_OpenCompacted(benchmark::State& state) {
  QTemporaryDir dir;
  fill(dir.path(), 1);
  for (auto _ : state) openAll(dir.path());
}

void BM_OpenWithPendingCompaction(benchmark::State& state) {
  QTemporaryDir pristine, work;
  fill(pristine.path(), 3);
  for (auto _ : state) {
    state.PauseTiming();
    copyFolder(pristine.path(), work.path());
    state.ResumeTiming();
    openAll(work.path());
  }
}

constexpr int kSetItems = 32000;

// Box "s" holding key "k": the set of kSetItems ints.
void writeLargeSet(const QString& folder) {
  kb::BoxValue::List items;
  for (int i = 0; i < kSetItems; ++i) items.emplace_back(int64_t(i) * 7919);
  kb::BoxStore store(folder);
  auto put = store.openBox("s")->put("k", kb::BoxValue::set(std::move(items)));
  (void)put;
  auto closed = store.closeAll();
  (void)closed;
}

void BM_OpenLargeSet(benchmark::State& state) {
  QTemporaryDir dir;
  writeLargeSet(dir.path());
  for (auto _ : state) {
    kb::BoxStore store(dir.path());
    benchmark::DoNotOptimize(store.openBox("s")->get("k"));
  }
}

void BM_BareHashSetOfInts(benchmark::State& state) {
  for (auto _ : state) {
    std::unordered_set<int64_t> set;
    for (int i = 0; i < kSetItems; ++i) set.insert(int64_t(i) * 7919);
    benchmark::DoNotOptimize(set.size());
  }
}

// What opening the set's box must do besides de-duplicating, done bare: take and free the box's lock file and
// read its whole file. Under the file system's sync and unlink this is most of the open's wall time.
void BM_BareLockReadAndHashSetOfInts(benchmark::State& state) {
  QTemporaryDir dir;
  writeLargeSet(dir.path());
  const QString path = dir.filePath("s.box");
  for (auto _ : state) {
    QLockFile lock(dir.filePath("s.lock"));
    lock.setStaleLockTime(0);
    benchmark::DoNotOptimize(lock.tryLock(200));
    QFile file(path);
    benchmark::DoNotOptimize(file.open(QIODevice::ReadOnly) ? file.readAll().size() : 0);
    std::unordered_set<int64_t> set;
    for (int i = 0; i < kSetItems; ++i) set.insert(int64_t(i) * 7919);
    benchmark::DoNotOptimize(set.size());
  }
}

}  // namespace

BENCHMARK(BM_OpenLargeSet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareHashSetOfInts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareLockReadAndHashSetOfInts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCompacted)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenWithPendingCompaction)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  kb::ensureBoxAdapters();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
