#include "app/pages/home/src/socket_connectivity.h"

#include "ws/src/network_flag.h"
#include "ws/src/socket_connection.h"

namespace korvella::home {

connectivity::ConnectivityDelays& socketConnectivityDelays() {
  static connectivity::ConnectivityDelays delays;
  return delays;
}

SocketConnectivity::SocketConnectivity(QObject* parent)
    : QObject(parent),
      state_(std::make_unique<connectivity::Connectivity>(
          ws::NetworkFlag::instance(), ws::SocketConnection::instance().connectedFlag(), socketConnectivityDelays())) {
  connect(state_.get(), &connectivity::Connectivity::statusChanged, this, &SocketConnectivity::statusChanged);
  // The socket may already be down when the screen is built.
  state_->update();
}

SocketConnectivity::~SocketConnectivity() = default;

}  // namespace korvella::home
