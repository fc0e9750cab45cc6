// The wizard's step change (the template step to the size step: the dialog's height from 590 to 404 and the pager
// sliding over 250 ms) beside a bare 480-wide rectangle animating the same height in the same window. Each run
// reports the 95th percentile of the frame intervals while the animation runs ("p95_frame_ms"); under Xvfb, pass
// -platform xcb.
#include <benchmark/benchmark.h>

#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QTimer>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <algorithm>
#include <memory>
#include <vector>

Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_PowerFormPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_JoinExistingCommunityPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_CreateCommunityPlugin)

namespace {

const char* kWizard = R"(
import QtQuick
import Korvella.CreateCommunity
Item {
  width: 520; height: 760
  CreateCommunityWizardDialog { id: d }
  function forward() { d.wizard.selectTemplate(1) }
  function backward() { d.wizard.back() }
  function atRest() { return d.height === d.wizard.stepHeight && d.pager.x === -d.wizard.pageIndex * 480 }
}
)";

const char* kBare = R"(
import QtQuick
Item {
  width: 520; height: 760
  Rectangle {
    id: r
    width: 480; height: 590; radius: 16; color: "white"
    property int target: 590
    Behavior on height { NumberAnimation { duration: 250; easing.type: Easing.InOutQuad } }
  }
  function forward() { r.target = 404; r.height = 404 }
  function backward() { r.target = 590; r.height = 590 }
  function atRest() { return r.height === r.target }
}
)";

bool call(QQuickItem* root, const char* name) {
  QVariant v;
  QMetaObject::invokeMethod(root, name, Q_RETURN_ARG(QVariant, v));
  return v.toBool();
}

struct Scene {
  QQmlEngine engine;
  QQuickWindow window;
  std::unique_ptr<QQuickItem> root;
  explicit Scene(const char* qml) {
    window.resize(520, 760);
    QQmlComponent component(&engine);
    component.setData(qml, QUrl());
    root.reset(qobject_cast<QQuickItem*>(component.create()));
    if (!root) qFatal("%s", qPrintable(component.errorString()));
    root->setParentItem(window.contentItem());
    window.show();
    settle();
  }
  // Until the animation has ended and one more frame is out.
  void settle() {
    QElapsedTimer limit;
    limit.start();
    while (!call(root.get(), "atRest") && limit.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QEventLoop loop;
    QObject::connect(&window, &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit);
    QTimer::singleShot(500, &loop, &QEventLoop::quit);
    window.contentItem()->update();
    loop.exec();
  }
  // The frame intervals from the step's start to its rest, in milliseconds.
  std::vector<double> step(const char* direction) {
    std::vector<double> intervals;
    QElapsedTimer clock;
    qint64 last = -1;
    const auto conn = QObject::connect(&window, &QQuickWindow::frameSwapped, [&] {
      const qint64 now = clock.nsecsElapsed();
      if (last >= 0) intervals.push_back(double(now - last) / 1e6);
      last = now;
    });
    clock.start();
    last = 0;
    call(root.get(), direction);
    settle();
    QObject::disconnect(conn);
    return intervals;
  }
};

double p95(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, size_t(double(values.size()) * 0.95))];
}

void runStep(benchmark::State& state, const char* qml) {
  Scene scene(qml);
  // One warm change: the size step's page is made on the first one only.
  scene.step("forward");
  scene.step("backward");
  std::vector<double> all;
  for (auto _ : state) {
    const std::vector<double> intervals = scene.step("forward");
    all.insert(all.end(), intervals.begin(), intervals.end());
    state.PauseTiming();
    scene.step("backward");
    state.ResumeTiming();
  }
  state.counters["p95_frame_ms"] = p95(std::move(all));
}

void BM_StepChange_BareRectangle(benchmark::State& state) { runStep(state, kBare); }
void BM_StepChange_Wizard(benchmark::State& state) { runStep(state, kWizard); }

BENCHMARK(BM_StepChange_BareRectangle)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_StepChange_Wizard)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
