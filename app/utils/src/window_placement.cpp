/*
 * Decides where a remembered window goes at start-up and converts its bounds to and from JSON
 * text. Stored physical bounds are preferred; older logical ones are first scaled to physical.
 * Both then take the same path: find the display they overlap most, fall back to the primary one,
 * and clamp size and position to it. All functions work on values passed in and keep no state.
 */
#include "app/utils/src/window_placement.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

namespace korvella::app::utils::placement {

namespace {

double overlapArea(const WindowRect& a, const WindowRect& b) {
  const double w = std::min(a.right, b.right) - std::max(a.left, b.left);
  const double h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
  // Both sides must be tested: for rectangles apart in both directions, -10 times -10 would count
  // as an overlap of 100.
  return w > 0 && h > 0 ? w * h : 0;
}

template <class Bounds>
std::optional<DisplayInfo> largestOverlap(const WindowRect& rect, const DisplayList& list, Bounds bounds) {
  std::optional<DisplayInfo> best;
  double bestArea = 0;
  for (const auto& display : list.displays) {
    const double area = overlapArea(rect, bounds(display));
    // The strict comparison means that touching or distant displays are never chosen, and that the
    // first of two equal overlaps wins.
    if (area > bestArea) {
      bestArea = area;
      best = display;
    }
  }
  return best;
}

// std::clamp requires lo <= hi; a display smaller than the window makes hi fall below lo, and then the
// window starts at the display's edge.
double clampLow(double value, double lo, double hi) { return std::max(lo, std::min(value, hi)); }

}  // namespace

WindowRect applyMinimumWindowSize(const WindowRect& rect) {
  // The left and top edges stay, so a window that is too small grows to the right and downwards.
  return WindowRect::fromSize(rect.left, rect.top, std::max(rect.width(), kMinimumWindowWidth),
                              std::max(rect.height(), kMinimumWindowHeight));
}

WindowRect logicalRectFromPhysical(const WindowRect& rect, double ratio) { return rect.scaled(1 / ratio); }
WindowRect physicalRectFromLogical(const WindowRect& rect, double ratio) { return rect.scaled(ratio); }

std::optional<DisplayInfo> bestDisplayForPhysicalBounds(const WindowRect& rect, const DisplayList& displays) {
  return largestOverlap(rect, displays, [](const DisplayInfo& d) { return d.physicalBounds(); });
}

std::optional<DisplayInfo> bestDisplayForLegacyLogicalBounds(const WindowRect& rect, const DisplayList& displays) {
  return largestOverlap(rect, displays, [](const DisplayInfo& d) { return d.logicalBounds; });
}

WindowRect clampRectToDisplayBounds(const WindowRect& rect, const DisplayInfo& display) {
  const WindowRect area = display.physicalBounds();
  // The minimum is a logical size, so it is scaled to compare with physical bounds.
  const double minWidth = kMinimumWindowWidth * display.scaleFactor;
  const double minHeight = kMinimumWindowHeight * display.scaleFactor;
  // std::clamp needs its lower limit not above the upper one, so a display narrower than the
  // minimum gives its whole width instead.
  const double width = area.width() < minWidth ? area.width() : std::clamp(rect.width(), minWidth, area.width());
  const double height = area.height() < minHeight ? area.height() : std::clamp(rect.height(), minHeight, area.height());
  // The size must be settled first, as it sets the furthest start: on an area from 0 to 1920, a
  // window 800 wide at 1500 moves to 1120.
  const double left = clampLow(rect.left, area.left, area.right - width);
  const double top = clampLow(rect.top, area.top, area.bottom - height);
  return WindowRect::fromSize(left, top, width, height);
}

WindowRect normalizedPhysicalBoundsFor(const WindowRect& rect, const DisplayList& displays) {
  // Bounds that overlap no display, for example after a monitor was unplugged, go to the primary
  // one; with no primary either they are returned unchanged.
  auto display = bestDisplayForPhysicalBounds(rect, displays);
  if (!display) display = displays.primary;
  if (!display) return rect;
  return clampRectToDisplayBounds(rect, *display);
}

WindowRect migrateLegacyLogicalBoundsToPhysical(const WindowRect& logical, double ratio, const DisplayList& displays) {
  // The display is looked up in logical units because its scale factor is needed for the
  // conversion; the passed ratio serves only when nothing overlaps. The scaled result is then
  // matched again, this time against physical bounds.
  const auto display = bestDisplayForLegacyLogicalBounds(logical, displays);
  return normalizedPhysicalBoundsFor(logical.scaled(display ? display->scaleFactor : ratio), displays);
}

std::optional<WindowRect> resolveStartupPhysicalBounds(const std::optional<WindowRect>& storedPhysical,
                                                       const std::optional<WindowRect>& storedLogical, double ratio,
                                                       const DisplayList& displays) {
  // Physical bounds win even when logical ones are stored too. An empty answer means that neither
  // was stored.
  if (storedPhysical) return normalizedPhysicalBoundsFor(*storedPhysical, displays);
  if (storedLogical)
    return migrateLegacyLogicalBoundsToPhysical(applyMinimumWindowSize(*storedLogical), ratio, displays);
  return std::nullopt;
}

QString boundsText(const WindowRect& rect) {
  // The ordered type keeps the keys in the order given here. A number that is not finite is
  // written as null, which boundsFromText refuses.
  const nlohmann::ordered_json json = {
      {"left", rect.left}, {"top", rect.top}, {"width", rect.width()}, {"height", rect.height()}};
  return QString::fromStdString(json.dump());
}

std::optional<WindowRect> boundsFromText(const QString& text) {
  const std::string utf8 = text.toStdString();
  // With the last argument false, malformed text gives a discarded value instead of an exception.
  const auto json = nlohmann::json::parse(utf8, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return std::nullopt;
  double values[4];
  const char* names[4] = {"left", "top", "width", "height"};
  for (int i = 0; i < 4; ++i) {
    const auto it = json.find(names[i]);
    // One missing or non-numeric field rejects the whole text, so no partly filled rectangle comes
    // out. Whole numbers are accepted and converted to double.
    if (it == json.end() || !it->is_number()) return std::nullopt;
    values[i] = it->get<double>();
    if (!std::isfinite(values[i])) return std::nullopt;
  }
  return WindowRect::fromSize(values[0], values[1], values[2], values[3]);
}

}  // namespace korvella::app::utils::placement
