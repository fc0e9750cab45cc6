// The native title bar's colour, kept in step with the application's theme: light, dark, or following the
// system's brightness.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtCore/QObject>

#include <cstdint>
#include <functional>
#include <optional>

namespace korvella::app::desktop {

enum class ThemeMode { light, dark, system };

inline constexpr std::uint32_t kTitleBarLight = 0xDAE7DB;
inline constexpr std::uint32_t kTitleBarDark = 0x2E3430;

// light -> light, dark -> dark, system -> the system's brightness.
std::uint32_t titleBarColorFor(ThemeMode mode, bool systemDark);

// The platform's title-bar colour call. Linux has none: it keeps the last colour asked for.
class TitleBarColorAdapter {
 public:
  static void setTitleBarColor(std::uint32_t rgb);
  static std::optional<std::uint32_t> lastColor();
  static void resetForTests();
};

// The state of SyncWindowsTitleBarBackground: the saved theme mode (read through `readSavedMode`, system
// when none is saved) decides, except that a change of the system's brightness wins until the next
// theme-mode notification.
class TitleBarSync : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool systemDark READ systemDark WRITE setSystemDark NOTIFY systemDarkChanged)
  Q_PROPERTY(int savedMode READ savedModeCode WRITE setSavedModeCode NOTIFY savedModeChanged)
 public:
  enum Mode { Light = int(ThemeMode::light), Dark = int(ThemeMode::dark), System = int(ThemeMode::system) };
  Q_ENUM(Mode)

  explicit TitleBarSync(QObject* parent = nullptr);

  bool systemDark() const { return systemDark_; }
  // A change of the system's brightness.
  void setSystemDark(bool dark);
  int savedModeCode() const { return int(savedMode_.value_or(ThemeMode::system)); }
  // The theme-mode facility's saved mode changed: a notification, synced with the saved mode.
  void setSavedModeCode(int mode);

  // Creation: syncs with the saved mode (system when none).
  Q_INVOKABLE void start();
  Q_INVOKABLE void themeModeNotified();
  void syncNativeAppearance(std::optional<ThemeMode> mode = std::nullopt);

 signals:
  void systemDarkChanged();
  void savedModeChanged();

 private:
  std::optional<ThemeMode> savedMode_;
  bool systemDark_ = false;
};

}  // namespace korvella::app::desktop
