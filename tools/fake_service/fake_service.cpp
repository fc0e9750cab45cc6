/*
 * Runs an HTTP server and a web socket server on loopback, records what arrives and sends scripted
 * answers. An HTTP request goes from HttpServer to Private::serve(), which picks a handler from
 * the route table and sends its answer at once, after a delay, or when held answers are released.
 * A new socket goes through accept(), and its frames through record(). All state sits in Private,
 * where a connection's index is its key throughout. Call start() before reading ports or URLs.
 */
#include "tools/fake_service/fake_service.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtCore/QUrlQuery>
#include <QtHttpServer/QAbstractHttpServer>
#include <QtHttpServer/QHttpServerRequest>
#include <QtHttpServer/QHttpServerResponder>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QTcpSocket>
#include <QtWebSockets/QWebSocket>
#include <QtWebSockets/QWebSocketServer>

namespace korvella::fake {

// The first match wins when a key is repeated. A missing key and a key with an empty value both
// give an empty string.
QString Request::queryValue(const QString& key) const {
  for (const auto& [k, v] : query)
    if (k == key) return v;
  return {};
}

Json Request::json() const {
  if (body.isEmpty()) return nullptr;
  return Json::parse(body.begin(), body.end(), nullptr, false);
}

// Content-Length is left out here because serve() adds it from the body size.
Answer Answer::json(const Json& body, int status) {
  Answer a;
  a.status = status;
  a.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/json")));
  a.body = QByteArray::fromStdString(body.dump());
  return a;
}

Answer Answer::ok(const Json& data) {
  return json(Json{{"status", true}, {"code", 1000}, {"message", ""}, {"data", data}});
}

// The failure is told by the envelope: unless a status is passed, the HTTP status stays 200.
Answer Answer::fail(int code, const QString& message, int status) {
  return json(Json{{"status", false}, {"code", code}, {"message", message.toStdString()}, {"data", nullptr}}, status);
}

namespace {

// Routes are matched against these exact strings, so a route registered as "get" would not match.
QString methodName(QHttpServerRequest::Method m) {
  using M = QHttpServerRequest::Method;
  switch (m) {
    case M::Get: return "GET";
    case M::Put: return "PUT";
    case M::Delete: return "DELETE";
    case M::Post: return "POST";
    case M::Head: return "HEAD";
    case M::Options: return "OPTIONS";
    case M::Patch: return "PATCH";
    case M::Connect: return "CONNECT";
    case M::Trace: return "TRACE";
    default: return "UNKNOWN";
  }
}

// Compares segment by segment, and writes params only on a full match. "/v1/users/:id" against
// "/v1/users/42" gives id = 42. "/v1/users/" fails on its empty last segment, and "/v1/users/42/"
// fails because it has one segment more.
bool matchPattern(const QString& pattern, const QString& path, QMap<QString, QString>* params) {
  const auto want = pattern.split('/');
  const auto got = path.split('/');
  if (want.size() != got.size()) return false;
  QMap<QString, QString> found;
  for (qsizetype i = 0; i < want.size(); ++i) {
    if (want[i].startsWith(':')) {
      if (got[i].isEmpty()) return false;
      found.insert(want[i].mid(1), got[i]);
    } else if (want[i] != got[i]) {
      return false;
    }
  }
  *params = found;
  return true;
}

}  // namespace

// Passes every request to onRequest and reports it as handled. onRequest must be set before
// listening, since calling an empty std::function throws. makeResponder is made public so that
// Private can build responders.
class HttpServer : public QAbstractHttpServer {
 public:
  std::function<void(const QHttpServerRequest&, QTcpSocket*)> onRequest;

 protected:
  bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override {
    onRequest(request, socket);
    return true;
  }
  void missingHandler(const QHttpServerRequest&, QTcpSocket*) override {}

 public:
  using QAbstractHttpServer::makeResponder;
};

// connections and clients grow together and are not shortened, so one index fits both and stays
// valid after a disconnect. The QPointer in clients turns null once its socket is deleted.
struct FakeService::Private {
  FakeService* q = nullptr;
  HttpServer http;
  QWebSocketServer sockets{QStringLiteral("fake"), QWebSocketServer::NonSecureMode};
  quint16 httpPort = 0;
  std::vector<Route> table;
  Handler fallback;
  std::vector<Request> requests;
  std::vector<Connection> connections;
  std::vector<QPointer<QWebSocket>> clients;
  std::vector<Frame> frames;
  FrameHandler frameHandler;
  bool refuse = false;
  bool hold = false;
  std::vector<std::function<void()>> held;

  void serve(const QHttpServerRequest& raw, QTcpSocket* socket) {
    Request r;
    r.method = methodName(raw.method());
    r.path = raw.url().path();
    for (const auto& [k, v] : QUrlQuery(raw.url()).queryItems(QUrl::FullyDecoded)) r.query.append(qMakePair(k, v));
    for (const auto& [k, v] : raw.headers()) r.headers.insert(k.toLower(), v);
    r.body = raw.body();
    Handler handler = fallback;
    // Searches from the newest route back. If "/v1/users/me" is added after "/v1/users/:id", it
    // gets the requests for "me"; added before, it would never be reached.
    for (auto it = table.rbegin(); it != table.rend(); ++it) {
      QMap<QString, QString> params;
      if (it->method == r.method && matchPattern(it->pattern, r.path, &params)) {
        r.params = params;
        handler = it->handler;
        break;
      }
    }
    // Recorded before the handler runs, so the handler and the signal's receivers already find
    // this request in requests().
    requests.push_back(r);
    emit q->requestReceived(r);
    Answer answer = handler(r);
    // The responder can only be moved, while std::function needs a copyable callable, hence the
    // shared pointer.
    auto responder = std::make_shared<QHttpServerResponder>(HttpServer::makeResponder(raw, socket));
    // A delayed or held answer may run after the client has gone; the guard is null by then if the
    // socket was deleted.
    QPointer<QTcpSocket> guard(socket);
    auto send = [responder, guard, answer]() mutable {
      if (!guard || answer.dropConnection) {
        if (guard) guard->abort();
        return;
      }
      if (answer.takeOver) {
        answer.takeOver(guard.data());
        return;
      }
      responder->writeStatusLine(QHttpServerResponder::StatusCode(answer.status));
      for (const auto& [k, v] : answer.headers) responder->writeHeader(k, v);
      responder->writeHeader("Content-Length", QByteArray::number(answer.body.size()));
      responder->writeBody(answer.body);
    };
    // Holding comes before the delay: a held answer goes out on release without waiting for its
    // delay. The handler has already run in either case.
    if (hold)
      held.emplace_back(std::move(send));
    else if (answer.delay.count() > 0)
      QTimer::singleShot(answer.delay, q, send);
    else
      send();
  }

  void accept() {
    while (sockets.hasPendingConnections()) {
      QWebSocket* ws = sockets.nextPendingConnection();
      // The service becomes the parent, so the socket's lifetime no longer hangs on the socket
      // server.
      ws->setParent(q);
      Connection c;
      c.index = int(connections.size());
      c.url = ws->requestUrl();
      for (const auto& name : ws->request().rawHeaderList()) c.headers.insert(name.toLower(), ws->request().rawHeader(name));
      const int index = c.index;
      connections.push_back(c);
      clients.emplace_back(ws);
      QObject::connect(ws, &QWebSocket::binaryMessageReceived, q, [this, index](const QByteArray& data) {
        record(Frame{index, true, data});
      });
      QObject::connect(ws, &QWebSocket::textMessageReceived, q, [this, index](const QString& text) {
        record(Frame{index, false, text.toUtf8()});
      });
      // Captures the index and not a reference to the entry, because connections may reallocate as
      // it grows. The entry stays, marked as closed.
      QObject::connect(ws, &QWebSocket::disconnected, q, [this, index, ws] {
        connections[size_t(index)].open = false;
        ws->deleteLater();
        emit q->disconnected(index);
      });
      // A refused socket still has its entry and index, but connected() is not emitted for it.
      if (refuse) {
        ws->close(QWebSocketProtocol::CloseCodePolicyViolated);
        continue;
      }
      emit q->connected(index);
    }
  }

  // f belongs to the caller and is not the stored element, so it stays valid for the handler even
  // if a slot calls clearFrames().
  void record(const Frame& f) {
    frames.push_back(f);
    emit q->frameReceived(f);
    if (frameHandler) frameHandler(f);
  }

  template <typename F>
  void eachClient(int connection, F f) {
    // A negative index selects every open client, and an unknown index selects none. If f aborts a
    // socket, its entry is only marked closed, so the loop's indexes still hold.
    for (size_t i = 0; i < clients.size(); ++i)
      if ((connection < 0 || int(i) == connection) && clients[i] && connections[i].open) f(clients[i].data());
  }
};

FakeService::FakeService(QObject* parent) : QObject(parent), d(std::make_unique<Private>()) {
  d->q = this;
  d->http.onRequest = [this](const QHttpServerRequest& r, QTcpSocket* s) { d->serve(r, s); };
  d->fallback = [](const Request& r) {
    return Answer::json(Json{{"error", "no route for " + r.method.toStdString() + " " + r.path.toStdString()}}, 404);
  };
  connect(&d->sockets, &QWebSocketServer::newConnection, this, [this] { d->accept(); });
}

// The sockets are children of this object and would be deleted after d is gone. Their disconnected
// slots use d, so they are aborted while it still exists.
FakeService::~FakeService() {
  for (auto& c : d->clients)
    if (c) c->abort();
}

// Port 0 lets the system pick a free port. The socket server is tried even when the HTTP server
// failed, and both must listen for true.
bool FakeService::start() {
  d->httpPort = d->http.listen(QHostAddress::LocalHost, 0);
  const bool ws = d->sockets.listen(QHostAddress::LocalHost, 0);
  return d->httpPort != 0 && ws;
}

quint16 FakeService::httpPort() const { return d->httpPort; }
quint16 FakeService::socketPort() const { return d->sockets.serverPort(); }
QUrl FakeService::httpUrl() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(httpPort())); }
QUrl FakeService::socketUrl() const { return QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(socketPort())); }

// Removing first and appending last also makes a replaced route the newest, so it is tried before
// the others.
void FakeService::route(const QString& method, const QString& pattern, Handler handler) {
  removeRoute(method, pattern);
  d->table.push_back(Route{method, pattern, std::move(handler)});
}

void FakeService::route(const QString& method, const QString& pattern, Answer answer) {
  route(method, pattern, [answer](const Request&) { return answer; });
}

void FakeService::routes(const std::vector<Route>& table) {
  for (const auto& r : table) route(r.method, r.pattern, r.handler);
}

// Patterns are compared as text: "/users/:id" and "/users/:name" are two different routes, though
// they match the same paths.
void FakeService::removeRoute(const QString& method, const QString& pattern) {
  std::erase_if(d->table, [&](const Route& r) { return r.method == method && r.pattern == pattern; });
}

void FakeService::setFallback(Handler handler) { d->fallback = std::move(handler); }

std::vector<Request> FakeService::requests() const { return d->requests; }

// The path is compared literally, so pass "/v1/users/42" and not the route's pattern.
std::vector<Request> FakeService::requests(const QString& method, const QString& path) const {
  std::vector<Request> out;
  for (const auto& r : d->requests)
    if (r.method == method && r.path == path) out.push_back(r);
  return out;
}

void FakeService::clearRequests() { d->requests.clear(); }

std::vector<Connection> FakeService::connections() const { return d->connections; }

int FakeService::openConnections() const {
  int n = 0;
  for (const auto& c : d->connections) n += c.open ? 1 : 0;
  return n;
}

std::vector<Frame> FakeService::frames() const { return d->frames; }
void FakeService::clearFrames() { d->frames.clear(); }

void FakeService::pushBinary(const QByteArray& frame, int connection) {
  d->eachClient(connection, [&](QWebSocket* ws) { ws->sendBinaryMessage(frame); });
}

void FakeService::pushText(const QString& text, int connection) {
  d->eachClient(connection, [&](QWebSocket* ws) { ws->sendTextMessage(text); });
}

// Aborts without a closing handshake, so the client sees the connection drop.
void FakeService::closeConnections(int connection) {
  d->eachClient(connection, [](QWebSocket* ws) { ws->abort(); });
}

void FakeService::setFrameHandler(FrameHandler handler) { d->frameHandler = std::move(handler); }
void FakeService::setRefuseConnections(bool refuse) { d->refuse = refuse; }

void FakeService::holdAnswers(bool hold) {
  d->hold = hold;
  if (hold) return;
  // The list is moved out and hold is already off, so a request that arrives while these are sent
  // cannot change the list being walked.
  auto held = std::move(d->held);
  d->held.clear();
  for (auto& send : held) send();
}

int FakeService::heldAnswers() const { return int(d->held.size()); }

}  // namespace korvella::fake
