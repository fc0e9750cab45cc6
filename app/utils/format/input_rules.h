// Small decisions of the shared input widgets: where the date panel opens, what the time editor accepts,
// how high the keyboard area is, the code countdown's label and the copy glyph's size.
#pragma once

#include <QtCore/QRectF>
#include <QtCore/QString>
#include <QtCore/QTime>

#include <optional>

namespace korvella::utils {

// The calendar opens below its box when the box cannot be found or at least 430 px lie below it.
bool datePanelOpensBelow(const std::optional<QRectF>& box, double windowHeight);

// Hour 0..23 and minute 0..59 typed as decimal text; anything else (empty too) gives none.
std::optional<QTime> parseEditedTime(const QString& hour, const QString& minute);
// "07": at least two digits.
QString twoDigits(int value);

// The area below an input toolbar: while reserving, the largest of the remembered keyboard height, 150 and
// the keyboard's inset; otherwise the safe bottom alone.
double keyboardAreaHeight(bool reserveSpace, double rememberedHeight, double inset, double safeBottom);
// A newly observed keyboard height replaces the remembered one unless it is 0 or the same; the answer is the
// value to remember, if any.
std::optional<double> keyboardHeightToRemember(double observed, double remembered);

// "42s" while counting; "Send Code" before the first countdown and "Resend" after.
QString countdownLabel(bool counting, int secondsRemaining, int sendCount);

// The copy glyph is as tall as a line: the given size, else font size (16 if none) times line height (1 if none).
double copyGlyphSize(std::optional<double> iconSize, std::optional<double> fontSize, std::optional<double> lineHeight);

}  // namespace korvella::utils
