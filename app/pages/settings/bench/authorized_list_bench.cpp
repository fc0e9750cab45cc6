// The authorised applications list scrolled through 2,000 applications (100 pages of 20 from the loopback
// service, all loaded before timing) beside a bare ListView of rows of the same shape, in one run: each
// iteration scrolls a screen further and draws the frame.
#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <memory>

#include "data_access_layer/src/api/tests/api_test_support.h"
#include "provider/src/provider.h"
#include "tools/fake_service/routes_community_extras.h"

// In a static build this links the module's plugin in; without it the import in kList would not
// resolve and the run would end at the component error check.
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_PowerFormPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_SignInPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_SettingsPlugin)

namespace {

// scrollThrough loads pages until the list holds this many. The bare scene writes the same number
// out as its model, so the two have to change together.
constexpr int kApps = 2000;

// The root item passes out `count` and `model` because the C++ side reaches the scene only through
// properties and object names.
const char* kList = R"(
import QtQuick
import Korvella.Settings
Item {
  width: 420; height: 800
  readonly property int count: apps.count
  readonly property QtObject model: apps
  AuthorizedAppsModel { id: apps }
  AuthorizationListContent { id: content; anchors.fill: parent; apps: apps; desktop: false }
}
)";

// The same rows as plain items: the letter tile, the name, the chevron and the divider.
const char* kBare = R"(
import QtQuick
Item {
  width: 420; height: 800
  readonly property Item list: view
  readonly property int count: view.count
  ListView {
    id: view
    anchors.fill: parent
    anchors.topMargin: 52
    model: 2000
    delegate: Item {
      required property int index
      width: view.width; height: 48
      Rectangle {
        x: 12; y: 8; width: 32; height: 32; radius: 8; color: "#E0E0E0"
        Text { anchors.centerIn: parent; text: "A"; font.pixelSize: 14; font.weight: Font.DemiBold }
      }
      Text { x: 52; anchors.verticalCenter: parent.verticalCenter; text: "App " + index; font.pixelSize: 15 }
      Text { anchors.right: parent.right; anchors.rightMargin: 12; anchors.verticalCenter: parent.verticalCenter; text: ">" }
      Rectangle { x: 12; width: parent.width - 12; y: 47.5; height: 0.5; color: "#DDDDDD" }
    }
  }
}
)";

// Members are destroyed in reverse order, so the container goes before the fixture.
struct World {
  korvella::api::testing::ApiFixture fx;
  korvella::provider::Container container;
  World() {
    korvella::fake::installCommunityExtrasAnswers(fx.opsOf(korvella::fake::Host::main),
                                                  fx.opsOf(korvella::fake::Host::openPlatform), fx.state);
    // The signed-out client's applications (the fake files them under the empty user).
    auto& apps = fx.state.tables["userApps"][""];
    // Starting from an empty array makes the total exactly kApps, which the loading loop waits
    // for.
    apps = korvella::fake::Json::array();
    // The ids run from 800000000000000001 for i = 0 to 800000000000002000 for i = 1999, so no two
    // rows share one.
    for (int i = 0; i < kApps; ++i)
      apps.push_back(korvella::fake::Json{{"app_id", std::to_string(800000000000000001LL + i)},
                                          {"name", "App " + std::to_string(i)},
                                          {"bot_id", "b" + std::to_string(i)},
                                          {"created_at", 1700000000},
                                          {"icon", ""},
                                          {"owner_id", "1"},
                                          {"user_id", "2"}});
    korvella::provider::Container::setRoot(&container);
  }
};

// Built on the first call, not before main, and then shared by both benchmarks until the program
// ends.
World& world() {
  static World w;
  return w;
}

// The library may call this several times while it settles on an iteration count, so all the setup
// runs again each time, outside the timed loop.
void scrollThrough(benchmark::State& state, const char* scene, bool paged) {
  world();
  QQmlEngine engine;
  QQmlComponent component(&engine);
  component.setData(scene, QUrl());
  if (component.isError()) qFatal("%s", qPrintable(component.errorString()));
  QQuickWindow window;
  window.resize(420, 800);
  window.show();
  // Declared last so that it is destroyed first, while the window and the engine still exist.
  std::unique_ptr<QQuickItem> root(qobject_cast<QQuickItem*>(component.create()));
  if (!root) qFatal("%s", qPrintable(component.errorString()));
  // Sets only the visual parent, without which nothing would be drawn; the unique_ptr still owns
  // the item.
  root->setParentItem(window.contentItem());
  if (paged) {
    // Every page is fetched before timing, one after the other as the list's end asks for them.
    QObject* model = root->property("model").value<QObject*>();
    (void)QTest::qWaitFor([&] { return root->property("count").toInt() > 0; }, 10000);
    // With 20 applications already there, 99 more pages follow. A page that does not arrive within
    // ten seconds ends the run instead of timing a shorter list.
    while (root->property("count").toInt() < kApps) {
      // Taken before the wait below, so a page already on its way that lands during it counts as
      // growth too.
      const int before = root->property("count").toInt();
      (void)QTest::qWaitFor([&] { return !model->property("isLoadingMore").toBool(); }, 10000);
      QMetaObject::invokeMethod(model, "loadMore");
      if (!QTest::qWaitFor([&] { return root->property("count").toInt() > before; }, 10000))
        qFatal("the list stopped at %d applications", root->property("count").toInt());
    }
  }
  auto* list = paged ? root->findChild<QQuickItem*>(QStringLiteral("authList")) : root->property("list").value<QQuickItem*>();
  if (!list || !list->isVisible()) qFatal("the list is not shown");
  list->setProperty("contentY", 0);
  double y = 0;
  for (auto _ : state) {
    y += 800;
    // Wraps to the top before the view would pass the end. The bare list is 2,000 * 48 = 96,000
    // high: y goes up to 95,200, and the next step, 96,000, becomes 0.
    if (y + 800 > list->property("contentHeight").toReal()) y = 0;
    list->setProperty("contentY", y);
    QCoreApplication::processEvents();
    // Grabbing renders the frame and reads it back before returning, so both the drawing and the
    // reading are in the measured time of either list.
    benchmark::DoNotOptimize(window.grabWindow());
  }
  state.counters["rows"] = root->property("count").toInt();
  // Counts the items that exist under the list's content, not its rows, which shows how many
  // delegates are kept alive.
  state.counters["delegates"] = list->property("contentItem").value<QQuickItem*>()->childItems().size();
}

void BM_AuthorizedListScroll(benchmark::State& state) { scrollThrough(state, kList, true); }
void BM_BareListViewScroll(benchmark::State& state) { scrollThrough(state, kBare, false); }

}  // namespace

BENCHMARK(BM_BareListViewScroll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AuthorizedListScroll)->Unit(benchmark::kMillisecond);
