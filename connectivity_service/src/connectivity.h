// The connection banner's state: the network flag and the event socket's
// connected flag combined, with short delays so brief drops do not flash it.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QTimer>

#include <chrono>
#include <optional>

#include "ws/src/network_flag.h"

namespace korvella::connectivity {

enum class ConnectivityStatus { everythingGoesWell, noNetwork, socketConnecting };

struct ConnectivityDelays {
  std::chrono::milliseconds firstSocketWait{10000};  // until any status timer has fired
  std::chrono::milliseconds socketWait{2000};
};

class Connectivity : public QObject {
  Q_OBJECT
  Q_PROPERTY(int status READ statusCode NOTIFY statusChanged)
 public:
  Connectivity(ws::ObservableFlag& network, ws::ObservableFlag& socket, ConnectivityDelays delays = {},
               QObject* parent = nullptr);
  ~Connectivity() override;

  ConnectivityStatus status() const { return status_; }
  int statusCode() const { return int(status_); }
  // The sign-out event of the event bus.
  void onLogout();
  void update();

  // Process-wide: whether any status timer has fired since start-up.
  static void resetFirstTimerForTests();

 signals:
  void statusChanged();

 private:
  void setStatus(ConnectivityStatus s);
  void fire();

  ws::ObservableFlag& network_;
  ws::ObservableFlag& socket_;
  ConnectivityDelays delays_;
  ConnectivityStatus status_;
  QMetaObject::Connection lifecycle_;
};

}  // namespace korvella::connectivity
