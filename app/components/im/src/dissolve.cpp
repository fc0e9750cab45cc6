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
  const QImage image = source.convertToFormat(QImage::Format_RGBA8888);
  const int width = image.width();
  const int height = image.height();
  blocks.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    const uchar* line = image.constScanLine(y);
    for (int x = 0; x < width; ++x) {
      const uchar* px = line + x * 4;
      const int alpha = px[3];
      if (alpha == 0) continue;
      BlockData b;
      b.color = QColor(px[0], px[1], px[2], alpha);
      b.delay = dissolveHash(x + 73, y + 73) * 0.05;
      b.sway = dissolveHash(x, y) - 0.5;
      b.speed = dissolveHash(x + 37, y + 37) * 0.8 + 0.6;
      b.rect = QRect(x, y, 1, 1);
      blocks.push_back(b);
    }
  }
  std::stable_sort(blocks.begin(), blocks.end(),
                   [](const BlockData& l, const BlockData& r) { return l.delay < r.delay; });
  return blocks;
}

DissolveFrame dissolveFrame(const std::vector<BlockData>& blocks, double t, QSizeF canvas, QSize texture) {
  DissolveFrame frame;
  if (t <= 0 || t >= 1 || blocks.empty() || texture.isEmpty() || canvas.isEmpty()) return frame;
  const double texW = texture.width();
  const double texH = texture.height();
  const double s = canvas.width() / texW;
  frame.scale = s;
  const double halfU = 0.5 / texW;
  const double halfV = 0.5 / texH;
  for (auto& bucket : frame.buckets) bucket.reserve(blocks.size() / 2);
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const BlockData& b = blocks[i];
    if (t <= b.delay) break;
    const double local = (t - b.delay) / (1 - b.delay);
    const double u = local * local;
    const double alpha = (1 - u) * 0.7;
    if (alpha <= 0) continue;
    const double cx = (b.rect.left() / texW + halfU + u * b.sway * 0.24) * canvas.width();
    const double cy = (b.rect.top() / texH + halfV - (40 / canvas.height()) * u * b.speed) * canvas.height();
    const int bucket = std::clamp(static_cast<int>(std::floor(alpha * 5)), 0, 4);
    frame.buckets[static_cast<std::size_t>(bucket)].push_back(
        Sprite{static_cast<float>(cx - s / 2), static_cast<float>(cy - s / 2), static_cast<std::uint32_t>(i)});
  }
  return frame;
}

}  // namespace korvella::im
