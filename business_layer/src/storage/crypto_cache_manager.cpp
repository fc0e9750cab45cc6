/*
 * Serves the files of encrypted conversations as decrypted copies. A request first tries the
 * decrypted store; on a miss the base class supplies the encrypted file, decryptAndCache turns it
 * into a temporary plain copy, and the bytes of that copy go into the decrypted store under the
 * URL plus "#decrypted". Managers are shared through one map keyed by secret, while they all open
 * the decrypted store under one name. The first manager built also hooks sign-out and application
 * exit.
 */
#include "business_layer/src/storage/crypto_cache_manager.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <map>

#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/utils/cryption_utils.h"
#include "business_layer/src/utils/file_type_utils.h"
#include "extensions/src/logger.h"

namespace korvella::bl {

namespace crypto_cache_detail {

inline constexpr const char* kDecryptedStore = "crypto-decrypted";

std::map<QString, std::shared_ptr<CryptoCacheManager>>& instances() {
  static std::map<QString, std::shared_ptr<CryptoCacheManager>> map;
  return map;
}

// Reads at most count bytes for type detection; a file that cannot be opened gives an empty array.
QByteArray head(const QString& path, qint64 count) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.read(count);
}

// Looks at the file name alone, so a dot in a folder name does not count: "/a.b/c.tar.gz" gives
// ".gz" and "/a.b/c" gives an empty string.
QString suffixWithDot(const QString& path) {
  const QString name = QFileInfo(path).fileName();
  const qsizetype dot = name.lastIndexOf('.');
  return dot < 0 ? QString() : name.mid(dot);
}

void clearDecryptedAtExit() { CryptoCacheManager::clearDecrypted(); }

// Sign-out (the user becoming empty) and exit empty the decrypted copies.
void watchSession() {
  // However many managers are built, the listener and the exit routine are registered once. Both
  // call a static method, so neither depends on a manager staying alive.
  static bool watching = false;
  if (watching) return;
  watching = true;
  loggedInUser().addListener([] {
    if (!loggedInUser().value().user) CryptoCacheManager::clearDecrypted();
  });
  qAddPostRoutine(clearDecryptedAtExit);
}

}  // namespace crypto_cache_detail

using namespace crypto_cache_detail;

CryptoCacheManager::CryptoCacheManager(QString secret, std::shared_ptr<FileService> service)
    : FileCacheManager(QStringLiteral("crypto"), std::move(service)),
      secret_(std::move(secret)),
      decrypted_(CacheStore::open(kDecryptedStore, false)) {
  watchSession();
}

// The map holds a reference to each manager, so one lives on until cleanAll even when no caller
// keeps it.
std::shared_ptr<CryptoCacheManager> CryptoCacheManager::forSecret(const QString& secret) {
  auto& map = instances();
  auto it = map.find(secret);
  if (it != map.end()) return it->second;
  auto created = std::make_shared<CryptoCacheManager>(secret);
  map.emplace(secret, created);
  return created;
}

QCoro::Task<> CryptoCacheManager::cleanAll() {
  // The map is emptied before any manager is disposed, so a forSecret call from then on builds a
  // new manager instead of returning a disposed one. The explicit clear is needed because a
  // moved-from map has no guaranteed content.
  auto all = std::move(instances());
  instances().clear();
  for (auto& [secret, manager] : all) manager->dispose();
  all.clear();
  // A plain manager over the same store name empties it even when no secret has been used yet.
  FileCacheManager plain(QStringLiteral("crypto"));
  plain.emptyCache();
  plain.dispose();
  clearDecrypted();
  co_return;
}

void CryptoCacheManager::clearDecrypted() {
  auto store = CacheStore::open(kDecryptedStore, false);
  store->clear();
  // Copies a crash left behind go too.
  QDir folder(store->folder());
  for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden)) folder.remove(name);
}

// An entry counts only while its expiry lies strictly ahead and its file is still on disk.
// Otherwise the caller gets nullopt and decrypts again.
std::optional<FileInfo> CryptoCacheManager::cachedDecrypted(const QString& url) const {
  const auto e = decrypted_->entry(url + "#decrypted");
  if (!e || e->validTill <= QDateTime::currentDateTimeUtc()) return std::nullopt;
  const QString path = QDir(decrypted_->folder()).filePath(e->fileName);
  if (!QFileInfo::exists(path)) return std::nullopt;
  return FileInfo{path, e->validTill, e->url, FileSource::cache};
}

QCoro::Task<FileInfo> CryptoCacheManager::getSingleFile(QString url, QString, dal::HeaderMap) {
  if (auto hit = cachedDecrypted(url)) co_return *hit;
  // The base's own stream: the base getSingleFile would reach the decrypting
  // getFileStream below and decrypt the file twice.
  QCoro::Task<FileInfo> getting = FileCacheManager::getFileStream(url, {}, {}, {});
  FileInfo encrypted = co_await std::move(getting);
  // The file named by the result can be gone from disk; the stale entry is then dropped and the
  // file downloaded afresh before decrypting.
  if (!QFileInfo::exists(encrypted.file)) {
    removeFile(url);
    QCoro::Task<FileInfo> downloading = downloadFile(url);
    encrypted = co_await std::move(downloading);
  }
  QCoro::Task<FileInfo> decrypting = decryptAndCache(url, encrypted);
  co_return co_await std::move(decrypting);
}

QCoro::Task<FileInfo> CryptoCacheManager::getFileStream(QString url, QString, dal::HeaderMap headers,
                                                        DownloadProgressCallback onProgress) {
  if (auto hit = cachedDecrypted(url)) co_return *hit;
  QCoro::Task<FileInfo> streaming = FileCacheManager::getFileStream(url, {}, std::move(headers), std::move(onProgress));
  const FileInfo encrypted = co_await std::move(streaming);
  QCoro::Task<FileInfo> decrypting = decryptAndCache(url, encrypted);
  FileInfo decrypted = co_await std::move(decrypting);
  // decryptAndCache reports its result as a cache hit with a new expiry. These lines put back what
  // the encrypted file said, so the caller sees where the download really came from.
  decrypted.source = encrypted.source;
  decrypted.validTill = encrypted.validTill;
  decrypted.originalUrl = encrypted.originalUrl;
  co_return decrypted;
}

// The arguments are taken by value so that they live in the coroutine across its suspension. A
// failed decryption is kept rather than thrown at once, because the file may turn out to be plain
// media.
QCoro::Task<FileInfo> CryptoCacheManager::decryptAndCache(QString url, FileInfo encrypted) {
  QString copy;
  QString extension;
  std::exception_ptr failure;
  try {
    QCoro::Task<QString> decrypting = CryptionUtils::decryptFile(secret_, encrypted.file);
    copy = co_await std::move(decrypting);
    const auto type = MimeTypeUtils::lookup(copy, head(copy, 16));
    if (const auto standard = MimeTypeUtils::extensionFromMimeType(type)) {
      const QString wanted = "." + *standard;
      const QString current = suffixWithDot(copy);
      if (wanted != current) {
        // Swaps the suffix for the one that fits the detected type: "x.bin" found to be "png"
        // becomes "x.png", and "x" becomes "x.png" too. If the rename fails, copy keeps the old
        // name, so the removal below still finds the file.
        const QString renamed = copy.left(copy.size() - current.size()) + wanted;
        if (QFile::rename(copy, renamed)) copy = renamed;
      }
    }
    extension = suffixWithDot(copy);
  } catch (...) {
    failure = std::current_exception();
  }
  QByteArray bytes;
  if (failure) {
    // Bytes that already read as an image or a video were never encrypted, so they are stored as
    // they are; for anything else the original error goes on to the caller.
    const auto type = MimeTypeUtils::lookup(encrypted.file, head(encrypted.file, 32));
    const bool media = type && (MimeTypeUtils::isImage(*type) || MimeTypeUtils::isVideo(*type));
    if (!media) {
      if (!copy.isEmpty()) QFile::remove(copy);
      std::rethrow_exception(failure);
    }
    log::warning("An unencrypted " + type->toStdString() + " arrived in an encrypted conversation; shown as it is");
    extension = MimeTypeUtils::extensionFromMimeType(type).value_or(QString());
    QFile plain(encrypted.file);
    if (!plain.open(QIODevice::ReadOnly)) std::rethrow_exception(failure);
    bytes = plain.readAll();
  } else {
    QFile decrypted(copy);
    if (!decrypted.open(QIODevice::ReadOnly)) {
      QFile::remove(copy);
      throw std::runtime_error("Cannot read the decrypted copy " + copy.toStdString());
    }
    bytes = decrypted.readAll();
  }
  while (extension.startsWith('.')) extension.remove(0, 1);
  // The extension comes with a dot from suffixWithDot but may lack one from the type lookup, so
  // dots are stripped first; an empty one becomes "file".
  if (extension.isEmpty()) extension = QStringLiteral("file");
  CacheEntry entry{url + "#decrypted", url, {}, QDateTime::currentDateTimeUtc().addSecs(kCacheMaxAge.count()), {}};
  std::exception_ptr storeFailure;
  try {
    entry = decrypted_->put(entry, bytes, extension);
  } catch (...) {
    // Held back so that the temporary plain copy is deleted whether or not storing worked. The
    // encrypted file belongs to the base cache and stays.
    storeFailure = std::current_exception();
  }
  if (!copy.isEmpty()) QFile::remove(copy);
  if (storeFailure) std::rethrow_exception(storeFailure);
  co_return FileInfo{QDir(decrypted_->folder()).filePath(entry.fileName), entry.validTill, url, FileSource::cache};
}

}  // namespace korvella::bl
