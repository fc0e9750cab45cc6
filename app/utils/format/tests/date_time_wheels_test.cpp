/*
 * Exercises the date-time selection by turning wheels through select and comparing the resulting
 * time with the reported moves. Arguments to select and the indexes in bounces and dayJump are
 * item positions, not values: month and day items count from 0, so index 3 is April and index 29
 * the 30th. Within a test the turns build on each other, because every select starts from the
 * selection the previous one left.
 */
#include <gtest/gtest.h>

#include "app/utils/format/date_time_wheels.h"

namespace korvella::utils {
namespace {

using Bounce = WheelMoves::Bounce;
using C = WheelColumn;

QDateTime local(int y, int mo, int d, int h, int mi) { return QDateTime(QDate(y, mo, d), QTime(h, mi)); }

// A value missing from the column gives the item count, one past the last valid index.
int indexOf(const DateTimeWheels& w, C column, int value) {
  const auto v = w.values(column);
  return int(std::find(v.begin(), v.end(), value) - v.begin());
}

TEST(DateTimeWheels, StartsAtTheLaterOfInitialAndMinimum) {
  // The year passed in is fixed at 2026, so the offered years do not depend on the machine's
  // clock.
  const DateTimeWheels early(local(2026, 5, 1, 8, 0), local(2026, 5, 3, 10, 30), 2026);
  EXPECT_EQ(early.selectedDateTime(), local(2026, 5, 3, 10, 30));
  const DateTimeWheels late(local(2026, 7, 9, 18, 45), local(2026, 5, 3, 10, 30), 2026);
  EXPECT_EQ(late.selectedDateTime(), local(2026, 7, 9, 18, 45));
  EXPECT_EQ(late.selectedIndex(C::year), 0);
  EXPECT_EQ(late.selectedIndex(C::month), 6);
  EXPECT_EQ(late.selectedIndex(C::day), 8);
  EXPECT_EQ(late.values(C::year), (std::vector<int>{2026, 2027, 2028, 2029, 2030, 2031}));
  // A starting year outside the six offered starts the list at it.
  const DateTimeWheels past(local(2020, 1, 1, 0, 0), local(2019, 1, 1, 0, 0), 2026);
  EXPECT_EQ(past.values(C::year).front(), 2020);
  EXPECT_EQ(past.selectedIndex(C::year), 0);
}

TEST(DateTimeWheels, ItemsBeforeTheMinimumAreDisabledAndBounceBack) {
  // The initial 8:00 lies before the minimum and is raised to it, which makes 10 the lowest hour
  // and, within that hour, 30 the lowest minute.
  DateTimeWheels w(local(2026, 5, 3, 8, 0), local(2026, 5, 3, 10, 30), 2026);  // starts at 10:30
  for (int h = 0; h < 24; ++h) EXPECT_EQ(w.isDisabled(C::hour, h), h < 10) << h;
  for (int m = 0; m < 60; ++m) EXPECT_EQ(w.isDisabled(C::minute, m), m < 30) << m;
  EXPECT_TRUE(w.isDisabled(C::day, 2));
  EXPECT_TRUE(w.isDisabled(C::month, 4));
  EXPECT_FALSE(w.isDisabled(C::year, 2026));

  // A refused turn leaves the selection alone, yet the wheel has physically moved, so a bounce
  // back to the kept item is expected. Hours and minutes start at 0, so there index and value are
  // equal.
  auto moves = w.select(C::hour, 9);
  EXPECT_FALSE(moves.changed);
  EXPECT_EQ(moves.bounces, (std::vector<Bounce>{{C::hour, 10}}));
  moves = w.select(C::minute, 5);
  EXPECT_EQ(moves.bounces, (std::vector<Bounce>{{C::minute, 30}}));
  EXPECT_EQ(w.selectedDateTime(), local(2026, 5, 3, 10, 30));
}

TEST(DateTimeWheels, BackOnTheMinimumDayRaisesHourAndMinute) {
  DateTimeWheels w(local(2026, 5, 3, 8, 0), local(2026, 5, 3, 10, 30), 2026);
  // Once the day is past the minimum's, 7:10 is allowed although it is earlier than 10:30 on the
  // clock.
  w.select(C::day, 4);  // the 5th
  auto moves = w.select(C::hour, 7);
  EXPECT_TRUE(moves.bounces.empty());
  w.select(C::minute, 10);
  EXPECT_EQ(w.selectedDateTime(), local(2026, 5, 5, 7, 10));
  moves = w.select(C::day, 2);  // back to the 3rd
  // The vectors are compared in order: hour first, then minute.
  EXPECT_EQ(moves.bounces, (std::vector<Bounce>{{C::hour, 10}, {C::minute, 30}}));
  EXPECT_EQ(w.selectedDateTime(), local(2026, 5, 3, 10, 30));
}

TEST(DateTimeWheels, DayStaysWithinTheMonth) {
  DateTimeWheels w(local(2026, 1, 31, 9, 0), local(2026, 1, 1, 0, 0), 2026);
  // The 31st does not exist in April, so the day drops to 30 and the day wheel is told to jump to
  // index 29.
  auto moves = w.select(C::month, 3);  // April
  EXPECT_EQ(w.day(), 30);
  EXPECT_EQ(moves.dayJump, 29);
  EXPECT_EQ(w.values(C::day).size(), 30u);

  DateTimeWheels leap(local(2028, 2, 29, 9, 0), local(2026, 1, 1, 0, 0), 2026);
  // The index is looked up by value. 2029 has no 29 February, so the day falls to 28, index 27.
  moves = leap.select(C::year, indexOf(leap, C::year, 2029));
  EXPECT_EQ(leap.day(), 28);
  EXPECT_EQ(moves.dayJump, 27);
  EXPECT_EQ(DateTimeWheels::daysInMonth(2028, 2), 29);
  EXPECT_EQ(DateTimeWheels::daysInMonth(2026, 12), 31);
}

TEST(DateTimeWheels, YearTurnsAgainstTheMinimum) {
  // Minimum in a later year than the current one: an earlier listed year is accepted without limits.
  DateTimeWheels w(local(2027, 8, 20, 12, 0), local(2027, 8, 20, 12, 0), 2026);
  // Index 0 is 2026, before the minimum's year, and the turn still counts as a change.
  auto moves = w.select(C::year, 0);
  EXPECT_TRUE(moves.changed);
  EXPECT_EQ(w.year(), 2026);
  EXPECT_FALSE(w.isDisabled(C::month, 1));
  w.select(C::month, 1);  // February 2026
  EXPECT_EQ(w.selectedDateTime(), local(2026, 2, 20, 12, 0));
  // Back to the minimum's year with an earlier month: the month (animated), then the day rules apply.
  moves = w.select(C::year, 1);
  EXPECT_EQ(w.selectedDateTime(), local(2027, 8, 20, 12, 0));
  EXPECT_EQ(moves.bounces, (std::vector<Bounce>{{C::month, 7}}));
  EXPECT_EQ(moves.dayJump, 19);
}

TEST(DateTimeWheels, SavedValueHasNoSeconds) {
  // Initial and minimum both carry 42.5 seconds; the result must come out at exactly 10:30:00.000.
  const QDateTime withSeconds(QDate(2026, 5, 3), QTime(10, 30, 42, 500));
  const DateTimeWheels w(withSeconds, withSeconds, 2026);
  EXPECT_EQ(w.selectedDateTime().time(), QTime(10, 30));
}

}  // namespace
}  // namespace korvella::utils
