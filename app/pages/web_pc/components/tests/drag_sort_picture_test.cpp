#include "app/pages/web_pc/components/src/drag_sort_picture.h"

#include <gtest/gtest.h>

#include <QtGui/QImage>

#include <functional>

namespace korvella::webpc {
namespace {

constexpr QRgb kClear = 0, kShade = 0x20000000, kBody = 0xFFF1F1F1, kEdge = 0x80787878;

// A picture of `size` in which `paint` sets the pixels it wants.
QImage picture(QSize size, const std::function<QRgb(int, int)>& paint) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < size.height(); ++y)
    for (int x = 0; x < size.width(); ++x) image.setPixel(x, y, paint(x, y));
  return image;
}

// A raised row: a body of 12 x 6 at (4, 2) whose four corner pixels are half covered, and a shadow of two lines
// under it, one pixel wider on each side; clear elsewhere.
QImage raisedRow() {
  return picture({20, 12}, [](int x, int y) {
    const bool body = x >= 4 && x < 16 && y >= 2 && y < 8;
    const bool corner = (x == 4 || x == 15) && (y == 2 || y == 7);
    if (body) return corner ? kEdge : kBody;
    if (x >= 3 && x < 17 && y >= 8 && y < 10) return kShade;
    return kClear;
  });
}

// Every drawn pixel lies in exactly one part, the core holds only opaque pixels, and no part reaches a pixel
// that is clear all around the drawing.
void expectCovers(const QImage& image, const PictureSplit& split) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      int parts = split.opaque.contains(x, y) ? 1 : 0;
      for (const QRect& part : split.blended) parts += part.contains(x, y) ? 1 : 0;
      const int alpha = qAlpha(image.pixel(x, y));
      if (alpha > 0) EXPECT_EQ(parts, 1) << x << "," << y;
      else EXPECT_LE(parts, 1) << x << "," << y;
      if (split.opaque.contains(x, y)) EXPECT_EQ(alpha, 255) << x << "," << y;
    }
  }
}

TEST(DragSortPicture, TheCoreLeavesOutTheCornersAndTheShadow) {
  const QImage image = raisedRow();
  const PictureSplit split = splitPicture(image);
  // The columns of the corner pixels are not opaque all the way down: the core keeps the ten between them.
  EXPECT_EQ(split.opaque, QRect(5, 2, 10, 6));
  expectCovers(image, split);
  // The blended parts stay within the drawing: from the shadow's left edge to its right, the body's top down.
  QRect reach;
  for (const QRect& part : split.blended) reach |= part;
  EXPECT_EQ(reach, QRect(3, 2, 14, 8));
}

TEST(DragSortPicture, Pictures) {
  struct Case {
    const char* name;
    QImage image;
    QRect opaque;
    int blendedParts;
  };
  const Case cases[] = {
      {"clear", picture({8, 8}, [](int, int) { return kClear; }), {}, 0},
      {"an opaque block in a clear margin",
       picture({8, 8}, [](int x, int y) { return x >= 2 && x < 6 && y >= 1 && y < 7 ? kBody : kClear; }),
       QRect(2, 1, 4, 6), 0},
      // Glass all through: nothing may be drawn opaque.
      {"translucent", picture({8, 4}, [](int, int) { return kShade; }), {}, 1},
      // The middle is clear: the body has no core to grow from.
      {"a hole in the middle",
       picture({9, 9}, [](int x, int y) { return x == 4 && y == 4 ? kClear : kBody; }), {}, 1},
      // A translucent pixel inside the body's top row stops the core at its column.
      {"a mark in the body",
       picture({10, 4}, [](int x, int y) { return x == 1 && y == 0 ? kEdge : kBody; }), QRect(2, 0, 8, 4), 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const PictureSplit split = splitPicture(c.image);
    EXPECT_EQ(split.opaque, c.opaque);
    EXPECT_EQ(split.blended.size(), c.blendedParts);
    expectCovers(c.image, split);
  }
}

}  // namespace
}  // namespace korvella::webpc
