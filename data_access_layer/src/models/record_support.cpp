/*
 * Reads typed values out of JSON objects and reports failures as a RecordDecodeError that carries
 * a kind, a field path and a message. Most readers go through rj::find, which treats a missing key
 * and null alike; the opt readers then return empty, the require readers throw, and the Or readers
 * use a fallback. A present value of the wrong type throws in all three families. Outer decoders
 * can extend the path with nestedIn as an error travels up.
 */
#include "data_access_layer/src/models/record_support.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace korvella {

namespace record_support_detail {
const char* kindText(DecodeErrorKind kind) {
  switch (kind) {
    case DecodeErrorKind::Type: return "type error";
    case DecodeErrorKind::Format: return "format error";
    case DecodeErrorKind::Argument: return "argument error";
  }
  return "error";
}
std::string joinWhat(DecodeErrorKind kind, const std::string& field, const std::string& message) {
  return std::string(kindText(kind)) + " in field \"" + field + "\": " + message;
}
}  // namespace record_support_detail

// The base class is built first, so joinWhat reads field and message before they are moved into
// the members.
RecordDecodeError::RecordDecodeError(DecodeErrorKind kind, std::string field, std::string message)
    : std::runtime_error(record_support_detail::joinWhat(kind, field, message)), kind_(kind), field_(std::move(field)),
      message_(std::move(message)) {}

// Puts the outer name in front and keeps kind and message: "media" with "volume" gives
// "media.volume", "tags" with "[2]" gives "tags[2]" without a dot, and an empty field gives the
// outer name alone.
RecordDecodeError RecordDecodeError::nestedIn(std::string_view outer) const {
  std::string path(outer);
  if (!field_.empty()) path += (field_.front() == '[' ? "" : ".") + field_;
  return RecordDecodeError(kind_, std::move(path), message_);
}

// Accepts an optional minus and digits, nothing else: "+5", " 5", "-" and the empty text are
// format errors.
int64_t parseInt64Strict(std::string_view text, std::string_view field) {
  auto fail = [&]() -> int64_t {
    throw RecordDecodeError(DecodeErrorKind::Format, std::string(field),
                            "\"" + std::string(text) + "\" is not a 64-bit decimal integer");
  };
  bool negative = !text.empty() && text.front() == '-';
  std::string_view digits = negative ? text.substr(1) : text;
  // Nineteen digits are at most 9999999999999999999, which fits in uint64_t, so the loop cannot
  // overflow and one range check after it is enough.
  if (digits.empty() || digits.size() > 19) return fail();
  uint64_t value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return fail();
    value = value * 10 + uint64_t(c - '0');
  }
  // The negative side reaches one further: 9223372036854775808 is allowed after a minus but not
  // without one.
  const uint64_t limit = negative ? uint64_t(std::numeric_limits<int64_t>::max()) + 1
                                  : uint64_t(std::numeric_limits<int64_t>::max());
  if (value > limit) return fail();
  // Negating in unsigned arithmetic keeps the lowest value defined, since 2^63 has no positive
  // int64_t form.
  return negative ? int64_t(0 - value) : int64_t(value);
}

uint64_t parseUInt64Strict(std::string_view text, std::string_view field) {
  auto fail = [&]() -> uint64_t {
    throw RecordDecodeError(DecodeErrorKind::Format, std::string(field),
                            "\"" + std::string(text) + "\" is not an unsigned 64-bit decimal integer");
  };
  if (text.empty() || text.size() > 20) return fail();
  uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return fail();
    uint64_t digit = uint64_t(c - '0');
    // Twenty digits can exceed the range, so the check comes before the multiplication. After
    // 1844674407370955161, digit 5 passes and gives the maximum, while digit 6 lowers the bound to
    // 1844674407370955160 and fails.
    if (value > (std::numeric_limits<uint64_t>::max() - digit) / 10) return fail();
    value = value * 10 + digit;
  }
  return value;
}

// Ids are read from decimal strings, and from JSON integers if allowInteger is set. An integer
// above the int64_t maximum is a format error, not a type error.
int64_t idFromJson(const Json& value, std::string_view field, bool allowInteger) {
  if (value.is_string()) return parseInt64Strict(value.get_ref<const std::string&>(), field);
  if (allowInteger && value.is_number_integer()) {
    if (value.is_number_unsigned()) {
      uint64_t u = value.get<uint64_t>();
      if (u > uint64_t(std::numeric_limits<int64_t>::max()))
        throw RecordDecodeError(DecodeErrorKind::Format, std::string(field), "id out of range");
      return int64_t(u);
    }
    return value.get<int64_t>();
  }
  rj::throwType(field, allowInteger ? "decimal string or integer" : "decimal string", value);
}

namespace rj {

// The library names integers and floats both "number", so they are split here first; otherwise a
// strict integer error could read "expected integer, got number" for either.
std::string typeName(const Json& value) {
  if (value.is_number_integer()) return "integer";
  if (value.is_number_float()) return "number";
  return value.type_name();
}

// Callers pass an empty Json for a missing key, so absent and null both read "got nothing".
void throwType(std::string_view field, std::string_view expected, const Json& got) {
  std::string message = "expected " + std::string(expected) + ", got " +
                        (got.is_null() ? std::string("nothing") : typeName(got));
  throw RecordDecodeError(DecodeErrorKind::Type, std::string(field), std::move(message));
}

void expectObject(const Json& value, std::string_view field) {
  if (!value.is_object()) throwType(field, "object", value);
}

// The pointer refers into obj and is valid as long as obj lives unchanged. A non-object throws
// with an empty field name, which nestedIn can later fill with the outer name.
const Json* find(const Json& obj, std::string_view key) {
  if (!obj.is_object()) throwType("", "object", obj);
  // A record is a short vector of entries, most keys asked for absent: a plain scan, lengths compared first.
  for (const auto& [name, value] : obj.get_ref<const Json::object_t&>())
    if (name.size() == key.size() && std::memcmp(name.data(), key.data(), key.size()) == 0)
      return value.is_null() ? nullptr : &value;
  return nullptr;
}

std::optional<std::string> optString(const Json& obj, std::string_view key) {
  const Json* v = find(obj, key);
  if (!v) return std::nullopt;
  if (!v->is_string()) throwType(key, "string", *v);
  return v->get<std::string>();
}

std::string requireString(const Json& obj, std::string_view key) {
  const Json* v = find(obj, key);
  if (!v || !v->is_string()) throwType(key, "string", v ? *v : Json());
  return v->get<std::string>();
}

std::string stringOr(const Json& obj, std::string_view key, std::string fallback) {
  auto v = optString(obj, key);
  return v ? std::move(*v) : std::move(fallback);
}

std::optional<bool> optBool(const Json& obj, std::string_view key) {
  const Json* v = find(obj, key);
  if (!v) return std::nullopt;
  if (!v->is_boolean()) throwType(key, "boolean", *v);
  return v->get<bool>();
}

bool boolOr(const Json& obj, std::string_view key, bool fallback) { return optBool(obj, key).value_or(fallback); }

namespace record_support_detail {
// Cuts toward zero: 7.9 gives 7 and -7.9 gives -7. Strings such as "7" are not converted and
// throw.
int64_t truncatedNumber(const Json& v, std::string_view key) {
  if (v.is_number_unsigned()) {
    uint64_t u = v.get<uint64_t>();
    // Unsigned values are tested before the signed read, as a number above the int64_t maximum
    // would otherwise turn negative.
    if (u > uint64_t(std::numeric_limits<int64_t>::max())) throwType(key, "64-bit integer", v);
    return int64_t(u);
  }
  if (v.is_number_integer()) return v.get<int64_t>();
  if (v.is_number_float()) {
    double d = std::trunc(v.get<double>());
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    if (!std::isfinite(d) || d >= 9223372036854775808.0 || d < -9223372036854775808.0)
      throwType(key, "64-bit integer", v);
    return int64_t(d);
  }
  throwType(key, "number", v);
}
}  // namespace record_support_detail

std::optional<int64_t> optInt(const Json& obj, std::string_view key) {
  const Json* v = find(obj, key);
  if (!v) return std::nullopt;
  return record_support_detail::truncatedNumber(*v, key);
}

int64_t requireInt(const Json& obj, std::string_view key) {
  const Json* v = find(obj, key);
  if (!v) throwType(key, "number", Json());
  return record_support_detail::truncatedNumber(*v, key);
}

int64_t intOr(const Json& obj, std::string_view key, int64_t fallback) { return optInt(obj, key).value_or(fallback); }

// For a number already in hand, such as a list element; key serves the error text alone.
int64_t truncatedInt(const Json& value, std::string_view key) { return record_support_detail::truncatedNumber(value, key); }

std::optional<int64_t> optStrictInt(const Json& obj, std::string_view key) {
  const Json* v = find(obj, key);
  if (!v) return std::nullopt;
  // Decided by how the number is stored: 5 passes, but 5.0 is a float and throws, where optInt
  // would return 5.
  if (!v->is_number_integer()) throwType(key, "integer", *v);
  return record_support_detail::truncatedNumber(*v, key);
}

int64_t requireStrictInt(const Json& obj, std::string_view key) {
  auto v = optStrictInt(obj, key);
  if (!v) throwType(key, "integer", Json());
  return *v;
}

// Integers are accepted too and converted; beyond 2^53 they may lose precision.
std::optional<double> optDouble(const Json& obj, std::string_view key) {
  const Json* v = find(obj, key);
  if (!v) return std::nullopt;
  if (!v->is_number()) throwType(key, "number", *v);
  return v->get<double>();
}

double doubleOr(const Json& obj, std::string_view key, double fallback) {
  return optDouble(obj, key).value_or(fallback);
}

std::optional<int64_t> optId(const Json& obj, std::string_view key) {
  const Json* v = find(obj, key);
  if (!v) return std::nullopt;
  return idFromJson(*v, key);
}

int64_t requireId(const Json& obj, std::string_view key) {
  const Json* v = find(obj, key);
  if (!v) throwType(key, "decimal string", Json());
  return idFromJson(*v, key);
}

std::optional<std::vector<std::string>> optStringList(const Json& obj, std::string_view key) {
  const Json* v = find(obj, key);
  if (!v) return std::nullopt;
  if (!v->is_array()) throwType(key, "array", *v);
  std::vector<std::string> out;
  out.reserve(v->size());
  for (size_t i = 0; i < v->size(); ++i) {
    const Json& el = (*v)[i];
    // One bad element fails the whole list, and the path names it, as in "tags[1]". A null element
    // counts as bad too.
    if (!el.is_string()) throwType(std::string(key) + "[" + std::to_string(i) + "]", "string", el);
    out.push_back(el.get<std::string>());
  }
  return out;
}

// Returns a pointer into obj, not a copy, and nullptr for a missing or null key.
const Json* optObject(const Json& obj, std::string_view key) {
  const Json* v = find(obj, key);
  if (v && !v->is_object()) throwType(key, "object", *v);
  return v;
}

// Value "5" with "0" and "1" supported ends in "supported values: 0, 1"; an empty list leaves
// nothing after the colon.
std::string unsupportedValueText(std::string_view value, const std::vector<std::string>& supported) {
  std::string text = "`" + std::string(value) + "` is not one of the supported values: ";
  for (size_t i = 0; i < supported.size(); ++i) text += (i ? ", " : "") + supported[i];
  return text;
}

// Uses the Argument kind, which separates a value of the right type but outside the accepted set
// from a type or format error.
void throwUnsupported(std::string_view field, std::string_view value, const std::vector<std::string>& supported) {
  throw RecordDecodeError(DecodeErrorKind::Argument, std::string(field), unsupportedValueText(value, supported));
}

}  // namespace rj
}  // namespace korvella
