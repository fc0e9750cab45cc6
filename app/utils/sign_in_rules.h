// The rules of the sign-in and sign-up fields: what each field lets through
// while typing, what it reports when validated, the two e-mail tests and the
// password-strength estimator.
#pragma once

#include <QtCore/QString>

#include <optional>

namespace korvella::utils {

// The loose test applied to a remembered account: "^\w+([-+.]\w+)*@\w+([-.]\w+)*\.\w+([-.]\w+)*$".
bool isEmail(const QString& text);
// The e-mail row's stricter rule: "^[\w-\.]+@([\w-]+\.)+[\w-]{2,4}$".
bool isEmailFormat(const QString& text);

enum class SignInField { username, email, phone, code, password, nickname };

// The text with the characters the field does not accept dropped (username: [a-zA-Z0-9_];
// password: [a-zA-Z0-9*-_&@#$%*-[]; phone: digits).
QString filterFieldText(SignInField field, const QString& text);

// The field's first failing rule as the catalogue's message; none when the text passes.
// The phone rule checks validity for the region (alpha-2 code).
std::optional<QString> validateField(SignInField field, const QString& text, const QString& region = {});

// A national number valid for the region, by the phone-number library.
bool isValidPhoneForRegion(const QString& number, const QString& region);

// The meter's levels, weakest first.
enum class PasswordStrengthType { low, medium, strong };
// A score from 0 (weakest, and for empty text) to 1: length and variety of character classes,
// less for runs of one character.
double estimatePasswordStrength(const QString& password);
// Below 0.3 low, 0.7 and above strong, medium between.
PasswordStrengthType passwordStrengthOf(double score);

}  // namespace korvella::utils
