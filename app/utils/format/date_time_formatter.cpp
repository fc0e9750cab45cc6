/*
 * Turns times into short relative texts, dates and durations in the current language. A time is
 * first brought into the zone it should be read in, and then its calendar fields are compared with
 * today's or handed to a cached ICU formatter. The relative text handles the recent cases itself
 * and passes older times on to the plain friendly text. The clock and the zone are replaceable
 * statics shared by all calls.
 */
#include "app/utils/format/date_time_formatter.h"

#include <unicode/dtfmtsym.h>
#include <unicode/dtptngen.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <array>
#include <map>
#include <memory>
#include <string>

#include "business_layer/src/l10n/app_localizations.h"

namespace korvella::utils {

namespace {

constexpr qint64 kSecondsPerDay = 24 * 3600;

// One formatter per language and skeleton, built on first use. The formatters run in UTC over the calendar
// fields of the given time, so the text never depends on the process's zone. GUI thread only.
class SkeletonFormatters {
 public:
  // The date and time fields are relabelled as UTC, and the formatter also runs in UTC, so the two
  // cancel out: 09:05 in a zone eight hours ahead is still written as 09:05. When no formatter can
  // be built the text is empty.
  QString format(l10n::Language language, const char* skeleton, const QDateTime& fields) {
    icu::DateFormat* f = formatter(language, skeleton);
    if (f == nullptr) return {};
    const UDate at = double(QDateTime(fields.date(), fields.time(), QTimeZone::utc()).toMSecsSinceEpoch());
    icu::UnicodeString out;
    f->format(at, out);
    // Both sides hold UTF-16, so the buffer can be read as QChar. The length is passed because the
    // buffer need not end in a zero.
    return QString(reinterpret_cast<const QChar*>(out.getBuffer()), out.length());
  }

 private:
  icu::DateFormat* formatter(l10n::Language language, const char* skeleton) {
    // The key holds the skeleton's text rather than its pointer, so equal skeletons share a
    // formatter. If a step below fails, the slot stays empty and the next call tries again.
    auto& slot = cache_[{int(language), skeleton}];
    if (slot) return slot.get();
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale(l10n::languageName(language).toLatin1().constData());
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(locale, status));
    if (U_FAILURE(status)) return nullptr;
    // The skeleton only names the wanted fields; the generator picks their order and punctuation
    // for the language. For English, "yMMMMd" gives month, day, comma and year.
    const icu::UnicodeString pattern = generator->getBestPattern(icu::UnicodeString(skeleton), status);
    if (U_FAILURE(status)) return nullptr;
    auto f = std::make_unique<icu::SimpleDateFormat>(pattern, locale, status);
    if (U_FAILURE(status)) return nullptr;
    // The formatter takes ownership of the zone. Without this call it would use the default zone
    // and shift the fields.
    f->adoptTimeZone(icu::TimeZone::createTimeZone("Etc/UTC"));
    slot = std::move(f);
    return slot.get();
  }

  std::map<std::pair<int, std::string>, std::unique_ptr<icu::DateFormat>> cache_;
};

SkeletonFormatters& formatters() {
  static SkeletonFormatters instance;
  return instance;
}

// A time carrying local time is read in the device's zone; one with its own zone or UTC keeps it.
QDateTime ownFields(const QDateTime& time) {
  const auto& zone = DateTimeFormatter::timeZone();
  if (zone && time.timeSpec() == Qt::LocalTime) return time.toTimeZone(*zone);
  return time;
}

// Unlike ownFields, this converts a "now" of any kind, UTC included, because "today" has to be the
// device's date.
QDateTime localNow(const QDateTime& now) {
  const auto& zone = DateTimeFormatter::timeZone();
  return zone ? now.toTimeZone(*zone) : now.toLocalTime();
}

// Two is the least width, not a limit: 5 gives "05" and 100 stays "100".
QString twoDigits(qint64 v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }

}  // namespace

std::function<QDateTime()>& DateTimeFormatter::clock() {
  static std::function<QDateTime()> c = [] { return QDateTime::currentDateTime(); };
  return c;
}

std::optional<QTimeZone>& DateTimeFormatter::timeZone() {
  static std::optional<QTimeZone> zone;
  return zone;
}

QString DateTimeFormatter::hM(const QDateTime& time) {
  const QTime t = ownFields(time).time();
  return QString::number(t.hour()) + QLatin1Char(':') + twoDigits(t.minute());
}

QString DateTimeFormatter::bySkeleton(const QDateTime& time, const char* skeleton) {
  return formatters().format(l10n::tr().language(), skeleton, ownFields(time));
}

QString DateTimeFormatter::humanFriendly(const QDateTime& time, bool displayTimeAcrossYears) {
  // The first call fetches the replaceable clock, the second asks it for the time.
  return humanFriendly(time, clock()(), displayTimeAcrossYears);
}

QString DateTimeFormatter::humanFriendly(const QDateTime& time, const QDateTime& now, bool displayTimeAcrossYears) {
  const QDateTime t = ownFields(time);
  const QDate d = t.date(), today = localNow(now).date();
  const QString clockText = hM(t);
  if (d.year() == today.year() && d.month() == today.month()) {
    if (d.day() == today.day()) return clockText;
    // The day numbers are compared within one month, so on 1 March the last day of February is not
    // "yesterday" here and gets a date instead. A later day of this month gives a negative
    // difference and also falls through to the date.
    if (today.day() - d.day() == 1) return l10n::tr().yesterdayAt(clockText);
  }
  if (d.year() == today.year()) return bySkeleton(t, "Md") + QLatin1Char(' ') + clockText;
  const QString date = bySkeleton(t, "yMd");
  return displayTimeAcrossYears ? date + QLatin1Char(' ') + clockText : date;
}

QString DateTimeFormatter::humanFriendlyRelatively(const QDateTime& time, bool displayTimeAcrossYears) {
  return humanFriendlyRelatively(time, clock()(), displayTimeAcrossYears);
}

QString DateTimeFormatter::humanFriendlyRelatively(const QDateTime& time, const QDateTime& now,
                                                   bool displayTimeAcrossYears) {
  const auto& tr = l10n::tr();
  const qint64 seconds = time.secsTo(now);
  const qint64 minutes = seconds / 60;  // cut toward zero: anything in the future is "Just Now"
  if (minutes < 1) return tr.justNow();
  if (minutes < 60) return tr.minutesAgo(minutes);
  const QDateTime t = ownFields(time);
  const QDate d = t.date(), today = localNow(now).date();
  // At least 60 minutes have passed at this point, so the count is never 0; 125 minutes give 2
  // hours.
  if (d == today) return tr.hoursAgo(minutes / 60);
  const bool sameMonth = d.year() == today.year() && d.month() == today.month();
  if (sameMonth && today.day() - d.day() == 1) return tr.yesterdayAt(hM(t));
  // Weekdays run from Monday 1 to Sunday 7. On a Thursday (4), Tuesday (2) of the same week is
  // named, while last Friday (5) gets a date. The seven-day limit is needed too, since a Tuesday
  // three weeks ago would also pass the weekday test.
  if (seconds / kSecondsPerDay < 7 && d.dayOfWeek() < today.dayOfWeek())
    return tr.week(QString::number(d.dayOfWeek())) + QLatin1Char(' ') + hM(t);
  // t has already been converted; converting it again in humanFriendly changes nothing.
  return humanFriendly(t, now, displayTimeAcrossYears);
}

QString DateTimeFormatter::formatDuration(std::chrono::milliseconds duration) {
  const qint64 hours = std::chrono::duration_cast<std::chrono::hours>(duration).count();
  const qint64 wholeMinutes = std::chrono::duration_cast<std::chrono::minutes>(duration).count();
  // The parts are cut, not rounded. 3,665,000 ms is 1 hour and 61 whole minutes, which leaves 1
  // minute and 3665 - 3660 = 5 seconds: "01:01:05". Hours do not wrap at a day, so 100 hours begin
  // with "100".
  const qint64 minutes = wholeMinutes - 60 * hours;
  const qint64 seconds = std::chrono::duration_cast<std::chrono::seconds>(duration).count() - 60 * wholeMinutes;
  if (hours < 1) return twoDigits(minutes) + QLatin1Char(':') + twoDigits(seconds);
  return twoDigits(hours) + QLatin1Char(':') + twoDigits(minutes) + QLatin1Char(':') + twoDigits(seconds);
}

QString DateTimeFormatter::ymd(const QDateTime& time) { return bySkeleton(time, "yMMMMd"); }

QString DateTimeFormatter::ymdhm(const QDateTime& time) {
  // Date and time are formatted separately, so a single space joins them in every language.
  return bySkeleton(time, "yMMMMd") + QLatin1Char(' ') + bySkeleton(time, "Hm");
}

}  // namespace korvella::utils
