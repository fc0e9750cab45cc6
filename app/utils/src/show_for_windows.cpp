/*
 * Shows and activates the main window in awaited steps, each finished before the next starts, and
 * logs any standard exception instead of passing it on.
 */
#include "app/utils/src/show_for_windows.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QWindow>

#include <exception>
#include <string>

#include "app/utils/src/desktop_window.h"
#include "app/utils/src/window_state_persistence.h"
#include "extensions/src/logger.h"

namespace korvella::app::utils {

QCoro::Task<> showForWindows() {
  DesktopWindow* window = DesktopWindow::instance();
  if (!window) co_return;
  try {
    co_await window->show();
    co_await WindowsWindowStatePersistence::ensureCurrentWindowVisible(*window);
    // Runs after the window is shown, since hidden windows are skipped; only the first visible one
    // is activated.
    for (QWindow* w : QGuiApplication::topLevelWindows())
      if (w->isVisible()) {
        w->requestActivate();
        break;
      }
    const bool maximized = desktopWindowMaximized();
    log::info(std::string("windows maximized: ") + (maximized ? "true" : "false"));
    if (maximized) {
      // The remembered state and the window's actual state may differ, so the window is asked
      // first and maximised only if it is not already.
      const bool now = co_await window->isMaximized();
      log::info(std::string("window isMaximized: ") + (now ? "true" : "false"));
      if (!now) co_await window->maximize();
    }
  } catch (const std::exception& e) {
    log::warning(std::string("could not show the window: ") + e.what());
  }
}

bool windowFocused() { return QGuiApplication::focusWindow() != nullptr; }

}  // namespace korvella::app::utils
