/*
 * Encodes text with libqrencode and paints the resulting modules in a chosen shape and colour.
 * setData() encodes at once and stores the matrix, and paint() only reads it, so repainting does
 * not encode again. Data modules are drawn one by one, while the three finder patterns are left
 * out of that loop and drawn whole by drawFinder().
 */
#include "kvl_design/src/components/qr/qr_image.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <qrencode.h>

#include <memory>

namespace korvella::design {

int qrencodeLevel(int errorLevel) {
  switch (errorLevel) {
    case 1: return QR_ECLEVEL_L;
    case 0: return QR_ECLEVEL_M;
    case 2: return QR_ECLEVEL_H;
    default: return QR_ECLEVEL_Q;
  }
}

std::optional<QrMatrix> encodeQr(const QString& data, int errorLevel) {
  if (data.isEmpty()) return std::nullopt;
  const QByteArray bytes = data.toUtf8();
  // The library allocates the code, so its own QRcode_free has to release it on every way out.
  std::unique_ptr<QRcode, void (*)(QRcode*)> code(
      QRcode_encodeData(int(bytes.size()), reinterpret_cast<const unsigned char*>(bytes.constData()), 0,
                        QRecLevel(qrencodeLevel(errorLevel))),
      QRcode_free);
  if (!code) return std::nullopt;
  QrMatrix m;
  m.size = code->width;
  m.dark.resize(size_t(m.size) * size_t(m.size));
  // Each byte describes one module, row by row; only its lowest bit says whether it is dark.
  for (size_t i = 0; i < m.dark.size(); ++i) m.dark[i] = (code->data[i] & 1) != 0;
  return m;
}

bool inFinder(int size, int x, int y) {
  // In a code of 21 modules, right and bottom start at 14. The bottom right corner has no finder,
  // so (20, 20) is outside while (20, 6) is inside.
  const bool left = x < 7, top = y < 7, right = x >= size - 7, bottom = y >= size - 7;
  return (left && top) || (right && top) || (left && bottom);
}

QrModules::QrModules(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
  connect(this, &QrModules::inputsChanged, this, [this] { update(); });
}

void QrModules::setData(const QString& data) {
  if (data == data_) return;
  data_ = data;
  // The matrix must be new before the signal, since `valid` and `moduleCount` are read from it by
  // those who listen.
  encode();
  emit inputsChanged();
}

void QrModules::encode() { matrix_ = encodeQr(data_, errorLevel_); }

namespace {
// One finder pattern: the 7-module ring, the light ring and the 3-module eye.
void drawFinder(QPainter* p, QPointF origin, qreal unit, bool circle, const QColor& color) {
  QPainterPath path;
  // With this rule the inner shape, 5 modules wide, cuts a hole in the outer 7, leaving a ring one
  // module thick.
  path.setFillRule(Qt::OddEvenFill);
  const QRectF outer(origin, QSizeF(7 * unit, 7 * unit));
  const QRectF inner = outer.adjusted(unit, unit, -unit, -unit);
  const QRectF eye = outer.adjusted(2 * unit, 2 * unit, -2 * unit, -2 * unit);
  if (circle) {
    path.addEllipse(outer);
    path.addEllipse(inner);
  } else {
    path.addRect(outer);
    path.addRect(inner);
  }
  p->fillPath(path, color);
  QPainterPath dot;
  if (circle) dot.addEllipse(eye);
  else dot.addRect(eye);
  p->fillPath(dot, color);
}
}  // namespace

void QrModules::paint(QPainter* p) {
  const QRectF box = boundingRect();
  if (background_.alpha() > 0) p->fillRect(box, background_);
  // Without a matrix only the background is painted.
  if (!matrix_) return;
  // `quietZone` is in item units, not modules. A box of 300 by 200 with a zone of 10 gives a side
  // of 180 starting at (60, 10), centred both ways.
  const qreal side = std::min(box.width(), box.height()) - 2 * quietZone_;
  if (side <= 0) return;
  const int n = matrix_->size;
  const qreal unit = side / n;
  const QPointF origin(box.x() + (box.width() - side) / 2, box.y() + (box.height() - side) / 2);
  const bool circles = moduleShape_ == QLatin1String("circle");
  p->setPen(Qt::NoPen);
  p->setBrush(moduleColor_);
  // Squares overlap by a hair so no seams show between neighbours.
  const qreal seam = circles ? 0 : 0.5;
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      if (!matrix_->at(x, y) || inFinder(n, x, y)) continue;
      const QRectF r(origin.x() + x * unit, origin.y() + y * unit, unit + seam, unit + seam);
      // Taking 5% off each edge leaves circles 0.9 of a module wide, so neighbours do not touch.
      if (circles) p->drawEllipse(r.adjusted(unit * 0.05, unit * 0.05, -unit * 0.05, -unit * 0.05));
      else p->drawRect(r);
    }
  }
  const bool finderCircle = finderShape_ == QLatin1String("circle");
  drawFinder(p, origin, unit, finderCircle, finderColor_);
  drawFinder(p, origin + QPointF((n - 7) * unit, 0), unit, finderCircle, finderColor_);
  drawFinder(p, origin + QPointF(0, (n - 7) * unit), unit, finderCircle, finderColor_);
}

}  // namespace korvella::design
