// The conversation list of 1,000 conversations: its first painted frame (in a new engine, and in one that has
// loaded the modules already), and the frame after a new message lifts the last conversation to the top; beside
// a bare ListView of 1,000 plain rows of the same heights.
#include <benchmark/benchmark.h>

#include <QtCore/QEventLoop>
#include <QtCore/QStringListModel>
#include <QtCore/QTimer>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>

#include "app/pages/chat/list/src/dm_list_model.h"
#include "app/pages/chat/list/src/dm_row_painter.h"
#include "business_layer/src/providers/im/dm_order.h"
#include "data_access_layer/src/database/preloader.h"
#include "data_access_layer/src/models/identifiers.h"
#include "provider/src/provider.h"

Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_Chat_ListPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_Chat_GroupPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_Sheets_DmMenuPlugin)

namespace {

using namespace korvella;

constexpr int kConversations = 1000;

class BenchIds : public provider::Notifier<std::vector<std::string>> {
 public:
  explicit BenchIds(std::string) {}
  std::vector<std::string> build(provider::Ref&) override {
    std::vector<std::string> ids;
    for (int i = 0; i < kConversations; ++i) ids.push_back(std::to_string(800000 + i));
    return ids;
  }
  void set(std::vector<std::string> ids) { setState(std::move(ids)); }
};
const provider::NotifierFamily<BenchIds, std::string> benchIdsProvider{"benchIdsProvider"};

models::UserStruct partnerOf(const std::string& id) {
  models::UserStruct u;
  u.userId = "9" + id;
  u.nickname = "Person " + id;
  return u;
}

chat::DmRowInput inputOf(const std::string& id) {
  chat::DmRowInput in;
  models::DmChannelStruct dm;
  dm.channelId = id;
  dm.recipient = "9" + id;
  in.dm = dm;
  const models::UserStruct u = partnerOf(id);
  in.partner = u;
  const int64_t ms = 1760000000000 - std::stoll(id) * 1000;
  in.last = boxes::LastMessageState{(ms - models::Snowflake::kEpochMs) << 22, "a message from " + id, u.userId, 0};
  in.unread = std::stoi(id) % 7;
  return in;
}

const char* kList = R"(
import QtQuick
import Korvella.Chat.List
DirectMessageList { width: 260; height: 720 }
)";

const char* kBare = R"(
import QtQuick
ListView {
  width: 260; height: 720
  spacing: 4
  model: bareModel
  delegate: Item {
    required property string display
    width: 260; height: 54
    Text { x: 52; y: 8; text: display; font.pixelSize: 14 }
  }
}
)";

void waitFrame(QQuickView& view) {
  QEventLoop loop;
  QObject::connect(&view, &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit);
  QTimer::singleShot(2000, &loop, &QEventLoop::quit);
  view.update();
  loop.exec();
}

struct Scene {
  provider::Container root;
  provider::Subscription keep;
  QStringListModel bare;
  Scene() {
    root.overrideWith(bl::sortedDmChannelIdsProvider,
                      [](provider::Ref& ref, const provider::NoKey&) { return ref.watch(benchIdsProvider("")); });
    root.overrideWith(chat::dmRowInputProvider, [](provider::Ref&, const std::string& id) { return inputOf(id); });
    keep = root.listen(benchIdsProvider(""), [](const auto*, const auto&) {});
    provider::Container::setRoot(&root);
    // The partners are known, as the client preloads them from its database at start-up: the avatars find
    // them in the store and ask the service for nothing.
    for (int i = 0; i < kConversations; ++i) db::Preloader::users.push_back(partnerOf(std::to_string(800000 + i)));
    QStringList rows;
    for (int i = 0; i < kConversations; ++i) rows << QStringLiteral("Person %1").arg(800000 + i);
    bare.setStringList(rows);
  }
  ~Scene() { provider::Container::setRoot(nullptr); }
};

Scene& scene() {
  static Scene s;
  return s;
}

// The engine of the warm runs: in the client the list opens in an engine that has loaded its modules already.
QQmlEngine& warmEngine() {
  static auto* engine = new QQmlEngine;
  return *engine;
}

std::unique_ptr<QQuickView> show(const char* qml, QQmlEngine* engine = nullptr) {
  auto view = engine ? std::make_unique<QQuickView>(engine, nullptr) : std::make_unique<QQuickView>();
  view->rootContext()->setContextProperty(QStringLiteral("bareModel"), &scene().bare);
  QQmlComponent component(view->engine());
  component.setData(qml, QUrl());
  auto* root = qobject_cast<QQuickItem*>(component.create(view->rootContext()));
  if (!root) qFatal("%s", qPrintable(component.errorString()));
  view->setContent(QUrl(), &component, root);
  view->resize(260, 720);
  view->show();
  waitFrame(*view);
  return view;
}

// A fixed count of iterations when asked (KVL_BENCH_ITERATIONS), for runs under a profiler.
benchmark::internal::Benchmark* counted(benchmark::internal::Benchmark* b) {
  const int n = qEnvironmentVariableIntValue("KVL_BENCH_ITERATIONS");
  return n > 0 ? b->Iterations(n) : b;
}

// The measured shows, apart from the warm-up ones (a profiler can collect these alone).
[[gnu::noinline]] std::unique_ptr<QQuickView> timedShow(const char* qml, QQmlEngine* engine = nullptr) {
  return show(qml, engine);
}

void BM_DmListFirstFrame(benchmark::State& state) {
  scene();
  for (auto _ : state) benchmark::DoNotOptimize(timedShow(kList));
}
BENCHMARK(BM_DmListFirstFrame)->Unit(benchmark::kMillisecond)->Apply([](auto* b) { counted(b); });

void BM_BareListViewFirstFrame(benchmark::State& state) {
  scene();
  for (auto _ : state) benchmark::DoNotOptimize(timedShow(kBare));
}
BENCHMARK(BM_BareListViewFirstFrame)->Unit(benchmark::kMillisecond)->Apply([](auto* b) { counted(b); });

// The same, in an engine that stays: the modules and types are loaded once, as in the running client.
void BM_DmListFirstFrameWarmEngine(benchmark::State& state) {
  scene();
  show(kList, &warmEngine());
  for (auto _ : state) benchmark::DoNotOptimize(timedShow(kList, &warmEngine()));
}
BENCHMARK(BM_DmListFirstFrameWarmEngine)->Unit(benchmark::kMillisecond)->Apply([](auto* b) { counted(b); });

// The same with none of the rows' lines drawn before: the show a list pays when its texts are new.
void BM_DmListFirstFrameWarmEngineNewLines(benchmark::State& state) {
  scene();
  show(kList, &warmEngine());
  for (auto _ : state) {
    state.PauseTiming();
    chat::DmRowPainter::dropLinePictures();
    state.ResumeTiming();
    benchmark::DoNotOptimize(timedShow(kList, &warmEngine()));
  }
}
BENCHMARK(BM_DmListFirstFrameWarmEngineNewLines)->Unit(benchmark::kMillisecond)->Apply([](auto* b) { counted(b); });

void BM_BareListViewFirstFrameWarmEngine(benchmark::State& state) {
  scene();
  show(kBare, &warmEngine());
  for (auto _ : state) benchmark::DoNotOptimize(timedShow(kBare, &warmEngine()));
}
BENCHMARK(BM_BareListViewFirstFrameWarmEngine)->Unit(benchmark::kMillisecond)->Apply([](auto* b) { counted(b); });

// A new message in the last conversation: it moves to the top.
void BM_DmListResortAfterNewMessage(benchmark::State& state) {
  auto view = show(kList);
  auto ids = scene().root.read(benchIdsProvider(""));
  for (auto _ : state) {
    std::rotate(ids.rbegin(), ids.rbegin() + 1, ids.rend());
    scene().root.notifier(benchIdsProvider("")).set(ids);
    scene().root.flush();
    waitFrame(*view);
  }
}
BENCHMARK(BM_DmListResortAfterNewMessage)->Unit(benchmark::kMillisecond)->Apply([](auto* b) { counted(b); });

void BM_BareListViewMoveRow(benchmark::State& state) {
  auto view = show(kBare);
  auto& model = scene().bare;
  for (auto _ : state) {
    model.moveRows({}, model.rowCount() - 1, 1, {}, 0);
    waitFrame(*view);
  }
}
BENCHMARK(BM_BareListViewMoveRow)->Unit(benchmark::kMillisecond)->Apply([](auto* b) { counted(b); });

}  // namespace
