// The shared JSON converters of the records: each turns one JSON value into
// a field value and back. Stateless; failures throw RecordDecodeError.
#pragma once

#include <chrono>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include <QtCore/QDateTime>

#include "data_access_layer/src/models/record_support.h"

namespace korvella {

// An opaque 24-bit colour held as ARGB (alpha always 0xFF when read from JSON).
struct Color {
  uint32_t argb = 0xFF000000u;
  static Color fromRgb(int r, int g, int b) {
    return Color{0xFF000000u | (uint32_t(r & 0xFF) << 16) | (uint32_t(g & 0xFF) << 8) | uint32_t(b & 0xFF)};
  }
  int red() const { return int((argb >> 16) & 0xFF); }
  int green() const { return int((argb >> 8) & 0xFF); }
  int blue() const { return int(argb & 0xFF); }
  int alpha() const { return int(argb >> 24); }
  bool operator==(const Color&) const = default;
  size_t hash() const { return std::hash<uint32_t>{}(argb); }
  std::string toString() const;
};

// Durations are kept at microsecond resolution.
using Duration = std::chrono::microseconds;

// Epoch seconds that the service sends are bounded to what fits in 64-bit microseconds (about 292,000 years
// either side of 1970), so that every later step to milliseconds or microseconds stays in range.
inline constexpr int64_t kMaxEpochSeconds = std::numeric_limits<int64_t>::max() / 1'000'000;
// Epoch seconds -> milliseconds; a value out of range is a RecordDecodeError naming `field`.
int64_t epochSecondsToMSecs(int64_t seconds, std::string_view field);
// Whole seconds -> duration; a value out of range is a RecordDecodeError naming `field`.
Duration secondsToDuration(int64_t seconds, std::string_view field);

// Decimal string <-> 64-bit integer (never through double).
struct BigIntConverter {
  static int64_t fromJson(const Json& value, std::string_view field);
  static Json toJson(int64_t value) { return std::to_string(value); }
};

// 24-bit RGB integer <-> colour. `value` is the integer the record's reader took.
struct ColorConverter {
  static Color fromJson(int64_t value) { return Color{0xFF000000u | (uint32_t(value) & 0xFFFFFFu)}; }
  static Json toJson(const Color& c) { return int64_t(c.argb & 0xFFFFFFu); }
};

// Epoch seconds (JSON integer) or null <-> local date-time or null; 0 reads as null.
struct EpochSecondsDateTimeConverter {
  static std::optional<QDateTime> fromJson(const Json& value, std::string_view field);
  static Json toJson(const std::optional<QDateTime>& value);
};

// Epoch seconds as a decimal string <-> date-time; an unparsable or out-of-range string gives the epoch.
struct EpochSecondsStr2DateTimeConverter {
  static QDateTime fromJson(const Json& value, std::string_view field);
  static Json toJson(const QDateTime& value);
};

// Whole seconds (JSON integer) <-> duration.
struct DurationSecsConverter {
  static Duration fromJson(const Json& value, std::string_view field);
  static Json toJson(Duration value) {
    return int64_t(std::chrono::duration_cast<std::chrono::seconds>(value).count());
  }
};

// "" reads as null; other strings and null pass unchanged.
struct EmptyStringAsNullConverter {
  static std::optional<std::string> fromJson(const Json& value, std::string_view field);
  static Json toJson(const std::optional<std::string>& value) { return value ? Json(*value) : Json(); }
};

// Nullable wrappers for converters without their own null handling.
template <class Conv>
auto nullableFromJson(const Json* value, std::string_view field)
    -> std::optional<decltype(Conv::fromJson(*value, field))> {
  if (!value || value->is_null()) return std::nullopt;
  return Conv::fromJson(*value, field);
}
template <class Conv, class T>
void putNullable(Json& out, std::string_view key, const std::optional<T>& value) {
  if (value) out[std::string(key)] = Conv::toJson(*value);
}

}  // namespace korvella
