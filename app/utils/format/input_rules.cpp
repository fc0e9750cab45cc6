/*
 * Answers small layout, parsing and label questions for input widgets. Nothing is stored here:
 * each result follows from the arguments, except the countdown label, whose text comes from the
 * localization table that l10n::tr() returns at the time of the call.
 */
#include "app/utils/format/input_rules.h"

#include <algorithm>

#include "business_layer/src/l10n/app_localizations.h"

namespace korvella::utils {

namespace {
constexpr double kRoomBelowDatePanel = 430;
constexpr double kMinimumKeyboardArea = 150;

// The length is checked before toInt, so the number is at most 99 and cannot overflow. Only '0' to
// '9' pass, which refuses signs, spaces and digits of other scripts. With max 23, "07" gives 7 and
// "24" gives none.
std::optional<int> decimal(const QString& text, int max) {
  if (text.isEmpty() || text.size() > 2) return std::nullopt;
  for (QChar c : text)
    if (c < u'0' || c > u'9') return std::nullopt;
  const int v = text.toInt();
  if (v > max) return std::nullopt;
  return v;
}
}  // namespace

bool datePanelOpensBelow(const std::optional<QRectF>& box, double windowHeight) {
  return !box || windowHeight - box->top() - box->height() >= kRoomBelowDatePanel;
}

std::optional<QTime> parseEditedTime(const QString& hour, const QString& minute) {
  const auto h = decimal(hour, 23);
  const auto m = decimal(minute, 59);
  if (!h || !m) return std::nullopt;
  // Both parts are within range by now, so the QTime is valid.
  return QTime(*h, *m);
}

QString twoDigits(int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

double keyboardAreaHeight(bool reserveSpace, double rememberedHeight, double inset, double safeBottom) {
  if (!reserveSpace) return safeBottom;
  return std::max({rememberedHeight, kMinimumKeyboardArea, inset});
}

std::optional<double> keyboardHeightToRemember(double observed, double remembered) {
  // The comparison is exact, so even a fractional change in height is reported.
  if (observed == 0 || observed == remembered) return std::nullopt;
  return observed;
}

QString countdownLabel(bool counting, int secondsRemaining, int sendCount) {
  const auto& tr = l10n::tr();
  if (counting) return tr.secondsLeft(secondsRemaining);
  return sendCount == 0 ? tr.sendCode() : tr.resendCode();
}

double copyGlyphSize(std::optional<double> iconSize, std::optional<double> fontSize, std::optional<double> lineHeight) {
  if (iconSize) return *iconSize;
  return fontSize.value_or(16) * lineHeight.value_or(1);
}

}  // namespace korvella::utils
