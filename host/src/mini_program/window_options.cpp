/*
 * Turns the loosely typed "openWindow" arguments into MiniProgramWindowOptions, or into the
 * message for the first check that fails. readWindowOptions first asks whether the required
 * entries are present, then whether frame and minSize are maps, then whether their numbers fit 32
 * bits. The entry helpers return an empty optional both for a missing entry and for one of the
 * wrong type, so the two cases get the same answer.
 */
#include "host/src/mini_program/window_options.h"

#include <cmath>
#include <limits>

namespace korvella::host::mini_program {

namespace window_options_detail {

// Accepts each numeric form a channel value can hold here, so 10 and 10.0 read the same; a string
// or a bool gives nothing. The caller checks beforehand that `map` really holds a map.
std::optional<double> numberEntry(const engine::ChannelValue& map, const char* key) {
  const engine::ChannelValue& value = map[QString::fromLatin1(key)];
  if (const auto* d = value.get<double>()) return *d;
  if (const auto* i = value.get<int32_t>()) return double(*i);
  if (const auto* l = value.get<int64_t>()) return double(*l);
  return std::nullopt;
}

// Nearest integer, halves away from zero; empty when the result is not a 32-bit integer.
std::optional<int32_t> roundToInt32(double value) {
  // NaN compares false with both limits below and would reach the cast, which is undefined for it.
  if (!std::isfinite(value)) return std::nullopt;
  const double rounded = std::round(value);
  // Tested after rounding: 2147483647.4 becomes 2147483647 and is kept, 2147483647.5 becomes
  // 2147483648 and is refused. Converting an out-of-range double would be undefined.
  if (rounded < double(std::numeric_limits<int32_t>::min()) || rounded > double(std::numeric_limits<int32_t>::max()))
    return std::nullopt;
  return int32_t(rounded);
}

}  // namespace window_options_detail

using namespace window_options_detail;

std::optional<QString> stringEntry(const engine::ChannelMap& map, const char* key) {
  const auto it = map.find(QString::fromLatin1(key));
  if (it == map.end() || !it->second.is<QString>()) return std::nullopt;
  return it->second.as<QString>();
}

WindowOptionsReading readWindowOptions(const engine::ChannelMap& arguments) {
  WindowOptionsReading reading;
  const auto windowId = stringEntry(arguments, "windowId");
  const auto url = stringEntry(arguments, "url");
  const auto coreSource = stringEntry(arguments, "coreSource");
  const auto hostChromeSource = stringEntry(arguments, "hostChromeSource");
  const auto frameEntry = arguments.find(QStringLiteral("frame"));
  const auto minSizeEntry = arguments.find(QStringLiteral("minSize"));
  // Only presence and string type count here; an empty string passes.
  if (!windowId || !url || !coreSource || !hostChromeSource || frameEntry == arguments.end() ||
      minSizeEntry == arguments.end()) {
    reading.error = QStringLiteral("Invalid mini-program window options.");
    return reading;
  }
  reading.entriesPresent = true;
  MiniProgramWindowOptions& options = reading.options;
  options.windowId = windowId->toUtf8();

  const engine::ChannelValue& frame = frameEntry->second;
  const engine::ChannelValue& minSize = minSizeEntry->second;
  if (!frame.is<engine::ChannelMap>() || !minSize.is<engine::ChannelMap>()) {
    reading.error = QStringLiteral("Invalid frame or minSize.");
    return reading;
  }
  const auto x = numberEntry(frame, "x");
  const auto y = numberEntry(frame, "y");
  const auto width = numberEntry(frame, "width");
  const auto height = numberEntry(frame, "height");
  const auto minWidth = numberEntry(minSize, "width");
  const auto minHeight = numberEntry(minSize, "height");
  std::optional<int32_t> left, top, right, bottom, roundedMinWidth, roundedMinHeight;
  // The edges are rounded, not the size, so frames that share an edge still meet after rounding.
  // With x 10.4 and width 100.4 the right edge is 110.8, giving 10 to 111: 101 pixels, where the
  // width rounded alone would be 100.
  if (x && y && width && height && minWidth && minHeight) {
    left = roundToInt32(*x);
    top = roundToInt32(*y);
    right = roundToInt32(*x + *width);
    bottom = roundToInt32(*y + *height);
    roundedMinWidth = roundToInt32(*minWidth);
    roundedMinHeight = roundToInt32(*minHeight);
  }
  if (!left || !top || !right || !bottom || !roundedMinWidth || !roundedMinHeight) {
    reading.error = QStringLiteral("Invalid frame values.");
    return reading;
  }

  options.url = *url;
  // "title" and "userDataFolder" are optional: when missing or not a string, they keep the
  // defaults of the struct without an error.
  if (const auto title = stringEntry(arguments, "title")) options.title = *title;
  options.coreSource = *coreSource;
  options.hostChromeSource = *hostChromeSource;
  if (const auto folder = stringEntry(arguments, "userDataFolder")) options.userDataFolder = *folder;
  options.frame = {*left, *top, *right, *bottom};
  options.minWidth = *roundedMinWidth;
  options.minHeight = *roundedMinHeight;
  const auto transparent = arguments.find(QStringLiteral("transparentBackground"));
  // Only an explicit false turns transparency off; a missing entry or one of another type, such as
  // the number 0, leaves it on.
  options.transparentBackground =
      transparent == arguments.end() || !transparent->second.is<bool>() || transparent->second.as<bool>();
  return reading;
}

}  // namespace korvella::host::mini_program
