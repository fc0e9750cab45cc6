// Operations on rich-text deltas before they are sent or previewed:
// emptiness, trimming of blank lines, the embedded media as attachments, a
// one-line plain text, and the upload of embedded local media.
#pragma once

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "business_layer/src/storage/file_uploader.h"
#include "business_layer/src/utils/file_type_utils.h"
#include "data_access_layer/src/models/attachment.h"
#include "data_access_layer/src/models/rich_text_delta.h"

namespace korvella::bl {

using DeltaOperation = korvella::Json;  // {"insert": text or embed map, "attributes": {...}}
// Maps an embed's source to a local file; nothing lets the source speak for itself.
using SourceResolver = std::function<QCoro::Task<std::optional<PickedFile>>(QString)>;

class OperationExtension {
 public:
  static bool isBlank(const DeltaOperation& op);
  static bool isImage(const DeltaOperation& op);
  static bool isVideo(const DeltaOperation& op);
  // The operation to send: local image and video sources (and a video's local
  // poster) uploaded, encrypted first when a key is given. Upload and
  // encryption failures are raised.
  static QCoro::Task<DeltaOperation> uploadFiles(DeltaOperation op, SourceResolver resolver = {},
                                                 std::optional<QString> base64Key = std::nullopt,
                                                 StorageCancelToken cancelToken = {});
};

class DeltaExtension {
 public:
  static bool isEmptyDocument(const models::RichTextDelta& delta);
  static models::RichTextDelta trimBlankLines(const models::RichTextDelta& delta);
  // One per image or video embed; a malformed operation ends the scan.
  static std::vector<std::shared_ptr<models::AttachmentStruct>> getAttachments(const models::RichTextDelta& delta);
  static QString toCustomPlainText(const models::RichTextDelta& delta, const std::string& communityId);
};

}  // namespace korvella::bl
