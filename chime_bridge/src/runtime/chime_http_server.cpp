/*
 * Serves the meeting page from memory on the loopback address and passes the JPEG frames the page
 * posts to a callback. start loads the files, begins to listen and only then fills in the assets,
 * token and port that requests are checked against; stop takes the listener, port and files away
 * again. FrameHttpServer passes each request to handleRequest, which has admitted check it and
 * then picks serveAsset or handleFrame. A frame post with a usable tile id is answered 200 even
 * when its body is empty or no JPEG.
 */
#include "chime_bridge/src/runtime/chime_http_server.h"

#include <QtCore/QFile>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTimer>
#include <QtCore/QUrlQuery>
#include <QtHttpServer/QAbstractHttpServer>
#include <QtHttpServer/QHttpServerRequest>
#include <QtHttpServer/QHttpServerResponder>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>

#include <charconv>
#include <stdexcept>

#include "extensions/src/logger.h"

namespace korvella::chime {

using Status = QHttpServerResponder::StatusCode;

// Hands every request to its owner; nothing goes to the router of the stock server.
class FrameHttpServer : public QAbstractHttpServer {
 public:
  explicit FrameHttpServer(ChimeHttpServer* owner) : QAbstractHttpServer(owner), owner_(owner) {}

 protected:
  bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override {
    owner_->handleRequest(request, socket);
    // True tells the base class that the request is dealt with, so it does not turn to
    // missingHandler.
    return true;
  }
  void missingHandler(const QHttpServerRequest&, QTcpSocket*) override {}

 public:
  // makeResponder is protected in the base class; this opens it to the free function `answer`.
  static QHttpServerResponder responder(const QHttpServerRequest& request, QTcpSocket* socket) {
    return makeResponder(request, socket);
  }

 private:
  ChimeHttpServer* owner_;
};

namespace {

QByteArray loadBuiltInAsset(const QString& key) {
  QFile file(QStringLiteral(":/") + key);
  // The exception is caught in start, which adds the asset key to the message.
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error(file.errorString().toStdString());
  return file.readAll();
}

QString randomToken() {
  // Four 32-bit words from the system's generator give 32 hex digits.
  quint32 words[4];
  QRandomGenerator::system()->fillRange(words);
  return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(words), sizeof words).toHex());
}

// Both texts are compared in full, so the time taken does not tell how much of a guess was right.
bool sameSecret(const QString& given, const QString& expected) {
  // Only the length can be told from this early return, and that is the same for every token.
  if (given.size() != expected.size()) return false;
  char16_t diff = 0;
  for (qsizetype i = 0; i < given.size(); ++i) diff |= given[i].unicode() ^ expected[i].unicode();
  return diff == 0;
}

// Gives -1 for a missing, empty, malformed or overflowing id. A negative number such as "-3" comes
// back as it is, so the caller has to refuse everything below zero.
std::int64_t tileIdOf(const QUrlQuery& query) {
  if (!query.hasQueryItem(QStringLiteral("tileId"))) return -1;
  const QByteArray text = query.queryItemValue(QStringLiteral("tileId"), QUrl::FullyDecoded).toUtf8();
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.constData(), text.constData() + text.size(), value);
  // from_chars stops at the first character it cannot use: "12x" would give 12, so the end of the
  // text must have been reached as well.
  if (error != std::errc() || end != text.constData() + text.size() || text.isEmpty()) return -1;
  return value;
}

void answer(QTcpSocket* socket, const QHttpServerRequest& request, Status status, const QByteArray& contentType = {},
            const QByteArray& body = {}) {
  auto responder = FrameHttpServer::responder(request, socket);
  if (contentType.isEmpty())
    responder.write(body, QByteArrayLiteral("application/octet-stream"), status);
  else
    responder.write(body, contentType, status);
}

}  // namespace

const QStringList& ChimeHttpServer::pageFiles() {
  static const QStringList files{QStringLiteral("index.html"), QStringLiteral("chime_app.js"),
                                 QStringLiteral("amazon-chime-sdk.min.js")};
  return files;
}

// An empty loader is replaced by the built-in one, so start can call loader_ unchecked. The frame
// callback may stay empty and is tested before each use.
ChimeHttpServer::ChimeHttpServer(FrameCallback onFrame, AssetLoader loader, QObject* parent)
    : QObject(parent),
      onFrame_(std::move(onFrame)),
      loader_(loader ? std::move(loader) : AssetLoader(loadBuiltInAsset)) {}

ChimeHttpServer::~ChimeHttpServer() = default;

QByteArray ChimeHttpServer::contentTypeFor(const QString& fileName) {
  static const QHash<QString, QByteArray> mimeByExtension{
      {QStringLiteral(".html"), QByteArrayLiteral("text/html; charset=utf-8")},
      {QStringLiteral(".js"), QByteArrayLiteral("application/javascript")},
      {QStringLiteral(".css"), QByteArrayLiteral("text/css; charset=utf-8")},
      {QStringLiteral(".png"), QByteArrayLiteral("image/png")},
      {QStringLiteral(".jpg"), QByteArrayLiteral("image/jpeg")},
      {QStringLiteral(".jpeg"), QByteArrayLiteral("image/jpeg")},
      {QStringLiteral(".svg"), QByteArrayLiteral("image/svg+xml")},
      {QStringLiteral(".json"), QByteArrayLiteral("application/json")},
      {QStringLiteral(".map"), QByteArrayLiteral("application/json")},
  };
  // The last point counts, so "amazon-chime-sdk.min.js" is looked up as ".js". The lookup is
  // case-sensitive, and an unknown extension gives the general binary type.
  const qsizetype point = fileName.lastIndexOf(QLatin1Char('.'));
  if (point < 0) return QByteArrayLiteral("application/octet-stream");
  return mimeByExtension.value(fileName.mid(point), QByteArrayLiteral("application/octet-stream"));
}

QCoro::Task<quint16> ChimeHttpServer::start() {
  // Collected in a local table, so a file that fails to load leaves the members as they were.
  QHash<QString, QByteArray> assets;
  for (const QString& name : pageFiles()) {
    const QString key = QString::fromLatin1(kAssetFolder) + QLatin1Char('/') + name;
    try {
      assets.insert(name, loader_(key));
    } catch (const std::exception& error) {
      throw std::runtime_error("ChimeHttpServer: failed to load asset \"" + key.toStdString() + "\": " + error.what());
    }
  }
  auto* server = new FrameHttpServer(this);
  // Asking for port 0 lets the system pick a free one; a returned 0 means that listening failed.
  const quint16 port = server->listen(QHostAddress::LocalHost, 0);
  if (port == 0) {
    delete server;
    throw std::runtime_error("ChimeHttpServer: could not bind 127.0.0.1");
  }
  // There is no suspension between listen and these lines, so no request is handled before assets,
  // token and port are all in place.
  assets_ = std::move(assets);
  token_ = randomToken();
  server_ = server;
  port_ = port;
  co_return port;
}

QCoro::Task<> ChimeHttpServer::stop() {
  // Without a running server this block is skipped and only the port and files are cleared, so
  // stop may be called twice.
  if (auto* server = static_cast<FrameHttpServer*>(server_.data())) {
    for (QTcpServer* listener : server->servers()) {
      listener->close();
      // Closing the listener does not end connections it has already accepted. QTcpServer makes
      // those sockets its children, which is how they are found here.
      for (QTcpSocket* socket : listener->findChildren<QTcpSocket*>()) socket->abort();
    }
    server_ = nullptr;
    // Later, as this may run inside one of the server's own handlers.
    server->deleteLater();
  }
  // The token stays, but admitted refuses everything while there is no port.
  port_.reset();
  assets_.clear();
  co_return;
}

QString ChimeHttpServer::pageAddress() const {
  // The address is of use only while the server runs; without a port it names port 0.
  return QStringLiteral("http://127.0.0.1:%1/index.html?token=%2").arg(port_.value_or(0)).arg(token_);
}

bool ChimeHttpServer::admitted(const QHttpServerRequest& request, const QUrlQuery& query, bool needsToken) const {
  QByteArray host;
  for (const auto& [name, value] : request.headers())
    if (name.compare("host", Qt::CaseInsensitive) == 0) host = value;
  if (!port_ || host != QByteArrayLiteral("127.0.0.1:") + QByteArray::number(*port_)) return false;
  if (!needsToken) return true;
  return sameSecret(query.queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded), token_);
}

void ChimeHttpServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
  try {
    const QUrl url = request.url();
    const QUrlQuery query(url);
    // A GET of "/frame" is no frame post. It goes to serveAsset and ends as 404 unless an asset
    // has that name.
    const bool isFrame = url.path() == QStringLiteral("/frame") && request.method() == QHttpServerRequest::Method::Post;
    if (!admitted(request, query, isFrame)) {
      answer(socket, request, Status::Forbidden);
      return;
    }
    if (isFrame)
      handleFrame(request, query, socket);
    else
      serveAsset(url.path(), request, socket);
  } catch (const std::exception& error) {
    // The query is left out of the log line because it can carry the token.
    log::debug("ChimeHttpServer: error serving " + request.url().toString(QUrl::RemoveQuery).toStdString() + ": " +
               error.what());
    // The error may have come from answering in the first place, so a second failure is dropped
    // here and does not reach the server's caller.
    try {
      answer(socket, request, Status::InternalServerError);
    } catch (...) {
    }
  }
}

void ChimeHttpServer::serveAsset(const QString& path, const QHttpServerRequest& request, QTcpSocket* socket) {
  QString name = path.mid(1);
  if (name.isEmpty()) name = QStringLiteral("index.html");
  // The name is only a key into the loaded files and never a path on disk, so "/../x" is simply
  // unknown and gets 404. A bare "/" means the index page.
  const auto it = assets_.constFind(name);
  if (it == assets_.constEnd()) {
    answer(socket, request, Status::NotFound);
    return;
  }
  answer(socket, request, Status::Ok, contentTypeFor(name), *it);
}

void ChimeHttpServer::handleFrame(const QHttpServerRequest& request, const QUrlQuery& query, QTcpSocket* socket) {
  const std::int64_t tileId = tileIdOf(query);
  if (tileId < 0) {
    answer(socket, request, Status::BadRequest);
    return;
  }
  const QByteArray body = request.body();
  const std::string tile = std::to_string(tileId);
  if (body.isEmpty()) {
    log::debug("ChimeHttpServer: empty frame for tile " + tile);
    answer(socket, request, Status::Ok);
    return;
  }
  // Plain char may be signed, and a signed byte would never compare equal to 0xFF.
  const auto* bytes = reinterpret_cast<const unsigned char*>(body.constData());
  // A JPEG starts with the marker FF D8, followed by the FF of the next marker. Nothing beyond
  // these three bytes is checked here, so the frame may still fail to decode.
  if (body.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) {
    answer(socket, request, Status::Ok);
    // The answer goes out first, so the page can post the next frame while this one is decoded.
    socket->flush();
    if (socket->bytesToWrite() == 0) {
      if (onFrame_) onFrame_(tileId, body);
    } else {
      QPointer<QTcpSocket> guard(socket);
      // The handler must be able to disconnect itself, but its connection exists only after
      // connect returns. The shared holder is captured first and filled in afterwards.
      auto handOff = std::make_shared<QMetaObject::Connection>();
      *handOff = connect(socket, &QTcpSocket::bytesWritten, this, [this, guard, handOff, tileId, body] {
        // bytesWritten can come several times for one answer; the frame waits until nothing is
        // left to send.
        if (guard && guard->bytesToWrite() > 0) return;
        // Disconnected before the callback, so later answers on the same connection do not hand
        // this frame over again.
        disconnect(*handOff);
        if (onFrame_) onFrame_(tileId, body);
      });
    }
    return;
  }
  QByteArray magic;
  // Up to four leading bytes are logged as hex; a PNG body would show as "89 50 4e 47".
  for (qsizetype i = 0; i < std::min<qsizetype>(4, body.size()); ++i) {
    if (i) magic += ' ';
    magic += QByteArray(1, body[i]).toHex();
  }
  log::debug("ChimeHttpServer: non-JPEG frame for tile " + tile + " (" + std::to_string(body.size()) +
             " B, magic: " + magic.toStdString() + ")");
  answer(socket, request, Status::Ok);
}

}  // namespace korvella::chime
