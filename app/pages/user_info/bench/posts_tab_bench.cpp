// The profile dialog's posts tab to its first filled grid of 20 posts (the first page fetched from the loopback
// service, the cards laid out and drawn) beside the bare three-column grid over the same fetch: the tab cannot
// fill without its page, so that is the grid it is held against. The bare grid without any fetch is the floor.
#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtGui/QGuiApplication>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <memory>

#include "data_access_layer/src/api/tests/api_test_support.h"
#include "provider/src/provider.h"
#include "tools/fake_service/routes_social.h"

// Times three QML scenes from creation until they report 20 entries and have been drawn once. The
// scenes are strings that share a size and a "ready" property, which lets one runner drive them
// all. A single lazily built world supplies the service answers, the root container and the
// engine, and it has to exist before a scene is created because two of the scenes fetch their
// posts through it.
Q_IMPORT_QML_PLUGIN(Korvella_Home_MemberListPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_PowerFormPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)

namespace {

using namespace korvella;
using fake::Json;

const char* kTab = R"(
import QtQuick
import Korvella.Home.MemberList
UserPostsTab {
  width: 560; height: 640; circleId: "c1"; userId: "7"
  readonly property bool ready: model.count === 20
}
)";
// With a fixed model of 20 it is ready as soon as it is created. At a width of 560 the cells are
// 186 wide and 140 + 88 = 228 high, which gives three columns.
const char* kBareGrid = R"(
import QtQuick
GridView {
  width: 560; height: 640
  readonly property bool ready: count === 20
  model: 20
  cellWidth: Math.floor(width / 3)
  cellHeight: Math.round(cellWidth * 0.75) + 88
  delegate: Rectangle {
    required property int index
    width: GridView.view.cellWidth - 16; height: GridView.view.cellHeight - 16; radius: 8; border.color: "#ddd"
    Image { width: parent.width; height: parent.width * 0.75; source: ""; fillMode: Image.PreserveAspectCrop }
    Text { y: parent.width * 0.75 + 8; x: 12; text: "Post " + parent.index; font.pixelSize: 14 }
  }
}
)";

// The bare grid over the tab's own model: the fetch without the cards, to show where the difference lies.
const char* kBareGridFetched = R"(
import QtQuick
import Korvella.Home.MemberList
GridView {
  width: 560; height: 640
  readonly property bool ready: posts.count === 20 && count === 20
  model: UserPostsModel { id: posts; circleId: "c1"; userId: "7" }
  cellWidth: Math.floor(width / 3)
  cellHeight: Math.round(cellWidth * 0.75) + 88
  delegate: Rectangle {
    required property string text
    width: GridView.view.cellWidth - 16; height: GridView.view.cellHeight - 16; radius: 8; border.color: "#ddd"
    Image { width: parent.width; height: parent.width * 0.75; source: ""; fillMode: Image.PreserveAspectCrop }
    Text { y: parent.width * 0.75 + 8; x: 12; text: parent.text; font.pixelSize: 14 }
  }
}
)";

// Everything the scenes need, built in member order: the service fixture comes first, since the
// constructor fills its tables.
struct World {
  std::unique_ptr<api::testing::ApiFixture> fx = std::make_unique<api::testing::ApiFixture>();
  provider::Container root;
  QQmlEngine engine;
  World() {
    fake::installSocialAnswers(fx->opsOf(fake::Host::main), fx->opsOf(fake::Host::wallet), fx->state);
    // The key joins the circleId and userId written in the scenes; changing one without the other
    // leaves the grids without these posts.
    Json& posts = fx->state.tables["userPosts"]["c1/7"];
    posts = Json::array();
    // Forty posts are more than the 20 a scene waits for, so its first page is full. The times
    // fall with i, making post 1 the newest.
    for (int i = 1; i <= 40; ++i)
      posts.push_back(Json{{"post_id", std::to_string(880000 + i)}, {"author", Json{{"user_id", "7"}}},
                           {"title", "Post " + std::to_string(i)}, {"content", "Post " + std::to_string(i)},
                           {"post_type", "image"}, {"channel_id", "c1"}, {"created_at", 1700000000 - i}});
    provider::Container::setRoot(&root);
  }
};

void runFirstFilledGrid(benchmark::State& state, const char* scene) {
  // Shared by all three benchmarks and never deleted, so the engine and the container registered
  // as root stay valid until the process ends.
  static World* world = new World;
  QQmlComponent component(&world->engine);
  // The scene is compiled once, before the timed loop, so each pass measures creation, filling and
  // drawing.
  component.setData(scene, QUrl());
  if (component.isError()) qFatal("%s", qPrintable(component.errorString()));
  QQuickWindow window;
  window.resize(560, 640);
  for (auto _ : state) {
    std::unique_ptr<QObject> root(component.create());
    auto* content = qobject_cast<QQuickItem*>(root.get());
    content->setParentItem(window.contentItem());
    QElapsedTimer clock;
    clock.start();
    // The fetch completes through the event loop, so events are pumped in slices of up to 5 ms.
    // The ten-second limit keeps a failed fetch from hanging the run, and the check afterwards
    // tells a filled grid from a timeout.
    while (!content->property("ready").toBool() && clock.elapsed() < 10000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    if (!content->property("ready").toBool()) {
      state.SkipWithError("the grid never filled");
      return;
    }
    // The window is never shown, so the grab is what forces the scene to be rendered.
    benchmark::DoNotOptimize(window.grabWindow());
    // Detached before root deletes the item at the end of the pass, leaving the window empty for
    // the next one.
    content->setParentItem(nullptr);
  }
}

void BM_FirstFilledGrid20_BareGrid(benchmark::State& state) { runFirstFilledGrid(state, kBareGrid); }
void BM_FirstFilledGrid20_BareGridFetched(benchmark::State& state) { runFirstFilledGrid(state, kBareGridFetched); }
void BM_FirstFilledGrid20_PostsTab(benchmark::State& state) { runFirstFilledGrid(state, kTab); }

BENCHMARK(BM_FirstFilledGrid20_BareGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstFilledGrid20_BareGridFetched)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstFilledGrid20_PostsTab)->Unit(benchmark::kMillisecond);

}  // namespace
