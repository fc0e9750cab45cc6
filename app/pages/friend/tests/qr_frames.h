// Camera-sized frames holding a QR code, drawn from the code generator's modules, for the scanner's tests and
// benchmark.
#pragma once

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include "kvl_design/src/components/qr/qr_image.h"

namespace korvella::app::friends::testing {

// A 1280 by 720 grey frame with the code of `text` in its middle; no code when `text` is empty.
inline QImage frameWith(const QString& text) {
  QImage frame(1280, 720, QImage::Format_RGB32);
  frame.fill(QColor(200, 200, 200));
  if (text.isEmpty()) return frame;
  const auto matrix = design::encodeQr(text, 3);
  const int module = 8, side = (matrix->size + 8) * module;
  QPainter p(&frame);
  const QPoint origin((frame.width() - side) / 2, (frame.height() - side) / 2);
  p.fillRect(QRect(origin, QSize(side, side)), Qt::white);
  for (int y = 0; y < matrix->size; ++y)
    for (int x = 0; x < matrix->size; ++x)
      if (matrix->at(x, y))
        p.fillRect(origin.x() + (x + 4) * module, origin.y() + (y + 4) * module, module, module, Qt::black);
  return frame;
}

}  // namespace korvella::app::friends::testing
