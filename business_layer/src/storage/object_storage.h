// The object storage the client publishes files to: uploads of a local file
// or of bytes under a key, with transfer progress and cancellation. The
// production client signs S3-style PUTs with temporary credentials of the
// identity pool.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

#include <qcoro/qcorotask.h>

#include "business_layer/src/storage/sigv4.h"

namespace korvella::dal {
class HttpClient;
}

namespace korvella::bl {

class StorageException : public std::runtime_error {
 public:
  explicit StorageException(const std::string& message, int statusCode = 0)
      : std::runtime_error(message), statusCode(statusCode) {}
  int statusCode;  // 0 when no answer came
};

class StorageOperationCanceledException : public StorageException {
 public:
  StorageOperationCanceledException() : StorageException("The storage operation was canceled") {}
};

struct TransferProgress {
  qint64 transferredBytes = 0;
  qint64 totalBytes = 0;
};
using TransferProgressCallback = std::function<void(const TransferProgress&)>;

// A started upload. `cancel` may be called at any time, also after the end;
// a cancelled upload's result fails with StorageOperationCanceledException.
struct StorageOperation {
  std::function<void()> cancel;
  QCoro::Task<> result;
};

class ObjectStorage {
 public:
  virtual ~ObjectStorage() = default;
  virtual StorageOperation uploadFile(QString localPath, QString key, TransferProgressCallback onProgress) = 0;
  virtual StorageOperation uploadData(QByteArray bytes, QString key, TransferProgressCallback onProgress) = 0;
};

// The process-wide client; a S3ObjectStorage on the built-in identity
// settings until one is set.
ObjectStorage& objectStorage();
void setObjectStorage(std::shared_ptr<ObjectStorage> storage);

struct S3StorageSettings {
  QUrl endpoint;           // path-style: endpoint/bucket/prefix+key
  QUrl identityEndpoint;   // the identity pool's service
  QString identityPoolId;  // "region:uuid"
  QString bucket;
  QString region;
  QString keyPrefix = QStringLiteral("public/");  // the guest access level's folder

  // From the identity and storage configuration.
  static S3StorageSettings fromIdentitySettings();
};

struct TemporaryCredentials {
  SigV4Credentials credentials;
  QDateTime expiration;
};

class S3ObjectStorage : public ObjectStorage, public std::enable_shared_from_this<S3ObjectStorage> {
 public:
  explicit S3ObjectStorage(S3StorageSettings settings, std::shared_ptr<dal::HttpClient> client = {});
  ~S3ObjectStorage() override;

  StorageOperation uploadFile(QString localPath, QString key, TransferProgressCallback onProgress) override;
  StorageOperation uploadData(QByteArray bytes, QString key, TransferProgressCallback onProgress) override;

  // The credentials of the pool's guest identity, fetched again five minutes
  // before they expire.
  QCoro::Task<SigV4Credentials> credentials();
  const S3StorageSettings& settings() const { return settings_; }

 private:
  struct Upload;
  StorageOperation start(std::function<std::unique_ptr<class QIODevice>()> open, qint64 size, QString key,
                         TransferProgressCallback onProgress);
  QCoro::Task<> run(std::shared_ptr<Upload> upload);
  QCoro::Task<QByteArray> identityCall(QByteArray target, QByteArray body);

  S3StorageSettings settings_;
  std::shared_ptr<dal::HttpClient> client_;
  std::optional<QString> identityId_;
  std::optional<TemporaryCredentials> cached_;
};

}  // namespace korvella::bl
