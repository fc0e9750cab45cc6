// Field filters and rules, the two e-mail tests, the strength levels, the
// country search and the country choice.
#include <gtest/gtest.h>

#include "app/utils/login_register_inputs.h"
#include "app/utils/sign_in_rules.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "data_access_layer/src/http/preferences.h"

namespace korvella::utils {
namespace {

// Filtering runs on what is typed and drops characters silently; the length and format rules are
// checked separately in the next test.
TEST(SignInRulesTest, TypingDropsWhatAFieldDoesNotAccept) {
  struct Row {
    SignInField field;
    QString typed, kept;
  };
  // A username keeps ASCII letters, digits and the underscore: "an n!_9é" becomes "ann_9". A
  // password loses the space, "!", "é" and "~" here but keeps the other signs. A phone number
  // keeps its digits including the leading zero, and a nickname passes unchanged.
  for (const Row& r : {Row{SignInField::username, "an n!_9é", "ann_9"},
                       Row{SignInField::password, "a b!@#[_\\&%$é~", "ab@#[_\\&%$"},
                       Row{SignInField::password, "*+,-./:;<=>?]^", "*+,-./:;<=>?]^"},
                       Row{SignInField::phone, "07a 700-9", "077009"}, Row{SignInField::nickname, "A b!", "A b!"}}) {
    SCOPED_TRACE(r.typed.toStdString());
    EXPECT_EQ(filterFieldText(r.field, r.typed), r.kept);
  }
}

TEST(SignInRulesTest, FirstFailingRuleNamesTheField) {
  const auto& t = l10n::tr();
  struct Row {
    SignInField field;
    QString text;
    std::optional<QString> message;
    // The region matters to the phone rows, so the others leave it empty.
    QString region = {};
  };
  // The rows sit on both sides of each limit: a username of 4 fails, 5 and 28 pass, 29 fails; a
  // nickname of 64 passes and 65 fails. The number 7400123456 is accepted for GB and refused for
  // CN, so the phone rule depends on the region.
  const Row rows[] = {
      {SignInField::username, "", t.enterTheCreateAccount()},
      {SignInField::username, "abcd", t.usernameTooShort()},
      {SignInField::username, QString(29, 'a'), t.usernameTooLong()},
      {SignInField::username, QString(28, 'a'), std::nullopt},
      {SignInField::username, "abcde", std::nullopt},
      {SignInField::password, "", t.enterYourPassword()},
      {SignInField::password, "12345", t.passwordTooShort()},
      {SignInField::password, QString(21, 'a'), t.passwordTooLong()},
      {SignInField::password, "  ab  ", std::nullopt},  // spaces count as text for the rules
      {SignInField::email, "", t.enterYourEmail()},
      {SignInField::email, "ann@example", t.emailFormatIncorrect()},
      {SignInField::email, "ann.b-c@mail.example.org", std::nullopt},
      {SignInField::phone, "", t.enterYourPhoneNumber()},
      {SignInField::phone, "7400123456", std::nullopt, "GB"},
      {SignInField::phone, "7400123456", t.phoneFormatIncorrect(), "CN"},
      {SignInField::phone, "13800138000", std::nullopt, "CN"},
      {SignInField::phone, "123", t.phoneFormatIncorrect(), "CN"},
      {SignInField::code, "", t.enterVerificationCode()},
      {SignInField::nickname, QString(65, 'x'), t.nicknameTooLong()},
      {SignInField::nickname, QString(64, 'x'), std::nullopt},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text.toStdString() + " " + r.region.toStdString());
    // An empty optional means the text was accepted, otherwise it holds the message to show under
    // the field.
    EXPECT_EQ(validateField(r.field, r.text, r.region), r.message);
  }
}

TEST(SignInRulesTest, TheRememberedAccountTestIsLooserThanTheRowsRule) {
  struct Row {
    const char* text;
    bool account, row;
  };
  // The plus sign and the six-letter ending "museum" pass the account test but not the row's rule.
  // No row passes the row's rule alone, and a doubled @ fails both.
  for (const Row& r : {Row{"ann@example.org", true, true}, Row{"a+b@example.org", true, false},
                       Row{"ann@example.museum", true, false}, Row{"13800138000", false, false},
                       Row{"", false, false}, Row{"ann@@example.org", false, false}}) {
    SCOPED_TRACE(r.text);
    EXPECT_EQ(isEmail(r.text), r.account);
    EXPECT_EQ(isEmailFormat(r.text), r.row);
  }
}

TEST(SignInRulesTest, StrengthLevelsFollowTheScoreThresholds) {
  EXPECT_EQ(estimatePasswordStrength(""), 0);
  // The thresholds belong to the upper level: 0.29 is low and 0.3 already medium, 0.69 is medium
  // and 0.7 already strong.
  EXPECT_EQ(passwordStrengthOf(0.29), PasswordStrengthType::low);
  EXPECT_EQ(passwordStrengthOf(0.3), PasswordStrengthType::medium);
  EXPECT_EQ(passwordStrengthOf(0.69), PasswordStrengthType::medium);
  EXPECT_EQ(passwordStrengthOf(0.7), PasswordStrengthType::strong);
  struct Row {
    const char* password;
    PasswordStrengthType level;
  };
  // Twelve equal letters stay low, so length alone does not lift the level; mixing letters with
  // digits reaches medium, and adding capitals and a sign reaches strong.
  for (const Row& r : {Row{"", PasswordStrengthType::low}, Row{"abc", PasswordStrengthType::low},
                       Row{"aaaaaaaaaaaa", PasswordStrengthType::low}, Row{"abcdef12", PasswordStrengthType::medium},
                       Row{"Abcdef12!xyz", PasswordStrengthType::strong}}) {
    SCOPED_TRACE(r.password);
    EXPECT_EQ(passwordStrengthOf(estimatePasswordStrength(r.password)), r.level);
  }
}

TEST(SignInRulesTest, CountrySearchMatchesCodesAndNamesTrimmed) {
  const auto& table = signInCountries();
  // The search returns indexes into the table, not rows. Turning them into ISO codes in the order
  // found makes the comparisons readable and sensitive to order.
  auto isos = [&](const std::vector<int>& found) {
    QStringList out;
    for (int i : found) out << table[size_t(i)].isoCode;
    return out;
  };
  const CountrySearch en(table, "en");
  EXPECT_EQ(isos(en.filter("+86")), QStringList{"CN"});
  EXPECT_EQ(isos(en.filter("  deu ")), QStringList{"DE"});  // alpha-3 prefix
  EXPECT_EQ(isos(en.filter("KINGDOM")), QStringList{"GB"});
  // An empty query filters nothing out, so the list shows the whole table before the user types.
  EXPECT_EQ(en.filter("").size(), table.size());
  EXPECT_TRUE(en.filter("nowhere").empty());
  const CountrySearch zh(table, "zh");
  EXPECT_EQ(isos(zh.filter("中国")), (QStringList{"CN", "HK", "TW"}));
  EXPECT_EQ(isos(zh.filter("china")), QStringList{"CN"});  // the English name still matches
}

TEST(SignInRulesTest, DefaultCountryComesFromTheRegion) {
  struct Row {
    const char* region;
    const char* iso;
    const char* dial;
  };
  // By value, and put back after: the rows are gone when later tests ask for the region.
  const auto previous = osRegion();
  // A lower-case region is accepted, so "gb" gives GB. An empty region and the unknown "ZZ" both
  // fall back to AF with +93.
  for (const Row& r : {Row{"DE", "DE", "+49"}, Row{"gb", "GB", "+44"}, Row{"", "AF", "+93"}, Row{"ZZ", "AF", "+93"}}) {
    SCOPED_TRACE(r.region);
    osRegion() = [region = QString::fromLatin1(r.region)] { return region; };
    // An ordered_json object compares its members in order, so isoCode has to come before
    // dialCode.
    EXPECT_EQ(defaultCountry(), (nlohmann::ordered_json{{"isoCode", r.iso}, {"dialCode", r.dial}}));
  }
  osRegion() = previous;
}

TEST(SignInRulesTest, ChoosingACountryWithTheSameDialCodeChangesNothing) {
  // The inputs are static and shared by the whole process, so the test sets its own starting point
  // and does not rely on what ran before.
  LoginRegisterInputs::select("+1", "US", QStringLiteral("2015550123"));
  // US and CA share +1, so the choice is refused with false, and both the selected country and the
  // typed number stay.
  EXPECT_FALSE(LoginRegisterInputs::chooseCountry(countryByIso("CA")));
  EXPECT_EQ(LoginRegisterInputs::changeCountryValue().value().isoCode, "US");
  EXPECT_EQ(LoginRegisterInputs::number().value().nationalNumber, QStringLiteral("2015550123"));

  EXPECT_TRUE(LoginRegisterInputs::chooseCountry(countryByIso("GB")));
  EXPECT_EQ(LoginRegisterInputs::changeCountryValue().value().isoCode, "GB");
  // A different dial code takes effect and drops the number typed for the old country. The area
  // code is the same value as an integer, so "+44" gives 44.
  EXPECT_EQ(LoginRegisterInputs::number().value(), (PhoneNumberRecord{"+44", "GB", std::nullopt}));
  EXPECT_EQ(LoginRegisterInputs::selectedAreaCode(), 44);
}

}  // namespace
}  // namespace korvella::utils
