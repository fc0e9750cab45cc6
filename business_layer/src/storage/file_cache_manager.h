// A cache of files keyed by a key (by default the URL): each entry has its
// file, its validity limit, the URL it came from and the entity tag. One
// folder per configuration key; entries of persistent stores are kept in a
// small SQLite table beside the files, those of private stores only in memory.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/http/http_types.h"

namespace korvella::bl {

inline constexpr std::chrono::seconds kCacheMaxAge{2592000};  // 30 days

enum class FileSource { online, cache };

struct FileInfo {
  QString file;  // absolute path
  QDateTime validTill;
  QString originalUrl;
  FileSource source = FileSource::cache;
};

struct DownloadProgress {
  QString originalUrl;
  qint64 downloaded = 0;
  std::optional<qint64> totalSize;
};
using DownloadProgressCallback = std::function<void(const DownloadProgress&)>;

// What a fetch brought: the status, the content and how long it may be kept.
struct FileServiceResponse {
  int statusCode = 0;
  QByteArray content;
  std::optional<qint64> contentLength;
  QDateTime validTill;
  QString eTag;
  QString fileExtension;  // with its dot; empty when unknown
};

class FileService {
 public:
  virtual ~FileService() = default;
  // Throws dal::HttpError for a failed fetch or an answer that is not 2xx.
  virtual QCoro::Task<FileServiceResponse> get(QString url, dal::HeaderMap headers,
                                               std::function<void(qint64, std::optional<qint64>)> onProgress) = 0;
};

// GETs over the network, at most `concurrentFetches` at once.
class HttpFileService : public FileService {
 public:
  explicit HttpFileService(int concurrentFetches = 10);
  ~HttpFileService() override;
  QCoro::Task<FileServiceResponse> get(QString url, dal::HeaderMap headers,
                                       std::function<void(qint64, std::optional<qint64>)> onProgress) override;
  int running() const;

 private:
  struct Private;
  std::unique_ptr<Private> d;
};

struct CacheEntry {
  QString key;
  QString url;
  QString fileName;  // inside the store's folder
  QDateTime validTill;
  QString eTag;
};

// The entries and files of one configuration key, shared by every manager of that key.
class CacheStore {
 public:
  static std::shared_ptr<CacheStore> open(const QString& configKey, bool persistent = true);
  // Where stores live; tests point it at a temporary folder. Private stores
  // live under the decrypted-copies folder whatever this says.
  static void setRoot(const QString& root);
  static QString root();

  ~CacheStore();
  QString folder() const { return folder_; }
  std::optional<CacheEntry> entry(const QString& key) const;
  // Writes the bytes into a new file and files them under `key`; the old file goes.
  CacheEntry put(CacheEntry entry, const QByteArray& bytes, const QString& extension);
  // The same with a copy of a file.
  CacheEntry putCopy(CacheEntry entry, const QString& sourcePath, const QString& extension);
  // Files the source file itself by a hard link (a copy where it cannot be linked, e.g. on another file
  // system). Neither name is ever written in place by the cache, and the linked name records the file's size
  // and modification time, so a change made in place through the other name makes the entry stale (see intact).
  CacheEntry putLink(CacheEntry entry, const QString& sourcePath, const QString& extension);
  // False when the entry's file shares its bytes with another name and they changed since it was filed.
  bool intact(const CacheEntry& entry) const;
  void remove(const QString& key);
  void clear();
  size_t size() const { return entries_.size(); }

 private:
  CacheStore(QString configKey, QString folder, bool persistent);
  // Files the entry whose file is in place: the old file of its key goes, the entry is kept and saved.
  CacheEntry commit(CacheEntry entry);
  void save(const CacheEntry& entry);
  struct Db;
  QString configKey_;
  QString folder_;
  std::map<QString, CacheEntry> entries_;
  std::unique_ptr<Db> db_;
};

class FileCacheManager {
 public:
  explicit FileCacheManager(QString configKey, std::shared_ptr<FileService> service = {}, bool persistent = true);
  virtual ~FileCacheManager();

  const QString& configKey() const { return configKey_; }
  QString folder() const;
  CacheStore& store() { return *store_; }

  // The cached file while it is valid, else a fresh download.
  virtual QCoro::Task<FileInfo> getSingleFile(QString url, QString key = {}, dal::HeaderMap headers = {});
  // The same, reporting download progress on the way.
  virtual QCoro::Task<FileInfo> getFileStream(QString url, QString key = {}, dal::HeaderMap headers = {},
                                              DownloadProgressCallback onProgress = {});
  // The entry's file when it exists on disk, valid or not.
  std::optional<FileInfo> getFileFromCache(const QString& key) const;
  QCoro::Task<FileInfo> downloadFile(QString url, QString key = {}, dal::HeaderMap headers = {},
                                     DownloadProgressCallback onProgress = {});
  virtual FileInfo putFile(QString url, const QByteArray& bytes, QString key = {}, QString eTag = {},
                           std::chrono::seconds maxAge = kCacheMaxAge, QString fileExtension = QStringLiteral("file"));
  // Copies the source file into the cache.
  virtual FileInfo putFileStream(QString url, const QString& sourcePath, QString key = {}, QString eTag = {},
                                 std::chrono::seconds maxAge = kCacheMaxAge,
                                 QString fileExtension = QStringLiteral("file"));
  // Files the source file itself, sharing its bytes with it (see CacheStore::putLink): for a finished download
  // that the program never writes again, so the bytes land on disk once.
  FileInfo linkFileStream(QString url, const QString& sourcePath, QString key = {}, QString eTag = {},
                          std::chrono::seconds maxAge = kCacheMaxAge, QString fileExtension = QStringLiteral("file"));
  void removeFile(const QString& key);
  void emptyCache();
  void dispose();

 protected:
  // Files the bytes without the extension rules of subclasses.
  FileInfo write(const QString& url, const QByteArray& bytes, QString key, const QString& eTag,
                 std::chrono::seconds maxAge, const QString& fileExtension);
  FileInfo fileSource(QString url, const QString& sourcePath, QString key, const QString& eTag,
                      std::chrono::seconds maxAge, const QString& fileExtension, bool link);
  QString configKey_;
  std::shared_ptr<FileService> service_;
  std::shared_ptr<CacheStore> store_;
};

// The file service of the media cache: keeps the extension of the URL.
class UrlExtensionFileService : public FileService {
 public:
  explicit UrlExtensionFileService(std::shared_ptr<FileService> inner = {});
  QCoro::Task<FileServiceResponse> get(QString url, dal::HeaderMap headers,
                                       std::function<void(qint64, std::optional<qint64>)> onProgress) override;

 private:
  std::shared_ptr<FileService> inner_;
};

// The media cache ("media"): files keep the extension of their URL.
class OriginalExtensionCacheManager : public FileCacheManager {
 public:
  explicit OriginalExtensionCacheManager(std::shared_ptr<FileService> inner = {});
  // A dot and the extension of the URL's last segment, or "".
  static QString extensionFromUrl(const QString& url);
  FileInfo putFile(QString url, const QByteArray& bytes, QString key = {}, QString eTag = {},
                   std::chrono::seconds maxAge = kCacheMaxAge, QString fileExtension = QStringLiteral("file")) override;
  FileInfo putFileStream(QString url, const QString& sourcePath, QString key = {}, QString eTag = {},
                         std::chrono::seconds maxAge = kCacheMaxAge,
                         QString fileExtension = QStringLiteral("file")) override;
};

// The program's two caches: images and videos, and everything else.
FileCacheManager& imageCacher();
FileCacheManager& fileCacher();
// Tests: drop both so the next use opens them under the current root.
void resetCachersForTesting();

}  // namespace korvella::bl
