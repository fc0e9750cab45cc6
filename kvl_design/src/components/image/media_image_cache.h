// AppImage's cache over one of the program's file caches (start-up installs the media cache).
#pragma once

#include "kvl_design/src/components/image/image_cache.h"

namespace korvella::bl {
class FileCacheManager;
}

namespace korvella::design {

class MediaImageCache : public ImageCache {
 public:
  explicit MediaImageCache(bl::FileCacheManager& manager) : manager_(manager) {}
  std::optional<QString> lookup(const QString& address) override;
  std::optional<QString> store(const QString& address, const QByteArray& bytes) override;

 private:
  bl::FileCacheManager& manager_;
};

}  // namespace korvella::design
