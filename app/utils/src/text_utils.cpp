#include "app/utils/src/text_utils.h"

#include <QtCore/QHash>

#include <charconv>
#include <memory>
#include <mutex>
#include <string>

#include <unicode/decimfmt.h>
#include <unicode/dtptngen.h>
#include <unicode/numfmt.h>
#include <unicode/smpdtfmt.h>

#include "business_layer/src/l10n/app_localizations.h"
#include "data_access_layer/src/http/http_setup.h"

namespace korvella::app::utils {

namespace {

QString fromIcu(const icu::UnicodeString& text) {
  return QString::fromUtf16(reinterpret_cast<const char16_t*>(text.getBuffer()), text.length());
}

icu::UnicodeString toIcu(const QString& text) {
  return icu::UnicodeString(reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()));
}

QString bestPattern(icu::DateTimePatternGenerator& generator, const char* skeleton) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::UnicodeString pattern = generator.getBestPattern(icu::UnicodeString(skeleton), status);
  return U_FAILURE(status) ? QString() : fromIcu(pattern);
}

// The long date and clock pattern of a locale, empty when ICU has no generator for it. A pattern generator reads
// much of the locale's calendar data each time it is made, so it is made once per locale; the format is made at
// each call, so that it takes the process's time zone as it is then.
QString timePattern(const QString& name, const icu::Locale& locale) {
  static std::mutex lock;
  static QHash<QString, QString> patterns;
  const std::lock_guard guard(lock);
  if (const auto known = patterns.constFind(name); known != patterns.cend()) return *known;
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::DateTimePatternGenerator> generator(
      icu::DateTimePatternGenerator::createInstance(locale, status));
  QString pattern;
  if (U_SUCCESS(status))
    pattern = bestPattern(*generator, "yMMMMd") + QLatin1Char(' ') + bestPattern(*generator, "jms");
  patterns.insert(name, pattern);
  return pattern;
}

}  // namespace

QString TimeUtils::getTimeString(const std::optional<QDateTime>& time, const QString& localeName) {
  if (!time || !time->isValid()) return {};
  const QString name = localeName.isEmpty() ? dal::localeName() : localeName;
  const icu::Locale locale(name.toUtf8().constData());
  const QString pattern = timePattern(name, locale);
  if (pattern.isEmpty()) return time->toString(Qt::ISODate);
  UErrorCode status = U_ZERO_ERROR;
  icu::SimpleDateFormat format(toIcu(pattern), locale, status);
  if (U_FAILURE(status)) return time->toString(Qt::ISODate);
  icu::UnicodeString out;
  format.format(UDate(time->toMSecsSinceEpoch()), out);
  return fromIcu(out);
}

QList<MaxTimeOption> TimeUtils::getMaxTimes() {
  using std::chrono::seconds;
  const auto& tr = l10n::tr();
  return {
      {tr.never(), seconds(0)},
      {tr.durationDays(QStringLiteral("7")), seconds(604800)},
      {tr.durationDays(QStringLiteral("1")), seconds(86400)},
      {tr.durationHours(QStringLiteral("12")), seconds(43200)},
      {tr.durationHours(QStringLiteral("6")), seconds(21600)},
      {tr.durationHours(QStringLiteral("1")), seconds(3600)},
      {tr.durationMinutes(QStringLiteral("30")), seconds(1800)},
  };
}

int DoubleX::decimalDigits(double value) {
  char buffer[64];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  std::string text(buffer, end);
  // Shortest round-trip form; a whole number still carries one fraction digit ("3.0").
  if (text.find_first_of(".eEn") == std::string::npos) text += ".0";
  const auto exponent = text.find_first_of("eE");
  if (exponent != std::string::npos) {
    // 1e-7 is written 1e-07 by some and 0.0000001 by others: count what the plain decimal form would show.
    const int power = std::stoi(text.substr(exponent + 1));
    const std::string mantissa = text.substr(0, exponent);
    const auto point = mantissa.find('.');
    const int fraction = point == std::string::npos ? 0 : int(mantissa.size() - point - 1);
    const int digits = fraction - power;
    return digits > 0 ? digits : 1;
  }
  const auto point = text.find('.');
  return point == std::string::npos ? 0 : int(text.size() - point - 1);
}

QString DoubleX::currency(double value) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createInstance(icu::Locale::getDefault(), status));
  if (U_FAILURE(status)) return QString::number(value);
  format->setGroupingUsed(true);
  format->setMaximumFractionDigits(3);
  icu::UnicodeString out;
  format->format(value, out);
  return fromIcu(out);
}

std::pair<std::optional<QString>, QString> StringExtension::cutupLines(const QString& text) {
  if (!text.startsWith(QLatin1String("# "))) return {std::nullopt, text};
  QStringList lines = text.split(QLatin1Char('\n'));
  QString title = lines.takeFirst().mid(2);
  return {std::move(title), lines.join(QLatin1Char('\n'))};
}

}  // namespace korvella::app::utils
