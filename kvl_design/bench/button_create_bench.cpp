// Creating 1,000 filled buttons beside 1,000 bare template buttons with the same label: the cost of the
// colour rule, the auto-loading state and the content row over the plain control.
#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtGui/QGuiApplication>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>

#include <memory>

Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)

namespace {

const char* kScene = R"(
import QtQuick
import QtQuick.Templates as T
import Korvella.Design
Item {
  Repeater {
    model: 1000
    %1
  }
}
)";

const char* kFilled = R"(AppFilledButton { label: "Continue"; pressHandler: () => {} })";
const char* kBare = R"(T.Button {
      implicitWidth: 84; implicitHeight: 40
      contentItem: Text { text: "Continue"; font.pixelSize: 14; color: "white" }
      background: Rectangle { radius: 8; color: "green" }
    })";

// The bare button with the label a filled button must draw: centred and cut with an ellipsis. A centred or
// elided Text lays its line out again when the control gives it its width, which the plain label above never
// does: that second layout is in every filled button, so it belongs in the baseline too.
const char* kBareCentred = R"(T.Button {
      implicitWidth: 84; implicitHeight: 40
      contentItem: Text {
        text: "Continue"; font.pixelSize: 14; color: "white"
        elide: Text.ElideRight; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
      }
      background: Rectangle { radius: 8; color: "green" }
    })";

// A round times what a view that shows the buttons waits for: their making, the calls they post (run by the event
// loop before the next frame: a filled button looks for the Enter key's owner then) and their teardown. The
// JavaScript collector runs between rounds, untimed, on every side: otherwise it falls into whichever rounds fill
// the heap.
void runCreate(benchmark::State& state, const char* button) {
  QQmlEngine engine;
  QQmlComponent component(&engine);
  component.setData(QString::fromUtf8(kScene).arg(QLatin1String(button)).toUtf8(), QUrl());
  if (component.isError()) qFatal("%s", qPrintable(component.errorString()));
  for (auto _ : state) {
    std::unique_ptr<QObject> root(component.create());
    if (!root) qFatal("%s", qPrintable(component.errorString()));
    QCoreApplication::sendPostedEvents();
    benchmark::DoNotOptimize(root.get());
    root.reset();
    state.PauseTiming();
    engine.collectGarbage();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
}

void BM_Create1000_BareTemplateButton(benchmark::State& state) { runCreate(state, kBare); }
void BM_Create1000_BareTemplateButtonCentredLabel(benchmark::State& state) { runCreate(state, kBareCentred); }
void BM_Create1000_AppFilledButton(benchmark::State& state) { runCreate(state, kFilled); }

BENCHMARK(BM_Create1000_BareTemplateButton)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Create1000_BareTemplateButtonCentredLabel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Create1000_AppFilledButton)->Unit(benchmark::kMillisecond);

}  // namespace
