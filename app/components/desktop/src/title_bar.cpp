#include "app/components/desktop/src/title_bar.h"

namespace korvella::app::desktop {

namespace {
std::optional<std::uint32_t>& last() {
  static std::optional<std::uint32_t> color;
  return color;
}
}  // namespace

std::uint32_t titleBarColorFor(ThemeMode mode, bool systemDark) {
  switch (mode) {
    case ThemeMode::light:
      return kTitleBarLight;
    case ThemeMode::dark:
      return kTitleBarDark;
    case ThemeMode::system:
      break;
  }
  return systemDark ? kTitleBarDark : kTitleBarLight;
}

void TitleBarColorAdapter::setTitleBarColor(std::uint32_t rgb) { last() = rgb; }
std::optional<std::uint32_t> TitleBarColorAdapter::lastColor() { return last(); }
void TitleBarColorAdapter::resetForTests() { last().reset(); }

TitleBarSync::TitleBarSync(QObject* parent) : QObject(parent) {}

void TitleBarSync::syncNativeAppearance(std::optional<ThemeMode> mode) {
  const ThemeMode chosen = mode ? *mode : savedMode_.value_or(ThemeMode::system);
  TitleBarColorAdapter::setTitleBarColor(titleBarColorFor(chosen, systemDark_));
}

void TitleBarSync::start() { syncNativeAppearance(); }

void TitleBarSync::themeModeNotified() { syncNativeAppearance(); }

void TitleBarSync::setSystemDark(bool dark) {
  if (dark == systemDark_) return;
  systemDark_ = dark;
  emit systemDarkChanged();
  // The system's change wins over the user's choice until the next theme-mode notification.
  syncNativeAppearance(dark ? ThemeMode::dark : ThemeMode::light);
}

void TitleBarSync::setSavedModeCode(int mode) {
  const ThemeMode next = mode == Light ? ThemeMode::light : mode == Dark ? ThemeMode::dark : ThemeMode::system;
  if (savedMode_ == next) return;
  savedMode_ = next;
  emit savedModeChanged();
  themeModeNotified();
}

}  // namespace korvella::app::desktop
