// Fitting a window rectangle into a monitor's work area.
#pragma once

#include <QtCore/QRect>

namespace korvella::platform {

// Shrinks the window to the work area where it is larger, then moves it fully inside: width = min(w, work width),
// left = min(max(left, work left), work left + work width - width); the same for height and top.
QRect fitIntoWorkArea(const QRect& window, const QRect& workArea);

}  // namespace korvella::platform
