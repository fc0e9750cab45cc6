// Shared building blocks of every record: the JSON alias, the decode error,
// strict id parsing, field readers and writers, the keep-versus-clear
// argument of copyWith and the toString builder.
//
// Conventions the records follow:
// - Value records are structs with `operator==` (deep, in field order) and a
//   `hash()`; identity records (messages, attachments, reactions, call data,
//   command options and choices, selected slash commands, channels, roles)
//   are held by std::shared_ptr and compared by pointer.
// - `fromJson` either returns a whole record or throws RecordDecodeError.
// - A missing key and a JSON null are the same; `toJson` never writes null.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace korvella {

using Json = nlohmann::ordered_json;

// Why a decode failed: a missing or mistyped value, an id that is not a
// number, or an enumeration value outside its table.
enum class DecodeErrorKind { Type, Format, Argument };

// Thrown by every fromJson. `field()` is the dotted path of the failing key
// ("attachments[2].url"); `message()` is the bare reason; `what()` joins both.
class RecordDecodeError : public std::runtime_error {
public:
  RecordDecodeError(DecodeErrorKind kind, std::string field, std::string message);

  DecodeErrorKind kind() const { return kind_; }
  const std::string& field() const { return field_; }
  const std::string& message() const { return message_; }

  // The same error seen from an enclosing record: `outer` is put in front.
  RecordDecodeError nestedIn(std::string_view outer) const;

private:
  DecodeErrorKind kind_;
  std::string field_;
  std::string message_;
};

// Runs `fn` and puts `outer` in front of the field path of any decode error.
template <class Fn> decltype(auto) decodeNested(std::string_view outer, Fn&& fn) {
  try {
    return std::forward<Fn>(fn)();
  } catch (const RecordDecodeError& e) {
    throw e.nestedIn(outer);
  }
}

// ---- keep versus clear ---------------------------------------------------

struct ClearTag {};
// Passed as a copyWith argument of a nullable field: set it to null.
inline constexpr ClearTag kClear{};

// A copyWith argument of a nullable field. Default-constructed means "not
// given, keep"; `kClear` or `std::nullopt` means "set to null"; a value (or a
// non-empty optional) means "set to this".
template <class T> class Nullable {
public:
  Nullable() = default;
  Nullable(ClearTag) : given_(true) {}
  Nullable(std::nullopt_t) : given_(true) {}
  Nullable(std::optional<T> value) : given_(true), value_(std::move(value)) {}
  template <class U>
    requires(std::is_constructible_v<T, U &&> && !std::is_same_v<std::decay_t<U>, Nullable> &&
             !std::is_same_v<std::decay_t<U>, std::optional<T>> &&
             !std::is_same_v<std::decay_t<U>, ClearTag> &&
             !std::is_same_v<std::decay_t<U>, std::nullopt_t>)
  Nullable(U&& value) : given_(true), value_(T(std::forward<U>(value))) {}

  bool given() const { return given_; }
  // The field's value after the copy.
  std::optional<T> apply(const std::optional<T>& current) const { return given_ ? value_ : current; }

private:
  bool given_ = false;
  std::optional<T> value_;
};

// For a non-nullable field: an empty optional keeps the current value.
template <class T> T keepOr(const std::optional<T>& arg, const T& current) {
  return arg ? *arg : current;
}

// An optional field kept out of its record: empty costs one null pointer and
// no heap, a value one block of its own. For fields nearly every record leaves
// empty; reads, assigns and converts like std::optional<T>. Copies are deep.
template <class T> class OutOfLine {
public:
  OutOfLine() = default;
  OutOfLine(std::nullopt_t) noexcept {}
  OutOfLine(const T& value) : p_(std::make_unique<T>(value)) {}
  OutOfLine(T&& value) : p_(std::make_unique<T>(std::move(value))) {}
  template <class U>
    requires(std::is_constructible_v<T, U &&> && !std::is_same_v<std::decay_t<U>, T> &&
             !std::is_same_v<std::decay_t<U>, OutOfLine> && !std::is_same_v<std::decay_t<U>, std::optional<T>> &&
             !std::is_same_v<std::decay_t<U>, std::nullopt_t>)
  OutOfLine(U&& value) : p_(std::make_unique<T>(std::forward<U>(value))) {}
  OutOfLine(const std::optional<T>& value) : p_(value ? std::make_unique<T>(*value) : nullptr) {}
  OutOfLine(std::optional<T>&& value) : p_(value ? std::make_unique<T>(std::move(*value)) : nullptr) {}
  OutOfLine(const OutOfLine& o) : p_(o.p_ ? std::make_unique<T>(*o.p_) : nullptr) {}
  OutOfLine(OutOfLine&&) noexcept = default;
  OutOfLine& operator=(const OutOfLine& o) {
    if (this != &o) p_ = o.p_ ? std::make_unique<T>(*o.p_) : nullptr;
    return *this;
  }
  OutOfLine& operator=(OutOfLine&&) noexcept = default;

  bool has_value() const noexcept { return p_ != nullptr; }
  explicit operator bool() const noexcept { return p_ != nullptr; }
  const T& operator*() const { return *p_; }
  T& operator*() { return *p_; }
  const T* operator->() const { return p_.get(); }
  T* operator->() { return p_.get(); }
  const T& value() const {
    if (!p_) throw std::bad_optional_access();
    return *p_;
  }
  template <class U> T value_or(U&& fallback) const { return p_ ? *p_ : T(std::forward<U>(fallback)); }
  void reset() noexcept { p_.reset(); }
  template <class... A> T& emplace(A&&... args) {
    p_ = std::make_unique<T>(std::forward<A>(args)...);
    return *p_;
  }
  operator std::optional<T>() const { return p_ ? std::optional<T>(*p_) : std::nullopt; }

  friend bool operator==(const OutOfLine& a, const OutOfLine& b) {
    return a.p_ && b.p_ ? *a.p_ == *b.p_ : a.p_ == b.p_;
  }
  friend bool operator==(const OutOfLine& a, std::nullopt_t) noexcept { return !a.p_; }
  template <class U>
    requires(!std::is_same_v<U, OutOfLine> && !std::is_same_v<U, std::optional<T>> &&
             !std::is_same_v<U, std::nullopt_t> && requires(const T& t, const U& u) { bool(t == u); })
  friend bool operator==(const OutOfLine& a, const U& b) {
    return a.p_ && *a.p_ == b;
  }
  // Beside std::optional's own `==` (which would call two empty fields unequal).
  friend bool operator==(const OutOfLine& a, const std::optional<T>& b) { return b ? a == *b : !a.p_; }

private:
  std::unique_ptr<T> p_;
};

// ---- ids -----------------------------------------------------------------

// Strict decimal text to 64-bit integer: an optional '-' and 1-19 digits,
// nothing else (no blanks, no '+', no exponent), within range. Never goes
// through double. Throws a Format error naming `field`.
int64_t parseInt64Strict(std::string_view text, std::string_view field);
// The same for unsigned 64-bit sets (permission bits): digits only.
uint64_t parseUInt64Strict(std::string_view text, std::string_view field);

// A 64-bit id from a JSON value: a decimal string; with `allowInteger`, also
// a JSON integer (never a floating-point number). Anything else is a Type
// error, a non-numeric string a Format error.
int64_t idFromJson(const Json& value, std::string_view field, bool allowInteger = false);

// ---- readers -------------------------------------------------------------
// `obj` must be a JSON object (a Type error otherwise); `key` is both the
// JSON key and the field name in errors. "opt" readers give nullopt for a
// missing key or null; "require" readers fail on them.
namespace rj {

// The value of `key`, or nullptr when missing or null.
const Json* find(const Json& obj, std::string_view key);
// Fails with a Type error unless `value` is a JSON object.
void expectObject(const Json& value, std::string_view field);
// JSON type name used in error texts ("string", "number", "object", ...).
std::string typeName(const Json& value);
[[noreturn]] void throwType(std::string_view field, std::string_view expected, const Json& got);

std::optional<std::string> optString(const Json& obj, std::string_view key);
std::string requireString(const Json& obj, std::string_view key);
std::string stringOr(const Json& obj, std::string_view key, std::string fallback = {});

std::optional<bool> optBool(const Json& obj, std::string_view key);
bool boolOr(const Json& obj, std::string_view key, bool fallback);

// Any JSON number, truncated toward zero (out-of-range floats are a Type error).
std::optional<int64_t> optInt(const Json& obj, std::string_view key);
int64_t requireInt(const Json& obj, std::string_view key);
int64_t intOr(const Json& obj, std::string_view key, int64_t fallback);
// The same conversion of a value already found; `key` names it in the error.
int64_t truncatedInt(const Json& value, std::string_view key);
// Only a JSON integer is accepted.
std::optional<int64_t> optStrictInt(const Json& obj, std::string_view key);
int64_t requireStrictInt(const Json& obj, std::string_view key);

std::optional<double> optDouble(const Json& obj, std::string_view key);
double doubleOr(const Json& obj, std::string_view key, double fallback);

// Big-integer ids carried as decimal strings.
std::optional<int64_t> optId(const Json& obj, std::string_view key);
int64_t requireId(const Json& obj, std::string_view key);

// An array of strings (every element must be a string).
std::optional<std::vector<std::string>> optStringList(const Json& obj, std::string_view key);

// An object value (nested record) or nullopt.
const Json* optObject(const Json& obj, std::string_view key);

// An array of objects, each read by `read(const Json&)` in order; errors
// name "key[i].field".
template <class Read>
auto optObjectList(const Json& obj, std::string_view key, Read&& read)
    -> std::optional<std::vector<std::decay_t<decltype(read(obj))>>> {
  const Json* v = find(obj, key);
  if (!v) return std::nullopt;
  if (!v->is_array()) throwType(key, "array", *v);
  std::vector<std::decay_t<decltype(read(obj))>> out;
  out.reserve(v->size());
  for (size_t i = 0; i < v->size(); ++i) {
    const Json& el = (*v)[i];
    std::string path = std::string(key) + "[" + std::to_string(i) + "]";
    if (!el.is_object()) throwType(path, "object", el);
    out.push_back(decodeNested(path, [&] { return read(el); }));
  }
  return out;
}

// Text of an unsupported enumeration value, for an Argument error:
// "`v` is not one of the supported values: a, b, c".
std::string unsupportedValueText(std::string_view value, const std::vector<std::string>& supported);
[[noreturn]] void throwUnsupported(std::string_view field, std::string_view value,
                                   const std::vector<std::string>& supported);

// ---- writers (null is left out) ------------------------------------------

template <class T> void put(Json& out, std::string_view key, const T& value) {
  out[std::string(key)] = value;
}
template <class T> void put(Json& out, std::string_view key, const std::optional<T>& value) {
  if (value) out[std::string(key)] = *value;
}
template <class T> void put(Json& out, std::string_view key, const OutOfLine<T>& value) {
  if (value) out[std::string(key)] = *value;
}
inline void putId(Json& out, std::string_view key, int64_t id) { out[std::string(key)] = std::to_string(id); }
inline void putId(Json& out, std::string_view key, const std::optional<int64_t>& id) {
  if (id) putId(out, key, *id);
}

}  // namespace rj

// ---- hashing -------------------------------------------------------------

inline void hashCombine(size_t& seed, size_t h) { seed ^= h + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2); }

template <class T> size_t hashOf(const T& v);
template <class T> size_t hashOf(const std::optional<T>& v);
template <class T> size_t hashOf(const std::vector<T>& v);
template <class T> size_t hashOf(const std::optional<T>& v) { return v ? hashOf(*v) + 1 : 0; }
template <class T> size_t hashOf(const std::vector<T>& v) {
  size_t seed = v.size();
  for (const auto& e : v) hashCombine(seed, hashOf(e));
  return seed;
}
template <class T> size_t hashOf(const T& v) {
  if constexpr (requires { v.hash(); })
    return v.hash();
  else if constexpr (std::is_enum_v<T>)
    return std::hash<std::underlying_type_t<T>>{}(static_cast<std::underlying_type_t<T>>(v));
  else
    return std::hash<T>{}(v);
}
// Hash of a record: its type tag followed by every field in order.
template <class... Fields> size_t hashFields(std::string_view typeTag, const Fields&... fields) {
  size_t seed = std::hash<std::string_view>{}(typeTag);
  (hashCombine(seed, hashOf(fields)), ...);
  return seed;
}

// ---- toString ------------------------------------------------------------

// "Name(field: value, other: value)" for log lines.
class RecordText {
public:
  explicit RecordText(std::string_view name) : out_(std::string(name) + "(") {}

  template <class T> RecordText& add(std::string_view field, const T& value) {
    if (!first_) out_ += ", ";
    first_ = false;
    out_ += field;
    out_ += ": ";
    out_ += text(value);
    return *this;
  }
  std::string str() const { return out_ + ")"; }

  static std::string text(const std::string& v) { return v; }
  static std::string text(const char* v) { return v; }
  static std::string text(bool v) { return v ? "true" : "false"; }
  static std::string text(const Json& v) { return v.dump(); }
  template <class T> static std::string text(const std::optional<T>& v) { return v ? text(*v) : "null"; }
  template <class T> static std::string text(const OutOfLine<T>& v) { return v ? text(*v) : "null"; }
  template <class T> static std::string text(const std::vector<T>& v) {
    std::string s = "[";
    for (size_t i = 0; i < v.size(); ++i) s += (i ? ", " : "") + text(v[i]);
    return s + "]";
  }
  template <class T> static std::string text(const std::shared_ptr<T>& v) { return v ? text(*v) : "null"; }
  template <class T> static std::string text(const T& v) {
    if constexpr (requires { v.toString(); })
      return v.toString();
    else if constexpr (requires { toString(v); })
      return toString(v);
    else if constexpr (std::is_enum_v<T>)
      return std::to_string(static_cast<long long>(v));
    else if constexpr (std::is_arithmetic_v<T>)
      return std::to_string(v);
    else {
      std::ostringstream os;
      os << v;
      return os.str();
    }
  }

private:
  std::string out_;
  bool first_ = true;
};

}  // namespace korvella
