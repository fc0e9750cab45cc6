// Sign-in, sign-up and sign-out over the loopback service, with the user's
// boxes, database, preferences and secure store under a temporary HOME.
#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>

#include "boxes/src/boxes.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/user/login_state.h"
#include "data_access_layer/src/api/tests/api_test_support.h"
#include "data_access_layer/src/database/app_database.h"
#include "data_access_layer/src/http/preferences.h"
#include "quest_system/src/quest_system.h"
#include "tools/testing/log_capture.h"

namespace korvella::bl {
namespace {

using api::testing::ApiFixture;
using korvella::testing::failure;
using korvella::testing::run;

class LoginStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fx.started());
    ASSERT_TRUE(home.isValid());
    qputenv("HOME", home.path().toUtf8());
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DOCUMENTS_DIR"}) qunsetenv(name);
    dal::Preferences::loadFrom({});
    secrets = std::make_shared<secure_store::FileSecureStore>(secure_store::FileSecureStore::defaultFolder());
    secure_store::setDefaultSecureStore(secrets);
    accountHooks() = AccountHooks{};
    accountHooks().destroySocket = [] {};
    loggedInUser().setValue({});
    run([] { return flushLoggedInUserWrites(); });
    dropSignUpBody();
    annId = fx.state.addUser("ann", "ann@example.org", "s3cret!", "13800138000", 86);
  }
  void TearDown() override {
    loggedInUser().setValue({});
    run([] { return flushLoggedInUserWrites(); });
    if (db::currentDatabasePointer()) run([] { return db::currentDatabase().close(); });
    run([] { return boxes::Boxes::close(); });
  }

  static models::SignInBody annPassword() {
    models::SignInBody b;
    b.email = "ann@example.org";
    b.password = "s3cret!";
    return b;
  }
  std::optional<QByteArray> storedToken() {
    auto store = secrets;
    run([] { return flushLoggedInUserWrites(); });
    return run([store] { return store->read(QStringLiteral("loggedInUser")); });
  }
  static std::optional<Json> storedRecord() { return dal::Preferences::instance().getMap("loggedInUser"); }
  static QByteArray authorizationOf(const std::shared_ptr<dal::HttpClient>& client) {
    return dal::headerValue(client->options().headers, "authorization");
  }
  static QByteArray preferencesFileText() {
    QFile file(QDir(qEnvironmentVariable("HOME")).filePath(".config/korvella/preferences.json"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  // A sign-in answer for Ann with the given envelope code and extra data.
  fake::Answer signInAnswer(int code, const Json& extra = Json::object()) {
    Json data{{"auth_token", "tok-ann"}, {"avatar", ""}, {"username", "ann"}, {"user_id", annId}, {"nickname", "Ann"}};
    for (const auto& [k, v] : extra.items()) data[k] = v;
    return fake::Answer::json(Json{{"status", true}, {"code", code}, {"message", ""}, {"data", data}});
  }

  ApiFixture fx;
  QTemporaryDir home;
  std::shared_ptr<secure_store::FileSecureStore> secrets;
  std::string annId;
};

TEST_F(LoginStateTest, PasswordSignInStoresTheAccountAndOpensTheUsersStores) {
  EXPECT_EQ(loggedInUserId(), "");
  const int code = run([] { return login(annPassword()); });
  EXPECT_EQ(code, 1000);
  EXPECT_EQ(loggedInUserId(), annId);
  const std::string token = loggedInUser().value().user->token;
  ASSERT_FALSE(token.empty());

  for (const auto& client : {fx.main(), fx.openPlatform(), fx.wallet()})
    EXPECT_EQ(authorizationOf(client), QByteArray::fromStdString(token));
  EXPECT_TRUE(boxes::Boxes::opened);
  EXPECT_EQ(db::currentDatabase().userId(), annId);

  const auto record = storedRecord();
  ASSERT_TRUE(record);
  EXPECT_EQ(record->value("user_id", ""), annId);
  EXPECT_EQ(record->value("ip_check_status", -1), 1);
  EXPECT_FALSE(record->contains("token"));
  EXPECT_FALSE(preferencesFileText().contains(QByteArray::fromStdString(token)));
  EXPECT_EQ(storedToken(), QByteArray::fromStdString(token));
  // The password route was used: the body carried no code.
  bool sawPasswordSignIn = false;
  for (const auto& entry : fx.log())
    if (entry.request.path == "/v1/auth/pwd/signin") sawPasswordSignIn = true;
  EXPECT_TRUE(sawPasswordSignIn);
}

TEST_F(LoginStateTest, EmptyCodeUsesPasswordSignInAndAnyCodeTheSmsSignIn) {
  struct Row {
    std::optional<std::string> code;
    const char* path;
  };
  for (const Row& row : {Row{std::nullopt, "/v1/auth/pwd/signin"}, Row{std::string(), "/v1/auth/pwd/signin"},
                         Row{std::string("123456"), "/v1/auth/sms/signin"}}) {
    fx.clearLog();
    models::SignInBody body = annPassword();
    body.code = row.code;
    run([body] { return login(body); });
    ASSERT_FALSE(fx.log().empty());
    EXPECT_EQ(fx.log().front().request.path, row.path);
  }
}

TEST_F(LoginStateTest, RefusedSignInReturnsTheCodeAndStoresNothing) {
  models::SignInBody body = annPassword();
  body.password = "wrong";
  EXPECT_EQ(run([body] { return login(body); }), 1001);
  EXPECT_EQ(loggedInUserId(), "");
  EXPECT_FALSE(storedRecord());
  EXPECT_FALSE(storedToken());
}

TEST_F(LoginStateTest, ChangedAddressSignInIsUncheckedUntilACodeIsConfirmed) {
  fx.answer("AccountApi.passwordSignIn", signInAnswer(1113));
  EXPECT_EQ(run([] { return login(annPassword()); }), 1113);
  ASSERT_TRUE(storedRecord());
  EXPECT_EQ(storedRecord()->value("ip_check_status", -1), 0);

  api::SendVerificationCodeBody body;
  body.content = "13800138000";
  body.bType = api::LoginBusinessType::smsCheck;
  body.sType = api::LoginSendCodeType::phone;
  body.areaCode = 86;
  EXPECT_FALSE(run([body] { return checkVerificationCode(body, "000000"); }));
  EXPECT_EQ(storedRecord()->value("ip_check_status", -1), 0);

  EXPECT_TRUE(run([body] { return sendVerificationCode(body); }));
  const std::string code = fx.state.code("sms_check", "13800138000");
  EXPECT_TRUE(run([body, code] { return checkVerificationCode(body, code); }));
  EXPECT_EQ(storedRecord()->value("ip_check_status", -1), 1);
}

TEST_F(LoginStateTest, CheckedCodeWhileSignedOutStoresNothing) {
  fx.answer("AccountApi.checkVerificationCode", fake::Answer::ok());
  api::SendVerificationCodeBody body;
  body.content = "ann@example.org";
  EXPECT_TRUE(run([body] { return checkVerificationCode(body, "1"); }));
  EXPECT_FALSE(storedRecord());
}

TEST_F(LoginStateTest, ActiveBanThrowsBeforeAnythingIsStoredAndAPastOneProceeds) {
  const qint64 now = QDateTime::currentSecsSinceEpoch();
  struct Row {
    qint64 banEnd;
    bool banned;
  };
  for (const Row& row : {Row{-1, true}, Row{now + 3600, true}, Row{now - 3600, false}}) {
    SCOPED_TRACE(row.banEnd);
    loggedInUser().setValue({});
    fx.answer("AccountApi.passwordSignIn", signInAnswer(1000, Json{{"ban_expire", row.banEnd}}));
    const auto banned = failure<AccountBannedException>([] { return login(annPassword()); });
    EXPECT_EQ(banned.has_value(), row.banned);
    if (row.banned) {
      EXPECT_EQ(banned->userId, annId);
      EXPECT_TRUE(QString::fromUtf8(banned->what()).startsWith("Account is banned until "));
      EXPECT_EQ(loggedInUserId(), "");
      EXPECT_FALSE(storedRecord());
    } else {
      ASSERT_TRUE(storedRecord());
      EXPECT_EQ(storedRecord()->value("ban_expire", int64_t(0)), row.banEnd);
    }
  }
}

TEST_F(LoginStateTest, RestartRestoresTheAccountWithTheTokenFromTheSecureStore) {
  run([] { return login(annPassword()); });
  const auto before = *loggedInUser().value().user;
  run([] { return flushLoggedInUserWrites(); });
  loggedInUser().value();  // a new process: the value starts empty, the files stay
  dal::Preferences::loadFrom({});
  const Json kept = *storedRecord();
  // Clearing the value removes the entries, so put them back as a restart finds them.
  loggedInUser().setValue({});
  run([] { return flushLoggedInUserWrites(); });
  dal::Preferences::instance().setMap("loggedInUser", kept);
  run([this, before] { return secrets->write("loggedInUser", QByteArray::fromStdString(before.token)); });

  run([] { return retrieveLoggedInUser(); });
  ASSERT_TRUE(loggedInUser().value().user);
  EXPECT_EQ(*loggedInUser().value().user, before);
}

TEST_F(LoginStateTest, LegacyTokenInThePreferencesIsReadAndScrubbed) {
  api::LoggedInUser legacy;
  legacy.userId = annId;
  legacy.token = "legacy-token";
  dal::Preferences::instance().setMap("loggedInUser", legacy.toJson());

  run([] { return retrieveLoggedInUser(); });
  ASSERT_TRUE(loggedInUser().value().user);
  EXPECT_EQ(loggedInUser().value().user->token, "legacy-token");
  EXPECT_FALSE(storedRecord()->contains("token"));
  EXPECT_FALSE(preferencesFileText().contains("legacy-token"));
  EXPECT_EQ(storedToken(), QByteArray("legacy-token"));
}

TEST_F(LoginStateTest, EmptyStoredRecordIsLoggedAndStartsSignedOut) {
  dal::Preferences::instance().setString("loggedInUser", "{}");
  korvella::testing::LogCapture logs;
  run([] { return retrieveLoggedInUser(); });
  EXPECT_EQ(loggedInUserId(), "");
  EXPECT_TRUE(logs.contains("Failed to retrieve logged in user "));
}

TEST_F(LoginStateTest, SignOutWithoutNetworkStillEndsSignedOut) {
  run([] { return login(annPassword()); });
  fake::Answer dropped;
  dropped.dropConnection = true;
  fx.answer("AccountApi.signOut", dropped);
  const quest::QuestId guide{quest::QuestSegment::text("guide")};
  quest::QuestSystem::addQuestContainers({quest::QuestSequence::create({}, guide)});

  run([] { return logout(); });
  EXPECT_EQ(quest::QuestSystem::getQuest(guide), nullptr);  // the quests go with the account
  EXPECT_EQ(loggedInUserId(), "");
  EXPECT_FALSE(storedRecord());
  EXPECT_FALSE(storedToken());
  EXPECT_FALSE(dal::hasHeader(fx.main()->options().headers, "authorization"));
}

TEST_F(LoginStateTest, SignInSoonAfterSignOutKeepsItsHeaderAndSeesNoLogoutEvent) {
  std::vector<std::pair<std::chrono::milliseconds, std::function<void()>>> timers;
  accountHooks().schedule = [&timers](std::chrono::milliseconds d, std::function<void()> fn) {
    timers.emplace_back(d, std::move(fn));
  };
  int logoutEvents = 0;
  QObject context;
  GlobalEvents::instance().subscribe<GlobalEventLogout>(&context, [&](const GlobalEventLogout&) { ++logoutEvents; });

  run([] { return login(annPassword()); });
  run([] { return logout(); });
  run([] { return login(annPassword()); });  // before the 1 s step
  const QByteArray header = authorizationOf(fx.main());
  ASSERT_FALSE(header.isEmpty());
  while (!timers.empty()) {  // the 1 s step, then the 0.5 s one it schedules
    auto [delay, fn] = std::move(timers.front());
    timers.erase(timers.begin());
    fn();
  }
  QCoreApplication::processEvents();
  EXPECT_EQ(logoutEvents, 0);
  EXPECT_EQ(authorizationOf(fx.main()), header);
}

TEST_F(LoginStateTest, SignOutRunsItsDelayedStepsWhenNoSignInFollows) {
  std::vector<std::chrono::milliseconds> delays;
  accountHooks().schedule = [&delays](std::chrono::milliseconds d, std::function<void()> fn) {
    delays.push_back(d);
    fn();
  };
  int logoutEvents = 0;
  QObject context;
  GlobalEvents::instance().subscribe<GlobalEventLogout>(&context, [&](const GlobalEventLogout&) { ++logoutEvents; });
  run([] { return login(annPassword()); });
  run([] { return logout(); });
  EXPECT_TRUE(QTest::qWaitFor([&] { return logoutEvents > 0; }, 10000));
  EXPECT_EQ(logoutEvents, 1);
  EXPECT_EQ(delays, (std::vector<std::chrono::milliseconds>{std::chrono::seconds(1), std::chrono::milliseconds(500)}));
  EXPECT_FALSE(dal::hasHeader(fx.main()->options().headers, "authorization"));
}

TEST_F(LoginStateTest, SignUpSendsChannelFourAndAnInviteCodeOnlyWhenNotBlank) {
  struct Row {
    std::optional<std::string> pending;
    bool sendsCode;
  };
  int n = 0;
  for (const Row& row : {Row{std::nullopt, false}, Row{std::string("  "), false}, Row{std::string("INV42"), true}}) {
    accountHooks().pendingInviteCode = [row] { return row.pending; };
    fx.clearLog();
    api::SignUpBody body;
    body.email = "new" + std::to_string(++n) + "@example.org";
    body.username = "new" + std::to_string(n);
    body.password = "pw";
    korvella::testing::LogCapture logs;
    run([body] { return signup(body); });
    std::optional<Json> sent;
    for (const auto& entry : fx.log())
      if (entry.request.method == "POST" && entry.request.json().contains("channel")) sent = entry.request.json();
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->value("channel", 0), 4);
    EXPECT_EQ(sent->contains("invite_code"), row.sendsCode);
    if (row.sendsCode) {
      EXPECT_EQ(sent->value("invite_code", ""), "INV42");
    }
    EXPECT_FALSE(logs.contains("INV42"));
    EXPECT_FALSE(loggedInUserId().empty());
  }
}

TEST_F(LoginStateTest, CachesSurviveSignOut) {
  setCountryCache(Json{{"isoCode", "CN"}, {"dialCode", "86"}});
  setLoginAccountCache(Json{{"account", "13800138000"}, {"password", true}});
  run([] { return login(annPassword()); });
  run([] { return logout(false); });
  EXPECT_EQ(getCountryCache()->value("isoCode", ""), "CN");
  EXPECT_EQ(getLoginAccountCache()->value("password", false), true);
}

}  // namespace
}  // namespace korvella::bl
