/*
 * Parses HTTP requests from loopback sockets by hand and answers them from an in-memory map.
 * accept() gives each connection its own Exchange and drives pump(), which gathers head and body
 * over several reads and hands a complete request to answer(). That either replies at once or
 * parks a copy of the request, which a release method later sends through answer() again. The
 * state in Private is shared by socket, timer and public calls without a lock, so they all have to
 * run on one thread.
 */
#include "tools/fake_service/routes_storage.h"

#include <QtCore/QDateTime>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>

#include <algorithm>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace korvella::fake {

namespace storage_routes {

using StorageJson = nlohmann::json;

// Parse state of one request on a connection. It survives between reads because head and body may
// arrive in pieces, and it is reset for the next request on the same socket.
struct Exchange {
  QByteArray head;  // until the blank line
  bool headDone = false;
  QByteArray method;
  QString path;
  QMap<QByteArray, QByteArray> headers;
  qint64 length = 0;
  QByteArray body;
};

QByteArray reason(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 400:
      return "Bad Request";
    case 403:
      return "Forbidden";
    case 404:
      return "Not Found";
    default:
      return "Internal Server Error";
  }
}

}  // namespace storage_routes

using namespace storage_routes;

struct FakeStorage::Private {
  FakeStorage* q = nullptr;
  QTcpServer server;
  qint64 throttle = 0;
  QString failing;
  QString held;
  // QPointer turns null when the socket is deleted, so a client that hangs up while parked is
  // skipped on release.
  std::vector<std::pair<QPointer<QTcpSocket>, Exchange>> heldGets;
  bool holdPuts = false;
  std::vector<std::pair<QPointer<QTcpSocket>, Exchange>> heldPuts;
  QMap<QString, StoredObject> objects;
  int puts = 0;
  QStringList putOrder;
  int aborted = 0;
  int identity = 0;
  QMap<QString, int> gets;

  // Nothing here closes the connection, so Content-Length is what tells the client where the body
  // ends and lets it send another request.
  void reply(QTcpSocket* s, int status, const QByteArray& body, const QByteArray& type,
             const QList<QPair<QByteArray, QByteArray>>& extra = {}) {
    QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + " " + reason(status) + "\r\n";
    out += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    if (!type.isEmpty()) out += "Content-Type: " + type + "\r\n";
    for (const auto& [k, v] : extra) out += k + ": " + v + "\r\n";
    out += "\r\n" + body;
    s->write(out);
  }

  // Picks the call by the suffix of x-amz-target, since both arrive as POST on "/". The counter
  // goes up before any check, so refused calls count too.
  void answerIdentity(QTcpSocket* s, const Exchange& e) {
    ++identity;
    const QByteArray target = e.headers.value("x-amz-target");
    // With exceptions off, malformed JSON yields a discarded value. is_object() is false for it,
    // and the request ends in the 400 below.
    const StorageJson in = StorageJson::parse(e.body.toStdString(), nullptr, false);
    if (target.endsWith(".GetId") && in.is_object() && in.contains("IdentityPoolId")) {
      reply(s, 200, QByteArray::fromStdString(StorageJson{{"IdentityId", "fake-region:identity-1"}}.dump()),
            "application/x-amz-json-1.1");
    } else if (target.endsWith(".GetCredentialsForIdentity") && in.is_object() && in.contains("IdentityId")) {
      // Epoch seconds one hour ahead, sent as a JSON number.
      const double expiry = double(QDateTime::currentSecsSinceEpoch() + 3600);
      StorageJson creds{{"AccessKeyId", kAccessKeyId},
                        {"SecretKey", kSecretKey},
                        {"SessionToken", kSessionToken},
                        {"Expiration", expiry}};
      reply(s, 200,
            QByteArray::fromStdString(StorageJson{{"IdentityId", in["IdentityId"]}, {"Credentials", creds}}.dump()),
            "application/x-amz-json-1.1");
    } else {
      reply(s, 400, R"({"__type":"InvalidParameterException"})", "application/x-amz-json-1.1");
    }
  }

  // The order of checks matters: a PUT is parked before its credentials are looked at, so a held
  // one can still end in 403 or 500 once released. `released` lets it past the hold while holdPuts
  // is still on.
  void answer(QTcpSocket* s, const Exchange& e, bool released = false) {
    const QString key = e.path.mid(1);
    if (e.method == "POST" && (e.path == "/" || e.path.isEmpty())) return answerIdentity(s, e);
    if (e.method == "PUT" && holdPuts && !released) {
      heldPuts.emplace_back(s, e);
      return;
    }
    if (e.method == "PUT") {
      const QByteArray auth = e.headers.value("authorization");
      const QByteArray credential = QByteArray("AWS4-HMAC-SHA256 Credential=") + kAccessKeyId + "/";
      // Only the access key prefix and the session token are compared; the signature itself is not
      // computed.
      if (!auth.startsWith(credential) || e.headers.value("x-amz-security-token") != kSessionToken)
        return reply(s, 403, "<Error><Code>AccessDenied</Code></Error>", "application/xml");
      // The empty test is needed because every key contains the empty string. A PUT failed here
      // stores nothing.
      if (!failing.isEmpty() && key.contains(failing))
        return reply(s, 500, "<Error><Code>InternalError</Code></Error>", "application/xml");
      // A cheap tag: hashing large bodies would slow every upload down.
      const QByteArray tag = '"' + QByteArray::number(puts * 1000003LL + e.body.size(), 16) + '"';
      // Replaces an earlier object under the same key, along with its headers.
      objects.insert(key, StoredObject{e.body, e.headers});
      return reply(s, 200, {}, {}, {{"ETag", tag}});
    }
    if (e.method == "GET" && !held.isEmpty() && key.contains(held)) {
      // Parks a copy, as pump() resets its Exchange right after answer() returns.
      heldGets.emplace_back(s, e);
      return;
    }
    if (e.method == "GET" || e.method == "HEAD") {
      // Counted when answered, so a held GET shows up only after release, and one that ends in 404
      // counts as well.
      if (e.method == "GET") ++gets[key];
      // The resize query of the CDN is ignored: the original is served.
      auto it = objects.find(key);
      if (it == objects.end()) return reply(s, 404, "<Error><Code>NoSuchKey</Code></Error>", "application/xml");
      const QByteArray type = it->headers.value("content-type", "application/octet-stream");
      const QByteArray tag = '"' + QByteArray::number(qHash(it->bytes), 16) + '"';
      return reply(s, 200, e.method == "GET" ? it->bytes : QByteArray(), type,
                   {{"ETag", tag}, {"Cache-Control", "max-age=86400"}});
    }
    reply(s, 400, "<Error><Code>MethodNotAllowed</Code></Error>", "application/xml");
  }

  // Consumes what the socket has (at most `budget` body bytes); true when a
  // whole request was answered and another may follow.
  bool pump(QTcpSocket* s, Exchange& e, qint64 budget) {
    // The head is parsed once; later calls for the same request skip straight to the body.
    if (!e.headDone) {
      while (s->canReadLine() && !e.headDone) {
        const QByteArray line = s->readLine();
        if (line == "\r\n" || line == "\n") {
          e.headDone = true;
        } else {
          e.head += line;
        }
      }
      if (!e.headDone) return false;
      const QList<QByteArray> lines = e.head.split('\n');
      const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
      e.method = first.value(0);
      const QUrl target(QString::fromLatin1(first.value(1)));
      // Drops the query and decodes escapes, so "/bucket/a%20b.png?w=100" becomes "/bucket/a
      // b.png" and matches the key of its PUT.
      e.path = QUrl::fromPercentEncoding(target.path(QUrl::FullyEncoded).toLatin1());
      for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0) e.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
      }
      e.length = e.headers.value("content-length", "0").toLongLong();
      if (e.method == "PUT") {
        // Counted and announced as soon as the head is in, before the body is complete, so PUTs
        // that are later refused, held or aborted are included.
        ++puts;
        putOrder.push_back(e.path.mid(1));
        emit q->putStarted(e.path.mid(1));
      }
    }
    const qint64 want = e.length - e.body.size();
    // Never reads past the announced length, because further bytes belong to the next request. The
    // budget limits the body only, not the head.
    if (want > 0) e.body += s->read(budget > 0 ? qMin(want, budget) : want);
    if (e.body.size() < e.length) return false;
    answer(s, e);
    e = Exchange{};
    return true;
  }

  void accept() {
    while (server.hasPendingConnections()) {
      QTcpSocket* s = server.nextPendingConnection();
      // Shared by the read and disconnect handlers, which outlive this call.
      auto exchange = std::make_shared<Exchange>();
      auto step = [this, s, exchange](qint64 budget) {
        // At full speed, requests that are already buffered are handled in the same pass, as
        // readyRead may not fire again for them. With a budget, one pump per tick is the limit.
        while (pump(s, *exchange, budget) && budget == 0 && s->bytesAvailable() > 0) {
        }
      };
      if (throttle > 0) {
        // A small read buffer makes the sender feel the throttle; otherwise Qt would take in the
        // whole body at network speed. At 1000 bytes per 10 ms tick, a body moves at no more than
        // about 100,000 bytes a second.
        s->setReadBufferSize(throttle);
        auto* timer = new QTimer(s);
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, s, [step, this] { step(throttle); });
        timer->start();
      } else {
        QObject::connect(s, &QTcpSocket::readyRead, s, [step] { step(0); });
      }
      QObject::connect(s, &QTcpSocket::disconnected, q, [this, s, exchange] {
        // A finished PUT has already reset the Exchange, so headDone is false and closing
        // afterwards is not an abort. That also holds for a PUT parked by setHoldPuts.
        if (exchange->headDone && exchange->method == "PUT" && exchange->body.size() < exchange->length) {
          ++aborted;
          emit q->putAborted(exchange->path.mid(1));
        }
        s->deleteLater();
      });
    }
  }
};

FakeStorage::FakeStorage(QObject* parent) : QObject(parent), d(std::make_unique<Private>()) {
  d->q = this;
  connect(&d->server, &QTcpServer::newConnection, this, [this] { d->accept(); });
}

FakeStorage::~FakeStorage() = default;

// Port 0 lets the system pick a free one, so port() and url() are useful only after this returned
// true.
bool FakeStorage::start() { return d->server.listen(QHostAddress::LocalHost, 0); }
quint16 FakeStorage::port() const { return d->server.serverPort(); }
QUrl FakeStorage::url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port())); }
void FakeStorage::setThrottle(qint64 bytesPerTick) { d->throttle = bytesPerTick; }
void FakeStorage::setFailingKeys(const QString& fragment) { d->failing = fragment; }
void FakeStorage::setHeldKeys(const QString& fragment) { d->held = fragment; }
void FakeStorage::releaseHeld() {
  // Cleared first, or answer() would park the same GETs again.
  d->held.clear();
  auto waiting = std::exchange(d->heldGets, {});
  for (auto& [socket, exchange] : waiting)
    if (socket) d->answer(socket, exchange);
}
int FakeStorage::heldCount() const { return int(d->heldGets.size()); }
void FakeStorage::setHoldPuts(bool hold) { d->holdPuts = hold; }
void FakeStorage::releaseHeldPuts(int count) {
  std::vector<std::pair<QPointer<QTcpSocket>, Exchange>> waiting;
  // Clamped to what is waiting: with 3 held, a count of 5 releases 3, and a negative count
  // releases them all.
  const size_t n = count < 0 ? d->heldPuts.size() : std::min(d->heldPuts.size(), size_t(count));
  waiting.assign(d->heldPuts.begin(), d->heldPuts.begin() + qsizetype(n));
  // Taken off the queue before answering, so no request can be answered twice.
  d->heldPuts.erase(d->heldPuts.begin(), d->heldPuts.begin() + qsizetype(n));
  for (auto& [socket, exchange] : waiting)
    if (socket) d->answer(socket, exchange, true);
}
int FakeStorage::heldPutCount() const {
  int n = 0;
  for (const auto& [socket, exchange] : d->heldPuts)
    if (socket && socket->state() == QAbstractSocket::ConnectedState) ++n;
  return n;
}
QMap<QString, StoredObject> FakeStorage::objects() const { return d->objects; }
// Goes straight into the map, without credentials check, counters or signals.
void FakeStorage::put(const QString& key, const QByteArray& bytes, const QByteArray& contentType) {
  d->objects.insert(key, StoredObject{bytes, {{"content-type", contentType}}});
}
bool FakeStorage::contains(const QString& path) const { return d->objects.contains(path); }
QByteArray FakeStorage::object(const QString& path) const { return d->objects.value(path).bytes; }
int FakeStorage::putCount() const { return d->puts; }
QStringList FakeStorage::putOrder() const { return d->putOrder; }
int FakeStorage::abortedPuts() const { return d->aborted; }
int FakeStorage::identityCalls() const { return d->identity; }
int FakeStorage::getCount(const QString& path) const { return d->gets.value(path); }
// Resets objects and counters only; throttle, failing and held settings and parked requests stay
// as they are.
void FakeStorage::clear() {
  d->objects.clear();
  d->putOrder.clear();
  d->puts = d->aborted = d->identity = 0;
  d->gets.clear();
}

}  // namespace korvella::fake
