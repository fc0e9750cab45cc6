// Post helpers: gallery media from attachments and rich-text posts, the users a text mentions, and the key
// that identifies a picked medium.
#pragma once

#include <QtCore/QString>

#include <optional>
#include <string>
#include <vector>

#include "data_access_layer/src/models/attachment.h"
#include "data_access_layer/src/models/record_support.h"

namespace korvella::app::post {

enum class MediaType { image, video };

// One image or video of a gallery.
struct Media {
  MediaType type = MediaType::image;
  std::optional<QString> poster;
  QString url;
  std::optional<double> width, height;
  std::optional<QString> filename;
  std::optional<QString> localFile;
  std::optional<double> duration;
  std::optional<QString> id;
  bool operator==(const Media&) const = default;
  // The local copy when a file is at its path now.
  std::optional<QString> displayableLocalFile() const;
};

// An attachment as gallery media: a video by its content type ("image/jpeg" when it has none), else an image.
Media toMedia(const models::AttachmentStruct& attachment);
// The attachment's id, or its address when it has none.
QString mediaIdentity(const models::AttachmentStruct& attachment);
// The user ids mentioned as "@{!digits}", each once, in order of first mention; role mentions are skipped.
std::vector<QString> getMentionUsers(const QString& content);
// The images and videos embedded in a rich-text delta (a list of operations), in document order.
std::vector<Media> getRichTextMedias(const Json& delta);

}  // namespace korvella::app::post
