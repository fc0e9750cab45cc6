/*
 * Drops unwanted characters, finds the first rule a finished text breaks, and scores passwords.
 * These jobs do not call one another: text that went through filterFieldText still needs
 * validateField, since the filter knows nothing of lengths or formats. Nothing is kept between
 * calls except the two compiled patterns.
 */
#include "app/utils/sign_in_rules.h"

#include <QtCore/QRegularExpression>

#include <algorithm>
#include <string>

#include <phonenumbers/phonenumberutil.h>

#include "business_layer/src/l10n/app_localizations.h"

namespace korvella::utils {
namespace {

bool wholeMatch(const QRegularExpression& re, const QString& text) { return re.match(text).hasMatch(); }

bool usernameChar(QChar c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
}
// [a-zA-Z0-9*-_&@#$%*-[]: the ranges "*-_" and "*-[" run from '*' to '_'.
bool passwordChar(QChar c) {
  // The '*' to '_' range also takes in '+', '-', '.', '/', '?' and '@'; '!' lies before it and '~'
  // after it, so both are dropped.
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'*' && c <= u'_') || c == u'&' ||
         c == u'#' || c == u'$' || c == u'%';
}

}  // namespace

bool isEmail(const QString& text) {
  static const QRegularExpression re(QStringLiteral(R"(^\w+([-+.]\w+)*@\w+([-.]\w+)*\.\w+([-.]\w+)*$)"));
  return !text.isEmpty() && wholeMatch(re, text);
}

bool isEmailFormat(const QString& text) {
  // Not a subset of the loose pattern: a '+' before the '@' passes only isEmail, while two dots in
  // a row there pass only here.
  static const QRegularExpression re(QStringLiteral(R"(^[\w\-\.]+@([\w-]+\.)+[\w-]{2,4}$)"));
  return wholeMatch(re, text);
}

QString filterFieldText(SignInField field, const QString& text) {
  QString out;
  out.reserve(text.size());
  for (QChar c : text) {
    const bool keep = field == SignInField::username   ? usernameChar(c)
                      : field == SignInField::password ? passwordChar(c)
                      : field == SignInField::phone    ? (c >= u'0' && c <= u'9')
                                                       : true;
    if (keep) out.append(c);
  }
  return out;
}

bool isValidPhoneForRegion(const QString& number, const QString& region) {
  using i18n::phonenumbers::PhoneNumber;
  using i18n::phonenumbers::PhoneNumberUtil;
  const PhoneNumberUtil* util = PhoneNumberUtil::GetInstance();
  PhoneNumber parsed;
  // The region supplies the country for a number written without one. A number with another
  // country's prefix still parses, and the validity check below rejects it.
  if (util->Parse(number.toStdString(), region.toStdString(), &parsed) != PhoneNumberUtil::NO_PARSING_ERROR)
    return false;
  return util->IsValidNumberForRegion(parsed, region.toStdString());
}

// A returned message means failure, so callers can test the result as a condition. Limits are
// inclusive and count UTF-16 units: a username of 5 or 28 passes, 4 or 29 does not. A phone needs
// a region, because a national number cannot be parsed without one.
std::optional<QString> validateField(SignInField field, const QString& text, const QString& region) {
  const auto& t = l10n::tr();
  switch (field) {
    case SignInField::username:
      if (text.isEmpty()) return t.enterTheCreateAccount();
      if (text.size() > 28) return t.usernameTooLong();
      if (text.size() < 5) return t.usernameTooShort();
      return std::nullopt;
    case SignInField::email:
      if (text.isEmpty()) return t.enterYourEmail();
      if (!isEmailFormat(text)) return t.emailFormatIncorrect();
      return std::nullopt;
    case SignInField::phone:
      if (text.isEmpty()) return t.enterYourPhoneNumber();
      if (!isValidPhoneForRegion(text, region)) return t.phoneFormatIncorrect();
      return std::nullopt;
    case SignInField::code:
      if (text.isEmpty()) return t.enterVerificationCode();
      return std::nullopt;
    case SignInField::password:
      if (text.isEmpty()) return t.enterYourPassword();
      if (text.size() < 6) return t.passwordTooShort();
      if (text.size() > 20) return t.passwordTooLong();
      return std::nullopt;
    case SignInField::nickname:
      if (text.isEmpty()) return t.enterYourNickname();
      if (text.size() > 64) return t.nicknameTooLong();
      return std::nullopt;
  }
  return std::nullopt;
}

double estimatePasswordStrength(const QString& password) {
  if (password.isEmpty()) return 0;
  bool lower = false, upper = false, digit = false, other = false;
  int repeats = 0;
  for (qsizetype i = 0; i < password.size(); ++i) {
    const QChar c = password[i];
    lower |= c.isLower();
    upper |= c.isUpper();
    digit |= c.isDigit();
    other |= !c.isLetterOrNumber();
    if (i > 0 && password[i - 1] == c) ++repeats;
  }
  const int classes = int(lower) + int(upper) + int(digit) + int(other);
  const double length = std::min(1.0, double(password.size() - repeats) / 12.0);
  // A letter without case, as in Chinese, sets none of the four flags; the variety term is then
  // about -0.13, and the clamp stops short texts from scoring below 0.
  return std::clamp(0.6 * length + 0.4 * (classes - 1) / 3.0, 0.0, 1.0);
}

PasswordStrengthType passwordStrengthOf(double score) {
  if (score < 0.3) return PasswordStrengthType::low;
  if (score >= 0.7) return PasswordStrengthType::strong;
  return PasswordStrengthType::medium;
}

}  // namespace korvella::utils
