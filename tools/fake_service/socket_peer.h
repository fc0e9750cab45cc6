// The event-socket side of the fake service: reads the client's frames with
// its own small codec (written from the wire layout, not shared with the
// client), accepts bind requests, answers pings, and lets a test go silent,
// drop connections or push scripted frames.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QObject>

#include <optional>
#include <vector>

#include "tools/fake_service/fake_service.h"

namespace korvella::fake {

struct PeerFrame {
  int connection = 0;
  int command = 0;
  quint32 sequence = 0;
  int kind = 0;        // 0 text, 1 JSON, 2 protocol buffer
  int compress = 0;    // 1: raw DEFLATE
  QByteArray payload;  // inflated
  QByteArray raw;
};

class SocketPeer : public QObject {
  Q_OBJECT
 public:
  explicit SocketPeer(FakeService& service, QObject* parent = nullptr);

  // Independent writer and reader of one frame.
  static QByteArray makeFrame(int command, quint32 sequence, int kind, const QByteArray& payload,
                              bool compress = false);
  static std::optional<PeerFrame> parse(const QByteArray& raw);

  std::vector<PeerFrame> received() const { return received_; }
  std::vector<PeerFrame> received(int command) const;
  // Binary messages that were not frames.
  int malformed() const { return malformed_; }

  // Pings are answered with a ping frame holding {"time": serverTime} unless silent. Tests pin the time; the
  // standalone service follows the real clock, so what a person sends is dated now.
  void setSilent(bool silent) { silent_ = silent; }
  void setServerTime(qint64 epochSeconds) { serverTime_ = epochSeconds; }
  void setServerTimeFollowsClock() { serverTime_.reset(); }
  // Binds are answered with a client-id frame, as the real service does; off for tests that push their own.
  void setAnswerBinds(bool answer) { answerBinds_ = answer; }

  void push(int command, int kind, const QByteArray& payload, bool compress = false, int connection = -1);
  void drop(int connection = -1) { service_.closeConnections(connection); }

 signals:
  void frameParsed(const korvella::fake::PeerFrame& frame);

 private:
  FakeService& service_;
  std::vector<PeerFrame> received_;
  int malformed_ = 0;
  bool silent_ = false;
  bool answerBinds_ = false;
  std::optional<qint64> serverTime_ = 1700000000;
};

}  // namespace korvella::fake
