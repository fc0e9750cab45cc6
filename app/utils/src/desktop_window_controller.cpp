#include "app/utils/src/desktop_window_controller.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>
#include <QtCore/QTimer>

#include <cstdio>
#include <exception>
#include <string>

#include <unistd.h>

#include "app/utils/src/desktop_tray.h"
#include "app/utils/src/desktop_window.h"
#include "app/utils/src/show_for_windows.h"
#include "app/utils/src/window_state_persistence.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "extensions/src/logger.h"

namespace korvella::app::utils {

namespace {

std::function<QCoro::Task<>()>& defaultStoreCloser() {
  static std::function<QCoro::Task<>()> closer;
  return closer;
}

// Handlers that nobody awaits end here: the next event saves again.
QCoro::Task<> logged(QCoro::Task<> task, const char* what) {
  try {
    co_await std::move(task);
  } catch (const std::exception& e) {
    log::warning(std::string(what) + ": " + e.what());
  }
}

QCoro::Task<> closing(std::function<QCoro::Task<>()> close, std::shared_ptr<bool> done,
                      std::shared_ptr<QEventLoop> loop) {
  try {
    co_await close();
  } catch (const std::exception& e) {
    log::warning(std::string("closing the stores before quitting: ") + e.what());
  }
  *done = true;
  loop->quit();
}

}  // namespace

void forceQuit() {
  std::fflush(nullptr);
  ::_exit(0);
}

WindowsDesktopWindowController::WindowsDesktopWindowController() : WindowsDesktopWindowController(Options{}) {}

WindowsDesktopWindowController::WindowsDesktopWindowController(Options options) : options_(std::move(options)) {
  if (!options_.window) options_.window = DesktopWindow::instance();
  if (!options_.tray) options_.tray = DesktopTray::instance();
  if (!options_.closeStores) options_.closeStores = defaultStoreCloser();
  if (!options_.normalExit) options_.normalExit = [] { QCoreApplication::exit(0); };
}

WindowsDesktopWindowController::~WindowsDesktopWindowController() {
  *alive_ = false;
  dispose();
}

void WindowsDesktopWindowController::setDefaultStoreCloser(std::function<QCoro::Task<>()> closer) {
  defaultStoreCloser() = std::move(closer);
}

QCoro::Task<> WindowsDesktopWindowController::initialize() {
  auto alive = alive_;
  if (options_.window) {
    options_.window->setWindowEventHandler([this](const QString& name) { onWindowEvent(name); });
    listening_ = true;
    // The start-up may have run before the controller listened: from now on closing is ours to handle.
    co_await options_.window->setPreventClose(true);
  }
  if (!*alive || !options_.tray) co_return;
  DesktopTray& tray = *options_.tray;
  co_await tray.setIcon(QString::fromLatin1(kTrayIcon));
  co_await tray.setToolTip(QString::fromLatin1("Korvella"));
  std::vector<TrayMenuItem> menu(2);
  menu[0].id = kShowItemId;
  menu[0].key = QString::fromLatin1("show");
  menu[0].label = l10n::tr().trayVisibility();
  menu[1].id = kExitItemId;
  menu[1].key = QString::fromLatin1("exit");
  menu[1].label = l10n::tr().quit();
  co_await tray.setContextMenu(std::move(menu));
  if (!*alive) co_return;
  tray.setEventHandler([this](const QString& name, std::optional<int> id) { onTrayEvent(name, id); });
  listening_ = true;
}

void WindowsDesktopWindowController::dispose() {
  if (!listening_) return;
  listening_ = false;
  if (options_.window) options_.window->setWindowEventHandler({});
  if (options_.tray) options_.tray->setEventHandler({});
}

void WindowsDesktopWindowController::onWindowEvent(const QString& eventName) {
  if (eventName == QLatin1String("close")) {
    logged(onWindowClose(), "closing the window");
  } else if (eventName == QLatin1String("maximize") || eventName == QLatin1String("unmaximize")) {
    const bool maximized = eventName == QLatin1String("maximize");
    setDesktopWindowMaximized(maximized);
    WindowsWindowStatePersistence::setMaximized(maximized);
  } else if (eventName == QLatin1String("moved") || eventName == QLatin1String("resized")) {
    logged(saveState(), "saving the window state");
  } else if (eventName == QLatin1String("restore")) {
    logged(onWindowRestore(), "bringing the window back");
  }
}

QCoro::Task<> WindowsDesktopWindowController::saveState() {
  if (options_.window) co_await WindowsWindowStatePersistence::saveCurrentWindowState(*options_.window);
}

QCoro::Task<> WindowsDesktopWindowController::onWindowClose() {
  if (!options_.window) co_return;
  DesktopWindow& window = *options_.window;
  co_await WindowsWindowStatePersistence::saveCurrentWindowState(window);
  // With no panel to show the tray, nothing could bring a hidden window back or quit the process, and a
  // minimised one would leave no way to quit either: closing quits, as the tray's "Quit" does.
  bool trayShown = false;
  if (options_.tray) {
    try {
      trayShown = co_await options_.tray->isAvailable();
    } catch (const std::exception&) {
    }
  }
  if (trayShown)
    co_await window.hide();
  else
    co_await exitAppForWindows();
}

QCoro::Task<> WindowsDesktopWindowController::onWindowRestore() {
  if (restoreChecking_ || !options_.window) co_return;
  restoreChecking_ = true;
  auto alive = alive_;
  try {
    co_await WindowsWindowStatePersistence::ensureCurrentWindowVisible(*options_.window);
  } catch (...) {
    if (*alive) restoreChecking_ = false;
    throw;
  }
  if (*alive) restoreChecking_ = false;
}

QCoro::Task<> WindowsDesktopWindowController::runShowWindow() {
  if (options_.showWindow) co_return co_await options_.showWindow();
  co_await showForWindows();
}

void WindowsDesktopWindowController::onTrayEvent(const QString& eventName, std::optional<int> id) {
  if (eventName == QLatin1String("mouseDown")) {
    logged(runShowWindow(), "showing the window");
  } else if (eventName == QLatin1String("rightMouseDown")) {
    if (options_.tray) logged(options_.tray->popUpContextMenu(), "opening the tray menu");
  } else if (eventName == QLatin1String("menuItemClick") && id) {
    if (*id == kShowItemId) logged(runShowWindow(), "showing the window");
    if (*id == kExitItemId) logged(exitAppForWindows(), "quitting");
  }
}

QCoro::Task<> WindowsDesktopWindowController::closeStoresWithinDeadline() {
  if (!options_.closeStores) co_return;
  // Writes nobody awaited would be lost by the forced exit; a store that hangs must not keep the process.
  auto done = std::make_shared<bool>(false);
  auto loop = std::make_shared<QEventLoop>();
  auto task = closing(options_.closeStores, done, loop);
  if (!*done) {
    QTimer::singleShot(options_.closeStoresDeadline, loop.get(), &QEventLoop::quit);
    loop->exec();
  }
  if (!*done) log::warning("The stores did not close in time; quitting anyway.");
  co_return;
}

QCoro::Task<> WindowsDesktopWindowController::exitAppForWindows() {
  auto forceQuitNow = options_.forceQuit;
  auto normalExit = options_.normalExit;
  try {
    log::info("exitAppForWindows");
    dispose();
    if (options_.tray) co_await options_.tray->destroy();
    co_await closeStoresWithinDeadline();
  } catch (const std::exception& e) {
    log::warning(std::string("exitAppForWindows: ") + e.what());
    normalExit();
    co_return;
  }
  forceQuitNow();
}

}  // namespace korvella::app::utils
