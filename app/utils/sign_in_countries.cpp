/*
 * Supplies the country rows for choosing a dial code, from two tables: a fixed one written out
 * here and a larger one drawn from libphonenumber and ICU. Each is built on first use and lives
 * until the program ends, so references into it stay valid. CountrySearch keeps lower-cased copies
 * of the text and answers with indices, which are meaningful only for the vector it was built
 * from. The lookups by region scan the fixed table and fall back to Afghanistan, its first row.
 */
#include "app/utils/sign_in_countries.h"

#include <QtCore/QLocale>

#include <algorithm>
#include <set>
#include <string>

#include <phonenumbers/phonenumberutil.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace korvella::utils {

// A missing language gives an empty string from the hash, so a missing and an empty translation
// both lead to the English name. That is also how "en" works, as the tables hold only "zh" and
// "hi".
QString Country::shownName(const QString& languageCode) const {
  const QString t = translations.value(languageCode);
  return t.isEmpty() ? name : t;
}

// Works on a copy because remove changes the string in place. "+358" gives 358; an empty code, or
// a bare "+", does not convert and gives -1.
qint64 Country::areaCode() const {
  bool ok = false;
  const qint64 v = QString(dialCode).remove(QLatin1Char('+')).toLongLong(&ok);
  return ok ? v : -1;
}

const std::vector<Country>& signInCountries() {
  static const std::vector<Country> table = [] {
    struct Row {
      const char* name;
      const char* iso2;
      const char* iso3;
      const char* dial;
      const char* zh;
      const char* hi;
    };
    // The order is part of the behaviour: it is the order of the returned table, and the first row
    // is the fallback of countryByIso. Dial codes are not unique, as Canada and the United States
    // share "+1", so a row is identified by its alpha-2 code.
    static const Row rows[] = {
        {"Afghanistan", "AF", "AFG", "+93", "阿富汗", "अफ़ग़ानिस्तान"},
        {"Argentina", "AR", "ARG", "+54", "阿根廷", "अर्जेंटीना"},
        {"Australia", "AU", "AUS", "+61", "澳大利亚", "ऑस्ट्रेलिया"},
        {"Austria", "AT", "AUT", "+43", "奥地利", "ऑस्ट्रिया"},
        {"Belgium", "BE", "BEL", "+32", "比利时", "बेल्जियम"},
        {"Brazil", "BR", "BRA", "+55", "巴西", "ब्राज़ील"},
        {"Canada", "CA", "CAN", "+1", "加拿大", "कनाडा"},
        {"China", "CN", "CHN", "+86", "中国", "चीन"},
        {"Denmark", "DK", "DNK", "+45", "丹麦", "डेनमार्क"},
        {"Egypt", "EG", "EGY", "+20", "埃及", "मिस्र"},
        {"Finland", "FI", "FIN", "+358", "芬兰", "फ़िनलैंड"},
        {"France", "FR", "FRA", "+33", "法国", "फ़्रांस"},
        {"Germany", "DE", "DEU", "+49", "德国", "जर्मनी"},
        {"Hong Kong", "HK", "HKG", "+852", "中国香港", "हांगकांग"},
        {"India", "IN", "IND", "+91", "印度", "भारत"},
        {"Indonesia", "ID", "IDN", "+62", "印度尼西亚", "इंडोनेशिया"},
        {"Ireland", "IE", "IRL", "+353", "爱尔兰", "आयरलैंड"},
        {"Italy", "IT", "ITA", "+39", "意大利", "इटली"},
        {"Japan", "JP", "JPN", "+81", "日本", "जापान"},
        {"Malaysia", "MY", "MYS", "+60", "马来西亚", "मलेशिया"},
        {"Mexico", "MX", "MEX", "+52", "墨西哥", "मेक्सिको"},
        {"Netherlands", "NL", "NLD", "+31", "荷兰", "नीदरलैंड"},
        {"New Zealand", "NZ", "NZL", "+64", "新西兰", "न्यूज़ीलैंड"},
        {"Nigeria", "NG", "NGA", "+234", "尼日利亚", "नाइजीरिया"},
        {"Norway", "NO", "NOR", "+47", "挪威", "नॉर्वे"},
        {"Pakistan", "PK", "PAK", "+92", "巴基斯坦", "पाकिस्तान"},
        {"Philippines", "PH", "PHL", "+63", "菲律宾", "फ़िलिपींस"},
        {"Poland", "PL", "POL", "+48", "波兰", "पोलैंड"},
        {"Portugal", "PT", "PRT", "+351", "葡萄牙", "पुर्तगाल"},
        {"Russia", "RU", "RUS", "+7", "俄罗斯", "रूस"},
        {"Saudi Arabia", "SA", "SAU", "+966", "沙特阿拉伯", "सऊदी अरब"},
        {"Singapore", "SG", "SGP", "+65", "新加坡", "सिंगापुर"},
        {"South Africa", "ZA", "ZAF", "+27", "南非", "दक्षिण अफ़्रीका"},
        {"South Korea", "KR", "KOR", "+82", "韩国", "दक्षिण कोरिया"},
        {"Spain", "ES", "ESP", "+34", "西班牙", "स्पेन"},
        {"Sweden", "SE", "SWE", "+46", "瑞典", "स्वीडन"},
        {"Switzerland", "CH", "CHE", "+41", "瑞士", "स्विट्ज़रलैंड"},
        {"Taiwan", "TW", "TWN", "+886", "中国台湾", "ताइवान"},
        {"Thailand", "TH", "THA", "+66", "泰国", "थाईलैंड"},
        {"Turkey", "TR", "TUR", "+90", "土耳其", "तुर्की"},
        {"Ukraine", "UA", "UKR", "+380", "乌克兰", "यूक्रेन"},
        {"United Arab Emirates", "AE", "ARE", "+971", "阿联酋", "संयुक्त अरब अमीरात"},
        {"United Kingdom", "GB", "GBR", "+44", "英国", "यूनाइटेड किंगडम"},
        {"United States", "US", "USA", "+1", "美国", "संयुक्त राज्य"},
        {"Vietnam", "VN", "VNM", "+84", "越南", "वियतनाम"},
    };
    std::vector<Country> out;
    out.reserve(std::size(rows));
    // The names are read as UTF-8 because the Chinese and Hindi ones lie outside Latin-1; the
    // codes are plain ASCII.
    for (const Row& r : rows)
      out.push_back(
          Country{QString::fromUtf8(r.name),
                  QString::fromLatin1(r.iso2),
                  QString::fromLatin1(r.iso3),
                  QString::fromLatin1(r.dial),
                  {{QStringLiteral("zh"), QString::fromUtf8(r.zh)}, {QStringLiteral("hi"), QString::fromUtf8(r.hi)}}});
    return out;
  }();
  return table;
}

const std::vector<Country>& phoneCountries() {
  static const std::vector<Country> table = [] {
    // A singleton owned by the library, so it is not deleted here.
    const auto* phone = i18n::phonenumbers::PhoneNumberUtil::GetInstance();
    std::set<std::string> regions;
    phone->GetSupportedRegions(&regions);
    const icu::Locale en("en"), zh("zh"), hi("hi");
    // ICU and Qt both hold UTF-16, so the buffer can be read as QChar without conversion. The
    // length is passed because the buffer need not end in a null, and QString makes its own copy
    // before the ICU string goes away.
    const auto name = [](const icu::Locale& region, const icu::Locale& language) {
      icu::UnicodeString out;
      region.getDisplayCountry(language, out);
      return QString(reinterpret_cast<const QChar*>(out.getBuffer()), out.length());
    };
    std::vector<Country> out;
    out.reserve(regions.size());
    for (const std::string& code : regions) {
      // A locale with a region and no language, which is enough for the country name and the
      // three-letter code.
      const icu::Locale region("", code.c_str());
      out.push_back(Country{name(region, en),
                            QString::fromStdString(code),
                            QString::fromLatin1(region.getISO3Country()),
                            QStringLiteral("+%1").arg(phone->GetCountryCodeForRegion(code)),
                            {{QStringLiteral("zh"), name(region, zh)}, {QStringLiteral("hi"), name(region, hi)}}});
    }
    // Compares the English names by UTF-16 code unit, not by the rules of a language, so a name
    // starting with an accented letter comes after "Z". The order stays the same whatever language
    // is shown.
    std::sort(out.begin(), out.end(), [](const Country& a, const Country& b) { return a.name < b.name; });
    return out;
  }();
  return table;
}

// Adds one key per country in the same order, so index i here is index i in the caller's vector.
// The shown name is fixed for this language; another language, or a changed table, needs a new
// object.
CountrySearch::CountrySearch(const std::vector<Country>& countries, QString languageCode) {
  keys_.reserve(countries.size());
  for (const Country& c : countries)
    keys_.push_back(
        {c.iso3Code.toLower(), c.name.toLower(), c.shownName(languageCode).toLower(), c.dialCode.toLower()});
}

// The alpha-3 code matches only from its start, the other keys anywhere. In the sign-in table "us"
// finds the United States by its code "usa", but also Australia and Russia by name; "+1" finds
// Canada and the United States.
std::vector<int> CountrySearch::filter(const QString& query) const {
  const QString q = query.trimmed().toLower();
  std::vector<int> out;
  out.reserve(keys_.size());
  for (int i = 0; i < int(keys_.size()); ++i) {
    const Keys& k = keys_[size_t(i)];
    if (q.isEmpty() || k.iso3.startsWith(q) || k.name.contains(q) || k.shown.contains(q) || k.dial.contains(q))
      out.push_back(i);
  }
  return out;
}

// Returns the function itself by reference so that it can be replaced. The default asks the system
// anew on each call, and nothing is cached.
std::function<QString()>& osRegion() {
  static std::function<QString()> region = [] { return QLocale::territoryToCode(QLocale::system().territory()); };
  return region;
}

// An emptied function counts as no region instead of being called, which would throw. The region
// is put in upper case to match the table: "us" gives US and +1, while a region that is not
// listed, such as "GR", gives AF and +93.
nlohmann::ordered_json defaultCountry() {
  const QString region = osRegion() ? osRegion()().toUpper() : QString();
  if (!region.isEmpty())
    for (const Country& c : signInCountries())
      if (c.isoCode == region) return {{"isoCode", c.isoCode.toStdString()}, {"dialCode", c.dialCode.toStdString()}};
  // Written out separately from the table, so it has to be kept in step with the first row, which
  // countryByIso falls back to.
  return {{"isoCode", "AF"}, {"dialCode", "+93"}};
}

// The match is exact, so the code must be in upper case: "us" gives the first row, unlike in
// defaultCountry.
const Country& countryByIso(const QString& isoCode) {
  for (const Country& c : signInCountries())
    if (c.isoCode == isoCode) return c;
  return signInCountries().front();
}

}  // namespace korvella::utils
