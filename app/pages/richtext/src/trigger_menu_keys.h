// The caret menu's keys while the editor page keeps the keyboard: the browser view would take Up, Down, Enter and
// Escape for its caret and a new line, so they are caught at the window first and go to the open menu. A key the
// menu does not take (no match any more, nothing to pick) goes on to the editor.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

namespace korvella::app::richtext {

class TriggerMenuKeys : public QObject {
  Q_OBJECT
  QML_ELEMENT
  // The open menu: an item with `handleKey(key)` answering whether it took the key; null while none is open.
  Q_PROPERTY(QQuickItem* menu READ menu WRITE setMenu NOTIFY menuChanged FINAL)

 public:
  using QObject::QObject;
  ~TriggerMenuKeys() override;

  QQuickItem* menu() const { return menu_; }
  void setMenu(QQuickItem* menu);

  // The key handed to the menu for a press, or 0 when the press is not the menu's (keypad Enter counts as Return).
  static int menuKey(int key, Qt::KeyboardModifiers modifiers);

 signals:
  void menuChanged();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void watch(QQuickWindow* window);

  QPointer<QQuickItem> menu_;
  QPointer<QQuickWindow> window_;
  QMetaObject::Connection windowLink_;
};

}  // namespace korvella::app::richtext
