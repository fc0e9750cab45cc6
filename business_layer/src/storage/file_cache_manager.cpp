/*
 * Keeps files on disk under random names and finds them again by key, downloading what is absent
 * or expired. A manager looks the key up in its store, fetches through its file service when the
 * entry will not do, and hands the content back to the store. The store puts the new file in place
 * first, then deletes the one it replaces and records the entry in memory and, for persistent
 * stores, in SQLite. Managers that open the same folder share one store, while fetches wait for a
 * limited number of slots. Store work is synchronous and no lock guards the shared state, so all
 * of it belongs on one thread.
 */
#include "business_layer/src/storage/file_cache_manager.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QStandardPaths>
#include <QtCore/QTimeZone>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtCore/QUuid>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>

#include <qcoro/qcorosignal.h>

#include <chrono>
#include <coroutine>
#include <deque>
#include <filesystem>
#include <system_error>

#include "business_layer/src/utils/cryption_utils.h"
#include "business_layer/src/utils/file_type_utils.h"
#include "data_access_layer/src/database/sql/connection.h"
#include "data_access_layer/src/http/app_bound_network.h"
#include "extensions/src/private_files.h"

namespace korvella::bl {

namespace cache_detail {

// Empty until setRoot is called, which root() takes as the platform's cache location.
QString& rootSetting() {
  static QString root;
  return root;
}

// Keyed by folder. The pointers are weak so that the registry does not keep a store and its
// database open once the last manager is gone.
std::map<QString, std::weak_ptr<CacheStore>>& openStores() {
  static std::map<QString, std::weak_ptr<CacheStore>> stores;
  return stores;
}

// Both "jpg" and ".jpg" give ".jpg"; an empty extension stays empty instead of becoming a lone
// dot.
QString dotted(const QString& extension) {
  if (extension.isEmpty() || extension.startsWith('.')) return extension;
  return "." + extension;
}

// Strips every leading dot, so "..png" becomes "png".
QString bare(QString extension) {
  while (extension.startsWith('.')) extension.remove(0, 1);
  return extension;
}

// Turns "public, max-age=600" into ten minutes from now. A header without max-age, or no header,
// gives seven days. A number too large for 64 bits converts to 0, so the entry expires at once.
QDateTime validity(const QByteArray& cacheControl) {
  static const QRegularExpression maxAge(QStringLiteral("max-age=(\\d+)"));
  const auto m = maxAge.match(QString::fromLatin1(cacheControl));
  const qint64 seconds = m.hasMatch() ? m.captured(1).toLongLong() : 7 * 24 * 3600;
  return QDateTime::currentDateTimeUtc().addSecs(seconds);
}

namespace fs = std::filesystem;

// A linked file's size and modification time (nanoseconds since 1970), as recorded in its name.
struct Stamp {
  // No real file has this size, so a default stamp equals none that stampOf returns.
  qint64 size = -1;
  qint64 modified = 0;
  friend bool operator==(const Stamp&, const Stamp&) = default;
};

// Uses the error_code overloads, so a missing or unreadable file gives nullopt instead of an
// exception.
std::optional<Stamp> stampOf(const QString& path) {
  std::error_code error;
  const fs::path p = path.toStdString();
  const auto size = fs::file_size(p, error);
  if (error) return std::nullopt;
  const auto modified = fs::last_write_time(p, error);
  if (error) return std::nullopt;
  // The file clock's epoch is up to the standard library. System time gives a number that can be
  // kept in a file name across runs; it is negative before 1970, which is why the pattern in
  // recordedStamp accepts a minus sign.
  const auto since1970 = std::chrono::file_clock::to_sys(modified).time_since_epoch();
  return Stamp{qint64(size), qint64(std::chrono::duration_cast<std::chrono::nanoseconds>(since1970).count())};
}

// "<uuid>~<size>~<modified>[.<ext>]" marks a linked file.
std::optional<Stamp> recordedStamp(const QString& fileName) {
  // A name ending in "~2048~1700000000000000000.jpg" yields size 2048 and that time. A plain name
  // has a dot or its end right after the 36 UUID characters and does not match.
  static const QRegularExpression linked(QStringLiteral("^[0-9a-f-]{36}~(\\d+)~(-?\\d+)(\\.|$)"));
  const auto m = linked.match(fileName);
  if (!m.hasMatch()) return std::nullopt;
  return Stamp{m.captured(1).toLongLong(), m.captured(2).toLongLong()};
}

// A fresh name in the store's folder: a UUID, then `stamp` (a linked file's), then the extension.
QString newFileName(const QString& extension, const QString& stamp = {}) {
  // Callers may pass the extension with or without its dot. The new UUID means that a replacement
  // gets a path of its own and does not overwrite the file still filed under the key.
  const QString ext = bare(extension);
  return QUuid::createUuid().toString(QUuid::WithoutBraces) + stamp + (ext.isEmpty() ? QString() : "." + ext);
}

}  // namespace cache_detail

using namespace cache_detail;

// ---- store ----

struct CacheStore::Db {
  db::Connection connection;
};

// Affects stores opened afterwards; one that is already open keeps the folder it was built with.
void CacheStore::setRoot(const QString& root) { rootSetting() = root; }

QString CacheStore::root() {
  if (!rootSetting().isEmpty()) return rootSetting();
  return QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
}

// The registry goes by folder and not by configKey, so a persistent and a private store of the
// same key stay apart, and a changed root leads to a new store.
std::shared_ptr<CacheStore> CacheStore::open(const QString& configKey, bool persistent) {
  const QString folder =
      persistent ? QDir(root()).filePath(configKey) : QDir(CryptionUtils::decryptedCopiesFolder()).filePath(configKey);
  auto& stores = openStores();
  // For an unknown folder the index operator inserts an empty weak pointer, whose lock() is null,
  // so new and expired folders both continue below.
  if (auto existing = stores[folder].lock()) return existing;
  // The constructor is private and out of reach of make_shared, hence the plain new.
  std::shared_ptr<CacheStore> store(new CacheStore(configKey, folder, persistent));
  stores[folder] = store;
  return store;
}

// The folder must exist before SQLite can create its file there. All rows are loaded into
// entries_, so later lookups do not query the database. For a private store db_ stays null, which
// save, remove and clear test for.
CacheStore::CacheStore(QString configKey, QString folder, bool persistent)
    : configKey_(std::move(configKey)), folder_(std::move(folder)) {
  files::makePrivateFolder(folder_);
  if (!persistent) return;
  db_ = std::make_unique<Db>();
  db_->connection.open(QDir(folder_).filePath(configKey_ + ".db").toStdString());
  db_->connection.exec(
      "CREATE TABLE IF NOT EXISTS cache_object (key TEXT PRIMARY KEY, url TEXT NOT NULL, file_name TEXT NOT NULL, "
      "valid_till INTEGER NOT NULL, etag TEXT NOT NULL DEFAULT '')");
  for (const auto& row : db_->connection.query("SELECT key, url, file_name, valid_till, etag FROM cache_object")) {
    CacheEntry e;
    e.key = QString::fromStdString(std::get<std::string>(row["key"]));
    e.url = QString::fromStdString(std::get<std::string>(row["url"]));
    e.fileName = QString::fromStdString(std::get<std::string>(row["file_name"]));
    // Milliseconds in UTC, the unit that save writes.
    e.validTill = QDateTime::fromMSecsSinceEpoch(std::get<int64_t>(row["valid_till"]), Qt::UTC);
    e.eTag = QString::fromStdString(std::get<std::string>(row["etag"]));
    entries_[e.key] = e;
  }
}

// Defined here because destroying the unique_ptr needs the complete Db type.
CacheStore::~CacheStore() = default;

// Answers from memory with a copy and checks neither the expiry nor the file on disk;
// getFileFromCache checks the file, and getFileStream the expiry.
std::optional<CacheEntry> CacheStore::entry(const QString& key) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return std::nullopt;
  return it->second;
}

// Any fileName the caller set is replaced, so callers need the returned entry to build the path. A
// failed write throws before commit, leaving the previous entry and its file in place.
CacheEntry CacheStore::put(CacheEntry entry, const QByteArray& bytes, const QString& extension) {
  // Repeated for each write, since the folder may have been deleted after the store was opened.
  files::makePrivateFolder(folder_);
  entry.fileName = newFileName(extension);
  const QString path = QDir(folder_).filePath(entry.fileName);
  QFile file(path);
  // Permissions are narrowed to the owner before the first byte goes in. A short write counts as a
  // failure, hence the comparison with the full size.
  if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
      file.write(bytes) != bytes.size())
    throw std::runtime_error("Cannot write the cache file " + path.toStdString());
  // Flushes the buffered bytes, so the file is on disk under its name before commit makes it
  // findable.
  file.close();
  return commit(std::move(entry));
}

// QFile::copy refuses to overwrite an existing target, which the fresh name avoids.
CacheEntry CacheStore::putCopy(CacheEntry entry, const QString& sourcePath, const QString& extension) {
  files::makePrivateFolder(folder_);
  entry.fileName = newFileName(extension);
  const QString path = QDir(folder_).filePath(entry.fileName);
  if (!QFile::copy(sourcePath, path))
    throw std::runtime_error("Cannot copy " + sourcePath.toStdString() + " into the cache");
  // QFile::copy carries the source's permissions over, so they are narrowed afterwards.
  QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  return commit(std::move(entry));
}

CacheEntry CacheStore::putLink(CacheEntry entry, const QString& sourcePath, const QString& extension) {
  // Taken before linking: if the source changes in between, the recorded stamp no longer fits and
  // the entry reads as changed, not as current.
  const std::optional<Stamp> stamp = stampOf(sourcePath);
  if (!stamp) throw std::runtime_error("Cannot read " + sourcePath.toStdString());
  files::makePrivateFolder(folder_);
  const QString name = newFileName(extension, QStringLiteral("~%1~%2").arg(stamp->size).arg(stamp->modified));
  std::error_code error;
  fs::create_hard_link(sourcePath.toStdString(), QDir(folder_).filePath(name).toStdString(), error);
  // A copy has bytes of its own, so putCopy picks a new name without a stamp and intact has
  // nothing to compare.
  if (error) return putCopy(std::move(entry), sourcePath, extension);
  // The permissions are the source's: they belong to both names.
  entry.fileName = name;
  return commit(std::move(entry));
}

// A name without a stamp is accepted as it is. For a linked file the present size and time must
// both match: 2048 bytes recorded and 2050 found gives false. A missing file has no stamp and
// gives false too.
bool CacheStore::intact(const CacheEntry& entry) const {
  const std::optional<Stamp> recorded = recordedStamp(entry.fileName);
  return !recorded || stampOf(QDir(folder_).filePath(entry.fileName)) == recorded;
}

// Expects the new file to be complete already, because the old one is deleted here. Comparing the
// names keeps a recommitted entry from deleting its own file.
CacheEntry CacheStore::commit(CacheEntry entry) {
  if (auto old = this->entry(entry.key); old && old->fileName != entry.fileName)
    QFile::remove(QDir(folder_).filePath(old->fileName));
  entries_[entry.key] = entry;
  save(entry);
  return entry;
}

// The key is the table's primary key, so OR REPLACE leaves one row per key. Values are bound as
// parameters, so quotes in a URL cannot break the statement.
void CacheStore::save(const CacheEntry& e) {
  if (!db_) return;
  db_->connection.execute(
      "INSERT OR REPLACE INTO cache_object (key, url, file_name, valid_till, etag) VALUES (?, ?, ?, ?, ?)",
      {e.key.toStdString(), e.url.toStdString(), e.fileName.toStdString(), int64_t(e.validTill.toMSecsSinceEpoch()),
       e.eTag.toStdString()});
}

// An unknown key is ignored.
void CacheStore::remove(const QString& key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return;
  // Must come before the erase, which destroys the entry holding the name. For a linked file this
  // removes the cache's name alone; the source keeps its bytes.
  QFile::remove(QDir(folder_).filePath(it->second.fileName));
  entries_.erase(it);
  if (db_) db_->connection.execute("DELETE FROM cache_object WHERE key = ?", {key.toStdString()});
}

// Deletes the files of known entries and leaves the folder and the database file, so the store can
// be used again straight away.
void CacheStore::clear() {
  for (const auto& [key, e] : entries_) QFile::remove(QDir(folder_).filePath(e.fileName));
  entries_.clear();
  if (db_) db_->connection.exec("DELETE FROM cache_object");
}

// ---- HTTP file service ----

struct HttpFileService::Private {
  // The shared cachers are statics and a fetch may hold a cacher for good: the manager goes with the application.
  dal::AppBoundNetwork network{[this] { waiting.clear(); }};
  int max = 10;
  // Slots in use. A slot passed from one fetch to the next stays counted throughout.
  int running = 0;
  // Suspended fetches, resumed in order of arrival by release.
  std::deque<std::coroutine_handle<>> waiting;

  // Awaiting a Slot either takes a free one at once or parks the coroutine in the queue.
  struct Slot {
    Private* d;
    bool await_ready() const noexcept {
      // Once closed, a fetch goes on to fail at once rather than queue behind fetches that never end.
      if (d->running < d->max || !d->network.get()) {
        // After closing, this may exceed max for a moment; each such fetch gives its count back
        // through Release.
        ++d->running;
        return true;
      }
      return false;
    }
    // Does not raise running: the fetch that later wakes this one leaves its own count behind for
    // it.
    void await_suspend(std::coroutine_handle<> h) { d->waiting.push_back(h); }
    void await_resume() const noexcept {}
  };
  // Gives the slot back however the fetch ends, whether by return, by exception or by destruction
  // of the coroutine.
  struct Release {
    Private* d;
    ~Release() { d->release(); }
  };
  // Hands the slot to the next waiter, or frees it.
  void release() {
    // With 10 running and 1 waiting, a finished fetch leaves running at 10 and wakes the waiter;
    // with an empty queue it drops to 9.
    if (waiting.empty() || !network.get()) {
      --running;
      return;
    }
    auto next = waiting.front();
    waiting.pop_front();
    // Resumes from the event loop, not inside the destructor of the fetch that is still unwinding.
    // With the network manager as context, the call is dropped if that manager is destroyed first.
    QTimer::singleShot(0, network.get(), [next] { next.resume(); });
  }
};

HttpFileService::HttpFileService(int concurrentFetches) : d(std::make_unique<Private>()) {
  // With a limit of zero or less every fetch would queue and none would run to release a slot.
  d->max = qMax(1, concurrentFetches);
}
HttpFileService::~HttpFileService() = default;
int HttpFileService::running() const { return d->running; }

// Parameters are taken by value because the coroutine outlives the caller's expression while it is
// suspended. The whole body is held in memory.
QCoro::Task<FileServiceResponse> HttpFileService::get(QString url, dal::HeaderMap headers,
                                                      std::function<void(qint64, std::optional<qint64>)> onProgress) {
  co_await Private::Slot{d.get()};
  // Has to follow the await directly: before it no slot is held, and an exception after it must
  // not lose one.
  const Private::Release release{d.get()};
  dal::RequestOptions options;
  options.path = url;
  // Comes after the slot is taken so that Release balances the count for fetches let through after
  // closing.
  if (!d->network.get()) throw dal::HttpError(dal::HttpErrorType::connectionError, options, QStringLiteral("Closed at exit"));
  QNetworkRequest request{QUrl(url)};
  for (const auto& [k, v] : headers) request.setRawHeader(k, v);
  QNetworkReply* reply = d->network.get()->get(request);
  // The coroutine may be resumed from within the reply's own finished signal, where deleting the
  // reply directly is not allowed.
  std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> owner(reply, [](QNetworkReply* r) { r->deleteLater(); });
  if (onProgress)
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [onProgress](qint64 received, qint64 total) {
      // Qt reports a total of -1 when the size is unknown; the callback gets nullopt instead.
      onProgress(received, total >= 0 ? std::optional<qint64>(total) : std::nullopt);
    });
  // Waiting for a signal that has already been emitted would suspend the fetch for good.
  if (!reply->isFinished()) co_await qCoro(reply, &QNetworkReply::finished);
  // The attribute is missing when no HTTP answer arrived, for instance when the host was not
  // found, and then converts to 0. A 404 is an answer and is handled below with its body.
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (status == 0) throw dal::HttpError(dal::HttpErrorType::connectionError, options, reply->errorString());
  FileServiceResponse out;
  out.statusCode = status;
  out.content = reply->readAll();
  // A 304 counts as a failure too, as it brings no content to store.
  if (status < 200 || status >= 300) {
    dal::Response response;
    response.statusCode = status;
    response.body = out.content;
    throw dal::HttpError(dal::HttpErrorType::badResponse, options,
                         QStringLiteral("Couldn't download %1: status %2").arg(url).arg(status), response);
  }
  const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
  if (length.isValid()) out.contentLength = length.toLongLong();
  out.validTill = validity(reply->rawHeader("Cache-Control"));
  out.eTag = QString::fromLatin1(reply->rawHeader("ETag"));
  // Drops parameters: "image/jpeg; charset=utf-8" becomes "image/jpeg". An unknown type leaves
  // fileExtension empty, and downloadFile then falls back to "file".
  const QString type = reply->header(QNetworkRequest::ContentTypeHeader).toString().section(';', 0, 0).trimmed();
  if (auto ext = MimeTypeUtils::extensionFromMimeType(type.isEmpty() ? std::nullopt : std::optional<QString>(type)))
    out.fileExtension = dotted(*ext);
  co_return out;
}

// ---- manager ----

FileCacheManager::FileCacheManager(QString configKey, std::shared_ptr<FileService> service, bool persistent)
    : configKey_(std::move(configKey)),
      service_(service ? std::move(service) : std::make_shared<HttpFileService>()),
      store_(CacheStore::open(configKey_, persistent)) {}

FileCacheManager::~FileCacheManager() = default;

QString FileCacheManager::folder() const { return store_->folder(); }

// An expired entry is still returned, with its validTill for the caller to judge. An empty key is
// not replaced by the URL here, so pass the key the file was stored under.
std::optional<FileInfo> FileCacheManager::getFileFromCache(const QString& key) const {
  auto e = store_->entry(key);
  if (!e) return std::nullopt;
  const QString path = QDir(store_->folder()).filePath(e->fileName);
  if (!QFileInfo::exists(path) || !store_->intact(*e)) return std::nullopt;
  return FileInfo{path, e->validTill, e->url, FileSource::cache};
}

// Goes through the virtual getFileStream, so a subclass that overrides that method changes both.
QCoro::Task<FileInfo> FileCacheManager::getSingleFile(QString url, QString key, dal::HeaderMap headers) {
  // Kept out of the co_await expression for the reason given in file_uploader.cpp.
  QCoro::Task<FileInfo> streaming = getFileStream(std::move(url), std::move(key), std::move(headers), {});
  co_return co_await std::move(streaming);
}

QCoro::Task<FileInfo> FileCacheManager::getFileStream(QString url, QString key, dal::HeaderMap headers,
                                                      DownloadProgressCallback onProgress) {
  if (key.isEmpty()) key = url;
  auto cached = getFileFromCache(key);
  if (cached && cached->validTill > QDateTime::currentDateTimeUtc()) co_return *cached;
  // The catch below takes every exception, so a failure to write the new cache file also falls
  // back to the expired copy.
  try {
    QCoro::Task<FileInfo> downloading = downloadFile(url, key, std::move(headers), std::move(onProgress));
    co_return co_await std::move(downloading);
  } catch (...) {
    // A stale copy beats none when the network fails.
    if (!cached) throw;
  }
  // Keeps its past validTill and FileSource::cache, by which a caller can tell it from a fresh
  // download.
  co_return *cached;
}

// Fetches even when a valid entry exists, and replaces that entry once the download has succeeded.
QCoro::Task<FileInfo> FileCacheManager::downloadFile(QString url, QString key, dal::HeaderMap headers,
                                                     DownloadProgressCallback onProgress) {
  if (key.isEmpty()) key = url;
  std::function<void(qint64, std::optional<qint64>)> progress;
  // Left empty when nobody listens, so that HttpFileService connects no progress signal.
  if (onProgress)
    progress = [onProgress, url](qint64 received, std::optional<qint64> total) {
      onProgress(DownloadProgress{url, received, total});
    };
  QCoro::Task<FileServiceResponse> fetching = service_->get(url, std::move(headers), std::move(progress));
  const FileServiceResponse response = co_await std::move(fetching);
  // The file name stays empty, as the store chooses it; the entry returned by put carries it.
  CacheEntry e{key, url, {}, response.validTill, response.eTag};
  const QString ext = response.fileExtension.isEmpty() ? QStringLiteral("file") : response.fileExtension;
  e = store_->put(e, response.content, ext);
  co_return FileInfo{QDir(store_->folder()).filePath(e.fileName), e.validTill, url, FileSource::online};
}

FileInfo FileCacheManager::putFile(QString url, const QByteArray& bytes, QString key, QString eTag,
                                   std::chrono::seconds maxAge, QString fileExtension) {
  return write(url, bytes, std::move(key), eTag, maxAge, fileExtension);
}

FileInfo FileCacheManager::write(const QString& url, const QByteArray& bytes, QString key, const QString& eTag,
                                 std::chrono::seconds maxAge, const QString& fileExtension) {
  if (key.isEmpty()) key = url;
  // Validity counts from now. A maxAge of zero or less files an entry that is already expired,
  // which getFileStream tries to download again.
  CacheEntry e{key, url, {}, QDateTime::currentDateTimeUtc().addSecs(maxAge.count()), eTag};
  e = store_->put(e, bytes, fileExtension);
  return FileInfo{QDir(store_->folder()).filePath(e.fileName), e.validTill, url, FileSource::cache};
}

FileInfo FileCacheManager::putFileStream(QString url, const QString& sourcePath, QString key, QString eTag,
                                         std::chrono::seconds maxAge, QString fileExtension) {
  return fileSource(std::move(url), sourcePath, std::move(key), eTag, maxAge, fileExtension, false);
}

// Not virtual, so the extension rules of a subclass do not apply and the extension is used as
// given.
FileInfo FileCacheManager::linkFileStream(QString url, const QString& sourcePath, QString key, QString eTag,
                                          std::chrono::seconds maxAge, QString fileExtension) {
  return fileSource(std::move(url), sourcePath, std::move(key), eTag, maxAge, fileExtension, true);
}

FileInfo FileCacheManager::fileSource(QString url, const QString& sourcePath, QString key, const QString& eTag,
                                      std::chrono::seconds maxAge, const QString& fileExtension, bool link) {
  if (key.isEmpty()) key = url;
  // Refuses missing files and folders before the store is touched, so an existing entry for the
  // key survives.
  if (!QFileInfo(sourcePath).isFile()) throw std::runtime_error("Cannot read " + sourcePath.toStdString());
  CacheEntry e{key, url, {}, QDateTime::currentDateTimeUtc().addSecs(maxAge.count()), eTag};
  // Either way the path returned below is the cache's own, not sourcePath.
  e = link ? store_->putLink(e, sourcePath, fileExtension) : store_->putCopy(e, sourcePath, fileExtension);
  return FileInfo{QDir(store_->folder()).filePath(e.fileName), e.validTill, url, FileSource::cache};
}

void FileCacheManager::removeFile(const QString& key) { store_->remove(key); }
void FileCacheManager::emptyCache() { store_->clear(); }
// Does nothing: entries stay, and the store closes when its last owner goes.
void FileCacheManager::dispose() {}

// ---- media cache ----

QString OriginalExtensionCacheManager::extensionFromUrl(const QString& url) {
  const QUrl parsed(url, QUrl::StrictMode);
  if (!parsed.isValid()) return {};
  // The path excludes query and fragment: "/a/photo.JPG?w=200" gives ".JPG", with its case kept.
  const QString path = parsed.path();
  const QString segment = path.section('/', -1);
  if (segment.isEmpty()) return {};
  const qsizetype dot = segment.lastIndexOf('.');
  // Rejects names without a dot, names whose only dot comes first, such as ".profile", and names
  // ending in a dot.
  if (dot <= 0 || dot == segment.size() - 1) return {};
  // Limits what reaches a file name to one to eight ASCII letters or digits; anything else counts
  // as no extension.
  static const QRegularExpression allowed(QStringLiteral("^[a-zA-Z0-9]{1,8}$"));
  const QString ext = segment.mid(dot + 1);
  return allowed.match(ext).hasMatch() ? "." + ext : QString();
}

UrlExtensionFileService::UrlExtensionFileService(std::shared_ptr<FileService> inner)
    : inner_(inner ? std::move(inner) : std::make_shared<HttpFileService>(10)) {}

// The extension in the URL wins over the one from the content type, which remains when the URL has
// none.
QCoro::Task<FileServiceResponse> UrlExtensionFileService::get(
    QString url, dal::HeaderMap headers, std::function<void(qint64, std::optional<qint64>)> onProgress) {
  QCoro::Task<FileServiceResponse> fetching = inner_->get(url, std::move(headers), std::move(onProgress));
  FileServiceResponse response = co_await std::move(fetching);
  const QString ext = OriginalExtensionCacheManager::extensionFromUrl(url);
  if (!ext.isEmpty()) response.fileExtension = ext;
  co_return response;
}

// The fixed key makes all instances share one store, while each has its own service and slots
// unless one is passed in.
OriginalExtensionCacheManager::OriginalExtensionCacheManager(std::shared_ptr<FileService> inner)
    : FileCacheManager(QStringLiteral("media"), std::make_shared<UrlExtensionFileService>(std::move(inner))) {}

// The key, tag and extension passed in are ignored: the entry is filed under the URL, and lookups
// must use the URL.
FileInfo OriginalExtensionCacheManager::putFile(QString url, const QByteArray& bytes, QString, QString,
                                                std::chrono::seconds maxAge, QString) {
  QString ext = bare(extensionFromUrl(url));
  if (ext.isEmpty()) ext = QStringLiteral("file");
  return write(url, bytes, {}, {}, maxAge, ext);
}

// Unlike putFile, this keeps the caller's key and tag, and an explicit extension as well.
FileInfo OriginalExtensionCacheManager::putFileStream(QString url, const QString& sourcePath, QString key, QString eTag,
                                                      std::chrono::seconds maxAge, QString fileExtension) {
  // "file" is the default argument, so it is read as no extension given and the URL's is tried
  // first.
  if (fileExtension == QLatin1String("file")) {
    fileExtension = bare(extensionFromUrl(url));
    if (fileExtension.isEmpty()) fileExtension = QStringLiteral("file");
  }
  return FileCacheManager::putFileStream(std::move(url), sourcePath, std::move(key), std::move(eTag), maxAge,
                                         bare(fileExtension));
}

namespace cache_detail {
std::unique_ptr<FileCacheManager>& imageSlot() {
  static std::unique_ptr<FileCacheManager> slot;
  return slot;
}
std::unique_ptr<FileCacheManager>& fileSlot() {
  static std::unique_ptr<FileCacheManager> slot;
  return slot;
}
}  // namespace cache_detail

// Created on first use, so a root set earlier takes effect. The reference holds until
// resetCachersForTesting.
FileCacheManager& imageCacher() {
  if (!imageSlot()) imageSlot() = std::make_unique<OriginalExtensionCacheManager>();
  return *imageSlot();
}

FileCacheManager& fileCacher() {
  if (!fileSlot()) fileSlot() = std::make_unique<FileCacheManager>(QStringLiteral("files"));
  return *fileSlot();
}

// References obtained earlier dangle after this. A store reopens only if nothing else still holds
// it.
void resetCachersForTesting() {
  imageSlot().reset();
  fileSlot().reset();
}

}  // namespace korvella::bl
