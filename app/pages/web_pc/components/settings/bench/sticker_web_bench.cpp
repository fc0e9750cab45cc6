// The emoji page's list with 10 groups of 50 stickers, scrolled from top to bottom a row a frame, beside a bare
// ListView of the same 500 rows with 40-pixel images from the same loopback store: the 95th percentile of the
// frame times, and the memory the views hold after the scroll (thumbnails included).
#include <benchmark/benchmark.h>

#include <QtCore/QElapsedTimer>
#include <QtQml/QQmlExtensionPlugin>

#include <algorithm>

#include "app/pages/web_pc/components/settings/src/sticker_web.h"
#include "bench/scrolled_view.h"
#include "bench/sticker_library.h"
#include "provider/src/provider.h"

Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_PowerFormPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_WebPc_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_WebPc_SettingsPlugin)

namespace {

using korvella::webpc::settings::StickerWebRows;

const char* kPage = R"(
import QtQuick
import Korvella.WebPc.Settings
ListView {
  width: 764; height: 720
  model: rowsModel
  reuseItems: true
  cacheBuffer: 280
  delegate: StickerWebRow { width: 764 }
}
)";

const char* kBare = R"(
import QtQuick
ListView {
  width: 764; height: 720
  model: rowsModel
  reuseItems: true
  cacheBuffer: 280
  delegate: Item {
    required property string image
    required property string name
    width: 764; height: 56
    Image { width: 40; height: 40; y: 8; source: parent.image; sourceSize: Qt.size(80, 80); asynchronous: true }
    Text { x: 48; y: 18; text: parent.name }
  }
}
)";

// Each step scrolls a row and renders the frame; the steps go once through the whole list per repetition.
void runScroll(benchmark::State& state, const char* qml) {
  auto& lib = korvella::bench::StickerLibrary::instance();
  korvella::provider::Container container;
  korvella::provider::Container::setRoot(&container);
  StickerWebRows rows;
  rows.showPage(lib.set);
  const long before = korvella::bench::rssKb();
  std::vector<double> frames;
  {
    korvella::bench::ScrolledView view(qml, QStringLiteral("rowsModel"), &rows, 764, 720, 56);
    for (auto _ : state) {
      QElapsedTimer timer;
      timer.start();
      view.step();
      frames.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    state.counters["rss_delta_kb"] = double(korvella::bench::rssKb() - before);
  }
  korvella::provider::Container::setRoot(nullptr);
  std::sort(frames.begin(), frames.end());
  state.counters["frame_p95_ms"] = frames.empty() ? 0 : frames[size_t(double(frames.size() - 1) * 0.95)];
}

void BM_Scroll500_BareListView(benchmark::State& state) { runScroll(state, kBare); }
void BM_Scroll500_StickerPage(benchmark::State& state) { runScroll(state, kPage); }

}  // namespace

// 500 rows of 56 and ten headings: about 500 steps reach the end.
BENCHMARK(BM_Scroll500_BareListView)->Unit(benchmark::kMillisecond)->Iterations(500);
BENCHMARK(BM_Scroll500_StickerPage)->Unit(benchmark::kMillisecond)->Iterations(500);
