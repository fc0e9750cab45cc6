// Forty own-mute countdowns on screen through ten seconds of the shared tick, beside one bare 1 Hz timer
// writing the same forty texts into plain Text items.
#include <benchmark/benchmark.h>

#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <memory>
#include <vector>

#include "app/utils/opening/opening_dialogs.h"
#include "business_layer/src/utils/text_utils.h"

// The modules are linked in statically, so their plugins have to be imported by name before the
// QML text in Screen can resolve `import Korvella.Opening`.
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_OpeningPlugin)

namespace {

using korvella::opening::MuteCountdown;
using korvella::opening::SecondTick;

constexpr int kShown = 40;
constexpr int kSeconds = 10;

// The hand-driven clock of both benchmarks. It starts at the same instant, in seconds, that the
// `until` expression below uses in milliseconds.
QDateTime gNow = QDateTime::fromSecsSinceEpoch(1800000000, Qt::UTC);

// A window showing forty of `item` in a column.
struct Screen {
  explicit Screen(QQmlEngine& engine, const QByteArray& item) {
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport Korvella.Opening\nColumn { Repeater { model: " +
                          QByteArray::number(kShown) + "; " + item + " } }",
                      QUrl());
    root.reset(qobject_cast<QQuickItem*>(component.create()));
    if (!root) qFatal("%s", qPrintable(component.errorString()));
    root->setParentItem(window.contentItem());
    window.resize(400, 900);
    window.show();
    // The Repeater is itself a child item of the Column, so the children are filtered by class to
    // keep the texts alone.
    for (QQuickItem* child : root->childItems())
      if (child->inherits("QQuickText")) texts.push_back(child);
  }
  QQuickWindow window;
  // Declared after the window and so destroyed before it. setParentItem() sets the visual parent
  // only; ownership stays with this pointer.
  std::unique_ptr<QQuickItem> root;
  std::vector<QQuickItem*> texts;
};

void BM_FortyMuteCountdownsTenSeconds(benchmark::State& state) {
  QQmlEngine engine;
  // Set before the screen is built, so the countdowns start from gNow and not from the real time.
  MuteCountdown::clock() = [] { return gNow; };
  // Each ends in its own hour, so none runs out while timed.
  Screen screen(engine, "CommunityUserMuteCountdown { required property int index; "
                        "until: new Date(1800000000000 + (index + 1) * 3600 * 1000) }");
  if (int(screen.texts.size()) != kShown || !SecondTick::instance().running()) qFatal("countdowns not running");
  const QDateTime start = gNow;
  for (auto _ : state) {
    // Rewinding makes each pass do the same work: the first item goes from 3600 seconds left down
    // to 3590.
    gNow = start;
    for (int s = 0; s < kSeconds; ++s) {
      gNow = gNow.addSecs(1);
      SecondTick::instance().fire();
      QCoreApplication::processEvents();
    }
  }
  gNow = start;
}
BENCHMARK(BM_FortyMuteCountdownsTenSeconds)->Unit(benchmark::kMicrosecond);

void BM_BareTimerFortyTextsTenSeconds(benchmark::State& state) {
  QQmlEngine engine;
  Screen screen(engine, "Text {}");
  const QDateTime start = gNow;
  QTimer timer;
  timer.setInterval(1000);
  // Item i counts down to start plus i + 1 hours, as in the benchmark above, so after the first
  // step item 0 formats 3599 seconds.
  auto update = [&] {
    for (int i = 0; i < kShown; ++i)
      screen.texts[std::size_t(i)]->setProperty(
          "text", korvella::bl::formatHhMmSs(std::chrono::seconds(gNow.secsTo(start.addSecs((i + 1) * 3600)))));
  };
  QObject::connect(&timer, &QTimer::timeout, update);
  for (auto _ : state) {
    gNow = start;
    for (int s = 0; s < kSeconds; ++s) {
      gNow = gNow.addSecs(1);
      update();  // the timeout's work, stepped by hand as the shared tick is
      QCoreApplication::processEvents();
    }
  }
  gNow = start;
}
BENCHMARK(BM_BareTimerFortyTextsTenSeconds)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // Must come before the application object, which picks its platform plugin while being
  // constructed. A value already set in the environment wins.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
