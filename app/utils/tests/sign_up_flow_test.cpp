// The sign-up wizard over the loopback service: the start page's check and
// body, the phone code step, the suggested username and its availability, the
// account's creation and the avatar.
#include "app/utils/tests/sign_in_fixture.h"

#include <QtTest/QTest>

#include "app/utils/login_and_register_utils.h"
#include "app/utils/sign_up_flow.h"
#include "business_layer/src/l10n/app_localizations.h"

namespace korvella::utils::testing {
namespace {

using Json = nlohmann::ordered_json;

// The derived class adds nothing; it gives these tests a suite name of their own over the shared
// fixture.
class SignUpFlowTest : public SignInTest {};

TEST_F(SignUpFlowTest, EmailSignUpCreatesTheAccountFromAFreshBodyAndSavesAnAvatar) {
  // An earlier phone attempt left its country in the body.
  bl::getSignUpBody().isoCode = "GB";
  // These leftovers are what startPageOpened() must clear. If they survived, the register request
  // below would carry iso_code and area_code for an e-mail account.
  bl::getSignUpBody().areaCode = 44;
  SignUpFlow::startPageOpened();
  EXPECT_TRUE(run([] { return SignUpFlow::submit(SignUpStyle::email, "alice@example.org"); }));
  // The comparison covers the whole body, so an e-mail check must not send an area_code.
  EXPECT_EQ(requestsTo("/v1/auth/users/check").at(0).json(),
            (Json{{"check_content", "alice@example.org"}, {"check_type", "email"}}));
  EXPECT_EQ(location(), "/input-nickname-page");
  // The e-mail path goes straight to the nickname page without asking for a verification code,
  // unlike the phone path in the next test.
  EXPECT_EQ(requestsTo("/v1/auth/verifications").size(), 0u);

  // The surrounding spaces are trimmed; the suggestion and the register body below both use
  // "Alice".
  SignUpFlow::setNickname(QStringLiteral("  Alice "));
  int next = 0;
  // The digit source is passed in to make the suffix predictable: for 0, 1, 2 and 3 the formula
  // gives 4, 7, 0 and 3, hence "Alice4703".
  const auto suggestion = SignUpFlow::defaultUsername([&] { return (next++ * 3 + 4) % 10; });
  EXPECT_EQ(suggestion, QStringLiteral("Alice4703"));

  EXPECT_TRUE(run([s = *suggestion] { return SignUpFlow::create(s, "Passw0rd!"); }));
  const auto created = requestsTo("/v1/auth/register");
  ASSERT_EQ(created.size(), 1u);
  const Json body = created[0].json();
  EXPECT_EQ(body.value("email", ""), "alice@example.org");
  EXPECT_EQ(body.value("nickname", ""), "Alice");
  EXPECT_EQ(body.value("username", ""), "Alice4703");
  EXPECT_FALSE(body.contains("iso_code"));
  EXPECT_FALSE(body.contains("area_code"));
  EXPECT_EQ(location(), "/signup-result-page");
  // The sign-in page's remembered account is written on creation, with a flag saying that a
  // password is used and not the password itself.
  EXPECT_EQ(dal::Preferences::instance().getMap("LoginAccountCacheKey"),
            (Json{{"account", "alice@example.org"}, {"password", true}}));
  EXPECT_FALSE(bl::getSignUpBody().email);  // the wizard ended with its body
  EXPECT_FALSE(SignUpFlow::rememberedPassword());

  // With no avatar given, one of the built-in ones is picked at random. The picker answers its
  // bound minus one, and the expected index 3 shows that it was asked with a bound of 4.
  EXPECT_TRUE(run([] { return SignUpFlow::saveAvatar(std::nullopt, std::nullopt, [](int bound) { return bound - 1; }); }));
  const auto saved = requestsTo("/v1/users");
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].method, "PATCH");
  EXPECT_EQ(saved[0].json(), (Json{{"avatar", LoginAndRegisterUtils::avatars().at(3).toStdString()}}));
  EXPECT_TRUE(atHome()) << location().toStdString();
}

TEST_F(SignUpFlowTest, PhoneSignUpRemembersTheCountryAndChecksTheRegisterCode) {
  SignUpFlow::startPageOpened();
  // The country is chosen after the page opens and before submitting, because submit() takes the
  // area code from the current choice.
  LoginRegisterInputs::chooseCountry(countryByIso("GB"));
  EXPECT_TRUE(run([] { return SignUpFlow::submit(SignUpStyle::phone, "7400123999"); }));
  EXPECT_EQ(requestsTo("/v1/auth/users/check").at(0).json(),
            (Json{{"check_content", "7400123999"}, {"check_type", "phone"}, {"area_code", 44}}));
  EXPECT_EQ(dal::Preferences::instance().getMap("CountryCacheKey"), (Json{{"isoCode", "GB"}, {"dialCode", "+44"}}));
  EXPECT_EQ(bl::getSignUpBody().isoCode, "GB");
  // currentLocation() includes the query, while the fixture's location() gives the matched path
  // alone. The verify page receives the phone number and area code through this query.
  EXPECT_EQ(router->currentLocation(), "/register-verify-page?phone=7400123999&area-code=44");

  const ResetAccount a{std::nullopt, QStringLiteral("7400123999"), 44};
  // The tasks capture the account by value, so each one owns what it sends.
  EXPECT_TRUE(run([a] { return SignUpFlow::sendRegisterCode(a); }));
  EXPECT_EQ(requestsTo("/v1/auth/verifications").at(0).json(),
            (Json{{"content", "7400123999"}, {"b_type", "register"}, {"s_type", "phone"}, {"area_code", 44}}));
  // A wrong code returns false and leaves the wizard on the verify page with its query intact, so
  // the user can try again.
  EXPECT_FALSE(run([a] { return SignUpFlow::verifyRegisterCode(a, "000000"); }));
  EXPECT_EQ(router->currentLocation(), "/register-verify-page?phone=7400123999&area-code=44");
  // The right code is read from the fake service's state by purpose and account, as no message is
  // really sent.
  const QString code = QString::fromStdString(fx.state.code("register", "7400123999"));
  EXPECT_TRUE(run([a, code] { return SignUpFlow::verifyRegisterCode(a, code); }));
  EXPECT_EQ(location(), "/input-nickname-page");
}

TEST_F(SignUpFlowTest, ATakenAccountStaysOnTheStartPageWithTheServicesMessage) {
  SignUpFlow::startPageOpened();
  // Ann's address was registered in the fixture's SetUp, so the service reports it as taken.
  EXPECT_FALSE(run([] { return SignUpFlow::submit(SignUpStyle::email, "ann@example.org"); }));
  EXPECT_FALSE(run([] { return SignUpFlow::submit(SignUpStyle::email, "ann@"); }));  // invalid: not even asked
  EXPECT_EQ(requestsTo("/v1/auth/users/check").size(), 1u);
  // The size is asserted before indexing. One toast for two failed submits means the invalid
  // address raised none.
  ASSERT_EQ(toasts.size(), 1u);
  EXPECT_EQ(toasts[0].text, "already bound");
  EXPECT_EQ(location(), "/mobile-login");
}

TEST_F(SignUpFlowTest, OnlyAnAllLetterNicknameSuggestsAUsername) {
  struct Row {
    std::optional<QString> nickname;
    std::optional<QString> suggestion;
  };
  // The remembered name is used in the last row alone, where no nickname is set. A nickname that
  // cannot be turned into a username gives no suggestion even though a name is remembered.
  SignUpFlow::rememberedUsername() = QStringLiteral("kept_name");
  // The letters are cut to 16 and four digits follow, so twenty z's give a name of 20 characters.
  // "Zoë" is refused because its last letter is not ASCII.
  for (const Row& r : {Row{QStringLiteral("Alice"), QStringLiteral("Alice0000")},
                       Row{QString(20, 'z'), QString(16, 'z') + "0000"}, Row{QStringLiteral("Zoë"), std::nullopt},
                       Row{QStringLiteral("Al1ce"), std::nullopt}, Row{QStringLiteral("Al ice"), std::nullopt},
                       Row{std::nullopt, QStringLiteral("kept_name")}}) {
    SCOPED_TRACE(r.nickname.value_or("none").toStdString());
    SignUpFlow::setNickname(r.nickname);
    EXPECT_EQ(SignUpFlow::defaultUsername([] { return 0; }), r.suggestion);
  }
}

TEST_F(SignUpFlowTest, ALateAnswerForAnOlderNameIsIgnored) {
  fx.state.addUser("taken_name", "t@example.org", "pw");
  UsernameAvailability availability;
  fake::Answer slowFree = fake::Answer::ok();
  // The delay holds the positive answer back long enough for the name to change while the request
  // is still running.
  slowFree.delay = std::chrono::milliseconds(300);
  fx.answer("AccountApi.checkUserExistsStatus", slowFree);
  // The starting text differs from any expected result, so an empty optional afterwards proves
  // that the coroutine ran to its end.
  std::optional<QString> stale = QStringLiteral("unset");
  run([&]() -> QCoro::Task<> {
    // A QCoro task starts running when it is called, so the request for the first name is already
    // under way when nameChanged() makes it outdated.
    auto older = availability.validate("first_name");
    availability.nameChanged();  // typed on before the answer came
    stale = co_await std::move(older);
  });
  EXPECT_EQ(stale, std::nullopt);
  // An empty result alone would also mean "no error", so the flag is what shows that the late
  // answer was ignored.
  EXPECT_FALSE(availability.available().value());

  // The scripted answer is removed, so the checks below are answered from the accounts the fake
  // service knows.
  fx.clearScriptedAnswers();
  EXPECT_EQ(run([&] { return availability.validate("free_name"); }), std::nullopt);
  EXPECT_TRUE(availability.available().value());
  availability.nameChanged();
  EXPECT_EQ(run([&] { return availability.validate("taken_name"); }), QStringLiteral("already bound"));
  EXPECT_FALSE(availability.available().value());
  EXPECT_TRUE(toasts.empty());  // the field shows it, no toast
}

TEST_F(SignUpFlowTest, TheAgeLimitIsTheServicesWholeNumberElseThirteen) {
  struct Row {
    std::optional<std::string> text;
    int limit;
  };
  // Surrounding spaces are ignored and zero counts as a real limit. Missing, empty, fractional,
  // negative or non-numeric text gives 13.
  for (const Row& r : {Row{"18", 18}, Row{" 16 ", 16}, Row{"0", 0}, Row{std::nullopt, 13}, Row{"", 13},
                       Row{"eighteen", 13}, Row{"12.5", 13}, Row{"-3", 13}}) {
    SCOPED_TRACE(r.text.value_or("none"));
    EXPECT_EQ(SignUpFlow::ageLimitOf(r.text), r.limit);
  }
  // Nothing is scripted for this first call, so it covers the fallback when the service's default
  // answer holds no usable limit.
  EXPECT_EQ(run([] { return SignUpFlow::fetchAgeLimit(); }), 13);
  fx.answer("ConfigTagApi.keySetting", fake::Answer::ok(Json("21")));
  EXPECT_EQ(run([] { return SignUpFlow::fetchAgeLimit(); }), 21);
  // A failed request counts like a missing setting, so sign-up goes on with the fallback.
  fx.answer("ConfigTagApi.keySetting", fake::Answer::fail(1004, "no such setting"));
  EXPECT_EQ(run([] { return SignUpFlow::fetchAgeLimit(); }), 13);

  // Whole 365-day years: 13 x 365 days back, one leap day short of 13 calendar years here.
  const QDateTime now(QDate(2026, 12, 18), QTime(10, 0), Qt::UTC);
  // 13 times 365 is 4745 days. The leap days of 2016, 2020 and 2024 lie in between, so the result
  // is 21 December 2013 and not the 18th.
  EXPECT_EQ(SignUpFlow::latestBirthDate(now, 13), QDateTime(QDate(2013, 12, 21), QTime(10, 0), Qt::UTC));
  EXPECT_EQ(SignUpFlow::latestBirthDate(now, 0), now);
}

TEST_F(SignUpFlowTest, TheBirthdayStepCreatesTheAccountWithTheDateInWholeSeconds) {
  SignUpFlow::startPageOpened();
  EXPECT_TRUE(run([] { return SignUpFlow::submit(SignUpStyle::email, "bea@example.org"); }));
  SignUpFlow::setNickname(QStringLiteral("Bea"));
  // The 999 milliseconds check that the birthday is cut to whole seconds and not rounded up to the
  // next one.
  const QDateTime born(QDate(2000, 2, 29), QTime(8, 30, 15, 999), Qt::UTC);
  EXPECT_TRUE(run([born] { return SignUpFlow::createWithBirthday(born); }));
  const auto created = requestsTo("/v1/auth/register");
  ASSERT_EQ(created.size(), 1u);
  const Json body = created[0].json();
  // The default of 0 makes a missing birthday fail the comparison. The value is sent as seconds
  // since the epoch.
  EXPECT_EQ(body.value("birthday", int64_t(0)), born.toSecsSinceEpoch());
  EXPECT_EQ(body.value("email", ""), "bea@example.org");
  EXPECT_EQ(body.value("nickname", ""), "Bea");
  EXPECT_EQ(location(), "/signup-result-page");
  EXPECT_EQ(dal::Preferences::instance().getMap("LoginAccountCacheKey"),
            (Json{{"account", "bea@example.org"}, {"password", true}}));
}

}  // namespace
}  // namespace korvella::utils::testing
