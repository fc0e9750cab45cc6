#include "kvl_design/src/components/image/media_image_cache.h"

#include "business_layer/src/storage/file_cache_manager.h"

namespace korvella::design {

std::optional<QString> MediaImageCache::lookup(const QString& address) {
  if (auto info = manager_.getFileFromCache(address)) return info->file;
  return std::nullopt;
}

std::optional<QString> MediaImageCache::store(const QString& address, const QByteArray& bytes) {
  try {
    return manager_.putFile(address, bytes).file;
  } catch (const std::exception&) {
    return std::nullopt;  // a full disk or a closed store: the image still shows from memory
  }
}

}  // namespace korvella::design
