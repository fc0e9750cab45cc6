// Going to a pane through the router and its QML host, against creating the
// pane's page component directly.
#include <benchmark/benchmark.h>

#include <QtGui/QGuiApplication>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>

#include <memory>

#include "router/src/router.h"
#include "router/src/router_host.h"

Q_IMPORT_QML_PLUGIN(Korvella_RouterPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)

namespace {

using namespace korvella::router;

std::vector<RouteNode> paneRoutes() {
  RouteNode pane;
  pane.name = "PaneRoute";
  pane.path = "/pane/:id";
  pane.reader = [](const RouteState&) { return Parsed<std::any>::ok(1); };
  pane.page = [](const RouteState&, const std::any&) { return PageSpec{PageKind::noTransition}; };
  return {pane};
}

// One turn of the loop, with the deferred deletions an event loop would make: processEvents() alone leaves them
// queued outside a loop, so the replaced pages pile up and each turn walks a longer queue.
void turn() {
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

struct Qml {
  QQmlEngine engine;
  Qml() { engine.addImportPath(QStringLiteral("qrc:/qt/qml")); }
};

void BM_GoToPane(benchmark::State& state) {
  Qml qml;
  Router router(paneRoutes());
  RouterHost host(router);
  QQmlComponent component(&qml.engine);
  component.setData("import QtQuick\nimport Korvella.Router\nRouterView { width: 800; height: 600 }", QUrl());
  std::unique_ptr<QObject> view(component.createWithInitialProperties({{"host", QVariant::fromValue(&host)}}));
  if (!view) {
    state.SkipWithError(component.errorString().toStdString().c_str());
    return;
  }
  int i = 0;
  for (auto _ : state) {
    router.go(QStringLiteral("/pane/%1").arg(++i));
    turn();
  }
}
BENCHMARK(BM_GoToPane);

void BM_CreatePaneDirectly(benchmark::State& state) {
  Qml qml;
  QQmlComponent component(&qml.engine);
  component.setData("import QtQuick\nimport Korvella.Router\nPlaceholderPage { width: 800; height: 600 }", QUrl());
  for (auto _ : state) {
    std::unique_ptr<QObject> page(component.create());
    benchmark::DoNotOptimize(page.get());
    turn();
  }
}
BENCHMARK(BM_CreatePaneDirectly);

// The fairer floor of a go: the page is replaced in a one-row stack drawn by a Repeater, its delegate loading the
// page as the view's slots do, with no route matching, page settings or stack model. The page names the same route
// and parameter as the routed one: a page left blank lays out less text than any go shows.
void BM_ReplacePaneInBareStack(benchmark::State& state) {
  Qml qml;
  QQmlComponent component(&qml.engine);
  component.setData(R"(
import QtQuick
import Korvella.Router
Item {
  width: 800; height: 600
  property int page: 0
  Repeater {
    model: [parent.page]
    Item {
      id: slot
      required property int modelData
      width: 800; height: 600
      Loader {
        anchors.fill: parent
        sourceComponent: PlaceholderPage { routeName: "PaneRoute"; fullPath: "/pane/:id"; parameters: "id: " + slot.modelData }
      }
    }
  }
}
)",
                    QUrl());
  std::unique_ptr<QObject> view(component.create());
  if (!view) {
    state.SkipWithError(component.errorString().toStdString().c_str());
    return;
  }
  int i = 0;
  for (auto _ : state) {
    view->setProperty("page", ++i);
    turn();
  }
}
BENCHMARK(BM_ReplacePaneInBareStack);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
