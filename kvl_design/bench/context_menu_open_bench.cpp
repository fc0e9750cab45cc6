// Opening a 30-entry context menu to its first painted frame beside a bare Popup with the same rows.
#include <benchmark/benchmark.h>

#include <QtCore/QEventLoop>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>

#include "kvl_design/src/host/ui_host.h"

// Brings in the statically linked QML module, which the engine needs to resolve the scene's import
// of Korvella.Design.
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)

namespace {

// Both scenes offer openIt() and closeIt() on their root, so one measuring function can drive
// either.
const char* kMenu = R"(
import QtQuick
import Korvella.Design
Item {
  width: 800; height: 900
  function openIt() { menu.toggle(true) }
  function closeIt() { menu.toggle(false) }
  AppContextMenu {
    id: menu
    width: 40; height: 40
    direction: 4
    items: { const out = []; for (let i = 0; i < 30; ++i) out.push({ label: "Entry " + i }); return out }
  }
}
)";

// The rows are 216 wide and the padding is 2 on each side, which fills the popup's 220.
const char* kBare = R"(
import QtQuick
import QtQuick.Controls.Basic
Item {
  width: 800; height: 900
  function openIt() { popup.open() }
  function closeIt() { popup.close() }
  Popup {
    id: popup
    y: 40
    width: 220
    padding: 2
    background: Rectangle { radius: 12; color: "white" }
    contentItem: Column {
      Repeater {
        model: 30
        Rectangle {
          required property int index
          width: 216; height: 44; radius: 8; color: "transparent"
          Text { x: 12; anchors.verticalCenter: parent.verticalCenter; text: "Entry " + parent.index; font.pixelSize: 14 }
          MouseArea { anchors.fill: parent; hoverEnabled: true }
        }
      }
    }
  }
}
)";

// Runs an event loop until the view has swapped a frame. The update() asks for one even when
// nothing has changed, and the timer ends the wait after 2 seconds if no frame comes; the caller
// is not told which of the two it was. Both connections end with the local loop.
void waitFrame(QQuickView& view) {
  QEventLoop loop;
  QObject::connect(&view, &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit);
  QTimer::singleShot(2000, &loop, &QEventLoop::quit);
  view.update();
  loop.exec();
}

void runOpen(benchmark::State& state, const char* scene, bool host) {
  QQuickView view;
  view.setResizeMode(QQuickView::SizeRootObjectToView);
  QQmlComponent component(view.engine());
  component.setData(scene, QUrl());
  auto* root = qobject_cast<QQuickItem*>(component.create());
  if (!root) qFatal("%s", qPrintable(component.errorString()));
  view.setContent(QUrl(), &component, root);
  view.resize(800, 900);
  view.show();
  // The window's first frame is waited for here, so that its set-up is not counted in the first
  // round.
  waitFrame(view);
  // The menu scene needs the host on this view before it opens; the bare popup is run without one.
  if (host && !korvella::design::UiHost::instance()->install(&view)) qFatal("no host");
  for (auto _ : state) {
    QMetaObject::invokeMethod(root, "openIt");
    waitFrame(view);
    // Closing is not timed. Objects marked for deletion are removed and a frame without the menu
    // is awaited, so each round starts from a closed scene.
    state.PauseTiming();
    QMetaObject::invokeMethod(root, "closeIt");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    waitFrame(view);
    state.ResumeTiming();
  }
  // Done while the view still exists, since it is destroyed when this function returns.
  korvella::design::UiHost::instance()->uninstall();
}

void BM_Open30_BarePopup(benchmark::State& state) { runOpen(state, kBare, false); }
void BM_Open30_AppContextMenu(benchmark::State& state) { runOpen(state, kMenu, true); }

BENCHMARK(BM_Open30_BarePopup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Open30_AppContextMenu)->Unit(benchmark::kMillisecond);

}  // namespace
