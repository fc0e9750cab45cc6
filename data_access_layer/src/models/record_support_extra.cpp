/*
 * Reads and writes timestamps, durations and 64-bit permission sets in record JSON, and renders
 * times as log text. The optional readers share one path: a missing key or a null ends in nullopt,
 * and any other value must convert or the reader throws. The writers add no key for an empty
 * optional, so null never reaches the output.
 */
#include "data_access_layer/src/models/record_support_extra.h"

namespace korvella {

std::string timeText(const std::optional<QDateTime>& v) {
  return v ? v->toString(Qt::ISODateWithMs).toStdString() : "null";
}
std::string timeText(const std::optional<Duration>& v) { return v ? std::to_string(v->count()) + "us" : "null"; }

}  // namespace korvella

namespace korvella::rj {

std::optional<QDateTime> optEpochSeconds(const Json& obj, std::string_view key) {
  const Json* v = find(obj, key);
  if (!v) return std::nullopt;
  return EpochSecondsDateTimeConverter::fromJson(*v, key);
}

std::optional<QDateTime> optEpochSecondsTruncated(const Json& obj, std::string_view key) {
  auto seconds = optInt(obj, key);
  // Tested after truncation, so 0.7 becomes 0 and counts as no time, while 1.9 gives second 1.
  if (!seconds || *seconds == 0) return std::nullopt;
  return QDateTime::fromMSecsSinceEpoch(epochSecondsToMSecs(*seconds, key));
}

void putEpochSeconds(Json& out, std::string_view key, const std::optional<QDateTime>& value) {
  if (value) out[std::string(key)] = EpochSecondsDateTimeConverter::toJson(value);
}

std::optional<Duration> optDurationSecs(const Json& obj, std::string_view key) {
  const Json* v = find(obj, key);
  if (!v) return std::nullopt;
  return DurationSecsConverter::fromJson(*v, key);
}

void putDurationSecs(Json& out, std::string_view key, const std::optional<Duration>& value) {
  if (value) out[std::string(key)] = DurationSecsConverter::toJson(*value);
}

std::optional<uint64_t> optBits(const Json& obj, std::string_view key) {
  const Json* v = find(obj, key);
  if (!v) return std::nullopt;
  if (!v->is_string()) throwType(key, "string", *v);
  return parseUInt64Strict(v->get_ref<const std::string&>(), key);
}

uint64_t requireBits(const Json& obj, std::string_view key) {
  const Json* v = find(obj, key);
  if (!v) throwType(key, "string", Json());
  // The check above rules out nullopt: optBits now either returns a value or throws, so the
  // dereference is valid.
  return *optBits(obj, key);
}

std::vector<std::string> stringListValue(const Json& value, std::string_view path) {
  if (!value.is_array()) throwType(path, "array", value);
  std::vector<std::string> out;
  out.reserve(value.size());
  for (size_t i = 0; i < value.size(); ++i) {
    const Json& el = value[i];
    // The index goes into the error name, so a number at position 2 of "tags" is reported as
    // "tags[2]".
    if (!el.is_string()) throwType(std::string(path) + "[" + std::to_string(i) + "]", "string", el);
    out.push_back(el.get<std::string>());
  }
  return out;
}

}  // namespace korvella::rj
