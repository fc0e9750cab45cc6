// The floor every Qt Quick program pays: one window the size of the client's main window, for
// tools/measure_memory.sh and tools/measure_start.sh to set the client against. "--hidden" keeps the window
// hidden; "--text" shows one line of text through the QML engine instead of an empty window.
// KORVELLA_FIRST_FRAME_STAMP prints the first frame's time as the client does.
#include <QtGui/QGuiApplication>
#include <QtQml/QQmlApplicationEngine>
#include <QtQuick/QQuickWindow>

#include "host/src/first_frame_stamp.h"

int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);
  const QStringList arguments = QCoreApplication::arguments();
  if (arguments.contains(QStringLiteral("--text"))) {
    QQmlApplicationEngine engine;
    engine.loadData(R"(import QtQuick
Window {
  x: 10; y: 10; width: 1080; height: 720; title: "bare"
  Text { anchors.centerIn: parent; text: "Korvella"; font.pixelSize: 24 }
})");
    auto* window = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    if (!window) return 1;
    korvella::host::stampFirstFrame(window);
    window->show();
    return application.exec();
  }
  QQuickWindow window;
  window.setTitle(QStringLiteral("bare"));
  window.setGeometry(QRect(QPoint(10, 10), QSize(1080, 720)));
  korvella::host::stampFirstFrame(&window);
  if (!arguments.contains(QStringLiteral("--hidden"))) window.show();
  return application.exec();
}
