// The QR panel from an issued code to its picture: the modules encoded and painted at the panel's 168 pixels
// (the painted item's own paint, into an image). A frame at 60 Hz is 16.7 ms.
#include <benchmark/benchmark.h>

#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include "app/utils/opening/opening_dialogs.h"

namespace {

const QString kContent = QStringLiteral("https://www.korvella.com/qrlogin?code=qr100000000000000123");

void BM_CodeReceivedToImageDrawn(benchmark::State& state) {
  QImage image(168, 168, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    korvella::opening::QrCodeItem item;
    item.setSize(QSizeF(168, 168));
    item.setMargin(0);
    item.setText(kContent);
    image.fill(Qt::white);
    QPainter painter(&image);
    item.paint(&painter);
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_CodeReceivedToImageDrawn)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
