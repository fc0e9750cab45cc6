// Enter in the composer to the pending row drawn at the bottom of a 10,000-message conversation, beside a bare
// ListView whose model appends a row and draws it, beside a plain text field whose Enter adds the same pending row
// to the same conversation, and beside the same conversation moved by a row and drawn, in the same run. The time
// is taken by hand from the key (or the append, or the move) to the end of the drawn frame; the send throttle's
// 500 ms and the clean-up between rounds are left out. "Send" of the files-send dialog is timed the same way, to
// its pending row. Run it under Xvfb (QT_QPA_PLATFORM=xcb) or offscreen; the ratios are what count.
#include <benchmark/benchmark.h>

#include <QtCore/QAbstractListModel>
#include <QtCore/QElapsedTimer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QVector>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QKeyEvent>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <ctime>
#include <memory>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/im/messages.h"
#include "business_layer/src/providers/im/tests/im_session_support.h"
#include "business_layer/src/providers/user/users_store.h"
#include "data_access_layer/src/models/system_time.h"
#include "data_access_layer/src/api/tests/api_test_support.h"
#include "app/components/im/input/bench/event_turns.h"
#include "app/components/im/input/src/im_attach_controller.h"
#include "app/components/im/message_list/bench/bare_message_list.h"
#include "provider/src/provider.h"
#include "provider/src/qml_bridge.h"
#include "tools/fake_service/routes_chat.h"

Q_IMPORT_QML_PLUGIN(Korvella_ImPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_Im_InputPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_PowerFormPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)

namespace {

using namespace korvella;
using fake::Json;

constexpr int kWindow = 10000;
constexpr const char* kChannel = "700";
constexpr int kWidth = 900, kHeight = 640;

const char* kChat = R"(
import QtQuick
import Korvella.Im
import Korvella.Im.Input
Item {
  width: 900; height: 640
  MessageList { width: 900; height: 540; communityId: "dm"; channelId: "700" }
  ImInput { objectName: "composer"; y: 548; width: 900; channelId: "700" }
}
)";

// The plain field's Enter: the pending entry a send makes (the signed-in user's text, now, still sending) put
// straight into the conversation's store, with no draft, no throttle and no request.
class PlainSend : public QObject {
  Q_OBJECT

 public:
  explicit PlainSend(bl::Messages& store) : store_(store) {}
  Q_INVOKABLE void send(const QString& text) {
    auto pending = std::make_shared<models::MessageStruct>(++next_, kChannel, text.toStdString(),
                                                           models::SystemTime::instance().now());
    pending->author = "42";
    pending->sendStatus = models::SendStatus::sendingWithoutLoading;
    store_.putInWindow(next_, pending);
  }

 private:
  bl::Messages& store_;
  int64_t next_ = 300000000000 + 4 * kWindow;
};

// The fairer floor of the Enter case: the same conversation under a plain text field whose Enter adds the same
// pending row, so both sides make and draw the real message row; what the composer adds is all that differs.
const char* kPlainFieldChat = R"(
import QtQuick
import Korvella.Im
Item {
  width: 900; height: 640
  MessageList { width: 900; height: 540; communityId: "dm"; channelId: "700" }
  TextInput {
    objectName: "plainField"
    y: 548; width: 900; height: 40
    font.pixelSize: 14
    onAccepted: { plainSend.send(text); text = "" }
  }
}
)";

struct World {
  QTemporaryDir folder, keys;
  std::unique_ptr<api::testing::ApiFixture> fx = std::make_unique<api::testing::ApiFixture>();
  provider::Container root;
  std::vector<provider::Subscription> keep;
  QQmlEngine engine;
  bench::BareModel bare;

  World() {
    fake::installChatAnswers(fx->opsOf(fake::Host::main), fx->state);
    fx->state.tokens["token-42"] = "42";
    // The service's side of the conversation: without it every send is refused and the rows end as failed ones.
    fx->state.dms[kChannel] = Json{{"channel_id", kChannel}, {"recipient_id", "7"}, {"type", 1}};
    for (const auto& [id, name] : {std::pair{"42", "Me"}, std::pair{"7", "Mira"}})
      fx->state.users[id] = Json{{"user_id", id}, {"username", name}, {"nickname", name},
                                 {"avatar", ""},  {"gender", 0},      {"bot", 0}};
    bl::testing::openImSessionOf42(folder.path(), keys.path(), root);
    provider::ProviderBridge::registerQmlTypes();
    keep.push_back(root.listen(bl::dmsProvider, [](const auto*, const auto&) {}));
    models::UserStruct mira;
    mira.userId = "7";
    mira.nickname = "Mira";
    keep.push_back(root.listen(bl::userProvider("7"), [](const auto*, const auto&) {}));
    root.notifier(bl::userProvider("7")).insertUser(mira);
    models::DmChannelStruct dm;
    dm.channelId = kChannel;
    dm.recipient = "7";
    dm.type = models::ChannelType::directMessage;
    root.notifier(bl::dmsProvider).add(dm);
    // The conversation's window: 10,000 plain and mention rows, nothing more to page.
    std::vector<models::MessagePtr> list;
    const QDateTime start(QDate(2026, 11, 1), QTime(8, 0), Qt::UTC);
    for (int i = 0; i < kWindow; ++i) {
      auto m = std::make_shared<models::MessageStruct>(300000000000 + i, kChannel, bench::textOf(i).toStdString(),
                                                       start.addSecs(i * 400));
      m->author = i % 3 ? "7" : "42";
      if (i % 4 == 1) m->content = "Thanks @{!7}, that works [thumbs_up] " + std::to_string(i);
      list.push_back(m);
    }
    auto& store = root.notifier(bl::messagesProvider(kChannel));
    keep.push_back(root.listen(bl::messagesProvider(kChannel), [](const auto*, const auto&) {}));
    store.addMessageList(list);
    store.mutableCurrent().historyState = {false, false};
    store.mutableCurrent().moreState = {false, false};
    store.notify();
    for (int i = 0; i < kWindow; ++i) bare.rows.append(bench::textOf(i));
    engine.rootContext()->setContextProperty(QStringLiteral("bareModel"), &bare);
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

using bench::turn;
using bench::turnUntil;

// The main thread's CPU time over a timed part: against the wall time, a shortfall is the main thread waiting
// (on the database worker's lock, say); the process clock is left out, as it lags the other threads' running
// time by up to a tick.
struct MainThreadCpu {
  double ms = 0, start = 0;
  static double now() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
  }
  void begin() { start = now(); }
  void end() { ms += now() - start; }
  void report(benchmark::State& state) const { state.counters["main_cpu_ms"] = ms / double(state.iterations()); }
};

// Takes the rows a round added out of the conversation again and draws it.
void dropAddedRows(bl::Messages& store, QQuickWindow& window) {
  std::vector<int64_t> added;
  for (const auto& [id, m] : store.current().list)
    if (id >= 300000000000 + kWindow || id < 300000000000) added.push_back(id);
  for (int64_t id : added) store.mutableCurrent().list.erase(id);
  store.notify();
  window.grabWindow();
}

struct Scene {
  QQuickWindow window;
  std::unique_ptr<QQuickItem> item;
  QQuickItem* view = nullptr;
  QQuickItem* editor = nullptr;
  QObject* session = nullptr;
};

std::unique_ptr<Scene> build(const QString& source) {
  World& w = world();
  auto s = std::make_unique<Scene>();
  s->window.resize(kWidth, kHeight);
  s->window.show();
  QQmlComponent component(&w.engine);
  component.setData(source.toUtf8(), QUrl());
  s->item.reset(qobject_cast<QQuickItem*>(component.create()));
  if (!s->item) qFatal("%s", qPrintable(component.errorString()));
  s->item->setParentItem(s->window.contentItem());
  s->view = findByName(s->item.get(), "messageListView");
  if (!s->view) qFatal("no list view");
  if (QQuickItem* composer = findByName(s->item.get(), "composer")) {
    s->editor = findByName(composer, "textInput");
    s->session = composer->property("session").value<QObject*>();
    if (!s->editor || !s->session) qFatal("no composer field");
    if (!turnUntil([&] { return s->session->property("ready").toBool(); })) qFatal("the draft never came");
  }
  if (!turnUntil([&] { return s->view->property("count").toInt() > 0; })) qFatal("no rows");
  turn(300);
  s->window.grabWindow();
  return s;
}

void pressEnter(QQuickWindow& window) {
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
  QCoreApplication::sendEvent(&window, &press);
  QCoreApplication::sendEvent(&window, &release);
}

// What a shown window runs after a key and before the frame it asks for: the window's update request waits for a
// timer, so every call the key posted (the send's request among them) is delivered first. The grab draws straight
// away, so the timed part delivers them itself, on every side alike.
void deliverPosted() {
  QCoreApplication::sendPostedEvents();
}

// The pending row of the composer's text is in the list when it counts one more row.
void BM_EnterToPendingRowIn10000(benchmark::State& state) {
  World& w = world();
  auto s = build(QString::fromUtf8(kChat));
  auto& store = w.root.notifier(bl::messagesProvider(kChannel));
  int round = 0;
  double keyMs = 0, postedMs = 0, storeMs = 0, rowMs = 0, paintMs = 0;
  MainThreadCpu cpu;
  for (auto _ : state) {
    s->editor->forceActiveFocus();
    s->editor->setProperty("text", QStringLiteral("A new one from the field %1").arg(++round));
    const int before = s->view->property("count").toInt();
    const size_t held = store.current().list.size();
    QElapsedTimer t;
    cpu.begin();
    t.start();
    // Under callgrind (--collect-atstart=no) only the timed part is counted.
    CALLGRIND_TOGGLE_COLLECT;
    pressEnter(s->window);
    const double keyed = double(t.nsecsElapsed()) / 1e6;
    deliverPosted();
    const double posted = double(t.nsecsElapsed()) / 1e6;
    turnUntil([&] { return store.current().list.size() > held; });
    const double stored = double(t.nsecsElapsed()) / 1e6;
    if (!turnUntil([&] { return s->view->property("count").toInt() > before; })) {
      state.SkipWithError("no pending row");
      return;
    }
    const double listed = double(t.nsecsElapsed()) / 1e6;
    s->window.grabWindow();
    CALLGRIND_TOGGLE_COLLECT;
    state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
    cpu.end();
    keyMs += keyed;
    postedMs += posted - keyed;
    storeMs += stored - posted;
    rowMs += listed - stored;
    paintMs += double(t.nsecsElapsed()) / 1e6 - listed;
    // The service's answer lands, the row goes again and the throttle's window passes.
    turnUntil([&] { return s->editor->property("text").toString().isEmpty(); });
    turn(520);
    dropAddedRows(store, s->window);
  }
  // Where the time goes: the key's own handling, the calls it posted, then until the store holds the pending
  // entry, then until the list has its row, then the frame.
  const double n = double(state.iterations());
  state.counters["key_ms"] = keyMs / n;
  state.counters["posted_ms"] = postedMs / n;
  state.counters["to_store_ms"] = storeMs / n;
  state.counters["to_row_ms"] = rowMs / n;
  state.counters["paint_ms"] = paintMs / n;
  cpu.report(state);
}

void BM_PlainFieldEnterToRealRowIn10000(benchmark::State& state) {
  World& w = world();
  auto& store = w.root.notifier(bl::messagesProvider(kChannel));
  PlainSend plain(store);
  w.engine.rootContext()->setContextProperty(QStringLiteral("plainSend"), &plain);
  auto s = build(QString::fromUtf8(kPlainFieldChat));
  QQuickItem* field = findByName(s->item.get(), "plainField");
  int round = 0;
  MainThreadCpu cpu;
  double keyMs = 0, postedMs = 0, paintMs = 0;
  for (auto _ : state) {
    field->forceActiveFocus();
    field->setProperty("text", QStringLiteral("A new one from the field %1").arg(++round));
    const int before = s->view->property("count").toInt();
    QElapsedTimer t;
    cpu.begin();
    t.start();
    CALLGRIND_TOGGLE_COLLECT;
    pressEnter(s->window);
    const double keyed = double(t.nsecsElapsed()) / 1e6;
    keyMs += keyed;
    deliverPosted();
    postedMs += double(t.nsecsElapsed()) / 1e6 - keyed;
    if (!turnUntil([&] { return s->view->property("count").toInt() > before; })) {
      state.SkipWithError("no row");
      return;
    }
    const double listed = double(t.nsecsElapsed()) / 1e6;
    s->window.grabWindow();
    paintMs += double(t.nsecsElapsed()) / 1e6 - listed;
    CALLGRIND_TOGGLE_COLLECT;
    state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
    cpu.end();
    // The Enter case's pause between rounds (the send throttle's window), then the same clean-up: rounds 20 ms
    // apart drew their frame about a quarter faster than rounds half a second apart.
    turn(520);
    dropAddedRows(store, s->window);
  }
  cpu.report(state);
  state.counters["key_ms"] = keyMs / double(state.iterations());
  state.counters["posted_ms"] = postedMs / double(state.iterations());
  state.counters["paint_ms"] = paintMs / double(state.iterations());
}

void BM_BareListViewAppendAndPaintIn10000(benchmark::State& state) {
  auto s = build(bench::bareMessageListQml("bareModel", 540));
  auto& model = world().bare;
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    model.append(QStringLiteral("A new one from the field"));
    s->window.grabWindow();
    state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
    model.takeLast();
    s->window.grabWindow();
  }
}

// The fairer floor of the Enter case: the same conversation's rows, moved up by a row's height and drawn, with no
// key, no send and no new row. Under the software renderer a moved list repaints every row it shows, and these
// rows (bubbles, author lines, pictures, rich text) draw far more than the bare list's plain texts: the Enter case
// pays this repaint whatever its own work costs.
void BM_MessageListMovedAndPaintIn10000(benchmark::State& state) {
  auto s = build(QString::fromUtf8(kChat));
  const qreal rest = s->view->property("contentY").toReal();
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    s->view->setProperty("contentY", rest - 60);
    s->window.grabWindow();
    state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
    s->view->setProperty("contentY", rest);
    s->window.grabWindow();
    turn(20);
  }
}

// The list's own share of the Enter case: the pending entry a send makes (the signed-in user's text, now, still
// sending) put straight into the conversation's store and drawn, with no key, no composer and no request. Like the
// Enter case's row, it opens a new day and an author line after the fixture's two-week-old last message.
void BM_PendingEntryToRowIn10000(benchmark::State& state) {
  World& w = world();
  auto s = build(QString::fromUtf8(kChat));
  auto& store = w.root.notifier(bl::messagesProvider(kChannel));
  int64_t next = 300000000000 + 2 * kWindow;
  for (auto _ : state) {
    const int before = s->view->property("count").toInt();
    QElapsedTimer t;
    t.start();
    auto pending = std::make_shared<models::MessageStruct>(++next, kChannel, "A new one from the field",
                                                           models::SystemTime::instance().now());
    pending->author = "42";
    pending->sendStatus = models::SendStatus::sendingWithoutLoading;
    store.putInWindow(next, pending);
    if (!turnUntil([&] { return s->view->property("count").toInt() > before; })) {
      state.SkipWithError("no row");
      return;
    }
    s->window.grabWindow();
    state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
    dropAddedRows(store, s->window);
    turn(20);
  }
}

// "Send" in the files-send dialog with two pictures to their pending row drawn in the same conversation: the
// dialog hands the files over without waiting, and the row shows while the uploads run on.
void BM_FilesSendToPendingRowIn10000(benchmark::State& state) {
  World& w = world();
  auto s = build(QString::fromUtf8(kChat));
  auto& store = w.root.notifier(bl::messagesProvider(kChannel));
  QTemporaryDir pictures;
  QVariantList picked;
  for (int i = 0; i < 2; ++i) {
    QImage image(640, 480, QImage::Format_RGB32);
    image.fill(QColor::fromHsv(120 * i, 160, 200));
    const QString path = pictures.filePath(QStringLiteral("p%1.png").arg(i));
    image.save(path);
    picked << path;
  }
  im::ImAttachController attach;
  attach.setChannelId(QString::fromLatin1(kChannel));
  for (auto _ : state) {
    attach.openFileSendDialog(picked, true);
    if (!turnUntil([&] { return attach.files().size() == 2; })) {
      state.SkipWithError("the pictures were never offered");
      return;
    }
    const int before = s->view->property("count").toInt();
    QElapsedTimer t;
    t.start();
    attach.sendFiles();
    if (!turnUntil([&] { return s->view->property("count").toInt() > before; })) {
      state.SkipWithError("no pending row");
      return;
    }
    s->window.grabWindow();
    state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
    // The uploads end (here refused: the fake has no storage) and the row goes again.
    turn(300);
    dropAddedRows(store, s->window);
  }
}

BENCHMARK(BM_EnterToPendingRowIn10000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_PlainFieldEnterToRealRowIn10000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_BareListViewAppendAndPaintIn10000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_MessageListMovedAndPaintIn10000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_PendingEntryToRowIn10000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_FilesSendToPendingRowIn10000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

#include "enter_to_row_bench.moc"
