// The first frame of 100 desktop explore cards (banner, icon, highlighted name and description, members and the
// join button) beside 100 bare rectangles holding the same texts: the cost of the card over plain items.
#include <benchmark/benchmark.h>

#include <QtGui/QImage>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <memory>

Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_PowerFormPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_ImPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_Home_SearchPlugin)

namespace {

const char* kCards = R"(
import QtQuick
import Korvella.Home.Search
Flow {
  width: 1920
  spacing: 24
  Repeater {
    model: 100
    DesktopCommunityExploreCard {
      required property int index
      width: 400; height: 300
      communityId: "c" + index
      name: "Reading people " + index
      richName: "Reading <font color=\"#5865F2\">people</font> " + index
      richDescription: "A community of <font color=\"#5865F2\">people</font> who read together"
      members: "1,234 Members"
      joined: index % 5 === 0
    }
  }
}
)";

const char* kBare = R"(
import QtQuick
Flow {
  width: 1920
  spacing: 24
  Repeater {
    model: 100
    Rectangle {
      required property int index
      width: 400; height: 300; radius: 12; color: "white"; border.color: "#e4e7e5"
      Rectangle { width: 400; height: 120; color: "#dde3f0" }
      Text { x: 16; y: 150; text: "Reading people " + index; font.pixelSize: 16 }
      Text { x: 16; y: 180; text: "A community of people who read together"; font.pixelSize: 13 }
      Text { x: 16; y: 260; text: "1,234 Members"; font.pixelSize: 12 }
    }
  }
}
)";

// The timed part of a round apart (a profiler can collect it alone).
[[gnu::noinline]] QImage timedFrame(QQmlComponent& component, QQuickWindow& window, std::unique_ptr<QObject>& root) {
  root.reset(component.create());
  if (!root) qFatal("%s", qPrintable(component.errorString()));
  qobject_cast<QQuickItem*>(root.get())->setParentItem(window.contentItem());
  return window.grabWindow();
}

void runFirstFrame(benchmark::State& state, const char* scene) {
  QQmlEngine engine;
  QQuickWindow window;
  window.resize(1920, 1080);
  window.show();
  QQmlComponent component(&engine);
  component.setData(QByteArray(scene), QUrl());
  if (component.isError()) qFatal("%s", qPrintable(component.errorString()));
  for (auto _ : state) {
    std::unique_ptr<QObject> root;
    const QImage frame = timedFrame(component, window, root);
    benchmark::DoNotOptimize(frame.constBits());
    // No part of a first frame: deleting the items, and the renderer dropping their nodes at its next frame.
    // Left in the loop, each round's frame also paid for the previous round's teardown.
    state.PauseTiming();
    root.reset();
    benchmark::DoNotOptimize(window.grabWindow().constBits());
    state.ResumeTiming();
  }
}

void BM_FirstFrame100_BareRectangles(benchmark::State& state) { runFirstFrame(state, kBare); }
void BM_FirstFrame100_ExploreCards(benchmark::State& state) { runFirstFrame(state, kCards); }

// A fixed count of iterations when asked (KVL_BENCH_ITERATIONS), for runs under a profiler.
benchmark::internal::Benchmark* counted(benchmark::internal::Benchmark* b) {
  const int n = qEnvironmentVariableIntValue("KVL_BENCH_ITERATIONS");
  return n > 0 ? b->Iterations(n) : b;
}

BENCHMARK(BM_FirstFrame100_BareRectangles)->Unit(benchmark::kMillisecond)->Apply([](auto* b) { counted(b); });
BENCHMARK(BM_FirstFrame100_ExploreCards)->Unit(benchmark::kMillisecond)->Apply([](auto* b) { counted(b); });

}  // namespace
