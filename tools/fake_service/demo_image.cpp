#include <zlib.h>

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <algorithm>
#include <cmath>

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

// An RGB PNG whose pixel (x, y) is `pixel(x, y, rgb)`.
template <typename Pixel>
QByteArray rgbPng(int width, int height, Pixel pixel) {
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
      unsigned char rgb[3];
      pixel(x, y, rgb);
      rows.append(reinterpret_cast<const char*>(rgb), 3);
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

}  // namespace

QByteArray demoPng(int width, int height) {
  return rgbPng(width, height, [&](int x, int y, unsigned char* rgb) {
    rgb[0] = (unsigned char)(40 + 180 * x / std::max(1, width - 1));
    rgb[1] = (unsigned char)(90 + 120 * y / std::max(1, height - 1));
    rgb[2] = 200;
  });
}

QByteArray demoAvatarPng(int size, uint32_t rgb) {
  // The colour, a little lighter towards the top left, so a picture reads as one and not as a flat fill.
  return rgbPng(size, size, [&](int x, int y, unsigned char* out) {
    const int lift = 48 - 48 * (x + y) / std::max(1, 2 * size - 2);
    for (int i = 0; i < 3; ++i) out[i] = (unsigned char)std::min(255, int((rgb >> (16 - 8 * i)) & 0xFF) + lift);
  });
}

QByteArray demoBannerPng(int width, int height) { return demoBannerPng(width, height, 0x18D26E, 0x3696A0); }

QByteArray demoBannerPng(int width, int height, uint32_t from, uint32_t to) {
  // Two colours meeting on a soft diagonal, with gentle bands, so the band under a community's icon reads as a picture.
  return rgbPng(width, height, [&](int x, int y, unsigned char* out) {
    const double t = double(x + 2 * y) / double(std::max(1, width + 2 * height - 3));
    const double band = 0.06 * std::sin(double(x) / double(std::max(1, width)) * 9.0 + double(y) * 0.02);
    const double k = std::clamp(t + band, 0.0, 1.0);
    for (int i = 0; i < 3; ++i) {
      const int a = int((from >> (16 - 8 * i)) & 0xFF), b = int((to >> (16 - 8 * i)) & 0xFF);
      out[i] = (unsigned char)(a + (b - a) * k);
    }
  });
}

QByteArray demoClipMp4() {
  static const QByteArray clip = [] {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("clip.mp4"));
    QProcess gst;
    gst.start(QStringLiteral("gst-launch-1.0"),
              {"-q", "videotestsrc", "num-buffers=48", "!", "video/x-raw,width=320,height=240,framerate=24/1", "!",
               "x264enc", "!", "mp4mux", "!", "filesink", "location=" + path});
    if (!gst.waitForFinished(20000) || gst.exitCode() != 0) return QByteArray();
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }();
  return clip;
}

bool writeDemoPictures(const QString& dir) {
  struct Picture {
    const char* path;
    int width, height;
    uint32_t from, to;
  };
  static constexpr Picture kPictures[] = {
      {"sunrise.png", 640, 480, 0xFF9A44, 0xFC6076},   {"lagoon.png", 480, 640, 0x13547A, 0x80D0C7},
      {"meadow.png", 640, 640, 0x56AB2F, 0xA8E063},    {"dusk.png", 800, 450, 0x2C3E50, 0xFD746C},
      {"Trips/harbour.png", 640, 480, 0x1E3C72, 0x2A5298}, {"Trips/dunes.png", 480, 640, 0xF7971E, 0xFFD200},
  };
  // Newest first in the library: the first picture is the newest, each next one a minute older.
  const QDateTime now = QDateTime::currentDateTimeUtc();
  int age = 1;
  auto write = [&](const QString& name, const QByteArray& bytes) {
    const QString path = QDir(dir).filePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.flush()) return false;
    // Set once the bytes are out: a later write would move the time again.
    return f.setFileTime(now.addSecs(-60 * age++), QFileDevice::FileModificationTime);
  };
  for (const Picture& p : kPictures)
    if (!write(QString::fromLatin1(p.path), demoBannerPng(p.width, p.height, p.from, p.to))) return false;
  // The clip needs the media tools; the pictures alone still make a library.
  const QByteArray clip = demoClipMp4();
  return clip.isEmpty() || write(QStringLiteral("clip.mp4"), clip);
}

}  // namespace korvella::fake
