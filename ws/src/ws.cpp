/*
 * Drives one QWebSocket at a time through closed, connecting and connected, with four single-shot
 * timers for ping, pong, retry and connect time-out. An attempt goes from connect() or reconnect()
 * to tryConnect(), whose signal handlers report back through attemptFinished. A lost or timed-out
 * connection ends in handleDisconnect(), which stops there when closedByRequest_ is set, or else
 * raises attempts_ and starts the retry timer that leads back to tryConnect(). Messages restart
 * the heartbeat before they reach onMessage.
 */
#include "ws/src/ws.h"

#include <QtWebSockets/QWebSocket>
#include <QtWebSockets/QWebSocketHandshakeOptions>

#include <cmath>
#include <memory>
#include <random>

#include <qcoro/qcorosignal.h>

#include "extensions/src/logger.h"
#include "tray/src/app_lifecycle.h"
#include "ws/src/network_flag.h"

namespace korvella::ws {

using namespace std::chrono;

namespace {

void wsLog(const QString& text) { log::info("[WS] " + text.toStdString()); }

std::function<double()> defaultRandom() {
  // std::function needs a copyable target, and the shared pointer lets its copies draw from one
  // engine instead of repeating the same sequence.
  auto engine = std::make_shared<std::mt19937_64>(std::random_device{}());
  return [engine] { return std::uniform_real_distribution<double>(0.0, 1.0)(*engine); };
}

}  // namespace

// Jitter comes before the cap. With the default timings attempt 1 and u = 0.5 give 200 x 2 = 400
// ms; attempt 7 and u = 0 give 25600 x 0.75 = 19200 ms; from attempt 8 on even u = 0 gives at
// least 51200 x 0.75 = 38400, so the result is a flat 30000.
milliseconds backoffDelay(int attempt, double u, const WsTimings& timings) {
  const double nominal = double(timings.backoffBase.count()) * std::ldexp(1.0, std::min(attempt, 31));
  const double randomised = nominal * (1.0 + timings.randomisation * (2.0 * u - 1.0));
  return milliseconds(std::llround(std::min(randomised, double(timings.backoffCap.count()))));
}

QString Ws::printable(const QUrl& address) { return address.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo); }

// network_ is initialised from options_, so options_ must stay declared before it. The flag is not
// owned and has to outlive this object, because networkUp() reads it on later attempts.
Ws::Ws(WsOptions options, QObject* parent)
    : QObject(parent), options_(std::move(options)),
      network_(options_.network ? options_.network : &NetworkFlag::instance()) {
  if (!options_.random) options_.random = defaultRandom();
  for (QTimer* t : {&pingTimer_, &pongTimer_, &retryTimer_, &connectTimer_}) t->setSingleShot(true);
  QObject::connect(&pingTimer_, &QTimer::timeout, this, [this] {
    if (state_ != ReadyState::connected) return;
    send(options_.getPingMessage());
    pongTimer_.start(options_.timings.pongTimeout);
  });
  QObject::connect(&pongTimer_, &QTimer::timeout, this, [this] {
    wsLog(QStringLiteral("心跳超时，关闭连接"));
    // abort, not close: a peer that stopped answering will not finish a close handshake.
    if (channel_) channel_->abort();
  });
  QObject::connect(&retryTimer_, &QTimer::timeout, this, [this] {
    wsLog(QStringLiteral("重试计时器触发重连"));
    reconnect();
  });
  // Detaching first keeps abort() from triggering the disconnected handler, so handleDisconnect()
  // runs once, by hand. attemptError_ stays unset, which lets connect() return without throwing
  // after a time-out.
  QObject::connect(&connectTimer_, &QTimer::timeout, this, [this] {
    wsLog(QStringLiteral("连接超时，关闭并重试"));
    detachChannel();
    state_ = ReadyState::closed;
    handleDisconnect();
    emit attemptFinished(QString());
  });
  lifecycle_ = QObject::connect(&lifecycle::AppLifecycleBinding::instance(), &lifecycle::AppLifecycleBinding::stateChanged,
                                this, [this](lifecycle::AppLifecycleState s) {
                                  if (s != lifecycle::AppLifecycleState::resumed) return;
                                  if (state_ != ReadyState::connected && networkUp()) {
                                    // The object is passed as a parameter because the coroutine
                                    // frame copies parameters, while a capture would die with the
                                    // temporary lambda after the first suspension.
                                    [](Ws* self) -> QCoro::Task<void> {
                                      try {
                                        co_await self->connect();
                                      } catch (const std::exception&) {
                                        // logged by handleError; reconnects follow
                                      }
                                    }(this);
                                  }
                                });
  QTimer::singleShot(options_.timings.networkListenDelay, this, [this] {
    // dispose() may run within the delay, when there is no networkWatch_ to disconnect yet.
    if (disposed_) return;
    networkWatch_ = QObject::connect(network_, &ObservableFlag::changed, this, &Ws::onConnectivityChanged);
  });
}

Ws::~Ws() {
  disposed_ = true;
  QObject::disconnect(lifecycle_);
  QObject::disconnect(networkWatch_);
  detachChannel();
}

bool Ws::networkUp() const { return network_->connected(); }

QString Ws::scrub(QString text) const {
  const QString query = options_.address.query(QUrl::FullyEncoded);
  // Replacing an empty string would insert asterisks around every character.
  if (!query.isEmpty()) {
    text.replace(query, QStringLiteral("***"));
    text.replace(options_.address.query(QUrl::FullyDecoded), QStringLiteral("***"));
  }
  return text;
}

QCoro::Task<void> Ws::connect() {
  attempts_ = 0;
  retryTimer_.stop();
  attemptError_.reset();
  tryConnect(false);
  // The object can be deleted while the coroutine is suspended, so self is tested before any
  // member is read.
  QPointer<Ws> self(this);
  // The attempt may already have ended inside open() (a refused loopback port).
  while (self && state_ == ReadyState::connecting && !attemptError_)
    co_await qCoro(this, &Ws::attemptFinished);
  if (!self) co_return;
  if (attemptError_ && !attemptError_->isEmpty()) throw WebSocketChannelError(attemptError_->toStdString());
}

void Ws::tryConnect(bool isReconnect) {
  if (state_ != ReadyState::closed) {
    wsLog(QStringLiteral("连接中或已连接，跳过连接"));
    return;
  }
  state_ = ReadyState::connecting;
  closedByRequest_ = false;
  // No retry is scheduled here: onConnectivityChanged() makes the next attempt when the network
  // returns.
  if (!networkUp()) {
    wsLog(QStringLiteral("无网络，停止重连"));
    state_ = ReadyState::closed;
    return;
  }
  detachChannel();
  lastError_.clear();
  auto* channel = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
  channel_ = channel;
  QObject::connect(channel, &QWebSocket::binaryMessageReceived, this,
                   [this](const QByteArray& data) { handleMessage(data, true); });
  QObject::connect(channel, &QWebSocket::textMessageReceived, this,
                   [this](const QString& text) { handleMessage(text.toUtf8(), false); });
  QObject::connect(channel, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this, [this] { handleError(); });
  QObject::connect(channel, &QWebSocket::disconnected, this, [this] {
    const bool wasConnecting = state_ == ReadyState::connecting;
    connectTimer_.stop();
    handleDisconnect();
    if (wasConnecting) {
      attemptError_ = lastError_.isEmpty() ? QStringLiteral("WebSocket closed while connecting") : lastError_;
      emit attemptFinished(*attemptError_);
    }
  });
  QObject::connect(channel, &QWebSocket::connected, this, [this, isReconnect] {
    connectTimer_.stop();
    // Set before the callback, since send() drops data in any other state and onConnected may want
    // to send at once.
    state_ = ReadyState::connected;
    startHeartbeat();
    if (options_.onConnected) options_.onConnected(isReconnect);
    emit attemptFinished(QString());
  });
  wsLog(QStringLiteral("开始连接 ") + printable(options_.address));
  // Started before open(), which can fail at once: the disconnected handler then stops the timer,
  // whereas a later start would leave it running for a dead attempt.
  connectTimer_.start(options_.timings.connectTimeout);
  if (options_.protocols.isEmpty()) {
    channel->open(options_.address);
  } else {
    QWebSocketHandshakeOptions handshake;
    handshake.setSubprotocols(options_.protocols);
    channel->open(options_.address, handshake);
  }
}

// Order matters: signals are cut before abort() so that it cannot re-enter handleDisconnect(), and
// deletion is deferred because the call may come from a handler of this same socket.
void Ws::detachChannel() {
  if (!channel_) return;
  QWebSocket* old = channel_;
  channel_ = nullptr;
  old->disconnect(this);
  old->abort();
  old->deleteLater();
}

void Ws::send(const QByteArray& data) {
  if (!channel_ || state_ != ReadyState::connected) return;
  if (options_.textFrames)
    channel_->sendTextMessage(QString::fromUtf8(data));
  else
    channel_->sendBinaryMessage(data);
}

void Ws::handleMessage(const QByteArray& data, bool binary) {
  startHeartbeat();
  if (options_.onMessage) options_.onMessage(data, binary);
}

void Ws::handleError() {
  if (!channel_) return;
  lastError_ = scrub(channel_->errorString());
  wsLog(QStringLiteral("连接错误: ") + lastError_);
}

void Ws::handleDisconnect() {
  state_ = ReadyState::closed;
  QString code = QStringLiteral("null"), reason = QStringLiteral("null");
  if (channel_) {
    code = QString::number(int(channel_->closeCode()));
    if (!channel_->closeReason().isEmpty()) reason = scrub(channel_->closeReason());
  }
  wsLog(QStringLiteral("连接断开，错误码: ") + code + QStringLiteral("，原因: ") + reason);
  if (options_.onDisconnected) options_.onDisconnected();
  if (closedByRequest_) {
    retryTimer_.stop();
    return;
  }
  // A waiting retry keeps its delay, and attempts_ is not raised again.
  if (retryTimer_.isActive()) {
    wsLog(QStringLiteral("已有重连任务，忽略重复断开回调"));
    return;
  }
  ++attempts_;
  const milliseconds delay = backoffDelay(attempts_, options_.random(), options_.timings);
  wsLog(QString::number(duration_cast<seconds>(delay).count()) + QStringLiteral(" 秒后第 ") +
        QString::number(attempts_) + QStringLiteral(" 次重连"));
  stopHeartbeat();
  scheduleReconnect(delay);
}

void Ws::scheduleReconnect(milliseconds delay) {
  retryTimer_.stop();
  retryTimer_.start(delay);
}

void Ws::reconnect() {
  retryTimer_.stop();
  tryConnect(true);
}

// The socket is detached, so its own disconnected signal cannot arrive; handleDisconnect() is
// called directly and, with closedByRequest_ set, runs onDisconnected but schedules nothing. A
// connect() still waiting is woken and returns without an error.
void Ws::close() {
  stopHeartbeat();
  retryTimer_.stop();
  connectTimer_.stop();
  closedByRequest_ = true;
  const bool wasConnecting = state_ == ReadyState::connecting;
  state_ = ReadyState::closed;
  detachChannel();
  handleDisconnect();
  if (wasConnecting) emit attemptFinished(QString());
}

void Ws::dispose() {
  close();
  disposed_ = true;
  QObject::disconnect(lifecycle_);
  QObject::disconnect(networkWatch_);
}

// Any incoming message lands here, not just a ping answer, so a ping goes out only after a full
// pingInterval of silence.
void Ws::startHeartbeat() {
  if (!options_.getPingMessage) return;
  pongTimer_.stop();
  pingTimer_.start(options_.timings.pingInterval);
}

void Ws::stopHeartbeat() {
  pingTimer_.stop();
  pongTimer_.stop();
}

// A loss goes through close(), so no retry timer runs while offline; tryConnect() clears
// closedByRequest_ when the network is back.
void Ws::onConnectivityChanged(bool connected) {
  if (connected) {
    wsLog(QStringLiteral("网络连接变化，立即尝试重连"));
    reconnect();
  } else {
    wsLog(QStringLiteral("网络断开，主动断开 WS"));
    close();
  }
}

}  // namespace korvella::ws
