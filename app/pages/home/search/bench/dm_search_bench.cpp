// One keystroke of the conversation search over 5,000 conversations, beside a bare loop that lower-cases
// each name and tests for the text.
#include <benchmark/benchmark.h>

#include <QtCore/QString>

#include <vector>

#include "app/pages/home/search/src/dm_search.h"

namespace {

using korvella::home::search::DmCandidate;
using korvella::home::search::DmSearchIndex;
using korvella::models::ChannelType;

constexpr int kConversations = 5000;

std::vector<DmCandidate> candidates() {
  std::vector<DmCandidate> out;
  for (int i = 0; i < kConversations; ++i) {
    DmCandidate c;
    c.channelId = std::to_string(700000000000000000LL + i);
    // Indexes 0, 10, 20 and so on become group chats: 500 of the 5,000. The rest are one-to-one.
    c.type = i % 10 == 0 ? ChannelType::groupChat : ChannelType::directMessage;
    c.groupName = QStringLiteral("Group Chat Number %1").arg(i);
    c.recipientLoaded = true;
    c.nickname = QStringLiteral("Nick Name %1").arg(i);
    c.displayName = QStringLiteral("Display Person %1").arg(i);
    c.username = QStringLiteral("user_%1").arg(i);
    out.push_back(c);
  }
  return out;
}

void BM_DmSearchKeystroke(benchmark::State& state) {
  // The index is built once outside the loop, so the time is that of a search alone, without
  // preparing the names.
  const DmSearchIndex index(candidates());
  for (auto _ : state) benchmark::DoNotOptimize(index.search(QStringLiteral("Person 49")));
}
BENCHMARK(BM_DmSearchKeystroke);

// The baseline: the same three names, lower-cased and searched each time.
void BM_PlainLowerCaseLoop(benchmark::State& state) {
  const auto all = candidates();
  // Already in lower case, because it is compared with lower-cased names. It occurs in the display
  // names numbered 49, 490 to 499 and 4900 to 4999, so 111 conversations are found.
  const QString needle = QStringLiteral("person 49");
  for (auto _ : state) {
    // Made anew each round, so the baseline also pays for growing its list of results.
    std::vector<size_t> found;
    for (size_t i = 0; i < all.size(); ++i) {
      const auto& c = all[i];
      if (c.nickname.toLower().contains(needle) || c.displayName.toLower().contains(needle) ||
          c.username.toLower().contains(needle))
        found.push_back(i);
    }
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_PlainLowerCaseLoop);

}  // namespace

BENCHMARK_MAIN();
