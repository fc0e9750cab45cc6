// The particles a destroyed message dissolves into: one per opaque pixel of its snapshot, timed by a
// deterministic hash, and per frame grouped into five alpha buckets so that each bucket is one draw.
#pragma once

#include <QtCore/QRectF>
#include <QtGui/QColor>
#include <QtGui/QImage>

#include <array>
#include <cstdint>
#include <vector>

namespace korvella::im {

struct BlockData {
  QRect rect;        // source pixel
  double delay = 0;  // 0 to 0.05
  double sway = 0;   // -0.5 to 0.5
  double speed = 1;  // 0.6 to 1.4
  QColor color;
};

// A hash of two integers in [0, 1).
double dissolveHash(int64_t a, int64_t b);

// Blocks of every pixel whose alpha is not 0, sorted by delay.
std::vector<BlockData> computeBlockData(const QImage& image);

struct Sprite {
  float x = 0, y = 0;       // top left on the canvas; the sprite is `scale` wide and high
  std::uint32_t block = 0;  // index into the blocks: source pixel and colour
};
struct DissolveFrame {
  double scale = 1;
  std::array<std::vector<Sprite>, 5> buckets;  // bucket i drawn with alpha (i + 0.5) / 5
};
// The blocks' motion as narrow arrays, in the blocks' order: what every frame reads.
struct DissolveParticles {
  std::vector<double> delay, sway, speed;
  std::vector<int> column, row;
};
DissolveParticles prepareParticles(const std::vector<BlockData>& blocks);

// The sprites of one frame at `progress` (0 to 1) on a canvas of `canvas` over a `texture`-sized snapshot.
DissolveFrame dissolveFrame(const DissolveParticles& particles, double progress, QSizeF canvas, QSize texture);
DissolveFrame dissolveFrame(const std::vector<BlockData>& blocks, double progress, QSizeF canvas, QSize texture);

}  // namespace korvella::im
