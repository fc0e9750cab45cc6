#include "host/src/mini_program/resize_band.h"

namespace korvella::host::mini_program {

Qt::Edges resizeEdgesAt(QPoint point, QRect window, int band) {
  // Half-open ranges: right and bottom are one past the last pixel.
  const int left = window.x();
  const int top = window.y();
  const int right = window.x() + window.width();
  const int bottom = window.y() + window.height();
  const int x = point.x();
  const int y = point.y();
  Qt::Edges edges;
  if (left <= x && x < left + band) edges |= Qt::LeftEdge;
  if (right - band <= x && x < right) edges |= Qt::RightEdge;
  if (top <= y && y < top + band) edges |= Qt::TopEdge;
  if (bottom - band <= y && y < bottom) edges |= Qt::BottomEdge;
  // A window narrower than two bands: the first matching edge wins, as in the check order top-left first.
  if ((edges & Qt::LeftEdge) && (edges & Qt::RightEdge)) edges &= ~Qt::Edges(Qt::RightEdge);
  if ((edges & Qt::TopEdge) && (edges & Qt::BottomEdge)) edges &= ~Qt::Edges(Qt::BottomEdge);
  return edges;
}

}  // namespace korvella::host::mini_program
