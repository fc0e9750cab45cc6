// The short date and time texts of message lists, conversation lists, notifications and profile cards
// ("Just Now", "5 minutes ago", "Yesterday 22:00", a weekday, a date), and the duration and long date texts.
// Dates follow the catalogue's current language through ICU skeletons; the clock and the device's time zone
// can be replaced so tests see a fixed "now".
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QTimeZone>

#include <chrono>
#include <functional>
#include <optional>

namespace korvella::utils {

class DateTimeFormatter {
 public:
  // The device clock; tests set a fixed instant.
  static std::function<QDateTime()>& clock();
  // The device's time zone; none means the system's. A time carrying local time is read in this zone.
  static std::optional<QTimeZone>& timeZone();

  // "9:05", "14:30": 24-hour clock, hour without a leading zero.
  static QString hM(const QDateTime& time);
  // Today: hM; yesterday (same month): "Yesterday" hM; this year: "Md" date and hM; another year: "yMd" date,
  // with hM unless displayTimeAcrossYears is false.
  static QString humanFriendly(const QDateTime& time, bool displayTimeAcrossYears = true);
  static QString humanFriendly(const QDateTime& time, const QDateTime& now, bool displayTimeAcrossYears = true);
  // "Just Now" (also for the future), minutes ago, hours ago today, "Yesterday", a weekday of the current week,
  // else humanFriendly.
  static QString humanFriendlyRelatively(const QDateTime& time, bool displayTimeAcrossYears = true);
  static QString humanFriendlyRelatively(const QDateTime& time, const QDateTime& now,
                                         bool displayTimeAcrossYears = true);

  // "00:59" below an hour, else "01:01:05"; every part at least two digits.
  static QString formatDuration(std::chrono::milliseconds duration);
  // The long date of the current language ("December 17, 2026").
  static QString ymd(const QDateTime& time);
  // ymd, a space, and 24-hour hours and minutes ("December 17, 2026 09:05").
  static QString ymdhm(const QDateTime& time);
  // The current language's date by an ICU skeleton ("Md", "yMd", "yMMMMd", "Hm"), of the time's own fields.
  static QString bySkeleton(const QDateTime& time, const char* skeleton);
};

}  // namespace korvella::utils
