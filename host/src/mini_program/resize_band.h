// Which window edges a press near the border resizes.
#pragma once

#include <QtCore/QPoint>
#include <QtCore/QRect>

namespace korvella::host::mini_program {

// Width of the band, in logical pixels: padded border plus sizing frame of a standard window.
constexpr int kResizeBandWidth = 8;

// The edges `point` lies on within `band` of the window rectangle (both in the same coordinates); none when it is
// in the client area. Corners resize both ways.
Qt::Edges resizeEdgesAt(QPoint point, QRect window, int band = kResizeBandWidth);

}  // namespace korvella::host::mini_program
