// Pictures before they are sent or shown: compression through the native
// library, pre-filling the media cache with an image about to be uploaded,
// the address of a resized variant, image sizes and post-draft media.
#pragma once

#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <qcoro/qcorotask.h>

#include "business_layer/src/utils/file_type_utils.h"
#include "data_access_layer/src/models/attachment.h"
#include "data_access_layer/src/models/content/post.h"

namespace korvella::bl {

using AttachmentPtr = std::shared_ptr<models::AttachmentStruct>;

// The compressed copy, or the input when compression fails (videos and
// other non-images included).
QCoro::Task<PickedFile> compressImageFile(PickedFile file, bool original);
// The address the upload under the name will land at, filled in the media
// cache (twice: as it is and as its display-size variant).
QCoro::Task<std::pair<QString, PickedFile>> precacheImageFile(PickedFile file, QString extension);

// A new unique name: a UUID without hyphens and the time in milliseconds.
QString tmpFileName();
// A new temporary image path ending in ".png".
QString tmpPath();
QCoro::Task<bool> createFolder(QString path);

class ImageUtils {
 public:
  static QCoro::Task<PickedFile> compressMedia(PickedFile file, bool original = true);
  static QString getCdnUrl(const QString& url, double height, double width);
  // Fails for a file that does not decode as an image.
  static QCoro::Task<QSize> getImageInfo(QString path);
  static QStringList getDesktopSupportedImageExtensions();
  static AttachmentPtr alignCover(AttachmentPtr cover, const std::vector<AttachmentPtr>& attachments);
  static QCoro::Task<std::vector<AttachmentPtr>> loadDraftMediaFile(std::vector<AttachmentPtr> attachments);
  // A restored draft: attachments whose files are gone are dropped, the cover follows what is left.
  static QCoro::Task<void> restoreDraftAttachments(std::shared_ptr<models::PostModel> post);
  // The message image's display size in logical pixels (desktop).
  static constexpr int kMessageImageDisplaySize = 320;
};

inline constexpr double kInfinity = std::numeric_limits<double>::infinity();

}  // namespace korvella::bl
