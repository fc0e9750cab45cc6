// One 1280 by 720 camera frame with a QR code read through the scanner (the hop to the reader's thread, the
// capture handed back to the UI thread, the first code taken), beside a bare ZXing::ReadBarcodes on the same
// picture in grey.
#include <benchmark/benchmark.h>

#include <QtCore/QEventLoop>

#include <ZXing/ReadBarcode.h>

#include "app/pages/friend/qr_code/qr_scan.h"
#include "app/pages/friend/tests/qr_frames.h"

namespace {

using namespace korvella::app::friends;

const QString kText = QStringLiteral("https://invite.korvella.app/k27988224");

class OneFrame : public FrameSource {
 public:
  bool supported() const override { return true; }
  void start() override {}
  void stop() override {}
  void feed(const QImage& image) {
    emit frame([image] { return image; });
  }
};

void BM_ScannerReadsAFrame(benchmark::State& state) {
  const QImage frame = testing::frameWith(kText);
  for (auto _ : state) {
    auto* source = new OneFrame;
    QrScanController scanner{std::unique_ptr<FrameSource>(source)};
    scanner.setResultMode(true);
    QEventLoop loop;
    QString got;
    QObject::connect(&scanner, &QrScanController::resultReady, &loop, [&](const QString& text) {
      got = text;
      loop.quit();
    });
    scanner.start();
    source->feed(frame);
    loop.exec();
    if (got != kText) state.SkipWithError("no code read");
  }
}
BENCHMARK(BM_ScannerReadsAFrame)->Unit(benchmark::kMillisecond);

void BM_BareReadBarcodes(benchmark::State& state) {
  const QImage frame = testing::frameWith(kText);
  for (auto _ : state) {
    const QImage grey = frame.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                                int(grey.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    hints.setTryHarder(true);
    const ZXing::Results results = ZXing::ReadBarcodes(view, hints);
    if (results.empty()) state.SkipWithError("no code read");
    benchmark::DoNotOptimize(results);
  }
}
BENCHMARK(BM_BareReadBarcodes)->Unit(benchmark::kMillisecond);

}  // namespace
