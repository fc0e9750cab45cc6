// The holder of a call control's tooltip, which QML makes at the control's first hover: at rest a bar of tipped
// controls holds, for each tip, this item and nothing else. The control inside tells it of the hover (a hover
// handler of each tip's own stood beside the control's for that alone).
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtQuick/QQuickItem>

namespace korvella::call {

class ControlTipHost : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString message READ message WRITE setMessage NOTIFY messageChanged FINAL)
 public:
  explicit ControlTipHost(QQuickItem* parent = nullptr) : QQuickItem(parent) {}

  QString message() const { return message_; }
  void setMessage(const QString& message) {
    if (message == message_) return;
    message_ = message;
    emit messageChanged();
  }
  // From a control in a host (straight or inside its menu's holder): the pointer came over it.
  static void tellHovered(QQuickItem* control) {
    for (QQuickItem* up = control ? control->parentItem() : nullptr; up; up = up->parentItem())
      if (auto* host = qobject_cast<ControlTipHost*>(up)) {
        emit host->controlHovered();
        return;
      }
  }

 signals:
  void messageChanged();
  void controlHovered();

 private:
  QString message_;
};

}  // namespace korvella::call
