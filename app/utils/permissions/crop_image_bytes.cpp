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

int floorOr(double v, int fallback) { return std::isfinite(v) ? int(std::clamp(std::floor(v), -1e9, 1e9)) : fallback; }
int ceilOr(double v, int fallback) { return std::isfinite(v) ? int(std::clamp(std::ceil(v), -1e9, 1e9)) : fallback; }

// For each output index, the source indices it covers and how much of each.
struct Tap {
  int first = 0;
  std::vector<float> weights;
};
std::vector<Tap> boxTaps(int from, int to) {
  std::vector<Tap> taps(to);
  const double step = double(from) / to;
  for (int i = 0; i < to; ++i) {
    const double begin = i * step, end = std::min(double(from), (i + 1) * step);
    Tap& tap = taps[i];
    tap.first = int(std::floor(begin));
    const int last = std::min(from - 1, int(std::ceil(end)) - 1);
    for (int s = tap.first; s <= last; ++s) {
      const double cover = std::min(end, s + 1.0) - std::max(begin, double(s));
      tap.weights.push_back(float(cover / (end - begin)));
    }
  }
  return taps;
}

}  // namespace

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
  const double ratio = std::min(maxWidth ? double(*maxWidth) / size.width() : inf,
                                maxHeight ? double(*maxHeight) / size.height() : inf);
  if (ratio >= 1) return size;
  return QSize(std::max(1, int(std::lround(size.width() * ratio))), std::max(1, int(std::lround(size.height() * ratio))));
}

QImage boxDownscale(const QImage& source, QSize target) {
  if (source.isNull() || target.isEmpty()) return {};
  if (target == source.size()) return source;
  // Premultiplied, so transparent pixels do not bleed their colour into the mean.
  const QImage src = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const int sw = src.width(), sh = src.height(), tw = target.width(), th = target.height();
  const std::vector<Tap> xs = boxTaps(sw, tw), ys = boxTaps(sh, th);

  // Rows first: sh rows of tw pixels, 4 channels each.
  std::vector<float> rows(size_t(sh) * tw * 4);
  for (int y = 0; y < sh; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(src.constScanLine(y));
    float* out = rows.data() + size_t(y) * tw * 4;
    for (int x = 0; x < tw; ++x) {
      float a = 0, r = 0, g = 0, b = 0;
      const Tap& tap = xs[x];
      for (size_t k = 0; k < tap.weights.size(); ++k) {
        const QRgb p = line[tap.first + int(k)];
        const float w = tap.weights[k];
        a += w * qAlpha(p);
        r += w * qRed(p);
        g += w * qGreen(p);
        b += w * qBlue(p);
      }
      out[x * 4] = a;
      out[x * 4 + 1] = r;
      out[x * 4 + 2] = g;
      out[x * 4 + 3] = b;
    }
  }
  QImage result(tw, th, QImage::Format_ARGB32_Premultiplied);
  std::vector<float> acc(size_t(tw) * 4);
  for (int y = 0; y < th; ++y) {
    std::fill(acc.begin(), acc.end(), 0.f);
    const Tap& tap = ys[y];
    for (size_t k = 0; k < tap.weights.size(); ++k) {
      const float w = tap.weights[k];
      const float* row = rows.data() + size_t(tap.first + int(k)) * tw * 4;
      for (int i = 0; i < tw * 4; ++i) acc[i] += w * row[i];
    }
    auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
    const auto channel = [](float v) { return std::clamp(int(v + 0.5f), 0, 255); };
    for (int x = 0; x < tw; ++x) {
      const int a = channel(acc[x * 4]);
      line[x] = qRgba(std::min(channel(acc[x * 4 + 1]), a), std::min(channel(acc[x * 4 + 2]), a),
                      std::min(channel(acc[x * 4 + 3]), a), a);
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

  const int turn = ((job.rotateDegrees % 360) + 360) % 360;
  if (turn != 0) {
    QTransform rotation;
    rotation.rotate(turn);
    frame = frame.transformed(rotation, turn % 90 == 0 ? Qt::FastTransformation : Qt::SmoothTransformation);
  }
  if (job.flipY) frame = frame.mirrored(true, false);
  if (job.needCrop)
    frame = frame.copy(clampCropRect(job.cropLeft, job.cropTop, job.cropWidth, job.cropHeight, frame.size()));
  const QSize size = limitedSize(frame.size(), job.maxWidth, job.maxHeight);
  if (size != frame.size()) frame = boxDownscale(frame, size);
  if (frame.isNull()) throw CropFailure("Failed to decode image.");

  QByteArray out;
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "jpeg");
  writer.setQuality(100);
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

QCoro::Task<QByteArray> cropImageBytesInBackground(CropJob job) {
  QFuture<detail::CropOutcome> running = QtConcurrent::run(&detail::runCrop, std::move(job));
  detail::CropOutcome outcome = co_await running;
  if (outcome.error) throw CropFailure(*outcome.error);
  co_return outcome.bytes;
}

}  // namespace korvella::app::permissions
