// The first frame of a conversation with 50 messages: in the direct-message pane (title bar, list, composer)
// beside the same message list placed alone, over one loopback service, database and store; the title bar with
// the list, and the list with the composer, show where the difference lies.
#include <benchmark/benchmark.h>

#include <QtCore/QElapsedTimer>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <atomic>
#include <memory>

#include "boxes/src/boxes.h"
#include "boxes/src/secure_store.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/message_text/message_text.h"
#include "business_layer/src/providers/im/tests/im_session_support.h"
#include "data_access_layer/src/api/tests/api_test_support.h"
#include "data_access_layer/src/http/http_setup.h"
#include "provider/src/provider.h"
#include "provider/src/qml_bridge.h"
#include "tools/fake_service/routes_chat.h"
#include "tools/testing/await.h"

Q_IMPORT_QML_PLUGIN(Korvella_DirectMessagePagePlugin)
Q_IMPORT_QML_PLUGIN(Korvella_Chat_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_ImPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_Im_InputPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_PowerFormPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)

namespace {

using namespace korvella;
using fake::Json;

constexpr const char* kChannel = "900";

const char* kPane = R"(
import QtQuick
import Korvella.DirectMessagePage
DirectMessagePane { width: 900; height: 640; channelId: "900" }
)";
const char* kListAlone = R"(
import QtQuick
import Korvella.Im
MessageList { width: 900; height: 520; communityId: "dm"; channelId: "900" }
)";

const char* kComposerAlone = R"(
import QtQuick
import Korvella.Im
import Korvella.Im.Input
Item {
  width: 900; height: 640
  MessageList { width: 900; height: 520; communityId: "dm"; channelId: "900" }
  ImInput { y: 560; width: 900; channelId: "900" }
}
)";

const char* kBarAndList = R"(
import QtQuick
import Korvella.Im
import Korvella.DirectMessagePage
Item {
  width: 900; height: 640
  DirectMessagePageController { id: ctl; channelId: "900" }
  DmMessageAppBar { width: 900; height: 54; page: ctl }
  MessageList { y: 54; width: 900; height: 520; communityId: "dm"; channelId: "900" }
}
)";

// The pane's parts laid out by hand, without the pane type.
const char* kPaneByHand = R"(
import QtQuick
import Korvella.Im
import Korvella.Im.Input
import Korvella.DirectMessagePage
Item {
  width: 900; height: 640
  DirectMessagePageController { id: ctl; channelId: "900" }
  DmMessageAppBar { id: head; width: 900; height: 54; page: ctl }
  Loader { anchors { top: head.bottom; bottom: foot.top; left: parent.left; right: parent.right } active: ctl.present
    sourceComponent: MessageList { communityId: "dm"; channelId: "900" } }
  Item { id: foot; anchors.bottom: parent.bottom; width: 900; height: 80
    Loader { width: 900; active: ctl.present; sourceComponent: ctl.bottomBar === "composer" ? c : null }
    Component { id: c; ImInput { channelId: "900" } } }
}
)";

struct World {
  QTemporaryDir folder, keys;
  std::unique_ptr<api::testing::ApiFixture> fx = std::make_unique<api::testing::ApiFixture>();
  provider::Container root;
  provider::Subscription keep;
  QQmlEngine engine;

  World() {
    fake::installChatAnswers(fx->opsOf(fake::Host::main), fx->state);
    fx->state.tokens["token-42"] = "42";
    // The partner is a known user, as in any real conversation: an unknown one is fetched, refused and logged
    // at every show.
    fx->state.users["7"] = Json{{"user_id", "7"}, {"username", "mira"}, {"nickname", "Mira"}, {"bot", 0}};
    for (int i = 0; i < 50; ++i) {
      const std::string id = fx->state.newId();
      fx->state.messages[id] =
          Json{{"message_id", id},
               {"channel_id", kChannel},
               {"author", Json{{"user_id", i % 2 ? "42" : "7"}, {"nickname", i % 2 ? "Me" : "Mira"}}},
               {"content", "Message number " + std::to_string(i + 1)},
               {"type", 0}};
    }
    bl::testing::openImSessionOf42(folder.path(), keys.path(), root);
    provider::ProviderBridge::registerQmlTypes();
    keep = root.listen(bl::dmsProvider, [](const auto*, const auto&) {});
    models::DmChannelStruct dm;
    dm.channelId = kChannel;
    dm.recipient = "7";
    dm.type = models::ChannelType::directMessage;
    root.notifier(bl::dmsProvider).add(dm);
  }
};

World& world() {
  static World* w = new World;
  return *w;
}

// The scene and how long it took to its first frame with rows.
struct Shown {
  std::unique_ptr<QQuickItem> item;
  double seconds = 0;
};
Shown showOnce(QQuickWindow& window, const char* source, std::string* error);

// The timed shows, apart from the warm-up one (a profiler can collect these alone).
[[gnu::noinline]] void timedFrames(benchmark::State& state, QQuickWindow& window, const char* source) {
  std::string error;
  for (auto _ : state) {
    Shown shown = showOnce(window, source, &error);
    if (!shown.item) {
      state.SkipWithError(error.c_str());
      return;
    }
    state.SetIterationTime(shown.seconds);
    shown.item.reset();
    QCoreApplication::processEvents();
  }
}

QQuickItem* findList(QQuickItem* item) {
  if (item->objectName() == QLatin1String("messageList")) return item;
  for (QQuickItem* child : item->childItems())
    if (QQuickItem* found = findList(child)) return found;
  return nullptr;
}

// Builds the scene and turns the event loop until its list has rows and a frame shows them: the first frame the
// window draws itself after the rows came, else one grabbed at once. What the scene does after that frame (the
// rows beyond the viewport) is not part of it, for the pane and the list alone alike.
Shown showOnce(QQuickWindow& window, const char* source, std::string* error) {
  World& w = world();
  QElapsedTimer clock;
  clock.start();
  // Nanoseconds on `clock`; the render loop may swap on its own thread.
  auto rowsAt = std::make_shared<std::atomic<qint64>>(-1);
  auto drawnAt = std::make_shared<std::atomic<qint64>>(-1);
  const auto swapped = QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [clock, rowsAt, drawnAt] {
    qint64 none = -1;
    if (rowsAt->load() >= 0) drawnAt->compare_exchange_strong(none, clock.nsecsElapsed());
  }, Qt::DirectConnection);
  Shown out;
  QQmlComponent component(&w.engine);
  component.setData(source, QUrl());
  out.item.reset(qobject_cast<QQuickItem*>(component.create()));
  if (!out.item) {
    QObject::disconnect(swapped);
    *error = component.errorString().toStdString();
    return out;
  }
  out.item->setParentItem(window.contentItem());
  QQuickItem* view = nullptr;
  while (clock.elapsed() < 10000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    if (!view) {
      QQuickItem* list = findList(out.item.get());
      view = list ? list->property("view").value<QQuickItem*>() : nullptr;
    }
    if (view && view->property("count").toInt() > 0) {
      qint64 none = -1;
      rowsAt->compare_exchange_strong(none, clock.nsecsElapsed());
      break;
    }
  }
  if (drawnAt->load() < 0) window.grabWindow();
  QObject::disconnect(swapped);
  out.seconds = double(drawnAt->load() >= 0 ? drawnAt->load() : clock.nsecsElapsed()) / 1e9;
  return out;
}

void firstFrame(benchmark::State& state, const char* source) {
  QQuickWindow window;
  window.resize(900, 640);
  window.show();
  std::string error;
  // Once untimed: every scene is measured with its types loaded, whichever runs first.
  if (!showOnce(window, source, &error).item) {
    state.SkipWithError(error.c_str());
    return;
  }
  QCoreApplication::processEvents();
  timedFrames(state, window, source);
}

void BM_PaneFirstFrame(benchmark::State& state) { firstFrame(state, kPane); }
void BM_BarAndListFirstFrame(benchmark::State& state) { firstFrame(state, kBarAndList); }
void BM_PaneLayoutByHandFirstFrame(benchmark::State& state) { firstFrame(state, kPaneByHand); }
void BM_ListAndComposerFirstFrame(benchmark::State& state) { firstFrame(state, kComposerAlone); }
void BM_MessageListAloneFirstFrame(benchmark::State& state) { firstFrame(state, kListAlone); }

// 20 unless asked otherwise (KVL_BENCH_ITERATIONS), for runs under a profiler.
int iterations() {
  const int n = qEnvironmentVariableIntValue("KVL_BENCH_ITERATIONS");
  return n > 0 ? n : 20;
}
BENCHMARK(BM_MessageListAloneFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(iterations())->UseManualTime();
BENCHMARK(BM_PaneFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(iterations())->UseManualTime();
BENCHMARK(BM_BarAndListFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(iterations())->UseManualTime();
BENCHMARK(BM_PaneLayoutByHandFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(iterations())->UseManualTime();
BENCHMARK(BM_ListAndComposerFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(iterations())->UseManualTime();

}  // namespace
