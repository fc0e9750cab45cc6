// Exporting a 4000 by 3000 photo (decode, crop to a square, shrink to 400, encode) beside the bare baseline of
// decoding and re-encoding the same JPEG with QImage.
#include <QtCore/QBuffer>
#include <QtGui/QImage>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>

#include <benchmark/benchmark.h>

#include "app/utils/permissions/crop_image_bytes.h"

namespace {

// Built on the first call and kept in a static, so both benchmarks read the same bytes.
const QByteArray& photo() {
  static const QByteArray bytes = [] {
    QImage image(4000, 3000, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, 4000, 3000);
    g.setColorAt(0, Qt::darkCyan);
    g.setColorAt(1, Qt::yellow);
    p.fillRect(image.rect(), g);
    // The steps of 97 and 61 wrap at the picture's edges and scatter the blocks: number 50 lands
    // at x 850, y 50. Their hard edges give the JPEG detail that a smooth gradient lacks.
    for (int i = 0; i < 400; ++i) p.fillRect((i * 97) % 4000, (i * 61) % 3000, 90, 40, QColor::fromHsv(i % 360, 200, 200));
    // Painting must be finished before the image is saved.
    p.end();
    QByteArray out;
    QBuffer b(&out);
    b.open(QIODevice::WriteOnly);
    image.save(&b, "JPEG", 90);
    return out;
  }();
  return bytes;
}

void BM_BareDecodeEncode(benchmark::State& state) {
  for (auto _ : state) {
    QImage image = QImage::fromData(photo());
    QByteArray out;
    QBuffer b(&out);
    b.open(QIODevice::WriteOnly);
    image.save(&b, "JPEG", 100);
    benchmark::DoNotOptimize(out.size());
  }
}
BENCHMARK(BM_BareDecodeEncode)->Unit(benchmark::kMillisecond);

void BM_CropExport(benchmark::State& state) {
  korvella::app::permissions::CropJob job;
  job.bytes = photo();
  job.needCrop = true;
  // The middle square at full height: 500 pixels are left off on either side, as 500 + 3000 + 500
  // = 4000.
  job.cropLeft = 500, job.cropTop = 0, job.cropWidth = 3000, job.cropHeight = 3000;
  job.maxWidth = 400, job.maxHeight = 400;
  // The job is filled before the loop, so making the photo is not timed here.
  for (auto _ : state) benchmark::DoNotOptimize(korvella::app::permissions::cropImageBytes(job).size());
}
BENCHMARK(BM_CropExport)->Unit(benchmark::kMillisecond);

}  // namespace
