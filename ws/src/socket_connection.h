// The client's single event socket: opens it with the user's token, binds the
// user on every (re)connection, unpacks every received frame and republishes
// it as a (command, payload) pair to the listeners of that command.
#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPair>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include <functional>
#include <map>
#include <memory>
#include <variant>

#include <google/protobuf/message.h>
#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "message_protocol/src/message_protocol.h"
#include "ws/src/network_flag.h"
#include "ws/src/socket_message_command.h"
#include "ws/src/ws.h"

namespace korvella::ws {

using Json = nlohmann::ordered_json;
using ProtoMessage = std::shared_ptr<const google::protobuf::Message>;
// Nothing, a protocol-buffer message, a JSON value or a text.
using SocketPayload = std::variant<std::monostate, ProtoMessage, Json, QString>;
// Bytes to message; may return null (the payload is then nothing) or throw.
using ProtocolBufferParser = std::function<ProtoMessage(QByteArrayView bytes)>;

struct SocketConnectionOptions {
  NetworkFlag* network = nullptr;            // the process-wide flag unless set
  std::function<QUrl()> wsUrl;               // the environment's socket address unless set
  std::function<QString()> localeName;       // "system_locale" of the bind request
  std::function<void(std::int64_t epochSeconds)> updateServerTime;  // the server-aligned clock unless set
  // Analytics; the process-wide reporter unless set.
  std::function<void(const std::string& name, const Json& params)> reportEvent;
  WsTimings timings;
  std::function<double()> random;
};

class SocketConnection;

// A listener registration; cancels itself when destroyed.
class Subscription {
 public:
  Subscription() = default;
  Subscription(SocketConnection* owner, int id);
  Subscription(Subscription&& other) noexcept;
  Subscription& operator=(Subscription&& other) noexcept;
  ~Subscription() { cancel(); }
  void cancel();

 private:
  QPointer<SocketConnection> owner_;
  int id_ = 0;
};

class SocketConnection : public QObject {
  Q_OBJECT
 public:
  static SocketConnection& instance();
  explicit SocketConnection(SocketConnectionOptions options = {}, QObject* parent = nullptr);
  ~SocketConnection() override;

  static void registerProtocolBufferParser(SocketMessageCommand command, ProtocolBufferParser parser);
  static void registerProtocolBufferParser(int code, ProtocolBufferParser parser);

  // Waits for the network, then opens the socket at the environment's address
  // with `query` plus "token". Does not close an earlier client: destroy() first.
  QCoro::Task<void> connect(QString deviceId, QList<QPair<QString, QString>> query, QString authorization);
  void destroy();
  void send(const QByteArray& frame);

  bool connected() const { return connectedFlag_.value(); }
  bool disconnected() const { return !connected(); }
  ObservableFlag& connectedFlag() { return connectedFlag_; }
  Ws* client() const { return client_; }

  Subscription listenByCommand(int code, std::function<void(const SocketPayload&)> handler);
  Subscription listenByCommand(SocketMessageCommand command, std::function<void(const SocketPayload&)> handler) {
    return listenByCommand(code(command), std::move(handler));
  }
  // Typed form: the handler sees only payloads of type T (QString, Json, or a
  // protocol-buffer message type).
  template <class T>
  Subscription listenByCommandAs(SocketMessageCommand command, std::function<void(const T&)> handler) {
    return listenByCommand(command, [handler = std::move(handler)](const SocketPayload& payload) {
      if constexpr (std::is_base_of_v<google::protobuf::Message, T>) {
        if (const auto* p = std::get_if<ProtoMessage>(&payload))
          if (const auto* m = dynamic_cast<const T*>(p->get())) handler(*m);
      } else if (const auto* v = std::get_if<T>(&payload)) {
        handler(*v);
      }
    });
  }

  void sendBindUser(const QString& token, const QString& deviceId);
  void sendJson(const Json& object);

  // The frames this connection writes.
  static QByteArray pingFrame();
  static std::int64_t nextSequence();

 private:
  friend class Subscription;
  void onRawMessage(const QByteArray& data, bool binary);
  void onFrame(int command, int protocol, const QByteArray& payload);
  void unsubscribe(int id);
  void report(const std::string& name);

  SocketConnectionOptions options_;
  ObservableFlag connectedFlag_{false};
  QPointer<Ws> client_;
  std::map<int, std::pair<int, std::function<void(const SocketPayload&)>>> listeners_;
  int nextListener_ = 1;
  message_protocol::FrameCodec codec_;  // zlib streams kept for every frame
};

}  // namespace korvella::ws
