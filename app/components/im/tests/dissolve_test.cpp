/*
 * Checks the dissolve effect from image to sprites: computeBlockData turns the visible pixels into
 * blocks sorted by delay, and dissolveFrame places the blocks that have started at time t into
 * five buckets by alpha. Small fixed inputs pin exact values, then a larger image is compared with
 * the formula written out in full. The frame is asked for both from the blocks directly and from
 * particles prepared once and reused for several times.
 */
#include <gtest/gtest.h>

#include "app/components/im/src/dissolve.h"

#include <algorithm>
#include <cmath>

using namespace korvella::im;

TEST(Dissolve, BlocksOfA3x2ImageSkipTransparentPixelsAndSortByDelay) {
  QImage image(3, 2, QImage::Format_RGBA8888);
  image.fill(QColor(10, 20, 30, 255));
  image.setPixelColor(2, 1, QColor(0, 0, 0, 0));
  const auto blocks = computeBlockData(image);
  ASSERT_EQ(blocks.size(), 5u);
  // Delay order, not scan order; the transparent pixel (2, 1) has no entry.
  const QPoint order[] = {{1, 0}, {1, 1}, {0, 1}, {0, 0}, {2, 0}};
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(blocks[i].rect.topLeft(), order[i]) << i;
  EXPECT_NEAR(blocks[0].delay, 0.010060, 1e-6);
  EXPECT_NEAR(blocks[0].speed, 0.927592, 1e-6);
  EXPECT_EQ(blocks[0].color, QColor(10, 20, 30, 255));
}

TEST(Dissolve, FrameBucketsByAlpha) {
  BlockData b;
  b.rect = QRect(0, 0, 1, 1);
  b.delay = 0;
  const std::vector<BlockData> blocks{b};
  // At 0.5 a block without delay has u = 0.25 and alpha 0.525: bucket 2.
  const auto frame = dissolveFrame(blocks, 0.5, QSizeF(600, 120), QSize(600, 120));
  EXPECT_EQ(frame.buckets[2].size(), 1u);
  EXPECT_TRUE(frame.buckets[4].empty());
  // Both ends draw nothing: at 0 the block has not started, since t must exceed its delay, and at
  // 1 u is 1, so alpha is 0.
  for (double t : {0.0, 1.0}) {
    const auto none = dissolveFrame(blocks, t, QSizeF(600, 120), QSize(600, 120));
    for (const auto& bucket : none.buckets) EXPECT_TRUE(bucket.empty());
  }
}

// The frame of a real row against the plain per-particle formula: the same sprites, in the same buckets and order.
TEST(Dissolve, FramesMatchThePlainFormula) {
  QImage image(64, 24, QImage::Format_RGBA8888);
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 64; ++x) image.setPixelColor(x, y, (x / 5 + y / 4) % 3 ? QColor(40, 80, 160, 200) : QColor(0, 0, 0, 0));
  const auto blocks = computeBlockData(image);
  ASSERT_FALSE(blocks.empty());
  for (std::size_t i = 1; i < blocks.size(); ++i) {
    const auto& a = blocks[i - 1];
    const auto& b = blocks[i];
    // By delay, then in scan order.
    ASSERT_TRUE(a.delay < b.delay || (a.delay == b.delay && (a.rect.top() < b.rect.top() ||
                                                            (a.rect.top() == b.rect.top() && a.rect.left() < b.rect.left()))));
  }
  const QSizeF canvas(128, 48);
  const auto particles = prepareParticles(blocks);
  for (double t : {0.004, 0.03, 0.3, 0.7, 0.99}) {
    std::array<std::vector<std::pair<std::uint32_t, QPointF>>, 5> expected;
    const double s = canvas.width() / 64.0;
    // Stopping at the first block with t <= delay is right only because the blocks are sorted, as
    // asserted above.
    for (std::size_t i = 0; i < blocks.size() && t > blocks[i].delay; ++i) {
      const auto& b = blocks[i];
      const double u = std::pow((t - b.delay) / (1 - b.delay), 2);
      const double alpha = (1 - u) * 0.7;
      if (alpha <= 0) continue;
      // Centre of the pixel in canvas units, moved sideways by up to 0.24 of the width per unit of
      // sway.
      const double cx = (b.rect.left() / 64.0 + 0.5 / 64.0 + u * b.sway * 0.24) * canvas.width();
      const double cy = (b.rect.top() / 24.0 + 0.5 / 24.0 - (40 / canvas.height()) * u * b.speed) * canvas.height();
      // Alpha stays below 0.7, so floor(3.5) = 3 is the highest bucket reached and bucket 4 stays
      // empty.
      expected[std::clamp(static_cast<int>(std::floor(alpha * 5)), 0, 4)].push_back(
          {static_cast<std::uint32_t>(i), QPointF(cx - s / 2, cy - s / 2)});
    }
    const auto frame = dissolveFrame(particles, t, canvas, image.size());
    for (std::size_t k = 0; k < 5; ++k) {
      // Sizes must match before the entries are indexed below.
      ASSERT_EQ(frame.buckets[k].size(), expected[k].size()) << t << " bucket " << k;
      for (std::size_t j = 0; j < expected[k].size(); ++j) {
        EXPECT_EQ(frame.buckets[k][j].block, expected[k][j].first);
        EXPECT_NEAR(frame.buckets[k][j].x, expected[k][j].second.x(), 1e-4);
        EXPECT_NEAR(frame.buckets[k][j].y, expected[k][j].second.y(), 1e-4);
      }
    }
  }
}
