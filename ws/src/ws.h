// One WebSocket connection kept alive: connect with a time-out, ping after a
// silence, drop a peer that stopped answering, reconnect with randomised
// exponential back-off, pause while the network is down. Knows nothing of the
// frames it carries.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtCore/QUrl>

#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>

#include <qcoro/qcorotask.h>

class QWebSocket;

namespace korvella::ws {

class NetworkFlag;

// A connection attempt that failed: refused, closed before opening, or a failed handshake.
class WebSocketChannelError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class ReadyState { connecting, connected, closed };

struct WsTimings {
  std::chrono::milliseconds pingInterval{25000};
  std::chrono::milliseconds pongTimeout{25000};
  std::chrono::milliseconds connectTimeout{15000};
  std::chrono::milliseconds backoffBase{200};
  std::chrono::milliseconds backoffCap{30000};
  double randomisation = 0.25;
  // Delay before the network flag is watched, so construction never reacts.
  std::chrono::milliseconds networkListenDelay{16};
};

// base x 2^min(attempt, 31) x (1 + r(2u - 1)), capped; u in [0, 1).
std::chrono::milliseconds backoffDelay(int attempt, double u, const WsTimings& timings = {});

struct WsOptions {
  QUrl address;
  std::function<void(bool isReconnect)> onConnected;
  std::function<void(const QByteArray& data, bool binary)> onMessage;
  std::function<void()> onDisconnected;        // optional
  std::function<QByteArray()> getPingMessage;  // optional: no heartbeat without it
  QStringList protocols;
  bool textFrames = false;  // send as text frames (JSON peers) instead of binary ones
  WsTimings timings;
  NetworkFlag* network = nullptr;  // the process-wide flag unless set
  std::function<double()> random;  // uniform [0, 1); a seeded engine unless set
};

class Ws : public QObject {
  Q_OBJECT
 public:
  explicit Ws(WsOptions options, QObject* parent = nullptr);
  ~Ws() override;

  // Resets the attempt count and connects; throws when the first attempt
  // fails other than by time-out (reconnects follow anyway).
  QCoro::Task<void> connect();
  void send(const QByteArray& data);
  void close();
  void dispose();
  void startHeartbeat();
  void stopHeartbeat();

  ReadyState state() const { return state_; }
  int attempts() const { return attempts_; }
  bool reconnectPending() const { return retryTimer_.isActive(); }

  // The address with its query removed: the query carries the access token.
  static QString printable(const QUrl& address);

 signals:
  // Outcome of one connection attempt; error is empty on success.
  void attemptFinished(const QString& error);

 private:
  void tryConnect(bool isReconnect);
  void handleMessage(const QByteArray& data, bool binary);
  void handleError();
  void handleDisconnect();
  void scheduleReconnect(std::chrono::milliseconds delay);
  void reconnect();
  void detachChannel();
  void onConnectivityChanged(bool connected);
  QString scrub(QString text) const;
  bool networkUp() const;

  WsOptions options_;
  NetworkFlag* network_;
  QPointer<QWebSocket> channel_;
  QTimer pingTimer_, pongTimer_, retryTimer_, connectTimer_;
  int attempts_ = 0;
  ReadyState state_ = ReadyState::closed;
  bool closedByRequest_ = false;
  bool disposed_ = false;
  QString lastError_;
  std::optional<QString> attemptError_;  // outcome of the attempt connect() waits for
  QMetaObject::Connection lifecycle_, networkWatch_;
};

}  // namespace korvella::ws
