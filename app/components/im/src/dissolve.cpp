#include "app/components/im/src/dissolve.h"

#include <algorithm>
#include <cmath>

namespace korvella::im {

double dissolveHash(int64_t a, int64_t b) {
  // Wrap-around products on unsigned values, arithmetic shifts on signed ones.
  auto mul = [](int64_t x, int64_t y) {
    return static_cast<int64_t>(static_cast<uint64_t>(x) * static_cast<uint64_t>(y));
  };
  int64_t n = static_cast<int64_t>(static_cast<double>(a) * 127.1 + static_cast<double>(b) * 311.7);
  n &= 0x7FFFFFFF;
  n = mul((n >> 16) ^ n, 0x45D9F3B);
  n = mul((n >> 16) ^ n, 0x45D9F3B);
  n = (n >> 16) ^ n;
  return static_cast<double>(n & 0x7FFFFFFF) / 2147483648.0;
}

std::vector<BlockData> computeBlockData(const QImage& source) {
  std::vector<BlockData> blocks;
  if (source.isNull()) return blocks;
  const QImage image = source.format() == QImage::Format_RGBA8888 ? source
                                                                   : source.convertToFormat(QImage::Format_RGBA8888);
  const int width = image.width();
  const int height = image.height();
  // Sorting small (delay, pixel) keys and building the blocks in their final order moves far less memory than
  // sorting the blocks; the pixel index breaks ties as the stable sort of the scan order did.
  struct Key {
    double delay;
    std::uint32_t pixel;
  };
  std::vector<Key> keys;
  keys.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    const uchar* line = image.constScanLine(y);
    for (int x = 0; x < width; ++x) {
      if (line[x * 4 + 3] == 0) continue;
      keys.push_back(Key{dissolveHash(x + 73, y + 73) * 0.05, static_cast<std::uint32_t>(y * width + x)});
    }
  }
  std::sort(keys.begin(), keys.end(), [](const Key& l, const Key& r) {
    return l.delay < r.delay || (l.delay == r.delay && l.pixel < r.pixel);
  });
  blocks.resize(keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const int x = static_cast<int>(keys[i].pixel % static_cast<std::uint32_t>(width));
    const int y = static_cast<int>(keys[i].pixel / static_cast<std::uint32_t>(width));
    const uchar* px = image.constScanLine(y) + x * 4;
    BlockData& b = blocks[i];
    b.color = QColor(px[0], px[1], px[2], px[3]);
    b.delay = keys[i].delay;
    b.sway = dissolveHash(x, y) - 0.5;
    b.speed = dissolveHash(x + 37, y + 37) * 0.8 + 0.6;
    b.rect = QRect(x, y, 1, 1);
  }
  return blocks;
}

DissolveParticles prepareParticles(const std::vector<BlockData>& blocks) {
  DissolveParticles p;
  p.delay.reserve(blocks.size());
  p.sway.reserve(blocks.size());
  p.speed.reserve(blocks.size());
  p.column.reserve(blocks.size());
  p.row.reserve(blocks.size());
  for (const BlockData& b : blocks) {
    p.delay.push_back(b.delay);
    p.sway.push_back(b.sway);
    p.speed.push_back(b.speed);
    p.column.push_back(b.rect.left());
    p.row.push_back(b.rect.top());
  }
  return p;
}

DissolveFrame dissolveFrame(const DissolveParticles& particles, double t, QSizeF canvas, QSize texture) {
  DissolveFrame frame;
  const std::size_t n = particles.delay.size();
  if (t <= 0 || t >= 1 || n == 0 || texture.isEmpty() || canvas.isEmpty()) return frame;
  const double texW = texture.width();
  const double texH = texture.height();
  const double cw = canvas.width();
  const double ch = canvas.height();
  const double s = cw / texW;
  frame.scale = s;
  const double halfU = 0.5 / texW;
  const double halfV = 0.5 / texH;
  const double lift = 40 / ch;
  const double* delay = particles.delay.data();
  // Sorted by delay, so the live particles are a prefix.
  const auto live = static_cast<std::size_t>(std::partition_point(delay, delay + n, [t](double d) { return t > d; }) - delay);
  // The frame touches every live particle twice, so its inputs are kept as narrow arrays: one pass over the
  // delays finds each bucket's size, the next writes every sprite straight to its place.
  std::vector<std::uint8_t> bucketOf(live);
  std::array<std::size_t, 6> counts{};
  for (std::size_t i = 0; i < live; ++i) {
    const double local = (t - delay[i]) / (1 - delay[i]);
    const double alpha = (1 - local * local) * 0.7;
    // Alpha is at most 0.7, so truncation is the floor and 4 is never passed; 5 marks a spent particle.
    const int bucket = alpha <= 0 ? 5 : std::min(static_cast<int>(alpha * 5), 4);
    bucketOf[i] = static_cast<std::uint8_t>(bucket);
    ++counts[static_cast<std::size_t>(bucket)];
  }
  std::array<Sprite*, 6> out{};
  for (std::size_t k = 0; k < 5; ++k) {
    frame.buckets[k].resize(counts[k]);
    out[k] = frame.buckets[k].data();
  }
  // A pixel's place on the snapshot depends on its column or row alone: one division per column and row
  // instead of two per particle, with the very same values.
  std::vector<double> columnAt(static_cast<std::size_t>(texture.width()));
  std::vector<double> rowAt(static_cast<std::size_t>(texture.height()));
  for (std::size_t x = 0; x < columnAt.size(); ++x) columnAt[x] = static_cast<double>(x) / texW + halfU;
  for (std::size_t y = 0; y < rowAt.size(); ++y) rowAt[y] = static_cast<double>(y) / texH + halfV;
  auto place = [](const std::vector<double>& table, int at, double size, double half) {
    return at >= 0 && static_cast<std::size_t>(at) < table.size() ? table[static_cast<std::size_t>(at)]
                                                                   : at / size + half;
  };
  for (std::size_t i = 0; i < live; ++i) {
    const std::uint8_t bucket = bucketOf[i];
    if (bucket == 5) continue;
    const double local = (t - delay[i]) / (1 - delay[i]);
    const double u = local * local;
    const double cx = (place(columnAt, particles.column[i], texW, halfU) + u * particles.sway[i] * 0.24) * cw;
    const double cy = (place(rowAt, particles.row[i], texH, halfV) - lift * u * particles.speed[i]) * ch;
    *out[bucket]++ =
        Sprite{static_cast<float>(cx - s / 2), static_cast<float>(cy - s / 2), static_cast<std::uint32_t>(i)};
  }
  return frame;
}

DissolveFrame dissolveFrame(const std::vector<BlockData>& blocks, double t, QSizeF canvas, QSize texture) {
  return dissolveFrame(prepareParticles(blocks), t, canvas, texture);
}

}  // namespace korvella::im
