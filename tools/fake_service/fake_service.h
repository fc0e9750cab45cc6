// A loopback stand-in for the chat service: one HTTP server and one event
// socket server on free ports of 127.0.0.1. Tests script answers per route,
// push frames, drop connections and read back everything that arrived.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

class QTcpSocket;
class QWebSocket;

namespace korvella::fake {

using Json = nlohmann::ordered_json;

struct Request {
  QString method;                      // "GET", "POST", ...
  QString path;                        // without the query
  QList<QPair<QString, QString>> query;  // in arrival order, decoded
  QMap<QByteArray, QByteArray> headers;  // names lower-cased
  QByteArray body;
  QMap<QString, QString> params;       // ":name" segments of the matched route

  QString queryValue(const QString& key) const;
  QByteArray header(const QByteArray& name) const { return headers.value(name.toLower()); }
  // The body parsed as JSON; null when it is empty or not JSON.
  Json json() const;
};

struct Answer {
  int status = 200;
  QList<QPair<QByteArray, QByteArray>> headers;
  QByteArray body;                     // sent as is when set
  std::chrono::milliseconds delay{0};
  bool dropConnection = false;         // close the socket without answering
  // When set, nothing is written: the handler gets the connection (a long-lived answer such as an event stream).
  std::function<void(QTcpSocket*)> takeOver;

  static Answer json(const Json& body, int status = 200);
  // The service's envelope: {"status": true, "code": 1000, "message": "", "data": ...}.
  static Answer ok(const Json& data = nullptr);
  static Answer fail(int code, const QString& message, int status = 200);
};

using Handler = std::function<Answer(const Request&)>;

// One row of a route table; endpoint groups are arrays of these.
struct Route {
  QString method;
  QString pattern;  // "/v1/users/:id"; ":name" matches one segment
  Handler handler;
};

struct Frame {
  int connection = 0;  // index in order of connection
  bool binary = true;
  QByteArray data;
};

struct Connection {
  int index = 0;
  QUrl url;  // as requested, with its query
  QMap<QByteArray, QByteArray> headers;
  bool open = true;
};

class FakeService : public QObject {
  Q_OBJECT
 public:
  explicit FakeService(QObject* parent = nullptr);
  ~FakeService() override;

  // Listens on free loopback ports; false when a server could not start.
  bool start();
  quint16 httpPort() const;
  quint16 socketPort() const;
  QUrl httpUrl() const;    // "http://127.0.0.1:port"
  QUrl socketUrl() const;  // "ws://127.0.0.1:port"

  // A later route with the same method and pattern replaces the earlier one.
  void route(const QString& method, const QString& pattern, Handler handler);
  void route(const QString& method, const QString& pattern, Answer answer);
  void routes(const std::vector<Route>& table);
  void removeRoute(const QString& method, const QString& pattern);
  // Answer for requests that match no route (default: 404 with a JSON error).
  void setFallback(Handler handler);

  std::vector<Request> requests() const;
  std::vector<Request> requests(const QString& method, const QString& path) const;
  void clearRequests();

  // Event socket side.
  std::vector<Connection> connections() const;
  int openConnections() const;
  std::vector<Frame> frames() const;
  void clearFrames();
  // Sends to one connection, or to every open one when index is -1.
  void pushBinary(const QByteArray& frame, int connection = -1);
  void pushText(const QString& text, int connection = -1);
  void closeConnections(int connection = -1);
  // Called for every frame a client sends, after it is recorded; may answer
  // through pushBinary. Later parts use it for the bind request and pings.
  using FrameHandler = std::function<void(const Frame&)>;
  void setFrameHandler(FrameHandler handler);
  // When set, new socket connections are refused (closed right after opening).
  void setRefuseConnections(bool refuse);
  // While held, HTTP answers are kept back; releasing sends them in arrival order.
  void holdAnswers(bool hold);
  int heldAnswers() const;

 signals:
  void requestReceived(const korvella::fake::Request& request);
  void frameReceived(const korvella::fake::Frame& frame);
  void connected(int connection);
  void disconnected(int connection);

 private:
  struct Private;
  std::unique_ptr<Private> d;
};

}  // namespace korvella::fake
