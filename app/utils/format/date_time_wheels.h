// The selection behind the five date-time wheels (year, month, day, hour, minute): never earlier than a
// minimum, the day kept within its month, and which wheels must move back after a change.
#pragma once

#include <QtCore/QDateTime>

#include <optional>
#include <vector>

namespace korvella::utils {

enum class WheelColumn { year, month, day, hour, minute };

// Where wheels go after a turn: animated back to an item, or (the day) recreated at an item without animation.
struct WheelMoves {
  struct Bounce {
    WheelColumn column;
    int index;
    bool operator==(const Bounce&) const = default;
  };
  std::vector<Bounce> bounces;
  std::optional<int> dayJump;
  bool changed = false;  // the selection changed (the wheels show it anew)
};

class DateTimeWheels {
 public:
  // currentYear: the clock's local year, the first of the six years offered (or the starting year when that
  // lies outside them).
  DateTimeWheels(const QDateTime& initial, const QDateTime& minimum, int currentYear);

  static int daysInMonth(int year, int month);

  int year() const { return year_; }
  int month() const { return month_; }
  int day() const { return day_; }
  int hour() const { return hour_; }
  int minute() const { return minute_; }

  // The items of a column.
  std::vector<int> values(WheelColumn column) const;
  // The item index a column shows for the current selection.
  int selectedIndex(WheelColumn column) const;
  bool isDisabled(WheelColumn column, int value) const;
  // The wheel centred the item at index.
  WheelMoves select(WheelColumn column, int index);
  // The selection at seconds zero, local time.
  QDateTime selectedDateTime() const;

 private:
  void syncDay(WheelMoves& moves);
  void applyMinimum(WheelMoves& moves);

  QDateTime minimum_;
  int minYear_, minMonth_, minDay_, minHour_, minMinute_;
  int firstYear_;
  int year_, month_, day_, hour_, minute_;
};

}  // namespace korvella::utils
