// The process-wide country choice of the sign-in and sign-up phone rows: the
// selected country, the phone-number record and the country handler. The page
// opened last decides the selection.
#pragma once

#include <QtCore/QString>

#include <optional>

#include "app/utils/sign_in_countries.h"
#include "provider/src/observable.h"

namespace korvella::utils {

// The dial code and alpha-2 code of the selected country, with a national number
// only when restored from a remembered account.
struct PhoneNumberRecord {
  QString dialCode;
  QString isoCode;
  std::optional<QString> nationalNumber;
  bool operator==(const PhoneNumberRecord&) const = default;
};

class LoginRegisterInputs {
 public:
  static const std::vector<Country>& countries() { return signInCountries(); }
  static provider::ObservableValue<Country>& changeCountryValue();
  static provider::ObservableValue<PhoneNumberRecord>& number();

  // Sets the record and selects the table's country of that alpha-2 code (the first when none).
  static void select(const QString& dialCode, const QString& isoCode, std::optional<QString> national = {});
  // Selects the remembered country ("CountryCacheKey"), else the default one.
  static void selectRememberedCountry();

  // The selected country's dial code without "+", as a number.
  static qint64 selectedAreaCode() { return changeCountryValue().value().areaCode(); }

  // A country picked in the selector. False when nothing changes (same dial code as the
  // selection, even for another country); true when the selection changed and the phone
  // text must be cleared.
  static bool chooseCountry(const Country& chosen);

  static nlohmann::ordered_json getDefaultCountry() { return defaultCountry(); }
};

}  // namespace korvella::utils
