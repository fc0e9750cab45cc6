// Files and pictures of a message: the size limits of the common settings,
// sending a picked set (one message, or one per file in an encrypted
// conversation), the local copies that let the pending message show its
// pictures at once, and the upload to object storage before the message goes,
// with down-scaling, encryption, progress and cancellation per file.
#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QtCore/QString>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/models/attachment.h"
#include "provider/src/provider.h"

namespace korvella::bl {

// Limit of a file type when the settings give none (25 MiB).
inline constexpr int64_t kDefaultUploadLimitBytes = 26214400;
// The shorter side of a picture sent without `original`.
inline constexpr int kImageDownscaleTarget = 1080;

// A file over its limit during the upload.
struct UploadFileSizeLimitException : std::exception {
  const char* what() const noexcept override { return "UploadFileSizeLimitException"; }
};

// Limit in bytes for a MIME type (empty: a file): pictures, videos, or files
// (SVG included), from the common settings' upload limits in KiB.
int64_t getUploadLimitBytes(provider::Container& container, const std::optional<std::string>& mimeType);
// "File size must not exceed 25 MB" in the current language.
QString uploadLimitNotice(int64_t limitBytes);
// Valid, or false with the notice. The size is the recorded one, else the
// local file's length.
std::pair<bool, std::optional<QString>> validateAttachmentSize(provider::Container& container,
                                                               const models::AttachmentStruct& attachment);
// All of them, or none after toasting the first oversized file's notice.
std::vector<models::AttachmentPtr> filterValidAttachments(provider::Container& container,
                                                          const std::vector<models::AttachmentPtr>& attachments);

// A picture that is not SVG, or a video.
bool isMediaAttachment(const models::AttachmentStruct& attachment);

// Sends a picked set: nothing when a file is over its limit; in an encrypted
// conversation one message per file with consecutive ids, otherwise one
// message of type text (all media) or files.
QCoro::Task<> sendAttachments(provider::Container& container, std::string channelId,
                              std::vector<models::AttachmentPtr> attachments, bool original = true);

// Copies a local picture (or a video and its thumbnail) into the caches under
// the address it will be uploaded to; `id` takes the generated name.
QCoro::Task<> precacheAttachment(models::AttachmentPtr attachment);

// Uploads every local file of the list; a file cancelled through its token
// leaves the list. Raises UploadFileSizeLimitException (after the notice) or
// the first upload error.
QCoro::Task<> uploadFileBeforeSend(provider::Container& container, std::string channelId,
                                   std::vector<models::AttachmentPtr>& attachments, bool original = true);

// Stores the message's attachments with their local paths (after a download).
QCoro::Task<> updateAttachmentLocalPath(provider::Container& container, std::string channelId, int64_t messageId);

// How a picture is compressed: the minimum side (none keeps its size) and
// the size recorded for it. Without `original` the shorter side becomes 1080
// (rounded up); a picture already that small keeps its size, one of unknown
// size is compressed to 1080 and keeps its recorded size.
struct ImageScalePlan {
  std::optional<int> target;
  std::optional<int64_t> width;
  std::optional<int64_t> height;
  bool operator==(const ImageScalePlan&) const = default;
};
ImageScalePlan imageScalePlan(bool original, std::optional<int64_t> width, std::optional<int64_t> height);

// Fills the send road's attachment hooks with the functions above.
void installAttachmentSend();

}  // namespace korvella::bl
