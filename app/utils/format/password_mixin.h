// The rules of the password fields: which characters they take, what they report when validated and how
// strong a password is.
#pragma once

#include <QtCore/QString>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "app/utils/sign_in_rules.h"

namespace korvella::utils {

class PasswordMixin {
 public:
  // The text with every character outside [a-zA-Z0-9*-_&@#$%*-[] dropped (letters and digits, '*' to '_',
  // & # $ %); serves typed and pasted text alike.
  static QString filterInput(const QString& text);
  // The first failing rule's text: empty, shorter than 6, longer than 20 (UTF-16 units, as the field counts).
  static std::optional<QString> validate(const std::optional<QString>& text);
  // validate as the asynchronous callback the form fields take.
  static std::function<QCoro::Task<std::optional<QString>>(std::optional<QString>)> getPasswordValidatorCallback();
  // The estimator's entropy in bits, capped at 60 and scaled to 0..1; 0 for empty text.
  static double strengthScore(const QString& password);
  static PasswordStrengthType getPasswordStrengthType(const QString& password);
};

}  // namespace korvella::utils
