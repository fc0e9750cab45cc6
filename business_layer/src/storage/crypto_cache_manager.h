// The decrypted-file cache of encrypted conversations: the encrypted
// downloads stay in the persistent "crypto" store; the decrypted copies
// ("#decrypted" entries) live only in memory and in the private 0700 folder,
// and are emptied at sign-out and at exit.
#pragma once

#include <memory>

#include "business_layer/src/storage/file_cache_manager.h"

namespace korvella::bl {

class CryptoCacheManager : public FileCacheManager {
 public:
  // One instance per conversation secret.
  static std::shared_ptr<CryptoCacheManager> forSecret(const QString& secret);
  // Drops every instance and empties the "crypto" store and the decrypted copies.
  static QCoro::Task<> cleanAll();
  // Sign-out and exit: removes every decrypted copy.
  static void clearDecrypted();

  // Key and headers are ignored: entries are keyed by the URL.
  QCoro::Task<FileInfo> getSingleFile(QString url, QString key = {}, dal::HeaderMap headers = {}) override;
  QCoro::Task<FileInfo> getFileStream(QString url, QString key = {}, dal::HeaderMap headers = {},
                                      DownloadProgressCallback onProgress = {}) override;

  const QString& secret() const { return secret_; }
  // The decrypted entry of the URL while it counts, for the views and tests.
  std::optional<FileInfo> cachedDecrypted(const QString& url) const;

  explicit CryptoCacheManager(QString secret, std::shared_ptr<FileService> service = {});

 private:
  QCoro::Task<FileInfo> decryptAndCache(QString url, FileInfo encrypted);
  QString secret_;
  std::shared_ptr<CacheStore> decrypted_;
};

}  // namespace korvella::bl
