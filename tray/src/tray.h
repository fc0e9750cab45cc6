// Unread signalling on the application's taskbar entry: the button asks for
// attention when the count grows, and the count goes to the launcher badge
// (the Unity LauncherEntry signal that docks and task managers read).
#pragma once

#include <QtCore/QString>
#include <QtDBus/QDBusConnection>

#include <functional>
#include <memory>
#include <optional>

namespace korvella::tray {

struct TrayOptions {
  // Asking for attention and withdrawing it; either may throw. The default
  // flash is QWindow::alert(0) on the first top-level window, which lasts
  // until the window is activated.
  std::function<void()> flash;
  std::function<void()> resetFlash;
  // Where the badge signal goes; the session bus unless set.
  std::optional<QDBusConnection> bus;
  QString appUri = QStringLiteral("application://korvella.desktop");
};

inline constexpr const char* kLauncherEntryInterface = "com.canonical.Unity.LauncherEntry";
inline constexpr const char* kLauncherEntryPath = "/com/canonical/unity/launcherentry/korvella";

class TrayLinux {
 public:
  explicit TrayLinux(TrayOptions options);
  void setCount(int count);
  void showAsDot();
  void clearBadge();
  int lastCount() const { return last_; }

 private:
  void updateBadge(int count);
  TrayOptions options_;
  int last_ = 0;
};

class Tray {
 public:
  explicit Tray(TrayOptions options) : platform_(std::move(options)) {}
  void setCount(int count) { platform_.setCount(count); }
  void showAsDot() { platform_.showAsDot(); }
  void clearBadge() { platform_.clearBadge(); }
  const TrayLinux& platform() const { return platform_; }

 private:
  TrayLinux platform_;
};

// Creates the process-wide tray (a second call replaces it).
Tray& configureTray(TrayOptions options = {});
Tray* tray();

// count >= 1 shows the count, else badge shows the dot, else clears.
void setTray(int count = 0, bool badge = false);

}  // namespace korvella::tray
