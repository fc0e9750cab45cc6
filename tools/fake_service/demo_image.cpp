#include <zlib.h>

#include "tools/fake_service/demo_data.h"

namespace korvella::fake {

namespace {

void putBig(QByteArray& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.append(char((v >> shift) & 0xFF));
}

void chunk(QByteArray& out, const char* type, const QByteArray& data) {
  putBig(out, uint32_t(data.size()));
  const QByteArray body = QByteArray(type, 4) + data;
  out.append(body);
  putBig(out, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.constData()), uInt(body.size()))));
}

}  // namespace

QByteArray demoPng(int width, int height) {
  QByteArray header;
  putBig(header, uint32_t(width));
  putBig(header, uint32_t(height));
  header.append(char(8));  // bit depth
  header.append(char(2));  // RGB
  header.append(3, '\0');  // deflate, adaptive filtering, no interlace
  QByteArray rows;
  rows.reserve(qsizetype(height) * (1 + 3 * width));
  for (int y = 0; y < height; ++y) {
    rows.append('\0');  // no filter
    for (int x = 0; x < width; ++x) {
      rows.append(char(40 + 180 * x / std::max(1, width - 1)));
      rows.append(char(90 + 120 * y / std::max(1, height - 1)));
      rows.append(char(200));
    }
  }
  uLongf packedSize = compressBound(uLong(rows.size()));
  QByteArray packed(qsizetype(packedSize), '\0');
  compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(rows.constData()),
            uLong(rows.size()), 9);
  packed.truncate(qsizetype(packedSize));

  QByteArray png("\x89PNG\r\n\x1a\n", 8);
  chunk(png, "IHDR", header);
  chunk(png, "IDAT", packed);
  chunk(png, "IEND", {});
  return png;
}

}  // namespace korvella::fake
