// A post with 2,000 loaded comments on screen while one visible row changes its like every frame, against a bare
// ListView of plain rows of the same count whose one row changes the same way, in the same run. Each iteration
// changes the row and renders the window; the p95 frame times of the two are what counts (aim: within 1.5x).
#include <benchmark/benchmark.h>

#include <QtCore/QAbstractListModel>
#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <algorithm>
#include <memory>

#include "business_layer/src/providers/circle/circle_detail.h"
#include "data_access_layer/src/api/tests/api_test_support.h"
#include "provider/src/provider.h"
#include "tools/fake_service/routes_content.h"

// Measures what one changed row costs per rendered frame, once through the comment list and its
// provider state, once through a plain ListView and model. Service fills the fake backend and
// loads each page of comments; Scene then shows a QML source in a window and renders it on demand.
// Both benchmarks hand their own change step to frames(), which times it together with the frame.
// The service has to exist before the comment scene, since it installs the root container and
// holds the loaded detail.
Q_IMPORT_QML_PLUGIN(Korvella_CirclePlugin)
Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)

namespace {

using korvella::fake::Json;
constexpr int kComments = 2000;
constexpr int kWidth = 480, kHeight = 800;

// The bare rows: a text and a like count, one of which changes.
class PlainRows : public QAbstractListModel {
 public:
  // A flat list: a valid parent has no children.
  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : kComments; }
  // Any role other than the first returns the like count, and the row must be within likes.
  QVariant data(const QModelIndex& index, int role) const override {
    if (role == Qt::UserRole + 1) return QStringLiteral("Comment %1").arg(index.row());
    return QString::number(likes[size_t(index.row())]);
  }
  QHash<int, QByteArray> roleNames() const override {
    return {{Qt::UserRole + 1, "content"}, {Qt::UserRole + 2, "likeText"}};
  }
  void bump(int row) {
    ++likes[size_t(row)];
    // No roles are named, which in Qt means all of them may have changed, so the delegate's
    // content is refreshed along with its like text.
    emit dataChanged(index(row), index(row));
  }
  std::vector<int> likes = std::vector<int>(kComments, 0);
};

// The circle and post ids must match the key Service loads. In "comments: comments" the right side
// is the id, which QML resolves ahead of the view's property of the same name.
const char* kCommentList = R"(
import QtQuick
import Korvella.Circle
Item {
    width: 480; height: 800
    CircleCommentList { id: comments; circleId: "c1"; postId: "p1" }
    CommentListView { objectName: "list"; anchors.fill: parent; comments: comments }
}
)";

// "rows" is a context property, so Scene sets it before creating the component.
const char* kBareList = R"(
import QtQuick
ListView {
    objectName: "list"
    width: 480; height: 800
    model: rows
    delegate: Column {
        required property string content
        required property string likeText
        width: ListView.view.width
        Text { text: content }
        Text { text: likeText }
    }
}
)";

// The service with the post and its comments, and the detail loaded to the end.
struct Service {
  // Destroyed in reverse order: the subscription first, then its container, then the service.
  korvella::api::testing::ApiFixture fx;
  korvella::provider::Container container;
  korvella::provider::Subscription keep;
  Service() {
    korvella::fake::installContentState(fx.opsOf(korvella::fake::Host::main), fx.state);
    fx.state.tables["circle_posts"]["p1"] = Json{{"post_id", "p1"},
                                                 {"channel_id", "c1"},
                                                 {"author", {{"user_id", "7"}}},
                                                 {"content", "post"},
                                                 {"comment_number", kComments}};
    for (int i = 0; i < kComments; ++i) {
      // Ids run from 100000 to 101999, all six digits long, so sorting them as text or as numbers
      // gives the same order.
      const std::string id = std::to_string(100000 + i);
      fx.state.tables["circle_comments"][id] = Json{{"comment_id", id},
                                                    {"post_id", "p1"},
                                                    {"channel_id", "c1"},
                                                    {"author", {{"user_id", "8"}}},
                                                    {"content", "Comment " + std::to_string(i)},
                                                    {"like_number", 0}};
    }
    korvella::provider::Container::setRoot(&container);
    const auto family = korvella::bl::circle::circleDetailProvider({"c1", "p1"});
    keep = container.listen(family, [](const auto*, const auto&) {});
    if (!QTest::qWaitFor([&] { return container.read(family).hasValue(); }, 30000)) qFatal("the detail did not load");
    // Loads one page at a time, waiting for each before asking whether more remain. It also stops
    // if the detail no longer has a value; BM_CommentLikePerFrame checks the final count.
    while (container.read(family).hasValue() && container.read(family).value()->hasMore)
      korvella::testing::await(container.notifier(family).loadCommentList());
  }
  // Returns a shared pointer to the state the provider holds, so the benchmark's edits act on that
  // same object.
  std::shared_ptr<korvella::bl::PostDetailState<korvella::models::PostModel>> state() {
    return container.read(korvella::bl::circle::circleDetailProvider({"c1", "p1"})).value();
  }
};

struct Scene {
  QQmlEngine engine;
  QQuickWindow window;
  std::unique_ptr<QQuickItem> root;
  explicit Scene(const char* source, QObject* rows) {
    // Null for the comment list, which gets its data through the root container.
    if (rows) engine.rootContext()->setContextProperty(QStringLiteral("rows"), rows);
    window.resize(kWidth, kHeight);
    window.show();
    QQmlComponent component(&engine);
    component.setData(source, QUrl());
    root.reset(qobject_cast<QQuickItem*>(component.create()));
    if (!root) qFatal("%s", qPrintable(component.errorString()));
    root->setParentItem(window.contentItem());
    QCoreApplication::processEvents();
    // Renders once up front, so that building the first rows is not counted in the first timed
    // frame.
    window.grabWindow();
  }
  void frame() {
    // Events go first, so that updates queued by the change are handled before the window is
    // drawn.
    QCoreApplication::processEvents();
    window.grabWindow();
  }
};

// Runs `change` then a frame per iteration and reports the 95th percentile of the frame times.
template <class F>
void frames(benchmark::State& state, Scene& scene, F change) {
  std::vector<double> ms, changeNs;
  QElapsedTimer clock;
  for (auto _ : state) {
    clock.start();
    change();
    // The clock keeps running, so the frame time below includes the change: 0.2 ms of change and 5
    // ms of rendering are recorded as 0.2 and 5.2. Both vectors hold milliseconds.
    changeNs.push_back(double(clock.nsecsElapsed()) / 1e6);
    scene.frame();
    ms.push_back(double(clock.nsecsElapsed()) / 1e6);
  }
  std::sort(ms.begin(), ms.end());
  std::sort(changeNs.begin(), changeNs.end());
  // With 3000 samples this picks index 2850 of the sorted times. The vectors are empty when the
  // run was skipped before its loop, and the counters then report 0.
  state.counters["change_p95_ms"] = changeNs.empty() ? 0 : changeNs[size_t(double(changeNs.size()) * 0.95)];
  state.counters["p95_ms"] = ms.empty() ? 0 : ms[std::min(ms.size() - 1, size_t(double(ms.size()) * 0.95))];
}

void BM_CommentLikePerFrame(benchmark::State& state) {
  static auto service = std::make_unique<Service>();
  static auto scene = std::make_unique<Scene>(kCommentList, nullptr);
  const auto s = service->state();
  // A skipped state runs no iterations, so the indexing below is not reached with too few
  // comments.
  if (s->comments.size() != size_t(kComments)) state.SkipWithError("the comments did not all load");
  int i = 0;
  frames(state, *scene, [&] {
    // Cycles through the first five rows. Row 0 is liked at i = 0 and unliked at i = 5, so its
    // count goes from 0 to 1 and back and does not drift.
    const auto& c = s->comments[size_t(i++ % 5)];
    c->isLiked = !c->isLiked;
    c->likeNumber += c->isLiked ? 1 : -1;
    // The fields are written directly on the shared comment; this call is what tells the state
    // which one changed.
    s->changed(c);
  });
}

void BM_BareRowChangePerFrame(benchmark::State& state) {
  static PlainRows rows;
  static auto scene = std::make_unique<Scene>(kBareList, &rows);
  int i = 0;
  // Touches the same five row positions in the same order as the comment benchmark, but its counts
  // only grow, each reaching 600 after 3000 iterations.
  frames(state, *scene, [&] { rows.bump(i++ % 5); });
}

// Both use the same fixed number of iterations, so the two percentiles rest on equally many
// samples.
BENCHMARK(BM_CommentLikePerFrame)->Unit(benchmark::kMillisecond)->Iterations(3000);
BENCHMARK(BM_BareRowChangePerFrame)->Unit(benchmark::kMillisecond)->Iterations(3000);

}  // namespace
