// QR codes: each level of the generator's numbering reaches libqrencode as that level (read back by zxing), the
// styled shapes still read, and empty or oversized data draws nothing.
#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtGui/QPainter>

#define ZX_USE_UTF8  // text() as UTF-8
#include <ZXing/ReadBarcode.h>

#include "kvl_design/src/components/qr/qr_image.h"

namespace korvella::design {
namespace {

struct Read {
  QString text;
  std::string level;
};

// Paints an item straight into an image, with no window or scene, and reads the code back. A code
// that cannot be read gives an empty text and level, so the comparisons in the tests fail.
Read render(const QString& data, int level, const QString& shape) {
  QrModules item;
  // The level goes in before the data, because setData() encodes with the level held at that
  // moment.
  item.setProperty("errorLevel", level);
  item.setProperty("finderShape", shape);
  item.setProperty("moduleShape", shape);
  item.setProperty("quietZone", 16);
  item.setProperty("background", QColor(Qt::white));
  item.setData(data);
  item.setSize(QSizeF(300, 300));
  QImage image(300, 300, QImage::Format_RGB32);
  // A new QImage has undefined pixels.
  image.fill(Qt::white);
  QPainter p(&image);
  item.paint(&p);
  // The painter has to finish before the image is converted.
  p.end();
  const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
  ZXing::DecodeHints hints;
  hints.setFormats(ZXing::BarcodeFormat::QRCode);
  const ZXing::Result r = ZXing::ReadBarcode(
      ZXing::ImageView(gray.constBits(), gray.width(), gray.height(), ZXing::ImageFormat::Lum, int(gray.bytesPerLine())),
      hints);
  if (!r.isValid()) return {};
  return {QString::fromStdString(r.text()), r.ecLevel()};
}

TEST(QrImage, EachLevelReachesTheGeneratorAsItself) {
  const QString data = QStringLiteral("https://korvella.test/invite/AbC123");
  const struct {
    int level;
    // The 7 stands for a number outside the known levels, which falls back to Q.
    const char* expected;
  } rows[] = {{1, "L"}, {0, "M"}, {3, "Q"}, {2, "H"}, {7, "Q"}};
  for (const auto& row : rows) {
    const Read read = render(data, row.level, QStringLiteral("square"));
    EXPECT_EQ(read.text, data) << row.level;
    EXPECT_EQ(read.level, row.expected) << row.level;
  }
}

TEST(QrImage, RoundShapesStillRead) {
  const QString data = QStringLiteral("korvella:user/123456789");
  // The shape goes to finders and modules alike, so both kinds of circle are tested together.
  EXPECT_EQ(render(data, 3, QStringLiteral("circle")).text, data);
}

TEST(QrImage, EmptyOrOversizedDataDrawsNothing) {
  EXPECT_FALSE(encodeQr(QString(), 3).has_value());
  // 8000 bytes exceed what the largest QR version holds at any level, so the default level used by
  // the item below fails too.
  EXPECT_FALSE(encodeQr(QString(8000, QLatin1Char('x')), 2).has_value());
  QrModules item;
  item.setData(QString(8000, QLatin1Char('x')));
  EXPECT_FALSE(item.valid());
  EXPECT_EQ(item.moduleCount(), 0);
  const std::optional<QrMatrix> m = encodeQr(QStringLiteral("a"), 1);
  ASSERT_TRUE(m.has_value());
  // One letter fits version 1, the smallest, which has 21 modules a side.
  EXPECT_EQ(m->size, 21);
  EXPECT_TRUE(inFinder(21, 0, 0));
  EXPECT_TRUE(inFinder(21, 20, 6));
  EXPECT_FALSE(inFinder(21, 20, 20));
}

}  // namespace
}  // namespace korvella::design
