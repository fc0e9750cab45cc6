#include "data_access_layer/src/json_converter/converters.h"

#include <cstdio>

namespace korvella {

std::string Color::toString() const {
  char buf[24];
  std::snprintf(buf, sizeof buf, "Color(0x%08x)", unsigned(argb));
  return buf;
}

int64_t BigIntConverter::fromJson(const Json& value, std::string_view field) {
  if (!value.is_string()) rj::throwType(field, "decimal string", value);
  return parseInt64Strict(value.get_ref<const std::string&>(), field);
}

std::optional<QDateTime> EpochSecondsDateTimeConverter::fromJson(const Json& value, std::string_view field) {
  if (value.is_null()) return std::nullopt;
  if (!value.is_number_integer()) rj::throwType(field, "integer", value);
  int64_t seconds = value.is_number_unsigned() ? int64_t(value.get<uint64_t>()) : value.get<int64_t>();
  if (seconds == 0) return std::nullopt;
  return QDateTime::fromMSecsSinceEpoch(seconds * 1000);
}

Json EpochSecondsDateTimeConverter::toJson(const std::optional<QDateTime>& value) {
  if (!value) return Json();
  return int64_t(value->toMSecsSinceEpoch() / 1000);
}

QDateTime EpochSecondsStr2DateTimeConverter::fromJson(const Json& value, std::string_view field) {
  if (!value.is_string()) rj::throwType(field, "string", value);
  int64_t seconds = 0;
  try {
    seconds = parseInt64Strict(value.get_ref<const std::string&>(), field);
  } catch (const RecordDecodeError&) {
    seconds = 0;
  }
  return QDateTime::fromMSecsSinceEpoch(seconds * 1000);
}

Json EpochSecondsStr2DateTimeConverter::toJson(const QDateTime& value) {
  return std::to_string(value.toMSecsSinceEpoch() / 1000);
}

Duration DurationSecsConverter::fromJson(const Json& value, std::string_view field) {
  if (!value.is_number_integer()) rj::throwType(field, "integer", value);
  int64_t seconds = value.is_number_unsigned() ? int64_t(value.get<uint64_t>()) : value.get<int64_t>();
  return std::chrono::seconds(seconds);
}

std::optional<std::string> EmptyStringAsNullConverter::fromJson(const Json& value, std::string_view field) {
  if (value.is_null()) return std::nullopt;
  if (!value.is_string()) rj::throwType(field, "string", value);
  const auto& s = value.get_ref<const std::string&>();
  if (s.empty()) return std::nullopt;
  return s;
}

}  // namespace korvella
