// AccountApi: every operation against the loopback service, its records, and
// its failures.
#include "data_access_layer/src/api/account_api.h"
#include "data_access_layer/src/api/tests/api_test_support.h"
#include "data_access_layer/src/http/log_interceptor.h"
#include "tools/testing/log_capture.h"

namespace korvella::api::testing {
namespace {

// The canned "data" for the sign-in and registration rows. Later checks repeat its values, such as
// user id "7", so a change here has to be followed there.
const Json kAccountSignUp{{"auth_token", "tok-7"}, {"avatar", "a.png"}, {"username", "ann"}, {"user_id", "7"}, {"nickname", "Ann"}};
const Json kAccountUser{{"user_id", "7"}, {"nickname", "Ann"}, {"username", "ann"}, {"avatar", "a.png"}};

// The same address and password are given to addUser() in the stateful sign-in test, so this body
// signs in there as well.
models::SignInBody accountEmailPassword() {
  models::SignInBody b;
  b.email = "ann@example.org";
  b.password = "s3cret!";
  return b;
}

// The table of operations. A row holds the operation's name, what the case shows, the answer to
// give, a coroutine that makes the call, and the expected request as method, path, query, body and
// headers. A row without expected headers simply names none. The coroutines check the decoded
// result, while the request itself is compared with the row's last part.
std::vector<ApiCase> accountCases() {
  using Q = QList<QPair<QString, QString>>;
  return {
      {"AccountApi.passwordSignIn", "e-mail and password, client description header", okWith(kAccountSignUp),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         AccountApi api(fx.main());
         // The second argument is expected back unchanged in the X-Client-Properties header, not
         // in the body.
         auto r = co_await api.passwordSignIn(accountEmailPassword(), QStringLiteral("cHJvcHM="));
         EXPECT_EQ(r.data->userId, "7");
         EXPECT_EQ(r.data->authToken, "tok-7");
       },
       {"POST", "/v1/auth/pwd/signin", {}, Json{{"email", "ann@example.org"}, {"password", "s3cret!"}},
        {{"X-Client-Properties", "cHJvcHM="}}}},
      {"AccountApi.passwordSignIn", "no client description: the standing header stays", okWith(kAccountSignUp),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         // The header value expected here is never passed by the case, so it has to come from the
         // client's own default headers.
         AccountApi api(fx.main());
         co_await api.passwordSignIn(accountEmailPassword());
       },
       {"POST", "/v1/auth/pwd/signin", {}, Json{{"email", "ann@example.org"}, {"password", "s3cret!"}},
        {{"X-Client-Properties", "c3RhbmRpbmc="}}}},
      {"AccountApi.phoneCodeSignIn", "phone and code", okWith(kAccountSignUp),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         // Signing in by phone uses the same SignInBody as by password; the fields left unset here
         // do not appear in the expected body.
         models::SignInBody b;
         b.phone = "5550100";
         b.areaCode = 1;
         b.code = "123456";
         AccountApi api(fx.main());
         auto r = co_await api.phoneCodeSignIn(b, QStringLiteral("eA=="));
         EXPECT_EQ(r.data->nickname, "Ann");
       },
       {"POST", "/v1/auth/sms/signin", {}, Json{{"phone", "5550100"}, {"area_code", 1}, {"code", "123456"}},
        {{"X-Client-Properties", "eA=="}}}},
      {"AccountApi.thirdPartySignIn", "null uid and nonce are left out", okWith(kAccountSignUp),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         // The arguments are provider, token, uid, client description and nonce. The two
         // std::nullopt values must add no key, not a JSON null.
         AccountApi api(fx.main());
         auto r = co_await api.thirdPartySignIn(std::string("google"), std::string("gtok"), std::nullopt,
                                                QStringLiteral("ZGV2"), std::nullopt);
         EXPECT_EQ(r.code, 1000);
       },
       {"POST", "/v1/auth/third/signin", {}, Json{{"provider", "google"}, {"token", "gtok"}},
        {{"X-Client-Properties", "ZGV2"}}}},
      {"AccountApi.thirdPartySignIn", "x sends the nonce", okWith(kAccountSignUp),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         // Here the client description is the missing one, while uid and nonce both reach the
         // body.
         AccountApi api(fx.main());
         co_await api.thirdPartySignIn(std::string("x"), std::string("xt"), std::string("u1"), std::nullopt,
                                       std::string("xt"));
       },
       {"POST", "/v1/auth/third/signin", {}, Json{{"provider", "x"}, {"token", "xt"}, {"uid", "u1"}, {"nonce", "xt"}}}},
      {"AccountApi.thirdPartyBind", "bind by password", okWith(kAccountSignUp),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         // Binding to an existing account reuses the e-mail and password body and adds the
         // provider fields, so all five members travel in one object.
         models::SignInBody b = accountEmailPassword();
         b.provider = "apple";
         b.uid = "ap1";
         b.verify = "pwd";
         AccountApi api(fx.main());
         auto r = co_await api.thirdPartyBind(b);
         EXPECT_EQ(r.data->username, "ann");
       },
       {"POST", "/v1/auth/third/bind", {},
        Json{{"email", "ann@example.org"}, {"password", "s3cret!"}, {"provider", "apple"}, {"uid", "ap1"}, {"verify", "pwd"}}}},
      {"AccountApi.thirdPartyRegister", "user name, nickname, provider", okWith(kAccountSignUp),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         // Assigned with the user name first, but the expected body starts with the nickname: the
         // record's own order decides, not the order of assignment.
         SignUpBody b;
         b.username = "ann";
         b.nickname = "Ann";
         b.provider = "google";
         b.uid = "g1";
         b.channel = 3;
         AccountApi api(fx.main());
         co_await api.thirdPartyRegister(b, QStringLiteral("cA=="));
       },
       {"POST", "/v1/auth/third/register", {},
        Json{{"nickname", "Ann"}, {"username", "ann"}, {"provider", "google"}, {"uid", "g1"}, {"channel", 3}},
        {{"X-Client-Properties", "cA=="}}}},
      {"AccountApi.register", "phone registration in table order", okWith(kAccountSignUp),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         // The fields are again set out of order; the expected body begins with iso_code and
         // area_code although password is assigned first.
         SignUpBody b;
         b.password = "pw1";
         b.phone = "5550100";
         b.areaCode = 1;
         b.isoCode = "US";
         b.phoneHash = "abc";
         b.birthday = 946684800;
         AccountApi api(fx.main());
         // The trailing underscore is needed because register is a reserved word in C++.
         auto r = co_await api.register_(b);
         EXPECT_EQ(r.data->userId, "7");
       },
       {"POST", "/v1/auth/register", {},
        Json{{"iso_code", "US"}, {"area_code", 1}, {"phone", "5550100"}, {"phone_hash", "abc"}, {"password", "pw1"},
             {"birthday", 946684800}},
        {{"X-Client-Properties", "c3RhbmRpbmc="}}}},
      {"AccountApi.registerEmailSend", "address and type", okWith(Json{{"sent", true}}),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         AccountApi api(fx.main());
         auto r = co_await api.registerEmailSend("ann@example.org", "bind");
         // The extra parentheses keep the commas inside the braces from splitting the macro's
         // arguments.
         EXPECT_EQ(*r.data, (Json{{"sent", true}}));
       },
       {"POST", "/v1/register/email/send", {}, Json{{"send_to", "ann@example.org"}, {"type", "bind"}}}},
      {"AccountApi.sendVerificationCodeV1", "SMS sign-in code adds the area code", okWith("ok"),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         // Filled by position: content, business type, send type, area code, and a last optional
         // value that stays empty and must not be sent.
         SendVerificationCodeBody b{"5550100", LoginBusinessType::login, LoginSendCodeType::phone, 44, std::nullopt};
         AccountApi api(fx.main());
         auto r = co_await api.sendVerificationCodeV1(b);
         EXPECT_EQ(*r.data, "ok");
       },
       {"POST", "/v1/auth/verifications", {},
        Json{{"content", "5550100"}, {"b_type", "login"}, {"s_type", "phone"}, {"area_code", 44}}}},
      {"AccountApi.sendVerificationCodeV1", "e-mail change sends exactly three keys", std::nullopt,
       [](ApiFixture& fx) -> QCoro::Task<void> {
         // This row has no canned answer, so the loopback service answers from its own state. That
         // is why the result is "sent" and a code for the address can be looked up afterwards.
         SendVerificationCodeBody b{"ann@example.org", LoginBusinessType::modifyEmail, LoginSendCodeType::email,
                                    std::nullopt, std::nullopt};
         AccountApi api(fx.main());
         auto r = co_await api.sendVerificationCodeV1(b);
         EXPECT_EQ(*r.data, "sent");
         EXPECT_FALSE(fx.state.code("modify_email", "ann@example.org").empty());
       },
       {"POST", "/v1/auth/verifications", {},
        Json{{"content", "ann@example.org"}, {"b_type", "modify_email"}, {"s_type", "email"}}}},
      {"AccountApi.checkVerificationCode", "no area code: three query keys in order", okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         // The code becomes a path segment. The arguments run business type, content, send type,
         // but the query is expected as b_type, s_type, content.
         AccountApi api(fx.main());
         auto r = co_await api.checkVerificationCode("654321", "register", "ann@example.org", "email");
         // A null "data" leaves the optional empty; the reader is not given a null to decode.
         EXPECT_FALSE(r.data.has_value());
       },
       {"GET", "/v1/auth/verifications/654321", Q{{"b_type", "register"}, {"s_type", "email"}, {"content", "ann@example.org"}}}},
      {"AccountApi.checkVerificationCode", "with area code", okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         // The number 1 arrives as the text "1", since query values are strings.
         AccountApi api(fx.main());
         co_await api.checkVerificationCode("111222", "sms_check", "5550100", "phone", 1);
       },
       {"GET", "/v1/auth/verifications/111222",
        Q{{"b_type", "sms_check"}, {"s_type", "phone"}, {"content", "5550100"}, {"area_code", "1"}}}},
      {"AccountApi.checkUserExistsStatus", "free identifier: no data", okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         // An identifier that is still free is answered with success and null data, so callers
         // tell the cases apart by whether data is present.
         models::CheckAccountBody b{"5550100", models::CheckAccountType::phone, 1};
         AccountApi api(fx.main());
         auto r = co_await api.checkUserExistsStatus(b);
         EXPECT_FALSE(r.data.has_value());
       },
       {"POST", "/v1/auth/users/check", {}, Json{{"check_content", "5550100"}, {"check_type", "phone"}, {"area_code", 1}}}},
      {"AccountApi.checkUserExistsStatus", "data read as a user", okWith(kAccountUser),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         // The counterpart with data present: it is decoded as a user. Without an area code the
         // body has two members.
         models::CheckAccountBody b{"ann", models::CheckAccountType::username, std::nullopt};
         AccountApi api(fx.main());
         auto r = co_await api.checkUserExistsStatus(b);
         EXPECT_EQ(r.data->username, "ann");
       },
       {"POST", "/v1/auth/users/check", {}, Json{{"check_content", "ann"}, {"check_type", "username"}}}},
      {"AccountApi.resetPwd", "code, password and e-mail", okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         // Three fields of the shared SignInBody are enough; the record writes them as e-mail,
         // code and password.
         models::SignInBody b;
         b.email = "ann@example.org";
         b.code = "999000";
         b.password = "n3w";
         AccountApi api(fx.main());
         co_await api.resetPwd(b);
       },
       {"PATCH", "/v1/auth/reset_password", {}, Json{{"email", "ann@example.org"}, {"code", "999000"}, {"password", "n3w"}}}},
      {"AccountApi.signOut", "without a push token the empty text is sent", okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         AccountApi api(fx.main());
         co_await api.signOut("");
       },
       {"POST", "/v1/auth/sign_out", {}, Json{{"fcm_token", ""}}}},
      {"AccountApi.getSelfInfo", "data kept as it came", okWith(Json{{"user_id", "7"}, {"email", "a@b"}}),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         AccountApi api(fx.main());
         auto r = co_await api.getSelfInfo();
         // The operation returns raw JSON, and the decoding into LoggedInUser is left to the
         // caller, as done here.
         EXPECT_EQ(LoggedInUser::fromJson(*r.data).email, "a@b");
       },
       {"GET", "/v1/users"}},
      {"AccountApi.getUserInfo", "only the user id: no query", okWith(kAccountUser),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         // With the options left at their default, the path has no query at all.
         AccountApi api(fx.main());
         auto r = co_await api.getUserInfo("7");
         EXPECT_EQ(r.data->nickname, "Ann");
       },
       {"GET", "/v1/users/7"}},
      {"AccountApi.getUserInfo", "community, group and collectible", okWith(kAccountUser),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         AccountApi api(fx.main());
         // Filled by position: community, group, then the collectible flag, which goes out as the
         // text "true".
         GetUserInfoOptions o{std::string("55"), std::string("66"), true};
         co_await api.getUserInfo("7", o);
       },
       {"GET", "/v1/users/7", Q{{"community_id", "55"}, {"group_id", "66"}, {"nft_show", "true"}}}},
      {"AccountApi.getUserInfoList", "ids joined; a non-array reads as empty", okWith(Json{{"user_id", "7"}}),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         // The canned answer is a single object where a list is expected. The list rule turns that
         // into an empty list instead of an error.
         AccountApi api(fx.main());
         auto r = co_await api.getUserInfoList("7,8");
         EXPECT_TRUE(r.data->empty());
       },
       {"GET", "/v1/users/get_info_list", Q{{"user_id", "7,8"}}}},
      {"AccountApi.getUserInfoListWithAutoRetry", "list in order", okWith(Json::array({kAccountUser, Json{{"user_id", "8"}}})),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         // The second user has nothing but an id, which shows that the other fields of a user may
         // be missing.
         AccountApi api(fx.main());
         auto r = co_await api.getUserInfoListWithAutoRetry("7,8");
         EXPECT_EQ(r.data->size(), 2u);
         // EXPECT_EQ does not stop the case, so this guards the index below. ASSERT_EQ cannot be
         // used here: it expands to a plain return, which a coroutine does not allow.
         if (r.data->size() != 2u) co_return;
         EXPECT_EQ((*r.data)[1].userId, "8");
       },
       {"GET", "/v1/users/get_info_list", Q{{"user_id", "7,8"}}}},
      {"AccountApi.usersGetInfo", "by user name; null data is nothing", okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         // An unknown name is a success with no data rather than a failure.
         AccountApi api(fx.main());
         auto r = co_await api.usersGetInfo("nobody");
         EXPECT_FALSE(r.data.has_value());
       },
       {"GET", "/v1/users/get_info", Q{{"username", "nobody"}}}},
      {"AccountApi.modifyUserInfo", "only the set fields", okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         ModifyUserBody b;
         b.username = "ann2";
         // The alpha byte is dropped on writing: 0x80123456 goes out as the number 0x123456.
         b.bannerColor = Color{0x80123456u};
         AccountApi api(fx.main());
         co_await api.modifyUserInfo(b);
       },
       {"PATCH", "/v1/users", {}, Json{{"username", "ann2"}, {"banner_color", 0x123456}}}},
      {"AccountApi.modifyPassword", "old then new", okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         // The new password travels under the plain key "password"; only the old one has a key
         // that says which it is.
         AccountApi api(fx.main());
         co_await api.modifyPassword("old1", "new2");
       },
       {"PATCH", "/v1/modify/password", {}, Json{{"old_password", "old1"}, {"password", "new2"}}}},
      {"AccountApi.verifyPassword", "password and business type", okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         AccountApi api(fx.main());
         co_await api.verifyPassword("pw", "remove_device");
       },
       {"POST", "/v1/verify/password", {}, Json{{"password", "pw"}, {"b_type", "remove_device"}}}},
      {"AccountApi.userUnbind", "external account: content and type only", okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         AccountApi api(fx.main());
         // The first argument is empty and must leave no trace; the other two become content and
         // type.
         co_await api.userUnbind(std::nullopt, std::string("g1"), std::string("google"));
       },
       {"PATCH", "/v1/users/unbind", {}, Json{{"content", "g1"}, {"type", "google"}}}},
      {"AccountApi.setPhoneDiscoverable", "false without a hash", okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         // false is a set value and is sent, while the empty hash is left out.
         PhoneDiscoverableBody b{false, std::nullopt};
         AccountApi api(fx.main());
         co_await api.setPhoneDiscoverable(b);
       },
       {"PATCH", "/v1/users/phone-discover", {}, Json{{"discoverable", false}}}},
  };
}

// Passes the function, not its rows. Objects in one source file are initialised from top to
// bottom, so the two kAccount records exist before this constructor runs; moving it above them
// would lose that.
const RegisterCases kAccountCases("AccountApi", accountCases);

// Adds nothing to ApiTest; it gives these tests a suite name of their own.
class AccountApiTest : public ApiTest {};

TEST_F(AccountApiTest, EveryOperationSendsItsRequestAndReadsItsRecord) {
  // The temporary vector lives until the loop ends, so holding its rows by reference is fine.
  for (const auto& c : accountCases()) runCase(fx, c);
}

// Covers a refusal in three operations, including one whose failed envelope carries data that the
// caller needs.
TEST_F(AccountApiTest, BusinessFailuresRaiseWithCodeMessageAndData) {
  // 1118 on an existence check carries the user the identifier is bound to.
  fx.answer("AccountApi.checkUserExistsStatus",
            fake::Answer::json(Json{{"status", false}, {"code", 1118}, {"message", "bound"}, {"data", kAccountUser}}));
  // failure<E>() runs the coroutine and hands back the exception of type E; the ASSERT_TRUE that
  // follows has to come before e is dereferenced.
  const auto e = failure<ServiceBusinessError>([&]() -> QCoro::Task<void> {
    models::CheckAccountBody b{"g1", models::CheckAccountType::google, std::nullopt};
    AccountApi api(fx.main());
    co_await api.checkUserExistsStatus(b);
  });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->code, 1118);
  EXPECT_EQ(e->message, "bound");
  // The exception holds "data" as raw JSON, so the caller decodes it and needs to know what the
  // operation puts there.
  EXPECT_EQ(models::UserStruct::fromJson(e->data).userId, "7");

  // Operations whose data nobody reads still fail on a refusal.
  fx.answer("AccountApi.modifyPassword", fake::Answer::fail(1001, "wrong password"));
  // Caught through the base class: code that knows nothing of ServiceBusinessError still sees its
  // code and message.
  const auto refused = failure<dal::HttpBusinessError>([&]() -> QCoro::Task<void> {
    AccountApi api(fx.main());
    co_await api.modifyPassword("bad", "new");
  });
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->code, 1001);
  fx.answer("AccountApi.signOut", fake::Answer::fail(1006, "gone"));
  EXPECT_TRUE(failure<dal::HttpBusinessError>([&]() -> QCoro::Task<void> {
    AccountApi api(fx.main());
    co_await api.signOut("");
  }));
}

// Shows three kinds of trouble that are not refusals: an HTTP error status, one that clears after
// repeats, and a success whose data cannot be decoded.
TEST_F(AccountApiTest, TransportFailuresPassThroughAndOnlyMarkedRequestsAreRetried) {
  fx.answer("AccountApi.getUserInfoList", fake::Answer::json(Json{{"error", "busy"}}, 503));
  const auto once = failure<dal::HttpError>([&]() -> QCoro::Task<void> {
    AccountApi api(fx.main());
    co_await api.getUserInfoList("7");
  });
  ASSERT_TRUE(once);
  EXPECT_EQ(once->statusCode(), 503);
  // One logged request proves that the plain list call was not repeated after the 503.
  EXPECT_EQ(fx.log().size(), 1u);

  // The auto-retry variant is repeated until an answer arrives.
  fx.clearLog();
  // Counts the requests that reach the handler: numbers 1 and 2 get a 503, and number 3 gets the
  // list.
  int calls = 0;
  fx.answer("AccountApi.getUserInfoListWithAutoRetry", [&](const fake::Request&) {
    return ++calls < 3 ? fake::Answer::json(Json{{"error", "busy"}}, 503) : fake::Answer::ok(Json::array({kAccountUser}));
  });
  const auto list = run([&]() -> QCoro::Task<HttpResult<std::vector<models::UserStruct>>> {
    AccountApi api(fx.main());
    co_return co_await api.getUserInfoListWithAutoRetry("7");
  });
  EXPECT_EQ(list.data->size(), 1u);
  // Two failed attempts and the one that succeeded. The log was cleared above, so the earlier 503
  // is not counted.
  EXPECT_EQ(fx.log().size(), 3u);

  // A reading failure (a user without "user_id") fails the operation.
  fx.answer("AccountApi.getUserInfo", fake::Answer::ok(Json{{"nickname", "x"}}));
  EXPECT_TRUE(failure<RecordDecodeError>([&]() -> QCoro::Task<void> {
    AccountApi api(fx.main());
    co_await api.getUserInfo("7");
  }));
}

// Escaping alone would have made the segment "..%2Fsettings"; the id is refused before that with
// std::invalid_argument. The empty log shows that no request left the client.
TEST_F(AccountApiTest, UserIdsThatAreNotDecimalNeverReachAPath) {
  EXPECT_TRUE(failure<std::invalid_argument>([&]() -> QCoro::Task<void> {
    AccountApi api(fx.main());
    co_await api.getUserInfo("../settings");
  }));
  EXPECT_TRUE(fx.log().empty());
}

TEST_F(AccountApiTest, SignInAgainstTheStatefulServiceAndReadSelfInfo) {
  // Must come first: no answer is canned in this test, so the service can only accept an account
  // it already knows.
  const std::string id = fx.state.addUser("ann", "ann@example.org", "s3cret!");
  auto signedIn = run([&]() -> QCoro::Task<HttpResult<models::SignUpResult>> {
    AccountApi api(fx.main());
    co_return co_await api.passwordSignIn(accountEmailPassword());
  });
  const LoggedInUser user = LoggedInUser::fromSignUpResult(*signedIn.data);
  EXPECT_EQ(user.userId, id);
  // Has to happen before getSelfInfo(). The token is handed to a free function, not to the api
  // object, so the new AccountApi below needs nothing from the one that signed in.
  dal::setAuthorization(QString::fromStdString(user.token));
  const auto self = run([&]() -> QCoro::Task<HttpResult<Json>> {
    AccountApi api(fx.main());
    co_return co_await api.getSelfInfo();
  });
  EXPECT_EQ(LoggedInUser::fromJson(*self.data).email, "ann@example.org");

  // Same address with a different password: the refusal comes from the service's state, with the
  // same code the canned password refusal uses above.
  models::SignInBody wrong = accountEmailPassword();
  wrong.password = "nope";
  const auto refused = failure<ServiceBusinessError>([&]() -> QCoro::Task<void> {
    AccountApi api(fx.main());
    co_await api.passwordSignIn(wrong);
  });
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->code, 1001);
}

// Sends secrets in request bodies and one in a path, then searches the captured log for each of
// them.
TEST_F(AccountApiTest, RequestLogShowsNoPasswordOrCode) {
  // Added to the same client that the AccountApi below sends over; on another client the log would
  // not show these requests.
  fx.main()->addInterceptor(std::make_shared<dal::LogInterceptor>(dal::LogInterceptor::Options{true, true, false, false}));
  // Created before the first request, so that the lines written for it are captured.
  korvella::testing::LogCapture capture;
  fx.answer("AccountApi.passwordSignIn", okWith(kAccountSignUp));
  fx.answer("AccountApi.checkVerificationCode", okWith(nullptr));
  fx.answer("AccountApi.modifyPassword", okWith(nullptr));
  run([&]() -> QCoro::Task<void> {
    AccountApi api(fx.main());
    models::SignInBody b = accountEmailPassword();
    // The body carries a code next to the password, so one request checks that both fields are
    // hidden.
    b.code = "482913";
    co_await api.passwordSignIn(b, QStringLiteral("cHJvcHM="));
    // The code is part of the URL path here, so hiding body fields would not be enough to pass.
    co_await api.checkVerificationCode("739164", "login", "5550100", "phone", 1);
    co_await api.modifyPassword("0ldPa55", "n3wPa55");
  });
  // Without this, a logger that wrote nothing would pass the loop below. The secrets all differ,
  // so a hit tells which request leaked it.
  ASSERT_FALSE(capture.lines().empty());
  for (const char* secret : {"s3cret!", "482913", "739164", "0ldPa55", "n3wPa55"})
    EXPECT_FALSE(capture.contains(secret)) << secret;
}

// ---- records ------------------------------------------------------------

TEST(LoggedInUserRecord, MinimalObjectReadsDefaultsAndWritesThirteenKeys) {
  // Taken before reading, because a missing token_created_at is filled with the current time and
  // can only be checked against a lower bound.
  const auto before = TokenTime::now();
  const LoggedInUser u = LoggedInUser::fromJson(Json{{"user_id", "42"}});
  EXPECT_GE(u.tokenCreatedAt.microsSinceEpoch, before.microsSinceEpoch);
  EXPECT_EQ(u.token, "");
  EXPECT_EQ(u.areaCode, -1);
  EXPECT_EQ(u.ipCheckStatus, AccountIpCheckStatus::checked);
  // All five optional fields must be empty: one that holds a value makes the whole expression
  // true.
  EXPECT_FALSE(u.status || u.deviceDeletedAt || u.mood || u.moodExpired || u.banExpiryTime);
  std::vector<std::string> keys;
  // Named so that it outlives the loop, since items() does not own the object it walks.
  const Json written = u.toJson();
  for (const auto& [k, v] : written.items()) keys.push_back(k);
  // Comparing the vectors checks the order as well as the set of keys, and that the empty optional
  // fields wrote none.
  EXPECT_EQ(keys, (std::vector<std::string>{"token_created_at", "user_id", "token", "status_duration_type",
                                            "ip_check_status", "phone", "area_code", "email", "apple_id", "google_id",
                                            "facebook_id", "x_id", "email_verified"}));
  EXPECT_EQ(u.toJson()["status_duration_type"], "tomorrow");
  EXPECT_EQ(u.toJson()["ip_check_status"], 1);
}

TEST(LoggedInUserRecord, ReadingCasesAndRoundTrip) {
  struct Row {
    Json json;
    bool fails;
  };
  // The first row shows that whole-number fields accept floating-point input. The failing ones are
  // a status out of range, an unknown duration word, an id and a phone given as numbers, an
  // unreadable time, and a missing id.
  const std::vector<Row> rows = {
      {Json{{"user_id", "1"}, {"area_code", 86.0}, {"mood_expired", 12.9}}, false},
      {Json{{"user_id", "1"}, {"status", 2}}, true},
      {Json{{"user_id", "1"}, {"status_duration_type", "day"}}, true},
      {Json{{"user_id", 1}}, true},
      {Json{{"user_id", "1"}, {"phone", 5}}, true},
      {Json{{"user_id", "1"}, {"token_created_at", "yesterday"}}, true},
      {Json::object(), true},
  };
  for (const auto& row : rows) {
    if (row.fails)
      EXPECT_THROW(LoggedInUser::fromJson(row.json), RecordDecodeError) << row.json.dump();
    else
      EXPECT_NO_THROW(LoggedInUser::fromJson(row.json)) << row.json.dump();
  }
  // Fractions are cut, not rounded: 86.0 gives 86 and 12.9 gives 12.
  const LoggedInUser truncated = LoggedInUser::fromJson(rows[0].json);
  EXPECT_EQ(truncated.areaCode, 86);
  EXPECT_EQ(*truncated.moodExpired, 12);

  // Sets the ban times apart: 0 reads as no ban and leaves the field empty, while -1 is kept as a
  // time one second before the epoch.
  const LoggedInUser bans = LoggedInUser::fromJson(
      Json{{"user_id", "1"}, {"ban_expire", 0}, {"dm_ban_expire", -1}, {"community_ban_expire", 1700000000},
           {"token_created_at", "2024-03-05T10:11:12.123456"}, {"ip_check_status", 0}, {"status", nullptr}});
  EXPECT_FALSE(bans.banExpiryTime);
  EXPECT_EQ(bans.dmSpeechBanExpiryTime->toSecsSinceEpoch(), -1);
  // The remainder after whole seconds is the .123456 of the text, so no digit was lost on reading.
  EXPECT_EQ(bans.tokenCreatedAt.microsSinceEpoch % 1000000, 123456);
  const Json written = bans.toJson();
  EXPECT_EQ(written["community_ban_expire"], 1700000000);
  // A null status reads as absent, and writing leaves the key out instead of putting the null
  // back.
  EXPECT_FALSE(written.contains("status"));
  EXPECT_EQ(LoggedInUser::fromJson(written), bans);  // to the microsecond
  // Equal records must hash alike, also when one of them has been through JSON.
  EXPECT_EQ(LoggedInUser::fromJson(written).hash(), bans.hash());
}

TEST(LoggedInUserRecord, FromSignUpResultAndCopies) {
  const auto result = models::SignUpResult::fromJson(kAccountSignUp);
  // A sign-up result has no phone or area code, so those take the same placeholders as a minimal
  // read: empty text and -1.
  const LoggedInUser u = LoggedInUser::fromSignUpResult(result);
  EXPECT_EQ(u.token, "tok-7");
  EXPECT_EQ(u.phone, "");
  EXPECT_EQ(u.areaCode, -1);
  // Differs from a minimal fromJson(), which leaves status empty; here it is set to unchecked.
  EXPECT_EQ(*u.status, AccountEmailCheckStatus::unchecked);
  EXPECT_FALSE(u.emailVerified);
  // Fields not named in the argument keep their value, and the original record is left as it was.
  const LoggedInUser renewed = u.copyWith({.token = std::string("tok-8"), .mood = std::string("busy")});
  EXPECT_EQ(renewed.token, "tok-8");
  EXPECT_EQ(renewed.userId, u.userId);
  // An unnamed field means "keep", so emptying one needs the separate kClear marker.
  EXPECT_FALSE(renewed.copyWith({.mood = kClear}).mood);
  // The text form must not contain the token, because such texts tend to end up in logs.
  EXPECT_EQ(u.toString().find("tok-7"), std::string::npos);
}

TEST(AccountRecords, ModifyUserBodyAndSignUpBodyWriteOnlyWhatIsSet) {
  // Nothing set gives an empty object, not null, so an unchanged body is still valid JSON for a
  // PATCH.
  EXPECT_EQ(ModifyUserBody{}.toJson(), Json::object());
  const ModifyUserBody read = ModifyUserBody::fromJson(Json{{"area_code", 86.0}, {"banner_color", 0x80123456}});
  EXPECT_EQ(*read.areaCode, 86);
  // Reading makes the colour opaque whatever its top byte was: 0x80123456 becomes 0xFF123456.
  // Together with the alpha dropped on writing, transparency does not survive a round trip.
  EXPECT_EQ(read.bannerColor->argb, 0xFF123456u);
  // A set field of the wrong type, or a status outside the known values, fails the whole read
  // instead of being skipped.
  EXPECT_THROW(ModifyUserBody::fromJson(Json{{"nickname", 3}}), RecordDecodeError);
  EXPECT_THROW(ModifyUserBody::fromJson(Json{{"status", 5}}), RecordDecodeError);
  SignUpBody b;
  b.email = "a@b";
  b.password = "p";
  // Objects of the ordered JSON type compare equal only when their keys are in the same order, so
  // this checks the order too.
  EXPECT_EQ(b.toJson(), (Json{{"email", "a@b"}, {"password", "p"}}));
}

}  // namespace
}  // namespace korvella::api::testing
