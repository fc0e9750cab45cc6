/*
 * Both calls forward to the opened library's API. That API is fetched first, so a call made before
 * NativeLib::init has loaded the library fails with NativeLibStateError when the task is awaited.
 */
#include "business_layer/src/native/media_compressor.h"

#include "business_layer/src/native/native_lib.h"

namespace korvella::native {

QCoro::Task<QByteArray> MediaCompressor::compressImage(QString path, CompressOptions options) {
  auto& api = NativeLib::instance().api();
  co_return co_await api.compressImage(std::move(path), options.minWidth, options.minHeight);
}

QCoro::Task<QByteArray> MediaCompressor::compressImageBytes(QByteArray bytes, CompressOptions options) {
  auto& api = NativeLib::instance().api();
  co_return co_await api.compressImageBytes(std::move(bytes), options.minWidth, options.minHeight);
}

}  // namespace korvella::native
