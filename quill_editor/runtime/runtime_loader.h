// The editor page of one load: the packaged runtime copied into a cache folder once per runtime version, an
// index.html patched for this load (policy with a fresh nonce, shell colour, emoji, bridge bootstrap), served with
// the user's local media by one loopback server that lives as long as the process. The server answers only
// requests that name its own host and port and carry its secret header, which only the editor's browser profile
// adds. A load's page and media sit under the load's own secret path, so one page cannot reach another's; the
// runtime's script and style sit under one address per runtime version, so the browser keeps them cached.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QUrl>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "quill_editor/bridge/bootstrap_scripts.h"

class QHttpServer;
class QHttpServerRequest;
class QHttpServerResponder;

namespace korvella::quill {

class MediaResourceRegistry;

inline constexpr char kLoadSecretHeader[] = "X-Korvella-Load-Secret";

class EditorPageServer;

// Byte range of a media answer: 200 whole, 206 part, 416 none.
struct ByteRange {
  int status = 200;
  qint64 start = 0;
  qint64 end = -1;
};
ByteRange resolveByteRange(const std::optional<QByteArray>& rangeHeader, qint64 length);

QByteArray contentTypeFor(const QString& path);
QByteArray contentTypeForMimeOrPath(const std::optional<QString>& mimeType, const QString& path);
QString buildContentSecurityPolicy(const QString& nonce);
// The packaged index.html with this load's policy, shell style and scripts after the title element.
QString patchRuntimeIndexHtml(QString html, const QString& nonce, const QString& shellColor,
                              const QString& emojiScript, const QString& bootstrapScript);

// Browser-build asset addresses: the asset path against a base whose path always ends in "/".
QUrl resolveAssetUriAgainstBase(const QString& base, const QString& assetPath);
struct WebBrowserPreflightResult {
  bool ok = true;
};
// Nothing to check on the desktop.
inline WebBrowserPreflightResult runWebBrowserPreflight() { return {}; }

// Where the runtime's files come from: Qt resources in the app, a folder in tests.
struct RuntimeAssetSource {
  std::function<QStringList()> runtimeKeys;                 // relative paths under the runtime prefix, in order
  std::function<QByteArray(const QString& key)> readRuntime;  // throws when missing
  std::function<QByteArray(const QString& key)> readAsset;    // other application assets (emoji images)
  static RuntimeAssetSource packaged();
};

struct RuntimeLoadOptions {
  RichTextBootstrapOptions bootstrap;  // its token is the load's bridge token
  std::vector<RichTextEmojiDefinition> emoji;
  QString nonce;
};

class NativeRuntimeLoader {
 public:
  // cacheFolder: ".../richtext_webview_runtime"; mediaFolder: the only folder whose files are served as media.
  NativeRuntimeLoader(QString cacheFolder, QString mediaFolder, RuntimeAssetSource source = RuntimeAssetSource::packaged());
  ~NativeRuntimeLoader();

  QCoro::Task<> materializeRuntimeToCache(RuntimeLoadOptions options);
  // The page URL "http://127.0.0.1:<port>/<load secret>/index.html".
  QCoro::Task<QString> startLocalServer(const MediaResourceRegistry& registry);
  QCoro::Task<> close();

  const std::optional<QString>& cacheDirectory() const { return cacheDirectory_; }
  // The server's secret, added to every request of the editor's browser profile.
  QByteArray requestSecret() const;
  // The path segment that names this load.
  const QByteArray& loadSecret() const { return loadSecret_; }
  quint16 port() const { return port_; }
  // How many runtime files the last fill copied (0 when the cache was reused).
  int copiedFiles() const { return copiedFiles_; }

 private:
  bool cacheValid(const QString& fingerprint) const;
  void fill(const QString& fingerprint, const QStringList& emojiKeys);
  friend class EditorPageServer;
  // path: what follows the load's secret segment.
  void handle(const QHttpServerRequest& request, QHttpServerResponder& responder, QString path);
  void serveMedia(const QHttpServerRequest& request, QHttpServerResponder& responder, const QString& path);

  QString cacheFolder_;
  QString mediaFolder_;
  RuntimeAssetSource source_;
  std::optional<QString> cacheDirectory_;
  QByteArray indexHtml_;
  QByteArray loadSecret_;
  QString runtimeVersion_;  // names the runtime's shared address
  const MediaResourceRegistry* registry_ = nullptr;
  quint16 port_ = 0;
  int copiedFiles_ = 0;
};

}  // namespace korvella::quill
