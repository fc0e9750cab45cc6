// The first frame of the channel list pane over a 500-channel community the user owns (banner, "Invite", event
// row, categories and channels, from the real stores), beside a ListView of 500 plain rows and the pane over a
// community without channels (its chrome alone); each scene is shown untimed before and after the warm-up's
// answers are in.
#include <benchmark/benchmark.h>

#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <memory>
#include <string>

#include "app/pages/home/components/src/channel_list_pane.h"
#include "business_layer/src/providers/community/tests/community_test_support.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/im/tests/im_session_support.h"
#include "data_access_layer/src/database/app_database.h"
#include "data_access_layer/src/database/preloader.h"
#include "provider/src/microtask.h"
#include "provider/src/provider.h"
#include "provider/src/qml_bridge.h"
#include "tools/fake_service/routes_chat.h"
#include "tools/testing/await.h"

Q_IMPORT_QML_PLUGIN(Korvella_Home_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_WebPc_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_PowerFormPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)

namespace {

using namespace korvella;

constexpr int kChannels = 500;

const char* kPane = R"(
import QtQuick
import Korvella.Home.Components
ChannelListPane { width: 280; height: 800; communityId: "c500" }
)";

// The same pane over a community without channels: its chrome (banner, "Invite", list) alone.
const char* kEmptyPane = R"(
import QtQuick
import Korvella.Home.Components
ChannelListPane { width: 280; height: 800; communityId: "c0" }
)";

const char* kPlainList = R"(
import QtQuick
ListView {
  objectName: "channelList"
  width: 280; height: 800
  model: 500
  delegate: Item {
    width: ListView.view.width; height: 42
    Text { x: 16; anchors.verticalCenter: parent.verticalCenter; text: "channel " + index; font.pixelSize: 14 }
  }
}
)";

// The home window's frame with the 500 channels in its centre pane, and a bare list of 500 rows as wide: each
// frame of the centre separator's drag is a new centre width.
const char* kFrame = R"(
import QtQuick
import Korvella.WebPc.Components
import Korvella.Home.Components
LandscapeHomeScaffold {
  width: 1000; height: 800
  centreView: ChannelListPane { anchors.fill: parent; communityId: "c500" }
  rightView: Item { anchors.fill: parent }
}
)";

const char* kBareResize = R"(
import QtQuick
Item {
  width: 1000; height: 800
  property real centreWidth: 254
  ListView {
    objectName: "channelList"
    x: 73; width: parent.centreWidth; height: parent.height
    model: 500
    delegate: Item {
      width: ListView.view.width; height: 42
      Text { x: 16; anchors.verticalCenter: parent.verticalCenter; text: "channel " + index; font.pixelSize: 14 }
    }
  }
}
)";

struct World {
  QTemporaryDir folder, keys;
  std::unique_ptr<api::testing::ApiFixture> fx = std::make_unique<api::testing::ApiFixture>();
  provider::Container root;
  QQmlEngine engine;

  World() {
    fake::installChatAnswers(fx->opsOf(fake::Host::main), fx->state);
    fx->state.tokens["token-42"] = "42";
    bl::testing::clearPreloaded();
    db::Preloader::communities = {bl::testing::community("c500", "42"), bl::testing::community("c0", "42")};
    db::Preloader::roles = {bl::testing::role("c500", "c500", ~uint64_t(0), 0, models::CommunityRoleType::everyone),
                            bl::testing::role("c0", "c0", ~uint64_t(0), 0, models::CommunityRoleType::everyone)};
    std::string category;
    for (int i = 0; i < kChannels; ++i) {
      const bool isCategory = i % 25 == 0;
      const auto type = isCategory ? models::ChannelType::category
                                   : (i % 7 == 0 ? models::ChannelType::voice : models::ChannelType::text);
      auto c = std::const_pointer_cast<models::ChannelStruct>(
          bl::testing::channel("c500", std::to_string(500000 + i), type));
      if (isCategory) category = c->channelId;
      else c->parentId = category;
      c->position = i;
      db::Preloader::channels.push_back(c);
    }
    auto event = std::const_pointer_cast<models::ChannelStruct>(
        bl::testing::channel("c500", "499999", models::ChannelType::event));
    db::Preloader::channels.push_back(event);
    bl::testing::openImSessionOf42(folder.path(), keys.path(), root);
    provider::ProviderBridge::registerQmlTypes();
  }
};

World& world() {
  static World* w = new World;
  return *w;
}

QQuickItem* findNamed(QQuickItem* item, const QString& name) {
  if (item->objectName() == name) return item;
  for (QQuickItem* child : item->childItems())
    if (QQuickItem* found = findNamed(child, name)) return found;
  return nullptr;
}

// Builds the scene, turns the event loop until its list has rows (if it has none yet), then draws a frame.
// Null on failure.
std::unique_ptr<QQuickItem> buildAndDraw(QQuickWindow& window, const char* source, int rows,
                                                           std::string* error) {
  QQmlComponent component(&world().engine);
  component.setData(source, QUrl());
  std::unique_ptr<QQuickItem> item(qobject_cast<QQuickItem*>(component.create()));
  if (!item) {
    *error = component.errorString().toStdString();
    return nullptr;
  }
  item->setParentItem(window.contentItem());
  const auto ready = [&] {
    QQuickItem* list = findNamed(item.get(), QStringLiteral("channelList"));
    return list && list->property("count").toInt() >= rows;
  };
  // Both lists hold their rows once created; the loop turns only for a scene that fills them later. Turning it
  // first would let the window draw a frame of its own whenever the creation outlasted its update timer, and
  // the grab below would draw a second one for the slower scene alone.
  QElapsedTimer guard;
  guard.start();
  while (!ready() && guard.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  if (!ready()) {
    *error = "the list never filled";
    return nullptr;
  }
  window.grabWindow();
  return item;
}

// The timed shows, apart from the warm-up one (a profiler can collect these alone: --toggle-collect).
[[gnu::noinline]] std::unique_ptr<QQuickItem> timedShow(QQuickWindow& window, const char* source, int rows,
                                                        std::string* error) {
  return buildAndDraw(window, source, rows, error);
}

// Lets the warm-up's work end before the timed shows, as it would long before a user opens the pane: the
// database's queue (its first job opens and decrypts the file, a fifth of a second of another core, beside the
// 500 channels' preference reads) and the answers it and the fake service send back, which rebuilt the pane's
// data during timed shows. Done once the queue is empty and the community's data (if any) stayed unchanged for
// a fifth of a second. Both scenes wait the same way.
void settle(const char* communityId) {
  World& w = world();
  int changes = 0;
  provider::Subscription watching;
  if (communityId)
    watching =
        w.root.listen(home::channelListPaneProvider(communityId), [&](const auto*, const auto&) { ++changes; });
  QElapsedTimer total;
  total.start();
  for (int seen = -1; seen != changes && total.elapsed() < 10000;) {
    seen = changes;
    korvella::testing::await(db::currentDatabase().sql().run([](db::Connection&) { return 0; }));
    QEventLoop quiet;
    QTimer::singleShot(200, &quiet, &QEventLoop::quit);
    quiet.exec();
    provider::microtask::drain();
  }
}

// Each scene is shown untimed first, so both are measured with their types compiled and their fonts loaded,
// whichever runs first (the pane's first show loads the design and icon fonts, the plain list's the default
// font), and what that show set going has ended. The teardown after each show is timed for neither.
void firstFrame(benchmark::State& state, const char* source, int rows, const char* communityId) {
  QQuickWindow window;
  window.resize(280, 800);
  window.show();
  std::string error;
  if (!buildAndDraw(window, source, rows, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  settle(communityId);
  // Once more right before timing: the wait left the caches cold, which the first timed show alone would pay.
  if (!buildAndDraw(window, source, rows, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  QCoreApplication::processEvents();
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    std::unique_ptr<QQuickItem> item = timedShow(window, source, rows, &error);
    if (!item) {
      state.SkipWithError(error.c_str());
      return;
    }
    state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    item.reset();
    QCoreApplication::processEvents();
  }
}

// 20 unless asked otherwise (KVL_BENCH_ITERATIONS), for runs under a profiler.
int iterations() {
  const int n = qEnvironmentVariableIntValue("KVL_BENCH_ITERATIONS");
  return n > 0 ? n : 20;
}

void BM_ChannelPaneFirstFrame(benchmark::State& state) { firstFrame(state, kPane, kChannels, "c500"); }

// Where the difference lies: the pane's gathered data and its rows, built afresh without any QML (the data
// of the last community shown is kept for the next show: dropped here first).
void BM_PaneDataAndRows(benchmark::State& state) {
  World& w = world();
  for (auto _ : state) {
    w.root.invalidate(home::channelListPaneProvider("c500"));
    auto keep = w.root.listen(home::channelListPaneProvider("c500"), [](const auto*, const auto&) {});
    const auto& data = w.root.read(home::channelListPaneProvider("c500"));
    benchmark::DoNotOptimize(home::channelListPaneRows(data, std::nullopt, {}));
    keep = {};
    w.root.flush();
  }
}
BENCHMARK(BM_PaneDataAndRows)->Unit(benchmark::kMillisecond)->Iterations(20);
void BM_PlainListViewFirstFrame(benchmark::State& state) { firstFrame(state, kPlainList, kChannels, nullptr); }

BENCHMARK(BM_PlainListViewFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(iterations())->UseManualTime();
BENCHMARK(BM_ChannelPaneFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(iterations())->UseManualTime();
// What the rows leave: the pane with none.
void BM_EmptyPaneFirstFrame(benchmark::State& state) { firstFrame(state, kEmptyPane, 0, "c0"); }
BENCHMARK(BM_EmptyPaneFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(iterations())->UseManualTime();

// One frame per drag update, the centre width walking 192..360 and back in steps of 8.
void separatorDrag(benchmark::State& state, const char* source, const char* communityId) {
  QQuickWindow window;
  window.resize(1000, 800);
  window.show();
  std::string error;
  std::unique_ptr<QQuickItem> item = buildAndDraw(window, source, kChannels, &error);
  if (!item) {
    state.SkipWithError(error.c_str());
    return;
  }
  settle(communityId);
  double width = 254, step = 8;
  for (auto _ : state) {
    width += step;
    if (width > 360 || width < 192) {
      step = -step;
      width += 2 * step;
    }
    QElapsedTimer clock;
    clock.start();
    item->setProperty("centreWidth", width);
    window.grabWindow();
    state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
  }
}
void BM_BareListViewResizeFrame(benchmark::State& state) { separatorDrag(state, kBareResize, nullptr); }
void BM_CentreSeparatorDragFrame(benchmark::State& state) { separatorDrag(state, kFrame, "c500"); }
BENCHMARK(BM_BareListViewResizeFrame)->Unit(benchmark::kMillisecond)->Iterations(iterations() * 2)->UseManualTime();
BENCHMARK(BM_CentreSeparatorDragFrame)->Unit(benchmark::kMillisecond)->Iterations(iterations() * 2)->UseManualTime();

}  // namespace
