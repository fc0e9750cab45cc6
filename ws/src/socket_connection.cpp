/*
 * Runs the event socket in both directions. Connecting waits for the network, builds the address
 * and hands callbacks to a socket client; each time that client connects, the user is bound again.
 * A received message is unpacked, decoded by its protocol and queued for the listeners of its
 * command, while a ping's server time is applied at once. Parsers and the sequence counter are
 * shared by all connections of the process; listeners, codec and client belong to one.
 */
#include "ws/src/socket_connection.h"

#include <google/protobuf/util/json_util.h>

#include <QtCore/QUrlQuery>

#include <atomic>
#include <memory>

#include "data_access_layer/src/http/env.h"
#include "data_access_layer/src/http/http_setup.h"
#include "data_access_layer/src/models/system_time.h"
#include "extensions/src/logger.h"
#include "extensions/src/redact.h"
#include "message_protocol/src/message_protocol.h"
#include "report_sdk/src/report_sdk.h"
#include "ws/src/frame_json.h"

namespace korvella::ws {

namespace mp = korvella::message_protocol;

namespace {

// Created on first use, so a parser can be registered during static initialisation whatever the
// order of the source files.
std::map<int, ProtocolBufferParser>& parsers() {
  static std::map<int, ProtocolBufferParser> registry;
  return registry;
}

// Shared by all connections, so numbers do not repeat between them; ping frames carry 0 and take
// none.
std::atomic<std::int64_t> sequenceCounter{1};

// Enough of a bad message to recognise it; a whole 16 MiB frame is no log line.
std::string bytesForLog(const QByteArray& data) {
  // At two hex digits a byte and a blank between bytes, 256 bytes give at most 767 characters
  // before the size note.
  constexpr qsizetype kShown = 256;
  std::string out = data.left(kShown).toHex(' ').toStdString();
  if (data.size() > kShown) out += " ... (" + std::to_string(data.size()) + " bytes)";
  return "[" + out + "]";
}

std::string payloadForLog(const SocketPayload& value) {
  if (std::holds_alternative<std::monostate>(value)) return "null";
  if (const auto* text = std::get_if<QString>(&value)) return text->toStdString();
  if (const auto* json = std::get_if<Json>(&value)) return json->dump();
  const auto& message = std::get<ProtoMessage>(value);
  if (!message) return "null";
  std::string out;
  // The JSON form can fail, for example on an Any whose type is unknown; the debug text then
  // stands in.
  if (!google::protobuf::util::MessageToJsonString(*message, &out).ok()) out = message->ShortDebugString();
  return out;
}

}  // namespace

Subscription::Subscription(SocketConnection* owner, int id) : owner_(owner), id_(id) {}
// The source is emptied, or its destructor would cancel the registration that has just moved here.
Subscription::Subscription(Subscription&& other) noexcept : owner_(other.owner_), id_(other.id_) {
  other.owner_ = nullptr;
  other.id_ = 0;
}
Subscription& Subscription::operator=(Subscription&& other) noexcept {
  if (this != &other) {
    // The registration held so far is cancelled first; overwritten, it would stay active with no
    // handle left to end it.
    cancel();
    owner_ = other.owner_;
    id_ = other.id_;
    other.owner_ = nullptr;
    other.id_ = 0;
  }
  return *this;
}
void Subscription::cancel() {
  // The owner pointer turns null when the connection is destroyed, so a subscription that outlives
  // it does nothing here. Ids start at 1, which leaves 0 to mean no registration.
  if (owner_ && id_) owner_->unsubscribe(id_);
  owner_ = nullptr;
  id_ = 0;
}

SocketConnection& SocketConnection::instance() {
  static auto* connection = new SocketConnection;
  return *connection;
}

SocketConnection::SocketConnection(SocketConnectionOptions options, QObject* parent)
    : QObject(parent), options_(std::move(options)) {
  // Only options left unset get a default, so a test can replace one and keep the others.
  if (!options_.network) options_.network = &NetworkFlag::instance();
  if (!options_.wsUrl) options_.wsUrl = [] { return dal::wsUrl(); };
  if (!options_.localeName) options_.localeName = [] { return dal::localeName(); };
  if (!options_.updateServerTime)
    options_.updateServerTime = [](std::int64_t seconds) { models::SystemTime::instance().updateServerTime(seconds); };
  if (!options_.reportEvent)
    options_.reportEvent = [](const std::string& name, const Json& params) {
      // Without a reporter instance the event is dropped.
      if (auto* sdk = report::ReportSdk::instance()) sdk->reportEventDetached(name, params);
    };
}

SocketConnection::~SocketConnection() { destroy(); }

void SocketConnection::registerProtocolBufferParser(SocketMessageCommand command, ProtocolBufferParser parser) {
  registerProtocolBufferParser(code(command), std::move(parser));
}

void SocketConnection::registerProtocolBufferParser(int code, ProtocolBufferParser parser) {
  // A second registration for the same command replaces the first, for all connections.
  parsers()[code] = std::move(parser);
}

QByteArray SocketConnection::pingFrame() {
  return mp::MessageProtocol{code(SocketMessageCommand::ping), 0, mp::Protocol::text, {}, mp::CompressFormat::none}
      .toBytes();
}

std::int64_t SocketConnection::nextSequence() { return sequenceCounter.fetch_add(1); }

QCoro::Task<void> SocketConnection::connect(QString deviceId, QList<QPair<QString, QString>> query,
                                            QString authorization) {
  // The connection may be destroyed while the coroutine waits for the network. The guarded pointer
  // shows this on resuming, before any member is touched.
  QPointer<SocketConnection> self(this);
  co_await options_.network->waitUtilConnected();
  if (!self) co_return;
  QUrl address = options_.wsUrl();
  QUrlQuery q(address);
  for (const auto& [k, v] : query) q.addQueryItem(k, v);
  // Removing comes after adding, so exactly one token remains: with token=a in the address and
  // token=b in the query, only the authorization value is sent.
  q.removeAllQueryItems(QStringLiteral("token"));
  q.addQueryItem(QStringLiteral("token"), authorization);
  address.setQuery(q);

  WsOptions ws;
  ws.address = address;
  ws.network = options_.network;
  ws.timings = options_.timings;
  ws.random = options_.random;
  ws.getPingMessage = [] { return pingFrame(); };
  // Runs on every reconnection, long after this coroutine has ended, so the token and device id
  // are captured by value.
  ws.onConnected = [this, authorization, deviceId](bool) {
    connectedFlag_.setValue(true);
    sendBindUser(authorization, deviceId);
    report("user_connected");
  };
  ws.onDisconnected = [this] {
    connectedFlag_.setValue(false);
    report("user_disconnected");
  };
  ws.onMessage = [this](const QByteArray& data, bool binary) { onRawMessage(data, binary); };
  client_ = new Ws(std::move(ws), this);
  co_await client_->connect();
}

void SocketConnection::destroy() {
  // The flag falls before the client is disposed, so a disconnect callback during disposal finds
  // it already false and emits no second change.
  connectedFlag_.setValue(false);
  if (client_) {
    Ws* old = client_;
    // Cleared before disposal, so a send made from a callback meanwhile finds no client. Deletion
    // is deferred because this may be running inside a call from that client.
    client_ = nullptr;
    old->dispose();
    old->deleteLater();
  }
}

void SocketConnection::send(const QByteArray& frame) {
  // Without a client the frame is dropped, not kept for a later connection.
  if (client_) client_->send(frame);
}

void SocketConnection::report(const std::string& name) {
  if (options_.reportEvent) options_.reportEvent(name, Json::object());
}

void SocketConnection::sendBindUser(const QString& token, const QString& deviceId) {
  Json body;
  body["token"] = token.toStdString();
  body["properties"] = Json{
      {"os", "windows"}, {"system_locale", options_.localeName().toStdString()}, {"device", deviceId.toStdString()}};
  sendJson(body);
}

void SocketConnection::sendJson(const Json& object) {
  // The token is masked in a copy meant for the log; the frame is built from the untouched object.
  Json shown = object;
  if (shown.is_object() && shown.contains("token")) shown["token"] = std::string(log::kMask);
  log::debug("[WS] ↑ " + shown.dump());
  const std::string text = object.dump();
  // The frame carries the bindUser command whatever the object holds, so a different command needs
  // its own frame passed to send().
  mp::MessageProtocol frame{code(SocketMessageCommand::bindUser), nextSequence(), mp::Protocol::json,
                            QByteArray::fromStdString(text), mp::CompressFormat::gzip};
  send(frame.toBytes(codec_));
}

Subscription SocketConnection::listenByCommand(int code, std::function<void(const SocketPayload&)> handler) {
  // Ids only grow and the map is sorted by id, so listeners of a command run in the order they
  // registered.
  const int id = nextListener_++;
  listeners_.emplace(id, std::make_pair(code, std::move(handler)));
  return Subscription(this, id);
}

void SocketConnection::unsubscribe(int id) { listeners_.erase(id); }

void SocketConnection::onRawMessage(const QByteArray& data, bool binary) {
  if (!binary) {
    log::warning("[Socket] Failed to unpack " + data.toStdString());
    return;
  }
  // Errors from unpacking, from a parser, from JSON and from the server time all end here, so one
  // bad frame costs a log line and not the connection.
  try {
    const auto frame = mp::MessageProtocol::unpack(data, codec_);
    onFrame(frame.command, int(frame.protocol), frame.payload);
  } catch (const std::exception& e) {
    log::error("[Socket] Unable to unpack data: " + bytesForLog(data) + " due to " + e.what());
  }
}

void SocketConnection::onFrame(int command, int protocol, const QByteArray& payload) {
  SocketPayload decoded;
  // An empty payload skips decoding and stays "nothing", but its listeners are still called. A
  // protobuf command without payload therefore needs no parser.
  if (!payload.isEmpty()) {
    switch (mp::Protocol(protocol)) {
      case mp::Protocol::protobuf: {
        const auto it = parsers().find(command);
        if (it == parsers().end() || !it->second) {
          log::error("[Socket] No protocol buffer parser found for command " + std::to_string(command) +
                     ", did you forget to invoke `SocketConnect.registerProtocolBufferParser()`?");
          return;
        }
        decoded = it->second(QByteArrayView(payload));
        // A null message becomes "nothing", so listeners have one empty form to test for.
        if (!std::get<ProtoMessage>(decoded)) decoded = std::monostate{};
        break;
      }
      case mp::Protocol::json: {
        auto parsed = readFrameJson(command, payload);
        if (!parsed) return;
        decoded = std::move(*parsed);
        break;
      }
      case mp::Protocol::text:
        decoded = QString::fromUtf8(payload);
        break;
    }
  }

  // Listeners see the frame on a later turn, in arrival order; one shared value, never copied per turn.
  const auto shared = std::make_shared<const SocketPayload>(std::move(decoded));
  // Queued on this object, so Qt discards the call if the connection is destroyed first.
  QMetaObject::invokeMethod(
      this,
      [this, command, shared] {
        const SocketPayload& value = *shared;
        // The ids are collected first because a handler may add or cancel listeners, which would
        // disturb a loop over the map. One added meanwhile waits for the next frame.
        std::vector<int> ids;
        for (const auto& [id, entry] : listeners_)
          if (entry.first == command) ids.push_back(id);
        for (int id : ids) {
          const auto it = listeners_.find(id);  // a handler may cancel another
          if (it != listeners_.end()) it->second.second(value);
        }
      },
      Qt::QueuedConnection);

  const SocketPayload& value = *shared;
  if (command == code(SocketMessageCommand::ping) && !std::holds_alternative<std::monostate>(value)) {
    // A JSON payload {"time":5} is written back to text, and a JSON string holding that same text
    // is unwrapped; both give 5. A protobuf payload leaves the text empty and the clock alone.
    std::string text;
    if (const auto* s = std::get_if<QString>(&value))
      text = s->toStdString();
    else if (const auto* j = std::get_if<Json>(&value))
      text = j->is_string() ? j->get<std::string>() : j->dump();
    if (!text.empty()) {
      // This may throw, but the listeners' call is already queued, so they still receive the
      // frame.
      const auto time = serverTimeOf(text);
      if (time && options_.updateServerTime) options_.updateServerTime(*time);
    }
  }
  // Printing a message as JSON builds the descriptors of its whole file: only for a line that is kept.
  if (log::level() <= log::Level::debug) log::debug("[WS] " + std::to_string(command) + " ↓ " + payloadForLog(value));
}

}  // namespace korvella::ws
