// The channel picker over 2,000 channels: one keystroke to rows, beside a plain lower-cased substring loop over
// the same names.
#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QStringList>

#include "app/pages/community/channel_list/src/community_channel_pages.h"
#include "business_layer/src/providers/community/channels.h"
#include "provider/src/provider.h"
#include "tools/testing/await.h"

namespace {

using namespace korvella;

// With eight words taken in turn, each word names 250 channels, from "general 0" and "Trail 1" up
// to "help 1999".
constexpr int kChannels = 2000;
const char* const kWords[] = {"general", "Trail", "news", "Photos", "gear", "maps", "Meetups", "help"};

struct World {
  provider::Container root;
  World() {
    // The root is set before the update below, and the picker later finds its channels through
    // this same root.
    provider::Container::setRoot(&root);
    std::vector<models::ChannelPtr> list;
    for (int i = 0; i < kChannels; ++i) {
      auto c = std::make_shared<models::ChannelStruct>();
      c->communityId = "500";
      c->channelId = std::to_string(10000 + i);
      c->name = std::string(kWords[i % 8]) + " " + std::to_string(i);
      c->type = i % 10 == 0 ? models::ChannelType::voice : models::ChannelType::text;
      c->parentId = "0";
      c->position = i;
      list.push_back(c);
    }
    korvella::testing::await(root.notifier(bl::channelsProvider).updateChannels(list));
  }
  // The destructor body runs before root is destroyed, so the global pointer is cleared while the
  // container still exists.
  ~World() { provider::Container::setRoot(nullptr); }
};

World& world() {
  static World w;
  return w;
}

// The keys vary in how much they hit: "g" and "ge" find general and gear, 500 names before voice
// channels are dropped, "gen" finds 250 and "x" none. "TRAIL 1" needs lowering before it can match
// "Trail 17".
const QString kKeys[] = {"g", "ge", "gen", "tr", "TRAIL 1", "news 19", "x"};

void BM_PickerKeystrokeToRows(benchmark::State& state) {
  // Builds the store on the first call; it must precede setCommunityId, which reads the root
  // container.
  world();
  community_pages::ChannelListSearch search;
  search.setCommunityId("500");
  std::size_t k = 0;
  // Only the first call fills the picker's lowered names; later ones still read the provider and
  // compare lists, so that cost stays in the timing.
  for (auto _ : state) benchmark::DoNotOptimize(search.matches(kKeys[k++ % std::size(kKeys)]).size());
  state.counters["rows"] = double(search.matches("").size());  // 1,800: the voice channels are left out
}
BENCHMARK(BM_PickerKeystrokeToRows);

void BM_BareLowerCaseLoop(benchmark::State& state) {
  QStringList names;
  for (int i = 0; i < kChannels; ++i) names << QString::fromLatin1(kWords[i % 8]) + " " + QString::number(i);
  std::size_t k = 0;
  for (auto _ : state) {
    const QString key = kKeys[k++ % std::size(kKeys)].toLower();
    std::vector<int> hits;
    // Voice channels are not skipped here, so the loop tests all 2,000 names.
    for (int i = 0; i < names.size(); ++i)
      if (names[i].toLower().contains(key)) hits.push_back(i);
    benchmark::DoNotOptimize(hits.data());
  }
}
BENCHMARK(BM_BareLowerCaseLoop);

// The same loop with the names lowered once beforehand, as the picker keeps them between keystrokes.
void BM_BareLoopOverLoweredNames(benchmark::State& state) {
  QStringList names;
  for (int i = 0; i < kChannels; ++i) names << (QString::fromLatin1(kWords[i % 8]) + " " + QString::number(i)).toLower();
  std::size_t k = 0;
  for (auto _ : state) {
    const QString key = kKeys[k++ % std::size(kKeys)].toLower();
    std::vector<int> hits;
    for (int i = 0; i < names.size(); ++i)
      if (names[i].contains(key)) hits.push_back(i);
    benchmark::DoNotOptimize(hits.data());
  }
}
BENCHMARK(BM_BareLoopOverLoweredNames);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
