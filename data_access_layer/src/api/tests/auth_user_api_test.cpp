// AuthApi, OauthApi and UserApi against the loopback service.
#include "data_access_layer/src/api/auth_api.h"
#include "data_access_layer/src/api/oauth_api.h"
#include "data_access_layer/src/api/tests/api_test_support.h"
#include "data_access_layer/src/api/user_api.h"

namespace korvella::api::testing {
namespace {

using AuthQuery = QList<QPair<QString, QString>>;

models::RobotListResult oauthAppRecord(std::string appId) {
  models::RobotListResult app;
  app.appId = std::move(appId);
  return app;
}

std::vector<ApiCase> authCases() {
  return {
      {"AuthApi.authQrcode", "first code: no reset_code", std::nullopt,
       [](ApiFixture& fx) -> QCoro::Task<void> {
         AuthApi api(fx.main());
         auto r = co_await api.authQrcode(std::nullopt, std::string("windows"), std::string("windows"),
                                          std::string("dev-1"), std::string("Box (host)"), std::string("host"));
         EXPECT_EQ(r.data->expire, 120);
         EXPECT_EQ(fx.state.qrcodes.count(r.data->code), 1u);
       },
       {"GET", "/v1/auth/qrcode",
        AuthQuery{{"brand", "windows"}, {"os", "windows"}, {"device_id", "dev-1"}, {"device_model", "Box (host)"}, {"device_name", "host"}}}},
      {"AuthApi.authQrcode", "defaults for absent keys", okWith(Json{{"code", "abc"}}),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         AuthApi api(fx.main());
         auto r = co_await api.authQrcode(std::string("old"), std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                          std::nullopt);
         EXPECT_EQ(*r.data, (AuthQrcodeResult{"abc", 0, 0, "", ""}));
         EXPECT_EQ(r.data->toJson().size(), 5u);
       },
       {"GET", "/v1/auth/qrcode", AuthQuery{{"reset_code", "old"}}}},
      {"AuthApi.getCodeInfo", "code id as a segment", okWith(Json{{"device", "pc"}}),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         AuthApi api(fx.main());
         auto r = co_await api.getCodeInfo("q1");
         EXPECT_EQ((*r.data)["device"], "pc");
       },
       {"GET", "/v1/auth/qrcode/q1/scan"}},
      {"AuthApi.authLogin", "scopes list", okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         AuthApi api(fx.main());
         std::vector<std::string> scopes{"user.info"};
         co_await api.authLogin("q1", scopes);
       },
       {"POST", "/v1/auth/qrcode/q1/auth", {}, Json{{"scopes", Json::array({"user.info"})}}}},
      {"AuthApi.cancelAuth", "cancel", okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         AuthApi api(fx.main());
         co_await api.cancelAuth("q1");
       },
       {"GET", "/v1/auth/qrcode/q1/cancel"}},
      {"OauthApi.getOauthCode", "app id from the app record; fixed values", std::nullopt,
       [](ApiFixture& fx) -> QCoro::Task<void> {
         fx.state.apps["12"] = Json{{"name", "Quiz"}};
         OauthApi api(fx.openPlatform());
         auto r = co_await api.getOauthCode(oauthAppRecord("12"));
         EXPECT_EQ(r.data->code->rfind("oc-12-", 0), 0u);
         EXPECT_FALSE(r.data->redirectUrl);
       },
       {"GET", "/v1/oauth/authorize", AuthQuery{{"app_id", "12"}, {"allow", "true"}, {"status_code", "200"}, {"state", ""}}}},
  };
}

std::vector<ApiCase> userCases() {
  const Json device{{"device_id", "d1"}, {"device_model", "Box"}, {"device_name", "host"}, {"device_os", "linux"},
                    {"last_login_region", "EU"}, {"last_login_at", "1700000000"}};
  return {
      {"UserApi.setReadState", "one position without community, one with", okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         models::ReadStateStruct a;
         a.id = "c1";
         a.lastMessageId = 900719925474099267;
         a.count = 2;
         models::ReadStateStruct b = a;
         b.id = "c2";
         std::vector<ReadPosition> list{ReadPosition{a, std::nullopt}, ReadPosition{b, std::string("k9")}};
         UserApi api(fx.main());
         co_await api.setReadState(list);
       },
       {"POST", "/v2/messages/read", {},
        Json{{"list", Json::array({Json{{"last_message_id", "900719925474099267"}, {"count", 2}, {"id", "c1"}},
                                   Json{{"last_message_id", "900719925474099267"}, {"count", 2}, {"id", "c2"}, {"community_id", "k9"}}})}}}},
      {"UserApi.getUserPref", "preference document", okWith(Json{{"friend_request", 1}}),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         UserApi api(fx.main());
         auto r = co_await api.getUserPref();
         EXPECT_EQ(r.data->friendRequest, 1);
       },
       {"GET", "/v1/users/settings"}},
      {"UserApi.updateUserPref", "exactly the caller's map, nulls kept", okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         Json map{{"media", Json{{"volume", 3}}}, {"communities", Json::object()}, {"dm_mute", nullptr}};
         UserApi api(fx.main());
         co_await api.updateUserPref(map);
       },
       {"PATCH", "/v1/users/settings", {}, Json{{"media", Json{{"volume", 3}}}, {"communities", Json::object()}, {"dm_mute", nullptr}}}},
      {"UserApi.getUserRemarks", "remarks list", okWith(Json::array({Json{{"user_id", "8"}, {"remark", "Bob"}}})),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         UserApi api(fx.main());
         auto r = co_await api.getUserRemarks();
         EXPECT_EQ(r.data->at(0).remark, "Bob");
       },
       {"GET", "/v1/users/remarks"}},
      {"UserApi.modifyUserRemark", "null introduction left out", okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         UserApi api(fx.main());
         co_await api.modifyUserRemark("8", std::string("Bob"), std::nullopt);
       },
       {"PATCH", "/v1/users/remarks", {}, Json{{"relate_id", "8"}, {"remark", "Bob"}}}},
      {"UserApi.getDeviceList", "devices with times", okWith(Json::array({device})),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         UserApi api(fx.main());
         auto r = co_await api.getDeviceList();
         EXPECT_EQ(r.data->at(0).lastLoginAt->toSecsSinceEpoch(), 1700000000);
         EXPECT_FALSE(r.data->at(0).deletedAt);
       },
       {"GET", "/v1/user/devices"}},
      {"UserApi.removeDevice", "device id escaped as one segment", okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         UserApi api(fx.main());
         co_await api.removeDevice("d 1");
       },
       {"DELETE", "/v1/user/devices/d 1"}},
      {"UserApi.getAppList", "over the open platform; a non-array is empty", okWith(Json{{"name", "x"}}),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         UserApi api(fx.openPlatform());
         auto r = co_await api.getAppList();
         EXPECT_TRUE(r.data->empty());
       },
       {"GET", "/v1/user/apps"}},
      {"UserApi.fcmToken", "push token alone", okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         FcmTokenBody b{std::string("push-1"), std::nullopt};
         UserApi api(fx.main());
         co_await api.fcmToken(b);
       },
       {"POST", "/v1/users/sync_token", {}, Json{{"fcm_token", "push-1"}}}},
      {"UserApi.renewToken", "new token", okWith(Json{{"auth_token", "tok-9"}}),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         UserApi api(fx.main());
         auto r = co_await api.renewToken();
         EXPECT_EQ(r.data->authToken, "tok-9");
       },
       {"POST", "/v1/user/token"}},
      {"UserApi.checkAccountCancelable", "empty object reads both flags false", okWith(Json::object()),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         UserApi api(fx.main());
         auto r = co_await api.checkAccountCancelable();
         EXPECT_EQ(*r.data, (AccountStatusStruct{false, false}));
       },
       {"GET", "/v1/check/logoff_status"}},
      {"UserApi.deleteAccount", "delete", okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         UserApi api(fx.main());
         co_await api.deleteAccount();
       },
       {"DELETE", "/v1/user/logoff"}},
  };
}

const RegisterCases kAuthCases("AuthApi", authCases);
const RegisterCases kUserCases("UserApi", userCases);

class AuthUserApiTest : public ApiTest {};

TEST_F(AuthUserApiTest, EveryAuthAndOauthOperation) {
  for (const auto& c : authCases()) runCase(fx, c);
}

TEST_F(AuthUserApiTest, EveryUserOperation) {
  for (const auto& c : userCases()) runCase(fx, c);
}

TEST_F(AuthUserApiTest, OauthCodeNeedsADecimalAppIdFromTheRecordAndAKnownApp) {
  EXPECT_TRUE(failure<std::invalid_argument>([&]() -> QCoro::Task<void> {
    OauthApi api(fx.openPlatform());
    co_await api.getOauthCode(oauthAppRecord("12&app_id=99"));
  }));
  EXPECT_TRUE(fx.log().empty());
  // The envelope is tested too: an unknown app is a failure, not a null code.
  const auto e = failure<ServiceBusinessError>([&]() -> QCoro::Task<void> {
    OauthApi api(fx.openPlatform());
    co_await api.getOauthCode(oauthAppRecord("77"));
  });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->code, 1404);
}

TEST_F(AuthUserApiTest, FailuresOfQrAndUserFamilies) {
  fx.answer("AuthApi.authLogin", fake::Answer::fail(1002, "computer gone"));
  const auto gone = failure<ServiceBusinessError>([&]() -> QCoro::Task<void> {
    AuthApi api(fx.main());
    std::vector<std::string> scopes{"user.info"};
    co_await api.authLogin("q1", scopes);
  });
  ASSERT_TRUE(gone);
  EXPECT_EQ(gone->code, 1002);

  // Read positions and preferences are not checked by their callers; a
  // refusal fails all the same.
  fx.answer("UserApi.updateUserPref", fake::Answer::fail(1500, "denied"));
  EXPECT_TRUE(failure<dal::HttpBusinessError>([&]() -> QCoro::Task<void> {
    UserApi api(fx.main());
    Json map{{"friend_request", 1}};
    co_await api.updateUserPref(map);
  }));

  // Renewal answer without the token fails reading.
  fx.answer("UserApi.renewToken", fake::Answer::ok(Json::object()));
  EXPECT_TRUE(failure<RecordDecodeError>([&]() -> QCoro::Task<void> {
    UserApi api(fx.main());
    co_await api.renewToken();
  }));

  // Renewal is retried over transport failures; removal is not.
  int calls = 0;
  fx.answer("UserApi.renewToken", [&](const fake::Request&) {
    return ++calls < 2 ? fake::Answer::json(Json{{"e", 1}}, 502) : fake::Answer::ok(Json{{"auth_token", "t2"}});
  });
  fx.clearLog();
  const auto renewed = run([&]() -> QCoro::Task<HttpResult<RenewTokenResult>> {
    UserApi api(fx.main());
    co_return co_await api.renewToken();
  });
  EXPECT_EQ(renewed.data->authToken, "t2");
  EXPECT_EQ(fx.log().size(), 2u);
  fx.answer("UserApi.removeDevice", fake::Answer::json(Json{{"e", 1}}, 502));
  fx.clearLog();
  EXPECT_TRUE(failure<dal::HttpError>([&]() -> QCoro::Task<void> {
    UserApi api(fx.main());
    co_await api.removeDevice("d1");
  }));
  EXPECT_EQ(fx.log().size(), 1u);

  // The open-platform client: a refused connection is a transport error.
  fx.fakeOf(Host::openPlatform).setFallback([](const fake::Request&) {
    fake::Answer a;
    a.dropConnection = true;
    return a;
  });
  EXPECT_TRUE(failure<dal::HttpError>([&]() -> QCoro::Task<void> {
    UserApi api(fx.openPlatform());
    co_await api.getAppList();
  }));
}

TEST(UserRecords, DeviceTimesAndRequiredKeys) {
  const Json base{{"device_id", "d"}, {"device_model", "m"}, {"device_name", "n"}, {"device_os", "o"},
                  {"last_login_region", "r"}};
  Json notNumber = base;
  notNumber["last_login_at"] = "soon";
  EXPECT_EQ(DeviceResult::fromJson(notNumber).lastLoginAt->toSecsSinceEpoch(), 0);
  Json number = base;
  number["last_login_at"] = 5;
  EXPECT_THROW(DeviceResult::fromJson(number), RecordDecodeError);
  EXPECT_FALSE(DeviceResult::fromJson(base).toJson().contains("last_login_at"));
  Json missing = base;
  missing.erase("device_os");
  EXPECT_THROW(DeviceResult::fromJson(missing), RecordDecodeError);
  EXPECT_THROW(ApplicationResult::fromJson(Json{{"icon", "i"}}), RecordDecodeError);
  EXPECT_EQ(OauthCodeResult{std::string("c")}.toJson(), (Json{{"code", "c"}}));
}

}  // namespace
}  // namespace korvella::api::testing
