/*
 * Runs the image compressor of the real library on generated pictures and on input that is not an
 * image. Pictures are drawn in memory, encoded as JPEG or PNG, compressed from a file or from
 * bytes, and the result is read back for its format and size. The fixture loads the library before
 * each test.
 */
#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QImageReader>
#include <QtGui/QPainter>

#include "business_layer/src/native/media_compressor.h"
#include "business_layer/src/native/native_lib.h"
#include "business_layer/src/native/tests/native_test_support.h"
#include "tools/testing/await.h"

namespace korvella::native {
namespace {

using korvella::testing::failure;
using korvella::testing::run;

// A photo-like fixture: gradients with detail, so JPEG has something to keep.
QImage fixture(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    // Red grows from left to right and green from top to bottom, while x ^ y adds fine detail in
    // blue. At x = 2000 of 4000, red is 127.
    for (int x = 0; x < width; ++x) line[x] = qRgb(x * 255 / width, y * 255 / height, (x ^ y) & 0xff);
  }
  return image;
}

QByteArray encode(const QImage& image, const char* format) {
  QByteArray out;
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  // Quality 95 leaves a JPEG large enough for compression to make a visible difference.
  image.save(&buffer, format, 95);
  return out;
}

struct Decoded {
  QByteArray format;
  QSize size;
};

// Takes a copy because QBuffer needs a modifiable array. Format and size come from the reader,
// without decoding the pixels here.
Decoded inspect(QByteArray bytes) {
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  return {reader.format(), reader.size()};
}

class Compression : public ::testing::Test {
 protected:
  void SetUp() override { testing::initWith("KORVELLA_NATIVE_LIB_DIR"); }
  QTemporaryDir dir_;
};

TEST_F(Compression, LargeJpegShrinksButKeepsItsShorterSideAtTheMinimum) {
  struct Case {
    int width, height;
  };
  // One landscape and one portrait picture, so each side is the shorter one once. Scaled exactly
  // to the minimum they would be 1440x1080 and 1080x1728.
  for (const auto& c : {Case{4000, 3000}, Case{1500, 2400}}) {
    SCOPED_TRACE(c.width);
    const QString path = dir_.filePath(QString("photo_%1.jpg").arg(c.width));
    ASSERT_TRUE(fixture(c.width, c.height).save(path, "JPEG", 95));
    const QByteArray out = run([&] { return MediaCompressor::compressImage(path, {1080, 1080}); });
    const Decoded d = inspect(out);
    EXPECT_EQ(d.format, "jpeg");
    EXPECT_GE(std::min(d.size.width(), d.size.height()), 1080);
    EXPECT_LT(d.size.width(), c.width);
    EXPECT_LT(out.size(), QFileInfo(path).size());
    // Aspect ratio survives.
    EXPECT_NEAR(double(d.size.width()) / d.size.height(), double(c.width) / c.height, 0.01);
  }
}

TEST_F(Compression, PngStaysPngAndSmallImagesAreNotEnlarged) {
  // Both sides are already below 1080, so the minimum must not be taken as a size to scale up to.
  const QByteArray out = run([] {
    return MediaCompressor::compressImageBytes(encode(fixture(600, 400), "PNG"), {1080, 1080});
  });
  const Decoded d = inspect(out);
  EXPECT_EQ(d.format, "png");
  EXPECT_EQ(d.size, QSize(600, 400));
}

TEST_F(Compression, NonImagesFail) {
  // The filler makes the input more than a few bytes long, so it is refused for its content and
  // not for being short.
  const QByteArray video =
      QByteArray::fromHex("000000186674797069736f6d0000020069736f6d69736f32") + QByteArray(4096, '\x11');
  EXPECT_TRUE(failure<NativeLibException>([&] { return MediaCompressor::compressImageBytes(video, {1080, 1080}); }));
  const QString missing = dir_.filePath("missing.jpg");
  // A file that cannot be read ends in the same exception type as bytes that are no image.
  EXPECT_TRUE(failure<NativeLibException>([&] { return MediaCompressor::compressImage(missing); }));
}

}  // namespace
}  // namespace korvella::native
