// The emoji page's list with 10 groups of 50 stickers, scrolled from top to bottom a row a frame, beside a bare
// ListView of the same 500 rows with 40-pixel images from the same loopback store: the 95th percentile of the
// frame times, and the memory the views hold after the scroll (thumbnails included).
#include <benchmark/benchmark.h>

#include <QtCore/QBuffer>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtGui/QImage>
#include <QtQml/QQmlExtensionPlugin>

#include <algorithm>

#include "app/pages/web_pc/components/settings/src/sticker_web.h"
#include "bench/scrolled_view.h"
#include "business_layer/src/storage/file_uploader.h"
#include "provider/src/provider.h"
#include "tools/fake_service/routes_storage.h"

Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_PowerFormPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_WebPc_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_WebPc_SettingsPlugin)

namespace {

using korvella::webpc::settings::StickerSet;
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

long rssKb() {
  QFile f(QStringLiteral("/proc/self/statm"));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  const QList<QByteArray> parts = f.readAll().split(' ');
  return parts.size() > 1 ? parts[1].toLong() * 4 : 0;
}

// 500 stickers in 10 groups, their pictures in the loopback store.
struct Library {
  korvella::fake::FakeStorage storage;
  StickerSet set;
  Library() {
    if (!storage.start()) qFatal("no storage");
    korvella::bl::FileUploader::setCdnUrl(storage.url().toString() + "/bench/public/");
    for (int g = 0; g < 10; ++g) {
      korvella::models::CommunityStickerGroup group;
      group.groupId = std::to_string(100 + g);
      group.name = "group_" + std::to_string(g);
      for (int i = 0; i < 50; ++i) {
        QImage image(160, 160, QImage::Format_RGB32);
        image.fill(QColor::fromHsv((g * 50 + i) % 360, 160, 220));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        const std::string key = "s/" + std::to_string(g) + "_" + std::to_string(i) + ".png";
        storage.put(QStringLiteral("bench/public/") + QString::fromStdString(key), png, "image/png");
        korvella::models::CommunitySticker s;
        s.stickerId = std::to_string(g * 50 + i + 1);
        s.name = "sticker_" + std::to_string(i);
        s.image = key;
        group.stickers.push_back(std::move(s));
      }
      set.groups.push_back(std::move(group));
    }
  }
};

Library& library() {
  static Library l;
  return l;
}

// Each step scrolls a row and renders the frame; the steps go once through the whole list per repetition.
void runScroll(benchmark::State& state, const char* qml) {
  Library& lib = library();
  korvella::provider::Container container;
  korvella::provider::Container::setRoot(&container);
  StickerWebRows rows;
  rows.showPage(lib.set);
  const long before = rssKb();
  std::vector<double> frames;
  {
    korvella::bench::ScrolledView view(qml, QStringLiteral("rowsModel"), &rows, 764, 720, 56);
    for (auto _ : state) {
      QElapsedTimer timer;
      timer.start();
      view.step();
      frames.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    state.counters["rss_delta_kb"] = double(rssKb() - before);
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
