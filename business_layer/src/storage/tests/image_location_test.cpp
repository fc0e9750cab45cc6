// A picture's camera location is gone from what is uploaded, and nothing else of it changes.
#include <QtCore/QBuffer>
#include <QtGui/QImage>

#include "business_layer/src/storage/file_uploader.h"
#include "business_layer/src/storage/image_location.h"
#include "business_layer/src/storage/tests/storage_test_support.h"

namespace korvella::bl {
namespace {

using korvella::testing::await;
using testing::StorageWorld;

void put16(QByteArray& b, uint16_t v, bool little) {
  b.append(char(little ? v & 0xFF : v >> 8));
  b.append(char(little ? v >> 8 : v & 0xFF));
}
void put32(QByteArray& b, uint32_t v, bool little) {
  put16(b, uint16_t(little ? v & 0xFFFF : v >> 16), little);
  put16(b, uint16_t(little ? v >> 16 : v & 0xFFFF), little);
}
void entry(QByteArray& b, uint16_t tag, uint16_t type, uint32_t count, uint32_t value, bool little) {
  put16(b, tag, little);
  put16(b, type, little);
  put32(b, count, little);
  put32(b, value, little);
}

// An EXIF block holding IFD0 {Make "Cam", GPS pointer, Orientation 1} and a GPS block {LatitudeRef "N", Latitude
// as three rationals 0x5A5A5A5A/1}.
QByteArray tiffWithGps(bool little) {
  QByteArray tiff;
  tiff.append(little ? "II" : "MM");
  put16(tiff, 42, little);
  put32(tiff, 8, little);
  // IFD0 at 8: 3 entries, then the next-IFD offset 0; the GPS block follows at 8 + 2 + 36 + 4 = 50.
  put16(tiff, 3, little);
  entry(tiff, 0x010F, 2, 4, little ? 0x006D6143 : 0x43616D00, little);  // "Cam\0" inline
  entry(tiff, 0x8825, 4, 1, 50, little);
  entry(tiff, 0x0112, 3, 1, little ? 1 : 0x00010000, little);
  put32(tiff, 0, little);
  // GPS at 50: 2 entries, the next offset, then the latitude's 24 bytes at 50 + 2 + 24 + 4 = 80.
  put16(tiff, 2, little);
  entry(tiff, 0x0001, 2, 2, little ? 0x0000004E : 0x4E000000, little);
  entry(tiff, 0x0002, 5, 3, 80, little);
  put32(tiff, 0, little);
  for (int i = 0; i < 3; ++i) {
    put32(tiff, 0x5A5A5A5A, little);
    put32(tiff, 1, little);
  }
  return tiff;
}

QByteArray encoded(const char* format) {
  QImage image(16, 12, QImage::Format_RGB32);
  image.fill(Qt::darkCyan);
  QByteArray plain;
  QBuffer buffer(&plain);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return plain;
}

QByteArray jpegWithGps(bool little) {
  const QByteArray tiff = tiffWithGps(little);
  QByteArray app1("\xFF\xE1", 2);
  const int length = 2 + 6 + int(tiff.size());
  app1.append(char(length >> 8));
  app1.append(char(length & 0xFF));
  app1.append(QByteArray("Exif\0\0", 6));
  app1.append(tiff);
  const QByteArray plain = encoded("JPEG");
  return plain.left(2) + app1 + plain.mid(2);
}

uint32_t crc32Of(const QByteArray& b) {
  uint32_t crc = 0xFFFFFFFFu;
  for (const char c : b) {
    crc ^= uint8_t(c);
    for (int k = 0; k < 8; ++k) crc = (crc & 1u) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
  }
  return ~crc;
}
QByteArray be(uint32_t v) {
  QByteArray b;
  for (int i = 0; i < 4; ++i) b.append(char(v >> (24 - 8 * i)));
  return b;
}

// The eXIf chunk right after IHDR (8 + 25 bytes in).
QByteArray pngWithGps(bool little) {
  const QByteArray body = QByteArray("eXIf") + tiffWithGps(little);
  const QByteArray plain = encoded("PNG");
  return plain.left(33) + be(uint32_t(body.size() - 4)) + body + be(crc32Of(body)) + plain.mid(33);
}

// An "EXIF" chunk (with the "Exif" prefix some writers add) after the picture's own chunks, padded to even.
QByteArray webpWithGps(bool little) {
  const QByteArray data = QByteArray("Exif\0\0", 6) + tiffWithGps(little);
  QByteArray chunk("EXIF");
  for (int i = 0; i < 4; ++i) chunk.append(char(uint32_t(data.size()) >> (8 * i)));
  chunk += data;
  if (data.size() % 2) chunk.append('\0');
  QByteArray webp = QByteArray("RIFF") + QByteArray(4, '\0') + "WEBP" +
                    QByteArray("VP8L") + QByteArray("\x05\0\0\0\x2f\0\0\0\0\0", 10) + chunk;
  const uint32_t riff = uint32_t(webp.size() - 8);
  for (int i = 0; i < 4; ++i) webp[4 + i] = char(riff >> (8 * i));
  return webp;
}

// IFD0's tags, read back from the stripped bytes.
std::vector<uint16_t> ifd0Tags(const QByteArray& jpeg, bool little) {
  const qsizetype tiff = jpeg.indexOf(little ? QByteArray("II*\0", 4) : QByteArray("MM\0*", 4));
  auto u16 = [&](qsizetype at) {
    const auto a = uint8_t(jpeg[tiff + at]), b = uint8_t(jpeg[tiff + at + 1]);
    return little ? uint16_t(a | b << 8) : uint16_t(a << 8 | b);
  };
  std::vector<uint16_t> tags;
  for (int i = 0; i < u16(8); ++i) tags.push_back(u16(8 + 2 + 12 * i));
  return tags;
}

TEST(ImageLocation, TheGpsBlockGoesAndEverythingElseStays) {
  for (const bool little : {true, false}) {
    const QByteArray with = jpegWithGps(little);
    ASSERT_TRUE(with.contains(QByteArray(4, '\x5A')));
    const QByteArray without = withoutLocation(with);
    EXPECT_EQ(without.size(), with.size()) << "nothing re-encoded";
    EXPECT_FALSE(without.contains(QByteArray(4, '\x5A'))) << little;
    EXPECT_EQ(ifd0Tags(without, little), (std::vector<uint16_t>{0x010F, 0x0112})) << little;
    EXPECT_TRUE(without.contains("Cam"));
    // The picture data is untouched and still decodes.
    const qsizetype scan = with.indexOf("\xFF\xDA");
    EXPECT_EQ(without.mid(scan), with.mid(scan));
    EXPECT_FALSE(QImage::fromData(without, "JPEG").isNull());
  }
}

TEST(ImageLocation, PngAndWebpLoseTheirGpsBlockToo) {
  ASSERT_EQ(crc32Of("IEND"), 0xAE426082u);  // the end chunk every PNG carries
  for (const bool little : {true, false}) {
    const QByteArray png = pngWithGps(little);
    ASSERT_FALSE(QImage::fromData(png, "PNG").isNull());
    const QByteArray bare = withoutLocation(png);
    EXPECT_EQ(bare.size(), png.size());
    EXPECT_FALSE(bare.contains(QByteArray(4, '\x5A'))) << little;
    EXPECT_EQ(ifd0Tags(bare, little), (std::vector<uint16_t>{0x010F, 0x0112}));
    const qsizetype body = bare.indexOf("eXIf");
    const qsizetype length = qsizetype(tiffWithGps(little).size());
    EXPECT_EQ(bare.mid(body + 4 + length, 4), be(crc32Of(bare.mid(body, 4 + length)))) << "the chunk's CRC follows";
    EXPECT_FALSE(QImage::fromData(bare, "PNG").isNull());

    const QByteArray webp = webpWithGps(little);
    const QByteArray clean = withoutLocation(webp);
    EXPECT_EQ(clean.size(), webp.size());
    EXPECT_FALSE(clean.contains(QByteArray(4, '\x5A'))) << little;
    EXPECT_EQ(ifd0Tags(clean, little), (std::vector<uint16_t>{0x010F, 0x0112}));
  }
  // A chunk length running past the end leaves the file alone.
  QByteArray cut = pngWithGps(true);
  cut = cut.left(cut.indexOf("eXIf") + 20);
  EXPECT_EQ(withoutLocation(cut), cut);
}

TEST(ImageLocation, OtherFilesAndMalformedBlocksComeBackAsTheyAre) {
  const QByteArray png("\x89PNG\r\n\x1a\n-rest", 13);
  EXPECT_EQ(withoutLocation(png), png);
  QByteArray broken = jpegWithGps(true);
  broken[broken.indexOf(QByteArray("Exif\0\0", 6)) + 6 + 4] = char(0xF0);  // IFD0 beyond the block
  EXPECT_EQ(withoutLocation(broken), broken);
  EXPECT_EQ(withoutLocation(QByteArray("\xFF\xD8", 2)), QByteArray("\xFF\xD8", 2));
}

class ImageLocationUpload : public StorageWorld {};

TEST_F(ImageLocationUpload, AnUploadedPictureCarriesNoLocationAndTheUsersFileKeepsIt) {
  const QByteArray original = jpegWithGps(true);
  const QString path = write("camera.jpg", original);
  auto a = std::make_shared<models::AttachmentStruct>();
  a->contentType = "image/jpeg";
  a->localFile = path;
  // Original quality: the picture is not recompressed, and still loses its location.
  await(FileUploader::uploadFiles({a}, {}, {}, true));
  ASSERT_FALSE(a->uploadedFilename.empty());
  const QByteArray sent = fake.object(QUrl(QString::fromStdString(a->uploadedFilename)).path().mid(1));
  ASSERT_FALSE(sent.isEmpty());
  EXPECT_FALSE(sent.contains(QByteArray(4, '\x5A')));
  QFile kept(path);
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), original);
}

}  // namespace
}  // namespace korvella::bl
