// The circle feed against bare Qt Quick in the same run. Scroll: 200 posts with covers already in the media cache
// (installed as start-up does, so a card made again reads its cover from disk, not from the network),
// four columns, the grid moved a step and rendered per iteration, against a bare Flickable holding 200 plain
// rectangles of the same sizes; the p95 frame times count (aim: within 1.5x). First cards: a "Newest" already held
// in the provider, its covers in the media cache, from creating its page to the first swapped frame of its cards,
// against a grid of plain cells over a prepared model created and rendered the same way.
#include <benchmark/benchmark.h>

#include <QtCore/QAbstractListModel>
#include <QtCore/QBuffer>
#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <algorithm>
#include <memory>

#include "business_layer/src/providers/circle/circle_lists.h"
#include "business_layer/src/storage/file_cache_manager.h"
#include "kvl_design/src/components/image/app_image.h"
#include "kvl_design/src/components/image/media_image_cache.h"
#include "bench/qml_scene.h"
#include "data_access_layer/src/api/tests/api_test_support.h"
#include "provider/src/provider.h"
#include "tools/fake_service/routes_content.h"
#include "tools/fake_service/routes_storage.h"

Q_IMPORT_QML_PLUGIN(Korvella_CirclePlugin)
Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)

namespace {

using korvella::fake::Json;
constexpr int kPosts = 200;
constexpr int kWidth = 1200, kHeight = 800;
constexpr double kStep = 37;

// The bare cells: a rectangle and two lines of text where a card would be.
class PlainCells : public QAbstractListModel {
 public:
  explicit PlainCells(int count) : count_(count) {}
  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : count_; }
  QVariant data(const QModelIndex& index, int role) const override {
    const int i = index.row(), column = i % 4, row = i / 4;
    switch (role) {
      case Qt::UserRole + 1: return column * 294.0;
      case Qt::UserRole + 2: return row * 384.0 + (column % 2) * 40.0;
      default: return QStringLiteral("Post %1").arg(i);
    }
  }
  QHash<int, QByteArray> roleNames() const override {
    return {{Qt::UserRole + 1, "cellX"}, {Qt::UserRole + 2, "cellY"}, {Qt::UserRole + 3, "label"}};
  }

 private:
  int count_;
};

const char* kFeed = R"(
import QtQuick
import Korvella.Circle
CircleFeedPage { width: 1200; height: 800; circleId: "c1"; listType: "publish" }
)";

const char* kBareGrid = R"(
import QtQuick
Flickable {
    width: 1200; height: 800
    contentHeight: 50 * 384 + 80
    Repeater {
        model: cells
        delegate: Column {
            required property real cellX
            required property real cellY
            required property string label
            x: cellX + 24; y: cellY; width: 270
            Rectangle { width: 270; height: 280; radius: 12; color: "#A3E4D7" }
            Text { text: label }
            Text { text: "#topic#" }
        }
    }
}
)";

QByteArray coverPng(int i) {
  QImage image(640, 480, QImage::Format_RGB32);
  image.fill(QColor::fromHsv((i * 37) % 360, 120, 220));
  QPainter(&image).fillRect(0, 300, 640, 180, Qt::white);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// The service with one circle of 200 picture posts, their covers on the storage host, every page held.
struct Service {
  QTemporaryDir cacheDir;
  std::unique_ptr<korvella::design::MediaImageCache> media;
  korvella::api::testing::ApiFixture fx;
  korvella::fake::FakeStorage storage;
  korvella::provider::Container container;
  korvella::provider::Subscription keep;
  const korvella::bl::CircleListKey key{"c1"};
  Service() {
    korvella::bl::CacheStore::setRoot(cacheDir.path());
    media = std::make_unique<korvella::design::MediaImageCache>(korvella::bl::imageCacher());
    korvella::design::AppImage::setImageCacher(media.get());
    korvella::fake::installContentState(fx.opsOf(korvella::fake::Host::main), fx.state);
    if (!storage.start()) qFatal("the storage host did not start");
    // The covers are in the media cache, as an earlier visit that showed the feed leaves them: a page made
    // again reads them from disk, whichever benchmark runs first.
    for (int i = 0; i < 8; ++i) {
      const QString name = QStringLiteral("cover-%1.png").arg(i);
      storage.put(name, coverPng(i), "image/png");
      media->store(storage.url().toString() + QLatin1Char('/') + name, coverPng(i));
    }
    for (int i = 0; i < kPosts; ++i) {
      const std::string id = "p" + std::to_string(1000 + i);
      const Json cover{{"filename", "cover.png"},
                       {"url", storage.url().toString().toStdString() + "/cover-" + std::to_string(i % 8) + ".png"},
                       {"size", 40000},
                       {"width", 640},
                       {"height", i % 3 == 0 ? 800 : 480},
                       {"content_type", "image/png"}};
      fx.state.tables["circle_posts"][id] = Json{{"post_id", id},
                                                 {"channel_id", "c1"},
                                                 {"author", {{"user_id", "7"}}},
                                                 {"title", i % 2 ? "Harbour at dawn, the boats still out" : "Pines"},
                                                 {"content", "Morning light"},
                                                 {"post_type", "image"},
                                                 {"cover", cover.dump()},
                                                 {"attachments", Json::array({cover}).dump()},
                                                 {"created_at", 1700000000 + i},
                                                 {"like_number", i % 9}};
    }
    korvella::provider::Container::setRoot(&container);
    const auto family = korvella::bl::circleListProvider(key);
    keep = container.listen(family, [](const auto*, const auto&) {});
    (void)QTest::qWaitFor([&] { return !container.read(family).isLoading(); }, 30000);
    if (!container.read(family).hasValue()) qFatal("the feed did not load (%d requests)", int(fx.log().size()));
    while (container.read(family).value().pageStatus == korvella::bl::PageStatus::hasMore)
      korvella::testing::await(container.notifier(family).loadData());
  }
  size_t loaded() { return container.read(korvella::bl::circleListProvider(key)).value().list.size(); }
};

Service& service() {
  static Service& s = *new Service;
  return s;
}

struct Scene : korvella::bench::QmlScene {
  Scene() : QmlScene(kWidth, kHeight) {}
};

QQuickItem* flickable(QQuickItem* root) {
  if (root->inherits("QQuickFlickable")) return root;
  return root->findChild<QQuickItem*>(QStringLiteral("circleFeedGrid"));
}

// Moves the grid a step down (back to the top at its end) and renders, reporting the p95 frame time.
void scroll(benchmark::State& state, Scene& scene) {
  QQuickItem* grid = flickable(scene.root.get());
  const double end = grid->property("contentHeight").toDouble() - kHeight;
  // One pass over the whole feed first, so every cover is in the image cache.
  for (double y = 0; y < end; y += 200) {
    grid->setProperty("contentY", y);
    scene.frame();
  }
  QTest::qWait(500);
  grid->setProperty("contentY", 0);
  scene.frame();
  std::vector<double> ms;
  QElapsedTimer clock;
  double y = 0;
  for (auto _ : state) {
    clock.start();
    y = y + kStep > end ? 0 : y + kStep;
    grid->setProperty("contentY", y);
    scene.frame();
    ms.push_back(double(clock.nsecsElapsed()) / 1e6);
  }
  std::sort(ms.begin(), ms.end());
  state.counters["p95_ms"] = ms.empty() ? 0 : ms[std::min(ms.size() - 1, size_t(double(ms.size()) * 0.95))];
}

void BM_FeedScroll(benchmark::State& state) {
  if (service().loaded() != size_t(kPosts)) state.SkipWithError("the posts did not all load");
  static Scene& scene = *new Scene;  // left to the process's end, after the application
  if (!scene.root) {
    scene.load(kFeed);
    if (!QTest::qWaitFor([&] { return scene.root->property("model").value<QObject*>()->property("postCount").toInt() ==
                                      kPosts; }, 10000))
      state.SkipWithError("the feed did not show the posts");
  }
  scroll(state, scene);
}

void BM_BareFlickableScroll(benchmark::State& state) {
  static PlainCells cells(kPosts);
  static Scene& scene = *new Scene;
  if (!scene.root) {
    scene.engine.rootContext()->setContextProperty(QStringLiteral("cells"), &cells);
    scene.load(kBareGrid);
  }
  scroll(state, scene);
}

// Creates the page and waits for its first rendered cards, then drops it and lets what it started settle. The
// time ends as the first frame after the page is ready is swapped (by the window, or by the grab that renders
// it): what a page does once its cards are on screen is no part of the time to them.
template <class Ready, class Settle>
void firstCards(benchmark::State& state, Scene& scene, const char* source, Ready ready, Settle settle) {
  std::vector<double> ms;
  QElapsedTimer clock;
  bool shown = false;
  qint64 swappedAt = -1;
  const QMetaObject::Connection swaps = QObject::connect(&scene.window, &QQuickWindow::frameSwapped, [&] {
    if (shown && swappedAt < 0) swappedAt = clock.nsecsElapsed();
  });
  for (auto _ : state) {
    shown = false;
    swappedAt = -1;
    clock.start();
    scene.load(source);
    while (!ready(scene.root.get())) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    shown = true;
    scene.frame();
    ms.push_back(double(swappedAt >= 0 ? swappedAt : clock.nsecsElapsed()) / 1e6);
    state.PauseTiming();
    scene.root.reset();
    QCoreApplication::processEvents();
    settle();
    state.ResumeTiming();
  }
  QObject::disconnect(swaps);
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms.empty() ? 0 : ms[ms.size() / 2];
}

void BM_CachedNewestToFirstCards(benchmark::State& state) {
  if (service().loaded() != size_t(kPosts)) state.SkipWithError("the posts did not all load");
  static Scene& scene = *new Scene;
  int built = 0;
  size_t requests = service().fx.log().size();
  firstCards(state, scene, kFeed, [&](QQuickItem* root) {
    const auto* feed = root->property("model").value<QObject*>();
    built = static_cast<const QAbstractItemModel*>(feed)->rowCount();
    return feed->property("view").toString() == QLatin1String("ready") && built > 0;
  }, [&] {
    // The held feed's reload, asked for once its cards were drawn, is answered and taken before the page is made
    // again: the request goes out on a later turn of the loop, so the feed need not be loading yet, and the
    // in-process service would otherwise answer it inside the next round, where a real server's work never runs.
    const auto family = korvella::bl::circleListProvider(service().key);
    (void)QTest::qWaitFor([&] {
      return service().fx.log().size() > requests && !service().container.read(family).isLoading();
    }, 10000);
    QCoreApplication::processEvents();
    requests = service().fx.log().size();
  });
  state.counters["cards"] = built;
}

void BM_BareGridToFirstCells(benchmark::State& state) {
  // As many cells as the feed's first page builds.
  static PlainCells cells(20);
  static Scene& scene = *new Scene;
  scene.engine.rootContext()->setContextProperty(QStringLiteral("cells"), &cells);
  firstCards(state, scene, kBareGrid, [](QQuickItem*) { return true; }, [] {});
}

BENCHMARK(BM_FeedScroll)->Unit(benchmark::kMillisecond)->Iterations(1000);
BENCHMARK(BM_BareFlickableScroll)->Unit(benchmark::kMillisecond)->Iterations(1000);
BENCHMARK(BM_CachedNewestToFirstCards)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_BareGridToFirstCells)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace
