#include "app/utils/src/form_validation.h"

#include <phonenumbers/phonenumberutil.h>

#include "business_layer/src/l10n/app_localizations.h"

namespace korvella::app::utils {

FieldValidator FormValidation::nonEmptyValidator(QString message) {
  return [message = std::move(message)](const std::optional<QString>& text) -> std::optional<QString> {
    if (!text || text->isEmpty()) return message;
    return std::nullopt;
  };
}

std::optional<QString> PowerFormFieldValidatorX::validatePhoneNumber(const QString& countryCode,
                                                                     const std::optional<QString>& text) {
  using i18n::phonenumbers::PhoneNumber;
  using i18n::phonenumbers::PhoneNumberUtil;
  if (!text || text->isEmpty()) return l10n::tr().enterYourPhoneNumber();
  bool valid = false;
  if (text->size() >= 2) {
    const std::string region = countryCode.toUpper().toStdString();
    const PhoneNumberUtil* util = PhoneNumberUtil::GetInstance();
    PhoneNumber parsed;
    valid = util->Parse(text->toStdString(), region, &parsed) == PhoneNumberUtil::NO_PARSING_ERROR &&
            util->IsValidNumberForRegion(parsed, region);
  }
  if (valid) return std::nullopt;
  return l10n::tr().phoneFormatIncorrect();
}

QCoro::Task<std::optional<QString>> PowerFormFieldValidatorX::phoneNumberValidator(QString countryCode,
                                                                                   std::optional<QString> text) {
  co_return validatePhoneNumber(countryCode, text);
}

}  // namespace korvella::app::utils
