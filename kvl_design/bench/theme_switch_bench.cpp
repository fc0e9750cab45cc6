// One frame of a light-dark switch over 1,000 items bound to a token, beside the same frame over 1,000 items
// with fixed colours: once untouched (render only), once recoloured through a plain colour property that the
// frame sets directly (the cheapest way a fixed-colour screen could follow a switch).
#include <benchmark/benchmark.h>

#include <QtCore/QVariantAnimation>
#include <QtGui/QGuiApplication>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <memory>

#include "kvl_design/src/theme/theme.h"

Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)

namespace {

using korvella::design::ThemeSwitcher;

const char* kScene = R"(
import QtQuick
import Korvella.Design
Item {
  width: 400; height: 250
  property color plain: "#121212"
  Repeater {
    model: 1000
    Rectangle {
      required property int index
      x: (index % 50) * 8; y: Math.floor(index / 50) * 12
      width: 6; height: 10
      color: %1
    }
  }
}
)";

struct Scene {
  QQmlEngine engine;
  std::unique_ptr<QQuickWindow> window = std::make_unique<QQuickWindow>();
  std::unique_ptr<QQuickItem> root;

  explicit Scene(const char* colour) {
    QQmlComponent component(&engine);
    component.setData(QString::fromUtf8(kScene).arg(QLatin1String(colour)).toUtf8(), QUrl());
    root.reset(qobject_cast<QQuickItem*>(component.create()));
    if (!root) qFatal("%s", qPrintable(component.errorString()));
    root->setParentItem(window->contentItem());
    window->resize(400, 250);
    window->show();
    window->grabWindow();
  }
};

// Each iteration moves the switch to another frame (light -> dark at 10 % steps) and renders it.
void runSwitchFrames(benchmark::State& state, const char* colour, bool setPlain = false) {
  Scene scene(colour);
  auto* switcher = ThemeSwitcher::instance();
  auto* animation = switcher->findChild<QVariantAnimation*>(QStringLiteral("themeSwitchAnimation"));
  switcher->setMode(ThemeSwitcher::Mode::Dark);
  animation->pause();
  int frame = 0;
  for (auto _ : state) {
    frame = frame % 9 + 1;
    animation->setCurrentTime(frame * 20);
    if (setPlain) scene.root->setProperty("plain", switcher->tokens().colors().text01());
    benchmark::DoNotOptimize(scene.window->grabWindow());
  }
  const QColor shown = scene.root->childItems().at(0)->property("color").value<QColor>();
  state.counters["red"] = shown.red();  // 0x12 for fixed colours, between 0x12 and 0xFA while switching
  animation->stop();
  switcher->setMode(ThemeSwitcher::Mode::Light);
  switcher->findChild<QVariantAnimation*>(QStringLiteral("themeSwitchAnimation"))->setCurrentTime(200);
}

void BM_ThemeSwitchFrame_FixedColours(benchmark::State& state) { runSwitchFrames(state, "\"#121212\""); }
void BM_ThemeSwitchFrame_FixedColoursRecoloured(benchmark::State& state) {
  runSwitchFrames(state, "parent.plain", true);
}
void BM_ThemeSwitchFrame_TokenBound(benchmark::State& state) { runSwitchFrames(state, "Theme.tokens.colors.text01"); }

BENCHMARK(BM_ThemeSwitchFrame_FixedColours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThemeSwitchFrame_FixedColoursRecoloured)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThemeSwitchFrame_TokenBound)->Unit(benchmark::kMillisecond);

}  // namespace
