// The first frame of the QR code page with its blurred background, beside the same page without the blur.
#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <memory>

#include "business_layer/src/l10n/app_localizations.h"

// Needed because the plugins are static: without the import the engine would not find the
// scaffold's module.
Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)

namespace {

// The placeholder becomes true or false for blurred, the only difference between the two pages.
const char* kPage = R"(
import QtQuick
import Korvella.Components
QrCodePageScaffold {
  width: 400; height: 760
  title: "My QR code"
  codeData: "https://korvella.test/invite/AbC123?c=42"
  blurred: %1
  header: Text { text: "Korvella Hub" }
  footer: Text { text: "Scan to join" }
}
)";

// Engine, component and window are set up once outside the loop. An iteration therefore times
// creating the page, attaching it, rendering it and destroying it, but not compiling the QML.
void runFirstFrame(benchmark::State& state, bool blurred) {
  korvella::l10n::setLanguage(korvella::l10n::Language::en);
  QQmlEngine engine;
  QQmlComponent component(&engine);
  component.setData(QString::fromUtf8(kPage).arg(blurred ? "true" : "false").toUtf8(), QUrl());
  if (component.isError()) qFatal("%s", qPrintable(component.errorString()));
  QQuickWindow window;
  window.resize(400, 760);
  window.show();
  for (auto _ : state) {
    // Owned by the iteration, so the page is gone before the next one is created and each grab
    // shows a single page.
    std::unique_ptr<QObject> made(component.create());
    auto* page = qobject_cast<QQuickItem*>(made.get());
    if (!page) qFatal("%s", qPrintable(component.errorString()));
    // Without a visual parent the page would not belong to the window's scene and the grab would
    // miss it.
    page->setParentItem(window.contentItem());
    // A grab renders the scene synchronously: the first frame.
    benchmark::DoNotOptimize(window.grabWindow());
  }
}

void BM_QrPageFirstFrame_WithoutBlur(benchmark::State& state) { runFirstFrame(state, false); }
void BM_QrPageFirstFrame_WithBlur(benchmark::State& state) { runFirstFrame(state, true); }

BENCHMARK(BM_QrPageFirstFrame_WithoutBlur)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QrPageFirstFrame_WithBlur)->Unit(benchmark::kMillisecond);

}  // namespace
