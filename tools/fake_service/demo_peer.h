// The live side of the --demo run: every socket that binds gets its user's
// read positions and unread counts, as the service sends them after a bind,
// and with --demo-peer the demo's friend posts into one channel on a timer,
// stored and pushed as the message routes do.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QTimer>

#include <chrono>
#include <string>

#include "tools/fake_service/socket_peer.h"
#include "tools/fake_service/state.h"

namespace korvella::fake {

class DemoPeer : public QObject {
  Q_OBJECT
 public:
  // The state must hold the demo data (its friend and "random" channel).
  DemoPeer(FakeState& state, SocketPeer& peer, QObject* parent = nullptr);

  // Posts one message every `interval` from now on.
  void startPosting(std::chrono::milliseconds interval);
  void stopPosting() { timer_.stop(); }
  const std::string& channelId() const { return channel_; }
  int posted() const { return posted_; }

 private:
  void post();
  void answerBind(const PeerFrame& frame);

  FakeState& state_;
  SocketPeer& peer_;
  QTimer timer_;
  std::string channel_;
  std::string author_;
  int posted_ = 0;
};

}  // namespace korvella::fake
