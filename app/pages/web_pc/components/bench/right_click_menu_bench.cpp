// A shell right-click menu of 12 entries in three groups, from the secondary press to its first placed frame,
// beside a bare Popup with 12 Text rows in the same window.
#include <benchmark/benchmark.h>

#include <QtCore/QEventLoop>
#include <QtCore/QTimer>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <memory>

#include "kvl_design/src/host/ui_host.h"

// Times how long two QML scenes take to bring an opened menu to the screen. Each scene exposes
// openIt and closeIt, so runOpen can drive either one by name. Each run builds its own engine,
// window and scene and installs the shared host, then times every opening up to a frame wait and
// leaves the closing untimed.
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_WebPc_ComponentsPlugin)

namespace {

// The groups hold entries 0 to 3, 4 to 8 and 9 to 11: 4 + 5 + 3 = 12, matching the bare popup's
// rows.
const char* kShellMenu = R"(
import QtQuick
import Korvella.Design
import Korvella.WebPc.Components
Item {
  width: 800; height: 900
  function openIt() { menu.openAtPointerPosition(20, 20) }
  function closeIt() { menu.toggle(false) }
  function group(from, n) { const g = []; for (let i = from; i < from + n; ++i) g.push({ label: "Entry " + i }); return g }
  AppContextMenu {
    id: menu
    width: 40; height: 40
    triggerMode: AppContextMenu.RightClick
    direction: 4
    menuWidth: 220
    items: MenuGroups.join([group(0, 4), [], group(4, 5), group(9, 3)])
  }
}
)";

// Rows 216 wide plus a padding of 2 on both sides fill the 220.
const char* kBare = R"(
import QtQuick
import QtQuick.Controls.Basic
Item {
  width: 800; height: 900
  function openIt() { popup.open() }
  function closeIt() { popup.close() }
  Popup {
    id: popup
    x: 20; y: 20; width: 220; padding: 2
    background: Rectangle { radius: 12; color: "white" }
    contentItem: Column {
      Repeater {
        model: 12
        Text { required property int index; width: 216; height: 44; text: "Entry " + index; font.pixelSize: 14 }
      }
    }
  }
}
)";

// Blocks in a local event loop until a frame is swapped, or for two seconds at most; a timeout
// returns just as a frame does.
void waitFrame(QQuickWindow& window) {
  QEventLoop loop;
  QObject::connect(&window, &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit);
  QTimer::singleShot(2000, &loop, &QEventLoop::quit);
  window.contentItem()->update();
  loop.exec();
}

void runOpen(benchmark::State& state, const char* scene) {
  QQmlEngine engine;
  QQuickWindow window;
  window.resize(800, 900);
  QQmlComponent component(&engine);
  component.setData(scene, QUrl());
  // The visual parent set below takes no ownership, so this pointer deletes the scene, before the
  // component, window and engine declared above it.
  std::unique_ptr<QQuickItem> root(qobject_cast<QQuickItem*>(component.create()));
  if (!root) qFatal("%s", qPrintable(component.errorString()));
  root->setParentItem(window.contentItem());
  window.show();
  waitFrame(window);
  if (!korvella::design::UiHost::instance()->installFor(root.get())) qFatal("no host");
  for (auto _ : state) {
    QMetaObject::invokeMethod(root.get(), "openIt");
    waitFrame(window);
    state.PauseTiming();
    QMetaObject::invokeMethod(root.get(), "closeIt");
    // Runs pending deleteLater calls now, so their cost stays out of the next timed opening.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    waitFrame(window);
    state.ResumeTiming();
  }
  korvella::design::UiHost::instance()->uninstall();
}

void BM_Open12_BarePopup(benchmark::State& state) { runOpen(state, kBare); }
void BM_Open12_ShellRightClickMenu(benchmark::State& state) { runOpen(state, kShellMenu); }

BENCHMARK(BM_Open12_BarePopup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Open12_ShellRightClickMenu)->Unit(benchmark::kMillisecond);

}  // namespace
