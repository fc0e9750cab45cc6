/*
 * Holds the toast's timing curve and its table of looks as pure functions, which the toast calls
 * with an age and with a kind.
 */
#include "kvl_design/src/components/toast/toast_style.h"

namespace korvella::design {

// The fade-out starts at 2300 - 200 = 2100. An age of 50 gives 50 / 200 = 0.25, and 2200 gives 100
// / 200 = 0.5.
double toastOpacityAt(long long ms) {
  constexpr long long fade = 200, fadeOutFrom = kToastLifetimeMs - fade;
  if (ms < 0 || ms >= kToastLifetimeMs) return 0;
  if (ms < fade) return double(ms) / fade;
  if (ms < fadeOutFrom) return 1;
  return double(kToastLifetimeMs - ms) / fade;
}

ToastLook toastLook(ToastKind kind, std::optional<int> icon, std::optional<QColor> iconColor) {
  switch (kind) {
    case ToastKind::success:
      return {true, 0xF16B, QColor::fromRgba(0xFF279E68)};
    case ToastKind::info:
      return {true, 0xF1FD, QColor::fromRgba(0xFFAB8DFF)};
    case ToastKind::warning:
      return {true, 0xF224, QColor::fromRgba(0xFFFFC400)};
    case ToastKind::error:
      return {true, 0xF2A2, QColor::fromRgba(0xFFDA1414)};
    case ToastKind::friendly:
      return {true, 0xF2CC, QColor::fromRgba(0xFF38C585)};
    case ToastKind::custom:
      break;
  }
  // An absent, zero or negative icon returns the default look, whose valid is false. An invalid
  // colour, by contrast, falls back to the default one.
  if (!icon || *icon <= 0) return {};
  const QColor color = iconColor && iconColor->isValid() ? *iconColor : QColor::fromRgba(0xFF060707);
  return {true, *icon, color};
}

}  // namespace korvella::design
