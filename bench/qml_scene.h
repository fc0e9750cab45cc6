// A window for the first-frame benchmarks: each run loads a QML component from source into it, and one frame is
// rendered by grabbing the window. The engine and window live as long as the scene.
#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QUrl>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <memory>

namespace korvella::bench {

struct QmlScene {
  QQmlEngine engine;
  QQuickWindow window;
  std::unique_ptr<QQuickItem> root;
  QmlScene(int width, int height) {
    window.resize(width, height);
    window.show();
  }
  // Replaces the loaded item; a component that does not build ends the program with its errors.
  void load(const char* source) {
    QQmlComponent component(&engine);
    component.setData(source, QUrl());
    root.reset(qobject_cast<QQuickItem*>(component.create()));
    if (!root) qFatal("%s", qPrintable(component.errorString()));
    root->setParentItem(window.contentItem());
  }
  void frame() {
    QCoreApplication::processEvents();
    window.grabWindow();
  }
};

}  // namespace korvella::bench
