// How typed routes turn into locations and back: path segments, query pairs
// and the parameter conventions every route follows.
#pragma once

#include <any>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <variant>
#include <vector>

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace korvella::router {

// Outcome of reading something that may fail with a message.
template <class T>
class Parsed {
 public:
  static Parsed ok(T value) {
    Parsed p;
    p.value_.emplace(std::move(value));
    return p;
  }
  static Parsed fail(QString message) {
    Parsed p;
    p.error_ = std::move(message);
    return p;
  }
  bool isOk() const { return value_.has_value(); }
  const T& value() const { return *value_; }
  T& value() { return *value_; }
  const QString& error() const { return error_; }

 private:
  std::optional<T> value_;
  QString error_;
};

// The location split at its first "?" (a "#" fragment is dropped).
struct SplitLocation {
  QString path;
  QString query;
};
SplitLocation splitLocation(const QString& location);

// Path segments, each percent-decoded after splitting, so an encoded "/"
// stays inside its segment. "/" gives no segment; "/a/" gives "a" and "".
QStringList splitPath(const QString& path);

// One path segment with every reserved character escaped ("/" included).
QString encodePathComponent(const QString& value);
// Form encoding of a query key or value: a space becomes "+".
QString encodeQueryComponent(const QString& value);
// The reverse: "+" is a space, then percent escapes.
QString decodeQueryComponent(const QString& value);

using QueryPairs = QList<std::pair<QString, QString>>;
QueryPairs parseQuery(const QString& query);
QString joinQuery(const QueryPairs& pairs);

// areaCode -> area-code
QString kebabCase(const QString& fieldName);
// Shortest text that reads back as the same number, always with a fraction.
QString formatReal(double value);
// Optional sign and decimal digits, nothing else.
std::optional<std::int64_t> parseStrictInt(const QString& text);
std::optional<double> parseLenientReal(const QString& text);
// Integers of any size: surrounding blanks, a sign, decimal or 0x hex digits.
bool isWholeNumber(const QString& text);

// "true" and "false" only, lower case.
Parsed<bool> convertBool(const QString& text);

// What the router knows about one matched location.
struct RouteState {
  QString uri;              // the location as opened, path and query
  QString matchedLocation;  // the path this entry matched (no query)
  QString fullPath;         // the pattern, e.g. "/channels/:communityId"
  QHash<QString, QString> pathParameters;
  QueryPairs queryParameters;
  std::any extra;
  QString pageKey;

  // The first value of a query key, if present.
  std::optional<QString> query(const QString& key) const;
};

enum class ParamRole { path, query };
enum class ParamType { text, integer, real, boolean, enumeration };
enum class Presence { required, optional, withDefault };

struct EnumValue {
  int index = 0;
  bool operator==(const EnumValue&) const = default;
};
using ParamValue = std::variant<std::monostate, QString, std::int64_t, double, bool, EnumValue>;

// One field of a typed route: how it is written and read.
struct ParamSpec {
  QString name;  // the field's name; a path parameter's segment name
  ParamRole role = ParamRole::query;
  ParamType type = ParamType::text;
  Presence presence = Presence::required;
  bool lenient = false;     // integers: a malformed value reads as absent
  ParamValue defaultValue;  // with Presence::withDefault
  QStringList enumNames;    // enumerations: the text of each value, by index
  QString queryKey;         // the query key when written out; else derived from the name
  QString key() const { return queryKey.isEmpty() ? kebabCase(name) : queryKey; }
};

// Writes path values percent-encoded into the pattern and the query pairs
// that differ from their defaults, in declaration order.
// Hand-written home and chat locations insert their ids unchanged (encodePath false).
QString writeLocation(const QString& pathPattern, std::span<const ParamSpec> specs, std::span<const ParamValue> values,
                      bool encodePath = true);
// Reads every field from the route state, or the first failure.
Parsed<std::vector<ParamValue>> readParams(std::span<const ParamSpec> specs, const RouteState& state);

// Access to a value read by readParams, by its declared type.
inline QString textOf(const ParamValue& v) { return std::get<QString>(v); }
inline std::optional<QString> optTextOf(const ParamValue& v) {
  if (auto* s = std::get_if<QString>(&v)) return *s;
  return std::nullopt;
}
inline std::int64_t intOf(const ParamValue& v) { return std::get<std::int64_t>(v); }
inline std::optional<std::int64_t> optIntOf(const ParamValue& v) {
  if (auto* s = std::get_if<std::int64_t>(&v)) return *s;
  return std::nullopt;
}
inline double realOf(const ParamValue& v) { return std::get<double>(v); }
inline std::optional<double> optRealOf(const ParamValue& v) {
  if (auto* s = std::get_if<double>(&v)) return *s;
  return std::nullopt;
}
inline bool boolOf(const ParamValue& v) { return std::get<bool>(v); }
inline std::optional<bool> optBoolOf(const ParamValue& v) {
  if (auto* s = std::get_if<bool>(&v)) return *s;
  return std::nullopt;
}
template <class E>
E enumOf(const ParamValue& v) {
  return static_cast<E>(std::get<EnumValue>(v).index);
}
template <class E>
std::optional<E> optEnumOf(const ParamValue& v) {
  if (auto* s = std::get_if<EnumValue>(&v)) return static_cast<E>(s->index);
  return std::nullopt;
}
inline ParamValue toParam(const QString& v) { return v; }
inline ParamValue toParam(std::int64_t v) { return v; }
inline ParamValue toParam(double v) { return v; }
inline ParamValue toParam(bool v) { return v; }
template <class E>
requires std::is_enum_v<E> ParamValue toParam(E v) { return EnumValue{static_cast<int>(v)}; }
// The position of an enumeration value in a route's value table.
template <class E, std::size_t N>
int enumIndex(const E (&values)[N], E v) {
  for (std::size_t i = 0; i < N; ++i)
    if (values[i] == v) return static_cast<int>(i);
  return -1;
}
template <class T>
ParamValue toParam(const std::optional<T>& v) {
  if (!v) return std::monostate{};
  return toParam(*v);
}

}  // namespace korvella::router
