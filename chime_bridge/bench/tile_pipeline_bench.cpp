// Meeting video from the frame server's hand-off to the screen: 9 tiles at 24 frames a second, each JPEG
// decoded off the UI thread into the tile's holder (at the tile's size, half the stream's here) and drawn by the
// tile item in a Qt Quick window. Beside it the bare baseline: the same JPEG stream decoded whole and drawn by a
// minimal texture item. Reports CPU time,
// resident memory growth and the latency from a frame's arrival to the first render that shows it.
// KORVELLA_TILE_BENCH_SECONDS sets the run's length (default 5; the soak run uses 600).
#include <QtConcurrent/QtConcurrent>
#include <QtCore/QBuffer>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QImageReader>
#include <QtGui/QPainter>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtQuick/QSGImageNode>

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "chime_bridge/src/logging/chime_diagnostics.h"
#include "chime_bridge/src/method_channel_coordinator.h"
#include "chime_bridge/views/desktop_chime_runtime.h"
#include "chime_bridge/views/desktop_video_tile.h"

namespace {

using korvella::chime::DesktopChimeRuntime;
using korvella::chime::DesktopVideoTile;

constexpr int kTiles = 9;
constexpr int kFps = 24;

int seconds() {
  const int value = qEnvironmentVariableIntValue("KORVELLA_TILE_BENCH_SECONDS");
  return value > 0 ? value : 5;
}

std::vector<QByteArray> makeStream() {
  std::vector<QByteArray> frames;
  for (int i = 0; i < 24; ++i) {
    QImage image(640, 360, QImage::Format_RGB32);
    image.fill(QColor::fromHsv(i * 15, 160, 200));
    QPainter painter(&image);
    painter.fillRect(QRect(i * 20, 100, 120, 120), Qt::white);
    painter.end();
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 80);
    frames.push_back(jpeg);
  }
  return frames;
}

double cpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double residentMb() {
  QFile statm(QStringLiteral("/proc/self/statm"));
  if (!statm.open(QIODevice::ReadOnly)) return 0;
  const QList<QByteArray> fields = statm.readAll().split(' ');
  return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

// The bare baseline's tile: the latest image as a texture.
class BareTile : public QQuickItem {
 public:
  BareTile() { setFlag(ItemHasContents); }
  void show(QImage image) {
    image_ = std::move(image);
    update();
  }

 protected:
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override {
    auto* node = static_cast<QSGImageNode*>(old);
    if (image_.isNull()) return node;
    if (!node) {
      node = window()->createImageNode();
      node->setOwnsTexture(true);
    }
    node->setTexture(window()->createTextureFromImage(image_));
    node->setRect(boundingRect());
    return node;
  }

 private:
  QImage image_;
};

// A tile made outside QML, as QML would make it.
struct MeetingTile : DesktopVideoTile {
  using DesktopVideoTile::classBegin;
  using DesktopVideoTile::componentComplete;
};

struct Result {
  double cpu = 0;
  double memoryGrowthMb = 0;
  double memoryGrowthSecondHalfMb = 0;
  double latencyMeanMs = 0;
  double latencyP95Ms = 0;
  int shown = 0;
};

// Feeds `deliver(tile, bytes)` at 24 fps per tile for the run's length; `pending` holds each tile's arrival
// time until a render after its image changed.
Result drive(QQuickWindow& window, const std::function<void(int, const QByteArray&)>& deliver,
             std::map<int, qint64>& arrived, std::map<int, bool>& changed) {
  const std::vector<QByteArray> stream = makeStream();
  QElapsedTimer clock;
  clock.start();
  std::vector<double> latencies;
  QObject::connect(&window, &QQuickWindow::afterRendering, &window, [&] {
    for (auto& [tile, isNew] : changed)
      if (isNew) {
        latencies.push_back(double(clock.nsecsElapsed() - arrived[tile]) / 1e6);
        isNew = false;
      }
  }, Qt::DirectConnection);
  int frame = 0;
  QTimer pump;
  QObject::connect(&pump, &QTimer::timeout, [&] {
    const QByteArray& bytes = stream[frame++ % stream.size()];
    for (int tile = 1; tile <= kTiles; ++tile) {
      arrived[tile] = clock.nsecsElapsed();
      deliver(tile, bytes);
    }
  });
  const double cpu0 = cpuSeconds();
  // Memory is measured after a warm-up second, so start-up allocations do not count as growth.
  double memory0 = 0;
  QTimer::singleShot(1000, [&] { memory0 = residentMb(); });
  // A leak shows as growth that goes on: the second half of the run must stay as flat as the whole.
  double memoryHalf = 0;
  QTimer::singleShot(std::max(1000, seconds() * 500), [&] { memoryHalf = residentMb(); });
  pump.start(1000 / kFps);
  QEventLoop loop;
  QTimer::singleShot(seconds() * 1000, &loop, &QEventLoop::quit);
  loop.exec();
  pump.stop();
  Result result;
  result.cpu = cpuSeconds() - cpu0;
  const double memoryEnd = residentMb();
  result.memoryGrowthMb = memoryEnd - memory0;
  result.memoryGrowthSecondHalfMb = memoryEnd - memoryHalf;
  std::sort(latencies.begin(), latencies.end());
  result.shown = int(latencies.size());
  if (!latencies.empty()) {
    double sum = 0;
    for (double l : latencies) sum += l;
    result.latencyMeanMs = sum / double(latencies.size());
    result.latencyP95Ms = latencies[latencies.size() * 95 / 100];
  }
  return result;
}

void report(benchmark::State& state, const Result& r) {
  state.counters["cpu_s_per_s"] = r.cpu / seconds();
  state.counters["rss_growth_MB"] = r.memoryGrowthMb;
  state.counters["rss_growth_2nd_half_MB"] = r.memoryGrowthSecondHalfMb;
  state.counters["latency_mean_ms"] = r.latencyMeanMs;
  state.counters["latency_p95_ms"] = r.latencyP95Ms;
  state.counters["frames_shown"] = r.shown;
}

void layOut(QQuickWindow& window, const std::vector<QQuickItem*>& tiles) {
  window.resize(960, 540);
  for (int i = 0; i < int(tiles.size()); ++i) {
    tiles[i]->setParentItem(window.contentItem());
    tiles[i]->setPosition(QPointF((i % 3) * 320, (i / 3) * 180));
    tiles[i]->setSize(QSizeF(320, 180));
  }
  window.show();
}

void BM_MeetingTiles(benchmark::State& state) {
  korvella::chime::ChimeDiagnostics diagnostics;
  korvella::chime::MethodChannelCoordinator coordinator(diagnostics);
  DesktopChimeRuntime runtime(coordinator, diagnostics, {});
  DesktopVideoTile::useRuntime(&runtime);
  QQuickWindow window;
  std::vector<std::unique_ptr<MeetingTile>> tiles;
  std::vector<QQuickItem*> items;
  std::map<int, qint64> arrived;
  std::map<int, bool> changed;
  for (int tile = 1; tile <= kTiles; ++tile) {
    auto item = std::make_unique<MeetingTile>();
    item->setTileId(tile);
    item->classBegin();
    item->componentComplete();
    QObject::connect(runtime.holder(tile), &korvella::chime::TileImageHolder::imageChanged, &window,
                     [&changed, tile] { changed[tile] = true; });
    items.push_back(item.get());
    tiles.push_back(std::move(item));
  }
  layOut(window, items);
  for (auto _ : state)
    report(state, drive(window, [&](int tile, const QByteArray& bytes) { runtime.onFrameReceived(tile, bytes); },
                        arrived, changed));
  tiles.clear();
  DesktopVideoTile::useRuntime(nullptr);
}
BENCHMARK(BM_MeetingTiles)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BareQuickTiles(benchmark::State& state) {
  QQuickWindow window;
  std::vector<std::unique_ptr<BareTile>> tiles;
  std::vector<QQuickItem*> items;
  std::map<int, qint64> arrived;
  std::map<int, bool> changed;
  for (int tile = 1; tile <= kTiles; ++tile) {
    tiles.push_back(std::make_unique<BareTile>());
    items.push_back(tiles.back().get());
  }
  layOut(window, items);
  QObject context;
  auto deliver = [&](int tile, const QByteArray& bytes) {
    auto* watcher = new QFutureWatcher<QImage>(&context);
    QObject::connect(watcher, &QFutureWatcher<QImage>::finished, &context, [&, watcher, tile] {
      tiles[tile - 1]->show(watcher->result());
      changed[tile] = true;
      watcher->deleteLater();
    });
    watcher->setFuture(QtConcurrent::run([bytes] {
      QByteArray copy = bytes;
      QBuffer buffer(&copy);
      return QImageReader(&buffer, "jpeg").read();
    }));
  };
  for (auto _ : state) report(state, drive(window, deliver, arrived, changed));
}
BENCHMARK(BM_BareQuickTiles)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
