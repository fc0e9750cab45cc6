/*
 * Finds an avatar's dominant colour and remembers it by address. avatarPaletteFor asks the cache
 * first; on a miss it starts dominantColor on a pool thread and stores the future at once, so a
 * second request shares the pending work. Each map entry holds an iterator to its key in the
 * recency list, so map and list must gain and lose keys together.
 */
#include "app/pages/video_room/components/avatar_palette.h"

#include <QtConcurrent/QtConcurrentRun>

#include <array>

namespace korvella::call {

std::optional<QRgb> dominantColor(const QImage& image) {
  if (image.isNull()) return std::nullopt;
  const QImage small =
      image.scaled(32, 32, Qt::IgnoreAspectRatio, Qt::FastTransformation).convertToFormat(QImage::Format_ARGB32);
  struct Bucket {
    int count = 0;
    long r = 0, g = 0, b = 0;
  };
  std::array<Bucket, 4096> buckets{};
  const Bucket* best = nullptr;
  for (int y = 0; y < small.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(small.constScanLine(y));
    for (int x = 0; x < small.width(); ++x) {
      const QRgb p = line[x];
      if (qAlpha(p) < 128) continue;  // the transparent corners of a round picture say nothing
      // The top four bits of each channel form a 12-bit index: (200, 100, 50) gives 12, 6 and 3,
      // so bucket 3171 of 4096.
      Bucket& bucket = buckets[static_cast<std::size_t>((qRed(p) >> 4) << 8 | (qGreen(p) >> 4) << 4 | qBlue(p) >> 4)];
      ++bucket.count;
      bucket.r += qRed(p);
      bucket.g += qGreen(p);
      bucket.b += qBlue(p);
      if (!best || bucket.count > best->count) best = &bucket;
    }
  }
  if (!best) return std::nullopt;
  return qRgb(static_cast<int>(best->r / best->count), static_cast<int>(best->g / best->count),
              static_cast<int>(best->b / best->count));
}

AvatarPaletteCache& AvatarPaletteCache::shared() {
  static AvatarPaletteCache cache(256);
  return cache;
}

std::optional<AvatarPaletteResult> AvatarPaletteCache::find(const QString& address) {
  const auto it = entries_.find(address);
  if (it == entries_.end()) return std::nullopt;
  // splice moves the node without invalidating the iterator stored in the entry.
  order_.splice(order_.begin(), order_, it->second.order);
  return it->second.result;
}

void AvatarPaletteCache::insert(const QString& address, AvatarPaletteResult result) {
  if (capacity_ == 0) return;
  if (const auto it = entries_.find(address); it != entries_.end()) {
    it->second.result = std::move(result);
    order_.splice(order_.begin(), order_, it->second.order);
    return;
  }
  if (entries_.size() >= capacity_) {
    // The list's tail supplies the key to erase, so it is popped only afterwards. Capacity 0 has
    // already returned, so the list is not empty here.
    entries_.erase(order_.back());
    order_.pop_back();
  }
  order_.push_front(address);
  entries_.emplace(address, Entry{std::move(result), order_.begin()});
}

AvatarPaletteResult avatarPaletteFor(const QString& address, const QImage& image, AvatarPaletteCache& cache) {
  if (auto held = cache.find(address)) return *held;
  AvatarPaletteResult result = QtConcurrent::run([image] { return dominantColor(image); });
  cache.insert(address, result);
  return result;
}

}  // namespace korvella::call
