#include "app/utils/account_utils.h"

#include <QtCore/QCryptographicHash>

#include "app/utils/tests/sign_in_fixture.h"
#include "business_layer/src/providers/user/phone_hash.h"

namespace korvella::utils::testing {
namespace {

api::LoggedInUser record(bool emailVerified, std::string email, std::string phone, std::string apple = {},
                         std::string facebook = {}) {
  api::LoggedInUser u;
  u.userId = "1";
  u.email = std::move(email);
  u.emailVerified = emailVerified;
  u.phone = std::move(phone);
  u.areaCode = 44;
  u.appleId = std::move(apple);
  u.facebookId = std::move(facebook);
  return u;
}

TEST(AccountUtilsRules, UnbindingNeedsTwoMethods) {
  struct Case {
    const char* what;
    std::optional<api::LoggedInUser> user;
    bool canUnbind;
  };
  const Case cases[] = {
      {"verified e-mail only", record(true, "a@b.org", ""), false},
      {"unverified e-mail and phone", record(false, "a@b.org", "7946"), false},
      {"phone and Apple", record(false, "", "7946", "apple-1"), true},
      {"verified e-mail and Facebook", record(true, "a@b.org", "", "", "fb-1"), true},
      {"no record", std::nullopt, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(AccountUtils::checkAccountCanUnbind(c.user ? &*c.user : nullptr), c.canUnbind) << c.what;
}

TEST(AccountUtilsRules, MethodRows) {
  using T = CheckAccountType;
  using A = AccountMethodAction;
  struct Case {
    api::LoggedInUser user;
    T type;
    A action;
    QString trailing;
  };
  const Case cases[] = {
      {record(true, "a@b.org", ""), T::email, A::unbind, "a@b.org"},
      {record(false, "a@b.org", ""), T::email, A::verifyEmailWait, "a@b.org"},
      {record(false, "", ""), T::email, A::bindEmailPage, "Unbound"},
      {record(false, "", "7946"), T::phone, A::unbind, "7946"},
      {record(false, "", ""), T::phone, A::bindPhonePage, "Unbound"},
      {record(false, "", "", "", "fb-1"), T::facebook, A::unbind, "Bound"},
      {record(false, "", ""), T::apple, A::bindOutside, "Unbound"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AccountRows::methodAction(c.type, c.user), c.action) << int(c.type);
    EXPECT_EQ(AccountRows::trailing(c.type, c.user), c.trailing) << int(c.type);
  }
  EXPECT_EQ(AccountRows::emailIcon(record(true, "a@b.org", "")), EmailRowIcon::verified);
  EXPECT_EQ(AccountRows::emailIcon(record(false, "a@b.org", "")), EmailRowIcon::unverified);
  EXPECT_EQ(AccountRows::emailIcon(record(false, "", "")), EmailRowIcon::none);
  EXPECT_FALSE(AccountRows::emailRowShown(std::nullopt));
  EXPECT_TRUE(AccountRows::emailRowShown(false));
}

api::DeviceResult device(std::string id, std::string name, std::string model, bool deleted = false) {
  api::DeviceResult d;
  d.deviceId = std::move(id);
  d.deviceName = std::move(name);
  d.deviceModel = std::move(model);
  d.deviceOs = "windows";
  d.lastLoginRegion = "UK";
  if (deleted) d.deletedAt = QDateTime::fromSecsSinceEpoch(1);
  return d;
}

TEST(AccountUtilsRules, DevicesPutThisOneFirstAndHideRemovedOnes) {
  const std::vector<api::DeviceResult> list = {device("a", "Phone", "Pixel"), device("me", "Mine", "Box", true),
                                               device("b", "Gone", "iPad", true), device("c", "unknown", "unknown")};
  const auto lists = DeviceManager::split(list, "me", "Model (host)", "host");
  EXPECT_EQ(lists.current.deviceName, "Mine");  // shown even though removed
  ASSERT_EQ(lists.others.size(), 2u);
  EXPECT_EQ(lists.others[0].deviceId, "a");
  EXPECT_EQ(lists.others[1].deviceId, "c");

  const auto missing = DeviceManager::split(list, "elsewhere", "Model (host)", "host");
  EXPECT_EQ(missing.current.deviceId, "elsewhere");
  EXPECT_EQ(missing.current.deviceName, "host");
  EXPECT_EQ(missing.current.deviceModel, "Model (host)");
  EXPECT_EQ(DeviceManager::lastLogin(missing.current), QStringLiteral("-  "));  // "- ", region "", a blank
}

TEST(AccountUtilsRules, DeviceNamesFallBack) {
  EXPECT_EQ(DeviceManager::displayName(device("a", "Phone", "Pixel")), "Phone");
  EXPECT_EQ(DeviceManager::displayName(device("a", "unknown", "Pixel")), "Pixel");
  EXPECT_EQ(DeviceManager::displayName(device("a", "unknown", "unknown")), "Korvella windows");
  EXPECT_EQ(DeviceManager::displayName(std::nullopt), "");
  auto d = device("a", "x", "y");
  d.lastLoginCity = "Leeds";
  EXPECT_EQ(DeviceManager::lastLogin(d), QStringLiteral("- UK Leeds"));
}

TEST(AccountUtilsRules, DeletionNeedsBothConditions) {
  EXPECT_TRUE(canDeleteAccount({true, true}));
  EXPECT_FALSE(canDeleteAccount({true, false}));
  EXPECT_FALSE(canDeleteAccount({false, true}));
  EXPECT_FALSE(canDeleteAccount(api::AccountStatusStruct::fromJson(api::Json::object())));
}

TEST(AccountUtilsRules, ShownAccount) {
  const AccountWebData both{QStringLiteral("a@b.org"), QStringLiteral("13800138000"), 86, std::nullopt};
  const AccountWebData emailOnly{QStringLiteral("a@b.org"), QString(), 86, std::nullopt};
  EXPECT_EQ(AccountUtils::getShowAccount(both), "+86 13800138000");
  EXPECT_EQ(AccountUtils::getShowAccount(emailOnly), "a@b.org");
  EXPECT_EQ(AccountUtils::getAccount(both), "13800138000");
}

// The hash the bind sends, against `echo -n +442079460958 | md5sum`.
TEST(AccountUtilsRules, PhoneHashOfTheBoundNumber) {
  const std::string expected = "8cfde1e059a9cf32a646aa109b19b940";
  EXPECT_EQ(bl::PhoneHashUtils::hashPhone(44, "20 7946 0958"), expected);
  EXPECT_EQ(bl::PhoneHashUtils::hashPhone(44, "+44 (20) 7946-0958"), expected);
  EXPECT_EQ(bl::PhoneHashUtils::hashPhone(0, "2079460958"), std::nullopt);
}

class AccountUtilsTest : public SignInTest {
 protected:
  void signIn() {
    models::SignInBody body;
    body.email = "ann@example.org";
    body.password = "s3cret!";
    ASSERT_EQ(run([&] { return bl::login(body); }), bl::kCodeSuccess);
    fx.clearLog();
  }
};

TEST_F(AccountUtilsTest, BindingAPhoneSendsItsHashAndUnbindingKeepsTheDialCode) {
  signIn();
  ASSERT_TRUE(run([] { return AccountUtils::sendPhoneCode(44, "20 7946 0958"); }));
  const std::string code = fx.state.code("modify_phone", "20 7946 0958");
  run([&] {
    return AccountUtils::checkVerifyPhoneCode("20 7946 0958", 44, routes::EditPhoneNumberPageType::bind,
                                              QString::fromStdString(code));
  });
  const auto patches = requestsTo("/v1/users");
  ASSERT_EQ(patches.size(), 1u);
  EXPECT_EQ(patches[0].json().value("phone_hash", ""), "8cfde1e059a9cf32a646aa109b19b940");
  EXPECT_EQ(bl::loggedInUser().value().user->phone, "20 7946 0958");

  ASSERT_TRUE(run([] { return AccountUtils::sendPhoneCode(44, "20 7946 0958"); }));
  const std::string second = fx.state.code("modify_phone", "20 7946 0958");
  run([&] {
    return AccountUtils::checkVerifyPhoneCode("20 7946 0958", 44, routes::EditPhoneNumberPageType::unbind,
                                              QString::fromStdString(second));
  });
  const auto unbinds = requestsTo("/v1/users/unbind");
  ASSERT_EQ(unbinds.size(), 1u);
  EXPECT_EQ(unbinds[0].json(), (api::Json{{"area_code", 44}, {"content", "20 7946 0958"}, {"type", "phone"}}));
  EXPECT_EQ(bl::loggedInUser().value().user->phone, "");
  EXPECT_EQ(bl::loggedInUser().value().user->areaCode, 44);
}

TEST_F(AccountUtilsTest, AWrongCodeChangesNothing) {
  signIn();
  EXPECT_ANY_THROW(run([] {
    return AccountUtils::checkVerifyPhoneCode("7946", 44, routes::EditPhoneNumberPageType::unbind, "000000");
  }));
  EXPECT_TRUE(requestsTo("/v1/users/unbind").empty());
  EXPECT_EQ(bl::loggedInUser().value().user->phone, "13800138000");
}

TEST_F(AccountUtilsTest, AVerifiedAddressChangesOnlyAfterARecentCodeCheck) {
  signIn();
  api::LoggedInUser::Changes verified;
  verified.emailVerified = true;
  AccountUtils::updateUser(verified);
  AccountUtils::forgetEmailCodeCheck();
  QDateTime now = QDateTime::fromSecsSinceEpoch(1'700'000'000);
  AccountUtils::clock() = [&] { return now; };
  EXPECT_FALSE(AccountUtils::emailChangeAllowed());
  EXPECT_ANY_THROW(run([] { return AccountUtils::checkEmailExists("new@example.org"); }));
  EXPECT_TRUE(requestsTo("/v1/users").empty());

  ASSERT_TRUE(run([] { return AccountUtils::sendEmailCode(); }));
  const std::string code = fx.state.code("modify_email", "ann@example.org");
  run([&] {
    return AccountUtils::checkVerifyEmailCode(routes::EditEmailVerifyPageType::bind, QString::fromStdString(code));
  });
  now = now.addSecs(9 * 60);
  EXPECT_TRUE(AccountUtils::emailChangeAllowed());
  now = now.addSecs(2 * 60);
  EXPECT_FALSE(AccountUtils::emailChangeAllowed());
  AccountUtils::clock() = [] { return QDateTime::currentDateTimeUtc(); };
}

}  // namespace
}  // namespace korvella::utils::testing
