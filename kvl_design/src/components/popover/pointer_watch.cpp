/*
 * Installs itself as an event filter on one window at a time and turns its mouse presses and
 * releases into signals; while disabled it stays installed but emits neither.
 */
#include "kvl_design/src/components/popover/pointer_watch.h"

#include <QtGui/QMouseEvent>

namespace korvella::design {

PointerWatch::~PointerWatch() {
  // The guarded pointer is null if the window was destroyed first.
  if (window_) window_->removeEventFilter(this);
}

void PointerWatch::setWindow(QQuickWindow* window) {
  if (window == window_) return;
  if (window_) window_->removeEventFilter(this);
  window_ = window;
  if (window_) window_->installEventFilter(this);
  emit windowChanged();
}

void PointerWatch::setEnabled(bool on) {
  if (on == enabled_) return;
  enabled_ = on;
  emit enabledChanged();
}

bool PointerWatch::eventFilter(QObject* watched, QEvent* event) {
  if (enabled_ && watched == window_) {
    if (event->type() == QEvent::MouseButtonPress)
      emit pressed(static_cast<QMouseEvent*>(event)->scenePosition());
    else if (event->type() == QEvent::MouseButtonRelease)
      emit released(static_cast<QMouseEvent*>(event)->scenePosition());
  }
  // False lets the event go on to the window.
  return false;
}

}  // namespace korvella::design
