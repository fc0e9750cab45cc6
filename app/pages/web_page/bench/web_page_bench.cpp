// Opening the in-app web page on the service's radar until the page has loaded, the first time (which starts the
// browser engine in this process) and again, against the bare baseline: the host's mini-program window loading
// the same page, with the engine already running.
#include <benchmark/benchmark.h>

#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QSignalSpy>

#include <functional>
#include <memory>

#include "app/mixins/mini_program_mixin.h"
#include "app/pages/mini_program/desktop_mini_program_window.h"
#include "host/src/mini_program/mini_program_channels.h"
#include "host/src/mini_program/window_manager.h"
#include "tools/fake_service/routes_mini_programs.h"

// The plugins are linked in statically, and these macros reference them so that the QML engine can
// find the modules when WebPage.qml imports them.
Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_WebPagePlugin)

using namespace korvella;
using namespace korvella::mini_program;

namespace {

// Spins a nested event loop so that the browser and the network go on working, and tests the
// condition every millisecond. The last done() decides the result, so a timeout returns false
// unless the condition has just come true.
bool waitFor(const std::function<bool()>& done, int timeoutMs = 60000) {
  if (done()) return true;
  QEventLoop loop;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (done()) loop.quit();
  });
  poll.start(1);
  QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
  loop.exec();
  return done();
}

// Built on first use and kept until the process ends, so the benchmarks share one server. The
// pages are installed before it starts to serve.
fake::FakeService& service() {
  static fake::FakeService* s = [] {
    auto* made = new fake::FakeService();
    fake::installMiniProgramPages(*made);
    made->start();
    return made;
  }();
  return *s;
}

// A new run number makes each address different, so a load cannot be answered from a cache entry
// for an earlier one, and a session can be looked up by its address.
QString radar(int run) { return service().httpUrl().toString() + QStringLiteral("/web-pages/radar?run=%1").arg(run); }

// One web page in a window of its own, from its creation to its page's load.
double openWebPage(QQmlEngine& engine, int run) {
  QQuickWindow window;
  window.resize(390, 760);
  window.show();
  QElapsedTimer timer;
  // Started after the window is shown, so the time covers compiling and creating the page and
  // loading it, but not the window itself.
  timer.start();
  QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/qt-project.org/imports/Korvella/WebPage/WebPage.qml")));
  // setParentItem below sets only the visual parent, so this pointer stays the owner. Declared
  // after the window, it deletes the page before the window goes.
  std::unique_ptr<QObject> page(component.createWithInitialProperties({{QStringLiteral("webUrl"), radar(run)}}));
  auto* item = qobject_cast<QQuickItem*>(page.get());
  // Null when the component failed to load or its root is not a visual item; -1 marks the failure
  // for runWebPage.
  if (!item) return -1;
  item->setParentItem(window.contentItem());
  item->setSize(QSizeF(390, 760));
  // Connected by signature because the signal is reached through a plain QQuickItem pointer. The
  // spy must exist before waitFor runs the event loop, or a load finishing there would go
  // uncounted.
  QSignalSpy loaded(item, SIGNAL(pageLoaded()));
  const bool ok = waitFor([&] { return loaded.count() > 0; });
  const double seconds = timer.nsecsElapsed() / 1e9;
  return ok ? seconds : -1;
}

void runWebPage(benchmark::State& state, int& run) {
  // Shared by both web page benchmarks, so the second one finds the QML types already loaded.
  static QQmlEngine engine;
  for (auto _ : state) {
    const double seconds = openWebPage(engine, ++run);
    if (seconds < 0) {
      state.SkipWithError("the page did not load");
      return;
    }
    // The measured seconds replace the library's own clock, which would also count showing and
    // tearing down the window.
    state.SetIterationTime(seconds);
  }
}

// Counts on across the benchmarks: with no filter or repetitions the first open is run 1, the
// repeated opens are 2 to 11 and the baseline 12 to 21.
int runs = 0;

// First: the engine starts with it.
void BM_WebPageFirstOpen(benchmark::State& state) { runWebPage(state, runs); }
// Fixed at one iteration, since a second would no longer be a first open. Benchmarks run in the
// order they are registered, so this one must stay on top.
BENCHMARK(BM_WebPageFirstOpen)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_WebPageOpenAgain(benchmark::State& state) { runWebPage(state, runs); }
BENCHMARK(BM_WebPageOpenAgain)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

// The baseline: the host's mini-program window on the same page, until its document is complete.
void BM_MiniProgramWindowOpen(benchmark::State& state) {
  engine::Messenger messenger;
  engine::MethodChannel restyle{&messenger, "korvella/desktop_mini_program_window", engine::Messenger::Side::host};
  engine::MethodChannel native{&messenger, kNativeWindowChannel, engine::Messenger::Side::host};
  host::mini_program::MiniProgramChannels channels{&restyle, &native};
  desktopMiniProgramHooks().browserAvailable = [] { return std::pair<bool, QString>(true, QString()); };
  auto& controller = DesktopMiniProgramWindowController::instance(&messenger);
  for (auto _ : state) {
    const QString url = radar(++runs);
    QElapsedTimer timer;
    timer.start();
    std::optional<bool> opened;
    // The lambda captures nothing and takes its values as parameters, because parameters live in
    // the coroutine's frame while captures would go with the temporary lambda at the end of this
    // statement.
    [](engine::Messenger* m, QString u, std::optional<bool>* out) -> QCoro::Task<> {
      DesktopMiniProgramBridgePayload payload;
      *out = co_await openDesktopNativeWindow(m, payload, u, &mixins::handleMiniProgramStandardApi);
    }(&messenger, url, &opened);
    // Waits only for the call to finish; whether there is a window shows in the session lookup
    // that follows.
    waitFor([&] { return opened.has_value(); });
    auto* session = controller.sessionByUrl(url);
    bool complete = false;
    // Without a session this ends at once with complete still false, so the error branch below
    // leaves the loop before session is used.
    waitFor([&] {
      if (!session) return true;
      std::optional<QString> answer;
      controller.channel().invokeMethod(
          "evaluateJavaScript",
          engine::ChannelValue(engine::ChannelMap{{"windowId", session->windowId()}, {"source", "document.readyState"}}),
          [&](const engine::MethodReply& reply) {
            // A reply that is not a string becomes an empty one, which ends the inner wait; the
            // outer wait then asks again.
            answer = reply.value.get<QString>() ? *reply.value.get<QString>() : QString();
          });
      waitFor([&] { return answer.has_value(); }, 5000);
      // A substring test also accepts an answer that comes back with quotes around the word.
      complete = answer && answer->contains(QLatin1String("complete"));
      return complete;
    });
    state.SetIterationTime(timer.nsecsElapsed() / 1e9);
    if (!complete) {
      state.SkipWithError("the window did not load");
      break;
    }
    // The iteration's time is already set; closing is kept out of the library's CPU timer too, and
    // the next open starts with no session left.
    state.PauseTiming();
    session->close();
    waitFor([&] { return controller.sessionCount() == 0; });
    state.ResumeTiming();
  }
  // The controller was created with a pointer to this function's messenger, so it is dropped while
  // that messenger still exists.
  DesktopMiniProgramWindowController::resetInstance();
}
BENCHMARK(BM_MiniProgramWindowOpen)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The platform is chosen when the application object is built, so the default has to be set
  // before it; a value from the caller wins.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  host::mini_program::prepareMiniProgramBrowserForTests();
  QGuiApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
