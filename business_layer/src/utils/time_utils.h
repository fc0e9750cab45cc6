#pragma once

#include <QtCore/QDateTime>

namespace korvella::bl {

// The instant as the local wall clock shows it, as QDateTime::toLocalTime() does. The C library re-reads the
// zone file at each conversion; the offset is kept for the stretch between two of the zone's changes of offset
// instead, for a minute at most and while the zone (TZ) stays the same.
QDateTime localTime(const QDateTime& time);

}  // namespace korvella::bl
