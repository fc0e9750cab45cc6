#include <gtest/gtest.h>

#include "app/components/im/src/dissolve.h"

using namespace korvella::im;

TEST(Dissolve, BlocksOfA3x2ImageSkipTransparentPixelsAndSortByDelay) {
  QImage image(3, 2, QImage::Format_RGBA8888);
  image.fill(QColor(10, 20, 30, 255));
  image.setPixelColor(2, 1, QColor(0, 0, 0, 0));
  const auto blocks = computeBlockData(image);
  ASSERT_EQ(blocks.size(), 5u);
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
  for (double t : {0.0, 1.0}) {
    const auto none = dissolveFrame(blocks, t, QSizeF(600, 120), QSize(600, 120));
    for (const auto& bucket : none.buckets) EXPECT_TRUE(bucket.empty());
  }
}
