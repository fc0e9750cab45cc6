// The dominant colour of an avatar, behind a call participant's card: a colour quantiser over a 32 x 32
// downscale, and a per-address cache of pending or finished results. The cache is bounded, so a long call with
// people coming and going does not grow it without end; the least recently asked entry goes first.
#pragma once

#include <QtCore/QFuture>
#include <QtCore/QString>
#include <QtGui/QImage>
#include <QtGui/QRgb>

#include <cstddef>
#include <list>
#include <optional>
#include <unordered_map>

namespace korvella::call {

// The mean of the most common 4-bit-per-channel colour bucket among the mostly opaque pixels; none for an
// empty or fully transparent picture.
std::optional<QRgb> dominantColor(const QImage& image);

using AvatarPaletteResult = QFuture<std::optional<QRgb>>;

class AvatarPaletteCache {
 public:
  explicit AvatarPaletteCache(std::size_t capacity) : capacity_(capacity) {}
  // The process's cache of avatar palettes.
  static AvatarPaletteCache& shared();

  // The pending or finished result under `address`; marks it recently used.
  std::optional<AvatarPaletteResult> find(const QString& address);
  void insert(const QString& address, AvatarPaletteResult result);
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    AvatarPaletteResult result;
    std::list<QString>::iterator order;
  };
  std::size_t capacity_;
  std::list<QString> order_;  // most recently used first
  std::unordered_map<QString, Entry> entries_;
};

// Starts the palette of `image` off the UI thread and keeps it under `address`, unless it is there already.
AvatarPaletteResult avatarPaletteFor(const QString& address, const QImage& image,
                                     AvatarPaletteCache& cache = AvatarPaletteCache::shared());

}  // namespace korvella::call
