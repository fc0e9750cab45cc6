// Where the main window may lie: rectangles in logical or physical pixels, the connected displays, and the
// rules that put a remembered rectangle back onto a display that exists now at a usable size.
#pragma once

#include <QtCore/QString>

#include <optional>
#include <vector>

namespace korvella::app::utils {

// left, top, right, bottom; which pixel kind it holds is the caller's.
struct WindowRect {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;

  static WindowRect fromSize(double left, double top, double width, double height) {
    return {left, top, left + width, top + height};
  }
  double width() const { return right - left; }
  double height() const { return bottom - top; }
  WindowRect scaled(double factor) const {
    return fromSize(left * factor, top * factor, width() * factor, height() * factor);
  }
  bool operator==(const WindowRect&) const = default;
};

// One connected display: its visible area in logical pixels and its scale factor.
struct DisplayInfo {
  QString id;
  WindowRect logicalBounds;
  double scaleFactor = 1;

  WindowRect physicalBounds() const { return logicalBounds.scaled(scaleFactor); }
};

struct DisplayList {
  std::vector<DisplayInfo> displays;  // in the order the screen facility lists them
  std::optional<DisplayInfo> primary;
};

inline constexpr double kMinimumWindowWidth = 910;
inline constexpr double kMinimumWindowHeight = 600;

namespace placement {

// Left and top kept; the size at least 910 by 600.
WindowRect applyMinimumWindowSize(const WindowRect& rect);
WindowRect logicalRectFromPhysical(const WindowRect& rect, double ratio);
WindowRect physicalRectFromLogical(const WindowRect& rect, double ratio);

// The first display with the strictly largest overlap above zero, on physical or on logical bounds.
std::optional<DisplayInfo> bestDisplayForPhysicalBounds(const WindowRect& rect, const DisplayList& displays);
std::optional<DisplayInfo> bestDisplayForLegacyLogicalBounds(const WindowRect& rect, const DisplayList& displays);

// Inside the display's physical area, at least the scaled minimum size, or exactly the display when it is
// smaller than that.
WindowRect clampRectToDisplayBounds(const WindowRect& rect, const DisplayInfo& display);

// Onto the display it overlaps most, else the primary one; unchanged without any display information.
WindowRect normalizedPhysicalBoundsFor(const WindowRect& rect, const DisplayList& displays);

// A legacy logical rectangle scaled by its display's factor (the window's ratio when it lies on none), then
// normalised.
WindowRect migrateLegacyLogicalBoundsToPhysical(const WindowRect& logical, double ratio, const DisplayList& displays);

// The stored physical form first, else the legacy logical form; absent when neither is stored.
std::optional<WindowRect> resolveStartupPhysicalBounds(const std::optional<WindowRect>& storedPhysical,
                                                       const std::optional<WindowRect>& storedLogical, double ratio,
                                                       const DisplayList& displays);

// {"left", "top", "width", "height"} as doubles, and back; anything else (not JSON, not an object, a member
// missing or not a number) is absent.
QString boundsText(const WindowRect& rect);
std::optional<WindowRect> boundsFromText(const QString& text);

}  // namespace placement
}  // namespace korvella::app::utils
