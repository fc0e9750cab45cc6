// Picking files for posts: the open-file dialog by kind, and picked media turned into attachments.
#pragma once

#include <QtCore/QStringList>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <qcoro/qcorotask.h>

#include "business_layer/src/utils/file_type_utils.h"
#include "data_access_layer/src/models/attachment.h"

namespace korvella::app::post {

enum class PickFileType { any, media, image, video };

// The video files picking offers.
const QStringList& pickFilesVideo();

// The extensions the dialog offers for a kind; empty for any file.
QStringList pickerExtensions(PickFileType type);

// A batch of picked media that may be attached together: at most 9 images or 1 video, never both, nothing
// else. `warning` is empty when the batch passes unchanged.
struct MediaCheck {
  std::optional<std::vector<models::AttachmentPtr>> accepted;  // unset: the batch is refused whole
  QString warning;
};
MediaCheck checkMediaBatch(const std::vector<models::AttachmentPtr>& medias);
// checkMediaBatch with its warning shown as a toast.
std::optional<std::vector<models::AttachmentPtr>> checkMedias(const std::vector<models::AttachmentPtr>& medias);

// What picking reaches outside itself; tests script them.
struct FilePickingPorts {
  // The open-file dialog: the chosen paths, empty when cancelled. Unset: QtQuick.Dialogs' FileDialog over the
  // window of the top layer.
  std::function<QCoro::Task<QStringList>(QStringList extensions, bool multiple)> openFiles;
  // Whether files may be attached in the channel; unset: the user's attach right there.
  std::function<bool(const std::string& channelId)> allowsAttachments;
  // A warning toast; unset: the toast layer's.
  std::function<void(const QString& text)> warn;
};
FilePickingPorts& filePickingPorts();

// Whether the user may attach files in the channel; when not, says so in a toast.
bool checkCanAttachFiles(const std::string& channelId);

// The picked files; empty when `channelId` is set and the channel takes no attachments, when the storage
// permission is refused, or when the dialog is cancelled.
QCoro::Task<std::vector<bl::PickedFile>> pickFiles(std::string channelId, PickFileType type = PickFileType::any,
                                                   bool allowMultiple = true);

// Picks media for a post: the attachments so far followed by the new ones, paired with true. `maxMediaNum`
// only chooses single or multiple picking; the caller checks the count. Fails when a picked file cannot be read.
QCoro::Task<std::pair<std::vector<models::AttachmentPtr>, bool>> openMedia(
    std::string channelId, std::vector<models::AttachmentPtr> existing, PickFileType fileType = PickFileType::any,
    int maxMediaNum = 9);

// The report form's evidence images come through pickFiles (pictures only, no channel right asked).
void installReportImagePicking();

}  // namespace korvella::app::post
