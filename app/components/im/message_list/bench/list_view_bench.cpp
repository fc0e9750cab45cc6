// The message list on screen, each measure beside its bare baseline in the same run:
// - scrolling a 10,000-message window (mentions, emoji, replies, reactions, sized pictures) in `MessageList`
//   against a bare ListView over 10,000 plain text rows: the 95th percentile and the longest frame;
// - a new message into that window (stored and drawn) against a bare ListView whose model appends to a QVector;
// - the first frame of a channel whose 50 messages come from the database against a bare ListView of 50 rows;
// - the first frame of a channel whose newest message is one unbroken 8 MiB word against the same channel whose
//   newest message is 1 KiB of words.
// Run it under Xvfb (QT_QPA_PLATFORM=xcb) or offscreen; the ratios are what counts.
#include <benchmark/benchmark.h>

#include <QtCore/QAbstractListModel>
#include <QtCore/QElapsedTimer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QVector>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string_view>
#include <vector>

#include "app/components/im/src/im_rows.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/im/messages.h"
#include "business_layer/src/providers/im/tests/im_session_support.h"
#include "business_layer/src/providers/user/users_store.h"
#include "data_access_layer/src/api/tests/api_test_support.h"
#include "app/components/im/message_list/bench/bare_message_list.h"
#include "provider/src/provider.h"
#include "provider/src/qml_bridge.h"
#include "tools/fake_service/routes_chat.h"

Q_IMPORT_QML_PLUGIN(Korvella_ImPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)

namespace {

using namespace korvella;
using fake::Json;

constexpr int kWindow = 10000;
constexpr int kFirstPage = 50;
constexpr const char* kBigChannel = "700";
constexpr const char* kDbChannel = "701";
constexpr const char* kGiantWordChannel = "702";
constexpr const char* kKibChannel = "703";
constexpr int kWidth = 900, kHeight = 640;

const char* kList = R"(
import QtQuick
import Korvella.Im
MessageList { width: 900; height: 640; communityId: "dm"; channelId: "%1" }
)";

struct World {
  QTemporaryDir folder, keys, pictures;
  std::unique_ptr<api::testing::ApiFixture> fx = std::make_unique<api::testing::ApiFixture>();
  provider::Container root;
  std::vector<provider::Subscription> keep;
  QQmlEngine engine;
  bench::BareModel bare, bare50;
  QString picture;

  World() {
    fake::installChatAnswers(fx->opsOf(fake::Host::main), fx->state);
    fx->state.tokens["token-42"] = "42";
    for (const auto& [id, name] : {std::pair{"42", "Me"}, std::pair{"7", "Mira"}, std::pair{"8", "Otto"}})
      fx->state.users[id] = Json{{"user_id", id}, {"username", name}, {"nickname", name},
                                 {"avatar", ""},  {"gender", 0},      {"bot", 0}};
    // The first page of the small channel comes from the service once and is stored; later opens read it back.
    for (int i = 0; i < kFirstPage; ++i) {
      const std::string id = fx->state.newId();
      fx->state.messages[id] = Json{{"message_id", id},
                                    {"channel_id", kDbChannel},
                                    {"author", Json{{"user_id", i % 2 ? "42" : "7"}, {"nickname", i % 2 ? "Me" : "Mira"}}},
                                    {"content", bench::textOf(i).toStdString()},
                                    {"type", 0}};
    }
    bl::testing::openImSessionOf42(folder.path(), keys.path(), root);
    provider::ProviderBridge::registerQmlTypes();
    keep.push_back(root.listen(bl::dmsProvider, [](const auto*, const auto&) {}));
    for (const auto& [id, name] : {std::pair{"7", "Mira"}, std::pair{"8", "Otto"}}) {
      models::UserStruct u;
      u.userId = id;
      u.nickname = name;
      keep.push_back(root.listen(bl::userProvider(id), [](const auto*, const auto&) {}));
      root.notifier(bl::userProvider(id)).insertUser(u);
    }
    for (const char* channel : {kBigChannel, kDbChannel, kGiantWordChannel, kKibChannel}) {
      models::DmChannelStruct dm;
      dm.channelId = channel;
      dm.recipient = "7";
      dm.type = models::ChannelType::directMessage;
      root.notifier(bl::dmsProvider).add(dm);
    }
    picture = pictures.filePath(QStringLiteral("p.png"));
    QImage image(800, 600, QImage::Format_RGB32);
    image.fill(QColor(40, 120, 200));
    image.save(picture);
    fillBigWindow();
    fillNewest(kGiantWordChannel, std::string(8 << 20, 'B'));
    std::string kib;
    while (kib.size() < 1024) kib += "words of a plain sentence ";
    fillNewest(kKibChannel, kib);
    for (int i = 0; i < kWindow; ++i) bare.rows.append(bench::textOf(i));
    for (int i = 0; i < kFirstPage; ++i) bare50.rows.append(bench::textOf(i));
  }

  // Twenty plain messages, then `newest`.
  void fillNewest(const char* channel, const std::string& newest) {
    std::vector<models::MessagePtr> list;
    const QDateTime start(QDate(2026, 11, 1), QTime(8, 0), Qt::UTC);
    const int64_t first = std::string_view(channel) == kGiantWordChannel ? 500000000000 : 510000000000;
    for (int i = 0; i <= 20; ++i) {
      auto m = std::make_shared<models::MessageStruct>(
          first + i, channel, i < 20 ? bench::textOf(i).toStdString() : newest, start.addSecs(i * 400));
      m->author = "7";
      list.push_back(m);
    }
    hold(channel, list);
  }

  // The channel's whole history in its kept store window: nothing older or newer to page in.
  void hold(const char* channel, const std::vector<models::MessagePtr>& list) {
    auto& store = root.notifier(bl::messagesProvider(channel));
    keep.push_back(root.listen(bl::messagesProvider(channel), [](const auto*, const auto&) {}));
    store.addMessageList(list);
    store.mutableCurrent().historyState = {false, false};
    store.mutableCurrent().moreState = {false, false};
    store.notify();
  }

  // Every fifth message of a kind: plain, mention and emoji, a reply, reactions, a sized picture.
  void fillBigWindow() {
    std::vector<models::MessagePtr> list;
    const QDateTime start(QDate(2026, 11, 1), QTime(8, 0), Qt::UTC);
    const int64_t first = 300000000000;
    for (int i = 0; i < kWindow; ++i) {
      auto m = std::make_shared<models::MessageStruct>(first + i, kBigChannel, bench::textOf(i).toStdString(),
                                                       start.addSecs(i * 400));
      m->author = i % 3 ? "7" : "8";
      switch (i % 5) {
        case 1:
          m->content = "Thanks @{!7}, that works [thumbs_up] [heart] " + std::to_string(i);
          break;
        case 2:
          if (i > 0) m->referenceId = first + i - 1;
          break;
        case 3: {
          auto a = std::make_shared<models::ReactionStruct>();
          a->name = "thumbs_up";
          a->count = 3;
          auto b = std::make_shared<models::ReactionStruct>();
          b->name = "heart";
          b->me = true;
          m->reactions = std::vector<models::ReactionPtr>{a, b};
          break;
        }
        case 4: {
          auto a = std::make_shared<models::AttachmentStruct>();
          a->filename = "p.png";
          a->uploadedFilename = "https://files.test/p.png";
          a->contentType = "image/png";
          a->width = 800;
          a->height = 600;
          a->localFile = picture;
          m->content.clear();
          m->attachments = std::vector<models::AttachmentPtr>{a};
          break;
        }
        default:
          break;
      }
      list.push_back(m);
    }
    hold(kBigChannel, list);
  }
};

World& world() {
  static World* w = new World;
  return *w;
}

QQuickItem* findByName(QQuickItem* item, const char* name) {
  if (item->objectName() == QLatin1String(name)) return item;
  for (QQuickItem* child : item->childItems())
    if (QQuickItem* found = findByName(child, name)) return found;
  return nullptr;
}

void turn(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

struct Shown {
  // The first-frame scenes come and go in one window, as a chat pane's lists do.
  QQuickWindow* window = nullptr;
  std::unique_ptr<QQuickWindow> ownWindow;
  std::unique_ptr<QQuickItem> item;
  QQuickItem* view = nullptr;
  // From the scene's creation to the first rows in its view, and to the first frame that shows them.
  double rowsAfterMs = 0;
  double shownAfterMs = 0;
  // The scene goes the way QML items go, later and before its window: calls it queued still find it.
  ~Shown() {
    if (item) item.release()->deleteLater();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
};

// Builds the scene in a shown window (its own unless one is given) and waits until its view has rows and a frame
// is drawn: the first frame the window itself draws with rows, else one grabbed at once. Work the scene does after
// that frame is not part of it.
std::unique_ptr<Shown> show(const QString& source, QQuickWindow* into = nullptr) {
  World& w = world();
  w.engine.rootContext()->setContextProperty(QStringLiteral("bareModel"), &w.bare);
  w.engine.rootContext()->setContextProperty(QStringLiteral("bareModel50"), &w.bare50);
  auto shown = std::make_unique<Shown>();
  Shown& s = *shown;
  if (!into) {
    s.ownWindow = std::make_unique<QQuickWindow>();
    into = s.ownWindow.get();
  }
  s.window = into;
  s.window->resize(kWidth, kHeight);
  s.window->show();
  QElapsedTimer clock;
  clock.start();
  // Nanoseconds on `clock`: rows in the view, then the first frame out after them (the render loop may swap on its
  // own thread).
  auto rowsAt = std::make_shared<std::atomic<qint64>>(-1);
  auto drawnAt = std::make_shared<std::atomic<qint64>>(-1);
  const auto swapped = QObject::connect(s.window, &QQuickWindow::frameSwapped, s.window, [clock, rowsAt, drawnAt] {
    qint64 none = -1;
    if (rowsAt->load() >= 0) drawnAt->compare_exchange_strong(none, clock.nsecsElapsed());
  }, Qt::DirectConnection);
  QQmlComponent component(&w.engine);
  component.setData(source.toUtf8(), QUrl());
  s.item.reset(qobject_cast<QQuickItem*>(component.create()));
  if (!s.item) qFatal("%s", qPrintable(component.errorString()));
  s.item->setParentItem(s.window->contentItem());
  s.view = findByName(s.item.get(), "messageListView");
  if (!s.view) qFatal("no list view");
  const qint64 created = clock.nsecsElapsed();
  auto noteRows = [clock, rowsAt] {
    qint64 none = -1;
    rowsAt->compare_exchange_strong(none, clock.nsecsElapsed());
  };
  if (s.view->property("count").toInt() > 0) noteRows();
  auto* model = qobject_cast<QAbstractItemModel*>(s.view->property("model").value<QObject*>());
  if (!model) qFatal("no list model");
  const auto reset = QObject::connect(model, &QAbstractItemModel::modelReset, s.view, noteRows);
  const auto inserted = QObject::connect(model, &QAbstractItemModel::rowsInserted, s.view, noteRows);
  while (clock.elapsed() < 20000 && s.view->property("count").toInt() == 0)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  if (drawnAt->load() < 0) s.window->grabWindow();
  for (const auto& c : {swapped, reset, inserted}) QObject::disconnect(c);
  const qint64 end = drawnAt->load() >= 0 ? drawnAt->load() : clock.nsecsElapsed();
  s.rowsAfterMs = double(std::max<qint64>(0, rowsAt->load() - created)) / 1e6;
  s.shownAfterMs = double(end) / 1e6;
  return shown;
}

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

// A fixed count of iterations when asked (KVL_BENCH_ITERATIONS), for runs under a profiler.
int iterations(int otherwise) {
  const int n = qEnvironmentVariableIntValue("KVL_BENCH_ITERATIONS");
  return n > 0 ? n : otherwise;
}

// The two big scenes are built once and stay for the run.
Shown& bigList() {
  static Shown* s = [] {
    auto shown = show(QString::fromUtf8(kList).arg(kBigChannel));
    turn(300);
    return shown.release();
  }();
  return *s;
}
Shown& bareList() {
  static Shown* s = [] {
    auto shown = show(bench::bareMessageListQml("bareModel", kHeight));
    turn(300);
    return shown.release();
  }();
  return *s;
}

// Scrolls 300 frames of 60 px up from the newest row and back down; a frame is the move, the events it posts
// and the drawing.
void scroll(benchmark::State& state, Shown& s) {
  std::vector<double> frames;
  for (auto _ : state) {
    QMetaObject::invokeMethod(s.view, "positionViewAtBeginning");
    s.window->grabWindow();
    const double bottom = s.view->property("contentY").toDouble();
    for (int step = 1; step <= 600; ++step) {
      const int up = step <= 300 ? step : 600 - step;
      QElapsedTimer t;
      t.start();
      s.view->setProperty("contentY", bottom - 60.0 * up);
      QCoreApplication::processEvents();
      // An app's event loop deletes what the frame let go (rows' parts a loader or the view dropped); called from
      // here, outside any loop, nothing would, and the script heap (and each collection's pause) would only grow.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      s.window->grabWindow();
      frames.push_back(double(t.nsecsElapsed()) / 1e6);
    }
  }
  state.counters["p95_ms"] = percentile(frames, 0.95);
  state.counters["max_ms"] = percentile(frames, 1.0);
  state.counters["mean_ms"] = [&] {
    double sum = 0;
    for (double f : frames) sum += f;
    return frames.empty() ? 0 : sum / double(frames.size());
  }();
}

void BM_MessageListScroll10000(benchmark::State& state) { scroll(state, bigList()); }
void BM_BareListViewScroll10000(benchmark::State& state) { scroll(state, bareList()); }
BENCHMARK(BM_MessageListScroll10000)->Unit(benchmark::kMillisecond)->Iterations(iterations(3));
BENCHMARK(BM_BareListViewScroll10000)->Unit(benchmark::kMillisecond)->Iterations(iterations(3));

// A peer's message stored in the 10,000-message window and drawn, then taken away and drawn again.
void BM_MessageListNewMessageInto10000(benchmark::State& state) {
  Shown& s = bigList();
  QMetaObject::invokeMethod(s.view, "positionViewAtBeginning");
  World& w = world();
  auto& store = w.root.notifier(bl::messagesProvider(kBigChannel));
  auto m = std::make_shared<models::MessageStruct>(400000000000, kBigChannel, "A new one [wave]",
                                                   QDateTime(QDate(2026, 12, 20), QTime(9, 0), Qt::UTC));
  m->author = "7";
  for (auto _ : state) {
    store.putInWindow(m->messageId, m);  // as the live handler stores it
    s.window->grabWindow();
    store.putInWindow(m->messageId, nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    s.window->grabWindow();
  }
}
void BM_BareListViewAppendInto10000(benchmark::State& state) {
  Shown& s = bareList();
  QMetaObject::invokeMethod(s.view, "positionViewAtBeginning");
  auto& model = world().bare;
  for (auto _ : state) {
    model.append(QStringLiteral("A new one"));
    s.window->grabWindow();
    model.takeLast();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    s.window->grabWindow();
  }
}
BENCHMARK(BM_MessageListNewMessageInto10000)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_BareListViewAppendInto10000)->Unit(benchmark::kMillisecond)->MinTime(2);

QQuickWindow& paneWindow() {
  static auto* window = new QQuickWindow;
  return *window;
}

// Opening a channel: its first page read from the database into a new list, to the first drawn frame.
void BM_MessageListFirstFrame50FromDatabase(benchmark::State& state) {
  World& w = world();
  // Once from the service, so the page is in the database; each later open reads it there.
  show(QString::fromUtf8(kList).arg(kDbChannel), &paneWindow());
  turn(500);
  const size_t asked = w.fx->log().size();
  double created = 0, rowsAfter = 0;
  for (auto _ : state) {
    auto s = show(QString::fromUtf8(kList).arg(kDbChannel), &paneWindow());
    state.SetIterationTime(s->shownAfterMs / 1e3);
    created += s->shownAfterMs - s->rowsAfterMs;
    rowsAfter += s->rowsAfterMs;
    // Calls the new rows queued run before they go: Qt 6.4's compiled code makes a popover's queued call on a
    // row deleted meanwhile and crashes, which is no part of what is measured.
    turn(50);
    s.reset();
    // The window the store kept goes, so the next open reads the page from the database again.
    w.root.invalidate(bl::messagesProvider(kDbChannel));
    w.root.flush();
    QCoreApplication::processEvents();
  }
  // Requests the opens made of the service (the by-ids refresh of a stored page, not the page itself).
  state.counters["service_requests"] = double(w.fx->log().size() - asked);
  // Where the time goes: building the scene, waiting for the page and building the rows it shows, then the frame.
  state.counters["to_rows_ms"] = rowsAfter / double(state.iterations());
  state.counters["rows_and_frame_ms"] = created / double(state.iterations());
}
void BM_BareListViewFirstFrame50(benchmark::State& state) {
  const QString source = bench::bareMessageListQml("bareModel50", kHeight);
  show(source, &paneWindow());
  for (auto _ : state) {
    auto s = show(source, &paneWindow());
    state.SetIterationTime(s->shownAfterMs / 1e3);
    s.reset();
  }
}
// Opening a channel held in memory, to the first drawn frame: its newest message one giant word, or 1 KiB.
// The pane has shown a list once before either is measured: the first list a window shows also compiles and
// loads what every later one reuses, which would count against whichever ran first.
void firstFrameOf(benchmark::State& state, const char* channel) {
  static const bool warm = [] {
    auto s = show(QString::fromUtf8(kList).arg(kKibChannel), &paneWindow());
    turn(50);
    return true;
  }();
  (void)warm;
  for (auto _ : state) {
    auto s = show(QString::fromUtf8(kList).arg(channel), &paneWindow());
    state.SetIterationTime(s->shownAfterMs / 1e3);
    turn(50);
    s.reset();
  }
}
void BM_MessageListFirstFrameNewest8MiBWord(benchmark::State& state) { firstFrameOf(state, kGiantWordChannel); }
void BM_MessageListFirstFrameNewest1KiB(benchmark::State& state) { firstFrameOf(state, kKibChannel); }
BENCHMARK(BM_MessageListFirstFrameNewest8MiBWord)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(iterations(10))
    ->UseManualTime();
BENCHMARK(BM_MessageListFirstFrameNewest1KiB)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(iterations(10))
    ->UseManualTime();

BENCHMARK(BM_MessageListFirstFrame50FromDatabase)->Unit(benchmark::kMillisecond)->Iterations(iterations(20))->UseManualTime();
BENCHMARK(BM_BareListViewFirstFrame50)->Unit(benchmark::kMillisecond)->Iterations(iterations(20))->UseManualTime();

}  // namespace
