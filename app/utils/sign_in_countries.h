// The small country table the sign-in rows need (name, ISO codes, dial code,
// translated names), its search rule and the default country from the
// operating system's region. Kept in one place so the full formatting helpers
// can take it over.
#pragma once

#include <QtCore/QHash>
#include <QtCore/QString>

#include <functional>
#include <vector>

#include <nlohmann/json.hpp>

namespace korvella::utils {

struct Country {
  QString name;                          // English
  QString isoCode;                       // ISO 3166 alpha-2
  QString iso3Code;                      // ISO 3166 alpha-3
  QString dialCode;                      // "+" and digits
  QHash<QString, QString> translations;  // language code -> name

  // The translation for the language, else the English name.
  QString shownName(const QString& languageCode) const;
  // The dial code without "+", as a number; -1 when it has none.
  qint64 areaCode() const;
  bool operator==(const Country& other) const { return isoCode == other.isoCode; }
};

// The whole table, in its fixed order; built once.
const std::vector<Country>& signInCountries();
// Every region the phone-number library dials, by English name: dial codes from that library, names (English,
// Chinese, Hindi) and three-letter codes from ICU. Built once.
const std::vector<Country>& phoneCountries();

// The table with lower-cased search keys, for filtering on every keystroke.
class CountrySearch {
 public:
  explicit CountrySearch(const std::vector<Country>& countries, QString languageCode);
  // Indices into the table of the countries that match the query (trimmed, case-insensitive):
  // alpha-3 prefix, or English name, shown name or dial code containing it. Empty matches all.
  std::vector<int> filter(const QString& query) const;

 private:
  struct Keys {
    QString iso3, name, shown, dial;
  };
  std::vector<Keys> keys_;
};

// The operating system's region code ("DE"); tests replace it.
std::function<QString()>& osRegion();
// {"isoCode", "dialCode"} of the first country of the region, else AF / +93.
nlohmann::ordered_json defaultCountry();
// The country with this alpha-2 code, else the table's first.
const Country& countryByIso(const QString& isoCode);

}  // namespace korvella::utils
