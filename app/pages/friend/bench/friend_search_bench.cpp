// A keystroke in the friends search over 10,000 friends (the debounce left out): the friend model's next state (the
// match on each friend's id, names and remark, the shown positions into the shared list), beside a bare substring
// scan over the same names lower-cased once.
#include <benchmark/benchmark.h>

#include <QtCore/QString>

#include <memory>
#include <vector>

#include "business_layer/src/providers/contacts/friend_model.h"

namespace {

constexpr int kFriends = 10000;

korvella::bl::FriendList someFriends() {
  const char* names[] = {"Alice", "bob", "Chen Wei", "Zoe", "Oliver", "Mia", "Noah", "Farah", "Gus", "Hana"};
  korvella::bl::FriendList out;
  for (int i = 0; i < kFriends; ++i) {
    korvella::bl::FriendInfo f;
    f.tagIndex = QString(QChar(names[i % 10][0])).toUpper();
    f.user.userId = std::to_string(100000 + i);
    f.user.nickname = std::string(names[i % 10]) + " " + std::to_string(i);
    f.user.username = "user" + std::to_string(i);
    out.push_back(std::move(f));
  }
  return out;
}

korvella::bl::RemarkMap someRemarks() {
  korvella::bl::RemarkMap remarks;
  for (int i = 0; i < 20; ++i) {
    const std::string id = std::to_string(100000 + i * 37);
    remarks[id] = {.userId = id, .remark = "colleague " + std::to_string(i)};
  }
  return remarks;
}

void BM_FriendSearchKeystroke(benchmark::State& state) {
  korvella::bl::FriendModelState model{.friends = std::make_shared<const korvella::bl::FriendList>(someFriends())};
  const auto keys = korvella::bl::lowerFriendKeys(model.allFriends());  // once per list, as the model does
  const auto remarks = someRemarks();
  for (auto _ : state) {
    auto next = korvella::bl::searchedState(model, keys, QStringLiteral("LI"), remarks);
    benchmark::DoNotOptimize(next.shown.data());
  }
}
BENCHMARK(BM_FriendSearchKeystroke);

void BM_BareCachedSubstringScan(benchmark::State& state) {
  std::vector<QString> lower;
  for (const auto& f : someFriends())
    lower.push_back(QString::fromStdString(f.user.userId + " " + f.user.username + " " + f.user.nickname).toLower());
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
