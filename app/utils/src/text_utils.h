// Small formatting helpers: the date-time text, the validity choices of links, number texts, a title line cut
// off a text, a colour as a 24-bit number.
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtGui/QColor>

#include <chrono>
#include <optional>
#include <utility>

namespace korvella::app::utils {

// One choice of a validity period; a zero value means without limit.
struct MaxTimeOption {
  QString label;
  std::chrono::seconds value{0};
  bool operator==(const MaxTimeOption&) const = default;
};

struct TimeUtils {
  // The long date followed by the time in the locale's clock style; empty for none. `localeName` defaults to
  // the application's.
  static QString getTimeString(const std::optional<QDateTime>& time, const QString& localeName = {});
  // never, 7 days, 1 day, 12 hours, 6 hours, 1 hour, 30 minutes: labels in the current language.
  static QList<MaxTimeOption> getMaxTimes();
};

struct DoubleX {
  // Digits after the point of the shortest text that reads back as the same double; a whole number has 1.
  static int decimalDigits(double value);
  // Grouped, at most three fraction digits, in the process's default number locale.
  static QString currency(double value);
};

struct StringExtension {
  // A text starting with "# " gives its first line (without the mark) as title and the rest as body; any other
  // text is all body.
  static std::pair<std::optional<QString>, QString> cutupLines(const QString& text);
};

struct ColorExtensions {
  static int toRGBInt(const QColor& color) { return int(color.rgba() & 0xFFFFFFu); }
};

}  // namespace korvella::app::utils
