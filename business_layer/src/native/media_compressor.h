// Image compression of the native library, on its threads. The minimums bound
// how far an image is scaled down; the result is a whole encoded image.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstdint>
#include <optional>

#include <qcoro/qcorotask.h>

namespace korvella::native {

struct CompressOptions {
  std::optional<uint32_t> minWidth;
  std::optional<uint32_t> minHeight;
};

class MediaCompressor {
 public:
  static QCoro::Task<QByteArray> compressImage(QString path, CompressOptions options = {});
  static QCoro::Task<QByteArray> compressImageBytes(QByteArray bytes, CompressOptions options = {});
};

}  // namespace korvella::native
