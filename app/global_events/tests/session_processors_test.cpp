#include "app/global_events/tests/session_fixture.h"

#include "business_layer/src/global/global_selection.h"
#include "app/pages/settings/src/account_settings_models.h"
#include "business_layer/src/providers/user/users_store.h"

namespace korvella::global_events::testing {
namespace {

using Reason = GlobalEventUnauthorizedReason;

TEST_F(SessionTest, OnlyATokenOlderThanSixteenDaysIsRenewedAndEveryHolderGetsTheNewOne) {
  signIn(token, now.addDays(-15));
  run([] { return checkTokenRenewal(); });
  EXPECT_EQ(user().token, token);
  EXPECT_TRUE(fx.log().empty());

  signIn(token, now.addDays(-17));
  run([] { return checkTokenRenewal(); });
  const std::string renewed = user().token;
  ASSERT_NE(renewed, token);
  EXPECT_EQ(fx.state.userOf(fx.log().back().request), annId);
  EXPECT_EQ(user().tokenCreatedAt, api::TokenTime::fromDateTime(now));
  EXPECT_EQ(user().userId, annId);

  // Later requests and the socket's bind carry the new token.
  fx.clearLog();
  run([this] { return startSession(container); });
  waitForBind(1);
  EXPECT_EQ(binds().back().value("token", ""), renewed);
  EXPECT_EQ(fx.state.userOf(fx.log().back().request), annId);
  for (const auto& e : fx.log()) EXPECT_EQ(e.request.header("authorization").toStdString(), renewed) << e.request.path.toStdString();
}

TEST_F(SessionTest, AFailedRenewalKeepsTheOldToken) {
  signIn(token, now.addDays(-17));
  fx.answer("UserApi.renewToken", fake::Answer::fail(1006, "no", 200));
  run([] { return checkTokenRenewal(); });
  EXPECT_EQ(user().token, token);
}

TEST_F(SessionTest, TheSocketQueryCarriesTheClientPropertiesWithoutTheUserAgent) {
  const dal::HeaderMap headers{{"X-Locale", "en_US"}, {"X-Client-Properties", "eyJ9"}, {"User-Agent", "Korvella/1"}};
  const QList<QPair<QString, QString>> expected{{"locale", "en_US"}, {"client_properties", "eyJ9"}};
  EXPECT_EQ(socketClientProperties(headers), expected);

  run([] { return optionsAfterGetDeviceId(); });
  waitForBind(1);
  const QUrlQuery query(fx.fakeOf(fake::Host::main).connections().back().url);
  EXPECT_FALSE(query.queryItemValue("locale").isEmpty());
  EXPECT_FALSE(query.queryItemValue("client_properties").isEmpty());
  EXPECT_FALSE(query.hasQueryItem("user_agent"));
  EXPECT_EQ(query.queryItemValue("token").toStdString(), token);
}

TEST_F(SessionTest, TheSelfInfoRefreshFillsTheRecordAndTheUserStore) {
  fx.state.users[annId]["nickname"] = "Annie";
  run([this] { return fetchLoggedUserInfo(container); });
  EXPECT_EQ(user().email, "ann@example.org");
  EXPECT_TRUE(user().emailVerified);
  EXPECT_EQ(user().token, token);  // kept, as is its creation time
  EXPECT_EQ(user().tokenCreatedAt, api::TokenTime::fromDateTime(now.addDays(-1)));
  const bl::UserState& stored = container.read(bl::userProvider(annId));
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->username, "ann");
  EXPECT_EQ(stored->nickname, "Annie");
  EXPECT_EQ(signOuts, 0);
}

TEST_F(SessionTest, ADeletedDeviceOrAnActiveBanSignsOutOnceWithItsDialog) {
  struct Case {
    const char* what;
    std::string deletedAt;
    int64_t banExpire;
    std::optional<Reason> reason;
  };
  const int64_t past = now.toSecsSinceEpoch() - 3600;
  const Case cases[] = {
      {"device deleted", "1700000000", 0, Reason::deviceDeleted},
      {"permanent ban", "", -1, Reason::banned},
      {"ban in the past", "", past, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    signOuts = 0;
    signIn(token, now.addDays(-1));
    router->go(QStringLiteral("/"));
    fx.state.accounts[annId].deviceDeletedAt = c.deletedAt;
    fx.state.accounts[annId].banExpire = c.banExpire;
    SessionSubscriptions subscriptions;
    listenTokenExpired(subscriptions);
    run([this] { return fetchLoggedUserInfo(container); });
    GlobalEvents::instance().deliverPending();
    GlobalEvents::instance().deliverPending();
    if (!c.reason) {
      EXPECT_EQ(signOuts, 0);
      EXPECT_TRUE(user().banExpiryTime);
      continue;
    }
    EXPECT_EQ(signOuts, 1);
    EXPECT_EQ(dialogReason(), *c.reason);
    EXPECT_EQ(delays, std::vector<std::chrono::milliseconds>{std::chrono::milliseconds(200)});
    delays.clear();
    if (c.reason == Reason::banned) {
      EXPECT_EQ(bl::bannedAccountUserId().toStdString(), annId);
      EXPECT_EQ(bl::bannedAccountUntil().toMSecsSinceEpoch(), -1000);  // permanent
    }
  }
}

TEST_F(SessionTest, SeveralReasonsSignOutOnceWithTheFirst) {
  SessionSubscriptions subscriptions;
  listenTokenExpired(subscriptions);
  run([] { return optionsAfterGetDeviceId(); });
  waitForBind(1);
  GlobalEvents::instance().fire(GlobalEventUnauthorized{.reason = Reason::deviceDeleted});
  GlobalEvents::instance().fire(GlobalEventUnauthorized{.reason = Reason::tokenExpired});
  peer->push(ws::code(ws::SocketMessageCommand::tokenExpire), 0, "");
  settle([this] { return signOuts > 0; });
  QTest::qWait(50);
  GlobalEvents::instance().deliverPending();
  EXPECT_EQ(signOuts, 1);
  EXPECT_EQ(dialogReason(), Reason::deviceDeleted);
  EXPECT_EQ(delays.size(), 1u);
}

TEST_F(SessionTest, TheSocketsTokenExpirySignsOutAndADisposedPageNoLonger) {
  run([] { return optionsAfterGetDeviceId(); });
  waitForBind(1);
  {
    SessionSubscriptions subscriptions;
    listenTokenExpired(subscriptions);
    peer->push(ws::code(ws::SocketMessageCommand::tokenExpire), 0, "");
    settle([this] { return signOuts == 1; });
    EXPECT_EQ(dialogReason(), Reason::tokenExpired);
  }
  // The home page is gone: nothing listens.
  GlobalEvents::instance().fire(GlobalEventUnauthorized{});
  peer->push(ws::code(ws::SocketMessageCommand::tokenExpire), 0, "");
  QTest::qWait(100);
  GlobalEvents::instance().deliverPending();
  EXPECT_EQ(signOuts, 1);
}

TEST_F(SessionTest, EachClientIdSetsTheHeaderAndTheDesktopPushTokenSendsNothing) {
  SessionSubscriptions subscriptions;
  listenSocketCommandEvents(subscriptions, container);
  run([] { return optionsAfterGetDeviceId(); });
  waitForBind(1);
  for (const char* id : {"client-a", "client-b"}) {
    peer->push(ws::code(ws::SocketMessageCommand::clientId), 0, id);
    settle([&] { return dal::headerValue(dal::dio()->options().headers, "x-client") == id; });
  }
  // Proof that later requests carry it.
  fx.clearLog();
  run([this] { return fetchLoggedUserInfo(container); });
  EXPECT_EQ(fx.log().back().request.header("x-client"), "client-b");
  for (const auto& e : fx.log()) EXPECT_NE(e.request.path, "/v1/users/sync_token");
  EXPECT_FALSE(processPushToken());
}

TEST_F(SessionTest, AGivenPushTokenIsRetriedAfterFailuresThenSentOnce) {
  int asks = 0;
  sessionPorts().pushToken = [&asks]() -> QCoro::Task<std::optional<std::string>> {
    if (++asks < 3) throw std::runtime_error("not yet");
    co_return std::string("push-1");
  };
  run([] { return uploadPushToken(); });
  EXPECT_EQ(asks, 3);
  ASSERT_EQ(sleeps.size(), 2u);
  EXPECT_GE(sleeps[1], sleeps[0]);
  EXPECT_EQ(fx.state.pushTokens[annId], "push-1");
  EXPECT_EQ(processPushToken(), "push-1");
  processPushToken().reset();

  using std::chrono::milliseconds;
  EXPECT_EQ(pushTokenRetryDelay(1, 1.0), milliseconds(400));
  EXPECT_EQ(pushTokenRetryDelay(2, 0.75), milliseconds(600));
  EXPECT_EQ(pushTokenRetryDelay(40, 1.25), milliseconds(30'000));
}

TEST_F(SessionTest, TheVerificationDialogIsAskedForAnUncheckedAddressOnly) {
  int shown = 0;
  sessionPorts().showEmailVerifyDialog = [&shown] { ++shown; };
  SessionSubscriptions subscriptions;
  listenerEmailNeedVerify(subscriptions);
  GlobalEvents::instance().fire<HomePageNeedEmailVerifyEvent>();
  GlobalEvents::instance().deliverPending();
  EXPECT_EQ(shown, 0);
  auto u = user();
  u.status = api::AccountEmailCheckStatus::unchecked;
  bl::loggedInUser().setValue(bl::LoggedInUserValue{std::make_shared<const api::LoggedInUser>(u)});
  GlobalEvents::instance().fire<HomePageNeedEmailVerifyEvent>();
  GlobalEvents::instance().deliverPending();
  EXPECT_EQ(shown, 1);
}

}  // namespace
}  // namespace korvella::global_events::testing

namespace korvella::global_events::testing {
namespace {

// The account settings read the names from the user's store record, which
// only the refresh puts there.
TEST_F(SessionTest, TheAccountSettingsShowTheRefreshedNames) {
  provider::Container::setRoot(&container);
  fx.state.users[annId]["nickname"] = "Annie";
  settings::AccountSettingsModel model;
  int changes = 0;
  QObject::connect(&model, &settings::AccountSettingsModel::changed, [&changes] { ++changes; });
  EXPECT_EQ(model.username(), "");
  run([this] { return fetchLoggedUserInfo(container); });
  EXPECT_GT(changes, 0);
  EXPECT_EQ(model.username(), "ann");
  EXPECT_EQ(model.displayName(), "Annie");
  EXPECT_TRUE(model.emailShown());
  const int before = changes;
  auto renamed = *container.read(bl::userProvider(annId));
  renamed.username = "ann2";
  container.notifier(bl::userProvider(annId)).insertUser(renamed);
  container.flush();
  EXPECT_GT(changes, before);
  EXPECT_EQ(model.username(), "ann2");
  provider::Container::setRoot(nullptr);
}

// The sign-out always ends the session and empties the tip and the selection; only a view still there moves to
// the sign-in page.
TEST_F(SessionTest, TheDesktopSignOutNavigatesOnlyFromAMountedView) {
  for (const bool mounted : {false, true}) {
    signIn(token, now);
    int cleared = 0;
    sessionPorts().clearTips = [&cleared] { ++cleared; };
    bl::selectedCommunityAndChannel().setValue(bl::CommunityAndChannel{QStringLiteral("ch"), QStringLiteral("c")});
    router->go(QStringLiteral("/"));
    const QString before = location();
    webLogout(false, [mounted] { return mounted; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return bl::selectedCommunityAndChannel().value().communityId->isEmpty(); }, 5000))
        << mounted;
    EXPECT_FALSE(bl::loggedInUser().value().user) << mounted;
    EXPECT_EQ(cleared, 1) << mounted;
    EXPECT_EQ(bl::selectedCommunityAndChannel().value(), (bl::CommunityAndChannel{QString(), QString()}));
    EXPECT_EQ(location(), mounted ? routes::LoginSignupRootPageRoute{}.location() : before);
  }
}

}  // namespace
}  // namespace korvella::global_events::testing
