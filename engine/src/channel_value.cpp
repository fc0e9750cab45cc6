/*
 * Reads a ChannelValue without knowing its kind beforehand. Lookups on the wrong kind yield an
 * empty optional or a shared null instead of throwing, so callers can probe arguments in one
 * expression. The text form visits the variant and recurses through lists and maps.
 */
#include "engine/src/channel_value.h"

#include <QtCore/QStringList>

namespace korvella::engine {

std::optional<int64_t> ChannelValue::integer() const {
  if (auto v = get<int32_t>()) return *v;
  if (auto v = get<int64_t>()) return *v;
  return std::nullopt;
}

// The fallback is static, so the reference stays valid and lookups chain: value["a"]["b"] on a map
// without "a" ends at null. A found entry lives inside this value and dies with it.
const ChannelValue& ChannelValue::operator[](const QString& key) const {
  static const ChannelValue kNull;
  if (auto map = get<ChannelMap>()) {
    auto it = map->find(key);
    if (it != map->end()) return it->second;
  }
  return kNull;
}

QString ChannelValue::debugText() const {
  struct Visitor {
    QString operator()(std::monostate) const { return QStringLiteral("null"); }
    QString operator()(bool v) const { return v ? QStringLiteral("true") : QStringLiteral("false"); }
    QString operator()(int32_t v) const { return QString::number(v); }
    // The suffix keeps the widths apart: int64 5 prints as 5L, int32 5 as 5.
    QString operator()(int64_t v) const { return QString::number(v) + QLatin1Char('L'); }
    QString operator()(double v) const { return QString::number(v, 'g', 17); }
    QString operator()(const QString& v) const { return QLatin1Char('"') + v + QLatin1Char('"'); }
    QString operator()(const QByteArray& v) const { return QStringLiteral("bytes(%1)").arg(v.size()); }
    QString operator()(const ChannelList& v) const {
      QStringList parts;
      for (const auto& item : v) parts << item.debugText();
      return QLatin1Char('[') + parts.join(QLatin1Char(',')) + QLatin1Char(']');
    }
    QString operator()(const ChannelMap& v) const {
      QStringList parts;
      for (const auto& [key, item] : v) parts << key + QLatin1Char(':') + item.debugText();
      return QLatin1Char('{') + parts.join(QLatin1Char(',')) + QLatin1Char('}');
    }
  };
  return std::visit(Visitor{}, value_);
}

}  // namespace korvella::engine
