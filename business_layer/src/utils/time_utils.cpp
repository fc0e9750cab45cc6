#include "business_layer/src/utils/time_utils.h"

#include <QtCore/QTimeZone>

#include <array>
#include <cstdlib>
#include <limits>
#include <string>

namespace korvella::bl {

QDateTime localTime(const QDateTime& time) {
  if (!time.isValid()) return time.toLocalTime();
  // Already on the local clock (a record's time made from its id): nothing to convert, and no mktime to ask.
  if (time.timeSpec() == Qt::LocalTime) return time;
  constexpr qint64 kQuarter = 15 * 60 * 1000;
  // A stretch of time with one offset: from one change of the zone's offset to the next, or a quarter hour
  // (offsets change on quarter hours in every zone in use) where the zone's table disagrees with the library.
  struct Stretch {
    qint64 from = 0, to = 0;  // [from, to) in ms since the epoch
    qint64 askedAt = 0;
    int offset = 0;
  };
  thread_local std::array<Stretch, 4> known;
  thread_local size_t next = 0;
  thread_local std::string zoneName;
  thread_local QTimeZone zone;
  const char* tz = std::getenv("TZ");
  if (zoneName != (tz ? tz : "") || !zone.isValid()) {
    zoneName = tz ? tz : "";
    zone = QTimeZone::systemTimeZone();
    known = {};
  }
  const qint64 ms = time.toMSecsSinceEpoch();
  const qint64 now = QDateTime::currentMSecsSinceEpoch();
  for (const Stretch& s : known)
    if (ms >= s.from && ms < s.to && now - s.askedAt <= 60000 && now >= s.askedAt)
      return QDateTime::fromMSecsSinceEpoch(ms, Qt::OffsetFromUTC, s.offset);
  const QDateTime local = time.toLocalTime();
  const int offset = local.offsetFromUtc();
  const qint64 quarter = (ms >= 0 ? ms / kQuarter : (ms - kQuarter + 1) / kQuarter) * kQuarter;
  Stretch s{quarter, quarter + kQuarter, now, offset};
  if (zone.isValid() && zone.offsetFromUtc(time) == offset) {
    const auto before = zone.previousTransition(time.addMSecs(1));
    const auto after = zone.nextTransition(time);
    s.from = before.atUtc.isValid() ? before.atUtc.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();
    s.to = after.atUtc.isValid() ? after.atUtc.toMSecsSinceEpoch() : std::numeric_limits<qint64>::max();
    // The library has the last word at both ends.
    if (s.from != std::numeric_limits<qint64>::min() &&
        QDateTime::fromMSecsSinceEpoch(s.from, Qt::LocalTime).offsetFromUtc() != offset)
      s.from = quarter;
    if (s.to != std::numeric_limits<qint64>::max() &&
        QDateTime::fromMSecsSinceEpoch(s.to - 1, Qt::LocalTime).offsetFromUtc() != offset)
      s.to = quarter + kQuarter;
    if (ms < s.from || ms >= s.to) s = {quarter, quarter + kQuarter, now, offset};
  }
  known[next] = s;
  next = (next + 1) % known.size();
  return local;
}

}  // namespace korvella::bl
