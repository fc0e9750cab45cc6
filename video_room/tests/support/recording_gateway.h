// A loopback WebSocket server that stands where the gateway would: it records every frame a client sends (and
// whether it came as text), answers through a script, and sends frames a real gateway will not produce on demand.
#pragma once

#include <QtCore/QPointer>
#include <QtNetwork/QHostAddress>
#include <QtTest/QTest>
#include <QtWebSockets/QWebSocket>
#include <QtWebSockets/QWebSocketServer>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace korvella::testing {

class RecordingGateway {
 public:
  using Json = nlohmann::ordered_json;
  struct Frame {
    Json json;
    bool text = false;
  };

  RecordingGateway() : server_(QStringLiteral("recording-gateway"), QWebSocketServer::NonSecureMode) {
    server_.setSupportedSubprotocols({QStringLiteral("janus-protocol")});
    server_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server_, &QWebSocketServer::newConnection, [this] {
      while (QWebSocket* socket = server_.nextPendingConnection()) {
        subprotocols.push_back(socket->subprotocol());
        sockets_.push_back(socket);
        QObject::connect(socket, &QWebSocket::textMessageReceived,
                         [this](const QString& text) { record(Json::parse(text.toStdString()), true); });
        QObject::connect(socket, &QWebSocket::binaryMessageReceived,
                         [this](const QByteArray& data) { record(Json::parse(data.toStdString()), false); });
      }
    });
  }

  QUrl url() const { return QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(server_.serverPort())); }
  int connections() const { return int(sockets_.size()); }

  // Sends raw text to the newest connection.
  void sendRaw(const std::string& text) {
    if (!sockets_.empty() && sockets_.back()) sockets_.back()->sendTextMessage(QString::fromStdString(text));
  }
  void send(const Json& frame) { sendRaw(frame.dump()); }
  // Drops the newest connection without a close handshake, as a lost network would.
  void cut() {
    if (!sockets_.empty() && sockets_.back()) sockets_.back()->abort();
  }

  // Waits for the next frame whose "janus" is `kind` after the ones already taken.
  std::optional<Json> next(const std::string& kind, int timeoutMs = 3000) {
    std::optional<Json> found;
    (void)QTest::qWaitFor(
        [&] {
          for (; taken_ < frames.size(); ++taken_)
            if (frames[taken_].json.value("janus", std::string()) == kind) {
              found = frames[taken_++].json;
              return true;
            }
          return false;
        },
        timeoutMs);
    return found;
  }

  // Answers the frame's transaction.
  void answer(const Json& request, Json reply) {
    reply["transaction"] = request.at("transaction");
    send(reply);
  }

  std::vector<Frame> frames;
  std::vector<QString> subprotocols;
  std::function<void(const Json&)> onFrame;  // scripted answers

 private:
  void record(Json json, bool text) {
    frames.push_back({json, text});
    if (onFrame) onFrame(json);
  }

  QWebSocketServer server_;
  std::vector<QPointer<QWebSocket>> sockets_;
  std::size_t taken_ = 0;
};

}  // namespace korvella::testing
