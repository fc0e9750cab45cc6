// Publishing files: a unique object key per file, the upload to object
// storage with progress and cancellation, and the copy in the local cache
// under the public address, so the file shows without a download.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "business_layer/src/storage/object_storage.h"
#include "business_layer/src/utils/file_type_utils.h"
#include "business_layer/src/utils/small_utils.h"
#include "data_access_layer/src/http/http_types.h"
#include "data_access_layer/src/models/attachment.h"

namespace korvella::bl {

using StorageCancelToken = std::shared_ptr<dal::CancelToken>;

class FileUploader {
 public:
  // The content-delivery base address of the environment, ending in "/".
  static QString kCDNUrl();
  // Tests and deployments: replaces the address (a "/" is added when missing);
  // an empty text returns to the built-in one.
  static void setCdnUrl(const QString& url);

  // user part (base-36 id, or a UUID when nobody is signed in), "-", a UUID,
  // then "." and the extension when there is one.
  static QString generateUniqueFilename(QString extension);
  static QString getFileUrl(const QString& path);
  // A stored image's address only when it is the file service's own host over https, or a loopback store (tests,
  // demo); anything else is empty, so a view shows its broken tile and never fetches a foreign address.
  static QString serviceImageUrl(const QString& image);
  static QString objectKey(UploadPath path, const QString& name);

  static QCoro::Task<QUrl> uploadFile(QString file, UploadPath path, StorageCancelToken cancelToken = {},
                                      TransferProgressCallback onProgress = {});
  static QCoro::Task<QUrl> uploadXFile(PickedFile file, UploadPath path, StorageCancelToken cancelToken = {},
                                       TransferProgressCallback onProgress = {});
  static QCoro::Task<QUrl> uploadBytes(QByteArray bytes, UploadPath path, StorageCancelToken cancelToken = {},
                                       TransferProgressCallback onProgress = {},
                                       std::optional<QString> uploadedFilename = std::nullopt);
  // One after the other; fills `uploadedFilename` (and `thumbnail` of videos)
  // in place. Stops at the first failure; those before it keep their address.
  static QCoro::Task<> uploadFiles(std::vector<std::shared_ptr<models::AttachmentStruct>> attachments,
                                   StorageCancelToken cancelToken = {}, std::function<void(int)> onUploadProgress = {},
                                   bool original = false);
};

// Helpers on the pending address an upload returns.
struct UriFutureX {
  static QCoro::Task<QString> url(QCoro::Task<QUrl> pending);
  // The object key: the address without the first occurrence of `kCDNUrl`.
  static QCoro::Task<QString> removeCdnPrefix(QCoro::Task<QUrl> pending);
};

QCoro::Task<QUrl> awsUploadFile(QString file, QString key, StorageCancelToken cancelToken,
                                TransferProgressCallback onProgress);
QCoro::Task<QUrl> awsUploadData(QByteArray bytes, QString key, StorageCancelToken cancelToken,
                                TransferProgressCallback onProgress);

}  // namespace korvella::bl
