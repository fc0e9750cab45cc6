#include "business_layer/src/storage/image_location.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QUuid>

#include <cstdint>
#include <optional>

namespace korvella::bl {

namespace {

constexpr uint16_t kGpsPointerTag = 0x8825;

// One TIFF block inside an APP1 segment: offsets are relative to its start.
class Tiff {
 public:
  Tiff(QByteArray& bytes, qsizetype start, qsizetype size) : b_(bytes), start_(start), size_(size) {}
  bool readHeader() {
    if (size_ < 8) return false;
    const char order = b_[start_];
    if (order != b_[start_ + 1] || (order != 'I' && order != 'M')) return false;
    little_ = order == 'I';
    return u16(2) == 42;
  }
  bool in(uint64_t offset, uint64_t length) const { return offset <= uint64_t(size_) && length <= uint64_t(size_) - offset; }
  uint16_t u16(qsizetype at) const {
    const auto a = uint8_t(b_[start_ + at]), c = uint8_t(b_[start_ + at + 1]);
    return little_ ? uint16_t(a | c << 8) : uint16_t(a << 8 | c);
  }
  uint32_t u32(qsizetype at) const {
    const uint32_t hi = u16(at), lo = u16(at + 2);
    return little_ ? (lo << 16 | hi) : (hi << 16 | lo);
  }
  void put16(qsizetype at, uint16_t v) {
    b_[start_ + at] = char(little_ ? (v & 0xFF) : (v >> 8));
    b_[start_ + at + 1] = char(little_ ? (v >> 8) : (v & 0xFF));
  }
  void zero(qsizetype at, qsizetype length) {
    for (qsizetype i = 0; i < length; ++i) b_[start_ + at + i] = 0;
  }
  void move(qsizetype from, qsizetype to, qsizetype length) {
    for (qsizetype i = 0; i < length; ++i) b_[start_ + to + i] = b_[start_ + from + i];
  }

 private:
  QByteArray& b_;
  qsizetype start_, size_;
  bool little_ = true;
};

qsizetype typeSize(uint16_t type) {
  switch (type) {
    case 1: case 2: case 6: case 7: return 1;   // byte, ascii, signed byte, undefined
    case 3: case 8: return 2;                   // short
    case 4: case 9: case 11: return 4;          // long, float
    case 5: case 10: case 12: return 8;         // rational, double
    default: return 0;
  }
}

// Zeroes the GPS block and removes its pointer from IFD0; false when the block is malformed (left as it is).
bool stripGps(Tiff& t) {
  const uint32_t ifd0 = t.u32(4);
  if (!t.in(ifd0, 2)) return false;
  const uint16_t count = t.u16(ifd0);
  if (!t.in(ifd0, 2 + 12ull * count + 4)) return false;
  std::optional<uint16_t> at;
  for (uint16_t i = 0; i < count; ++i)
    if (t.u16(ifd0 + 2 + 12 * i) == kGpsPointerTag) at = i;
  if (!at) return true;
  const uint32_t gps = t.u32(ifd0 + 2 + 12 * *at + 8);
  if (t.in(gps, 2)) {
    const uint16_t n = t.u16(gps);
    if (t.in(gps, 2 + 12ull * n + 4)) {
      for (uint16_t i = 0; i < n; ++i) {
        const qsizetype entry = gps + 2 + 12 * i;
        const uint64_t length = uint64_t(typeSize(t.u16(entry + 2))) * t.u32(entry + 4);
        const uint32_t data = t.u32(entry + 8);
        if (length > 4 && t.in(data, length)) t.zero(data, qsizetype(length));
      }
      t.zero(gps, 2 + 12 * n + 4);
    }
  }
  // The entries after the pointer and the next-IFD offset move up one place; the freed last slot is zeroed.
  const qsizetype removed = ifd0 + 2 + 12 * *at;
  const qsizetype tail = 12 * (count - 1 - *at) + 4;
  t.move(removed + 12, removed, tail);
  t.zero(removed + tail, 12);
  t.put16(ifd0, uint16_t(count - 1));
  return true;
}

// An EXIF block at `start`: the TIFF data, after the "Exif\0\0" some writers put before it.
void stripExif(QByteArray& b, qsizetype start, qsizetype size) {
  const QByteArray prefix("Exif\0\0", 6);
  if (size >= 6 && b.mid(start, 6) == prefix) {
    start += 6;
    size -= 6;
  }
  Tiff tiff(b, start, size);
  if (tiff.readHeader()) stripGps(tiff);
}

uint32_t be32(const QByteArray& b, qsizetype at) {
  return uint32_t(uint8_t(b[at])) << 24 | uint32_t(uint8_t(b[at + 1])) << 16 | uint32_t(uint8_t(b[at + 2])) << 8 |
         uint8_t(b[at + 3]);
}
uint32_t le32(const QByteArray& b, qsizetype at) {
  return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
         uint32_t(uint8_t(b[at + 3])) << 24;
}

// PNG's chunk checksum (ISO 3309 CRC-32) over the type and the data.
uint32_t pngCrc(const QByteArray& b, qsizetype from, qsizetype length) {
  uint32_t crc = 0xFFFFFFFFu;
  for (qsizetype i = 0; i < length; ++i) {
    crc ^= uint8_t(b[from + i]);
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

void withoutJpegLocation(QByteArray& jpeg) {
  qsizetype at = 2;
  while (at + 4 <= jpeg.size() && uint8_t(jpeg[at]) == 0xFF) {
    const uint8_t marker = uint8_t(jpeg[at + 1]);
    if (marker == 0xDA || marker == 0xD9) break;  // the picture data starts: no metadata after it
    const qsizetype length = qsizetype(uint8_t(jpeg[at + 2])) << 8 | uint8_t(jpeg[at + 3]);
    if (length < 2 || at + 2 + length > jpeg.size()) break;
    if (marker == 0xE1 && length >= 8 && jpeg.mid(at + 4, 6) == QByteArray("Exif\0\0", 6))
      stripExif(jpeg, at + 4, length - 2);
    at += 2 + length;
  }
}

// Chunks of length, type, data and CRC; the "eXIf" chunk's CRC is written again after the change.
void withoutPngLocation(QByteArray& png) {
  qsizetype at = 8;
  while (at + 12 <= png.size()) {
    const uint32_t length = be32(png, at);
    if (length > uint64_t(png.size() - at - 12)) return;
    if (png.mid(at + 4, 4) == "eXIf") {
      stripExif(png, at + 8, qsizetype(length));
      const uint32_t crc = pngCrc(png, at + 4, 4 + qsizetype(length));
      for (int i = 0; i < 4; ++i) png[at + 8 + qsizetype(length) + i] = char(crc >> (24 - 8 * i));
    }
    if (png.mid(at + 4, 4) == "IEND") return;
    at += 12 + qsizetype(length);
  }
}

// RIFF chunks of type, little-endian length and data, padded to an even length.
void withoutWebpLocation(QByteArray& webp) {
  qsizetype at = 12;
  while (at + 8 <= webp.size()) {
    const uint32_t length = le32(webp, at + 4);
    if (length > uint64_t(webp.size() - at - 8)) return;
    if (webp.mid(at, 4) == "EXIF") stripExif(webp, at + 8, qsizetype(length));
    at += 8 + qsizetype(length) + (length & 1u);
  }
}

}  // namespace

QByteArray withoutLocation(QByteArray picture) {
  if (picture.size() >= 4 && uint8_t(picture[0]) == 0xFF && uint8_t(picture[1]) == 0xD8)
    withoutJpegLocation(picture);
  else if (picture.startsWith(QByteArray("\x89PNG\r\n\x1a\n", 8)))
    withoutPngLocation(picture);
  else if (picture.size() >= 12 && picture.startsWith("RIFF") && picture.mid(8, 4) == "WEBP")
    withoutWebpLocation(picture);
  return picture;
}

QString uploadCopyWithoutLocation(const QString& path) {
  QFile in(path);
  if (!in.open(QIODevice::ReadOnly)) return path;  // the upload reports the unreadable file
  const QByteArray bytes = in.readAll();
  const QByteArray stripped = withoutLocation(bytes);
  if (stripped == bytes) return path;
  const qsizetype dot = path.lastIndexOf('.');
  const QString target = QDir(QDir::tempPath())
                             .filePath(QUuid::createUuid().toString(QUuid::Id128) + (dot < 0 ? QString() : path.mid(dot)));
  QFile out(target);
  if (!out.open(QIODevice::WriteOnly) || out.write(stripped) != stripped.size()) return {};
  return target;
}

}  // namespace korvella::bl
