// Values of the key-value box store and their binary encoding.
//
// The store encodes built-in values itself (null, integers, floating-point
// numbers, booleans, texts, big integers, time points, durations, lists, sets
// and maps); application types go through an adapter registered under a
// one-byte type id. A tagged value is one tag byte followed by its payload,
// little-endian throughout:
//   0 null | 1 integer i64 | 2 double f64 | 3 bool u8 | 4 text u32 len + UTF-8
//   5 big integer i64 | 6 time point i64 ms since the epoch (UTC)
//   7 duration i64 microseconds | 8 list u32 n + n values | 9 set, as a list
//   10 map u32 n + n (key, value) pairs | 11 adapter value: type id u8 + the adapter's bytes
#pragma once

#include <QtCore/QDateTime>

#include <any>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace korvella::boxes {

// A value of another type than the reader expects, a missing required field,
// or a type id without adapter.
class BoxTypeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Data that ends before the value does.
class BoxRangeError : public std::runtime_error {
 public:
  BoxRangeError() : std::runtime_error("Not enough bytes available.") {}
};

// A big integer as the boxes hold it (message ids).
struct BigInt {
  int64_t value = 0;
  auto operator<=>(const BigInt&) const = default;
};

using BoxDuration = std::chrono::microseconds;

class BoxValue {
 public:
  enum class Kind : uint8_t { null, integer, real, boolean, text, bigInt, dateTime, duration, list, set, map, custom };
  using List = std::vector<BoxValue>;
  using Map = std::vector<std::pair<BoxValue, BoxValue>>;

  BoxValue() = default;
  BoxValue(std::nullptr_t) {}
  BoxValue(bool b) : kind_(Kind::boolean), i_(b) {}
  BoxValue(int v) : kind_(Kind::integer), i_(v) {}
  BoxValue(int64_t v) : kind_(Kind::integer), i_(v) {}
  BoxValue(double v) : kind_(Kind::real), d_(v) {}
  BoxValue(const char* s) : kind_(Kind::text), s_(s) {}
  BoxValue(std::string s) : kind_(Kind::text), s_(std::move(s)) {}
  BoxValue(BigInt v) : kind_(Kind::bigInt), i_(v.value) {}
  BoxValue(BoxDuration v) : kind_(Kind::duration), i_(v.count()) {}
  BoxValue(const QDateTime& t);  // an invalid time point is null

  static BoxValue list(List items);
  static BoxValue set(List items);
  static BoxValue map(Map entries);
  static BoxValue textList(const std::vector<std::string>& items);
  // An application value; its type must have a registered adapter.
  template <class T>
  static BoxValue of(T value);
  static BoxValue custom(uint8_t typeId, std::any value);

  Kind kind() const { return kind_; }
  bool isNull() const { return kind_ == Kind::null; }
  bool isNumber() const { return kind_ == Kind::integer || kind_ == Kind::real; }

  // Typed access; each throws BoxTypeError for another kind.
  bool asBool() const;
  int64_t asInt() const;
  double asDouble() const;
  int64_t asTruncatedInt() const;  // any number, truncated toward zero
  const std::string& asText() const;
  BigInt asBigInt() const;
  QDateTime asDateTime() const;
  BoxDuration asDuration() const;
  const List& asList() const;  // list or set
  const Map& asMap() const;
  std::vector<std::string> asTextList() const;
  uint8_t typeId() const;
  template <class T>
  const T& as() const;

  bool operator==(const BoxValue& other) const;
  // Equal values hash alike.
  size_t hash() const;
  std::string kindName() const;

 private:
  void require(Kind k) const;

  Kind kind_ = Kind::null;
  int64_t i_ = 0;
  double d_ = 0;
  std::string s_;
  std::shared_ptr<const List> items_;
  std::shared_ptr<const Map> entries_;
  uint8_t typeId_ = 0;
  std::any custom_;
  friend class BinaryWriter;
};

class BinaryWriter {
 public:
  void writeByte(uint8_t b) { out_.push_back(static_cast<char>(b)); }
  void writeU32(uint32_t v);
  void writeI64(int64_t v);
  void writeBytes(std::string_view bytes) { out_.append(bytes); }
  // A tagged value; adapter values go through their adapter.
  void write(const BoxValue& value);
  const std::string& bytes() const { return out_; }
  std::string take() { return std::move(out_); }

 private:
  std::string out_;
};

class BinaryReader {
 public:
  // What one reader may build: a crafted frame of a few megabytes must not expand to gigabytes of values.
  // Values are counted, and the bytes of list and map rooms and of texts; past either bound read() throws
  // BoxTypeError.
  static constexpr size_t kMaxValues = 500'000;
  static constexpr size_t kMaxExpandedBytes = size_t(64) << 20;

  BinaryReader(const char* data, size_t size) : p_(data), end_(data + size) {}
  explicit BinaryReader(std::string_view bytes) : BinaryReader(bytes.data(), bytes.size()) {}
  uint8_t readByte();
  uint32_t readU32();
  int64_t readI64();
  std::string_view readBytes(size_t n);
  BoxValue read();
  size_t remaining() const { return static_cast<size_t>(end_ - p_); }

 private:
  void need(size_t n) const;
  void spend(size_t values, size_t bytes);
  const char* p_;
  const char* end_;
  int depth_ = 0;
  size_t values_ = 0;
  size_t expandedBytes_ = 0;
};

// One adapter: the stored form of one application type under a fixed id.
// Two adapters are equal when they are of the same class.
class BoxAdapter {
 public:
  virtual ~BoxAdapter() = default;
  virtual uint8_t typeId() const = 0;
  virtual std::type_index valueType() const = 0;
  virtual void write(BinaryWriter& writer, const std::any& value) const = 0;
  virtual std::any read(BinaryReader& reader) const = 0;

  bool operator==(const BoxAdapter& other) const { return typeid(*this) == typeid(other); }
  size_t hash() const { return std::hash<int>{}(typeId()); }
};

template <class T>
class TypeAdapter : public BoxAdapter {
 public:
  virtual void writeValue(BinaryWriter& writer, const T& value) const = 0;
  virtual T readValue(BinaryReader& reader) const = 0;

  std::type_index valueType() const final { return typeid(T); }
  void write(BinaryWriter& writer, const std::any& value) const final {
    writeValue(writer, std::any_cast<const T&>(value));
  }
  std::any read(BinaryReader& reader) const final { return readValue(reader); }
};

// The process-wide adapter table. Registering an id or a type twice throws.
class AdapterRegistry {
 public:
  static void registerAdapter(std::shared_ptr<const BoxAdapter> adapter);
  static const BoxAdapter* byId(uint8_t typeId);
  static const BoxAdapter* byType(std::type_index type);
  static std::vector<uint8_t> registeredIds();  // in registration order
};

// The fields of a stored record: a count byte, then (index byte, value) pairs.
using RecordFields = std::map<uint8_t, BoxValue>;
void writeRecord(BinaryWriter& writer, const std::vector<std::pair<uint8_t, BoxValue>>& fields);
RecordFields readRecord(BinaryReader& reader);
// The field at `index`; BoxTypeError naming `record` when it is absent.
const BoxValue& requiredField(const RecordFields& fields, uint8_t index, std::string_view record);
// The field at `index` or null when absent.
BoxValue optionalField(const RecordFields& fields, uint8_t index);

template <class T>
BoxValue BoxValue::of(T value) {
  const BoxAdapter* adapter = AdapterRegistry::byType(typeid(T));
  if (!adapter) throw BoxTypeError(std::string("No adapter for type ") + typeid(T).name());
  return custom(adapter->typeId(), std::any(std::move(value)));
}

template <class T>
const T& BoxValue::as() const {
  require(Kind::custom);
  const T* v = std::any_cast<T>(&custom_);
  if (!v) throw BoxTypeError(std::string("Expected ") + typeid(T).name() + ", got type id " + std::to_string(typeId_));
  return *v;
}

}  // namespace korvella::boxes
