// Adding and installing bot apps: scopes, which flows may add where, the first page on a phone, the desktop
// hand-off, and installing into the user's account against the loopback service.
#include "app/pages/robot/bot_add.h"

#include "app/pages/robot/tests/robot_test_support.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/providers/community/bot_profile.h"
#include "extensions/src/detached_task.h"
#include "router/src/page_kind.h"
#include "router/src/router.h"

namespace korvella::robot {
namespace {

using korvella::testing::await;
using testing::Json;
using testing::storeApp;

// By default a market app that names no communities. Passing market = false with a list gives an
// app limited to those communities.
models::RobotListResult app(std::optional<std::vector<std::string>> scopes, bool market = true,
                            std::optional<std::vector<std::string>> communities = std::nullopt) {
  models::RobotListResult a;
  a.appId = "a1";
  a.botId = "b1";
  a.scopes = std::move(scopes);
  a.market = market;
  a.applicableCommunities = std::move(communities);
  return a;
}

TEST(PermissionTypeTest, KeysTextsAndUnknownKeys) {
  struct Case {
    const char* key;
    std::optional<PermissionType> type;
    const char* text;
  };
  const Case cases[] = {{"user.info", PermissionType::userInfo, "Access your username, avatar, and banner"},
                        {"commands", PermissionType::commands, "Create Command"},
                        {"communities", PermissionType::communities, "Check the location of your server"},
                        {"bot", std::nullopt, ""},
                        {"", std::nullopt, ""}};
  for (const auto& k : cases) {
    // An unknown key, the empty one included, gives nullopt. A known one must also lead back from
    // the type to the same key.
    EXPECT_EQ(PermissionType::fromKey(k.key), k.type) << k.key;
    if (k.type) {
      EXPECT_EQ(k.type->key(), k.key);
      EXPECT_EQ(k.type->features().toStdString(), k.text);
    }
  }
  // "wallet" is dropped without an error and the rest keep the order given, not the order of the
  // type: three keys in, two types out.
  EXPECT_EQ(PermissionType::fromKeys({"communities", "wallet", "user.info"}),
            (std::vector<PermissionType>{PermissionType::communities, PermissionType::userInfo}));
}

TEST(BotAddVocabularyTest, WhereAnAppMayBeAddedAndWhichPageComesFirst) {
  struct Case {
    const char* what;
    models::RobotListResult app;
    AppAddSource source;
    bool canAdd;
  };
  // The last two rows hold the same app, listed for c2 alone, and differ in the source: from a
  // profile the list decides and c1 is refused, from the market it does not stand in the way.
  const Case cases[] = {{"market app from a profile", app(std::nullopt), AppAddSource::botProfile, true},
                        {"listed for c1, from a profile", app(std::nullopt, false, std::vector<std::string>{"c1"}),
                         AppAddSource::botProfile, true},
                        {"listed elsewhere, from a profile", app(std::nullopt, false, std::vector<std::string>{"c2"}),
                         AppAddSource::botProfile, false},
                        {"listed elsewhere, from the market", app(std::nullopt, false, std::vector<std::string>{"c2"}),
                         AppAddSource::appMarket, true}};
  for (const auto& k : cases) EXPECT_EQ(canAddToCommunity(k.source, k.app, "c1"), k.canAdd) << k.what;

  // Both lists hold "commands"; the one with "user.info" opens the options page and the one with
  // "communities" does not. No scopes, or no app at all, means no options page.
  EXPECT_TRUE(opensAuthorizationOptions(app(std::vector<std::string>{"commands", "user.info"})));
  EXPECT_FALSE(opensAuthorizationOptions(app(std::vector<std::string>{"commands", "communities"})));
  EXPECT_FALSE(opensAuthorizationOptions(app(std::nullopt)));
  EXPECT_FALSE(opensAuthorizationOptions(std::nullopt));

  routes::AppAddPageRoute route;
  route.botId = "9";
  // A route whose source was not set leaves the parameter out, so the phone locations tested below
  // carry none.
  EXPECT_FALSE(route.location().contains("source="));
  route.source = AppAddSource::appMarket;
  EXPECT_TRUE(route.location().contains("source=app-market"));
}

class BotAddFlowTest : public testing::RobotTest {
 protected:
  void SetUp() override {
    RobotTest::SetUp();
    seedStore(3);  // app 700000000000000003 asks for "user.info"
    // The flow is given no router, so the test's own one is put in the global place and taken out
    // again in TearDown.
    utils::setRootRouter(&router);
    router.go("/");
    // Stands in for the desktop confirmation and records "appId@community", with "-" for no
    // community. It captures the fixture, so it must not outlive the test.
    desktopAddAppPort() = [this](models::RobotListResult app, std::optional<std::string> community,
                                 std::optional<std::string>) -> QCoro::Task<> {
      handed.push_back(app.appId + "@" + community.value_or("-"));
      co_return;
    };
  }
  void TearDown() override {
    // The port, the platform and the root router are process-wide. They are put back while the
    // fixture's members still exist, before the base class is torn down.
    desktopAddAppPort() = confirmBotAppAdd;
    router::setPlatform({});
    utils::setRootRouter(nullptr);
    RobotTest::TearDown();
  }
  router::Router router{routes::appRoutes()};
  std::vector<std::string> handed;
};

TEST_F(BotAddFlowTest, TheDesktopHandsTheStoreEntryOnOrDoesNothing) {
  const QString before = router.currentLocation();
  await(startAddBotAppFlow(nullptr, "700000000000000002", std::string("c1")));
  // The store is asked for this id too, which makes the two requests counted below, but without an
  // entry nothing is handed on.
  await(startAddBotAppFlow(nullptr, "unlisted", std::string("c1")));
  EXPECT_EQ(handed, std::vector<std::string>{"700000000000000002@c1"});
  EXPECT_EQ(router.currentLocation(), before);
  ASSERT_EQ(requests("GET", "/v1/app-store/apps").size(), 2u);
  EXPECT_EQ(requests("GET", "/v1/app-store/apps")[0].request.queryValue("ids"), "700000000000000002");

  // A QCoro task starts running when it is called, so the flow is already under way when its
  // context object is deleted. It must notice that after the answer and stop: the count stays at
  // the one hand-off from above.
  QObject* gone = new QObject;
  auto flow = startAddBotAppFlow(gone, "700000000000000001", std::string("c1"));
  delete gone;  // the card closed before the store answered
  await(std::move(flow));
  EXPECT_EQ(handed.size(), 1u);
}

TEST_F(BotAddFlowTest, APhoneOpensTheFirstPageWithTheAppBesideIt) {
  // TearDown puts the platform back, so the other tests run as desktop again.
  router::setPlatform({.desktop = false});
  struct Case {
    const char* bot;
    const char* location;
  };
  // The store finds a bot's entry by the id the card knows it by.
  const Case cases[] = {
      {"700000000000000003", "/app-authorization-options-page?bot-id=700000000000000003&initialize-community-id=c1"},
      {"700000000000000001", "/app-add-page?bot-id=700000000000000001&initialize-community-id=c1"}};
  // App 3 asks for "user.info" and starts on the options page; app 1 asks for nothing and goes
  // straight to the add page.
  for (const auto& k : cases) {
    bool closed = false;
    // The bot and the flag are passed as parameters because the coroutine outlives this lambda:
    // captures would die with the temporary, while parameters are kept in the coroutine frame.
    korvella::runDetached([](std::string bot, bool* done) -> QCoro::Task<> {
      co_await startAddBotAppFlow(nullptr, bot, std::string("c1"));
      *done = true;
    }(k.bot, &closed));
    ASSERT_TRUE(QTest::qWaitFor([&] { return router.currentLocation().startsWith("/app-"); }, 10000)) << k.bot;
    EXPECT_EQ(router.currentLocation().toStdString(), k.location);
    EXPECT_TRUE(router.configuration().back().match.state.extra.has_value()) << "the app travels beside";
    // The flow stays suspended as long as its page is open, and popping the page ends it.
    EXPECT_FALSE(closed);
    router.pop();
    // This wait also keeps the local flag alive until the coroutine has written to it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return closed; }, 10000));
  }
  EXPECT_TRUE(handed.empty());
}

TEST_F(BotAddFlowTest, InstallingJoinsTheUserAndMarksTheProfileOrShowsTheRefusal) {
  models::RobotListResult dice;
  dice.appId = "700000000000000002";
  dice.botId = "700000000000000102";
  // Read before the install, so that the mark checked afterwards is known to come from it.
  const auto profile = settled(bl::botProfileProvider(dice.botId));
  ASSERT_FALSE(profile.value().isInstalled);

  EXPECT_TRUE(await(installBotToUserApp(c, dice)));
  const auto joins = requests("POST", "/v1/users/join");
  ASSERT_EQ(joins.size(), 1u);
  // The join names the app id, not the bot id, together with the signed-in user 42.
  EXPECT_EQ(joins[0].request.json(), (Json{{"app_id", dice.appId}, {"user_id", "42"}}));
  EXPECT_TRUE(c.read(bl::botProfileProvider(dice.botId)).value().isInstalled);

  // From here the service refuses the join. Its message becomes an error toast, and as that is the
  // single entry in the list, the successful install above showed none.
  fx.answer("BotApi.joinUser", fake::Answer::fail(1006, "already installed"));
  EXPECT_FALSE(await(installBotToUserApp(c, dice)));
  EXPECT_EQ(shown, std::vector<std::string>{"error:already installed"});
}

}  // namespace
}  // namespace korvella::robot
