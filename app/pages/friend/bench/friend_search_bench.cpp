// A keystroke in the friends search over 10,000 friends (the debounce left out): the friend model's match on each
// friend's id, names and remark, beside a bare substring scan over the same names lower-cased once.
#include <benchmark/benchmark.h>

#include <QtCore/QString>

#include <vector>

#include "business_layer/src/providers/contacts/friend_model.h"

namespace {

constexpr int kFriends = 10000;

std::vector<korvella::models::UserStruct> someFriends() {
  const char* names[] = {"Alice", "bob", "Chen Wei", "Zoe", "Oliver", "Mia", "Noah", "Farah", "Gus", "Hana"};
  std::vector<korvella::models::UserStruct> out;
  for (int i = 0; i < kFriends; ++i) {
    korvella::models::UserStruct u;
    u.userId = std::to_string(100000 + i);
    u.nickname = std::string(names[i % 10]) + " " + std::to_string(i);
    u.username = "user" + std::to_string(i);
    out.push_back(std::move(u));
  }
  return out;
}

void BM_FriendSearchKeystroke(benchmark::State& state) {
  const auto friends = someFriends();
  const QString remark;
  for (auto _ : state) {
    int shown = 0;
    for (const auto& f : friends) shown += korvella::bl::searchMatchWithRemark(f, QStringLiteral("LI"), remark) ? 1 : 0;
    benchmark::DoNotOptimize(shown);
  }
}
BENCHMARK(BM_FriendSearchKeystroke);

void BM_BareCachedSubstringScan(benchmark::State& state) {
  std::vector<QString> lower;
  for (const auto& f : someFriends())
    lower.push_back(QString::fromStdString(f.userId + " " + f.username + " " + f.nickname).toLower());
  for (auto _ : state) {
    int shown = 0;
    const QString needle = QStringLiteral("LI").toLower();
    for (const auto& name : lower) shown += name.contains(needle) ? 1 : 0;
    benchmark::DoNotOptimize(shown);
  }
}
BENCHMARK(BM_BareCachedSubstringScan);

}  // namespace

BENCHMARK_MAIN();
