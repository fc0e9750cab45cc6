// The main window's life on the desktop: closing hides it to the tray (or quits when no panel shows a tray),
// its state is saved whenever it moves, resizes or changes maximised state, and the tray's "Quit" ends
// the process.
#pragma once

#include <QtCore/QString>

#include <chrono>
#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

namespace korvella::app::utils {

class DesktopTray;
class DesktopWindow;

// Ends the process at once with exit code 0; no shutdown code runs.
[[noreturn]] void forceQuit();

class WindowsDesktopWindowController {
 public:
  static constexpr int kShowItemId = 1;
  static constexpr int kExitItemId = 2;
  static inline const char* kTrayIcon = "assets/logo_windows.png";

  struct Options {
    DesktopWindow* window = nullptr;  // the installed ones when null
    DesktopTray* tray = nullptr;
    // Closes the stores whose writes nobody awaited (boxes, the database) before the process ends.
    std::function<QCoro::Task<>()> closeStores;
    std::chrono::milliseconds closeStoresDeadline{2000};
    std::function<void()> forceQuit = [] { utils::forceQuit(); };
    // When the quit fails on its way.
    std::function<void()> normalExit;
    std::function<QCoro::Task<>()> showWindow;
  };

  WindowsDesktopWindowController();
  explicit WindowsDesktopWindowController(Options options);
  ~WindowsDesktopWindowController();
  WindowsDesktopWindowController(const WindowsDesktopWindowController&) = delete;
  WindowsDesktopWindowController& operator=(const WindowsDesktopWindowController&) = delete;

  // The process-wide closer of stores the quit item uses; the start-up sets it.
  static void setDefaultStoreCloser(std::function<QCoro::Task<>()> closer);

  // Listens to the window, sets up the tray icon, tooltip and menu, then listens to the tray.
  QCoro::Task<> initialize();
  void dispose();

  void onWindowEvent(const QString& eventName);
  void onTrayEvent(const QString& eventName, std::optional<int> id);

  QCoro::Task<> onWindowClose();
  QCoro::Task<> onWindowRestore();
  QCoro::Task<> exitAppForWindows();

  bool restoreChecking() const { return restoreChecking_; }

 private:
  QCoro::Task<> saveState();
  QCoro::Task<> runShowWindow();
  QCoro::Task<> closeStoresWithinDeadline();

  Options options_;
  bool restoreChecking_ = false;
  bool listening_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace korvella::app::utils
