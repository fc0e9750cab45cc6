// Sign-in through the form over the loopback service: the bodies it sends,
// what it remembers, where it goes, and the address-change, ban, linking,
// reset and e-mail verification follow-ups.
#include "app/utils/tests/sign_in_fixture.h"

#include "app/utils/email_verification.h"
#include "app/utils/ip_change_verification.h"
#include "app/utils/login_and_register_utils.h"
#include "app/utils/password_reset.h"
#include "business_layer/src/global/global_selection.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "tools/fake_service/socket_peer.h"
#include "tools/testing/log_capture.h"
#include "ws/src/socket_connection.h"

namespace korvella::utils::testing {
namespace {

using Json = nlohmann::ordered_json;

// Adds to the shared sign-in fixture a way to submit the form and to read what the sign-in left in
// the preferences and in the secret store.
class LoginAndRegisterUtilsTest : public SignInTest {
 protected:
  // Runs a sign-in and answers whether the failure callback ran.
  bool submit(SignInForm form, LoginStyle style, std::optional<routes::ThirdPartyInfo> info = {}) {
    bool failed = false;
    // The sign-in holds its page through a QPointer. This one lives until run returns, so the page
    // is never seen as gone.
    QObject page;
    QPointer<QObject> p(&page);
    // Capturing by reference works here because run does not return before the coroutine has
    // finished.
    run([&]() -> QCoro::Task<> {
      co_await LoginAndRegisterUtils::loginSubmit(form, style, p, info, [&] { failed = true; });
    });
    // False does not mean signed in: a dropped connection, a ban and a refused linking also end
    // without the callback.
    return failed;
  }
  // Fills in the phone and the code as well, so that a test can show these fields stay out of an
  // e-mail sign-in's body.
  static SignInForm annByEmail(const char* password = "s3cret!") {
    return {{"email", "ann@example.org"}, {"password", password}, {"phone", "13800138000"}, {"code", "1"}};
  }
  // Empty when nothing is stored under the key, which is how tests check that an account was not
  // remembered.
  static std::optional<Json> pref(const char* key) { return dal::Preferences::instance().getMap(key); }
  std::optional<QByteArray> storedToken() {
    auto store = secrets;
    // Writes of the signed-in user may still be pending, so they are flushed first. Reading
    // straight away could return the state from before the sign-in.
    run([] { return bl::flushLoggedInUserWrites(); });
    return run([store] { return store->read(QStringLiteral("loggedInUser")); });
  }
};

TEST_F(LoginAndRegisterUtilsTest, EmailSignInSendsOnlyEmailAndPasswordAndRemembersTheAccount) {
  // Capturing starts before the sign-in, so its log lines are all there for the search below.
  korvella::testing::LogCapture logs;
  EXPECT_FALSE(submit(annByEmail(), LoginStyle::emailPassword));
  const auto sent = requestsTo("/v1/auth/pwd/signin");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].json(), (Json{{"email", "ann@example.org"}, {"password", "s3cret!"}}));
  EXPECT_FALSE(sent[0].header("x-client-properties").isEmpty());

  EXPECT_TRUE(atHome()) << location().toStdString();
  // "password" holds whether the sign-in used a password, not the password itself. Json is the
  // ordered type, so the order of the keys counts in this comparison too.
  EXPECT_EQ(pref("LoginAccountCacheKey"), (Json{{"account", "ann@example.org"}, {"password", true}}));
  EXPECT_EQ(pref("CountryCacheKey"), (Json{{"isoCode", "CN"}, {"dialCode", "+86"}}));
  // The token belongs in the secret store alone. The checks below look for it there and make sure
  // that neither the preferences file nor a log line contains it.
  const std::string token = bl::loggedInUser().value().user->token;
  EXPECT_EQ(storedToken(), QByteArray::fromStdString(token));
  EXPECT_FALSE(preferencesFileText().contains(QByteArray::fromStdString(token)));
  for (const auto& line : logs.lines()) {
    EXPECT_EQ(line.find(token), std::string::npos) << line;
    EXPECT_EQ(line.find("s3cret!"), std::string::npos) << line;
  }
}

TEST_F(LoginAndRegisterUtilsTest, PhoneCodeSignInAndTheNextOpeningOfTheForm) {
  fx.state.addUser("phoebe", "", "pw-phoebe", "7400123456", 44);
  // The country decides the area code that is sent: GB gives the 44 under which phoebe was added.
  LoginRegisterInputs::chooseCountry(countryByIso("GB"));
  EXPECT_FALSE(run([] { return LoginAndRegisterUtils::sendCode("77009"); }));  // invalid: nothing sent
  EXPECT_TRUE(run([] { return LoginAndRegisterUtils::sendCode("7400123456"); }));
  const auto codeRequests = requestsTo("/v1/auth/verifications");
  ASSERT_EQ(codeRequests.size(), 1u);
  EXPECT_EQ(codeRequests[0].json(),
            (Json{{"content", "7400123456"}, {"b_type", "login"}, {"s_type", "phone"}, {"area_code", 44}}));
  ASSERT_FALSE(toasts.empty());
  EXPECT_EQ(toasts.back().text, l10n::tr().sendSuccessfully());

  // The service made up this code for the request above, so it is read from the service's state,
  // by purpose and number.
  const QString code = QString::fromStdString(fx.state.code("login", "7400123456"));
  EXPECT_FALSE(submit({{"phone", "7400123456"}, {"code", code}, {"password", "x"}, {"email", "e@x.org"}},
                      LoginStyle::phoneCode));
  const auto sent = requestsTo("/v1/auth/sms/signin");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].json(), (Json{{"phone", "7400123456"}, {"area_code", 44}, {"code", code.toStdString()}}));
  EXPECT_EQ(pref("LoginAccountCacheKey"), (Json{{"account", "7400123456"}, {"password", false}}));

  // Moves the form back to China and the style to e-mail, so that finding GB and the phone style
  // afterwards proves they were restored and not left over.
  LoginRegisterInputs::select("+86", "CN");
  LoginStyle style = LoginStyle::emailPassword;
  QString phoneText;
  const SignInForm initial = LoginAndRegisterUtils::loginInit(&style, &phoneText);
  // A phone number remembered with "password" false selects the code style. The code itself is not
  // remembered, so the form holds the number alone.
  EXPECT_EQ(style, LoginStyle::phoneCode);
  EXPECT_EQ(initial, (SignInForm{{"phone", "7400123456"}}));
  EXPECT_EQ(phoneText, "7400123456");
  EXPECT_EQ(LoginRegisterInputs::changeCountryValue().value().isoCode, "GB");
  EXPECT_EQ(LoginRegisterInputs::number().value().nationalNumber, QStringLiteral("7400123456"));
}

TEST_F(LoginAndRegisterUtilsTest, LoginInitReadsTheRememberedAccount) {
  struct Row {
    std::optional<Json> account;
    bool withStyle;
    LoginStyle style;
    SignInForm form;
  };
  // An account with an "@" selects the e-mail style even with "password" false. The value "yes" is
  // no boolean and ends in the password style. Without a style pointer nothing is filled in,
  // though an account is stored.
  const Row rows[] = {
      {std::nullopt, true, LoginStyle::phonePassword, {}},
      {Json{{"account", "ann@example.org"}, {"password", false}}, true, LoginStyle::emailPassword,
       {{"email", "ann@example.org"}}},
      {Json{{"account", "13800138000"}, {"password", "yes"}}, true, LoginStyle::phonePassword,
       {{"phone", "13800138000"}}},
      {Json{{"account", "13800138000"}, {"password", false}}, false, LoginStyle::phonePassword, {}},
  };
  // A stored account stays for the rows after it, so the row without one has to come first.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.account ? r.account->dump() : "none");
    if (r.account) bl::setLoginAccountCache(*r.account);
    LoginStyle style = LoginStyle::phonePassword;
    QString phone = "untouched";
    EXPECT_EQ(LoginAndRegisterUtils::loginInit(r.withStyle ? &style : nullptr, &phone), r.form);
    EXPECT_EQ(style, r.style);
    // The phone text is written when a number was restored and is otherwise left as the caller had
    // it.
    if (!r.form.contains("phone")) {
      EXPECT_EQ(phone, "untouched");
    }
  }
}

TEST_F(LoginAndRegisterUtilsTest, RefusedOrDroppedSignInsSendOneRequestAndReportDifferently) {
  // A refusal by the service reaches the failure callback and shows no toast. The dropped
  // connection below does the opposite: a toast and no callback.
  EXPECT_TRUE(submit(annByEmail("wrong"), LoginStyle::emailPassword));
  EXPECT_TRUE(toasts.empty());
  EXPECT_EQ(location(), "/mobile-login");
  EXPECT_EQ(requestsTo("/v1/auth/pwd/signin").size(), 1u);

  fx.clearLog();
  fake::Answer drop;
  drop.dropConnection = true;
  fx.answer("AccountApi.passwordSignIn", drop);
  EXPECT_FALSE(submit(annByEmail(), LoginStyle::emailPassword));
  ASSERT_EQ(toasts.size(), 1u);
  EXPECT_EQ(toasts[0].kind, SignInToast::error);
  EXPECT_EQ(toasts[0].text, l10n::tr().networkException());
  EXPECT_EQ(location(), "/mobile-login");
  EXPECT_FALSE(pref("LoginAccountCacheKey"));
}

TEST_F(LoginAndRegisterUtilsTest, ASecondPressWhileASignInRunsSendsNothing) {
  fake::Answer slow = fake::Answer::fail(1001, "wrong account or password");
  // The delay keeps the first sign-in waiting for its answer while the second press arrives.
  slow.delay = std::chrono::milliseconds(200);
  fx.answer("AccountApi.passwordSignIn", slow);
  QObject page;
  int failures = 0;
  run([&]() -> QCoro::Task<> {
    // The task runs from the call up to its first wait, so the sign-in is already in flight on the
    // next line, before anything is awaited.
    auto first = LoginAndRegisterUtils::loginSubmit(annByEmail(), LoginStyle::emailPassword, &page, {}, [&] { ++failures; });
    EXPECT_TRUE(LoginAndRegisterUtils::signInInFlight());
    // Returns without a request and without calling its own failure callback, so the single
    // failure counted below is the first press's.
    co_await LoginAndRegisterUtils::loginSubmit(annByEmail(), LoginStyle::emailPassword, &page, {}, [&] { ++failures; });
    co_await std::move(first);
  });
  EXPECT_EQ(requestsTo("/v1/auth/pwd/signin").size(), 1u);
  EXPECT_EQ(failures, 1);
  EXPECT_FALSE(LoginAndRegisterUtils::signInInFlight());
}

TEST_F(LoginAndRegisterUtilsTest, ChangedAddressAsksForTheCodeOnThePhoneTheTipNames) {
  const std::string ivan = fx.state.addUser("ivan", "ivan@example.org", "pw-ivan", "7400123457", 44);
  // The service accepts the password but asks for a check of the address, so the sign-in stops at
  // the code step before it reaches home.
  fx.state.accounts[ivan].ipCheck = true;
  EXPECT_FALSE(submit({{"email", "ivan@example.org"}, {"password", "pw-ivan"}}, LoginStyle::emailPassword));
  ASSERT_EQ(tips.size(), 1u);
  // Ivan signs in by e-mail, yet the tip names his phone, and the code is then requested for that
  // number.
  EXPECT_EQ(tips[0], l10n::tr().authTips() + "|" + l10n::tr().ipChangePhoneMessage("+44 7400123457"));
  EXPECT_EQ(AuthRouteManager::top().mode, AuthMode::ipChange);
  // The account is not remembered while the check is still open, although the user is already held
  // as signed in.
  EXPECT_FALSE(pref("LoginAccountCacheKey"));
  EXPECT_EQ(bl::loggedInUser().value().user->ipCheckStatus, api::AccountIpCheckStatus::unchecked);

  EXPECT_TRUE(run([] { return IpChangeVerification::sendCode(); }));
  const auto codeRequests = requestsTo("/v1/auth/verifications");
  ASSERT_EQ(codeRequests.size(), 1u);
  EXPECT_EQ(codeRequests[0].json(),
            (Json{{"content", "7400123457"}, {"b_type", "sms_check"}, {"s_type", "phone"}, {"area_code", 44}}));
  // A wrong code must leave the status unchecked. The same step then succeeds with the real code,
  // so a failed try does not end the check.
  EXPECT_FALSE(run([] { return IpChangeVerification::verify("000000"); }));
  EXPECT_EQ(bl::loggedInUser().value().user->ipCheckStatus, api::AccountIpCheckStatus::unchecked);
  const QString code = QString::fromStdString(fx.state.code("sms_check", "7400123457"));
  EXPECT_TRUE(run([code] { return IpChangeVerification::verify(code); }));
  EXPECT_EQ(bl::loggedInUser().value().user->ipCheckStatus, api::AccountIpCheckStatus::checked);
  EXPECT_TRUE(atHome()) << location().toStdString();
}

TEST_F(LoginAndRegisterUtilsTest, AnActiveBanShowsTheNoticeAndStoresNothing) {
  const qint64 inAnHour = QDateTime::currentSecsSinceEpoch() + 3600;
  // As a time, -1 lies long in the past, yet it has to count as an active ban just like an end one
  // hour ahead.
  for (const qint64 until : {inAnHour, qint64(-1)}) {
    SCOPED_TRACE(until);
    // The name differs in each pass while the e-mail address stays the same, so the account is
    // erased at the end of the loop to free the address.
    const std::string id = fx.state.addUser("boris" + std::to_string(until), "boris@example.org", "pw", {}, -1);
    fx.state.accounts[id].banExpire = until;
    // The previous pass ended on the ban notice, so the form is opened again. Otherwise the
    // location check could pass on the old notice.
    router->go("/mobile-login");
    EXPECT_FALSE(submit({{"email", "boris@example.org"}, {"password", "pw"}}, LoginStyle::emailPassword));
    EXPECT_EQ(router->currentLocation(), "/dialog/loggedout?reason=banned");
    EXPECT_EQ(bl::bannedAccountUserId(), QString::fromStdString(id));
    EXPECT_FALSE(bl::loggedInUser().value().user);
    EXPECT_FALSE(pref("LoginAccountCacheKey"));
    EXPECT_FALSE(pref("loggedInUser"));
    fx.state.accounts.erase(id);
  }
}

TEST_F(LoginAndRegisterUtilsTest, LinkingAnOutsideAccountSendsTheProviderAndHandlesItsAnswers) {
  routes::ThirdPartyInfo info{{{"provider", "x"}, {"userId", "x-77"}, {"token", "t"}}};
  // This answer opens a confirmation and leads to the registration page. The account must not be
  // remembered, as nobody was signed in.
  fx.answer("AccountApi.thirdPartyBind", fake::Answer::fail(1118, "bound"));
  EXPECT_FALSE(submit(annByEmail(), LoginStyle::emailPassword, info));
  ASSERT_EQ(confirms.size(), 1u);
  EXPECT_EQ(confirms[0].text, l10n::tr().boundToAnotherAccount("Google"));
  EXPECT_EQ(location(), "/third-party-register-page");
  const auto sent = fx.onlyRequest();
  ASSERT_TRUE(sent);
  // The provider's userId goes out as "uid" and its token is left out. "verify" is "pwd" for a
  // sign-in with a password, and the form's phone and code are not sent.
  EXPECT_EQ(sent->request.json(), (Json{{"email", "ann@example.org"}, {"password", "s3cret!"}, {"provider", "x"},
                                        {"uid", "x-77"}, {"verify", "pwd"}}));
  EXPECT_FALSE(pref("LoginAccountCacheKey"));

  fake::Answer drop;
  drop.dropConnection = true;
  fx.answer("AccountApi.thirdPartyBind", drop);
  EXPECT_FALSE(submit(annByEmail(), LoginStyle::emailPassword, info));
  ASSERT_FALSE(toasts.empty());
  EXPECT_EQ(toasts.back().text, l10n::tr().networkException());
}

TEST_F(LoginAndRegisterUtilsTest, OutsideProviderSignInFollowsTheServicesCode) {
  const std::string linked = fx.state.addUser("gina", "gina@example.org", "pw-gina");
  fx.state.accounts[linked].provider = "google";
  fx.state.accounts[linked].uid = "g-1";
  QObject root;
  // Clears the log first, so that the one request found afterwards belongs to this call. When
  // there is none, an empty request is returned and the comparisons fail without reading a missing
  // value.
  const auto signIn = [&](const char* provider, const char* uid) {
    fx.clearLog();
    routes::ThirdPartyInfo info{{{"provider", provider}, {"userId", uid}, {"token", "tok"}}};
    run([&]() -> QCoro::Task<> { co_await LoginAndRegisterUtils::thirdPartySignIn(info, &root); });
    const auto sent = fx.onlyRequest();
    return sent ? sent->request : fake::Request{};
  };
  // Linked: signed in and home; only X sends the token again as the nonce.
  const fake::Request google = signIn("google", "g-1");
  EXPECT_EQ(google.path, "/v1/auth/third/signin");
  EXPECT_EQ(google.json(), (Json{{"provider", "google"}, {"token", "tok"}, {"uid", "g-1"}}));
  EXPECT_FALSE(google.header("x-client-properties").isEmpty());
  EXPECT_TRUE(atHome()) << location().toStdString();
  ASSERT_TRUE(bl::loggedInUser().value().user);
  EXPECT_EQ(bl::loggedInUser().value().user->userId, linked);

  // Signs Gina out, since the next case expects no user and would otherwise still find her.
  bl::loggedInUser().setValue({});
  // No account is linked to x-9, so the service's answer leads to the choice page and no user is
  // set.
  const fake::Request x = signIn("x", "x-9");
  EXPECT_EQ(x.json(), (Json{{"provider", "x"}, {"token", "tok"}, {"uid", "x-9"}, {"nonce", "tok"}}));
  EXPECT_EQ(location(), "/third-party-option-page");
  EXPECT_FALSE(bl::loggedInUser().value().user);

  // For this code the service's own message is shown as it came. The toasts are counted against
  // the number before, as earlier steps may have added some.
  fx.answer("AccountApi.thirdPartySignIn", fake::Answer::fail(1005, "provider refused"));
  const auto toastsBefore = toasts.size();
  signIn("apple", "a-1");
  ASSERT_EQ(toasts.size(), toastsBefore + 1);
  EXPECT_EQ(toasts.back().text, "provider refused");
}

TEST_F(LoginAndRegisterUtilsTest, ForgottenPasswordValidatesTheAccountThenOpensTheDesktopStep) {
  AuthRouteManager::stack();
  QObject page;
  // "ann@" is no complete address, so the call stops before the confirmation and the stack keeps
  // its single entry.
  EXPECT_FALSE(run([&] { return LoginAndRegisterUtils::gotoForgetPassword({{"email", "ann@"}}, LoginStyle::emailPassword, &page); }));
  EXPECT_TRUE(confirms.empty());
  EXPECT_EQ(AuthRouteManager::stack().value()->size(), 1u);

  EXPECT_TRUE(run([&] { return LoginAndRegisterUtils::gotoForgetPassword({{"email", "ann@example.org"}}, LoginStyle::emailPassword, &page); }));
  ASSERT_EQ(confirms.size(), 1u);
  EXPECT_EQ(confirms[0].highlight, "ann@example.org");
  auto top = AuthRouteManager::top();
  EXPECT_EQ(top.mode, AuthMode::forgotPassword);
  // any_cast throws if the step was opened with another type, so this also pins the type of the
  // data passed along.
  EXPECT_EQ(std::any_cast<AccountWebData>(top.data).email, QStringLiteral("ann@example.org"));

  // The area code is not part of the form. It comes from the country selected for the inputs, here
  // China with 86.
  EXPECT_TRUE(run([&] { return LoginAndRegisterUtils::gotoForgetPassword({{"phone", "13800138000"}}, LoginStyle::phonePassword, &page); }));
  top = AuthRouteManager::top();
  const auto data = std::any_cast<AccountWebData>(top.data);
  EXPECT_EQ(data.phone, QStringLiteral("13800138000"));
  EXPECT_EQ(data.areaCode, 86);
  EXPECT_FALSE(data.email);
}

TEST_F(LoginAndRegisterUtilsTest, PhoneResetSendsPhoneAreaCodeAndCodeAndNoEmail) {
  const ResetAccount ann{std::nullopt, QStringLiteral("13800138000"), 86};
  EXPECT_TRUE(run([ann] { return PasswordReset::sendCode(ann); }));
  EXPECT_EQ(requestsTo("/v1/auth/verifications").at(0).json(),
            (Json{{"content", "13800138000"}, {"b_type", "reset_pwd"}, {"s_type", "phone"}, {"area_code", 86}}));
  const QString code = QString::fromStdString(fx.state.code("reset_pwd", "13800138000"));
  // Checking a code does not use it up: the reset below succeeds with the same one.
  EXPECT_TRUE(run([ann, code] { return PasswordReset::checkCode(ann, code); }));
  // The wrong code still goes to the service, which refuses it. That is why two resets are logged
  // and the good one is at index 1.
  EXPECT_FALSE(run([ann] { return PasswordReset::reset(ann, "000000", "n3w-pass"); }));
  EXPECT_TRUE(run([ann, code] { return PasswordReset::reset(ann, code, "n3w-pass"); }));
  const auto resets = requestsTo("/v1/auth/reset_password");
  ASSERT_EQ(resets.size(), 2u);
  EXPECT_EQ(resets[1].json(), (Json{{"phone", "13800138000"}, {"area_code", 86}, {"code", code.toStdString()},
                                    {"password", "n3w-pass"}}));
  EXPECT_EQ(fx.state.accounts[annId].password, "n3w-pass");

  const ResetAccount byEmail{QStringLiteral("ann@example.org"), std::nullopt, std::nullopt};
  // Values the account lacks are left out of the body altogether, not sent as null.
  EXPECT_EQ(PasswordReset::resetBody(byEmail, "1", "p").toJson(),
            (Json{{"email", "ann@example.org"}, {"code", "1"}, {"password", "p"}}));
  EXPECT_EQ(PasswordReset::shownAccount(ann), "+86 13800138000");
}

TEST_F(LoginAndRegisterUtilsTest, AnEmailVerifyFrameChecksTheRecordAndGoesHome) {
  const std::string ursula = fx.state.addUser("ursula", "ursula@example.org", "pw-u");
  fx.state.accounts[ursula].emailUnverified = true;
  // An unverified address does not stop the sign-in. The user is set, with the status unchecked.
  EXPECT_FALSE(submit({{"email", "ursula@example.org"}, {"password", "pw-u"}}, LoginStyle::emailPassword));
  ASSERT_TRUE(bl::loggedInUser().value().user);
  EXPECT_EQ(bl::loggedInUser().value().user->status, api::AccountEmailCheckStatus::unchecked);
  // Leaves the page that the sign-in opened, so that being home at the end can only come from the
  // pushed frame.
  router->go("/mobile-login");

  fake::FakeService socketService;
  ASSERT_TRUE(socketService.start());
  fake::SocketPeer peer(socketService);
  ws::NetworkFlag network{true};
  ws::SocketConnectionOptions o;
  // The options keep a pointer to this local, so it is declared before the socket and outlives it.
  o.network = &network;
  o.wsUrl = [&] { return socketService.socketUrl(); };
  ws::SocketConnection socket(o);
  QCoro::waitFor(socket.connect("dev-1", {}, "tok"));
  bool stripCleared = false;
  EmailVerification::clearVerificationStrip() = [&] { stripCleared = true; };
  // The listener must be in place before the mail is requested, because the service pushes its
  // frame as soon as the mail is sent.
  EmailVerification::emailCheckListen(socket);

  // The link was opened: the service pushes emailVerify.
  fx.state.onRegisterEmailSent = [&](const std::string&) { peer.push(19, 1, "{}"); };
  run([] { return LoginAndRegisterUtils::sendRegisterEmail(); });
  EXPECT_EQ(requestsTo("/v1/register/email/send").at(0).json(), (Json{{"send_to", "ursula@example.org"}, {"type", "register"}}));
  // The frame arrives through the event loop, so the test keeps it turning until the callback has
  // run, for ten seconds at most.
  EXPECT_TRUE(QTest::qWaitFor([&] { return stripCleared; }, 10000));
  EXPECT_EQ(bl::loggedInUser().value().user->status, api::AccountEmailCheckStatus::checked);
  EXPECT_TRUE(bl::loggedInUser().value().user->emailVerified);
  EXPECT_TRUE(atHome()) << location().toStdString();
  // Listening ends before the socket is destroyed, and the callback is emptied because it refers
  // to a local of this test.
  EmailVerification::disposeEmailCheckListen();
  EmailVerification::clearVerificationStrip() = {};
  socket.destroy();
}

}  // namespace
}  // namespace korvella::utils::testing
