// Additions to record_support.h used by the channel, community, role, user and
// preference records: an insertion-ordered map and a few readers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <QtCore/QDateTime>

#include "data_access_layer/src/json_converter/converters.h"
#include "data_access_layer/src/models/record_support.h"

namespace korvella {

// A string-keyed map that keeps the order in which keys were first inserted.
// Inserting an existing key replaces the value in place. Equality compares
// keys and values in order.
template <class V>
class OrderedMap {
 public:
  using Entry = std::pair<std::string, V>;
  using const_iterator = typename std::vector<Entry>::const_iterator;

  OrderedMap() = default;
  OrderedMap(std::initializer_list<Entry> init) {
    for (const auto& e : init) insertOrAssign(e.first, e.second);
  }

  void insertOrAssign(const std::string& key, V value) {
    for (auto& e : entries_) {
      if (e.first == key) {
        e.second = std::move(value);
        return;
      }
    }
    entries_.emplace_back(key, std::move(value));
  }
  const V* find(std::string_view key) const {
    for (const auto& e : entries_)
      if (e.first == key) return &e.second;
    return nullptr;
  }
  bool contains(std::string_view key) const { return find(key) != nullptr; }
  const V& at(std::string_view key) const {
    if (const V* v = find(key)) return *v;
    throw std::out_of_range("OrderedMap: no key " + std::string(key));
  }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  const std::vector<Entry>& entries() const { return entries_; }

  bool operator==(const OrderedMap& o) const { return entries_ == o.entries_; }
  size_t hash() const {
    size_t seed = entries_.size();
    for (const auto& e : entries_) {
      hashCombine(seed, std::hash<std::string>{}(e.first));
      hashCombine(seed, hashOf(e.second));
    }
    return seed;
  }
  std::string toString() const {
    std::string s = "{";
    bool first = true;
    for (const auto& e : entries_) {
      if (!first) s += ", ";
      first = false;
      s += e.first + ": " + RecordText::text(e.second);
    }
    return s + "}";
  }

 private:
  std::vector<Entry> entries_;
};

// Hashing of the time types the records carry.
template <>
inline size_t hashOf<QDateTime>(const QDateTime& v) {
  return v.isValid() ? std::hash<qint64>{}(v.toMSecsSinceEpoch()) : 0;
}
template <>
inline size_t hashOf<Duration>(const Duration& v) {
  return std::hash<int64_t>{}(v.count());
}

// Log text of times (RecordText has no overload for Qt or chrono types).
std::string timeText(const std::optional<QDateTime>& v);
std::string timeText(const std::optional<Duration>& v);

namespace rj {

// Epoch seconds through EpochSecondsDateTimeConverter (a JSON integer; 0 and null give nullopt).
std::optional<QDateTime> optEpochSeconds(const Json& obj, std::string_view key);
// Epoch seconds from any JSON number, truncated toward zero; 0 and null give nullopt.
std::optional<QDateTime> optEpochSecondsTruncated(const Json& obj, std::string_view key);
// Writes whole epoch seconds; nothing when null.
void putEpochSeconds(Json& out, std::string_view key, const std::optional<QDateTime>& value);
// Whole seconds through DurationSecsConverter (a JSON integer), or nullopt.
std::optional<Duration> optDurationSecs(const Json& obj, std::string_view key);
void putDurationSecs(Json& out, std::string_view key, const std::optional<Duration>& value);

// A 64-bit permission set carried as a decimal string (never a JSON number).
uint64_t requireBits(const Json& obj, std::string_view key);
std::optional<uint64_t> optBits(const Json& obj, std::string_view key);
inline void putBits(Json& out, std::string_view key, uint64_t bits) { out[std::string(key)] = std::to_string(bits); }

// A JSON object whose values are each read by `read(const Json& value, path)`,
// where `path` ("key.entry") is the name errors must carry; missing or null
// gives nullopt; a non-object is a Type error.
template <class Read>
auto optObjectMap(const Json& obj, std::string_view key, Read&& read)
    -> std::optional<OrderedMap<std::decay_t<decltype(read(obj, std::string()))>>> {
  const Json* v = find(obj, key);
  if (!v) return std::nullopt;
  if (!v->is_object()) throwType(key, "object", *v);
  OrderedMap<std::decay_t<decltype(read(obj, std::string()))>> out;
  for (auto it = v->begin(); it != v->end(); ++it) {
    std::string path = std::string(key) + "." + it.key();
    out.insertOrAssign(it.key(), read(it.value(), path));
  }
  return out;
}

// Reads `value` as a record object: fails unless it is a JSON object; errors
// inside it are named below `path`.
template <class Rec>
Rec objectAs(const Json& value, std::string_view path) {
  if (!value.is_object()) throwType(path, "object", value);
  return decodeNested(path, [&] { return Rec::fromJson(value); });
}

// An array of objects read with `Rec::fromJson`, or nullopt when missing/null.
template <class Rec>
std::optional<std::vector<Rec>> optRecordList(const Json& obj, std::string_view key) {
  return optObjectList(obj, key, [](const Json& el) { return Rec::fromJson(el); });
}

// A nested record object, or nullopt when missing/null.
template <class Rec>
std::optional<Rec> optRecord(const Json& obj, std::string_view key) {
  const Json* v = find(obj, key);
  if (!v) return std::nullopt;
  return objectAs<Rec>(*v, key);
}

// A list of strings from a JSON array value (each element a string).
std::vector<std::string> stringListValue(const Json& value, std::string_view path);

}  // namespace rj
}  // namespace korvella
