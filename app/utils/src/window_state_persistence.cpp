#include "app/utils/src/window_state_persistence.h"

#include "app/utils/src/desktop_window.h"
#include "data_access_layer/src/http/preferences.h"
#include "extensions/src/logger.h"

namespace korvella::app::utils {

namespace {

bool& maximizedFlag() {
  static bool flag = false;
  return flag;
}

dal::Preferences& preferences() { return dal::Preferences::instance(); }

}  // namespace

bool desktopWindowMaximized() { return maximizedFlag(); }
void setDesktopWindowMaximized(bool maximized) { maximizedFlag() = maximized; }

bool WindowsWindowStatePersistence::savedMaximized() {
  const auto value = preferences().get(QString::fromLatin1(kMaximizedKey));
  return value && value->is_boolean() && value->get<bool>();
}

void WindowsWindowStatePersistence::setMaximized(bool maximized) {
  preferences().set(QString::fromLatin1(kMaximizedKey), maximized);
}

std::optional<WindowRect> WindowsWindowStatePersistence::readStoredBounds(const char* key) {
  // A broken value stays where it is: the next save replaces it.
  const auto text = preferences().getString(QString::fromLatin1(key));
  if (!text) return std::nullopt;
  return placement::boundsFromText(*text);
}

void WindowsWindowStatePersistence::saveBounds(const WindowRect& logical, const WindowRect& physical) {
  preferences().setString(QString::fromLatin1(kBoundsKey),
                          placement::boundsText(placement::applyMinimumWindowSize(logical)));
  preferences().setString(QString::fromLatin1(kPhysicalBoundsKey), placement::boundsText(physical));
}

std::optional<WindowRect> WindowsWindowStatePersistence::resolveStartupBounds(double ratio,
                                                                              const DisplayList& displays) {
  const auto storedPhysical = readStoredBounds(kPhysicalBoundsKey);
  const auto storedLogical = storedPhysical ? std::nullopt : readStoredBounds(kBoundsKey);
  const auto physical = placement::resolveStartupPhysicalBounds(storedPhysical, storedLogical, ratio, displays);
  if (!physical) return std::nullopt;
  const WindowRect logical = placement::applyMinimumWindowSize(placement::logicalRectFromPhysical(*physical, ratio));
  saveBounds(logical, *physical);
  return logical;
}

QCoro::Task<std::optional<WindowRect>> WindowsWindowStatePersistence::resolveStartupBounds(DesktopWindow& window) {
  const double ratio = co_await window.devicePixelRatio();
  const DisplayList displays = co_await window.displays();
  co_return resolveStartupBounds(ratio, displays);
}

QCoro::Task<> WindowsWindowStatePersistence::saveCurrentBounds(DesktopWindow& window) {
  const double ratio = co_await window.devicePixelRatio();
  const WindowRect bounds = co_await window.getBounds();
  const DisplayList displays = co_await window.displays();
  const WindowRect physical =
      placement::normalizedPhysicalBoundsFor(placement::physicalRectFromLogical(bounds, ratio), displays);
  saveBounds(placement::logicalRectFromPhysical(physical, ratio), physical);
}

QCoro::Task<> WindowsWindowStatePersistence::saveCurrentWindowState(DesktopWindow& window) {
  const bool maximized = co_await window.isMaximized();
  setMaximized(maximized);
  // A maximised window's bounds are the display's: the last normal ones stay stored.
  if (!maximized) co_await saveCurrentBounds(window);
}

QCoro::Task<> WindowsWindowStatePersistence::ensureCurrentWindowVisible(DesktopWindow& window) {
  if (co_await window.isMaximized()) co_return;
  const double ratio = co_await window.devicePixelRatio();
  const WindowRect bounds = co_await window.getBounds();
  const DisplayList displays = co_await window.displays();
  const WindowRect current = placement::physicalRectFromLogical(bounds, ratio);
  const WindowRect physical = placement::normalizedPhysicalBoundsFor(current, displays);
  const WindowRect logical = placement::logicalRectFromPhysical(physical, ratio);
  if (physical != current) co_await window.setBounds(logical);
  saveBounds(logical, physical);
}

QCoro::Task<> setupMainDesktopWindow(DesktopWindow& window) {
  co_await window.ensureInitialized();
  const auto bounds = co_await WindowsWindowStatePersistence::resolveStartupBounds(window);
  std::optional<QSizeF> size;
  if (bounds) size = QSizeF(bounds->width(), bounds->height());
  co_await window.waitUntilReadyToShow(size, QSizeF(kMinimumWindowWidth, kMinimumWindowHeight));
  // The window controller saves the state and hides the window to the tray instead; without one the
  // close button must still close.
  if (window.hasWindowEventHandler()) co_await window.setPreventClose(true);
  setDesktopWindowMaximized(WindowsWindowStatePersistence::savedMaximized());
  if (bounds) co_await window.setBounds(*bounds);
  if (desktopWindowMaximized()) co_await window.maximize();
  co_await window.show();
}

QCoro::Task<> setupMainDesktopWindow() {
  auto* window = DesktopWindow::instance();
  if (!window) {
    log::warning("No main window to set up.");
    co_return;
  }
  // The window keeps the host's placement when its plugins cannot be reached; start-up goes on.
  try {
    co_await setupMainDesktopWindow(*window);
  } catch (const std::exception& e) {
    log::warning(std::string("Could not set up the main window: ") + e.what());
  }
}

}  // namespace korvella::app::utils
