#include "data_access_layer/src/database/converter/converters.h"

#include <QtCore/QTimeZone>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

namespace korvella::db {

namespace convert {

void fail(const std::string& message) { throw SqlError(message); }

int64_t requireInteger(const SqlValue& cell, const char* converter) {
  if (auto* v = std::get_if<int64_t>(&cell)) return *v;
  fail(std::string(converter) + ": the stored value must be an integer, found " + storageClassName(cell));
}

const std::string& requireText(const SqlValue& cell, const char* converter) {
  if (auto* v = std::get_if<std::string>(&cell)) return *v;
  fail(std::string(converter) + ": the stored value must be a text, found " + storageClassName(cell));
}

namespace {

// Digits only, at least one; returns the magnitude or fails on overflow.
uint64_t convertMagnitude(const std::string& text, size_t start, uint64_t limit) {
  if (start >= text.size()) fail("Not a decimal integer: \"" + text + "\"");
  uint64_t value = 0;
  for (size_t i = start; i < text.size(); ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') fail("Not a decimal integer: \"" + text + "\"");
    const uint64_t digit = uint64_t(c - '0');
    if (value > (limit - digit) / 10) fail("The decimal integer \"" + text + "\" is out of range");
    value = value * 10 + digit;
  }
  return value;
}

}  // namespace

int64_t parseDecimalSigned(const std::string& text) {
  const bool negative = !text.empty() && text[0] == '-';
  const uint64_t limit =
      negative ? uint64_t(std::numeric_limits<int64_t>::max()) + 1 : uint64_t(std::numeric_limits<int64_t>::max());
  const uint64_t magnitude = convertMagnitude(text, negative ? 1 : 0, limit);
  return negative ? int64_t(0 - magnitude) : int64_t(magnitude);
}

uint64_t parseDecimalUnsigned(const std::string& text) {
  return convertMagnitude(text, 0, std::numeric_limits<uint64_t>::max());
}

Json parseJson(const std::string& text, const char* converter) {
  try {
    return Json::parse(text);
  } catch (const Json::exception& e) {
    fail(std::string(converter) + ": the stored text is not JSON (" + e.what() + ")");
  }
}

std::string ListElement<std::string>::read(const Json& j) {
  if (!j.is_string()) fail("A list element is not a text: " + j.dump());
  return j.get<std::string>();
}

int64_t ListElement<int64_t>::read(const Json& j) {
  if (!j.is_number_integer()) fail("A list element is not an integer: " + j.dump());
  if (j.is_number_unsigned() && j.get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max()))
    fail("A list element is out of range: " + j.dump());
  return j.get<int64_t>();
}

Json ListElement<Json>::read(const Json& j) {
  if (!j.is_object()) fail("A list element is not a JSON object: " + j.dump());
  return j;
}

}  // namespace convert

SqlValue SqlDateConverter::toSql(const Value& v) {
  // Integer division truncates toward zero: the remainder is dropped.
  return int64_t(v.toMSecsSinceEpoch() / 1000);
}

namespace {

// How long a thread trusts its resolved zone before it asks the system again.
constexpr std::chrono::seconds kZoneRecheck{1};

// The user's zone, resolved once per thread and checked again when TZ changes
// or a second has passed. Local-time conversion through the C library would
// instead re-read the zone file's status on every value.
struct ConvertLocalZone {
  bool resolved = false;
  bool hasTz = false;
  std::string tz;
  QByteArray systemId;
  std::chrono::steady_clock::time_point checkedAt;
  QTimeZone zone;
  // A value already in `zone`: a copy of it takes a new instant without
  // setting the zone again, which costs Qt one more offset lookup.
  QDateTime inZone;
  int scopes = 0;  // open read scopes: the zone stays as resolved

  // The values made lately in `zone`, each at a slot its seconds pick. Qt
  // offers no way to make a value in a zone from a known offset: every one
  // costs a lookup of the zone's rules (thousands of instructions), and the
  // same stored dates come back again and again (a page read once more, a
  // search typed on). A copy shares the made value's data. Emptied whenever
  // the zone is resolved anew, so a value never outlives its zone.
  struct Made {
    int64_t seconds = 0;
    QDateTime value;
  };
  static constexpr int kMadeBits = 10;
  std::vector<Made> made;

  QDateTime at(int64_t seconds) {
    if (made.empty()) made.resize(size_t(1) << kMadeBits);
    Made& slot = made[size_t((uint64_t(seconds) * 0x9E3779B97F4A7C15ull) >> (64 - kMadeBits))];
    if (slot.seconds != seconds || slot.value.isNull()) {
      slot.seconds = seconds;
      slot.value = inZone;
      slot.value.setMSecsSinceEpoch(seconds * 1000);
    }
    return slot.value;
  }

  const QTimeZone& current() {
    if (scopes > 0) return zone;
    return check();
  }

  const QTimeZone& check() {
    // getenv, not qgetenv: no lock and no copy for every cell.
    const char* tzNow = std::getenv("TZ");
    const auto now = std::chrono::steady_clock::now();
    const bool tzChanged = (tzNow != nullptr) != hasTz || (tzNow && tz != tzNow);
    if (resolved && !tzChanged && now - checkedAt < kZoneRecheck) return zone;
    checkedAt = now;
    hasTz = tzNow != nullptr;
    tz = tzNow ? tzNow : "";
    const QByteArray id = QTimeZone::systemTimeZoneId();
    if (resolved && !tzChanged && id == systemId) return zone;
    resolved = true;
    systemId = id;
    // An empty TZ means UTC to the C library, whatever the system's zone.
    zone = hasTz && tz.empty() ? QTimeZone(0) : QTimeZone::systemTimeZone();
    inZone = zone.isValid() ? QDateTime::fromMSecsSinceEpoch(0, zone) : QDateTime();
    made.clear();
    return zone;
  }
};

ConvertLocalZone& convertLocalZone() {
  thread_local ConvertLocalZone local;
  return local;
}

}  // namespace

SqlDateConverter::ReadScope::ReadScope() {
  auto& local = convertLocalZone();
  if (local.scopes++ == 0) local.check();
}

SqlDateConverter::ReadScope::~ReadScope() { --convertLocalZone().scopes; }

SqlDateConverter::Value SqlDateConverter::fromSql(const SqlValue& c) {
  return fromSeconds(convert::requireInteger(c, "SqlDateConverter"));
}

SqlDateConverter::Value SqlDateConverter::fromSeconds(int64_t seconds) {
  auto& local = convertLocalZone();
  const QTimeZone& zone = local.current();
  // A zone Qt cannot read (an unusual TZ rule) still converts, the slow way.
  if (!zone.isValid()) return QDateTime::fromMSecsSinceEpoch(seconds * 1000, Qt::LocalTime);
  return local.at(seconds);
}

SqlColorConverter::Value SqlColorConverter::fromSql(const SqlValue& c) {
  const int64_t v = convert::requireInteger(c, "SqlColorConverter");
  // Only the low 32 bits carry the colour, as in the colour's own constructor.
  return uint32_t(uint64_t(v) & 0xFFFFFFFFu);
}

}  // namespace korvella::db
