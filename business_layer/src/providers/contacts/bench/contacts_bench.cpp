// Preparing a contact sync of 10,000 entries with 100 changes beside a bare
// set difference of the same hashes; sorting 2,000 friends with Chinese and
// Latin names beside a plain sort by display name.
#include <benchmark/benchmark.h>

#include <QtCore/QStringList>

#include <algorithm>
#include <set>

#include "business_layer/src/providers/contacts/contact_sync.h"
#include "business_layer/src/providers/contacts/friend_model.h"
#include "business_layer/src/utils/text_utils.h"

namespace {

using korvella::bl::ContactCachedLocalEntry;
using korvella::bl::ContactSyncState;

std::string hashOf(int i) { return "a3f" + std::to_string(i * 7919 % 1000003) + "e9"; }

struct SyncCase {
  ContactSyncState previous;
  std::vector<ContactCachedLocalEntry> entries;
  std::vector<std::string> hashes;
};

// 10,000 entries against a stored state lacking 50 of them and holding 50 gone ones.
SyncCase syncCase() {
  SyncCase c;
  for (int i = 0; i < 10000; ++i) c.entries.push_back({"name", hashOf(i), "+1", "N"});
  for (int i = 50; i < 10050; ++i) c.previous.syncedHashes.push_back(hashOf(i));
  std::sort(c.previous.syncedHashes.begin(), c.previous.syncedHashes.end());
  c.previous.lastSyncAt = QDateTime::currentDateTime();
  for (const auto& e : c.entries) c.hashes.push_back(e.phoneHash);
  return c;
}

void BM_PrepareSync(benchmark::State& state) {
  const SyncCase c = syncCase();
  const QDateTime now = QDateTime::currentDateTime();
  for (auto _ : state) {
    auto plan = korvella::bl::contact_sync::plan(c.previous, c.hashes, c.entries, now);
    auto chunks = korvella::bl::contact_sync::chunk(plan.added);
    benchmark::DoNotOptimize(plan);
    benchmark::DoNotOptimize(chunks);
  }
}
BENCHMARK(BM_PrepareSync);

void BM_BareSetDifference(benchmark::State& state) {
  const SyncCase c = syncCase();
  for (auto _ : state) {
    const std::set<std::string> current(c.hashes.begin(), c.hashes.end());
    const std::set<std::string> before(c.previous.syncedHashes.begin(), c.previous.syncedHashes.end());
    std::vector<std::string> added, removed;
    std::set_difference(current.begin(), current.end(), before.begin(), before.end(), std::back_inserter(added));
    std::set_difference(before.begin(), before.end(), current.begin(), current.end(), std::back_inserter(removed));
    benchmark::DoNotOptimize(added);
    benchmark::DoNotOptimize(removed);
  }
}
BENCHMARK(BM_BareSetDifference);

std::vector<std::pair<QString, korvella::models::UserStruct>> friends() {
  const QStringList family = QString::fromUtf8("王 李 张 刘 陈 杨 黄 赵 吴 周").split(' ');
  const QStringList given = QString::fromUtf8("伟 芳 娜 敏 静 丽 强 磊 军 洋").split(' ');
  const QStringList latin{"Alice", "bob", "Chen Wei", "  zoe", "Oliver", "3ab", "Mia", "Noah"};
  std::vector<std::pair<QString, korvella::models::UserStruct>> out;
  for (int i = 0; i < 2000; ++i) {
    const QString name = i % 2 ? latin[i % latin.size()] + QString::number(i % 31)
                               : family[i % family.size()] + given[(i / 3) % given.size()];
    out.push_back({name, korvella::models::UserStruct{.userId = std::to_string(100000 + i)}});
  }
  return out;
}

void BM_SortFriends(benchmark::State& state) {
  const auto input = friends();
  korvella::bl::contactDisplayNameSortKey(input.front().first);  // the transliterator is made once
  for (auto _ : state) {
    std::vector<korvella::bl::FriendSortEntry> entries;
    entries.reserve(input.size());
    for (const auto& [name, user] : input) entries.push_back(korvella::bl::makeFriendSortEntry(name, user));
    korvella::bl::sortFriends(entries);
    benchmark::DoNotOptimize(entries);
  }
}
BENCHMARK(BM_SortFriends);

void BM_PlainSortByName(benchmark::State& state) {
  const auto input = friends();
  for (auto _ : state) {
    auto copy = input;
    std::sort(copy.begin(), copy.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    benchmark::DoNotOptimize(copy);
  }
}
BENCHMARK(BM_PlainSortByName);

}  // namespace

BENCHMARK_MAIN();
