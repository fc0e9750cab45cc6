// The home screen's connection state: the network flag and the event socket's connected flag, as the
// connection strip reads them.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtCore/QObject>

#include <memory>

#include "connectivity_service/src/connectivity.h"

namespace korvella::home {

// The strip's delays for screens built from now on (tests shorten them).
connectivity::ConnectivityDelays& socketConnectivityDelays();

class SocketConnectivity : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int status READ status NOTIFY statusChanged FINAL)
 public:
  explicit SocketConnectivity(QObject* parent = nullptr);
  ~SocketConnectivity() override;
  int status() const { return state_->statusCode(); }

 signals:
  void statusChanged();

 private:
  std::unique_ptr<connectivity::Connectivity> state_;
};

}  // namespace korvella::home
