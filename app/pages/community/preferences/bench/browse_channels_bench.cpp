// The channel visibility dialog over a community of 500 channels: opening it and one keystroke to rows,
// beside a bare string list model over the same 500 names filtered by a QSortFilterProxyModel.
#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QSortFilterProxyModel>
#include <QtCore/QStringListModel>
#include <QtCore/QTemporaryDir>

#include "app/pages/community/preferences/browse_channels.h"
#include "business_layer/src/providers/badges/channel_lists.h"
#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/providers/community/tests/community_test_support.h"
#include "provider/src/provider.h"

namespace {

using namespace korvella;

constexpr int kChannels = 500;
// The words differ in their first letter's case, so a key such as "Tr" tests case as well as text.
const char* const kWords[] = {"general", "Trail", "news", "Photos", "gear", "maps", "Meetups", "help"};
// Keys from broad to narrow: "g" is in many names, "news 19" only in "news 194", and "x" in none,
// so the empty result is timed as well.
const QString kKeys[] = {"g", "ge", "gen", "Tr", "Trail 1", "news 19", "x"};

// The word repeats every eight numbers and the number makes the name unique: 10 gives "news 10",
// as 10 % 8 is 2.
std::string nameOf(int i) { return std::string(kWords[i % 8]) + " " + std::to_string(i); }

// User 42 owns community 500: 25 categories of 19 channels each and 25 loose ones.
struct World {
  // Members are destroyed in reverse order, so the subscriptions end before the container they
  // listen to, and the container goes before the temporary folders.
  api::testing::ApiFixture fx;
  QTemporaryDir folder, keys;
  provider::Container root;
  provider::Subscription keep, channelsHeld;
  World() {
    bl::testing::openDatabaseOf42(folder.path());
    auto& boxSettings = boxes::boxesSettings();
    // Settings start from their defaults and then point at the temporary folders. This comes
    // before openDatabase(), which is given only the user id.
    boxSettings = boxes::BoxesSettings{};
    boxSettings.documentsFolder = folder.path();
    boxSettings.secureStore = std::make_shared<secure_store::FileSecureStore>(keys.path());
    korvella::testing::await(boxes::openDatabase("42"));
    bl::testing::signInAs42();
    // BrowseChannelsModel finds its data through Container::root(), so without this it would show
    // no rows.
    provider::Container::setRoot(&root);
    auto com = bl::testing::community("500", "42");
    std::vector<models::ChannelPtr> channels;
    std::string category = "0";
    for (int i = 0; i < kChannels; ++i) {
      // The first 25 channels are loose. From there each run of 19 starts with a category: 25, 44,
      // 63 and so on up to 481, each followed by 18 channels.
      const bool isCategory = i >= 25 && (i - 25) % 19 == 0;
      // The helper's channel is read-only to its users; the cast lets it be filled in here, before
      // the store gets it.
      auto c = std::const_pointer_cast<models::ChannelStruct>(bl::testing::channel(
          "500", std::to_string(10000 + i), isCategory ? models::ChannelType::category : models::ChannelType::text, {}));
      c->name = nameOf(i);
      // Loose channels get "0" too, since `category` holds that until the first category is
      // reached.
      c->parentId = isCategory ? "0" : category;
      c->position = i;
      if (isCategory) category = c->channelId;
      channels.push_back(c);
    }
    com.channels = channels;
    // The callback does nothing; what counts is that the provider has a listener for as long as
    // the World lives.
    keep = root.listen(bl::communitiesProvider, [](const auto*, const auto&) {});
    korvella::testing::run([&] { return root.notifier(bl::communitiesProvider).add(com); });
    // The home screen holds the community's channel list while the dialog is open.
    channelsHeld = root.listen(bl::communityChannelsProvider(bl::CommunityChannelsKey{"500"}),
                               [](const auto*, const auto&) {});
  }
  // The destructor's body runs before the members are destroyed, so nobody can find the container
  // through root() while it is being taken down.
  ~World() { provider::Container::setRoot(nullptr); }
};

// Built at the first call and shared by the benchmarks after it. They call it ahead of their
// loops, which keeps the setup out of the measured time.
World& world() {
  static World w;
  return w;
}

void BM_VisibilityDialogOpenAndKeystroke(benchmark::State& state) {
  world();
  std::size_t k = 0;
  int rows = 0;
  for (auto _ : state) {
    // A new model for each round has no drafts yet, so making one for each of the channels is part
    // of the time, and so is destroying the model.
    app::community_notification::BrowseChannelsModel model;
    model.setCommunityId("500");
    // search() rebuilds at once; setKeyword() would wait for a timer, which needs a running event
    // loop.
    model.search(kKeys[k++ % std::size(kKeys)]);
    rows = model.count();
    benchmark::DoNotOptimize(rows);
  }
  // Counts the rows of the unfiltered dialog, outside the loop, so that the report shows the size
  // of the list behind the times.
  app::community_notification::BrowseChannelsModel all;
  all.setCommunityId("500");
  state.counters["rows"] = double(all.count());
}
BENCHMARK(BM_VisibilityDialogOpenAndKeystroke);

// One keystroke in a dialog already open: its drafts are made.
void BM_VisibilityKeystroke(benchmark::State& state) {
  world();
  app::community_notification::BrowseChannelsModel model;
  model.setCommunityId("500");
  std::size_t k = 0;
  for (auto _ : state) {
    model.search(kKeys[k++ % std::size(kKeys)]);
    benchmark::DoNotOptimize(model.count());
  }
}
BENCHMARK(BM_VisibilityKeystroke);

// The bare baseline's keystroke alone, its models made once.
void BM_BareProxyKeystroke(benchmark::State& state) {
  QStringList names;
  for (int i = 0; i < kChannels; ++i) names << QString::fromStdString(nameOf(i));
  QStringListModel source(names);
  QSortFilterProxyModel proxy;
  proxy.setSourceModel(&source);
  proxy.setFilterCaseSensitivity(Qt::CaseSensitive);
  std::size_t k = 0;
  for (auto _ : state) {
    proxy.setFilterFixedString(kKeys[k++ % std::size(kKeys)]);
    benchmark::DoNotOptimize(proxy.rowCount());
  }
}
BENCHMARK(BM_BareProxyKeystroke);

// The counterpart to opening the dialog: both models are made anew in each round, while the list
// of names is built once beforehand.
void BM_BareProxyOverNames(benchmark::State& state) {
  QStringList names;
  for (int i = 0; i < kChannels; ++i) names << QString::fromStdString(nameOf(i));
  std::size_t k = 0;
  for (auto _ : state) {
    QStringListModel source(names);
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&source);
    proxy.setFilterCaseSensitivity(Qt::CaseSensitive);
    proxy.setFilterFixedString(kKeys[k++ % std::size(kKeys)]);
    // The proxy maps its rows lazily, so asking for the count is what makes a fresh one do its
    // filtering.
    benchmark::DoNotOptimize(proxy.rowCount());
  }
}
BENCHMARK(BM_BareProxyOverNames);

}  // namespace

// The application object comes first because the models hold Qt timers, and it must outlive the
// benchmark runs.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
