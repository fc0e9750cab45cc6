// The notification by which anything inside a desktop chat pane opens or closes the pane's bottom panel without
// holding the panel's host: it travels up the item tree from the sender, and every ancestor that listens
// (`BottomPanelToggleNotification.onToggled`) hears it, the host first, then the components above it.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QVariant>
#include <QtQml/qqml.h>

class QQuickItem;

namespace korvella::webpc {

class BottomPanelToggleNotification : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("attached only")
  QML_ATTACHED(BottomPanelToggleNotification)

 public:
  explicit BottomPanelToggleNotification(QObject* owner) : QObject(owner) {}
  static BottomPanelToggleNotification* qmlAttachedProperties(QObject* owner) {
    return new BottomPanelToggleNotification(owner);
  }

  // Sent from the item this object is attached to; the sender itself does not hear it.
  Q_INVOKABLE void show(const QVariant& payload = {}) { dispatch(true, payload); }
  Q_INVOKABLE void hide() { dispatch(false, {}); }

  // Sends from `from` to its ancestors; returns how many listened.
  static int send(QQuickItem* from, bool show, const QVariant& payload);

 signals:
  void toggled(bool show, const QVariant& payload);

 private:
  void dispatch(bool show, const QVariant& payload);
};

}  // namespace korvella::webpc
