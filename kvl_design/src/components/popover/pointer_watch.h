// Watches a window's mouse presses and releases without taking them, so a panel can close on an outside
// tap while the page under it still gets the event.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QObject>
#include <QtCore/QPointF>
#include <QtCore/QPointer>
#include <QtQuick/QQuickWindow>

namespace korvella::design {

class PointerWatch : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQuickWindow* window READ window WRITE setWindow NOTIFY windowChanged FINAL)
  Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged FINAL)
 public:
  using QObject::QObject;
  ~PointerWatch() override;

  QQuickWindow* window() const { return window_; }
  void setWindow(QQuickWindow* window);
  bool enabled() const { return enabled_; }
  void setEnabled(bool on);

 signals:
  void windowChanged();
  void enabledChanged();
  // Window (scene) coordinates.
  void pressed(QPointF position);
  void released(QPointF position);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QQuickWindow> window_;
  bool enabled_ = true;
};

}  // namespace korvella::design
