/*
 * Turns encoded image bytes into a cropped JPEG. The steps run in a fixed order: decode with the
 * stored orientation, rotate, mirror, and only then place the crop rectangle, because its
 * coordinates refer to the turned image; shrinking and encoding come last. The synchronous path
 * reports failure by throwing CropFailure. The background path carries the failure off the worker
 * as text and throws it again in the awaiting coroutine.
 */
#include "app/utils/permissions/crop_image_bytes.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QBuffer>
#include <QtGui/QImageReader>
#include <QtGui/QImageWriter>
#include <QtGui/QTransform>

#include <algorithm>
#include <cmath>
#include <vector>

#include <qcoro/qcorofuture.h>

namespace korvella::app::permissions {

namespace {

// NaN and infinities give the fallback. The clamp comes before the cast because converting a
// double outside the int range is undefined.
int floorOr(double v, int fallback) { return std::isfinite(v) ? int(std::clamp(std::floor(v), -1e9, 1e9)) : fallback; }
int ceilOr(double v, int fallback) { return std::isfinite(v) ? int(std::clamp(std::ceil(v), -1e9, 1e9)) : fallback; }

// For each output index, the source indices it covers and how much of each.
struct Tap {
  // weights[k] belongs to source index first + k.
  int first = 0;
  std::vector<float> weights;
};
// Splits `from` source pixels into `to` equal spans; the weights of a span add up to 1. From 5 to
// 2 the step is 2.5: output 0 covers 0 to 2.5 with weights 0.4, 0.4, 0.2, and output 1 starts at
// index 2 with 0.2, 0.4, 0.4, so the middle pixel is shared.
std::vector<Tap> boxTaps(int from, int to) {
  std::vector<Tap> taps(to);
  const double step = double(from) / to;
  for (int i = 0; i < to; ++i) {
    const double begin = i * step, end = std::min(double(from), (i + 1) * step);
    Tap& tap = taps[i];
    tap.first = int(std::floor(begin));
    // The last index is the pixel the span still reaches into: an end of exactly 2.0 stops at
    // pixel 1, an end of 2.5 includes pixel 2.
    const int last = std::min(from - 1, int(std::ceil(end)) - 1);
    for (int s = tap.first; s <= last; ++s) {
      const double cover = std::min(end, s + 1.0) - std::max(begin, double(s));
      tap.weights.push_back(float(cover / (end - begin)));
    }
  }
  return taps;
}

}  // namespace

// The origin is fixed first and leaves at least one pixel, then the extent is cut to what remains.
// In a 100 wide image, left 90.7 and width 20.2 give x 90 and a width of 21 cut to 10. A
// non-finite extent takes all that remains.
QRect clampCropRect(double left, double top, double width, double height, QSize size) {
  const int x = std::clamp(floorOr(left, 0), 0, std::max(size.width() - 1, 0));
  const int y = std::clamp(floorOr(top, 0), 0, std::max(size.height() - 1, 0));
  const int maxW = std::max(size.width() - x, 1), maxH = std::max(size.height() - y, 1);
  const int w = std::clamp(ceilOr(width, maxW), 1, maxW);
  const int h = std::clamp(ceilOr(height, maxH), 1, maxH);
  return QRect(x, y, w, h);
}

QSize limitedSize(QSize size, std::optional<int> maxWidth, std::optional<int> maxHeight) {
  if (!maxWidth && !maxHeight) return size;
  const double inf = std::numeric_limits<double>::infinity();
  // One ratio for both axes keeps the proportions, and the stricter limit wins: 4000x3000 with
  // limits 1000 and 600 gives min(0.25, 0.2), so 800x600.
  const double ratio = std::min(maxWidth ? double(*maxWidth) / size.width() : inf,
                                maxHeight ? double(*maxHeight) / size.height() : inf);
  if (ratio >= 1) return size;
  // A very thin image would round to zero on its short side, so each side keeps at least 1.
  return QSize(std::max(1, int(std::lround(size.width() * ratio))), std::max(1, int(std::lround(size.height() * ratio))));
}

QImage boxDownscale(const QImage& source, QSize target, QRect area) {
  area = area.isNull() ? source.rect() : area.intersected(source.rect());
  if (source.isNull() || target.isEmpty() || area.isEmpty()) return {};
  if (target == area.size()) return source.copy(area);
  // Premultiplied (opaque RGB32 already is), so transparent pixels do not bleed their colour into the mean.
  // The four bytes of a pixel are averaged alike, whatever their order.
  const QImage src = source.format() == QImage::Format_RGB32 || source.format() == QImage::Format_ARGB32_Premultiplied
                         ? source
                         : source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const int sw = area.width(), tw = target.width(), th = target.height();
  const std::vector<Tap> xs = boxTaps(sw, tw), ys = boxTaps(area.height(), th);
  // A pixel is a 32-bit value with alpha in the top byte, which is the last byte in memory on
  // little-endian machines and the first on big-endian ones.
  const int alpha = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? 3 : 0;
  QImage result(tw, th, src.format());

  // Per output row: the weighted source rows it covers, then across.
  std::vector<float> column(size_t(sw) * 4);
  for (int y = 0; y < th; ++y) {
    float* const acc = column.data();
    std::fill(acc, acc + column.size(), 0.f);
    const Tap& rowTap = ys[y];
    for (size_t k = 0; k < rowTap.weights.size(); ++k) {
      const float w = rowTap.weights[k];
      const uchar* p = src.constScanLine(area.top() + rowTap.first + int(k)) + size_t(area.left()) * 4;
      for (int i = 0, n = sw * 4; i < n; ++i) acc[i] += w * p[i];
    }
    uchar* out = result.scanLine(y);
    for (int x = 0; x < tw; ++x, out += 4) {
      const Tap& tap = xs[x];
      const float* w = tap.weights.data();
      const float* p = acc + size_t(tap.first) * 4;
      float c[4] = {0, 0, 0, 0};
      for (size_t k = 0, n = tap.weights.size(); k < n; ++k, p += 4) {
        c[0] += w[k] * p[0];
        c[1] += w[k] * p[1];
        c[2] += w[k] * p[2];
        c[3] += w[k] * p[3];
      }
      int v[4];
      for (int i = 0; i < 4; ++i) v[i] = std::clamp(int(c[i] + 0.5f), 0, 255);
      // A premultiplied colour byte may not exceed its alpha.
      for (int i = 0; i < 4; ++i) out[i] = uchar(i == alpha ? v[i] : std::min(v[i], v[alpha]));
    }
  }
  return result;
}

QByteArray cropImageBytes(const CropJob& job) {
  QByteArray bytes = job.bytes;
  QBuffer in(&bytes);
  in.open(QIODevice::ReadOnly);
  QImageReader reader(&in);
  reader.setAutoTransform(true);  // the orientation stored in the metadata
  // Only the first frame is encoded, so only it is decoded.
  QImage frame = reader.read();
  if (frame.isNull()) throw CropFailure("Failed to decode image.");

  // Brings negative and large angles into 0 to 359: -90 becomes 270, 450 becomes 90.
  const int turn = ((job.rotateDegrees % 360) + 360) % 360;
  if (turn != 0) {
    QTransform rotation;
    rotation.rotate(turn);
    // Quarter turns only move pixels. Other angles need interpolation and give a larger image that
    // holds the tilted one.
    frame = frame.transformed(rotation, turn % 90 == 0 ? Qt::FastTransformation : Qt::SmoothTransformation);
  }
  // Swaps left and right.
  if (job.flipY) frame = frame.mirrored(true, false);
  const QRect area = job.needCrop
                         ? clampCropRect(job.cropLeft, job.cropTop, job.cropWidth, job.cropHeight, frame.size())
                         : frame.rect();
  const QSize size = limitedSize(area.size(), job.maxWidth, job.maxHeight);
  // The shrink reads the cut-out in place; only an unshrunk cut-out is copied.
  if (size != area.size())
    frame = boxDownscale(frame, size, area);
  else if (area != frame.rect())
    frame = frame.copy(area);
  if (frame.isNull()) throw CropFailure("Failed to decode image.");

  QByteArray out;
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "jpeg");
  writer.setQuality(100);
  // JPEG has no alpha channel.
  if (frame.hasAlphaChannel()) frame = frame.convertToFormat(QImage::Format_RGB32);
  if (!writer.write(frame)) throw CropFailure(writer.errorString().toStdString());
  return out;
}

namespace detail {
// Only QException crosses a QFuture, so a failure comes back as its text.
struct CropOutcome {
  QByteArray bytes;
  std::optional<std::string> error;
};
CropOutcome runCrop(const CropJob& job) {
  try {
    return {cropImageBytes(job), std::nullopt};
  } catch (const std::exception& e) {
    return {{}, std::string(e.what())};
  }
}
}  // namespace detail

// The job is taken by value and moved to the pool, so the caller's own data need not outlive the
// call.
QCoro::Task<QByteArray> cropImageBytesInBackground(CropJob job) {
  QFuture<detail::CropOutcome> running = QtConcurrent::run(&detail::runCrop, std::move(job));
  detail::CropOutcome outcome = co_await running;
  if (outcome.error) throw CropFailure(*outcome.error);
  co_return outcome.bytes;
}

}  // namespace korvella::app::permissions
