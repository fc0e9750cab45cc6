/*
 * Uploads local files and bytes to object storage and returns their public addresses. An upload
 * picks a key, passes a start function to guardedUpload, which ties the cancel token to the
 * running operation, and gets an address built from the CDN prefix and that key. Content sent
 * under a generated name is then filed in a local cache under its address, so showing it needs no
 * download. Attachments go up one after another and are updated in place.
 */
#include "business_layer/src/storage/file_uploader.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QUuid>
#include <QtNetwork/QHostAddress>

#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/storage/file_cache_manager.h"
#include "business_layer/src/storage/image_location.h"
#include "business_layer/src/storage/image_utils.h"

// Coroutine calls are made in a statement of their own and then awaited:
// GCC 12 destroys the argument temporaries of a call inside co_await twice.

namespace korvella::bl {

namespace uploader_detail {

// Empty means that the production address applies.
QString& cdnOverride() {
  static QString url;
  return url;
}

// Production's address: the public folder of the production bucket.
constexpr const char* kProductionCdnUrl = "https://files.korvella.com/public/";

QString uuid() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

QString extensionOf(const QString& path) {
  // Taking the file name first keeps a dot in a folder name from counting. "a.b/clip.tar.gz" gives
  // ".gz", and "a.b/clip" gives an empty string.
  const QString name = QFileInfo(path).fileName();
  const qsizetype dot = name.lastIndexOf('.');
  return dot < 0 ? QString() : name.mid(dot);
}

// A missing content type counts as not a video, so uploadFiles treats the attachment as a picture.
bool isVideo(const models::AttachmentStruct& a) {
  return a.contentType && QString::fromStdString(*a.contentType).contains(QLatin1String("video"));
}

// The cancel action of one upload: calls the current operation's cancel,
// ignoring what it raises.
struct UploadGuard {
  // Empty until the upload has started; a cancel before that has nothing to call.
  std::function<void()> cancelOperation;
  StorageCancelToken token;
  // Stays -1 when no callback was registered.
  int callbackId = -1;

  void cancel() {
    try {
      if (cancelOperation) cancelOperation();
    } catch (...) {
    }
  }
  // The token can outlive this upload, as when one token serves a whole list of attachments, so
  // the callback must be taken off it.
  ~UploadGuard() {
    if (token && callbackId >= 0) token->removeCallback(callbackId);
  }
};

// Runs the started upload with the token wired to its cancel; the address
// comes back only when the upload itself succeeded.
QCoro::Task<QUrl> guardedUpload(QString key, StorageCancelToken cancelToken, std::function<StorageOperation()> start) {
  auto guard = std::make_shared<UploadGuard>();
  guard->token = cancelToken;
  if (cancelToken) {
    // A strong pointer here would let the token keep the guard alive, and the destructor that
    // removes the callback would not run.
    std::weak_ptr<UploadGuard> weak = guard;
    guard->callbackId = cancelToken->onCancel([weak] {
      if (auto g = weak.lock()) g->cancel();
    });
  }
  std::exception_ptr failure;
  try {
    StorageOperation operation = start();
    guard->cancelOperation = operation.cancel;
    // A cancel that arrived before cancelOperation was set had no effect, so the token is checked
    // once more.
    if (cancelToken && cancelToken->isCancelled()) guard->cancel();
    co_await std::move(operation.result);
  } catch (...) {
    // Takes in both a start() that throws and an operation whose result fails.
    failure = std::current_exception();
  }
  if (failure) {
    // If start() itself threw, cancelOperation is still empty and this does nothing. The first
    // failure is the one raised.
    guard->cancel();
    std::rethrow_exception(failure);
  }
  co_return QUrl(FileUploader::kCDNUrl() + key);
}

}  // namespace uploader_detail

using namespace uploader_detail;

// The result ends in a slash whatever was set, because callers append the key directly.
QString FileUploader::kCDNUrl() {
  QString url = cdnOverride().isEmpty() ? QString::fromLatin1(kProductionCdnUrl) : cdnOverride();
  if (!url.endsWith('/')) url += '/';
  return url;
}

// An empty string brings the production address back.
void FileUploader::setCdnUrl(const QString& url) { cdnOverride() = url; }

// A numeric user id is written in base 36: id 46655 gives "zzz-<uuid>.png". An empty id, one that
// is not a number or one beyond 64 bits is replaced by a random UUID, so the name is unique either
// way.
QString FileUploader::generateUniqueFilename(QString extension) {
  if (extension.startsWith('.')) extension.remove(0, 1);
  const std::string id = loggedInUserId();
  QString user;
  bool ok = false;
  const qlonglong numeric = QString::fromStdString(id).toLongLong(&ok);
  if (!id.empty() && ok) {
    user = QString::number(numeric, 36).toLower();
  } else {
    user = uuid();
  }
  QString name = user + "-" + uuid();
  if (!extension.isEmpty()) name += "." + extension;
  return name;
}

// Full addresses pass through unchanged; anything else is taken as a key below the CDN prefix.
QString FileUploader::getFileUrl(const QString& path) {
  if (path.startsWith(QLatin1String("http://")) || path.startsWith(QLatin1String("https://"))) return path;
  return kCDNUrl() + path;
}

// Returns the address when it points at the storage host or at this machine, and an empty string
// for everything else.
QString FileUploader::serviceImageUrl(const QString& image) {
  if (image.isEmpty()) return {};
  const QUrl address(getFileUrl(image));
  // An address with a user part is refused, since the text before the "@" can look like a host
  // while the real host comes after it.
  if (!address.isValid() || address.host().isEmpty() || !address.userInfo().isEmpty()) return {};
  const bool web = address.scheme() == QLatin1String("https") || address.scheme() == QLatin1String("http");
  // The loopback storage of tests and the demo serves plain http on its own port.
  const bool loopback = QHostAddress(address.host()).isLoopback() || address.host() == QLatin1String("localhost");
  if (loopback && web) return address.toString();
  const QUrl service(kCDNUrl());
  // Parsed parts are compared, not text. port() is -1 when none is written, so an explicit ":443"
  // does not match a service address without a port.
  if (address.scheme() == QLatin1String("https") && address.host() == service.host() &&
      address.port() == service.port())
    return address.toString();
  return {};
}

QString FileUploader::objectKey(UploadPath path, const QString& name) { return uploadFolder(path) + "/" + name; }

QCoro::Task<QUrl> awsUploadFile(QString file, QString key, StorageCancelToken cancelToken,
                                TransferProgressCallback onProgress) {
  // The start is deferred so that guardedUpload can register the cancel callback before the
  // operation begins.
  std::function<StorageOperation()> start = [file, key, onProgress] {
    return objectStorage().uploadFile(file, key, onProgress);
  };
  return guardedUpload(key, std::move(cancelToken), std::move(start));
}

QCoro::Task<QUrl> awsUploadData(QByteArray bytes, QString key, StorageCancelToken cancelToken,
                                TransferProgressCallback onProgress) {
  // The closure owns the bytes and lives in the guardedUpload coroutine until the upload has
  // ended.
  std::function<StorageOperation()> start = [bytes = std::move(bytes), key, onProgress] {
    return objectStorage().uploadData(bytes, key, onProgress);
  };
  return guardedUpload(key, std::move(cancelToken), std::move(start));
}

// The cache is filled after the upload has succeeded, so a failed one leaves no entry behind.
QCoro::Task<QUrl> FileUploader::uploadFile(QString file, UploadPath path, StorageCancelToken cancelToken,
                                           TransferProgressCallback onProgress) {
  const QString extension = extensionOf(file);
  const QString key = objectKey(path, generateUniqueFilename(extension));
  QCoro::Task<QUrl> uploading = awsUploadFile(file, key, std::move(cancelToken), std::move(onProgress));
  const QUrl address = co_await std::move(uploading);
  FileCacheManager& cache = ExtensionUtils::isImage(extension) ? imageCacher() : fileCacher();
  // Drops the dot; for an empty extension mid(1) is empty as well, and "file" is used.
  QString bareExtension = extension.mid(1);
  // The empty key makes the address the key, which is what a later lookup by URL uses.
  cache.putFileStream(address.toString(), file, {}, {}, kCacheMaxAge,
                      bareExtension.isEmpty() ? QStringLiteral("file") : bareExtension);
  co_return address;
}

// Uses the path alone; the other fields of the picked file have no effect.
QCoro::Task<QUrl> FileUploader::uploadXFile(PickedFile file, UploadPath path, StorageCancelToken cancelToken,
                                            TransferProgressCallback onProgress) {
  QCoro::Task<QUrl> uploading = uploadFile(file.path, path, std::move(cancelToken), std::move(onProgress));
  co_return co_await std::move(uploading);
}

QCoro::Task<QUrl> FileUploader::uploadBytes(QByteArray bytes, UploadPath path, StorageCancelToken cancelToken,
                                            TransferProgressCallback onProgress,
                                            std::optional<QString> uploadedFilename) {
  // The type is judged from the first 1024 bytes, as there is no name to go by. Unrecognised
  // content gets no extension.
  const auto type = MimeTypeUtils::lookup(QString(), bytes.left(1024));
  const QString extension = MimeTypeUtils::extensionFromMimeType(type).value_or(QString());
  const bool generated = !uploadedFilename.has_value();
  const QString name = generated ? generateUniqueFilename(extension) : *uploadedFilename;
  const QString key = objectKey(path, name);
  QCoro::Task<QUrl> uploading = awsUploadData(bytes, key, std::move(cancelToken), std::move(onProgress));
  const QUrl address = co_await std::move(uploading);
  // A name chosen by the caller can be used again for other bytes, which a copy cached under its
  // address would hide.
  if (generated) {
    FileCacheManager& cache = ExtensionUtils::isImage(extension) ? imageCacher() : fileCacher();
    cache.putFile(address.toString(), bytes);
  }
  co_return address;
}

// Attachments finished before a failure keep their new addresses, so a second run skips them by
// the "http" test. Progress counts steps: a picture followed by a video with a local poster
// reports 1, 2, 3.
QCoro::Task<> FileUploader::uploadFiles(std::vector<std::shared_ptr<models::AttachmentStruct>> attachments,
                                        StorageCancelToken cancelToken, std::function<void(int)> onUploadProgress,
                                        bool original) {
  int progress = 0;
  for (const auto& attachment : attachments) {
    if (QString::fromStdString(attachment->uploadedFilename).startsWith(QLatin1String("http"))) {
      progress += isVideo(*attachment) ? 2 : 1;
      if (onUploadProgress) onUploadProgress(progress);
      continue;
    }
    const PickedFile local{attachment->localFile.value_or(QString()), std::nullopt, std::nullopt};
    QCoro::Task<PickedFile> compressing = compressImageFile(local, original);
    PickedFile compressed = co_await std::move(compressing);
    // Originals too: a picture's camera location never leaves the device.
    if (!isVideo(*attachment)) {
      // Works on the compressed result, since that is the file being sent. An empty path means the
      // copy failed, and the upload stops there so that the location is not sent along.
      compressed.path = uploadCopyWithoutLocation(compressed.path);
      if (compressed.path.isEmpty()) throw std::runtime_error("cannot write a copy of the picture without its location");
    }
    // The token is copied, not moved, because later uploads in the loop need it too.
    QCoro::Task<QUrl> uploading = uploadXFile(compressed, UploadPath::attachment, cancelToken);
    const QUrl address = co_await std::move(uploading);
    attachment->uploadedFilename = address.toString().toStdString();
    if (onUploadProgress) onUploadProgress(++progress);
    // The poster goes up after its video and has a progress step of its own.
    if (isVideo(*attachment) && attachment->localThumbnail && !attachment->localThumbnail->isEmpty()) {
      QCoro::Task<QUrl> uploading = uploadXFile(PickedFile{*attachment->localThumbnail, std::nullopt, std::nullopt},
                                                UploadPath::attachment, cancelToken);
      const QUrl thumbnail = co_await std::move(uploading);
      attachment->thumbnail = thumbnail.toString().toStdString();
      if (onUploadProgress) onUploadProgress(++progress);
    }
  }
}

QCoro::Task<QString> UriFutureX::url(QCoro::Task<QUrl> pending) {
  const QUrl address = co_await std::move(pending);
  co_return address.toString();
}

// Reverses getFileUrl for addresses below the CDN: the prefix followed by "a/b.png" becomes
// "a/b.png". An address without the prefix comes back whole.
QCoro::Task<QString> UriFutureX::removeCdnPrefix(QCoro::Task<QUrl> pending) {
  QString text = co_await url(std::move(pending));
  const QString prefix = FileUploader::kCDNUrl();
  const qsizetype at = text.indexOf(prefix);
  if (at >= 0) text.remove(at, prefix.size());
  co_return text;
}

}  // namespace korvella::bl
