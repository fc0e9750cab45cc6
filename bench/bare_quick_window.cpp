// The floor every Qt Quick program pays: one empty window the size of the client's main window, for
// tools/measure_memory.sh to set the client's resident memory against. "--hidden" keeps the window hidden.
#include <QtGui/QGuiApplication>
#include <QtQuick/QQuickWindow>

int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);
  QQuickWindow window;
  window.setTitle(QStringLiteral("bare"));
  window.setGeometry(QRect(QPoint(10, 10), QSize(1080, 720)));
  if (!QCoreApplication::arguments().contains(QStringLiteral("--hidden"))) window.show();
  return application.exec();
}
