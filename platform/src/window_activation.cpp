/*
 * Restores a window according to its current state, then raises it and requests focus.
 */
#include "platform/src/window_activation.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtGui/QWindow>

#include "platform/src/work_area.h"

namespace korvella::platform {

void activateWindow(QWindow* window) {
  if (!window) return;
  const Qt::WindowStates states = window->windowStates();
  if (states & Qt::WindowMinimized) {
    // Clears only the minimised bit, so a window that was maximised before being minimised comes
    // back maximised.
    window->setWindowStates(states & ~Qt::WindowMinimized);
    window->show();
  } else if (states & Qt::WindowMaximized) {
    window->showMaximized();
  } else {
    const QRect frame = window->geometry();
    // The centre decides the screen, so a window straddling two goes to the one holding its
    // middle.
    QScreen* screen = QGuiApplication::screenAt(frame.center());
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (screen) {
      const QRect fitted = fitIntoWorkArea(frame, screen->availableGeometry());
      if (fitted != frame) window->setGeometry(fitted);
    }
    window->showNormal();
  }
  window->raise();
  window->requestActivate();
}

}  // namespace korvella::platform
