// "Done" to file for a 2000 x 2000 picture with 50 layers, beside a bare QImage::save of the same pixels; and a
// 1,000-point free-hand stroke drawn live on the canvas's painter, beside a bare QPainterPath stroke.
#include <benchmark/benchmark.h>

#include <QtCore/QBuffer>
#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <cmath>

#include "app/components/image_editor/src/edit_image_controller.h"
#include "app/components/image_editor/src/editor_core.h"

namespace {

using namespace korvella::image_editor;

QImage source() {
  QImage image(2000, 2000, QImage::Format_ARGB32);
  image.fill(QColor(0xFF2A6F97));
  return image;
}

// Cycles through paint mode values 1 to 5, ten layers each. The layers move down and to the right,
// and the last one runs from (980, 1470) to (2060, 1795), a little past the right edge.
EditorState fiftyLayers() {
  EditorState state;
  for (int i = 0; i < 50; ++i) {
    Layer l;
    l.id = i + 1;
    l.mode = PaintMode(1 + i % 5);
    l.color = QColor::fromRgba(kInitialColor);
    l.points = {QPointF(20 * i, 30 * i), QPointF(40 * i + 100, 35 * i + 80)};
    state.layers.push_back(l);
  }
  return state;
}

QVector<QPointF> strokePoints() {
  QVector<QPointF> points;
  // About four waves, with x from 0 to 1798 and y between 500 and 1300, so the stroke stays inside
  // the 2000 x 2000 target.
  for (int i = 0; i < 1000; ++i) points << QPointF(i * 1.8, 900 + 400 * std::sin(i / 40.0));
  return points;
}

void BM_DoneToFile(benchmark::State& state) {
  const QImage image = source();
  const EditorState layers = fiftyLayers();
  qint64 n = 0;
  for (auto _ : state) {
    // Times rendering, encoding and writing together. The counter takes the place of the clock in
    // the file name, because writeEditedImage() refuses a name that already exists.
    const std::optional<QString> file = writeEditedImage(encodePng(renderImage(image, layers)), ++n);
    benchmark::DoNotOptimize(file);
    if (file) QFile::remove(*file);
  }
}
BENCHMARK(BM_DoneToFile)->Unit(benchmark::kMillisecond);

void BM_BareSave(benchmark::State& state) {
  // Rendered once outside the loop, so the rounds measure encoding, writing and removing without
  // the drawing.
  const QImage rendered = renderImage(source(), fiftyLayers());
  const QString file = privateTempFolder() + QStringLiteral("/bare.png");
  for (auto _ : state) {
    benchmark::DoNotOptimize(rendered.save(file, "PNG"));
    QFile::remove(file);
  }
}
BENCHMARK(BM_BareSave)->Unit(benchmark::kMillisecond);

void BM_LiveStroke(benchmark::State& state) {
  const QImage image = source();
  const QVector<QPointF> points = strokePoints();
  // Never cleared between rounds: the strokes pile up on the same pixels, and no fill is added to
  // the measured time.
  QImage target(image.size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    Layer l;
    l.color = QColor::fromRgba(kInitialColor);
    l.points = points;
    QPainter p(&target);
    drawLayers(p, image, {l});
  }
}
BENCHMARK(BM_LiveStroke)->Unit(benchmark::kMillisecond);

void BM_BarePathStroke(benchmark::State& state) {
  const QVector<QPointF> points = strokePoints();
  QImage target(2000, 2000, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    QPainterPath path;
    path.moveTo(points.front());
    for (const QPointF& pt : points) path.lineTo(pt);
    QPainter p(&target);
    p.setRenderHint(QPainter::Antialiasing);
    // Has the same points, colour and size of target as the live stroke, so the difference is what
    // drawLayers() adds.
    p.setPen(QPen(QColor::fromRgba(kInitialColor), kDesktopStrokeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
  }
}
BENCHMARK(BM_BarePathStroke)->Unit(benchmark::kMillisecond);

}  // namespace
