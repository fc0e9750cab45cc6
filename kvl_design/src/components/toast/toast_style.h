// The toast kinds and the icon each one shows.
#pragma once

#include <QtGui/QColor>

#include <optional>

namespace korvella::design {

enum class ToastKind { success, info, warning, error, friendly, custom };

struct ToastLook {
  bool valid = false;  // false: a custom toast without an icon, which the caller must not ask for
  int glyph = 0;
  QColor iconColor;
};

// A toast's life, from its insertion: fades in over 200 ms, fades out from 2100 ms, gone at 2300 ms.
constexpr int kToastLifetimeMs = 2300;
// Its opacity `ms` after insertion (0 once it is gone).
double toastOpacityAt(long long ms);

// Fixed icons for every kind but custom; custom takes the caller's icon and colour (black-ish when none).
ToastLook toastLook(ToastKind kind, std::optional<int> icon = {}, std::optional<QColor> iconColor = {});

}  // namespace korvella::design
