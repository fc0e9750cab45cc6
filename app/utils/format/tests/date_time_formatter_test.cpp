/*
 * Checks the texts DateTimeFormatter produces for relative times, dates, clock times and
 * durations. The formatter reads its zone, clock and language from process-wide settings, so the
 * fixture fixes the zone and language before each test and restores the settings afterwards. Tests
 * that depend on the present moment must call setNow before formatting. Most expectations are
 * tables of input and exact text, run in a loop.
 */
#include <gtest/gtest.h>

#include <QtCore/QTimeZone>

#include "app/utils/format/date_time_formatter.h"
#include "business_layer/src/l10n/app_localizations.h"

namespace korvella::utils {
namespace {

using namespace std::chrono_literals;
using l10n::Language;

// A zone without summer time, so the table reads the same whatever the machine's zone.
const QTimeZone kZone("Asia/Kolkata");

// Builds a time in the fixture's zone, so that its fields and the formatter's idea of a day agree.
QDateTime at(int y, int mo, int d, int h, int mi, int s = 0) {
  return QDateTime(QDate(y, mo, d), QTime(h, mi, s), kZone);
}

// timeZone() and clock() return references that are assigned to directly. Whatever a test sets
// there would outlast it, which is why TearDown puts back an empty zone, the real clock and
// English.
class DateTimeFormatterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DateTimeFormatter::timeZone() = kZone;
    l10n::setLanguage(Language::en);
  }
  void TearDown() override {
    DateTimeFormatter::timeZone().reset();
    DateTimeFormatter::clock() = [] { return QDateTime::currentDateTime(); };
    l10n::setLanguage(Language::en);
  }
  static void setNow(const QDateTime& now) {
    // The lambda holds a copy of now, so the clock stands still until the next setNow.
    DateTimeFormatter::clock() = [now] { return now; };
  }
};

TEST_F(DateTimeFormatterTest, RelativeTexts) {
  struct Case {
    QDateTime now, time;
    bool acrossYears;
    QString want;
  };
  const QDateTime wednesday = at(2026, 12, 16, 10, 0);
  // Elapsed units are cut, not rounded: 59 min 59 s reads "59 minutes ago" and 9.5 hours read "9
  // hours ago". A time one hour ahead reads "Just Now". The calendar day outweighs the hours: at
  // 1:00, a time only three hours back at 22:00 is already "Yesterday". With acrossYears false, a
  // date in another year loses its clock time.
  const std::vector<Case> cases{
      {wednesday, wednesday.addSecs(-30), true, "Just Now"},
      {wednesday, wednesday.addSecs(3600), true, "Just Now"},
      {wednesday, wednesday.addSecs(-60), true, "1 minute ago"},
      {wednesday, wednesday.addSecs(-59 * 60 - 59), true, "59 minutes ago"},
      {wednesday, wednesday.addSecs(-3600), true, "1 hour ago"},
      {wednesday, at(2026, 12, 16, 0, 30), true, "9 hours ago"},
      {at(2026, 12, 16, 1, 0), at(2026, 12, 15, 22, 0), true, "Yesterday 22:00"},
      {wednesday, at(2026, 12, 14, 9, 5), true, "Monday 9:05"},
      {wednesday, at(2026, 12, 10, 9, 5), true, "12/10 9:05"},  // Thursday of the week before
      {wednesday, at(2025, 3, 2, 8, 0), true, "3/2/2025 8:00"},
      {wednesday, at(2025, 3, 2, 8, 0), false, "3/2/2025"},
      // On the 1st the previous day is no "Yesterday": a weekday of this week, else the date.
      {at(2026, 12, 1, 10, 0), at(2026, 11, 30, 20, 0), true, "Monday 20:00"},
      {at(2026, 6, 1, 10, 0), at(2026, 5, 31, 20, 0), true, "5/31 20:00"},  // a Monday: no weekday names
      {at(2024, 1, 1, 10, 0), at(2023, 12, 31, 20, 0), true, "12/31/2023 20:00"},
      // Eight days back on the same weekday is past the week.
      {wednesday, at(2026, 12, 8, 9, 0), true, "12/8 9:00"},
  };
  for (const auto& c : cases) {
    // Rows have different present moments, so the clock is set anew for each.
    setNow(c.now);
    EXPECT_EQ(DateTimeFormatter::humanFriendlyRelatively(c.time, c.acrossYears), c.want)
        << c.want.toStdString() << " at " << c.time.toString(Qt::ISODate).toStdString();
  }
}

TEST_F(DateTimeFormatterTest, HumanFriendly) {
  // humanFriendly does not count elapsed time: 55 minutes ago is shown as plain "9:05", where the
  // relative form would count minutes. A later date is written out too, and false as second
  // argument drops the clock time for another year.
  setNow(at(2026, 12, 16, 10, 0));
  EXPECT_EQ(DateTimeFormatter::humanFriendly(at(2026, 12, 16, 9, 5)), "9:05");
  EXPECT_EQ(DateTimeFormatter::humanFriendly(at(2026, 12, 15, 23, 59)), "Yesterday 23:59");
  EXPECT_EQ(DateTimeFormatter::humanFriendly(at(2026, 12, 3, 7, 0)), "12/3 7:00");
  EXPECT_EQ(DateTimeFormatter::humanFriendly(at(2026, 12, 20, 7, 0)), "12/20 7:00");  // later this month
  EXPECT_EQ(DateTimeFormatter::humanFriendly(at(2027, 1, 2, 7, 0), false), "1/2/2027");
}

TEST_F(DateTimeFormatterTest, LanguagesFollowTheCatalogue) {
  struct Case {
    Language language;
    QString minutes, monthDay, fullDate, longDate;
  };
  // The rows differ in field order as well as words: 10 December is 12/10 in English and Chinese
  // but 10/12 in Hindi, and only Chinese puts the year first.
  const std::vector<Case> cases{
      {Language::en, "5 minutes ago", "12/10 9:05", "3/2/2025 8:00", "December 17, 2026"},
      {Language::zh, QString::fromUtf8("5分钟前"), "12/10 9:05", "2025/3/2 8:00", QString::fromUtf8("2026年12月17日")},
      {Language::hi, QString::fromUtf8("5 मिनट पहले"), "10/12 9:05", "2/3/2025 8:00",
       QString::fromUtf8("17 दिसंबर 2026")},
  };
  const QDateTime wednesday = at(2026, 12, 16, 10, 0);
  setNow(wednesday);
  for (const auto& c : cases) {
    // The language changes while the clock stays, so differences between rows come from the
    // catalogue alone.
    l10n::setLanguage(c.language);
    const auto lang = l10n::languageName(c.language).toStdString();
    EXPECT_EQ(DateTimeFormatter::humanFriendlyRelatively(wednesday.addSecs(-300)), c.minutes) << lang;
    EXPECT_EQ(DateTimeFormatter::humanFriendlyRelatively(at(2026, 12, 10, 9, 5)), c.monthDay) << lang;
    EXPECT_EQ(DateTimeFormatter::humanFriendlyRelatively(at(2025, 3, 2, 8, 0)), c.fullDate) << lang;
    EXPECT_EQ(DateTimeFormatter::ymd(at(2026, 12, 17, 9, 5)), c.longDate) << lang;
  }
}

TEST_F(DateTimeFormatterTest, ClockTextsAndDurations) {
  EXPECT_EQ(DateTimeFormatter::hM(at(2026, 1, 1, 9, 5)), "9:05");
  EXPECT_EQ(DateTimeFormatter::hM(at(2026, 1, 1, 14, 30)), "14:30");
  EXPECT_EQ(DateTimeFormatter::hM(at(2026, 1, 1, 0, 0)), "0:00");
  // The time's own zone decides its fields.
  EXPECT_EQ(DateTimeFormatter::hM(QDateTime(QDate(2026, 1, 1), QTime(9, 5), QTimeZone::utc())), "9:05");
  // ymdhm pads the hour to two digits ("09:05"), unlike hM ("9:05").
  EXPECT_EQ(DateTimeFormatter::ymdhm(at(2026, 12, 17, 9, 5)), "December 17, 2026 09:05");

  // Milliseconds are cut, so one millisecond short of an hour is still "59:59". The hour field
  // appears from one hour on and grows past two digits instead of turning into days: 100 hours
  // give "100:00:00".
  const std::vector<std::pair<std::chrono::milliseconds, QString>> durations{
      {0ms, "00:00"},   {59s, "00:59"},           {59min + 59s + 999ms, "59:59"},
      {1h, "01:00:00"}, {61min + 5s, "01:01:05"}, {100h, "100:00:00"},
  };
  for (const auto& [d, want] : durations) EXPECT_EQ(DateTimeFormatter::formatDuration(d), want) << d.count();
}

}  // namespace
}  // namespace korvella::utils
