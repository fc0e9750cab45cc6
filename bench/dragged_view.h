// A QML scene alone in a window, for the drag and tap benchmarks: a row is picked up with a real pointer press,
// each step moves the pointer by a few pixels and renders the frame that shows it, and the release drops the row.
// With `contextName` the scene reads `context` under that name.
#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <algorithm>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/scrolled_view.h"

namespace korvella::bench {

class DraggedView {
 public:
  DraggedView(const char* source, int width, int height, const QString& contextName = {},
              QObject* context = nullptr) {
    if (!contextName.isEmpty()) engine_.rootContext()->setContextProperty(contextName, context);
    window_.resize(width, height);
    window_.show();
    QQmlComponent component(&engine_);
    component.setData(source, QUrl());
    root_.reset(qobject_cast<QQuickItem*>(component.create()));
    if (!root_) qFatal("%s", qPrintable(component.errorString()));
    root_->setParentItem(window_.contentItem());
    render();
  }

  QQuickItem* root() const { return root_.get(); }

  void render() {
    QCoreApplication::processEvents();
    window_.grabWindow();
  }

  // The first visible item of that object name, once the scene shows it.
  QQuickItem* waitForItem(const QString& name) {
    QQuickItem* found = nullptr;
    (void)QTest::qWaitFor([&] { return (found = find(window_.contentItem(), name)) != nullptr; }, 10000);
    if (!found) qFatal("no item named %s", qPrintable(name));
    render();
    return found;
  }

  // Presses `x` pixels into `item` at its middle and moves past the drag threshold.
  void pickUp(QQuickItem* item, double x) {
    at_ = item->mapToScene(QPointF(x, item->height() / 2)).toPoint();
    pressY_ = at_.y();
    QTest::mousePress(&window_, Qt::LeftButton, {}, at_);
    for (int i = 0; i < 6; ++i) moveBy(4);
  }
  // How far below the press the pointer is.
  int offset() const { return at_.y() - pressY_; }
  void moveBy(int dy) {
    at_.ry() += dy;
    QTest::mouseMove(&window_, at_);
    render();
  }
  // Releases, lets the drop's deferred action run, and renders.
  void drop() {
    QTest::mouseRelease(&window_, Qt::LeftButton, {}, at_);
    QCoreApplication::processEvents();
    render();
  }

 private:
  static QQuickItem* find(QQuickItem* item, const QString& name) {
    if (item->objectName() == name && item->isVisible()) return item;
    for (QQuickItem* child : item->childItems())
      if (QQuickItem* f = find(child, name)) return f;
    return nullptr;
  }
  QQmlEngine engine_;
  QQuickWindow window_;
  std::unique_ptr<QQuickItem> root_;
  QPoint at_;
  int pressY_ = 0;
};

// The pointer held on a picked-up row goes `amplitude` pixels down and back, a few pixels a frame, one step per
// iteration; "p95_ms" is the 95th percentile of the frames.
inline void dragAndCountP95(benchmark::State& state, DraggedView& view, int amplitude) {
  std::vector<double> frames;
  QElapsedTimer clock;
  int travelled = 0, direction = 3;
  for (auto _ : state) {
    if (travelled + direction > amplitude || travelled + direction < 0) direction = -direction;
    travelled += direction;
    clock.start();
    view.moveBy(direction);
    frames.push_back(double(clock.nsecsElapsed()) / 1e6);
  }
  countP95(state, frames);
}

}  // namespace korvella::bench
