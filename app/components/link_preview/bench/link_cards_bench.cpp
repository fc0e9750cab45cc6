// 100 link previews arriving one by one into a shown list of cards, each drawn as it comes, beside 100 rows
// inserted one by one into a bare ListView model of plain rectangles.
#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QStringListModel>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <memory>

#include "app/components/link_preview/src/link_preview_list.h"

Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)

namespace {

using korvella::components::link_preview::LinkPreviewList;
constexpr int kArrivals = 100;

const char* kCards = R"(
import QtQuick
import Korvella.Components
ListView {
  width: 400; height: 800
  model: cardsModel
  delegate: WebLinkCard { required property var card }
}
)";

const char* kBare = R"(
import QtQuick
ListView {
  width: 400; height: 800
  model: cardsModel
  delegate: Rectangle { required property string display; width: 354; height: 80; color: "#eeeeee" }
}
)";

korvella::bl::LinkPreviewData web(int i) {
  korvella::bl::GenericWebPreviewData p;
  p.url = "https://pages.example/" + std::to_string(i);
  p.title = "Page " + std::to_string(i);
  p.description = "What the page says about itself, in a line or two of text under its title.";
  return p;
}

void run(benchmark::State& state, bool cards) {
  QQmlEngine engine;
  QQuickWindow window;
  window.resize(400, 800);
  window.show();
  QStringList links;
  for (int i = 0; i < kArrivals; ++i) links << QStringLiteral("https://pages.example/%1").arg(i);
  for (auto _ : state) {
    state.PauseTiming();
    LinkPreviewList list;
    list.setLinks(links);
    QStringListModel bare;
    engine.rootContext()->setContextProperty(QStringLiteral("cardsModel"),
                                             cards ? static_cast<QObject*>(&list) : &bare);
    QQmlComponent component(&engine);
    component.setData(cards ? kCards : kBare, QUrl());
    std::unique_ptr<QQuickItem> view(qobject_cast<QQuickItem*>(component.create()));
    if (!view) qFatal("%s", qPrintable(component.errorString()));
    view->setParentItem(window.contentItem());
    benchmark::DoNotOptimize(window.grabWindow());
    state.ResumeTiming();
    // Arrivals out of link order, as fetches finish: each takes its place, then the frame is drawn.
    for (int n = 0; n < kArrivals; ++n) {
      const int i = (n * 37) % kArrivals;
      if (cards) {
        list.place(i, web(i));
      } else {
        const int row = std::min(i, bare.rowCount());
        bare.insertRows(row, 1);
        bare.setData(bare.index(row), links[i]);
      }
      benchmark::DoNotOptimize(window.grabWindow());
    }
    state.PauseTiming();
    view.reset();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
}

void BM_Arrivals_BareRows(benchmark::State& s) { run(s, false); }
void BM_Arrivals_LinkCards(benchmark::State& s) { run(s, true); }

BENCHMARK(BM_Arrivals_BareRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Arrivals_LinkCards)->Unit(benchmark::kMillisecond);

}  // namespace
