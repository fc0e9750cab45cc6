// A QML view (a ListView, a GridView) alone in a window, for the scrolling benchmarks: each step moves its content
// by a fixed distance and renders the frame that shows it; past the end it starts again from the top.
#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <algorithm>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include <QtCore/QElapsedTimer>

namespace korvella::bench {

// Whether a picture of an item below `item` is still loading.
inline bool picturesLoading(const QQuickItem* item) {
  for (const QQuickItem* child : item->childItems()) {
    if (child->inherits("QQuickImageBase") && child->property("status").toInt() == 2 /* Image.Loading */) return true;
    if (picturesLoading(child)) return true;
  }
  return false;
}

class ScrolledView {
 public:
  // `source` makes the view, reading its model as the context property `modelName`; `model` outlives this. With
  // `viewName` the view scrolled is the child of that object name (a page holding its list).
  ScrolledView(const char* source, const QString& modelName, QObject* model, int width, int height, double stepBy,
               const char* viewName = nullptr)
      : height_(height), step_(stepBy) {
    engine_.rootContext()->setContextProperty(modelName, model);
    window_.resize(width, height);
    window_.show();
    QQmlComponent component(&engine_);
    component.setData(source, QUrl());
    view_.reset(qobject_cast<QQuickItem*>(component.create()));
    if (!view_) qFatal("%s", qPrintable(component.errorString()));
    view_->setParentItem(window_.contentItem());
    scrolled_ = viewName ? view_->findChild<QQuickItem*>(QString::fromLatin1(viewName)) : view_.get();
    if (!scrolled_) qFatal("no view named %s", viewName);
    QCoreApplication::processEvents();
    window_.grabWindow();
  }

  // A picture still loading when its engine goes stays in the process's picture cache tied to that engine's
  // loader, which is gone: a later view asking for the same address crashes on it.
  ~ScrolledView() {
    QElapsedTimer waited;
    waited.start();
    while (picturesLoading(view_.get()) && waited.elapsed() < 30000)
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
  }

  QQuickItem* root() const { return view_.get(); }

  void step() {
    const double top = scrolled_->property("originY").toDouble();
    const double end = top + scrolled_->property("contentHeight").toDouble() - height_;
    double y = scrolled_->property("contentY").toDouble() + step_;
    if (y > end) y = top;
    scrolled_->setProperty("contentY", y);
    QCoreApplication::processEvents();
    // Rows a view let go are deleted later, which processEvents alone never does: a running client's loop would.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    window_.grabWindow();
  }

 private:
  QQmlEngine engine_;
  QQuickWindow window_;
  int height_;
  double step_;
  std::unique_ptr<QQuickItem> view_;
  QQuickItem* scrolled_ = nullptr;
};

// "p95_ms": the 95th percentile of the frame times, when there are any.
inline void countP95(benchmark::State& state, std::vector<double>& frames) {
  if (frames.empty()) return;
  const auto at = frames.begin() + std::ptrdiff_t(double(frames.size() - 1) * 0.95);
  std::nth_element(frames.begin(), at, frames.end());
  state.counters["p95_ms"] = *at;
}

// One step per iteration of a benchmark; "p95_ms" is the 95th percentile of the steps' frame times.
inline void stepAndCountP95(benchmark::State& state, ScrolledView& view) {
  std::vector<double> frames;
  QElapsedTimer clock;
  for (auto _ : state) {
    clock.start();
    view.step();
    frames.push_back(double(clock.nsecsElapsed()) / 1e6);
  }
  countP95(state, frames);
}

}  // namespace korvella::bench
