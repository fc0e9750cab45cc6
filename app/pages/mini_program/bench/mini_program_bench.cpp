// Mini-program bridge costs on the real host window manager and browser engine in this process: a page request
// answered back into the page against a bare script evaluation in the same window, and the time from the open
// call to the page's first answered request with three windows open against one.
#include <benchmark/benchmark.h>

#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>

#include <functional>

#include "app/mixins/mini_program_mixin.h"
#include "app/pages/mini_program/desktop_mini_program_window.h"
#include "host/src/mini_program/mini_program_channels.h"
#include "host/src/mini_program/window_manager.h"
#include "tools/fake_service/routes_mini_programs.h"

using namespace korvella;
using namespace korvella::mini_program;

namespace {

// The event loop until `done` holds; polls every millisecond rather than QTest's ten.
bool waitFor(const std::function<bool()>& done, int timeoutMs = 30000) {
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

struct Rig {
  engine::Messenger messenger;
  engine::MethodChannel restyle{&messenger, "korvella/desktop_mini_program_window", engine::Messenger::Side::host};
  engine::MethodChannel native{&messenger, kNativeWindowChannel, engine::Messenger::Side::host};
  host::mini_program::MiniProgramChannels channels{&restyle, &native};
  fake::FakeService service;
  int repliesAnswered = 0;  // reply scripts the host has run in a page

  Rig() {
    service.start();
    fake::installMiniProgramPages(service);
    desktopMiniProgramHooks().browserAvailable = [] { return std::pair<bool, QString>(true, QString()); };
    // Counts each reply script once the host has answered it, and passes every call on unchanged.
    auto* manager = channels.manager();
    native.setMethodCallHandler([this, manager](const engine::MethodCall& call,
                                                std::unique_ptr<engine::MethodResult> result) {
      const auto* source = call.arguments[QStringLiteral("source")].get<QString>();
      if (call.method == QLatin1String("evaluateJavaScript") && source && source->startsWith("window.__kvl_resolve")) {
        auto shared = std::shared_ptr<engine::MethodResult>(std::move(result));
        manager->dispatchCall(call, std::make_unique<engine::MethodResult>([this, shared](engine::MethodReply reply) {
                                ++repliesAnswered;
                                if (reply.kind == engine::MethodReply::Kind::success)
                                  shared->success(reply.value);
                                else
                                  shared->error(reply.code, reply.message);
                              }));
        return;
      }
      manager->dispatchCall(call, std::move(result));
    });
  }
  ~Rig() {
    native.setMethodCallHandler({});
    DesktopMiniProgramWindowController::resetInstance();
  }
  DesktopMiniProgramWindowController& controller() { return DesktopMiniProgramWindowController::instance(&messenger); }
  QString url(const QString& path) const { return service.httpUrl().toString() + path; }

  DesktopMiniProgramWindowSession* open(const QString& url) {
    std::optional<bool> opened;
    [](Rig* rig, QString u, std::optional<bool>* out) -> QCoro::Task<> {
      DesktopMiniProgramBridgePayload payload;
      *out = co_await openDesktopNativeWindow(&rig->messenger, payload, u, &mixins::handleMiniProgramStandardApi);
    }(this, url, &opened);
    waitFor([&] { return opened.has_value(); });
    return opened.value_or(false) ? controller().sessionByUrl(url) : nullptr;
  }
  // Evaluates `source` in the window and waits for the host's answer.
  QString evaluate(DesktopMiniProgramWindowSession* session, const QString& source) {
    std::optional<QString> answer;
    controller().channel().invokeMethod(
        "evaluateJavaScript",
        engine::ChannelValue(engine::ChannelMap{{"windowId", session->windowId()}, {"source", source}}),
        [&](const engine::MethodReply& reply) {
          answer = reply.value.get<QString>() ? *reply.value.get<QString>() : QString();
        });
    waitFor([&] { return answer.has_value(); });
    return answer.value_or(QString());
  }
  void closeAll() {
    std::vector<DesktopMiniProgramWindowSession*> open;
    for (const QString& u : urls) open.push_back(controller().sessionByUrl(u));
    for (auto* s : open)
      if (s) s->close();
    waitFor([&] { return controller().sessionCount() == 0; });
    urls.clear();
  }
  std::vector<QString> urls;
};

const char* kChain =
    "window.__chain = function () { kvl.call('getUserId').then(function () { window.__chain(); }); }; "
    "window.__chain(); true";

void BM_BridgeRoundTrip(benchmark::State& state) {
  Rig rig;
  const QString url = rig.url("/mini-programs/probe?bench=1");
  rig.urls.push_back(url);
  auto* session = rig.open(url);
  if (!session || !waitFor([&] { return rig.evaluate(session, "!!window.kvl") == "true"; })) {
    state.SkipWithError("no window");
    return;
  }
  // The page asks again as soon as it has its answer: each answered reply is one full round trip.
  rig.evaluate(session, kChain);
  waitFor([&] { return rig.repliesAnswered > 3; });
  for (auto _ : state) {
    const int before = rig.repliesAnswered;
    waitFor([&] { return rig.repliesAnswered > before; });
  }
  rig.evaluate(session, "window.__chain = function () {}; true");
  rig.closeAll();
}
BENCHMARK(BM_BridgeRoundTrip)->Iterations(300)->Unit(benchmark::kMillisecond);

// The bare baseline: one script evaluated in the same kind of window and its answer back.
void BM_BareScriptRoundTrip(benchmark::State& state) {
  Rig rig;
  const QString url = rig.url("/mini-programs/probe?bench=2");
  rig.urls.push_back(url);
  auto* session = rig.open(url);
  if (!session) {
    state.SkipWithError("no window");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(rig.evaluate(session, "1"));
  rig.closeAll();
}
BENCHMARK(BM_BareScriptRoundTrip)->Iterations(300)->Unit(benchmark::kMillisecond);

// From the open call to the demo page's first answered request ("init"), with 0 or 2 other windows open.
void BM_OpenToFirstBridgeReply(benchmark::State& state) {
  Rig rig;
  for (int i = 0; i < state.range(0); ++i) {
    const QString url = rig.url(QStringLiteral("/mini-programs/probe?background=%1").arg(i));
    rig.urls.push_back(url);
    rig.open(url);
  }
  int serial = 0;
  for (auto _ : state) {
    const QString url = rig.url(QStringLiteral("/mini-programs/forecast?run=%1").arg(++serial));
    QElapsedTimer timer;
    timer.start();
    const int before = rig.repliesAnswered;
    rig.open(url);
    waitFor([&] { return rig.repliesAnswered > before; });
    state.SetIterationTime(timer.nsecsElapsed() / 1e9);
    state.PauseTiming();
    if (auto* s = rig.controller().sessionByUrl(url)) s->close();
    waitFor([&] { return rig.controller().sessionByUrl(url) == nullptr; });
    state.ResumeTiming();
  }
  rig.closeAll();
}
BENCHMARK(BM_OpenToFirstBridgeReply)->Arg(0)->Arg(2)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  host::mini_program::prepareMiniProgramBrowserForTests();
  QGuiApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
