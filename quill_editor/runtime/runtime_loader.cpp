/*
 * Copies the packaged editor runtime into a cache folder, patches its index page for one load, and
 * serves page, runtime files and media over a loopback HTTP server. A load first runs
 * materializeRuntimeToCache, which sets the folder and page that startLocalServer then publishes;
 * close or the destructor takes the load off the server again. The server is shared by the process
 * and splits requests by their first path segment: the runtime route leads to a version's folder,
 * a load's secret to that loader's handle. Failures while preparing are thrown, while failures
 * during a request become HTTP statuses.
 */
#include "quill_editor/runtime/runtime_loader.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtCore/QSaveFile>
#include <QtHttpServer/QHttpServer>
#include <QtHttpServer/QHttpServerRequest>
#include <QtHttpServer/QHttpServerResponder>
#include <QtNetwork/QTcpServer>

#include <stdexcept>

#include "quill_editor/bridge/bridge_capability.h"
#include "quill_editor/controller/rich_text_transport.h"
#include "quill_editor/media/media_resource_registry.h"
#include "quill_editor/runtime/runtime_assets.h"

namespace korvella::quill {

namespace {

using Status = QHttpServerResponder::StatusCode;

// Written last by fill, so its presence with the right text tells cacheValid that the copy ran to
// its end.
const QString kStamp = QStringLiteral(".materialize-stamp");
// The anchor for patchRuntimeIndexHtml, matched character for character; the packaged page must
// contain exactly this element.
const QString kTitle = QStringLiteral("<title>Korvella Rich Text</title>");
const QString kRuntimeRoute = QStringLiteral("r");
// The runtime's files never change under one version's address, so the browser keeps them in its cache.
constexpr char kImmutable[] = "max-age=31536000, immutable";

// QSaveFile puts the new content in place only on commit, so a failed write leaves an earlier file
// as it was instead of half overwritten. The parent folders are created first because keys may
// contain subfolders.
void writeFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    throw std::runtime_error("Cannot write " + path.toStdString() + ": " + file.errorString().toStdString());
  }
}

QByteArray readResource(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("Cannot read asset " + path.toStdString());
  return file.readAll();
}

// A window [start, end] of a file, seen as a whole device so the responder streams only those bytes.
class FileWindow final : public QIODevice {
 public:
  FileWindow(const QString& path, qint64 start, qint64 length) : file_(path), start_(start), length_(length) {}
  // The file is opened and moved to the window's start before the base class opens, so position 0
  // of this device is byte start_ of the file.
  bool open(OpenMode mode) override {
    if (!file_.open(QIODevice::ReadOnly) || !file_.seek(start_)) return false;
    return QIODevice::open(mode);
  }
  qint64 size() const override { return length_; }
  // Being random access makes size() meaningful to the responder as the number of bytes to send.
  bool isSequential() const override { return false; }
  bool seek(qint64 pos) override { return QIODevice::seek(pos) && file_.seek(start_ + pos); }

 protected:
  qint64 readData(char* data, qint64 max) override {
    // Caps each read at what is left of the window. With a length of 200 and a position of 150, a
    // request for 16384 bytes reads 50, even if the file goes on.
    return file_.read(data, std::min(max, length_ - pos()));
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  QFile file_;
  qint64 start_;
  qint64 length_;
};

void respondEmpty(QHttpServerResponder& responder, Status status, QHttpServerResponder::HeaderList headers = {}) {
  responder.write(std::move(headers), status);
}

// Header names are matched without regard to case and the first match wins. A missing header gives
// nullopt, which differs from any value it is compared with, so the checks in handle refuse such a
// request.
std::optional<QByteArray> header(const QHttpServerRequest& request, QByteArrayView name) {
  for (const auto& [key, value] : request.headers()) {
    if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
  }
  return std::nullopt;
}

// A file under root (never above it), or 403/404.
void serveFile(QHttpServerResponder& responder, const QString& folder, const QString& relative,
               const QByteArray& cacheControl) {
  const QString root = QDir::cleanPath(folder);
  // Cleaning resolves ".." before the prefix test. From root /c/run, "../run2/x" becomes
  // /c/run2/x, and the slash added to the root in the test keeps that sibling folder from
  // matching. An empty relative path yields the root itself and is answered with 403.
  const QString target = QDir::cleanPath(root + QLatin1Char('/') + relative);
  if (!target.startsWith(root + QLatin1Char('/'))) return respondEmpty(responder, Status::Forbidden);
  QFile file(target);
  if (!QFileInfo(target).isFile() || !file.open(QIODevice::ReadOnly)) return respondEmpty(responder, Status::NotFound);
  responder.write(file.readAll(), {{"Content-Type", contentTypeFor(target)}, {"Cache-Control", cacheControl}},
                  Status::Ok);
}

// Packaged references ("runtime.js") pinned to the runtime's shared address.
QString pinRuntimeAssets(QString html, const QString& base) {
  // The lookahead skips values that start with a scheme, a slash or "#", so only relative
  // references change. With base /r/ab12/, src="runtime.js" becomes src="/r/ab12/runtime.js". The
  // base is part of a replacement pattern: it must hold no backslash and must not start with a
  // digit, which could be read as part of the group number.
  static const QRegularExpression relative(QStringLiteral(R"#(((?:src|href)=")(?![a-z]+:|/|#)([^"]+"))#"));
  return html.replace(relative, QStringLiteral("\\1") + base + QStringLiteral("\\2"));
}

}  // namespace

// One loopback server for the process: the browser keys its cache by address, port included, so a port per load
// would fetch the runtime afresh on every opening.
class EditorPageServer {
 public:
  static EditorPageServer& instance() {
    static EditorPageServer server;
    return server;
  }

  // Binds on first use; throws when it cannot.
  quint16 ensureListening() {
    // The server is a child of the application object and the QPointer turns null when it is
    // deleted, so a later call binds anew instead of using a dead server. The new port may differ.
    if (server_ && port_ != 0) return port_;
    auto* server = new QHttpServer(QCoreApplication::instance());
    // No routes are registered, so every request arrives at handle, which does its own dispatch.
    server->setMissingHandler(
        [this](const QHttpServerRequest& request, QHttpServerResponder&& responder) { handle(request, responder); });
    const quint16 port = server->listen(QHostAddress::LocalHost, 0);
    if (port == 0) {
      delete server;
      throw std::runtime_error("The editor's loopback server could not bind.");
    }
    // Stored only after the bind succeeded, so a failed attempt leaves nothing behind and the next
    // call tries again.
    server_ = server;
    port_ = port;
    return port_;
  }
  const QByteArray& secret() const { return secret_; }
  void add(NativeRuntimeLoader* load) { loads_.insert(load->loadSecret_, load); }
  // Does nothing when the load is not registered, so calling close and then destroying the loader
  // is fine.
  void remove(NativeRuntimeLoader* load) {
    const auto it = loads_.constFind(load->loadSecret_);
    if (it != loads_.constEnd() && *it == load) loads_.erase(it);
  }
  // Entries are not taken out when a load closes: other loads of the same version use the same
  // folder.
  void publish(const QString& version, const QString& folder) { runtimes_.insert(version, folder); }

 private:
  EditorPageServer() : secret_(QByteArray::fromStdString(generateSecureRandomToken(32))) {}

  void handle(const QHttpServerRequest& request, QHttpServerResponder& responder) {
    try {
      // Only the editor's browser reaches the server: right host and port, and the secret its profile adds.
      if (header(request, "host") != QByteArray("127.0.0.1:" + QByteArray::number(port_)) ||
          header(request, kLoadSecretHeader) != secret_) {
        return respondEmpty(responder, Status::Forbidden);
      }
      const QString path = request.url().path(QUrl::FullyEncoded);
      // Example: "/r/ab12/js/x.js" gives first "r" and rest "/ab12/js/x.js"; the next slash then
      // splits off version "ab12" and leaves "js/x.js" as the file. A path without a second slash
      // names nothing and gets 404.
      const qsizetype slash = path.indexOf(QLatin1Char('/'), 1);
      if (slash < 0) return respondEmpty(responder, Status::NotFound);
      const QString first = path.mid(1, slash - 1);
      const QString rest = path.mid(slash);
      if (first == kRuntimeRoute) {
        const qsizetype end = rest.indexOf(QLatin1Char('/'), 1);
        const auto folder = end < 0 ? runtimes_.constEnd() : runtimes_.constFind(rest.mid(1, end - 1));
        if (folder == runtimes_.constEnd()) return respondEmpty(responder, Status::NotFound);
        return serveFile(responder, *folder, rest.mid(end + 1), kImmutable);
      }
      // Anything else belongs to one load, named by its secret: another load's files stay out of reach.
      NativeRuntimeLoader* load = loads_.value(first.toUtf8());
      if (!load) return respondEmpty(responder, Status::NotFound);
      load->handle(request, responder, rest);
    } catch (...) {
      // Sending the error reply can throw as well, and no exception may leave a handler that Qt's
      // event loop calls.
      try {
        respondEmpty(responder, Status::InternalServerError);
      } catch (...) {
      }
    }
  }

  QPointer<QHttpServer> server_;
  quint16 port_ = 0;
  QByteArray secret_;
  // Plain pointers without ownership: a loader has to be removed before it is destroyed, which its
  // destructor sees to.
  QHash<QByteArray, NativeRuntimeLoader*> loads_;
  QHash<QString, QString> runtimes_;  // version → cache folder
};

// Without a header the whole file is meant, status 200; for an empty file that gives end -1 and so
// a count of 0. For 1000 bytes, "bytes=900-2000" gives 206 with 900 to 999, and "bytes=-200" gives
// 800 to 999.
ByteRange resolveByteRange(const std::optional<QByteArray>& rangeHeader, qint64 length) {
  if (!rangeHeader) return {200, 0, length - 1};
  // Accepts a single range only; a list such as "bytes=0-1,5-6" does not match and gives 416, as
  // does any range on an empty file.
  static const QRegularExpression form(QStringLiteral("^bytes=(\\d*)-(\\d*)$"));
  const auto m = form.match(QString::fromLatin1(rangeHeader->trimmed()));
  if (!m.hasMatch() || length == 0) return {416};
  const QString startText = m.captured(1);
  const QString endText = m.captured(2);
  qint64 start = 0;
  qint64 end = length - 1;
  bool ok = false;
  if (!startText.isEmpty()) {
    start = startText.toLongLong(&ok);
    // Digits too large for qint64 fail to convert; the -1 makes the common check below answer 416.
    if (!ok) start = -1;
    if (!endText.isEmpty()) {
      end = endText.toLongLong(&ok);
      if (!ok) end = -1;
    }
  } else {
    // With no start, the number counts bytes from the end. "bytes=-" has no number either and is
    // refused, and a count beyond the length means the whole file.
    const qint64 n = endText.toLongLong(&ok);
    if (!ok || n < 1) return {416};
    start = n < length ? length - n : 0;
  }
  if (start < 0 || start >= length || end < start) return {416};
  return {206, start, std::min(end, length - 1)};
}

QByteArray contentTypeFor(const QString& path) {
  static const std::pair<const char*, const char*> table[] = {
      {".html", "text/html; charset=utf-8"},  {".js", "text/javascript; charset=utf-8"},
      {".mjs", "text/javascript; charset=utf-8"}, {".css", "text/css; charset=utf-8"},
      {".svg", "image/svg+xml"},               {".json", "application/json; charset=utf-8"},
      {".png", "image/png"},                   {".jpg", "image/jpeg"},
      {".jpeg", "image/jpeg"},                 {".gif", "image/gif"},
      {".webp", "image/webp"},                 {".mp4", "video/mp4"},
      {".m4v", "video/mp4"},                   {".webm", "video/webm"},
      {".mov", "video/quicktime"},             {".woff2", "font/woff2"}};
  const QString name = path.toLower();
  for (const auto& [ending, type] : table) {
    if (name.endsWith(QLatin1String(ending))) return type;
  }
  return "application/octet-stream";
}

// A stored type is used only when there is text on both sides of its first slash. "video/mp4"
// passes, while "video/" and "/mp4" fall back to the file's ending.
QByteArray contentTypeForMimeOrPath(const std::optional<QString>& mimeType, const QString& path) {
  if (mimeType && !mimeType->isEmpty()) {
    const qsizetype slash = mimeType->indexOf(QLatin1Char('/'));
    if (slash > 0 && slash < mimeType->size() - 1) return mimeType->toUtf8();
  }
  return contentTypeFor(path);
}

// Inline scripts run only with the nonce, so the value must be the one patchRuntimeIndexHtml puts
// on its script tags. Inline styles are allowed because the shell background block carries no
// nonce.
QString buildContentSecurityPolicy(const QString& nonce) {
  return QStringList{QStringLiteral("default-src 'self'"),
                     QStringLiteral("script-src 'self' 'nonce-%1'").arg(nonce),
                     QStringLiteral("style-src 'self' 'unsafe-inline'"),
                     QStringLiteral("img-src 'self' data: blob: http: https:"),
                     QStringLiteral("media-src 'self' blob: http: https:"),
                     QStringLiteral("font-src 'self' data:"),
                     QStringLiteral("connect-src 'self'"),
                     QStringLiteral("frame-src 'none'"),
                     QStringLiteral("object-src 'none'"),
                     QStringLiteral("base-uri 'none'"),
                     QStringLiteral("form-action 'none'")}
      .join(QStringLiteral("; "));
}

QString patchRuntimeIndexHtml(QString html, const QString& nonce, const QString& shellColor,
                              const QString& emojiScript, const QString& bootstrapScript) {
  using RE = QRegularExpression;
  // Drops the attribute with or without a value, along with the whitespace before it.
  html.remove(RE(QStringLiteral(R"(\s*crossorigin(=\"[^\"]*\")?)")));
  html.remove(QStringLiteral("crossorigin"));
  // Blocks an earlier patch may have left: a page is patched from the packaged copy, but never twice over.
  html.remove(RE(QStringLiteral(R"(\s*<script[^>]*>\s*window\.__QV_RICHTEXT_EMOJI_DEFINITIONS__\s*=.*?</script>)"),
                 RE::DotMatchesEverythingOption));
  html.remove(RE(QStringLiteral(R"(\s*<script[^>]*>\s*\(function injectKorvellaRichTextBridge\(\).*?</script>)"),
                 RE::DotMatchesEverythingOption));
  html.remove(RE(QStringLiteral(R"(\s*<style[^>]*id=\"qv-richtext-shell-bg\"[^>]*>.*?</style>)"),
                 RE::DotMatchesEverythingOption));
  // Policies on one page apply together, so one left in place with another nonce would block the
  // scripts added below.
  html.remove(RE(QStringLiteral(R"(\s*<meta[^>]*http-equiv=\"Content-Security-Policy\"[^>]*>)"),
                 RE::CaseInsensitiveOption));
  const qsizetype at = html.indexOf(kTitle);
  // Without the anchor the page comes back with the removals done but no policy, style or scripts
  // added.
  if (at < 0) return html;
  // The order counts: a policy given in a meta element governs only what follows it, and the emoji
  // definitions run before the bootstrap script. Both scripts are appended after arg() has run, so
  // a "%1" inside them stays as it is.
  const QString block =
      QStringLiteral("\n    <meta http-equiv=\"Content-Security-Policy\" content=\"%1\">").arg(buildContentSecurityPolicy(nonce)) +
      QStringLiteral("\n    <style id=\"qv-richtext-shell-bg\">html,body,.qv-webview-root,.qv-webview-title-wrap,"
                     ".qv-webview-editor-root{background:%1!important}</style>")
          .arg(shellColor) +
      QStringLiteral("\n    <script nonce=\"%1\">").arg(nonce) + emojiScript + QStringLiteral("</script>") +
      QStringLiteral("\n    <script nonce=\"%1\">").arg(nonce) + bootstrapScript + QStringLiteral("</script>");
  html.insert(at + kTitle.size(), block);
  return html;
}

QUrl resolveAssetUriAgainstBase(const QString& base, const QString& assetPath) {
  QUrl url(base.isEmpty() ? QStringLiteral("/") : base);
  // Resolving replaces everything after the last slash of the base. "/a/b" with "x.png" would give
  // "/a/x.png"; with the slash added it gives "/a/b/x.png".
  if (!url.path().endsWith(QLatin1Char('/'))) url.setPath(url.path() + QLatin1Char('/'));
  return url.resolved(QUrl(assetPath));
}

// Runtime keys are relative to the runtime folder, while the last function takes keys from the
// resource root, as used for emoji images. The list is sorted so that it does not depend on the
// directory's iteration order.
RuntimeAssetSource RuntimeAssetSource::packaged() {
  return {[] {
            ensureRuntimeAssets();
            const QString root = QLatin1String(kRuntimeAssetPrefix);
            QStringList keys;
            QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) keys << it.next().mid(root.size());
            keys.sort();
            return keys;
          },
          [](const QString& key) { return readResource(QLatin1String(kRuntimeAssetPrefix) + key); },
          [](const QString& key) { return readResource(QStringLiteral(":/") + key); }};
}

NativeRuntimeLoader::NativeRuntimeLoader(QString cacheFolder, QString mediaFolder, RuntimeAssetSource source)
    : cacheFolder_(std::move(cacheFolder)), mediaFolder_(std::move(mediaFolder)), source_(std::move(source)),
      loadSecret_(QByteArray::fromStdString(generateSecureRandomToken(32))) {}

// The server holds a plain pointer to this object, so it has to go before the memory does.
NativeRuntimeLoader::~NativeRuntimeLoader() { EditorPageServer::instance().remove(this); }

// The server's secret, the same for all loads, which the browser must send as a header. It is not
// loadSecret_, which forms part of the page's address.
QByteArray NativeRuntimeLoader::requestSecret() const { return EditorPageServer::instance().secret(); }

// The files checked are only a quick sign of a usable copy; the stamp decides, and it must equal
// the fingerprint exactly, trailing newline included.
bool NativeRuntimeLoader::cacheValid(const QString& fingerprint) const {
  const QDir dir(cacheFolder_);
  if (!dir.exists() || !dir.exists(QStringLiteral("index.html")) || !dir.exists(QStringLiteral("runtime-version.json")) ||
      !dir.exists(kStamp) || !dir.exists(QStringLiteral("images/emoji"))) {
    return false;
  }
  QFile stamp(dir.filePath(kStamp));
  return stamp.open(QIODevice::ReadOnly) && QString::fromUtf8(stamp.readAll()) == fingerprint;
}

void NativeRuntimeLoader::fill(const QString& fingerprint, const QStringList& emojiKeys) {
  // Clearing the folder also removes the old stamp, so a copy that stops halfway is not taken for
  // valid at the next load.
  QDir(cacheFolder_).removeRecursively();
  QDir().mkpath(cacheFolder_);
  const QStringList keys = source_.runtimeKeys();
  if (keys.isEmpty()) {
    throw StateError(
        "No assets under packages/quill_editor/assets/richtext_webview_runtime — sync webview-runtime dist first.");
  }
  const QDir dir(cacheFolder_);
  for (const QString& key : keys) {
    if (key.isEmpty() || key.endsWith(QLatin1String(".md"))) continue;
    writeFile(dir.filePath(key), source_.readRuntime(key));
    // Counts runtime files only; emoji images are not included.
    ++copiedFiles_;
  }
  const QString emojiFolder = dir.filePath(QStringLiteral("images/emoji"));
  QDir().mkpath(emojiFolder);
  bool complete = true;
  for (const QString& key : emojiKeys) {
    try {
      // The key's folder and last ending are replaced: "x/smile.webp" is stored as
      // images/emoji/smile.png with its bytes unchanged. Keys therefore need distinct base names,
      // or the later one overwrites the earlier.
      writeFile(emojiFolder + QLatin1Char('/') + QFileInfo(key).completeBaseName() + QStringLiteral(".png"),
                source_.readAsset(key));
    } catch (const std::exception&) {
      complete = false;  // the image stays missing; without a stamp the next load copies again
    }
  }
  if (complete) writeFile(dir.filePath(kStamp), fingerprint.toUtf8());
}

QCoro::Task<> NativeRuntimeLoader::materializeRuntimeToCache(RuntimeLoadOptions options) {
  // Stays 0 when the cache is reused.
  copiedFiles_ = 0;
  const QStringList emojiKeys = emojiAssetKeys(options.emoji);
  // A change in the version file's text or in the number of emoji gives a new fingerprint, which
  // refills the cache and also changes the runtime's address.
  const QString fingerprint = QString::fromUtf8(source_.readRuntime(QStringLiteral("runtime-version.json")).trimmed()) +
                              QStringLiteral("\nemojiCount=%1\n").arg(emojiKeys.size());
  if (!cacheValid(fingerprint)) fill(fingerprint, emojiKeys);
  // Overrides whatever the caller set; options is this call's own copy.
  options.bootstrap.showTitleInput = true;
  // The first 16 hex digits serve as a path segment. Since browsers cache these files as
  // immutable, changed files must appear under a new version.
  runtimeVersion_ = QString::fromLatin1(
      QCryptographicHash::hash(fingerprint.toUtf8(), QCryptographicHash::Sha256).toHex().left(16));
  // Starts from the packaged page instead of the cached one, and runs even when the cache is
  // valid, because nonce, colour and scripts belong to this load.
  QString html = patchRuntimeIndexHtml(
      QString::fromUtf8(source_.readRuntime(QStringLiteral("index.html"))), options.nonce,
      richTextColorToCss(options.bootstrap.shellColor), buildEmojiDefinitionsBootstrapJs(options.emoji),
      buildRichTextTransportBootstrapJs(options.bootstrap));
  // The copy on disk keeps the packaged references; the served page points at the runtime's shared address.
  const QString index = QDir(cacheFolder_).filePath(QStringLiteral("index.html"));
  writeFile(index, html.toUtf8());
  indexHtml_ = pinRuntimeAssets(html, QLatin1Char('/') + kRuntimeRoute + QLatin1Char('/') + runtimeVersion_ +
                                          QLatin1Char('/'))
                   .toUtf8();
  if (!QFileInfo::exists(index)) throw StateError(("Runtime index missing at " + index).toStdString());
  // Set last, as the sign for startLocalServer that the folder and page are ready.
  cacheDirectory_ = cacheFolder_;
  co_return;
}

QCoro::Task<QString> NativeRuntimeLoader::startLocalServer(const MediaResourceRegistry& registry) {
  if (!cacheDirectory_) throw StateError("NativeRuntimeLoader.startLocalServer called before materializeRuntimeToCache.");
  EditorPageServer& server = EditorPageServer::instance();
  // Binding comes first because it can throw; nothing has been registered at that point.
  port_ = server.ensureListening();
  // Only the address is kept, so the registry must outlive the serving of this load.
  registry_ = &registry;
  server.publish(runtimeVersion_, *cacheDirectory_);
  server.add(this);
  co_return QStringLiteral("http://127.0.0.1:%1/%2/index.html").arg(port_).arg(QString::fromLatin1(loadSecret_));
}

// The shared server keeps listening for other loads. The prepared page and folder remain, so
// startLocalServer can be called again without a new copy.
QCoro::Task<> NativeRuntimeLoader::close() {
  EditorPageServer::instance().remove(this);
  port_ = 0;
  co_return;
}

void NativeRuntimeLoader::handle(const QHttpServerRequest& request, QHttpServerResponder& responder, QString path) {
  if (path.isEmpty() || path == QLatin1String("/")) path = QStringLiteral("/index.html");
  // Tested before the file lookup, since media ids are names in the registry and not files in the
  // cache folder.
  if (path.startsWith(QLatin1String("/__qv_media__/"))) return serveMedia(request, responder, path);
  // This load's page from memory: two views loading at once each get their own token.
  if (path == QLatin1String("/index.html")) {
    // Not stored by the browser, because the page carries a nonce meant for this load alone.
    return responder.write(indexHtml_, {{"Content-Type", contentTypeFor(path)}, {"Cache-Control", "no-store"}},
                           Status::Ok);
  }
  serveFile(responder, *cacheDirectory_, path.mid(1), "no-cache");
}

void NativeRuntimeLoader::serveMedia(const QHttpServerRequest& request, QHttpServerResponder& responder,
                                     const QString& path) {
  const auto method = request.method();
  if (method != QHttpServerRequest::Method::Get && method != QHttpServerRequest::Method::Head) {
    return respondEmpty(responder, Status::MethodNotAllowed, {{"Allow", "GET, HEAD"}});
  }
  // The path must be the media prefix and one id. It is split before decoding, so an encoded slash
  // stays part of the id instead of adding a segment.
  const QStringList segments = path.mid(1).split(QLatin1Char('/'));
  const auto entry = segments.size() == 2 ? registry_->lookup(QUrl::fromPercentEncoding(segments[1].toUtf8()))
                                          : std::nullopt;
  if (!entry || !entry->path || entry->path->isEmpty()) return respondEmpty(responder, Status::NotFound);
  // Only files in the app's own media folder: a stored document must not make the server read anything else.
  const QFileInfo info(*entry->path);
  // Canonical paths have symbolic links resolved, so a link inside the folder that points
  // elsewhere fails the prefix test. A missing folder gives an empty string, which must be
  // refused: the prefix would shrink to "/" and match every absolute path.
  const QString folder = QFileInfo(mediaFolder_).canonicalFilePath();
  const QString file = info.canonicalFilePath();
  if (!info.isFile() || folder.isEmpty() || !file.startsWith(folder + QLatin1Char('/'))) {
    return respondEmpty(responder, Status::NotFound);
  }
  const qint64 length = info.size();
  const ByteRange range = resolveByteRange(header(request, "range"), length);
  if (range.status == 416) {
    // Tells the client the real length, so it can ask again with a range that fits.
    return respondEmpty(responder, Status::RequestRangeNotSatisfiable,
                        {{"Content-Range", "bytes */" + QByteArray::number(length)}});
  }
  const QByteArray type = contentTypeForMimeOrPath(entry->mimeType, file);
  const QByteArray contentRange = "bytes " + QByteArray::number(range.start) + '-' + QByteArray::number(range.end) +
                                  '/' + QByteArray::number(length);
  const bool partial = range.status == 206;
  const auto status = partial ? Status::PartialContent : Status::Ok;
  // Both ends are included: 800 to 999 is 200 bytes.
  const qint64 count = range.end - range.start + 1;
  // HEAD gets the same status and headers as GET, with the length the body would have, so they are
  // written by hand. An empty file takes this path too, as there is nothing to stream.
  if (method == QHttpServerRequest::Method::Head || length == 0) {
    responder.writeStatusLine(status);
    responder.writeHeader("Content-Length", QByteArray::number(length == 0 ? 0 : count));
    responder.writeHeader("Content-Type", type);
    responder.writeHeader("Accept-Ranges", "bytes");
    responder.writeHeader("Cache-Control", "no-cache");
    if (partial) responder.writeHeader("Content-Range", contentRange);
    responder.writeBody("", 0);
    return;
  }
  // The responder owns the window and streams it; its length is the content length.
  auto* body = new FileWindow(file, range.start, count);
  if (partial) {
    responder.write(body,
                    {{"Content-Type", type}, {"Accept-Ranges", "bytes"}, {"Cache-Control", "no-cache"},
                     {"Content-Range", contentRange}},
                    status);
  } else {
    responder.write(body, {{"Content-Type", type}, {"Accept-Ranges", "bytes"}, {"Cache-Control", "no-cache"}}, status);
  }
}

}  // namespace korvella::quill
