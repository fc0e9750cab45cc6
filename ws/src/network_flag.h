// Whether the network is up, and when that changes. The process-wide flag is
// fed by the connectivity service of the HTTP layer; tests and other owners
// drive their own instances through setConnected.
#pragma once

#include <QtCore/QObject>

#include <qcoro/qcorotask.h>

namespace korvella::ws {

class ObservableFlag : public QObject {
  Q_OBJECT
 public:
  explicit ObservableFlag(bool initial = false, QObject* parent = nullptr) : QObject(parent), value_(initial) {}
  bool value() const { return value_; }
  void setValue(bool value) {
    if (value_ == value) return;
    value_ = value;
    emit changed(value);
  }
 signals:
  void changed(bool value);

 private:
  bool value_;
};

class NetworkFlag : public ObservableFlag {
  Q_OBJECT
 public:
  explicit NetworkFlag(bool connected = true, QObject* parent = nullptr) : ObservableFlag(connected, parent) {}
  static NetworkFlag& instance();
  bool connected() const { return value(); }
  void setConnected(bool connected) { setValue(connected); }
  QCoro::Task<void> waitUtilConnected();
};

}  // namespace korvella::ws
