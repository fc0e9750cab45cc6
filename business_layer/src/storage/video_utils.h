// Size, duration and a first-frame thumbnail of a local video.
#pragma once

#include <optional>

#include <qcoro/qcorotask.h>

#include "business_layer/src/utils/file_type_utils.h"

namespace korvella::bl {

struct VideoInfo {
  std::optional<PickedFile> thumbnail;  // a PNG
  int width = 0;
  int height = 0;
  int durationSeconds = 0;  // whole seconds, truncated
  bool operator==(const VideoInfo& o) const {
    return thumbnail.has_value() == o.thumbnail.has_value() && width == o.width && height == o.height &&
           durationSeconds == o.durationSeconds;
  }
};

class VideoUtils {
 public:
  // Never fails: a file that cannot be played gives (none, 0, 0, 0).
  static QCoro::Task<VideoInfo> getVideoInfoAndThumbnail(PickedFile file);
};

}  // namespace korvella::bl
