/*
 * Takes picked files from the size check to an uploaded address. sendAttachments checks the sizes
 * and calls sendMessage, once for the whole list or, in an encrypted conversation, once per file.
 * precacheAttachment and uploadFileBeforeSend are offered to the sender as hooks and work on the
 * same shared attachment objects: the first sets ids and local paths, the second reads them and
 * writes back size, address and progress. A cancel takes a file out of the caller's list while
 * uploads run, and the first upload failure is rethrown after the other uploads have been awaited.
 */
#include "business_layer/src/providers/im/send/attachment_send.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <algorithm>
#include <memory>

#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/native/crypto_engine.h"
#include "business_layer/src/native/media_compressor.h"
#include "business_layer/src/providers/conversation_keys.h"
#include "business_layer/src/providers/im/send/message_send.h"
#include "business_layer/src/providers/im/send/send_support.h"
#include "business_layer/src/providers/store_links.h"
#include "business_layer/src/providers/user/persisted_state.h"
#include "business_layer/src/storage/file_cache_manager.h"
#include "business_layer/src/storage/file_uploader.h"
#include "business_layer/src/storage/image_utils.h"
#include "business_layer/src/utils/api_future.h"
#include "business_layer/src/utils/file_type_utils.h"
#include "data_access_layer/src/database/mapper/message_mapper.h"
#include "data_access_layer/src/models/identifiers.h"
#include "extensions/src/logger.h"

// Coroutine calls are made in a statement of their own and then awaited:
// GCC 12 destroys the argument temporaries of a call inside co_await twice.

namespace korvella::bl {

using namespace send_support;

// Named, not anonymous: coroutine frames hold these types.
namespace attachment_detail {

using models::AttachmentPtr;

QString typeOf(const models::AttachmentStruct& a) { return QString::fromStdString(a.contentType.value_or("")); }

// An empty path counts as no file.
bool exists(const std::optional<QString>& path) { return path && !path->isEmpty() && QFileInfo::exists(*path); }

bool isEncrypted(const std::string& channelId) {
  const auto dm = dmChannelOf(channelId);
  return dm && dm->type == models::ChannelType::crypto;
}

// What the file's uploads have sent and will send, file and thumbnail.
struct Progress {
  // Index 0 is the file and index 1 its thumbnail.
  qint64 sent[2] = {0, 0};
  qint64 total[2] = {0, 0};
};

TransferProgressCallback progressOf(AttachmentPtr attachment, std::shared_ptr<Progress> progress, int half) {
  // Held weakly, so a progress callback that lives on in the uploader does not keep the attachment
  // alive.
  std::weak_ptr<models::AttachmentStruct> weak = attachment;
  return [weak, progress, half](const TransferProgress& p) {
    progress->sent[half] = p.transferredBytes;
    progress->total[half] = p.totalBytes;
    const auto a = weak.lock();
    if (!a) return;
    const qint64 total = progress->total[0] + progress->total[1];
    // The two uploads make one figure: 300 of 900 file bytes and 100 of 100 thumbnail bytes give
    // 400 / 1000 = 0.4. Until the thumbnail reports, its total is 0, so the figure can step back:
    // a file at 900 of 900 shows 1.0, then 0.9 once 100 thumbnail bytes are added to the total.
    a->uploadProgress = total > 0 ? double(progress->sent[0] + progress->sent[1]) / double(total) : 0.0;
    if (a->onUploadProgressUpdated) a->onUploadProgressUpdated();
  };
}

// An upload that a cancel turns into an empty address.
QCoro::Task<std::optional<QString>> uploading(QByteArray bytes, StorageCancelToken token,
                                              TransferProgressCallback onProgress, std::optional<QString> name) {
  try {
    QCoro::Task<QUrl> upload = FileUploader::uploadBytes(std::move(bytes), UploadPath::attachment, std::move(token),
                                                         std::move(onProgress), std::move(name));
    const QUrl address = co_await std::move(upload);
    co_return address.toString();
  } catch (const StorageOperationCanceledException&) {
    // A cancelled file must not fail the files sent with it. Other exceptions pass through to the
    // loop that awaits the uploads.
    co_return std::nullopt;
  }
}

QCoro::Task<> uploadInto(AttachmentPtr attachment, bool thumbnail, QByteArray bytes, StorageCancelToken token,
                         TransferProgressCallback onProgress, std::optional<QString> name) {
  QCoro::Task<std::optional<QString>> upload =
      uploading(std::move(bytes), std::move(token), std::move(onProgress), std::move(name));
  const std::optional<QString> address = co_await std::move(upload);
  // After a cancel the fields keep their old values.
  if (!address) co_return;
  if (thumbnail)
    attachment->thumbnail = address->toStdString();
  else
    attachment->uploadedFilename = address->toStdString();
}

QCoro::Task<QByteArray> encryptedFor(const std::string& channelId, QByteArray bytes) {
  const auto secret = getCryptoChatSecret(channelId);
  // Without a secret the send fails here, before anything is uploaded in plain form.
  if (!secret) throw std::runtime_error("no shared secret for the encrypted conversation");
  QCoro::Task<QByteArray> encrypting = native::CryptoEngine::encryptBytes(QString::fromStdString(*secret), bytes);
  co_return co_await std::move(encrypting);
}

QByteArray readAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read " + path.toStdString());
  return file.readAll();
}

void removeFrom(std::vector<AttachmentPtr>& list, const AttachmentPtr& attachment) {
  // Compares pointers, not contents; an attachment that has already left the list changes nothing.
  list.erase(std::remove(list.begin(), list.end(), attachment), list.end());
}

// Cancel subscriptions of one upload run, dropped when it ends.
struct CancelWatch {
  std::vector<std::pair<std::shared_ptr<models::UploadCancelToken>, int>> callbacks;
  // Runs on every way out, a throw included. The callbacks hold a plain pointer to the caller's
  // list and must not be reachable once the run is over.
  ~CancelWatch() {
    for (auto& [token, id] : callbacks) token->removeCallback(id);
  }
};

// Answers as if the newest message were just before `first`.
struct FollowingIds : models::MessageIdSource {
  explicit FollowingIds(int64_t first) : first(first) {}
  std::optional<int64_t> getLastMessageId(const std::string&) override { return first - 1; }
  int64_t first;
};

models::MessageType typeFor(const std::vector<AttachmentPtr>& list) {
  // One file that is not media makes the whole message a `files` message.
  const bool media =
      std::all_of(list.begin(), list.end(), [](const AttachmentPtr& a) { return isMediaAttachment(*a); });
  return media ? models::MessageType::text : models::MessageType::files;
}

// A cancel of every file is the user's choice: nothing to report.
QCoro::Task<> quietly(QCoro::Task<models::MessagePtr> task) {
  try {
    co_await std::move(task);
  } catch (const UserCancelledSendException&) {
  }
}

}  // namespace attachment_detail

using namespace attachment_detail;

int64_t getUploadLimitBytes(provider::Container& container, const std::optional<std::string>& mimeType) {
  const QString type = QString::fromStdString(mimeType.value_or(""));
  const auto& limits = container.read(commonSettingProvider).uploadLimit;
  // Without limits in the settings, or without a usable one for this kind of file, the default
  // applies. Zero and negative sizes count as unset, or they would block every file.
  if (!limits) return kDefaultUploadLimitBytes;
  const auto& item = MimeTypeUtils::isImage(type)               ? limits->image
                     : type.startsWith(QLatin1String("video/")) ? limits->video
                                                                : limits->file;
  if (!item || !item->size || *item->size <= 0) return kDefaultUploadLimitBytes;
  // The setting counts in units of 1024 bytes: 2048 becomes 2097152.
  return *item->size * 1024;
}

QString uploadLimitNotice(int64_t limitBytes) {
  return l10n::tr().fileSizeMustNotExceed(FileSizeUtils::formatBytes(limitBytes));
}

std::pair<bool, std::optional<QString>> validateAttachmentSize(provider::Container& container,
                                                               const models::AttachmentStruct& attachment) {
  const int64_t limit = getUploadLimitBytes(container, attachment.contentType);
  int64_t size = attachment.size;
  // An attachment without a recorded size is measured on disk. If that fails too, the size stays
  // at 0 or below and passes here; uploadFileBeforeSend checks the real bytes again.
  if (size <= 0 && attachment.localFile) {
    const QFileInfo info(*attachment.localFile);
    if (info.exists()) size = info.size();
  }
  // A file of exactly the limit is allowed.
  if (limit >= size) return {true, std::nullopt};
  return {false, uploadLimitNotice(limit)};
}

std::vector<AttachmentPtr> filterValidAttachments(provider::Container& container,
                                                  const std::vector<AttachmentPtr>& attachments) {
  // All or nothing: the first file over the limit shows its notice and empties the result, so none
  // of the others is sent either.
  for (const auto& a : attachments) {
    if (!a) continue;
    const auto [valid, notice] = validateAttachmentSize(container, *a);
    if (!valid) {
      if (toastFunc()) toastFunc()(notice);
      return {};
    }
  }
  return attachments;
}

bool isMediaAttachment(const models::AttachmentStruct& attachment) {
  return MimeTypeUtils::isMedia(typeOf(attachment));
}

QCoro::Task<> sendAttachments(provider::Container& container, std::string channelId,
                              std::vector<AttachmentPtr> attachments, bool original) {
  const std::vector<AttachmentPtr> valid = filterValidAttachments(container, attachments);
  if (valid.empty()) co_return;
  if (isEncrypted(channelId)) {
    std::vector<QCoro::Task<>> sends;
    // The ids are taken together before any of the messages is stored: each
    // stored row would move the next message's id further on.
    std::vector<int64_t> ids;
    {
      db::StoredMessageIds stored(db::currentDatabase().sql());
      ids.push_back(models::generateMessageId(stored, channelId, 0));
      // The rest follow the first one directly (a channel without messages
      // would start each from a new time-based id).
      FollowingIds following(ids.front());
      for (size_t i = 1; i < valid.size(); ++i)
        ids.push_back(models::generateMessageId(following, channelId, int64_t(i)));
    }
    for (size_t i = 0; i < valid.size(); ++i) {
      SendMessageArgs args;
      // Uses the id reserved above, so the messages keep the order of the files although their
      // sends overlap.
      args.nonce = ids[i];
      args.attachments = std::vector<AttachmentPtr>{valid[i]};
      args.original = original;
      args.messageType = typeFor({valid[i]});
      // The task starts running here, not at its await, so all the messages are under way before
      // the first one is awaited.
      sends.push_back(quietly(sendMessage(container, channelId, std::string(), std::move(args))));
    }
    for (auto& s : sends) co_await std::move(s);
    co_return;
  }
  SendMessageArgs args;
  args.attachments = valid;
  args.original = original;
  args.messageType = typeFor(valid);
  QCoro::Task<> sending = quietly(sendMessage(container, channelId, std::string(), std::move(args)));
  co_await std::move(sending);
}

QCoro::Task<> precacheAttachment(AttachmentPtr a) {
  if (!a) co_return;
  const QString type = typeOf(*a);
  if (type.contains(QLatin1String("image")) && exists(a->localFile)) {
    // A name without a suffix gets one from the MIME type: where that yields png, "photo" becomes
    // "photo.png".
    QString extension = QFileInfo(QString::fromStdString(a->filename)).suffix();
    if (extension.isEmpty()) {
      extension = MimeTypeUtils::extensionFromMimeType(type).value_or(QString());
      if (!extension.isEmpty()) a->filename += "." + extension.toStdString();
    }
    QCoro::Task<std::pair<QString, PickedFile>> caching =
        precacheImageFile(PickedFile{*a->localFile, {}, {}}, extension);
    const auto [name, cached] = co_await std::move(caching);
    // The cached name becomes the attachment's id, by which uploadFileBeforeSend later looks for
    // the cached copy and names the upload.
    a->id = name.toStdString();
    a->localFile = cached.path;
  } else if (type.contains(QLatin1String("video"))) {
    if (exists(a->localThumbnail)) {
      QCoro::Task<std::pair<QString, PickedFile>> caching =
          precacheImageFile(PickedFile{*a->localThumbnail, {}, {}}, QStringLiteral("jpg"));
      const auto [name, cached] = co_await std::move(caching);
      // For a video the id names the thumbnail, and the thumbnail is uploaded under it.
      a->id = name.toStdString();
      a->localThumbnail = cached.path;
    }
    if (exists(a->localFile)) {
      const QString extension = QFileInfo(*a->localFile).suffix();
      const QString address =
          FileUploader::getFileUrl("attachments/" + FileUploader::generateUniqueFilename(extension));
      // From here on the path leads to the cached copy, so the upload does not depend on the
      // picked file staying in place.
      a->localFile = fileCacher().putFileStream(address, *a->localFile).file;
    }
  }
}

ImageScalePlan imageScalePlan(bool original, std::optional<int64_t> width, std::optional<int64_t> height) {
  if (original) return {std::nullopt, width, height};
  // With unknown dimensions the target is still handed to the compressor, and the dimensions are
  // passed on as they came.
  if (!width || !height || *width <= 0 || *height <= 0) return {kImageDownscaleTarget, width, height};
  const int64_t shorter = std::min(*width, *height);
  if (shorter <= kImageDownscaleTarget) return {std::nullopt, width, height};
  // Rounds up, which puts the shorter side exactly on the target. If the target were 1000, 3000 x
  // 2001 would become 1500 x 1000.
  auto scaled = [shorter](int64_t side) { return (side * kImageDownscaleTarget + shorter - 1) / shorter; };
  return {kImageDownscaleTarget, scaled(*width), scaled(*height)};
}

// Files are read, compressed and encrypted one after another, while their uploads run side by
// side. `attachments` belongs to the caller and has to live until this coroutine ends, because
// cancels edit it in the meantime.
QCoro::Task<> uploadFileBeforeSend(provider::Container& container, std::string channelId,
                                   std::vector<AttachmentPtr>& attachments, bool original) {
  const bool encrypted = isEncrypted(channelId);
  std::vector<QCoro::Task<>> uploads;
  CancelWatch watch;
  // Walks a copy: a file cancelled meanwhile leaves the list, and the next
  // one must still be found.
  const std::vector<AttachmentPtr> walk = attachments;
  for (const AttachmentPtr& a : walk) {
    if (!a || std::find(attachments.begin(), attachments.end(), a) == attachments.end()) continue;
    // A file that already has an address is skipped, so a second run over the same list uploads
    // only what is still missing.
    if (!a->localFile || a->localFile->isEmpty() || !a->uploadedFilename.empty()) continue;

    auto fileToken = std::make_shared<dal::CancelToken>();
    auto thumbnailToken = std::make_shared<dal::CancelToken>();
    if (!a->uploadCancelToken) a->uploadCancelToken = std::make_shared<models::UploadCancelToken>();
    std::vector<AttachmentPtr>* list = &attachments;
    // The attachment owns the token and the token owns this callback; a shared pointer in it would
    // form a cycle that is never freed.
    std::weak_ptr<models::AttachmentStruct> weak = a;
    const int subscription = a->uploadCancelToken->onCancel([fileToken, thumbnailToken, list, weak] {
      // One cancel stops both uploads of the file and takes it off the list, so the message can go
      // out with the files that remain.
      fileToken->cancel();
      thumbnailToken->cancel();
      if (auto held = weak.lock()) removeFrom(*list, held);
    });
    watch.callbacks.emplace_back(a->uploadCancelToken, subscription);
    // Covers a token cancelled before this run, so that its file is not even read.
    if (a->uploadCancelToken->isCancelled()) continue;

    const QString type = typeOf(*a);
    const bool raster = MimeTypeUtils::isImage(type);
    const int64_t limit = getUploadLimitBytes(container, a->contentType);
    const QString path = *a->localFile;
    // These files are not compressed, so their size on disk decides, before they are loaded into
    // memory. Images are judged after compression, which may bring them under the limit.
    if (!raster && QFileInfo(path).size() > limit) {
      if (toastFunc()) toastFunc()(uploadLimitNotice(limit));
      throw UploadFileSizeLimitException();
    }
    QByteArray bytes = readAll(path);

    if (raster) {
      try {
        const ImageScalePlan plan = imageScalePlan(original, a->width, a->height);
        a->width = plan.width;
        a->height = plan.height;
        native::CompressOptions options;
        // Without a target the default options stay, so an original or already small picture goes
        // through the compressor without a size bound.
        if (plan.target) options = native::CompressOptions{uint32_t(*plan.target), uint32_t(*plan.target)};
        QCoro::Task<QByteArray> compressing = native::MediaCompressor::compressImageBytes(bytes, options);
        const QByteArray compressed = co_await std::move(compressing);
        // The share that is left, not the saving: 4000000 bytes reduced to 1000000 is logged as
        // 25.00%. The check avoids dividing by zero for an empty file.
        const double rate = bytes.isEmpty() ? 0.0 : double(compressed.size()) / double(bytes.size()) * 100.0;
        log::info(QStringLiteral("Compressed image from %1 to %2, compression rate: %3%, original: %4")
                      .arg(bytes.size())
                      .arg(compressed.size())
                      .arg(rate, 0, 'f', 2)
                      .arg(original ? "true" : "false")
                      .toStdString());
        bytes = compressed;
      } catch (const std::exception& e) {
        // Not fatal: `bytes` still holds the file as read, and it goes on to the size check below.
        log::warning("Compress image failed, path: " + path.toStdString() + ", error: " + e.what());
      }
      if (bytes.size() > limit) {
        if (toastFunc()) toastFunc()(uploadLimitNotice(limit));
        throw UploadFileSizeLimitException();
      }
    }
    // Compression takes time, and a cancel may have come during it.
    if (a->uploadCancelToken->isCancelled()) continue;

    // Comes after compression, because the compressor needs a readable image.
    if (encrypted) {
      QCoro::Task<QByteArray> encrypting = encryptedFor(channelId, bytes);
      bytes = co_await std::move(encrypting);
    }
    // The size of what is uploaded, after compression and encryption, without the thumbnail.
    a->size = bytes.size();

    auto progress = std::make_shared<Progress>();
    // A picture goes up under the name its cached copy is filed by, so the
    // pending message's picture is found at the uploaded address.
    std::optional<QString> name;
    if (raster && !a->id.empty()) {
      const QString id = QString::fromStdString(a->id);
      if (imageCacher().getFileFromCache(FileUploader::getFileUrl("attachments/" + id))) name = id;
    }
    // The upload starts now; the task is kept so that the loop can go on to the next file and
    // await it at the end.
    uploads.push_back(uploadInto(a, false, bytes, fileToken, progressOf(a, progress, 0), name));

    if (type.startsWith(QLatin1String("video/")) && exists(a->localThumbnail)) {
      QByteArray thumbnail = readAll(*a->localThumbnail);
      if (encrypted) {
        QCoro::Task<QByteArray> encrypting = encryptedFor(channelId, thumbnail);
        thumbnail = co_await std::move(encrypting);
      }
      std::optional<QString> thumbnailName;
      if (!a->id.empty()) thumbnailName = QString::fromStdString(a->id);
      // Shares `progress` with the file, as its second half, but has its own token.
      uploads.push_back(uploadInto(a, true, thumbnail, thumbnailToken, progressOf(a, progress, 1), thumbnailName));
    }
  }

  std::exception_ptr failure;
  for (auto& upload : uploads) {
    try {
      co_await std::move(upload);
    } catch (...) {
      // The loop goes on after a failure, so that no upload is still running when the list and the
      // subscriptions go away. Only the first failure is kept; cancelled uploads do not show up
      // here, since they end without an exception.
      if (!failure) failure = std::current_exception();
    }
  }
  if (failure) std::rethrow_exception(failure);
}

QCoro::Task<> updateAttachmentLocalPath(provider::Container& container, std::string channelId, int64_t messageId) {
  const models::MessagePtr held = inWindow(container, channelId, messageId);
  // A message that has left the window, or has no attachments, leaves the stored row untouched.
  if (!held || !held->attachments || held->attachments->empty()) co_return;
  std::vector<nlohmann::ordered_json> list;
  for (const auto& a : *held->attachments)
    if (a) list.push_back(a->toJsonIncludingLocalPath());
  db::MessagesCompanion patch;
  // Replaces the stored list as a whole, so it is built from all the attachments and not just from
  // those whose path changed.
  patch.attachments = std::move(list);
  QCoro::Task<> patching = dao().patchMessage(messageId, patch);
  co_await std::move(patching);
}

void installAttachmentSend() {
  sendAttachmentHooks().precache = [](AttachmentPtr a) { return precacheAttachment(std::move(a)); };
  // The list is passed on by reference, so a file removed by a cancel also disappears from the
  // sender's own list.
  sendAttachmentHooks().upload = [](provider::Container& container, std::string channelId,
                                    std::vector<AttachmentPtr>& attachments, bool original) {
    return uploadFileBeforeSend(container, std::move(channelId), attachments, original);
  };
}

}  // namespace korvella::bl
