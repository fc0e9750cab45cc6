// The cropper's pixel work: decode, orient, rotate, cut out, shrink within limits and encode as JPEG. Runs on
// a worker thread and touches nothing but its job.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QSize>
#include <QtGui/QImage>

#include <optional>
#include <stdexcept>

#include <qcoro/qcorotask.h>

namespace korvella::app::permissions {

// What the worker gets, by copy. The rectangle is in pixels of the oriented and rotated image.
struct CropJob {
  QByteArray bytes;
  double cropLeft = 0, cropTop = 0, cropWidth = 0, cropHeight = 0;
  bool needCrop = false;
  bool flipY = false;
  int rotateDegrees = 0;
  std::optional<int> maxWidth, maxHeight;
};

class CropFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The rectangle a crop really cuts from an image of `size`: floored origin and ceiled extent, kept inside.
QRect clampCropRect(double left, double top, double width, double height, QSize size);
// The size within the limits, never larger than `size`; `size` itself when no limit applies.
QSize limitedSize(QSize size, std::optional<int> maxWidth, std::optional<int> maxHeight);
// Area-averaging reduction of `area` (the whole image when null): every output pixel is the mean of the
// source pixels it covers.
QImage boxDownscale(const QImage& source, QSize target, QRect area = {});

// The JPEG bytes (quality 100) of the first frame; CropFailure "Failed to decode image." for bytes that are
// not an image.
QByteArray cropImageBytes(const CropJob& job);
// The same on a pool thread.
QCoro::Task<QByteArray> cropImageBytesInBackground(CropJob job);

}  // namespace korvella::app::permissions
