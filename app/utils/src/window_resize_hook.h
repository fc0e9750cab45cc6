// The window-size hook: reports a change of the window's metrics (size, screen, pixel ratio) once 100 ms have
// passed without a further change; stops when it is destroyed or given another window.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QWindow>

#include <chrono>

namespace korvella::app::utils {

class OnWindowsResize : public QObject {
  Q_OBJECT
 public:
  explicit OnWindowsResize(QObject* parent = nullptr, std::chrono::milliseconds quiet = std::chrono::milliseconds(100));
  void setWindow(QWindow* window);
  // The metrics callback: one event per change of the window's metrics.
  void onMetricsChanged();

 signals:
  void resized();

 private:
  QPointer<QWindow> window_;
  QMetaObject::Connection connections_[3];
  QTimer quiet_;
};

}  // namespace korvella::app::utils
