// The cropper's pixel work on generated images: clamping, limits, turns, metadata orientation, averaging and
// bytes that are no image.
#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImageReader>
#include <QtGui/QImageWriter>
#include <QtGui/QPainter>

#include "app/utils/permissions/crop_image_bytes.h"
#include "app/utils/permissions/picked_file_image_source.h"
#include "tools/testing/await.h"

namespace korvella::app::permissions {
namespace {

// Left half red, right half blue: turns and cuts show in the corners.
QImage halves(int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(Qt::blue);
  // The temporary painter is destroyed at the end of the statement, so it has let go of the image
  // before it is returned.
  QPainter(&image).fillRect(0, 0, w / 2, h, Qt::red);
  return image;
}

QByteArray encode(const QImage& image, const char* format = "PNG",
                  QImageIOHandler::Transformations t = QImageIOHandler::TransformationNone) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  // Writes the turn as metadata and leaves the stored pixels as they are, which is how a 40 by 20
  // image later decodes as 20 by 40.
  writer.setTransformation(t);
  writer.write(image);
  return bytes;
}

QImage decode(const QByteArray& bytes) {
  QImage image;
  image.loadFromData(bytes);
  return image;
}

// JPEG is lossy, so each channel may be off by up to 23; red and blue differ by 255 and cannot be
// confused.
bool near(QColor a, QColor b) {
  return std::abs(a.red() - b.red()) < 24 && std::abs(a.green() - b.green()) < 24 && std::abs(a.blue() - b.blue()) < 24;
}

TEST(CropImageBytesTest, SizesTable) {
  struct Case {
    const char* name;
    QSize image;
    CropJob job;
    QSize expected;
  };
  const auto job = [](double l, double t, double w, double h, bool crop, std::optional<int> mw, std::optional<int> mh,
                      int deg = 0) {
    CropJob j;
    j.cropLeft = l, j.cropTop = t, j.cropWidth = w, j.cropHeight = h, j.needCrop = crop;
    j.maxWidth = mw, j.maxHeight = mh, j.rotateDegrees = deg;
    return j;
  };
  // Traced: -3.2 + 105.9 reaches past both sides and is cut to 100; the point (150, 90) lies
  // outside and still yields one pixel. A turn of -270 equals 90, making 60 by 20 into 20 by 60,
  // so a crop 30 high fits, which it would not before the turn.
  const std::vector<Case> cases = {
      {"square of the full height, limited", {4000, 3000}, job(500, 0, 3000, 3000, true, 400, 400), {400, 400}},
      {"past the left edge", {100, 40}, job(-3.2, 0, 105.9, 40, true, {}, {}), {100, 40}},
      {"crop ignored without needCrop", {100, 40}, job(10, 10, 5, 5, false, {}, {}), {100, 40}},
      {"tiny rectangle at the far corner", {100, 40}, job(150, 90, 0.2, 0, true, {}, {}), {1, 1}},
      {"maxWidth alone never enlarges", {200, 100}, job(0, 0, 0, 0, false, 300, {}), {200, 100}},
      {"maxWidth alone shrinks", {900, 600}, job(0, 0, 0, 0, false, 300, {}), {300, 200}},
      {"quarter turn swaps the sides", {60, 20}, job(0, 0, 0, 0, false, {}, {}, 90), {20, 60}},
      {"crop after the turn", {60, 20}, job(0, 0, 20, 30, true, {}, {}, -270), {20, 30}},
  };
  for (const Case& c : cases) {
    CropJob j = c.job;
    j.bytes = encode(halves(c.image.width(), c.image.height()), "JPEG");
    const QByteArray out = cropImageBytes(j);
    EXPECT_TRUE(out.startsWith("\xFF\xD8\xFF")) << c.name;  // a JPEG
    EXPECT_EQ(decode(out).size(), c.expected) << c.name;
  }
}

TEST(CropImageBytesTest, ClampTable) {
  EXPECT_EQ(clampCropRect(-3.2, 0, 105.9, 10, {100, 10}), QRect(0, 0, 100, 10));
  // Position rounds down and size up, each by itself: 20.1 becomes 21 and 3.0 stays 3, though the
  // span from 2.1 to 5.1 touches four rows.
  EXPECT_EQ(clampCropRect(10.7, 2.1, 20.1, 3.0, {100, 10}), QRect(10, 2, 21, 3));
  EXPECT_EQ(clampCropRect(std::nan(""), 0, std::nan(""), 10, {100, 10}), QRect(0, 0, 100, 10));
  // The tighter limit rules both sides: 100 / 600 is 1/6, so 900 becomes 150.
  EXPECT_EQ(limitedSize({900, 600}, 300, 100), QSize(150, 100));
  // Scaled by 1/300 the height would vanish, so it is held at one pixel.
  EXPECT_EQ(limitedSize({3000, 1}, 10, {}), QSize(10, 1));
}

TEST(CropImageBytesTest, TurnsAndMetadataOrientation) {
  const QByteArray bytes = encode(halves(40, 20));
  const auto pixel = [&](int degrees, QPoint at) {
    CropJob j;
    j.bytes = bytes;
    j.rotateDegrees = degrees;
    return decode(cropImageBytes(j)).pixelColor(at);
  };
  // After half a turn the blue right side lies at x = 2; a full turn changes nothing.
  EXPECT_TRUE(near(pixel(180, {2, 10}), Qt::blue));
  EXPECT_TRUE(near(pixel(360, {2, 10}), Qt::red));
  EXPECT_TRUE(near(pixel(90, {10, 2}), Qt::red));  // clockwise: the left half goes to the top

  // Orientation 6 in the metadata: the pixels are turned a quarter clockwise before anything else.
  const QByteArray turned = encode(halves(40, 20), "JPEG", QImageIOHandler::TransformationRotate90);
  ASSERT_EQ(decode(turned).size(), QSize(20, 40)) << "the writer must store the orientation";
  CropJob j;
  j.bytes = turned;
  j.needCrop = true;
  // The turned image is 20 by 40 with red in its upper 20 rows, so a crop 10 high holds red alone.
  j.cropWidth = 20, j.cropHeight = 10;  // the top quarter of the turned image
  const QImage out = decode(cropImageBytes(j));
  EXPECT_EQ(out.size(), QSize(20, 10));
  EXPECT_TRUE(near(out.pixelColor(10, 5), Qt::red));
}

TEST(CropImageBytesTest, DownscaleAverages) {
  // A one-pixel checkerboard halves to grey; sampling would give black or white.
  QImage board(64, 64, QImage::Format_RGB32);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) board.setPixel(x, y, (x + y) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
  const QImage half = boxDownscale(board, {32, 32});
  // Each output pixel averages two white and two black ones, 127.5, and the tolerance allows
  // either rounding.
  EXPECT_NEAR(qRed(half.pixel(5, 7)), 128, 1);
  // 3 to 2: the middle pixel is split between both outputs.
  QImage row(3, 1, QImage::Format_RGB32);
  row.setPixel(0, 0, qRgb(0, 0, 0));
  row.setPixel(1, 0, qRgb(90, 90, 90));
  row.setPixel(2, 0, qRgb(180, 180, 180));
  const QImage two = boxDownscale(row, {2, 1});
  // Each output covers 1.5 input pixels: (0 + 90 / 2) / 1.5 = 30 and (90 / 2 + 180) / 1.5 = 150.
  EXPECT_EQ(qRed(two.pixel(0, 0)), 30);
  EXPECT_EQ(qRed(two.pixel(1, 0)), 150);
  // A transparent pixel lends no colour to its opaque neighbour.
  QImage alpha(2, 1, QImage::Format_ARGB32);
  alpha.setPixel(0, 0, qRgba(255, 0, 0, 255));
  alpha.setPixel(1, 0, qRgba(0, 0, 255, 0));
  const QColor mixed = boxDownscale(alpha, {1, 1}).convertToFormat(QImage::Format_ARGB32).pixelColor(0, 0);
  // Alpha averages to 127.5, while colours are weighted by alpha, so the blue of the transparent
  // pixel counts for nothing.
  EXPECT_NEAR(mixed.alpha(), 128, 1);
  EXPECT_EQ(mixed.blue(), 0);
}

TEST(CropImageBytesTest, NotAnImageFailsInTheBackground) {
  CropJob j;
  j.bytes = QByteArrayLiteral("this is not a picture at all");
  try {
    // The failure must cross from the background work to the awaiting caller as the same
    // CropFailure.
    korvella::testing::await(cropImageBytesInBackground(j));
    FAIL() << "no failure";
  } catch (const CropFailure& e) {
    EXPECT_STREQ(e.what(), "Failed to decode image.");
  }
  j.bytes = encode(halves(30, 10));
  EXPECT_EQ(decode(korvella::testing::await(cropImageBytesInBackground(j))).size(), QSize(30, 10));
}

TEST(PickedFileImageSourceTest, IdentityAndLoading) {
  const PickedFileImageSource a(PickedFile{"/p/a.png", "a.png", "image/png"});
  const PickedFileImageSource b(PickedFile{"/p/a.png", "a.png", std::nullopt});
  const PickedFileImageSource c(PickedFile{"/p/a.png", "b.png", std::nullopt});
  // The type is not part of the identity, only path and name; equal sources must hash alike to
  // share a cache entry.
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.hash(), b.hash());
  EXPECT_FALSE(a == c);

  QTemporaryDir dir;
  const QString good = dir.filePath("g.jpg"), bad = dir.filePath("b.png");
  const QByteArray bytes = encode(halves(40, 20), "JPEG", QImageIOHandler::TransformationRotate90);
  QFile f(good);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
  // Closing flushes the buffered data to disk, which load() needs when it opens the path itself.
  f.close();
  QFile g(bad);
  ASSERT_TRUE(g.open(QIODevice::WriteOnly));
  g.write("junk");
  g.close();
  const auto loaded = PickedFileImageSource(PickedFile{good, "g.jpg", {}}).load();
  EXPECT_EQ(loaded.bytes, bytes);  // the file as read, not a re-encoding
  EXPECT_EQ(loaded.image.size(), QSize(20, 40));
  // The junk file fails while decoding and the missing one while opening; both messages must end
  // with the path.
  for (const QString& path : {bad, dir.filePath("missing.png")}) {
    try {
      PickedFileImageSource(PickedFile{path, "x", {}}).load();
      ADD_FAILURE() << "loaded " << path.toStdString();
    } catch (const ImageLoadError& e) {
      EXPECT_TRUE(QString(e.what()).endsWith("\nPath: " + path)) << e.what();
    }
  }
}

}  // namespace
}  // namespace korvella::app::permissions
