// Validators of form fields: each takes the field's text (absent counts as empty) and answers nothing when the
// value is valid, else the error text to show.
#pragma once

#include <QtCore/QString>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

namespace korvella::app::utils {

using FieldValidator = std::function<std::optional<QString>(const std::optional<QString>& text)>;

struct FormValidation {
  // Fails an absent or empty text with `message`; blanks count as content.
  static FieldValidator nonEmptyValidator(QString message);
};

struct PowerFormFieldValidatorX {
  // A phone number valid for the two-letter country code (any case; empty when none is chosen).
  static std::optional<QString> validatePhoneNumber(const QString& countryCode, const std::optional<QString>& text);
  static QCoro::Task<std::optional<QString>> phoneNumberValidator(QString countryCode, std::optional<QString> text);
};

}  // namespace korvella::app::utils
