// Column converters: pure pairs of operations between a record's value and
// its stored cell. Each is a type with
//   using Value = ...;
//   static SqlValue toSql(const Value&);
//   static Value fromSql(const SqlValue&);   // throws SqlError on a bad cell
// Nothing is caught inside them; a bad cell fails the read of its row.
#pragma once

#include <QtCore/QDateTime>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "data_access_layer/src/database/sql/sql_types.h"

namespace korvella::db {

using Json = nlohmann::ordered_json;

namespace convert {
// Shared checks; they throw SqlError naming what was found.
int64_t requireInteger(const SqlValue& cell, const char* converter);
const std::string& requireText(const SqlValue& cell, const char* converter);
// Strict decimal parse: optional "-", then digits, within the type's range.
int64_t parseDecimalSigned(const std::string& text);
uint64_t parseDecimalUnsigned(const std::string& text);
Json parseJson(const std::string& text, const char* converter);
[[noreturn]] void fail(const std::string& message);
}  // namespace convert

// Plain columns: text, integers, booleans (0/1), reals, stored as they are.
template <typename T>
struct PlainConverter;

template <>
struct PlainConverter<std::string> {
  using Value = std::string;
  static SqlValue toSql(const Value& v) { return v; }
  static Value fromSql(const SqlValue& c) { return convert::requireText(c, "text column"); }
};

template <>
struct PlainConverter<bool> {
  using Value = bool;
  static SqlValue toSql(Value v) { return int64_t(v ? 1 : 0); }
  static Value fromSql(const SqlValue& c) { return convert::requireInteger(c, "boolean column") != 0; }
};

template <>
struct PlainConverter<double> {
  using Value = double;
  static SqlValue toSql(Value v) { return v; }
  static Value fromSql(const SqlValue& c) {
    if (auto* d = std::get_if<double>(&c)) return *d;
    return double(convert::requireInteger(c, "real column"));
  }
};

template <typename T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) struct PlainConverter<T> {
  using Value = T;
  static SqlValue toSql(Value v) { return int64_t(v); }
  static Value fromSql(const SqlValue& c) {
    const int64_t v = convert::requireInteger(c, "integer column");
    if constexpr (sizeof(T) < sizeof(int64_t) || std::is_unsigned_v<T>) {
      if (v < int64_t(std::numeric_limits<T>::min()) ||
          (sizeof(T) < sizeof(int64_t) && v > int64_t(std::numeric_limits<T>::max())))
        convert::fail("The stored integer " + std::to_string(v) + " is out of range");
    }
    return T(v);
  }
};

// The nullable form: null is NULL and NULL reads back as null; every other
// value goes through the wrapped converter.
template <typename Converter>
struct Nullable {
  using Value = std::optional<typename Converter::Value>;
  static SqlValue toSql(const Value& v) { return v ? Converter::toSql(*v) : SqlValue(nullptr); }
  static Value fromSql(const SqlValue& c) {
    if (isNull(c)) return std::nullopt;
    return Converter::fromSql(c);
  }
};

// Big integers (permission bit sets, 64-bit ids kept as text) stored as their
// decimal TEXT: digits, "-" when negative, no "+" and no leading zeros.
template <typename Int = int64_t>
requires(std::is_same_v<Int, int64_t> || std::is_same_v<Int, uint64_t>) struct SqlBigIntConverter {
  using Value = Int;
  static SqlValue toSql(Value v) { return std::to_string(v); }
  static Value fromSql(const SqlValue& c) {
    const auto& text = convert::requireText(c, "SqlBigIntConverter");
    if constexpr (std::is_same_v<Int, int64_t>) {
      return convert::parseDecimalSigned(text);
    } else {
      return convert::parseDecimalUnsigned(text);
    }
  }
};

// Date-times as INTEGER whole seconds since the Unix epoch (the sub-second
// part dropped, toward zero); read back in the user's time zone.
struct SqlDateConverter {
  using Value = QDateTime;
  static SqlValue toSql(const Value& v);
  static Value fromSql(const SqlValue& c);
  // The value of a stored INTEGER cell, for a reader that has the integer already.
  static Value fromSeconds(int64_t seconds);
  // While one lives on a thread, that thread's dates take the zone resolved
  // when it began: a read of many rows looks the zone up once, not per cell.
  class ReadScope {
   public:
    ReadScope();
    ~ReadScope();
    ReadScope(const ReadScope&) = delete;
    ReadScope& operator=(const ReadScope&) = delete;
  };
};

// Colours as their 32-bit ARGB value (alpha in the top byte), unsigned.
// Records hold the ARGB value as uint32_t; QColor::rgba()/fromRgba() convert.
struct SqlColorConverter {
  using Value = uint32_t;
  static SqlValue toSql(Value v) { return int64_t(v); }
  static Value fromSql(const SqlValue& c);
};

// The element types a list column may hold.
namespace convert {
template <typename T>
struct ListElement;
template <>
struct ListElement<std::string> {
  static Json write(const std::string& v) { return v; }
  static std::string read(const Json& j);
};
template <>
struct ListElement<int64_t> {
  static Json write(int64_t v) { return v; }
  static int64_t read(const Json& j);
};
// A JSON object (a map from text keys to JSON values).
template <>
struct ListElement<Json> {
  static Json write(const Json& v) { return v; }
  static Json read(const Json& j);
};
}  // namespace convert

// A list as the JSON text of an array in list order. Reading: an array gives
// its elements, each of which must be a T; JSON null gives an empty list.
template <typename T>
struct ListConverter {
  using Value = std::vector<T>;
  static SqlValue toSql(const Value& list) {
    Json array = Json::array();
    for (const auto& v : list) array.push_back(convert::ListElement<T>::write(v));
    return array.dump();
  }
  static Value fromSql(const SqlValue& c) {
    const Json json = convert::parseJson(convert::requireText(c, "ListConverter"), "ListConverter");
    Value out;
    if (json.is_null()) return out;
    if (!json.is_array()) convert::fail("ListConverter: the stored JSON is not an array");
    out.reserve(json.size());
    for (const auto& e : json) out.push_back(convert::ListElement<T>::read(e));
    return out;
  }
};

// Null is NULL, NULL reads as null; a text reads as ListConverter reads it, so
// the stored text "null" gives an empty list, not null.
template <typename T>
using NullableListConverter = Nullable<ListConverter<T>>;

// Enumerations stored by their 0-based position in the declared order; `Count`
// is the number of declared values. A stored index outside them fails.
template <typename Enum, std::size_t Count>
requires std::is_enum_v<Enum>
struct EnumIndexConverter {
  using Value = Enum;
  static SqlValue toSql(Value v) { return int64_t(v); }
  static Value fromSql(const SqlValue& c) {
    const int64_t index = convert::requireInteger(c, "enumeration column");
    if (index < 0 || index >= int64_t(Count))
      convert::fail("The stored index " + std::to_string(index) + " names no value of the enumeration");
    return Enum(index);
  }
};

}  // namespace korvella::db
