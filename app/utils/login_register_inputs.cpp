/*
 * Keeps the selected country and the phone record in two function-local statics, built on first
 * use and shared by the whole process. select() and chooseCountry() write the record first and the
 * country second, so code reacting to the country finds the matching record in place.
 */
#include "app/utils/login_register_inputs.h"

#include "business_layer/src/providers/user/login_state.h"

namespace korvella::utils {

provider::ObservableValue<Country>& LoginRegisterInputs::changeCountryValue() {
  static provider::ObservableValue<Country> value(countryByIso(QString::fromStdString(
      defaultCountry().value("isoCode", std::string()))));
  return value;
}

provider::ObservableValue<PhoneNumberRecord>& LoginRegisterInputs::number() {
  // Reads the country for its start value, so a first call here builds that static too.
  static provider::ObservableValue<PhoneNumberRecord> value(
      PhoneNumberRecord{changeCountryValue().value().dialCode, changeCountryValue().value().isoCode, std::nullopt});
  return value;
}

void LoginRegisterInputs::select(const QString& dialCode, const QString& isoCode, std::optional<QString> national) {
  number().setValue(PhoneNumberRecord{dialCode, isoCode, std::move(national)});
  changeCountryValue().setValue(countryByIso(isoCode));
}

void LoginRegisterInputs::selectRememberedCountry() {
  nlohmann::ordered_json country = bl::getCountryCache().value_or(nlohmann::ordered_json());
  // A cached value without isoCode is dropped whole, as select() finds the country by that code
  // alone.
  if (!country.is_object() || !country.contains("isoCode")) country = defaultCountry();
  select(QString::fromStdString(country.value("dialCode", std::string())),
         QString::fromStdString(country.value("isoCode", std::string())));
}

bool LoginRegisterInputs::chooseCountry(const Country& chosen) {
  if (chosen.dialCode == changeCountryValue().value().dialCode) return false;
  number().setValue(PhoneNumberRecord{chosen.dialCode, chosen.isoCode, std::nullopt});
  changeCountryValue().setValue(chosen);
  return true;
}

}  // namespace korvella::utils
