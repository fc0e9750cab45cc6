// Resident memory over a long scripted call: every 10 s one person leaves and a new one joins (cameras on), and
// each minute the call is minimised and, half a minute later, restored. The floating window run puts the minimised
// call's window on the top layer as the client does; the bare run plays the same script without it. Both start as
// the client does, with the call's tile on screen until the first minimise (a call is always seen before it is
// left): the first tile of a process costs some 19 MiB (its code, the live name and avatar and their user
// lookups), which the client pays whether or not a window floats. Reports the
// resident memory after the first scripted minute, at the end and the growth in between (MiB).
// KORVELLA_SOAK_SECONDS sets the scripted length (default 3600); KORVELLA_SOAK_SPEED runs the script that many
// times faster than the clock (default 1).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <memory>

#include "app/pages/video_room/views/mini_call.h"
#include "business_layer/src/providers/call/current_call.h"
#include "business_layer/src/providers/call/current_room.h"
#include "kvl_design/src/host/ui_host.h"
#include "provider/src/provider.h"

Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_VideoRoomPlugin)

namespace {

using korvella::provider::Container;

constexpr int kPeople = 6;

int envOr(const char* name, int fallback) {
  const int value = qEnvironmentVariableIntValue(name);
  return value > 0 ? value : fallback;
}

double residentMiB() {
  ::malloc_trim(0);
  QFile statm(QStringLiteral("/proc/self/statm"));
  if (!statm.open(QIODevice::ReadOnly)) return 0;
  const QList<QByteArray> fields = statm.readAll().split(' ');
  return fields.size() > 1 ? fields[1].toDouble() * double(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

korvella::bl::CallParticipant person(int n) {
  korvella::bl::CallParticipant p;
  p.id = "a" + std::to_string(n);
  p.userId = std::to_string(101 + n);
  p.name = "Person " + std::to_string(n);
  p.media.microphone = true;
  p.media.camera = true;
  return p;
}

// The call as it starts: the local person and five others.
void startCall(Container& c) {
  c.notifier(korvella::bl::currentCallSessionProvider).update([](const korvella::bl::CallSessionState&) {
    korvella::bl::CallSessionState s;
    s.roomId = "voice";
    s.localParticipantId = "a0";
    for (int i = 0; i < kPeople; ++i) s.participants.push_back(person(i));
    return s;
  });
  c.flush();
}

// The oldest remote person leaves and a new one joins.
void churn(Container& c, int next) {
  c.notifier(korvella::bl::currentCallSessionProvider).update([next](const korvella::bl::CallSessionState& old) {
    korvella::bl::CallSessionState s = old;
    if (s.participants.size() > 1) s.participants.erase(s.participants.begin() + 1);
    s.participants.push_back(person(next));
    return s;
  });
  c.flush();
}

void soak(benchmark::State& state, bool floatingWindow) {
  auto* container = new Container;
  Container::setRoot(container);
  startCall(*container);
  QQmlEngine engine;
  QQmlComponent component(&engine);
  component.setData("import QtQuick\nItem { width: 1280; height: 800 }", QUrl());
  std::unique_ptr<QQuickItem> root(qobject_cast<QQuickItem*>(component.create()));
  if (!root) qFatal("%s", qPrintable(component.errorString()));
  QQuickWindow window;
  window.resize(1280, 800);
  root->setParentItem(window.contentItem());
  window.show();
  if (!korvella::design::UiHost::instance()->installFor(root.get())) qFatal("no top layer");
  if (floatingWindow) korvella::call::miniOverlayController().init(*container);
  QQmlComponent tile(&engine);
  tile.setData("import QtQuick\nimport Korvella.VideoRoom\n"
               "VideoFrame { width: 320; height: 180; userId: \"102\"; tileId: \"a1\" }",
               QUrl());
  std::unique_ptr<QObject> sceneTile(tile.createWithInitialProperties({{"parent", QVariant::fromValue(root.get())}}));
  if (!sceneTile) qFatal("%s", qPrintable(tile.errorString()));

  const int seconds = envOr("KORVELLA_SOAK_SECONDS", 3600);
  const int speed = envOr("KORVELLA_SOAK_SPEED", 1);
  double startMiB = 0, peakMiB = 0;
  for (auto _ : state) {
    int scripted = 0, joiner = kPeople;
    QEventLoop loop;
    QTimer tick;
    // One scripted second per tick.
    tick.setInterval(std::max(1, 1000 / speed));
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
      ++scripted;
      if (scripted % 10 == 0) churn(*container, joiner++);
      auto& mini = container->notifier(korvella::bl::miniOverlayPageStateProvider);
      if (scripted % 60 == 0) mini.minimizing();
      if (scripted == 60) sceneTile.reset();
      if (scripted % 60 == 30) mini.exitMinimize();
      container->flush();
      if (scripted == 60) startMiB = residentMiB();
      if (scripted % 60 == 0) peakMiB = std::max(peakMiB, residentMiB());
      if (scripted >= seconds) loop.quit();
    });
    tick.start();
    loop.exec();
  }
  const double endMiB = residentMiB();
  state.counters["rss_after_1min_MiB"] = startMiB;
  state.counters["rss_end_MiB"] = endMiB;
  state.counters["rss_peak_MiB"] = peakMiB;
  state.counters["growth_MiB"] = endMiB - startMiB;
  korvella::call::miniOverlayController().dispose();
  korvella::design::UiHost::instance()->uninstall();
}

void BM_LongCall_Bare(benchmark::State& s) { soak(s, false); }
void BM_LongCall_FloatingWindow(benchmark::State& s) { soak(s, true); }

BENCHMARK(BM_LongCall_Bare)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_LongCall_FloatingWindow)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
