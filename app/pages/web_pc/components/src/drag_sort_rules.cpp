/*
 * Decides whether a drop target takes a dragged value and turns the pointer's height into a signed
 * scroll step. Both rules keep no state; the QML class only unpacks script values for them.
 */
#include "drag_sort_rules.h"

#include <QtQml/QJSValue>

#include <algorithm>

namespace korvella::webpc {

bool dragSortAccepts(bool enabled, bool hasPredicate, const QVariant& answer) {
  if (!enabled) return false;
  if (!hasPredicate || !answer.isValid() || answer.isNull()) return true;
  return answer.toBool();
}

qreal dragSortScrollStep(qreal pointerY, qreal viewTop, qreal viewHeight) {
  if (viewHeight <= 0) return 0;
  const qreal half = std::min(viewHeight, kDragProbeHeight) / 2;
  const qreal pastTop = viewTop - (pointerY - half);
  const qreal pastBottom = (pointerY + half) - (viewTop + viewHeight);
  // A tenth of the overreach per tick, times the velocity factor over the probe: 20 px per tick at most.
  const auto step = [half](qreal past) { return std::min(past, 2 * half) / (2 * half) * kDragScrollVelocity; };
  // The probe is never taller than the view, so it can't pass both edges at once. With a 400 px
  // view at 0 and the pointer at 390, it reaches 30 px past the bottom: 30 / 80 * 20 = 7.5.
  if (pastBottom > 0) return step(pastBottom);
  if (pastTop > 0) return -step(pastTop);
  return 0;
}

bool DragSortRules::accepts(bool enabled, const QJSValue& predicate, const QJSValue& value) const {
  if (!predicate.isCallable()) return dragSortAccepts(enabled, false, {});
  // Returns before the call, so a disabled target never runs its predicate.
  if (!enabled) return false;
  const QJSValue answer = QJSValue(predicate).call({value});
  return dragSortAccepts(enabled, true, answer.isUndefined() || answer.isNull() ? QVariant() : answer.toVariant());
}

}  // namespace korvella::webpc
