// The settings dialog from the open call to its first frame showing the voice page (and, for the shell's own
// share, a page of plain text), beside a bare dialog card with one Text in the same window; and 100 open and
// close cycles, reporting the memory left behind.
#include <benchmark/benchmark.h>

#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <memory>

#include "kvl_design/src/host/ui_host.h"

Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_PowerFormPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_WebPc_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_WebPc_SettingsPlugin)

namespace {

// The dialog opened on `item`: the voice page, or for the shell's own share a page of plain text.
QByteArray settingsScene(const char* item) {
  return QByteArray(R"(
import QtQuick
import Korvella.WebPc.Settings
Item {
  width: 1280; height: 800
  function openIt() { loader.active = true }
  function closeIt() { loader.active = false }
  function shown() { return loader.item !== null && loader.item.currentPage !== null }
  Loader {
    id: loader
    active: false
    anchors.centerIn: parent
    sourceComponent: UserSettingsDialogPage { kind: Settings.userSettings; initialItem: Settings.ITEM }
  }
}
)")
      .replace("ITEM", item);
}

const char* kBare = R"(
import QtQuick
Item {
  width: 1280; height: 800
  function openIt() { loader.active = true }
  function closeIt() { loader.active = false }
  function shown() { return loader.item !== null }
  Loader {
    id: loader
    active: false
    anchors.centerIn: parent
    sourceComponent: Rectangle {
      width: 1152; height: 720; radius: 16; color: "white"
      Text { x: 24; y: 20; text: "User Settings"; font.pixelSize: 18 }
    }
  }
}
)";

void waitFrame(QQuickWindow& window) {
  QEventLoop loop;
  QObject::connect(&window, &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit);
  QTimer::singleShot(2000, &loop, &QEventLoop::quit);
  window.contentItem()->update();
  loop.exec();
}

bool shown(QQuickItem* root) {
  QVariant v;
  QMetaObject::invokeMethod(root, "shown", Q_RETURN_ARG(QVariant, v));
  return v.toBool();
}

long rssKb() {
  QFile f(QStringLiteral("/proc/self/statm"));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  const QList<QByteArray> parts = f.readAll().split(' ');
  return parts.size() > 1 ? parts[1].toLong() * 4 : 0;
}

struct Scene {
  QQmlEngine engine;
  QQuickWindow window;
  std::unique_ptr<QQuickItem> root;
  explicit Scene(const QByteArray& qml) {
    window.resize(1280, 800);
    QQmlComponent component(&engine);
    component.setData(qml, QUrl());
    root.reset(qobject_cast<QQuickItem*>(component.create()));
    if (!root) qFatal("%s", qPrintable(component.errorString()));
    root->setParentItem(window.contentItem());
    window.show();
    waitFrame(window);
    if (!korvella::design::UiHost::instance()->installFor(root.get())) qFatal("no host");
  }
  ~Scene() { korvella::design::UiHost::instance()->uninstall(); }
  void openAndShow() {
    QMetaObject::invokeMethod(root.get(), "openIt");
    // The page loads a turn after the dialog: the frame that counts shows it.
    while (!shown(root.get())) QCoreApplication::processEvents();
    waitFrame(window);
  }
  void close() {
    QMetaObject::invokeMethod(root.get(), "closeIt");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    waitFrame(window);
  }
};

void runOpen(benchmark::State& state, const QByteArray& qml) {
  Scene scene(qml);
  for (auto _ : state) {
    scene.openAndShow();
    state.PauseTiming();
    scene.close();
    state.ResumeTiming();
  }
}

void runCycles(benchmark::State& state, const QByteArray& qml) {
  Scene scene(qml);
  // One warm cycle: caches of compiled QML and glyphs are not growth.
  scene.openAndShow();
  scene.close();
  const long before = rssKb();
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i) {
      scene.openAndShow();
      scene.close();
    }
  }
  scene.engine.collectGarbage();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  state.counters["rss_growth_kb"] = double(rssKb() - before);
}

void BM_FirstFrame_BareDialog(benchmark::State& state) { runOpen(state, kBare); }
void BM_FirstFrame_SettingsDialog(benchmark::State& state) { runOpen(state, settingsScene("voiceSettings")); }
void BM_FirstFrame_SettingsDialogShell(benchmark::State& state) { runOpen(state, settingsScene("helpCenter")); }
void BM_Cycles100_BareDialog(benchmark::State& state) { runCycles(state, kBare); }
void BM_Cycles100_SettingsDialog(benchmark::State& state) { runCycles(state, settingsScene("voiceSettings")); }

BENCHMARK(BM_FirstFrame_BareDialog)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstFrame_SettingsDialog)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstFrame_SettingsDialogShell)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Cycles100_BareDialog)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Cycles100_SettingsDialog)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
