// How a meeting tile is turned, fitted and placed.
#include <gtest/gtest.h>

#include "chime_bridge/views/video_tile_layout.h"

using namespace korvella::chime;

// The three steps that put a picture on screen are checked with fixed numbers: choosing the turn
// and fit, sizing the tile's box inside its cell, and placing the image in that box. The first
// result decides the fit that the other two are given.
TEST(TileLayoutTest, TurnsAndFits) {
  using Fit = VideoTileContentFit;
  struct Row {
    bool share;
    bool local;
    std::int64_t rotation;
    Fit wanted;
    AdaptiveTileLayout expected;
  };
  // The first expected number counts quarter turns that undo the rotation: 90 needs 3, 270 needs
  // 1, and -90 is the same as 270.
  const Row rows[] = {
      {false, false, 90, Fit::cover, {3, Fit::contain}},   // on its side: shown whole
      {false, false, 180, Fit::cover, {2, Fit::cover}},    // upside down keeps the fit
      {false, false, 270, Fit::cover, {1, Fit::contain}},
      {false, false, 0, Fit::cover, {0, Fit::cover}},
      {false, false, 45, Fit::cover, {0, Fit::cover}},     // not a quarter: as 0
      {false, false, -90, Fit::cover, {1, Fit::contain}},
      {false, true, 90, Fit::cover, {0, Fit::cover}},      // own camera
      {true, false, 90, Fit::contain, {0, Fit::contain}},  // screen share
  };
  for (const Row& row : rows)
    EXPECT_EQ(adaptiveTileLayout(row.share, row.local, row.rotation, row.wanted), row.expected) << row.rotation;
}

TEST(TileLayoutTest, ContainKeepsTheStreamShapeCentred) {
  const QRectF cell(0, 0, 400, 400);
  // At full width the height is 400 * 720 / 1280 = 225, leaving 87.5 above and below. In the flat
  // cell the height limits instead.
  EXPECT_EQ(videoTileBox(cell, VideoTileContentFit::contain, 1280, 720), QRectF(0, 87.5, 400, 225));
  EXPECT_EQ(videoTileBox(QRectF(0, 0, 400, 100), VideoTileContentFit::contain, 1280, 720),
            QRectF(111.11111111111111, 0, 177.77777777777777, 100));
  // An unknown size fills, as does cover.
  EXPECT_EQ(videoTileBox(cell, VideoTileContentFit::contain, 0, 720), cell);
  EXPECT_EQ(videoTileBox(cell, VideoTileContentFit::contain, 1280, 0), cell);
  EXPECT_EQ(videoTileBox(cell, VideoTileContentFit::cover, 1280, 720), cell);
}

TEST(TileLayoutTest, ImagesAreFittedOrCropped) {
  const QRectF box(0, 0, 200, 200);
  EXPECT_EQ(placeImage(QSizeF(400, 200), box, VideoTileContentFit::contain),
            (ImagePlacement{QRectF(0, 50, 200, 100), QRectF(0, 0, 400, 200)}));
  // Cover fills the box from the middle 200 of the image's 400 columns, starting at 100.
  EXPECT_EQ(placeImage(QSizeF(400, 200), box, VideoTileContentFit::cover),
            (ImagePlacement{box, QRectF(100, 0, 200, 200)}));
  // No frame yet: nothing drawn.
  EXPECT_EQ(placeImage(QSizeF(), box, VideoTileContentFit::cover), ImagePlacement{});
}
