/*
 * Keeps the state behind five date and time wheels: the chosen values, the earliest allowed moment
 * and the first year on offer. A pick goes through select, which refuses a disabled value or
 * stores it, then fits the day to the month and raises smaller units that now lie before the
 * minimum. The returned moves tell the caller which wheels must be repositioned. Values, indexes
 * and disabled marks are worked out from the current selection, so they need to be read again
 * after a change.
 */
#include "app/utils/format/date_time_wheels.h"

#include <algorithm>

namespace korvella::utils {

namespace {
constexpr int kYearsOffered = 6;
}

DateTimeWheels::DateTimeWheels(const QDateTime& initial, const QDateTime& minimum, int currentYear)
    : minimum_(minimum.toLocalTime()) {
  const QDateTime start = initial < minimum ? minimum_ : initial.toLocalTime();
  const QDate d = start.date();
  const QTime t = start.time();
  year_ = d.year();
  month_ = d.month();
  day_ = d.day();
  hour_ = t.hour();
  minute_ = t.minute();
  const QDate md = minimum_.date();
  const QTime mt = minimum_.time();
  minYear_ = md.year();
  minMonth_ = md.month();
  minDay_ = md.day();
  minHour_ = mt.hour();
  minMinute_ = mt.minute();
  // Six years are offered from currentYear on. With 2026 that is 2026 to 2031; a start in 2033
  // lies outside, so the list begins at 2033 instead and the chosen year is still in it.
  const bool listed = year_ >= currentYear && year_ < currentYear + kYearsOffered;
  firstYear_ = listed ? currentYear : year_;
}

int DateTimeWheels::daysInMonth(int year, int month) {
  // Day zero of the following month.
  return QDate(year, month, 1).addMonths(1).addDays(-1).day();
}

std::vector<int> DateTimeWheels::values(WheelColumn column) const {
  std::vector<int> out;
  const auto range = [&out](int from, int to) {
    for (int v = from; v <= to; ++v) out.push_back(v);
  };
  switch (column) {
    case WheelColumn::year:
      range(firstYear_, firstYear_ + kYearsOffered - 1);
      break;
    case WheelColumn::month:
      range(1, 12);
      break;
    case WheelColumn::day:
      // The length follows the chosen year and month, so this column can shrink or grow after
      // either is moved.
      range(1, daysInMonth(year_, month_));
      break;
    case WheelColumn::hour:
      range(0, 23);
      break;
    case WheelColumn::minute:
      range(0, 59);
      break;
  }
  return out;
}

int DateTimeWheels::selectedIndex(WheelColumn column) const {
  switch (column) {
    case WheelColumn::year:
      // Each list is a run of consecutive numbers, so the index is the distance from its first
      // value. It must stay in step with values().
      return year_ - firstYear_;
    case WheelColumn::month:
      return month_ - 1;
    case WheelColumn::day:
      return day_ - 1;
    case WheelColumn::hour:
      return hour_;
    case WheelColumn::minute:
      return minute_;
  }
  return 0;
}

bool DateTimeWheels::isDisabled(WheelColumn column, int v) const {
  // Each flag includes the one before it: a unit is limited only while all larger units sit on the
  // minimum. With a minimum of 10 May 2026, days 1 to 9 are disabled in May 2026 but not in June.
  const bool y = year_ == minYear_, m = y && month_ == minMonth_, d = m && day_ == minDay_, h = d && hour_ == minHour_;
  switch (column) {
    case WheelColumn::year:
      return false;
    case WheelColumn::month:
      return y && v < minMonth_;
    case WheelColumn::day:
      return m && v < minDay_;
    case WheelColumn::hour:
      return d && v < minHour_;
    case WheelColumn::minute:
      return h && v < minMinute_;
  }
  return false;
}

WheelMoves DateTimeWheels::select(WheelColumn column, int index) {
  WheelMoves moves;
  const std::vector<int> items = values(column);
  // An index outside the list changes nothing and returns empty moves.
  if (index < 0 || index >= int(items.size())) return moves;
  const int v = items[size_t(index)];
  if (isDisabled(column, v)) {
    // The selection keeps the last allowed value; the wheel goes back to it.
    moves.bounces.push_back({column, selectedIndex(column)});
    return moves;
  }
  // Set for each accepted pick, even when it equals the current value.
  moves.changed = true;
  switch (column) {
    case WheelColumn::year:
      year_ = v;
      // A new year can shorten February: 29 February 2028 moved to 2027 becomes the 28th.
      syncDay(moves);
      break;
    case WheelColumn::month:
      month_ = v;
      syncDay(moves);
      break;
    case WheelColumn::day:
      day_ = v;
      break;
    case WheelColumn::hour:
      hour_ = v;
      break;
    case WheelColumn::minute:
      minute_ = v;
      break;
  }
  applyMinimum(moves);
  return moves;
}

void DateTimeWheels::syncDay(WheelMoves& moves) {
  day_ = std::min(day_, daysInMonth(year_, month_));
  // Given even when the day stays the same, as the day list itself may have a new length.
  moves.dayJump = day_ - 1;
}

// Works from the largest unit down, because each check relies on the units above being settled.
// With a minimum of 10 May 2026 14:30, moving 5 March 2027 09:00 to 2026 raises the month to 5,
// the day to 10, the hour to 14 and the minute to 30.
void DateTimeWheels::applyMinimum(WheelMoves& moves) {
  bool monthChanged = false, dayChanged = false, hourChanged = false, minuteChanged = false;
  if (year_ == minYear_ && month_ < minMonth_) {
    month_ = minMonth_;
    monthChanged = true;
  }
  // Raising the month can leave a day it does not have: 31 January raised to February becomes the
  // 28th or 29th.
  if (day_ > daysInMonth(year_, month_)) {
    day_ = daysInMonth(year_, month_);
    dayChanged = true;
  }
  if (year_ == minYear_ && month_ == minMonth_ && day_ < minDay_) {
    day_ = minDay_;
    dayChanged = true;
  }
  // Evaluated after the day was raised, so a day just moved onto the minimum also limits the hour
  // and minute.
  const bool onMinimumDay = year_ == minYear_ && month_ == minMonth_ && day_ == minDay_;
  if (onMinimumDay && hour_ < minHour_) {
    hour_ = minHour_;
    hourChanged = true;
  }
  if (onMinimumDay && hour_ == minHour_ && minute_ < minMinute_) {
    minute_ = minMinute_;
    minuteChanged = true;
  }
  // Bounces carry wheel indexes, not values: May is index 4, while hours and minutes start at 0
  // and equal their index. The day is reported through dayJump instead.
  if (monthChanged) moves.bounces.push_back({WheelColumn::month, month_ - 1});
  if (dayChanged) moves.dayJump = day_ - 1;
  if (hourChanged) moves.bounces.push_back({WheelColumn::hour, hour_});
  if (minuteChanged) moves.bounces.push_back({WheelColumn::minute, minute_});
}

QDateTime DateTimeWheels::selectedDateTime() const {
  // Local time with seconds and milliseconds at zero, so a minimum of 14:30:20 comes back as
  // 14:30:00.
  return QDateTime(QDate(year_, month_, day_), QTime(hour_, minute_, 0, 0));
}

}  // namespace korvella::utils
