// The first frame of a scene: each iteration makes it, puts it in the window and draws one frame.
#pragma once

#include <benchmark/benchmark.h>

#include <QtQml/QQmlComponent>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <memory>

namespace korvella::bench {

inline void timeFirstFrames(benchmark::State& state, QQmlComponent& component, QQuickWindow& window) {
  for (auto _ : state) {
    std::unique_ptr<QObject> root(component.create());
    auto* content = qobject_cast<QQuickItem*>(root.get());
    content->setParentItem(window.contentItem());
    benchmark::DoNotOptimize(window.grabWindow());
    content->setParentItem(nullptr);
  }
}

}  // namespace korvella::bench
