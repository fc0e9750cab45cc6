/*
 * Turns two hold counters into two on/off states and announces each change by signal. Only the
 * first hold and the last release flip a state; nested ones just move the counters. After
 * acquire(true), acquire(false), release(true) the focus is free again while the pointer stays
 * blocked. Clicks from outside are passed to the listeners only in that blocked state.
 */
#include "quill_editor/src/desktop_platform_view_pointer_gate.h"

#include <QtCore/QCoreApplication>

#include <algorithm>

namespace korvella::quill {

DesktopPlatformViewPointerGate* DesktopPlatformViewPointerGate::instance() {
  // Never replaced and never deleted: holders keep calling it until the process ends.
  static auto* gate = new DesktopPlatformViewPointerGate();
  return gate;
}

void DesktopPlatformViewPointerGate::acquire(bool blockFocus) {
  // Both counters are raised before any signal goes out, so a slot that reads holdCount() or
  // acquires again sees the new totals.
  const bool first = holds_ == 0;
  ++holds_;
  if (blockFocus) ++focusHolds_;
  if (first) setPointerBlocked(true);
  if (blockFocus && focusHolds_ == 1) setFocusBlocked(true);
}

void DesktopPlatformViewPointerGate::release(bool blockFocus) {
  if (holds_ <= 0) return;
  --holds_;
  if (blockFocus && focusHolds_ > 0) {
    --focusHolds_;
    if (focusHolds_ == 0) setFocusBlocked(false);
  }
  if (holds_ == 0) setPointerBlocked(false);
}

void DesktopPlatformViewPointerGate::reapply() {
  if (pointerBlocked_) return;
  // The setter emits even for an unchanged value, and false has to come last so that the gate ends
  // unblocked.
  setPointerBlocked(true);
  setPointerBlocked(false);
}

void DesktopPlatformViewPointerGate::notifyOutsidePointer() {
  if (!pointerBlocked_) return;
  // A copy: a listener may remove itself, or another one, while it runs.
  const auto snapshot = listeners_;
  // A listener removed during this round is still called from the copy, so what its callback
  // captured must outlive the round.
  for (const auto& l : snapshot) l.callback();
}

void DesktopPlatformViewPointerGate::addOutsidePointerListener(ListenerId id, std::function<void()> callback) {
  const bool known = std::any_of(listeners_.begin(), listeners_.end(), [&](const Listener& l) { return l.id == id; });
  if (!known) listeners_.push_back({id, std::move(callback)});
}

void DesktopPlatformViewPointerGate::removeOutsidePointerListener(ListenerId id) {
  std::erase_if(listeners_, [&](const Listener& l) { return l.id == id; });
}

void DesktopPlatformViewPointerGate::addOutsidePointerListener(const QJSValue& callback) {
  if (!callback.isCallable()) return;
  const bool known = std::any_of(listeners_.begin(), listeners_.end(),
                                 [&](const Listener& l) { return l.script.strictlyEquals(callback); });
  if (known) return;
  listeners_.push_back({0, [callback]() mutable { callback.call(); }, callback});
}

void DesktopPlatformViewPointerGate::removeOutsidePointerListener(const QJSValue& callback) {
  // Listeners added by id hold an undefined script; the first test keeps them when undefined is
  // passed in.
  std::erase_if(listeners_,
                [&](const Listener& l) { return !l.script.isUndefined() && l.script.strictlyEquals(callback); });
}

void DesktopPlatformViewPointerGate::setPointerBlocked(bool value) {
  pointerBlocked_ = value;
  emit pointerBlockedChanged(value);
}

void DesktopPlatformViewPointerGate::setFocusBlocked(bool value) {
  focusBlocked_ = value;
  emit focusBlockedChanged(value);
}

}  // namespace korvella::quill
