// The loopback HTTP server of the desktop meeting bridge. It serves the meeting page's three files from the
// application's assets and takes the page's video frames, one JPEG per POST to "/frame?tileId=<n>", handing each
// valid frame to the frame callback after its answer has gone out.
//
// Only the meeting page may post: every run makes a random 128-bit token that the page address carries
// ("?token=<hex>") and every frame post must repeat as its "token" query parameter, and every request must name "127.0.0.1:<port>" as its Host (so no page of another site
// reaches it through a rebound name). Other requests get 403 without their body being looked at.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

class QHttpServerRequest;
class QUrlQuery;
class QTcpSocket;

namespace korvella::chime {

class ChimeHttpServer : public QObject {
  Q_OBJECT
 public:
  using FrameCallback = std::function<void(std::int64_t tileId, QByteArray frame)>;
  // The bytes of one asset key; throws std::exception when it cannot be loaded.
  using AssetLoader = std::function<QByteArray(const QString& key)>;

  static constexpr const char* kAssetFolder = "packages/chime_bridge/assets/chime_web";
  // In the order they are loaded.
  static const QStringList& pageFiles();

  // The default loader reads the application's built-in assets.
  explicit ChimeHttpServer(FrameCallback onFrame, AssetLoader loader = {}, QObject* parent = nullptr);
  ~ChimeHttpServer() override;

  // Loads the page files, binds 127.0.0.1 on a free port and gives it. Throws std::runtime_error
  // ("ChimeHttpServer: failed to load asset ...") when a page file is missing; nothing is bound then.
  QCoro::Task<quint16> start();
  // Stops listening, drops open connections and forgets the port and the page files.
  QCoro::Task<> stop();

  std::optional<quint16> port() const { return port_; }
  qsizetype assetCount() const { return assets_.size(); }
  // This run's frame token, and the page address that carries it.
  const QString& token() const { return token_; }
  QString pageAddress() const;

  static QByteArray contentTypeFor(const QString& fileName);

 private:
  friend class FrameHttpServer;
  void handleRequest(const QHttpServerRequest& request, QTcpSocket* socket);
  void serveAsset(const QString& path, const QHttpServerRequest& request, QTcpSocket* socket);
  void handleFrame(const QHttpServerRequest& request, const QUrlQuery& query, QTcpSocket* socket);
  bool admitted(const QHttpServerRequest& request, const QUrlQuery& query, bool needsToken) const;

  FrameCallback onFrame_;
  AssetLoader loader_;
  QPointer<QObject> server_;
  std::optional<quint16> port_;
  QHash<QString, QByteArray> assets_;
  QString token_;
};

}  // namespace korvella::chime
