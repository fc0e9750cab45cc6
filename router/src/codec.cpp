/*
 * Converts between the fields of a typed route and the text of a location. On the way in,
 * splitLocation cuts the text, splitPath and parseQuery decode the pieces, and readParams turns a
 * RouteState into typed values; writeLocation goes the other way. Both directions are driven by
 * the same ParamSpec list, and values are matched to specs by position, so the two lists must keep
 * the same order. Splitting comes before decoding throughout, so escaped separators stay inside
 * their value.
 */
#include "router/src/codec.h"

#include <QtCore/QLocale>
#include <QtCore/QUrl>

namespace korvella::router {

// The fragment is cut first, so a "?" behind a "#" starts no query: "/a#b?c" gives the path "/a"
// and an empty query.
SplitLocation splitLocation(const QString& location) {
  QString rest = location;
  const auto hash = rest.indexOf(QLatin1Char('#'));
  if (hash >= 0) rest.truncate(hash);
  const auto q = rest.indexOf(QLatin1Char('?'));
  if (q < 0) return {rest, {}};
  return {rest.left(q), rest.mid(q + 1)};
}

// Only one leading slash is dropped, so "//a" gives "" and "a", while "/a%2Fb/c" gives "a/b" and
// "c".
QStringList splitPath(const QString& path) {
  QStringView view(path);
  if (view.startsWith(QLatin1Char('/'))) view = view.mid(1);
  if (view.isEmpty()) return {};
  QStringList out;
  // Most segments hold no escapes: they are taken as they are, without a round trip through UTF-8.
  for (const auto part : view.split(QLatin1Char('/')))
    out << (part.contains(QLatin1Char('%')) ? QUrl::fromPercentEncoding(part.toUtf8()) : part.toString());
  return out;
}

QString encodePathComponent(const QString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }

QString encodeQueryComponent(const QString& value) {
  // Spaces are exempt from escaping and then swapped for "+". A real plus has become "%2B" by
  // then, so the two stay distinct: "a b+c" is written "a+b%2Bc".
  return QString::fromLatin1(QUrl::toPercentEncoding(value, " ").replace(' ', '+'));
}

QString decodeQueryComponent(const QString& value) {
  if (!value.contains(QLatin1Char('%'))) {
    QString plain = value;
    return plain.replace(QLatin1Char('+'), QLatin1Char(' '));
  }
  QByteArray bytes = value.toUtf8();
  // Must come before percent-decoding; afterwards a plus decoded from "%2B" would turn into a
  // space as well.
  bytes.replace('+', ' ');
  return QUrl::fromPercentEncoding(bytes);
}

// Keeps the order and any repeated keys. Empty parts are skipped and only the first "=" separates,
// so "a=1&&k=x=y" gives a with "1" and k with "x=y".
QueryPairs parseQuery(const QString& query) {
  QueryPairs pairs;
  for (const auto part : QStringView(query).split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
    const auto eq = part.indexOf(QLatin1Char('='));
    if (eq < 0)
      pairs.append({decodeQueryComponent(part.toString()), QString()});
    else
      pairs.append({decodeQueryComponent(part.left(eq).toString()), decodeQueryComponent(part.mid(eq + 1).toString())});
  }
  return pairs;
}

QString joinQuery(const QueryPairs& pairs) {
  QStringList parts;
  for (const auto& [k, v] : pairs) parts << encodeQueryComponent(k) + QLatin1Char('=') + encodeQueryComponent(v);
  return parts.join(QLatin1Char('&'));
}

// Each capital gets its own hyphen, so "userID" becomes "user-i-d" and a leading capital yields a
// leading hyphen.
QString kebabCase(const QString& fieldName) {
  QString out;
  out.reserve(fieldName.size() + 4);
  for (const QChar c : fieldName) {
    if (c.isUpper()) {
      out += QLatin1Char('-');
      out += c.toLower();
    } else {
      out += c;
    }
  }
  return out;
}

QString formatReal(double value) {
  QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
  // Large and small magnitudes come out in exponent form; a whole number needs ".0".
  bool plain = true;
  for (const QChar c : text)
    if (!c.isDigit() && c != QLatin1Char('-')) plain = false;
  // 3 is printed as "3" and becomes "3.0"; text with a point or an exponent, such as "2.5" or
  // "1e+30", is left alone.
  if (plain) text += QStringLiteral(".0");
  return text;
}

// The characters are checked by hand because toLongLong alone would also accept surrounding
// blanks. It still decides the range: "9223372036854775808" passes the scan but is one above the
// largest 64-bit value, so nothing is returned.
std::optional<std::int64_t> parseStrictInt(const QString& text) {
  if (text.isEmpty()) return std::nullopt;
  int start = (text[0] == QLatin1Char('-') || text[0] == QLatin1Char('+')) ? 1 : 0;
  if (start == text.size()) return std::nullopt;
  for (int i = start; i < text.size(); ++i)
    if (text[i] < QLatin1Char('0') || text[i] > QLatin1Char('9')) return std::nullopt;
  bool ok = false;
  const qlonglong v = text.toLongLong(&ok, 10);
  if (!ok) return std::nullopt;
  return v;
}

std::optional<double> parseLenientReal(const QString& text) {
  bool ok = false;
  const double v = text.trimmed().toDouble(&ok);
  if (!ok) return std::nullopt;
  return v;
}

// Looks at characters only and converts nothing, which is why the size is unlimited.
bool isWholeNumber(const QString& text) {
  QStringView t = QStringView(text).trimmed();
  if (!t.isEmpty() && (t[0] == QLatin1Char('-') || t[0] == QLatin1Char('+'))) t = t.mid(1);
  bool hex = false;
  // The prefix counts only with something behind it: a bare "0x" stays decimal and is rejected at
  // the "x".
  if (t.size() > 2 && t[0] == QLatin1Char('0') && (t[1] == QLatin1Char('x') || t[1] == QLatin1Char('X'))) {
    hex = true;
    t = t.mid(2);
  }
  if (t.isEmpty()) return false;
  for (const QChar c : t) {
    const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
    const bool hexLetter =
        (c >= QLatin1Char('a') && c <= QLatin1Char('f')) || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
    if (!digit && !(hex && hexLetter)) return false;
  }
  return true;
}

Parsed<bool> convertBool(const QString& text) {
  if (text == QLatin1String("true")) return Parsed<bool>::ok(true);
  if (text == QLatin1String("false")) return Parsed<bool>::ok(false);
  return Parsed<bool>::fail(QStringLiteral("Cannot convert \"%1\" into a bool.").arg(text));
}

// A key written without "=" is present with an empty value, which differs from the nullopt of a
// key that is not there.
std::optional<QString> RouteState::query(const QString& key) const {
  for (const auto& [k, v] : queryParameters)
    if (k == key) return v;
  return std::nullopt;
}

namespace {

// The value must hold the alternative that matches param.type; std::get throws otherwise, also for
// an empty value.
QString writeValue(const ParamSpec& param, const ParamValue& value) {
  switch (param.type) {
    case ParamType::text:
      return std::get<QString>(value);
    case ParamType::integer:
      return QString::number(std::get<std::int64_t>(value));
    case ParamType::real:
      return formatReal(std::get<double>(value));
    case ParamType::boolean:
      return std::get<bool>(value) ? QStringLiteral("true") : QStringLiteral("false");
    case ParamType::enumeration:
      // An index outside the names gives empty text instead of an out-of-range access.
      return param.enumNames.value(std::get<EnumValue>(value).index);
  }
  return {};
}

QString missing(const ParamSpec& param) {
  return param.role == ParamRole::path ? QStringLiteral("Missing path parameter \"%1\".").arg(param.name)
                                       : QStringLiteral("Missing query parameter \"%1\".").arg(param.key());
}

// Absent: the default, nothing, or a failure, by presence.
Parsed<ParamValue> absent(const ParamSpec& param) {
  switch (param.presence) {
    case Presence::required:
      return Parsed<ParamValue>::fail(missing(param));
    case Presence::optional:
      return Parsed<ParamValue>::ok(std::monostate{});
    case Presence::withDefault:
      return Parsed<ParamValue>::ok(param.defaultValue);
  }
  return Parsed<ParamValue>::fail(missing(param));
}

// A key that is present but malformed is handled by type. Booleans fail, as do integers unless
// lenient; reals and unknown enumeration names are treated as absent. Absent then means the
// default, an empty value or, for a required parameter, the "missing" failure.
Parsed<ParamValue> readQuery(const ParamSpec& param, const RouteState& state) {
  const auto raw = state.query(param.key());
  if (!raw) return absent(param);
  switch (param.type) {
    case ParamType::text:
      return Parsed<ParamValue>::ok(*raw);
    case ParamType::integer: {
      if (auto v = parseStrictInt(*raw)) return Parsed<ParamValue>::ok(*v);
      // With a default of 5, "12x" reads as 5 when lenient and is an error otherwise.
      if (param.lenient) return absent(param);
      return Parsed<ParamValue>::fail(QStringLiteral("Invalid integer \"%1\" for \"%2\".").arg(*raw, param.key()));
    }
    case ParamType::real:
      if (auto v = parseLenientReal(*raw)) return Parsed<ParamValue>::ok(*v);
      return absent(param);
    case ParamType::boolean: {
      auto b = convertBool(*raw);
      if (!b.isOk()) return Parsed<ParamValue>::fail(b.error());
      return Parsed<ParamValue>::ok(b.value());
    }
    case ParamType::enumeration: {
      const auto index = param.enumNames.indexOf(*raw);
      if (index >= 0) return Parsed<ParamValue>::ok(EnumValue{static_cast<int>(index)});
      return absent(param);
    }
  }
  return absent(param);
}

}  // namespace

QString writeLocation(const QString& pathPattern, std::span<const ParamSpec> specs, std::span<const ParamValue> values,
                      bool encodePath) {
  // The first character is dropped unchecked, so the pattern must start with "/".
  QStringList segments = QStringView(pathPattern).mid(1).toString().split(QLatin1Char('/'));
  QueryPairs pairs;
  for (std::size_t i = 0; i < specs.size(); ++i) {
    const auto& param = specs[i];
    const auto& value = values[i];
    if (param.role == ParamRole::path) {
      // Whole segments are compared, so ":id" does not touch a segment ":idx".
      const QString marker = QLatin1Char(':') + param.name;
      for (auto& seg : segments)
        if (seg == marker) {
          const QString text = writeValue(param, value);
          seg = encodePath ? encodePathComponent(text) : text;
        }
      continue;
    }
    if (std::holds_alternative<std::monostate>(value)) continue;
    // Left out because readQuery puts the default back when the key is absent. Changing a default
    // therefore changes what locations without the key mean.
    if (param.presence == Presence::withDefault && value == param.defaultValue) continue;
    pairs.append({param.key(), writeValue(param, value)});
  }
  QString location = QLatin1Char('/') + segments.join(QLatin1Char('/'));
  if (!pairs.isEmpty()) location += QLatin1Char('?') + joinQuery(pairs);
  return location;
}

// Gives one value per spec, in spec order. Path values arrive already decoded in the state and
// must be present whatever their presence setting says.
Parsed<std::vector<ParamValue>> readParams(std::span<const ParamSpec> specs, const RouteState& state) {
  std::vector<ParamValue> out;
  out.reserve(specs.size());
  for (const auto& param : specs) {
    if (param.role == ParamRole::path) {
      const auto it = state.pathParameters.constFind(param.name);
      if (it == state.pathParameters.cend()) return Parsed<std::vector<ParamValue>>::fail(missing(param));
      if (param.type == ParamType::enumeration) {
        const auto index = param.enumNames.indexOf(*it);
        if (index < 0)
          return Parsed<std::vector<ParamValue>>::fail(
              QStringLiteral("Unknown value \"%1\" for \"%2\".").arg(*it, param.name));
        out.emplace_back(EnumValue{static_cast<int>(index)});
      } else {
        // Path values other than enumerations are kept as text whatever type the spec declares, so
        // they are read with textOf.
        out.emplace_back(*it);
      }
      continue;
    }
    auto v = readQuery(param, state);
    if (!v.isOk()) return Parsed<std::vector<ParamValue>>::fail(v.error());
    out.push_back(std::move(v.value()));
  }
  return Parsed<std::vector<ParamValue>>::ok(std::move(out));
}

}  // namespace korvella::router
