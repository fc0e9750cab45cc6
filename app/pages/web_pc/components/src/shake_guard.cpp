/*
 * Blends two shake presets by level, and keeps the closeable flag with a level that rises on each
 * refused close until the top.
 */
#include "shake_guard.h"

#include <algorithm>

namespace korvella::webpc {

GuardShakeStyle guardShakeStyle(int level) {
  constexpr GuardShakeStyle light{0.4, 0.4, 0.3};
  constexpr GuardShakeStyle strong{2.6, 2.6, 2.4};
  // Level 1 gives t = 0.25, so horizontal is 0.4 + 2.2 * 0.25 = 0.95.
  const qreal t = qreal(std::clamp(level, 0, kGuardTopLevel)) / kGuardTopLevel;
  const auto mix = [t](qreal a, qreal b) { return a + (b - a) * t; };
  return {mix(light.horizontal, strong.horizontal), mix(light.vertical, strong.vertical),
          mix(light.rotation, strong.rotation)};
}

void ShakeGuardState::setCloseable(bool closeable) {
  if (closeable == closeable_) return;
  closeable_ = closeable;
  if (level_ != 0) {
    level_ = 0;
    emit levelChanged();
  }
  emit closeableChanged(closeable_);
}

bool ShakeGuardState::tryPop() {
  if (closeable_) return true;
  shake();
  return false;
}

void ShakeGuardState::shake() {
  // Both signals precede the step, so directly connected handlers see level 0 on the first
  // refusal.
  emit shakeRequested();
  emit shaken();
  if (level_ < kGuardTopLevel) {
    ++level_;
    emit levelChanged();
  }
}

}  // namespace korvella::webpc
