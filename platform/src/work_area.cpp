/*
 * Computes a window position and size that lie inside a given work area.
 */
#include "platform/src/work_area.h"

#include <algorithm>

namespace korvella::platform {

QRect fitIntoWorkArea(const QRect& window, const QRect& workArea) {
  const int width = std::min(window.width(), workArea.width());
  const int height = std::min(window.height(), workArea.height());
  // Exclusive right and bottom edges, as x + width.
  const int left = std::min(std::max(window.x(), workArea.x()), workArea.x() + workArea.width() - width);
  // With a work area at y 30 and height 1000, a window at y 900 and height 400 gets min(900, 630)
  // = 630.
  const int top = std::min(std::max(window.y(), workArea.y()), workArea.y() + workArea.height() - height);
  return QRect(left, top, width, height);
}

}  // namespace korvella::platform
