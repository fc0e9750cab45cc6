/*
 * Filters, validates and rates passwords without keeping any state. Filtering and the final
 * strength class are delegated to the sign-in rules, while the length limits and the scaling of
 * the zxcvbn estimate are decided here.
 */
#include "app/utils/format/password_mixin.h"

#include <zxcvbn.h>

#include <algorithm>

#include "business_layer/src/l10n/app_localizations.h"

namespace korvella::utils {

namespace {
constexpr double kStrongBits = 60.0;
}

QString PasswordMixin::filterInput(const QString& text) { return filterFieldText(SignInField::password, text); }

std::optional<QString> PasswordMixin::validate(const std::optional<QString>& text) {
  // Texts are looked up on each call, so a message follows the current language.
  const auto& tr = l10n::tr();
  if (!text || text->isEmpty()) return tr.newPassword();
  if (text->size() < 6) return tr.passwordMinLength();
  if (text->size() > 20) return tr.passwordMaxLength();
  return std::nullopt;
}

std::function<QCoro::Task<std::optional<QString>>(std::optional<QString>)>
PasswordMixin::getPasswordValidatorCallback() {
  return [](std::optional<QString> text) -> QCoro::Task<std::optional<QString>> { co_return validate(text); };
}

double PasswordMixin::strengthScore(const QString& password) {
  if (password.isEmpty()) return 0;
  const QByteArray utf8 = password.toUtf8();
  // zxcvbn reads a zero-terminated string, so the UTF-8 copy is held in a local for the whole
  // call. The null arguments ask for no extra dictionary and no match details.
  const double bits = ZxcvbnMatch(utf8.constData(), nullptr, nullptr);
  // 30 bits give 0.5; 60 bits and more give 1.
  return std::clamp(bits, 0.0, kStrongBits) / kStrongBits;
}

PasswordStrengthType PasswordMixin::getPasswordStrengthType(const QString& password) {
  return passwordStrengthOf(strengthScore(password));
}

}  // namespace korvella::utils
