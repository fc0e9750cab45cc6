// Saving the window state for 1,000 move events (the window asked for its bounds, maximised state and displays
// over the plugin channel each time) beside 1,000 bare preference writes of the same maps.
#include <benchmark/benchmark.h>

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <QtQuick/QQuickWindow>

#include <memory>

#include "app/utils/src/desktop_window.h"
#include "app/utils/src/desktop_window_controller.h"
#include "app/utils/src/window_placement.h"
#include "app/utils/src/window_state_persistence.h"
#include "data_access_layer/src/http/preferences.h"
#include "engine/src/view_controller.h"
#include "plugins/src/plugins.h"
#include "tools/testing/await.h"

namespace {

using namespace korvella::app::utils;
using korvella::dal::Preferences;

// One benchmark iteration covers all 1,000 moves, so a reported time of 250 ms means 250 µs for
// each save.
constexpr int kMoves = 1000;

// Members are destroyed in reverse order: the engine goes first, while the window it was given a
// pointer to still exists, and the temporary folder goes last.
struct Host {
  Host() {
    Preferences::loadFrom(dir.filePath("preferences.json"));
    korvella::engine::EngineProject project;
    project.appLibraryPath = dir.filePath("no-app.so");
    engine = std::make_unique<korvella::engine::ViewController>(1080, 720, project, &window);
    korvella::plugins::registerWindowManagerPlugin(engine->registrarForPlugin("WindowManagerPlugin"));
    korvella::plugins::registerScreenInfoPlugin(engine->registrarForPlugin("ScreenInfoPlugin"));
    DesktopWindow::install(engine->messenger());
    // The size matches the 1000 by 700 rectangle of the bare writes, and the moves change only the
    // position.
    window.setGeometry(100, 100, 1000, 700);
    window.setVisible(true);
  }
  ~Host() { DesktopWindow::uninstall(); }
  QTemporaryDir dir;
  QQuickWindow window;
  std::unique_ptr<korvella::engine::ViewController> engine;
};

// Made by main after the application, gone before it.
Host* gHost = nullptr;
Host& host() { return *gHost; }

QCoro::Task<> moveAndSave(DesktopWindow& window, QQuickWindow& w) {
  for (int i = 0; i < kMoves; ++i) {
    // Consecutive moves differ in position: i = 250 gives (150, 150) and i = 251 gives (151, 151).
    // The pattern repeats every 200 moves.
    w.setPosition(100 + i % 200, 100 + i % 100);
    // Awaiting here keeps the saves strictly one after another, so no two overlap and the next
    // move waits for the last save.
    co_await WindowsWindowStatePersistence::saveCurrentWindowState(window);
  }
}

void BM_SaveStateFor1000Moves(benchmark::State& state) {
  Host& h = host();
  for (auto _ : state) korvella::testing::await(moveAndSave(*DesktopWindow::instance(), h.window));
}
BENCHMARK(BM_SaveStateFor1000Moves)->Unit(benchmark::kMillisecond);

void BM_Bare1000PreferenceWrites(benchmark::State& state) {
  host();
  auto& prefs = Preferences::instance();
  for (auto _ : state)
    for (int i = 0; i < kMoves; ++i) {
      // Same position arithmetic as moveAndSave, so the stored text changes from write to write in
      // the same way.
      const auto logical = WindowRect::fromSize(100 + i % 200, 100 + i % 100, 1000, 700);
      prefs.set(QString::fromLatin1(WindowsWindowStatePersistence::kMaximizedKey), false);
      prefs.setString(QString::fromLatin1(WindowsWindowStatePersistence::kBoundsKey), placement::boundsText(logical));
      prefs.setString(QString::fromLatin1(WindowsWindowStatePersistence::kPhysicalBoundsKey),
                      placement::boundsText(logical));
    }
}
BENCHMARK(BM_Bare1000PreferenceWrites)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Qt picks its platform plugin while the application object is constructed, so this must come
  // first. A value already set in the environment wins.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  Host h;
  gHost = &h;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
