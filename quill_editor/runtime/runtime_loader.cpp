#include "quill_editor/runtime/runtime_loader.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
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

const QString kStamp = QStringLiteral(".materialize-stamp");
const QString kTitle = QStringLiteral("<title>Korvella Rich Text</title>");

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
  bool open(OpenMode mode) override {
    if (!file_.open(QIODevice::ReadOnly) || !file_.seek(start_)) return false;
    return QIODevice::open(mode);
  }
  qint64 size() const override { return length_; }
  bool isSequential() const override { return false; }
  bool seek(qint64 pos) override { return QIODevice::seek(pos) && file_.seek(start_ + pos); }

 protected:
  qint64 readData(char* data, qint64 max) override {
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

std::optional<QByteArray> header(const QHttpServerRequest& request, QByteArrayView name) {
  for (const auto& [key, value] : request.headers()) {
    if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
  }
  return std::nullopt;
}

}  // namespace

ByteRange resolveByteRange(const std::optional<QByteArray>& rangeHeader, qint64 length) {
  if (!rangeHeader) return {200, 0, length - 1};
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
    if (!ok) start = -1;
    if (!endText.isEmpty()) {
      end = endText.toLongLong(&ok);
      if (!ok) end = -1;
    }
  } else {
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

QByteArray contentTypeForMimeOrPath(const std::optional<QString>& mimeType, const QString& path) {
  if (mimeType && !mimeType->isEmpty()) {
    const qsizetype slash = mimeType->indexOf(QLatin1Char('/'));
    if (slash > 0 && slash < mimeType->size() - 1) return mimeType->toUtf8();
  }
  return contentTypeFor(path);
}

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
  html.remove(RE(QStringLiteral(R"(\s*crossorigin(=\"[^\"]*\")?)")));
  html.remove(QStringLiteral("crossorigin"));
  // Blocks an earlier patch may have left: a page is patched from the packaged copy, but never twice over.
  html.remove(RE(QStringLiteral(R"(\s*<script[^>]*>\s*window\.__QV_RICHTEXT_EMOJI_DEFINITIONS__\s*=.*?</script>)"),
                 RE::DotMatchesEverythingOption));
  html.remove(RE(QStringLiteral(R"(\s*<script[^>]*>\s*\(function injectKorvellaRichTextBridge\(\).*?</script>)"),
                 RE::DotMatchesEverythingOption));
  html.remove(RE(QStringLiteral(R"(\s*<style[^>]*id=\"qv-richtext-shell-bg\"[^>]*>.*?</style>)"),
                 RE::DotMatchesEverythingOption));
  html.remove(RE(QStringLiteral(R"(\s*<meta[^>]*http-equiv=\"Content-Security-Policy\"[^>]*>)"),
                 RE::CaseInsensitiveOption));
  const qsizetype at = html.indexOf(kTitle);
  if (at < 0) return html;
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
  if (!url.path().endsWith(QLatin1Char('/'))) url.setPath(url.path() + QLatin1Char('/'));
  return url.resolved(QUrl(assetPath));
}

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

NativeRuntimeLoader::~NativeRuntimeLoader() = default;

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
    ++copiedFiles_;
  }
  const QString emojiFolder = dir.filePath(QStringLiteral("images/emoji"));
  QDir().mkpath(emojiFolder);
  bool complete = true;
  for (const QString& key : emojiKeys) {
    try {
      writeFile(emojiFolder + QLatin1Char('/') + QFileInfo(key).completeBaseName() + QStringLiteral(".png"),
                source_.readAsset(key));
    } catch (const std::exception&) {
      complete = false;  // the image stays missing; without a stamp the next load copies again
    }
  }
  if (complete) writeFile(dir.filePath(kStamp), fingerprint.toUtf8());
}

QCoro::Task<> NativeRuntimeLoader::materializeRuntimeToCache(RuntimeLoadOptions options) {
  copiedFiles_ = 0;
  const QStringList emojiKeys = emojiAssetKeys(options.emoji);
  const QString fingerprint = QString::fromUtf8(source_.readRuntime(QStringLiteral("runtime-version.json")).trimmed()) +
                              QStringLiteral("\nemojiCount=%1\n").arg(emojiKeys.size());
  if (!cacheValid(fingerprint)) fill(fingerprint, emojiKeys);
  options.bootstrap.showTitleInput = true;
  const QString html = patchRuntimeIndexHtml(
      QString::fromUtf8(source_.readRuntime(QStringLiteral("index.html"))), options.nonce,
      richTextColorToCss(options.bootstrap.shellColor), buildEmojiDefinitionsBootstrapJs(options.emoji),
      buildRichTextTransportBootstrapJs(options.bootstrap));
  indexHtml_ = html.toUtf8();
  const QString index = QDir(cacheFolder_).filePath(QStringLiteral("index.html"));
  writeFile(index, indexHtml_);
  if (!QFileInfo::exists(index)) throw StateError(("Runtime index missing at " + index).toStdString());
  cacheDirectory_ = cacheFolder_;
  co_return;
}

QCoro::Task<QString> NativeRuntimeLoader::startLocalServer(const MediaResourceRegistry& registry) {
  if (!cacheDirectory_) throw StateError("NativeRuntimeLoader.startLocalServer called before materializeRuntimeToCache.");
  server_.reset();
  registry_ = &registry;
  auto server = std::make_unique<QHttpServer>();
  server->setMissingHandler(
      [this](const QHttpServerRequest& request, QHttpServerResponder&& responder) { handle(request, responder); });
  port_ = server->listen(QHostAddress::LocalHost, 0);
  if (port_ == 0) throw std::runtime_error("The editor's loopback server could not bind.");
  server_ = std::move(server);
  co_return QStringLiteral("http://127.0.0.1:%1/index.html").arg(port_);
}

QCoro::Task<> NativeRuntimeLoader::close() {
  server_.reset();
  port_ = 0;
  co_return;
}

void NativeRuntimeLoader::handle(const QHttpServerRequest& request, QHttpServerResponder& responder) {
  try {
    // Only this load's browser reaches the server: right host and port, and the secret its profile adds.
    if (header(request, "host") != QByteArray("127.0.0.1:" + QByteArray::number(port_)) ||
        header(request, kLoadSecretHeader) != loadSecret_) {
      return respondEmpty(responder, Status::Forbidden);
    }
    QString path = request.url().path(QUrl::FullyEncoded);
    if (path.isEmpty() || path == QLatin1String("/")) path = QStringLiteral("/index.html");
    if (path.startsWith(QLatin1String("/__qv_media__/"))) return serveMedia(request, responder, path);
    const QString root = QDir::cleanPath(*cacheDirectory_);
    const QString target = QDir::cleanPath(root + QLatin1Char('/') + path.mid(1));
    if (target != root && !target.startsWith(root + QLatin1Char('/'))) return respondEmpty(responder, Status::Forbidden);
    const QHttpServerResponder::HeaderList headers{{"Content-Type", contentTypeFor(path)}, {"Cache-Control", "no-cache"}};
    // This load's page from memory: two views loading at once each get their own token.
    if (target == root + QStringLiteral("/index.html")) return responder.write(indexHtml_, headers, Status::Ok);
    QFile file(target);
    if (!QFileInfo(target).isFile() || !file.open(QIODevice::ReadOnly)) return respondEmpty(responder, Status::NotFound);
    responder.write(file.readAll(), headers, Status::Ok);
  } catch (...) {
    try {
      respondEmpty(responder, Status::InternalServerError);
    } catch (...) {
    }
  }
}

void NativeRuntimeLoader::serveMedia(const QHttpServerRequest& request, QHttpServerResponder& responder,
                                     const QString& path) {
  const auto method = request.method();
  if (method != QHttpServerRequest::Method::Get && method != QHttpServerRequest::Method::Head) {
    return respondEmpty(responder, Status::MethodNotAllowed, {{"Allow", "GET, HEAD"}});
  }
  const QStringList segments = path.mid(1).split(QLatin1Char('/'));
  const auto entry = segments.size() == 2 ? registry_->lookup(QUrl::fromPercentEncoding(segments[1].toUtf8()))
                                          : std::nullopt;
  if (!entry || !entry->path || entry->path->isEmpty()) return respondEmpty(responder, Status::NotFound);
  // Only files in the app's own media folder: a stored document must not make the server read anything else.
  const QFileInfo info(*entry->path);
  const QString folder = QFileInfo(mediaFolder_).canonicalFilePath();
  const QString file = info.canonicalFilePath();
  if (!info.isFile() || folder.isEmpty() || !file.startsWith(folder + QLatin1Char('/'))) {
    return respondEmpty(responder, Status::NotFound);
  }
  const qint64 length = info.size();
  const ByteRange range = resolveByteRange(header(request, "range"), length);
  if (range.status == 416) {
    return respondEmpty(responder, Status::RequestRangeNotSatisfiable,
                        {{"Content-Range", "bytes */" + QByteArray::number(length)}});
  }
  const QByteArray type = contentTypeForMimeOrPath(entry->mimeType, file);
  const QByteArray contentRange = "bytes " + QByteArray::number(range.start) + '-' + QByteArray::number(range.end) +
                                  '/' + QByteArray::number(length);
  const bool partial = range.status == 206;
  const auto status = partial ? Status::PartialContent : Status::Ok;
  const qint64 count = range.end - range.start + 1;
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
