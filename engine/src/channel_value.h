// A value that can cross a method channel: the kinds of the standard codec only.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstdint>
#include <map>
#include <optional>
#include <variant>
#include <vector>

#include "engine/src/export.h"

namespace korvella::engine {

class ChannelValue;
using ChannelList = std::vector<ChannelValue>;
using ChannelMap = std::map<QString, ChannelValue>;

class KORVELLA_ENGINE_EXPORT ChannelValue {
 public:
  using Storage =
      std::variant<std::monostate, bool, int32_t, int64_t, double, QString, QByteArray, ChannelList, ChannelMap>;

  ChannelValue() = default;
  ChannelValue(std::nullptr_t) {}
  ChannelValue(bool v) : value_(v) {}
  ChannelValue(int32_t v) : value_(v) {}
  ChannelValue(int64_t v) : value_(v) {}
  ChannelValue(double v) : value_(v) {}
  ChannelValue(const QString& v) : value_(v) {}
  ChannelValue(const char* v) : value_(QString::fromUtf8(v)) {}
  ChannelValue(const QByteArray& v) : value_(v) {}
  ChannelValue(ChannelList v) : value_(std::move(v)) {}
  ChannelValue(ChannelMap v) : value_(std::move(v)) {}

  bool isNull() const { return std::holds_alternative<std::monostate>(value_); }
  template <typename T>
  bool is() const {
    return std::holds_alternative<T>(value_);
  }
  template <typename T>
  const T& as() const {
    return std::get<T>(value_);
  }  // throws std::bad_variant_access on another kind
  template <typename T>
  const T* get() const {
    return std::get_if<T>(&value_);
  }

  // Either integer width; doubles are not integers.
  std::optional<int64_t> integer() const;
  // A map entry, or null when this is not a map or lacks the key.
  const ChannelValue& operator[](const QString& key) const;

  const Storage& storage() const { return value_; }
  bool operator==(const ChannelValue& other) const { return value_ == other.value_; }

  // Compact readable form for logs and tests.
  QString debugText() const;

 private:
  Storage value_;
};

}  // namespace korvella::engine
