/*
 * Filters key presses on the window that holds the open menu and offers the menu those it can use.
 * setMenu follows the menu's window and watch moves the filter when that window changes, so one
 * window at most is filtered at a time; a press is swallowed only when the menu's handleKey
 * returns true.
 */
#include "trigger_menu_keys.h"

#include <QtGui/QKeyEvent>

namespace korvella::app::richtext {

TriggerMenuKeys::~TriggerMenuKeys() { watch(nullptr); }

int TriggerMenuKeys::menuKey(int key, Qt::KeyboardModifiers modifiers) {
  // Shift+Enter and the like stay the editor's.
  if ((modifiers & ~Qt::KeypadModifier) != Qt::NoModifier) return 0;
  switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Return:
    case Qt::Key_Escape:
      return key;
    case Qt::Key_Enter:
      return Qt::Key_Return;
    default:
      return 0;
  }
}

void TriggerMenuKeys::setMenu(QQuickItem* menu) {
  if (menu == menu_) return;
  if (menu_) disconnect(windowLink_);
  menu_ = menu;
  if (menu_) windowLink_ = connect(menu_, &QQuickItem::windowChanged, this, &TriggerMenuKeys::watch);
  // An item may have no window yet; the link above then installs the filter once it gets one.
  watch(menu_ ? menu_->window() : nullptr);
  emit menuChanged();
}

void TriggerMenuKeys::watch(QQuickWindow* window) {
  if (window == window_) return;
  if (window_) window_->removeEventFilter(this);
  window_ = window;
  if (window_) window_->installEventFilter(this);
}

bool TriggerMenuKeys::eventFilter(QObject* watched, QEvent* event) {
  if (watched != window_ || event->type() != QEvent::KeyPress || !menu_) return QObject::eventFilter(watched, event);
  const auto* press = static_cast<QKeyEvent*>(event);
  const int key = menuKey(press->key(), press->modifiers());
  if (key == 0) return false;
  // The menu may close (and go) while it handles the key.
  const QPointer<QQuickItem> menu = menu_;
  QVariant taken;
  // An item without a callable handleKey leaves the key to the editor.
  if (!QMetaObject::invokeMethod(menu, "handleKey", Q_RETURN_ARG(QVariant, taken), Q_ARG(QVariant, key)))
    return false;
  return taken.toBool();
}

}  // namespace korvella::app::richtext
