// The phone emoji management list with 10 groups of 50 stickers (500 pictures from the loopback store), beside a
// bare ListView of 500 fixed-height rows with the same pictures: the first paint (the view made and its first
// screen drawn with every picture in it loaded) and the 95th percentile of the frame times while scrolling.
#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <memory>
#include <vector>

#include "app/pages/community_sticker/sticker_management_model.h"
#include "bench/scrolled_view.h"
#include "bench/sticker_library.h"

Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_CommunityStickerPlugin)

namespace {

using korvella::app::community_sticker::StickerRows;

// The page's list as CommunityStickerManagementPage.qml makes it: a delegate per kind of row (the group title, the
// empty-group line or the StickerRow), in view mode.
const char* kPage = R"(
import QtQuick
import Qt.labs.qmlmodels
import Korvella.Design
import Korvella.CommunitySticker
ListView {
  id: list
  width: 390; height: 720
  clip: true
  model: rowsModel
  reuseItems: true
  delegate: DelegateChooser {
    role: "kind"
    DelegateChoice { roleValue: "sticker"; StickerRow { width: list.width } }
    DelegateChoice {
      roleValue: "empty"
      Text { width: list.width; height: 64; leftPadding: 16; verticalAlignment: Text.AlignVCenter; text: "-" }
    }
    DelegateChoice {
      roleValue: "title"
      Text {
        required property string name
        width: list.width; height: 40; leftPadding: 16; topPadding: 16
        text: name; textFormat: Text.PlainText; elide: Text.ElideRight
        color: Theme.tokens.colors.text02; font.pixelSize: 13; font.weight: Font.DemiBold
      }
    }
  }
}
)";

const char* kBare = R"(
import QtQuick
ListView {
  width: 390; height: 720
  clip: true
  model: rowsModel
  delegate: Item {
    required property string image
    required property string name
    width: 390; height: 64
    Image { x: 28; y: 12; width: 40; height: 40; source: parent.image; sourceSize: Qt.size(80, 80); asynchronous: true }
    Text { x: 80; y: 22; text: parent.name }
  }
}
)";

// The set with every picture's address made new (the store ignores the query), so no run draws from the picture
// cache a previous one filled.
korvella::bl::CommunityStickersState freshAddresses(const korvella::bl::CommunityStickersState& set, int run) {
  auto out = set;
  for (auto& g : out.groups)
    for (auto& s : g.stickers) s.image += "?run=" + std::to_string(run);
  return out;
}

// The pictures below `item`, found once: walking the whole tree on every wake-up while they load costs the page,
// whose rows hold more items, several times what it costs the bare list, and is no part of a paint.
std::vector<const QQuickItem*> picturesBelow(const QQuickItem* item) {
  std::vector<const QQuickItem*> out;
  for (const QQuickItem* child : item->childItems()) {
    if (child->inherits("QQuickImageBase")) out.push_back(child);
    auto below = picturesBelow(child);
    out.insert(out.end(), below.begin(), below.end());
  }
  return out;
}

bool anyLoading(const std::vector<const QQuickItem*>& pictures) {
  for (const QQuickItem* p : pictures)
    if (p->property("status").toInt() == 2 /* Image.Loading */) return true;
  return false;
}

// The engine, window and model of one run; torn down with the timer stopped, as the client never tears its engine
// down to open a page. Before the timer starts the engine loads the modules every screen of the client imports and
// makes the theme, so both sides start as a page opened in the running client does (which has made its theme at
// start-up): the page still pays for its own module and types.
struct FirstPaintRun {
  FirstPaintRun() {
    QQmlComponent warm(&engine);
    warm.setData("import QtQuick\nimport Korvella.Design\nimport Korvella.Components\n"
                 "Item { property var colors: Theme.tokens.colors; property string font: Theme.controls.fontFamily }",
                 QUrl());
    delete warm.create();
  }
  StickerRows rows;
  QQmlEngine engine;
  QQuickWindow window;
};

void runFirstPaint(benchmark::State& state, const char* qml) {
  auto& lib = korvella::bench::StickerLibrary::instance();
  int run = 0;
  std::unique_ptr<FirstPaintRun> last;
  for (auto _ : state) {
    state.PauseTiming();
    last.reset();
    auto cur = std::make_unique<FirstPaintRun>();
    cur->rows.show(freshAddresses(lib.set, ++run));
    cur->engine.rootContext()->setContextProperty(QStringLiteral("rowsModel"), &cur->rows);
    cur->window.resize(390, 720);
    cur->window.show();
    QCoreApplication::processEvents();
    state.ResumeTiming();
    QQmlComponent component(&cur->engine);
    component.setData(qml, QUrl());
    std::unique_ptr<QQuickItem> view(qobject_cast<QQuickItem*>(component.create()));
    if (!view) qFatal("%s", qPrintable(component.errorString()));
    view->setParentItem(cur->window.contentItem());
    QCoreApplication::processEvents();
    const auto pictures = picturesBelow(view.get());
    if (pictures.empty()) qFatal("no pictures on the first screen");
    while (anyLoading(pictures)) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    cur->window.grabWindow();
    state.PauseTiming();
    view.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    last = std::move(cur);
    state.ResumeTiming();
  }
  last.reset();
}

void runScroll(benchmark::State& state, const char* qml) {
  StickerRows rows;
  rows.show(korvella::bench::StickerLibrary::instance().set);
  korvella::bench::ScrolledView view(qml, QStringLiteral("rowsModel"), &rows, 390, 720, 64);
  korvella::bench::stepAndCountP95(state, view);
}

void BM_FirstPaint_BareListView(benchmark::State& state) { runFirstPaint(state, kBare); }
void BM_FirstPaint_StickerPage(benchmark::State& state) { runFirstPaint(state, kPage); }
void BM_Scroll500_BareListView(benchmark::State& state) { runScroll(state, kBare); }
void BM_Scroll500_StickerPage(benchmark::State& state) { runScroll(state, kPage); }

}  // namespace

BENCHMARK(BM_FirstPaint_BareListView)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_FirstPaint_StickerPage)->Unit(benchmark::kMillisecond)->Iterations(20);
// 500 rows of 64 and eleven titles: about 520 steps reach the end.
BENCHMARK(BM_Scroll500_BareListView)->Unit(benchmark::kMillisecond)->Iterations(520);
BENCHMARK(BM_Scroll500_StickerPage)->Unit(benchmark::kMillisecond)->Iterations(520);
