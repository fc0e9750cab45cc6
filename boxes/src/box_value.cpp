/*
 * Builds, compares and hashes box values and turns them into tagged bytes and back. A value is
 * encoded by BinaryWriter::write and rebuilt by BinaryReader::read, which mirror each other tag by
 * tag and recurse into containers. Application types go through adapters held in one
 * mutex-guarded, process-wide registry, so an adapter must be registered before values of its type
 * id are written, read, compared or hashed. The reader checks lengths and charges its budgets
 * before it allocates, so a damaged count fails with an exception instead of a huge reservation.
 * Records are a thin layer on top: numbered fields, looked up by index after reading.
 */
#include "boxes/src/box_value.h"

#include <QtCore/QTimeZone>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

namespace korvella::boxes {

namespace {

// These numbers are the first byte of each encoded value and so part of the stored format:
// changing one makes existing boxes misread, and a new kind needs an unused number.
enum Tag : uint8_t {
  tagNull = 0,
  tagInt = 1,
  tagDouble = 2,
  tagBool = 3,
  tagText = 4,
  tagBigInt = 5,
  tagDateTime = 6,
  tagDuration = 7,
  tagList = 8,
  tagSet = 9,
  tagMap = 10,
  tagCustom = 11,
};

// Deepest nesting read() accepts. Each level is a recursive call, so this bounds the stack a
// damaged or hostile frame can use.
constexpr int kMaxDepth = 64;

const char* kindText(BoxValue::Kind k) {
  switch (k) {
    case BoxValue::Kind::null: return "null";
    case BoxValue::Kind::integer: return "int";
    case BoxValue::Kind::real: return "double";
    case BoxValue::Kind::boolean: return "bool";
    case BoxValue::Kind::text: return "String";
    case BoxValue::Kind::bigInt: return "BigInt";
    case BoxValue::Kind::dateTime: return "DateTime";
    case BoxValue::Kind::duration: return "Duration";
    case BoxValue::Kind::list: return "List";
    case BoxValue::Kind::set: return "Set";
    case BoxValue::Kind::map: return "Map";
    case BoxValue::Kind::custom: return "custom";
  }
  return "?";
}

struct Registry {
  std::mutex mutex;
  std::vector<std::shared_ptr<const BoxAdapter>> adapters;
};

// A function-local static is built on first use, thread-safely, so adapters can be registered even
// from the initialisers of other static objects.
Registry& registry() {
  static Registry r;
  return r;
}

}  // namespace

// An invalid time leaves the value null. A valid one is kept as UTC epoch milliseconds, so its
// time zone is dropped and asDateTime() returns the same instant in UTC.
BoxValue::BoxValue(const QDateTime& t) {
  if (t.isValid()) {
    kind_ = Kind::dateTime;
    i_ = t.toMSecsSinceEpoch();
  }
}

// The items sit behind a shared pointer to const: copies of the value share one list, and nobody
// can change it under another holder.
BoxValue BoxValue::list(List items) {
  BoxValue v;
  v.kind_ = Kind::list;
  v.items_ = std::make_shared<const List>(std::move(items));
  return v;
}

BoxValue BoxValue::set(List items) {
  // First occurrences in their order, found through an open-addressed table of the kept values' hashes: only
  // values of one hash are compared, so de-duplicating is linear where comparing every pair was quadratic.
  // A value unequal to itself (one holding NaN) equals nothing and is kept without a look-up.
  struct Slot {  // 8 bytes, so the table of a large set stays in cache
    uint32_t hashHigh;
    uint32_t index;  // of the kept value, plus one; 0 is an empty slot
  };
  // The smallest power of two, from 16 up, with at least two slots per item: 8 items get 16 slots,
  // 10 items get 32. A power of two lets the mask replace a modulo, and the half-empty table
  // guarantees that probing meets an empty slot and ends.
  size_t capacity = 16;
  while (capacity < items.size() * 2) capacity <<= 1;
  const size_t mask = capacity - 1;
  std::vector<Slot> table(capacity, Slot{0, 0});
  std::vector<bool> duplicate(items.size(), false);
  bool anyDuplicate = false;
  for (size_t i = 0; i < items.size(); ++i) {
    if (!(items[i] == items[i])) continue;
    // The low bits choose the starting slot and the high 32 bits are stored as a filter, so most
    // colliding neighbours are passed over without a full comparison.
    const size_t h = items[i].hash();
    const auto high = static_cast<uint32_t>(h >> 32);
    for (size_t s = h & mask;; s = (s + 1) & mask) {
      Slot& slot = table[s];
      if (slot.index == 0) {
        slot = {high, static_cast<uint32_t>(i + 1)};
        break;
      }
      if (slot.hashHigh == high && items[slot.index - 1] == items[i]) {
        duplicate[i] = anyDuplicate = true;
        break;
      }
    }
  }
  if (!anyDuplicate) {  // the usual case, a set read back from disk: no second list to fill
    BoxValue v = list(std::move(items));
    v.kind_ = Kind::set;
    return v;
  }
  // Items are moved out only now, because the search above compares against kept items in place
  // through their index.
  List unique;
  unique.reserve(items.size());
  for (size_t i = 0; i < items.size(); ++i)
    if (!duplicate[i]) unique.push_back(std::move(items[i]));
  BoxValue v = list(std::move(unique));
  v.kind_ = Kind::set;
  return v;
}

// Entries stay in the given order and repeated keys are not merged.
BoxValue BoxValue::map(Map entries) {
  BoxValue v;
  v.kind_ = Kind::map;
  v.entries_ = std::make_shared<const Map>(std::move(entries));
  return v;
}

BoxValue BoxValue::textList(const std::vector<std::string>& items) {
  List l;
  l.reserve(items.size());
  for (const auto& s : items) l.emplace_back(s);
  return list(std::move(l));
}

// The id is not checked here; one without an adapter surfaces as BoxTypeError when the value is
// written, compared with one of the same id, or hashed.
BoxValue BoxValue::custom(uint8_t typeId, std::any value) {
  BoxValue v;
  v.kind_ = Kind::custom;
  v.typeId_ = typeId;
  v.custom_ = std::move(value);
  return v;
}

void BoxValue::require(Kind k) const {
  if (kind_ != k)
    throw BoxTypeError(std::string("type '") + kindText(kind_) + "' is not a subtype of type '" + kindText(k) + "'");
}

bool BoxValue::asBool() const {
  require(Kind::boolean);
  return i_ != 0;
}
int64_t BoxValue::asInt() const {
  require(Kind::integer);
  return i_;
}
// An integer is accepted and widened, so a stored 3 reads as 3.0; beyond 2^53 the result may be
// rounded.
double BoxValue::asDouble() const {
  if (kind_ == Kind::integer) return static_cast<double>(i_);
  require(Kind::real);
  return d_;
}
int64_t BoxValue::asTruncatedInt() const {
  if (kind_ == Kind::integer) return i_;
  require(Kind::real);
  // The bound lies just below 2^63 (about 9.223e18), so the cast is always defined; NaN and
  // infinities are refused first. Truncation is towards zero: -3.7 gives -3.
  if (!std::isfinite(d_) || std::fabs(d_) >= 9.2e18) throw BoxTypeError("number out of integer range");
  return static_cast<int64_t>(std::trunc(d_));
}
const std::string& BoxValue::asText() const {
  require(Kind::text);
  return s_;
}
BigInt BoxValue::asBigInt() const {
  require(Kind::bigInt);
  return BigInt{i_};
}
QDateTime BoxValue::asDateTime() const {
  require(Kind::dateTime);
  return QDateTime::fromMSecsSinceEpoch(i_, QTimeZone::utc());
}
BoxDuration BoxValue::asDuration() const {
  require(Kind::duration);
  return BoxDuration(i_);
}
// Serves lists and sets alike. The reference points into the shared storage and holds only while
// some value keeps that storage alive.
const BoxValue::List& BoxValue::asList() const {
  if (kind_ != Kind::set) require(Kind::list);
  return *items_;
}
const BoxValue::Map& BoxValue::asMap() const {
  require(Kind::map);
  return *entries_;
}
std::vector<std::string> BoxValue::asTextList() const {
  std::vector<std::string> out;
  for (const auto& item : asList()) out.push_back(item.asText());
  return out;
}
uint8_t BoxValue::typeId() const {
  require(Kind::custom);
  return typeId_;
}

std::string BoxValue::kindName() const { return kindText(kind_); }

// Kinds must match first, so integer 1 and real 1.0 differ. Containers compare element by element
// in order, sets included: the same members in another order are unequal. hash() has to follow
// every rule here, since set() relies on equal values having equal hashes.
bool BoxValue::operator==(const BoxValue& o) const {
  if (kind_ != o.kind_) return false;
  switch (kind_) {
    case Kind::null: return true;
    case Kind::real: return d_ == o.d_;
    case Kind::text: return s_ == o.s_;
    case Kind::list:
    case Kind::set: return *items_ == *o.items_;
    case Kind::map: return *entries_ == *o.entries_;
    // The payload is a std::any, which has no comparison, so two custom values are equal when
    // their adapter writes the same bytes for both.
    case Kind::custom: {
      if (typeId_ != o.typeId_) return false;
      BinaryWriter a, b;
      a.write(*this);
      b.write(o);
      return a.bytes() == b.bytes();
    }
    // Integers, booleans, big integers, times and durations all live in i_.
    default: return i_ == o.i_;
  }
}

namespace {
size_t mix(size_t seed, uint64_t v) {
  // splitmix64's finaliser: ids and small integers spread over every bucket.
  v += 0x9e3779b97f4a7c15ULL + seed;
  v = (v ^ (v >> 30)) * 0xbf58476d1ce4e5b9ULL;
  v = (v ^ (v >> 27)) * 0x94d049bb133111ebULL;
  return size_t(v ^ (v >> 31));
}
}  // namespace

size_t BoxValue::hash() const {
  // Seeding with the kind keeps, say, integer 1 and boolean true apart although both hold 1 in i_.
  size_t h = mix(0, uint64_t(kind_));
  switch (kind_) {
    case Kind::null:
      return h;
    case Kind::real: {
      if (d_ == 0) return mix(h, 0);  // 0.0 == -0.0
      uint64_t bits;
      std::memcpy(&bits, &d_, sizeof bits);
      return mix(h, bits);
    }
    case Kind::text:
      return mix(h, std::hash<std::string>{}(s_));
    case Kind::list:
    case Kind::set:
      for (const auto& item : *items_) h = mix(h, item.hash());
      return h;
    case Kind::map:
      for (const auto& entry : *entries_) h = mix(mix(h, entry.first.hash()), entry.second.hash());
      return h;
    case Kind::custom: {
      BinaryWriter w;
      w.write(*this);
      return mix(h, std::hash<std::string>{}(w.bytes()));
    }
    default:
      return mix(h, uint64_t(i_));
  }
}

// Low byte first whatever the machine's byte order: 258 is written as 02 01 00 00.
void BinaryWriter::writeU32(uint32_t v) {
  for (int i = 0; i < 4; ++i) writeByte(static_cast<uint8_t>(v >> (8 * i)));
}

void BinaryWriter::writeI64(int64_t v) {
  auto u = static_cast<uint64_t>(v);
  for (int i = 0; i < 8; ++i) writeByte(static_cast<uint8_t>(u >> (8 * i)));
}

void BinaryWriter::write(const BoxValue& v) {
  using K = BoxValue::Kind;
  switch (v.kind_) {
    case K::null: writeByte(tagNull); break;
    case K::integer: writeByte(tagInt); writeI64(v.i_); break;
    case K::real: {
      writeByte(tagDouble);
      int64_t bits;
      // The bit pattern is copied, not converted, so -0.0 and NaN payloads reach the file
      // unchanged.
      std::memcpy(&bits, &v.d_, sizeof bits);
      writeI64(bits);
      break;
    }
    case K::boolean: writeByte(tagBool); writeByte(v.i_ ? 1 : 0); break;
    // The length counts bytes and there is no terminator: "abc" becomes the tag 04, then 03 00 00
    // 00, then the three characters.
    case K::text:
      writeByte(tagText);
      writeU32(static_cast<uint32_t>(v.s_.size()));
      writeBytes(v.s_);
      break;
    case K::bigInt: writeByte(tagBigInt); writeI64(v.i_); break;
    case K::dateTime: writeByte(tagDateTime); writeI64(v.i_); break;
    case K::duration: writeByte(tagDuration); writeI64(v.i_); break;
    case K::list:
    case K::set:
      writeByte(v.kind_ == K::list ? tagList : tagSet);
      writeU32(static_cast<uint32_t>(v.items_->size()));
      for (const auto& item : *v.items_) write(item);
      break;
    case K::map:
      writeByte(tagMap);
      writeU32(static_cast<uint32_t>(v.entries_->size()));
      for (const auto& [key, value] : *v.entries_) {
        write(key);
        write(value);
      }
      break;
    case K::custom: {
      // Looked up before the tag is written, so an unknown id adds no bytes for this value. The
      // payload carries no length, so a reader cannot skip it: the adapter's read must consume
      // exactly what its write produced.
      const BoxAdapter* adapter = AdapterRegistry::byId(v.typeId_);
      if (!adapter) throw BoxTypeError("Cannot write, unknown type id " + std::to_string(v.typeId_));
      writeByte(tagCustom);
      writeByte(v.typeId_);
      adapter->write(*this, v.custom_);
      break;
    }
  }
}

// Called before the pointer moves, so a failed read leaves the position where it was.
void BinaryReader::need(size_t n) const {
  if (remaining() < n) throw BoxRangeError();
}

void BinaryReader::spend(size_t values, size_t bytes) {
  // Comparing with what is left of each budget, instead of adding first, cannot overflow, and a
  // refused request leaves both totals unchanged.
  if (values > kMaxValues - values_ || bytes > kMaxExpandedBytes - expandedBytes_)
    throw BoxTypeError("a frame expands past " + std::to_string(kMaxValues) + " values or " +
                       std::to_string(kMaxExpandedBytes >> 20) + " MiB");
  values_ += values;
  expandedBytes_ += bytes;
}

uint8_t BinaryReader::readByte() {
  need(1);
  return static_cast<uint8_t>(*p_++);
}

uint32_t BinaryReader::readU32() {
  need(4);
  uint32_t v = 0;
  // The inner cast to uint8_t matters where char is signed: a byte of 0x80 or more would otherwise
  // be sign-extended and set all the higher bits.
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(p_[i])) << (8 * i);
  p_ += 4;
  return v;
}

int64_t BinaryReader::readI64() {
  need(8);
  uint64_t v = 0;
  for (int i = 0; i < 8; ++i) v |= static_cast<uint64_t>(static_cast<uint8_t>(p_[i])) << (8 * i);
  p_ += 8;
  return static_cast<int64_t>(v);
}

// Returns a view into the input, not a copy; it is valid only as long as the buffer being read.
std::string_view BinaryReader::readBytes(size_t n) {
  need(n);
  std::string_view s(p_, n);
  p_ += n;
  return s;
}

BoxValue BinaryReader::read() {
  if (++depth_ > kMaxDepth) throw BoxTypeError("values nested too deeply");
  // Lowers the depth on every way out from here, returns and exceptions alike, so siblings do not
  // add up as nesting.
  struct Leave {
    int& d;
    ~Leave() { --d; }
  } leave{depth_};
  spend(1, 0);  // its memory is counted where it is kept: in the room of its list or map
  uint8_t tag = readByte();
  switch (tag) {
    case tagNull: return {};
    case tagInt: return BoxValue(readI64());
    case tagDouble: {
      int64_t bits = readI64();
      double d;
      std::memcpy(&d, &bits, sizeof d);
      return BoxValue(d);
    }
    case tagBool: return BoxValue(readByte() != 0);
    case tagText: {
      uint32_t n = readU32();
      need(n);
      spend(0, n);
      return BoxValue(std::string(readBytes(n)));
    }
    case tagBigInt: return BoxValue(BigInt{readI64()});
    case tagDateTime: return BoxValue(QDateTime::fromMSecsSinceEpoch(readI64(), QTimeZone::utc()));
    case tagDuration: return BoxValue(BoxDuration(readI64()));
    case tagList:
    case tagSet: {
      uint32_t n = readU32();
      need(n);  // every value takes at least its tag byte
      spend(0, size_t(n) * sizeof(BoxValue));  // the items' room, before it is reserved
      BoxValue::List items;
      items.reserve(n);
      for (uint32_t i = 0; i < n; ++i) items.push_back(read());
      // Going through set() removes duplicates found in the file as well.
      return tag == tagList ? BoxValue::list(std::move(items)) : BoxValue::set(std::move(items));
    }
    case tagMap: {
      uint32_t n = readU32();
      // An entry takes at least two bytes, the tags of its key and value, so a count of 100 with
      // fewer than 200 bytes left is refused before any room is reserved.
      need(static_cast<size_t>(n) * 2);
      spend(0, size_t(n) * sizeof(std::pair<BoxValue, BoxValue>));
      BoxValue::Map entries;
      entries.reserve(n);
      for (uint32_t i = 0; i < n; ++i) {
        // The key is read in its own statement because the evaluation order of function arguments
        // is unspecified; two reads in one call could swap key and value.
        BoxValue key = read();
        entries.emplace_back(std::move(key), read());
      }
      return BoxValue::map(std::move(entries));
    }
    case tagCustom: {
      uint8_t id = readByte();
      const BoxAdapter* adapter = AdapterRegistry::byId(id);
      if (!adapter) throw BoxTypeError("Cannot read, unknown typeId: " + std::to_string(id));
      // The adapter continues on this same reader, so values it reads count towards the same depth
      // and budgets.
      return BoxValue::custom(id, adapter->read(*this));
    }
    default: throw BoxTypeError("Cannot read, unknown value tag: " + std::to_string(tag));
  }
}

// Both the id and the C++ type must be new, since either may be used for look-up. The checks come
// before the insertion, so a refused adapter leaves the registry as it was. The adapter must not
// be null, as later look-ups dereference it.
void AdapterRegistry::registerAdapter(std::shared_ptr<const BoxAdapter> adapter) {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  for (const auto& a : r.adapters) {
    if (a->typeId() == adapter->typeId())
      throw std::logic_error("There is already a TypeAdapter for typeId " + std::to_string(adapter->typeId()) + ".");
    if (a->valueType() == adapter->valueType()) throw std::logic_error("There is already a TypeAdapter for this type.");
  }
  r.adapters.push_back(std::move(adapter));
}

// The pointer outlives the lock because the registry owns the adapters and nothing here removes
// one. Releasing the lock before use also lets an adapter write or read nested custom values
// without deadlocking on the mutex.
const BoxAdapter* AdapterRegistry::byId(uint8_t typeId) {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  for (const auto& a : r.adapters)
    if (a->typeId() == typeId) return a.get();
  return nullptr;
}

const BoxAdapter* AdapterRegistry::byType(std::type_index type) {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  for (const auto& a : r.adapters)
    if (a->valueType() == type) return a.get();
  return nullptr;
}

std::vector<uint8_t> AdapterRegistry::registeredIds() {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  std::vector<uint8_t> ids;
  for (const auto& a : r.adapters) ids.push_back(a->typeId());
  return ids;
}

// The layout is a count byte, then an index byte and a tagged value per field. One byte holds a
// count of up to 255.
void writeRecord(BinaryWriter& writer, const std::vector<std::pair<uint8_t, BoxValue>>& fields) {
  writer.writeByte(static_cast<uint8_t>(fields.size()));
  for (const auto& [index, value] : fields) {
    writer.writeByte(index);
    writer.write(value);
  }
}

RecordFields readRecord(BinaryReader& reader) {
  uint8_t n = reader.readByte();
  RecordFields fields;
  for (uint8_t i = 0; i < n; ++i) {
    uint8_t index = reader.readByte();
    // If an index occurs twice the later value wins. Indexes are not checked against a known set,
    // so fields a record type does not ask for are read and simply ignored.
    fields.insert_or_assign(index, reader.read());
  }
  return fields;
}

// Only an absent field throws; one stored as null is returned as null. The reference points into
// `fields`, which must outlive it.
const BoxValue& requiredField(const RecordFields& fields, uint8_t index, std::string_view record) {
  auto it = fields.find(index);
  if (it == fields.end())
    throw BoxTypeError(std::string(record) + ": required field " + std::to_string(index) + " is missing");
  return it->second;
}

// An absent field and one stored as null look the same to the caller.
BoxValue optionalField(const RecordFields& fields, uint8_t index) {
  auto it = fields.find(index);
  return it == fields.end() ? BoxValue() : it->second;
}

}  // namespace korvella::boxes
