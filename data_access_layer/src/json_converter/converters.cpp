/*
 * Turns JSON values into times, durations, integers and strings, and writes times back as whole
 * seconds. A converter checks the JSON type first and the value second, and second counts pass a
 * range check before they are multiplied, so the product stays within 64 bits. Failures throw with
 * the field's name, except that EpochSecondsStr2DateTimeConverter falls back to the epoch for bad
 * text.
 */
#include "data_access_layer/src/json_converter/converters.h"

#include <cstdio>

namespace korvella {

std::string Color::toString() const {
  // The text takes 17 characters plus the terminator, as in Color(0xff00ff00).
  char buf[24];
  std::snprintf(buf, sizeof buf, "Color(0x%08x)", unsigned(argb));
  return buf;
}

namespace {
[[noreturn]] void throwOutOfRange(std::string_view field, int64_t seconds) {
  throw RecordDecodeError(DecodeErrorKind::Format, std::string(field),
                          std::to_string(seconds) + " seconds is out of the supported time range");
}
bool secondsInRange(int64_t seconds) { return seconds >= -kMaxEpochSeconds && seconds <= kMaxEpochSeconds; }

// An unsigned value above the signed range is out of range too, not a wrapped negative.
int64_t integerSeconds(const Json& value, std::string_view field) {
  // Without this branch 18446744073709551615 would wrap to -1 and pass the range check as one
  // second before 1970.
  if (value.is_number_unsigned()) {
    const uint64_t u = value.get<uint64_t>();
    if (u > uint64_t(kMaxEpochSeconds))
      throw RecordDecodeError(DecodeErrorKind::Format, std::string(field),
                              std::to_string(u) + " seconds is out of the supported time range");
    return int64_t(u);
  }
  // A signed value is returned unchecked; the callers pass it on to epochSecondsToMSecs or
  // secondsToDuration, which apply the range in both directions.
  return value.get<int64_t>();
}
}  // namespace

int64_t epochSecondsToMSecs(int64_t seconds, std::string_view field) {
  if (!secondsInRange(seconds)) throwOutOfRange(field, seconds);
  // At the limit, 9223372036854 seconds gives 9223372036854000 ms, well inside 64 bits.
  return seconds * 1000;
}

Duration secondsToDuration(int64_t seconds, std::string_view field) {
  if (!secondsInRange(seconds)) throwOutOfRange(field, seconds);
  return std::chrono::seconds(seconds);
}

int64_t BigIntConverter::fromJson(const Json& value, std::string_view field) {
  if (!value.is_string()) rj::throwType(field, "decimal string", value);
  return parseInt64Strict(value.get_ref<const std::string&>(), field);
}

std::optional<QDateTime> EpochSecondsDateTimeConverter::fromJson(const Json& value, std::string_view field) {
  if (value.is_null()) return std::nullopt;
  if (!value.is_number_integer()) rj::throwType(field, "integer", value);
  const int64_t seconds = integerSeconds(value, field);
  if (seconds == 0) return std::nullopt;
  return QDateTime::fromMSecsSinceEpoch(epochSecondsToMSecs(seconds, field));
}

Json EpochSecondsDateTimeConverter::toJson(const std::optional<QDateTime>& value) {
  if (!value) return Json();
  // Division drops the milliseconds toward zero: 1500 ms gives 1 and -1500 ms gives -1.
  return int64_t(value->toMSecsSinceEpoch() / 1000);
}

QDateTime EpochSecondsStr2DateTimeConverter::fromJson(const Json& value, std::string_view field) {
  if (!value.is_string()) rj::throwType(field, "string", value);
  int64_t seconds = 0;
  // Bad text is forgiven, a wrong JSON type is not: "abc" and "9223372036855" (one past the limit)
  // both end at 0, while a JSON number has already thrown above.
  try {
    seconds = parseInt64Strict(value.get_ref<const std::string&>(), field);
  } catch (const RecordDecodeError&) {
    seconds = 0;
  }
  if (!secondsInRange(seconds)) seconds = 0;
  return QDateTime::fromMSecsSinceEpoch(seconds * 1000);
}

Json EpochSecondsStr2DateTimeConverter::toJson(const QDateTime& value) {
  return std::to_string(value.toMSecsSinceEpoch() / 1000);
}

Duration DurationSecsConverter::fromJson(const Json& value, std::string_view field) {
  if (!value.is_number_integer()) rj::throwType(field, "integer", value);
  return secondsToDuration(integerSeconds(value, field), field);
}

std::optional<std::string> EmptyStringAsNullConverter::fromJson(const Json& value, std::string_view field) {
  if (value.is_null()) return std::nullopt;
  if (!value.is_string()) rj::throwType(field, "string", value);
  const auto& s = value.get_ref<const std::string&>();
  if (s.empty()) return std::nullopt;
  return s;
}

}  // namespace korvella
