// The desktop post dialog against bare Qt Quick in the same run: a post with 9 pictures (on the loopback storage
// host) and 200 comments, already held in the provider as a card's tap leaves it, from creating the dialog to its
// first frame with the post, its shown picture and the first comments, against a bare dialog holding the same 9
// pictures in a pager beside a bare ListView of 200 rows (aim: within 1.5x). The dialog's first fetch, over loopback, is its own figure.
#include <benchmark/benchmark.h>

#include <QtCore/QAbstractListModel>
#include <QtCore/QBuffer>
#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtGui/QImage>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <algorithm>
#include <memory>
#include <optional>

#include "business_layer/src/providers/circle/circle_detail.h"
#include "bench/qml_scene.h"
#include "data_access_layer/src/api/tests/api_test_support.h"
#include "kvl_design/src/components/image/app_image.h"
#include "provider/src/provider.h"
#include "tools/fake_service/routes_content.h"
#include "tools/fake_service/routes_storage.h"

Q_IMPORT_QML_PLUGIN(Korvella_CirclePlugin)
Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_OpeningPlugin)

namespace {

using korvella::fake::Json;
constexpr int kPictures = 9, kComments = 200;

QByteArray picturePng(int i) {
  QImage image(1200, 800, QImage::Format_RGB32);
  image.fill(QColor::fromHsv((i * 40) % 360, 120, 220));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// The service with the post, its pictures on the storage host and its comments.
struct Service {
  korvella::api::testing::ApiFixture fx;
  korvella::fake::FakeStorage storage;
  korvella::provider::Container container;
  QStringList urls;
  Service() {
    korvella::fake::installContentState(fx.opsOf(korvella::fake::Host::main), fx.state);
    if (!storage.start()) qFatal("the storage host did not start");
    Json attachments = Json::array();
    for (int i = 0; i < kPictures; ++i) {
      const QString name = QStringLiteral("picture-%1.png").arg(i);
      storage.put(name, picturePng(i), "image/png");
      urls << storage.url().toString() + "/" + name;
      attachments.push_back(Json{{"filename", name.toStdString()}, {"url", urls.last().toStdString()},
                                 {"size", 40000}, {"width", 1200}, {"height", 800}, {"content_type", "image/png"}});
    }
    fx.state.tables["circle_posts"]["p1"] = Json{{"post_id", "p1"},
                                                 {"channel_id", "c1"},
                                                 {"author", {{"user_id", "7"}}},
                                                 {"title", "Harbour at dawn"},
                                                 {"content", "Morning light over the boats."},
                                                 {"post_type", "image"},
                                                 {"attachments", attachments.dump()},
                                                 {"created_at", 1700000000},
                                                 {"comment_number", kComments},
                                                 {"like_number", 3},
                                                 {"community_flags", 48}};  // open to visitors
    for (int i = 0; i < kComments; ++i) {
      const std::string id = "p1-" + std::to_string(1000 + i);
      fx.state.tables["circle_comments"][id] = Json{{"comment_id", id},          {"post_id", "p1"},
                                                    {"channel_id", "c1"},        {"author", {{"user_id", "8"}}},
                                                    {"content", "Comment " + std::to_string(i)},
                                                    {"created_at", 1700000000 + i}, {"like_number", 0}};
    }
    korvella::provider::Container::setRoot(&container);
  }
};

Service& service() {
  static Service& s = *new Service;
  return s;
}

// Keeps the post's detail state, loaded once, for the dialogs that open on it.
void holdPost() {
  static std::optional<korvella::provider::Subscription> held;
  if (held) return;
  auto& container = service().container;
  const auto detail = korvella::bl::circle::circleDetailProvider({"c1", "p1"});
  held.emplace(container.listen(detail, [](const auto*, const auto&) {}));
  QElapsedTimer waited;
  waited.start();
  while (!container.read(detail).hasValue() && waited.elapsed() < 20000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  if (!container.read(detail).hasValue()) qFatal("the post did not load");
}

class Rows : public QAbstractListModel {
 public:
  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : kComments; }
  QVariant data(const QModelIndex& index, int) const override { return QStringLiteral("Comment %1").arg(index.row()); }
  QHash<int, QByteArray> roleNames() const override { return {{Qt::UserRole + 1, "label"}}; }
};

const char* kDialog = R"(
import QtQuick
import Korvella.Circle
CircleDetailWebPage { width: 920; height: 700; Component.onCompleted: detail.openIds("c1", "p1", "") }
)";

const char* kBareDialog = R"(
import QtQuick
Rectangle {
    width: 920; height: 700
    ListView {
        width: 524; height: parent.height
        clip: true
        orientation: ListView.Horizontal
        snapMode: ListView.SnapOneItem
        model: pictures
        delegate: Image { required property string modelData; width: 524; height: 700; source: modelData
                          fillMode: Image.PreserveAspectFit; asynchronous: true }
    }
    ListView {
        x: 524; width: 396; height: parent.height
        model: rows
        delegate: Column {
            required property string label
            width: 396
            Text { text: "user8" }
            Text { text: label }
            Text { text: "10 minutes ago  Reply" }
        }
    }
}
)";

// The dialog's comment column alone, against the bare dialog's list of rows alone: the rows' own share of the
// opening, without the post above them.
const char* kCommentColumn = R"(
import QtQuick
import Korvella.Circle
Rectangle {
    width: 396; height: 700
    property alias comments: model
    CircleCommentList { id: model; circleId: "c1"; postId: "p1" }
    CommentListView { anchors.fill: parent; comments: model; desktop: true }
}
)";

const char* kBareColumn = R"(
import QtQuick
Rectangle {
    width: 396; height: 700
    ListView {
        anchors.fill: parent
        model: rows
        delegate: Column {
            required property string label
            width: 396
            Text { text: "user8" }
            Text { text: label }
            Text { text: "10 minutes ago  Reply" }
        }
    }
}
)";

struct Scene : korvella::bench::QmlScene {
  Scene() : QmlScene(920, 700) {}
};

// Whether a picture on screen (inside the window and every clipping item above it) is still on its way: asked
// for, downloading or decoding on a worker.
bool picturePending(const QQuickItem* item, QRectF shown) {
  if (!item->isVisible()) return false;
  const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
  if (item->clip()) shown &= box;
  if (shown.isEmpty()) return false;
  if (const auto* image = qobject_cast<const korvella::design::AppImage*>(item)) {
    using Status = korvella::design::AppImage::Status;
    const bool asked = !image->url().isEmpty() || !image->file().isEmpty();
    if (box.intersects(shown) && (image->status() == Status::Loading || (asked && image->status() == Status::Null)))
      return true;
  } else if (item->inherits("QQuickImageBase")) {
    constexpr int kLoading = 2;  // Image.Loading
    if (box.intersects(shown) && item->property("status").toInt() == kLoading) return true;
  }
  for (const QQuickItem* child : item->childItems())
    if (picturePending(child, shown)) return true;
  return false;
}

// Creates the dialog, waits until `ready` and until its pictures on screen are decoded, renders one frame, then
// drops it. The frame timed is the one the user waits for, with the shown picture in it; looking for pictures is
// not timed, waiting for them is.
template <class Ready>
bool openOnce(Scene& scene, const char* source, Ready ready, benchmark::State* state = nullptr,
              qint64* untimedNs = nullptr) {
  scene.load(source);
  QElapsedTimer waited;
  waited.start();
  while (!ready(scene.root.get())) {
    if (waited.elapsed() > 20000) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  const QRectF window(0, 0, scene.window.width(), scene.window.height());
  for (;;) {
    QCoreApplication::sendPostedEvents();
    if (state) state->PauseTiming();
    const qint64 lookedAt = waited.nsecsElapsed();
    const bool pending = picturePending(scene.window.contentItem(), window);
    if (untimedNs) *untimedNs += waited.nsecsElapsed() - lookedAt;
    if (state) state->ResumeTiming();
    if (!pending) break;
    if (waited.elapsed() > 20000) return false;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  scene.window.grabWindow();
  return true;
}

// Opens and drops the scene once, untimed: the process's first use of the theme registers its font, which drops
// every font resolved so far and lays out every text again, a start-up cost no later opening pays.
template <class Ready>
void warmUp(Scene& scene, const char* source, Ready ready) {
  if (!openOnce(scene, source, ready)) qFatal("the dialog did not show the post");
  scene.root.reset();
  QCoreApplication::processEvents();
}

template <class Ready>
void firstFrame(benchmark::State& state, Scene& scene, const char* source, Ready ready) {
  std::vector<double> ms;
  QElapsedTimer clock;
  for (auto _ : state) {
    qint64 untimed = 0;
    clock.start();
    if (!openOnce(scene, source, ready, &state, &untimed)) {
      state.SkipWithError("the dialog did not show the post");
      return;
    }
    ms.push_back(double(clock.nsecsElapsed() - untimed) / 1e6);
    state.PauseTiming();
    scene.root.reset();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms.empty() ? 0 : ms[ms.size() / 2];
}

bool showsPost(QQuickItem* root) {
  const auto* detail = root->property("detail").value<QObject*>();
  const auto* comments = root->property("comments").value<QObject*>();
  return detail->property("view").toString() == QLatin1String("post") && comments->property("count").toInt() > 0;
}

// An opening by ids with nothing held: the post and its first comments fetched over loopback each time.
void BM_PostDialogFetchingToFirstFrame(benchmark::State& state) {
  service();
  static Scene& scene = *new Scene;  // left to the process's end, after the application
  warmUp(scene, kDialog, showsPost);
  firstFrame(state, scene, kDialog, showsPost);
}

void BM_PostDialogToFirstFrame(benchmark::State& state) {
  holdPost();
  static Scene& scene = *new Scene;
  warmUp(scene, kDialog, showsPost);
  firstFrame(state, scene, kDialog, showsPost);
}

void BM_BareDialogToFirstFrame(benchmark::State& state) {
  static Rows rows;
  static Scene& scene = *new Scene;
  scene.engine.rootContext()->setContextProperty(QStringLiteral("rows"), &rows);
  scene.engine.rootContext()->setContextProperty(QStringLiteral("pictures"), service().urls);
  warmUp(scene, kBareDialog, [](QQuickItem*) { return true; });
  firstFrame(state, scene, kBareDialog, [](QQuickItem*) { return true; });
}

void BM_CommentColumnToFirstFrame(benchmark::State& state) {
  holdPost();
  static Scene& scene = *new Scene;
  firstFrame(state, scene, kCommentColumn, [](QQuickItem* root) {
    return root->property("comments").value<QObject*>()->property("count").toInt() > 0;
  });
}

void BM_BareColumnToFirstFrame(benchmark::State& state) {
  static Rows rows;
  static Scene& scene = *new Scene;
  scene.engine.rootContext()->setContextProperty(QStringLiteral("rows"), &rows);
  firstFrame(state, scene, kBareColumn, [](QQuickItem*) { return true; });
}

// Fetching first: nothing holds the post yet, so each opening fetches it.
BENCHMARK(BM_PostDialogFetchingToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_PostDialogToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_BareDialogToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_CommentColumnToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(BM_BareColumnToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(60);

}  // namespace
