// The main window's remembered place, size and maximised state in the preferences store, read back against
// the displays connected now; and the start-up set-up of the window from it.
#pragma once

#include <optional>

#include <qcoro/qcorotask.h>

#include "app/utils/src/window_placement.h"

namespace korvella::app::utils {

class DesktopWindow;

class WindowsWindowStatePersistence {
 public:
  static inline const char* kPhysicalBoundsKey = "windows_window_physical_bounds";
  static inline const char* kBoundsKey = "windows_window_bounds";
  static inline const char* kMaximizedKey = "windows_window_maximized";

  // The stored maximised flag; false when absent.
  static bool savedMaximized();
  // The logical rectangle to open the window at (both forms stored back, normalised), or none: then the
  // window keeps its default placement and nothing is written.
  static QCoro::Task<std::optional<WindowRect>> resolveStartupBounds(DesktopWindow& window);
  // The same for a known ratio and display list.
  static std::optional<WindowRect> resolveStartupBounds(double ratio, const DisplayList& displays);

  // Stores the maximised flag and, when the window is not maximised, its bounds normalised onto a display.
  static QCoro::Task<> saveCurrentWindowState(DesktopWindow& window);
  static void setMaximized(bool maximized);
  // For a window that is not maximised: moves it back onto a display when it left them, and stores that.
  static QCoro::Task<> ensureCurrentWindowVisible(DesktopWindow& window);

  // Writes both bound keys, the logical one after the minimum size.
  static void saveBounds(const WindowRect& logical, const WindowRect& physical);
  // A stored rectangle; absent unless it is JSON text of an object with four numeric members.
  static std::optional<WindowRect> readStoredBounds(const char* key);

 private:
  static QCoro::Task<> saveCurrentBounds(DesktopWindow& window);
};

// The process-wide maximised flag: set at start-up from the stored one, kept current by the window
// controller, read when the window is shown again from the tray.
bool desktopWindowMaximized();
void setDesktopWindowMaximized(bool maximized);

// Prepares the hidden main window from the stored state and shows it; runs once, before the screen tree.
QCoro::Task<> setupMainDesktopWindow();
QCoro::Task<> setupMainDesktopWindow(DesktopWindow& window);

}  // namespace korvella::app::utils
