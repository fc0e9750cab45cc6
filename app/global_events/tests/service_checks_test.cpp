#include "app/global_events/tests/session_fixture.h"

#include "app/components/dialogs/src/dialog_host.h"
#include "app/global_events/src/service_checks.h"
#include "business_layer/src/global/global_selection.h"
#include "business_layer/src/storage/file_uploader.h"
#include "tools/fake_service/fake_service.h"

namespace korvella::global_events::testing {
namespace {

models::CommonSettingsInfo offering(const char* version, bool isUpgrade, bool isEnforce) {
  models::CommonSettingsInfo info;
  info.upgrade = models::Upgrade{isUpgrade, version, isEnforce, "notes", std::nullopt};
  return info;
}

TEST(ServiceChecks, UpdatePromptTable) {
  struct Case {
    models::CommonSettingsInfo info;
    std::optional<QString> skipped;
    bool prompt;
  };
  const Case cases[] = {
      {offering("2.3.1", true, false), "2.3.0", true},
      {offering("2.3.0", true, false), "2.3.0", false},
      {offering("2.3.0", true, true), "2.3.0", true},
      {offering("2.3.1", true, true), "2.3.0", true},
      {offering("2.10.0", true, false), "2.9.9", true},  // integers, not text
      {offering("2.3.1", true, false), std::nullopt, true},
      {offering("2.3.1", true, false), QString(), true},  // an empty preference is no preference
      {offering("2.3", true, false), "2.3.0", false},     // a missing part counts as 0
      {offering("2.3.0.1", true, false), "2.3", true},
      {offering("2.3.1", true, false), "2.3.x", false},  // unreadable preference: not newer
      {offering("2.3.1", false, false), "2.3.0", false},
      {offering("2.x", true, false), "2.3.0", false},  // unreadable: not newer
      {models::CommonSettingsInfo{}, "2.3.0", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CommonSettingSelector::popupUpdateDialog(c.info, c.skipped), c.prompt)
        << c.info.toString() << " skipped " << c.skipped.value_or("-").toStdString();
}

TEST(ServiceChecks, TheWalletShowsUpToItsVersion) {
  models::CommonSettingsInfo info;
  EXPECT_FALSE(CommonSettingSelector::enableWeb3(info, "2.5.0"));
  info.web3Display = models::CommonSettingsWeb3{true, "2.5.0"};
  const std::pair<const char*, bool> builds[] = {{"2.5.0", true}, {"2.4.9", true}, {"2.5.1", false}};
  for (const auto& [build, shown] : builds) EXPECT_EQ(CommonSettingSelector::enableWeb3(info, build), shown) << build;
  info.web3Display->enable = false;
  EXPECT_FALSE(CommonSettingSelector::enableWeb3(info, "2.4.9"));
}

TEST(ServiceChecks, RoleClaimingIsOfferedToMembersWhoJoinedAfterItWasSwitchedOn) {
  models::CommunityStruct c;
  c.ownerId = "1";
  const QDateTime on = QDateTime::fromSecsSinceEpoch(1000);
  EXPECT_FALSE(showClaimRole(c, "2"));  // never switched on
  c.claimRole = on;
  c.joinedAt = on.addSecs(10);
  EXPECT_TRUE(showClaimRole(c, "2"));
  EXPECT_FALSE(showClaimRole(c, "1"));  // the owner
  c.joinedAt = on.addSecs(-10);
  EXPECT_FALSE(showClaimRole(c, "2"));
  c.joinedAt.reset();
  EXPECT_FALSE(showClaimRole(c, "2"));
}

class ChecksTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    ASSERT_TRUE(cdn.start());
    bl::FileUploader::setCdnUrl(cdn.httpUrl().toString() + "/files/");
    auto& p = checkPorts();
    p = CheckPorts{};
    p.languageCode = [] { return QStringLiteral("en"); };
    p.nowMs = [] { return qint64(1234); };
    p.showMaintenanceDialog = [this](const QString& title, const QString& content) { shown.push_back(title + "|" + content); };
    p.showUpdateDialog = [this](const models::Upgrade& u) { updates.push_back(u.version); };
    p.ignoredUpdateVersion = [] { return std::optional<QString>("2.3.0"); };
    p.homeWindowIndex = [this] { return window; };
    p.setHomeWindowIndex = [this](int w) { window = w; };
    // The main client carries the account and the client id, which must not reach the file host.
    dal::dio()->setHeader("x-client", "client-1");
  }
  void TearDown() override {
    checkPorts() = CheckPorts{};
    bl::FileUploader::setCdnUrl({});
    bl::selectedCommunityAndChannel().setValue({});
    SessionTest::TearDown();
  }
  void publish(const ws::Json& document) {
    cdn.route("GET", "/files/system-notice/maintainer_mode.json", fake::Answer::json(document));
  }

  fake::FakeService cdn;
  std::vector<QString> shown;
  std::vector<std::string> updates;
  int window = 2;
};

TEST_F(ChecksTest, AMaintenanceNoticeSendsToSignInUnderItsDialogWithoutCredentials) {
  publish({{"en", {{"title", "Down for maintenance"}, {"content", "Back at noon"}}}, {"zh", {{"title", "维护"}}}});
  bl::selectedCommunityAndChannel().setValue({QString("ch"), QString("c1")});
  run([] { return checkSystemNewAnnouncement(); });
  EXPECT_EQ(shown, std::vector<QString>{"Down for maintenance|Back at noon"});
  EXPECT_EQ(location(), routes::LoginSignupRootPageRoute{}.location());
  EXPECT_EQ(bl::selectedCommunityAndChannel().value(), (bl::CommunityAndChannel{QString(), QString()}));
  EXPECT_TRUE(bl::loggedInUser().value().user);  // the stored sign-in stays
  const auto requests = cdn.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].queryValue("_t"), "1234");
  EXPECT_TRUE(requests[0].header("authorization").isEmpty());
  EXPECT_TRUE(requests[0].header("x-client").isEmpty());
}

TEST_F(ChecksTest, TheMaintenanceDialogOverSignInIsNotClosedByBackOrATapOutside) {
  checkPorts().showMaintenanceDialog = nullptr;  // the real dialog route
  publish({{"en", {{"title", "Down for maintenance"}, {"content", "Back at noon"}}}});
  router->go("/");
  run([] { return checkSystemNewAnnouncement(); });
  const auto& stack = router->configuration();
  ASSERT_EQ(stack.size(), 2u);
  EXPECT_EQ(stack[0].match.state.matchedLocation, routes::LoginSignupRootPageRoute{}.location());
  const auto* dialog = std::any_cast<routes::DialogRoute>(&stack[1].match.route);
  ASSERT_TRUE(dialog);
  EXPECT_FALSE(dialog->barrierDismissible);
  const QVariantMap& view = dialog->extra.view.properties;
  EXPECT_FALSE(view.value("showDialogClose").toBool());
  EXPECT_EQ(view.value("childProperties").toMap().value("title"), "Down for maintenance");
  EXPECT_EQ(view.value("childProperties").toMap().value("content"), "Back at noon");
  EXPECT_EQ(components::DialogHost().popRoutes(1), 0);
  EXPECT_EQ(router->configuration().size(), 2u);
}

TEST_F(ChecksTest, NoNoticeForTheLanguageOrAnEmptyPartLeavesTheAppUsable) {
  const ws::Json documents[] = {
      {{"zh", {{"title", "维护"}, {"content", "中午恢复"}}}},
      {{"en", {{"title", "Down"}, {"content", ""}}}},
      ws::Json::array(),
  };
  router->go("/");
  const QString home = location();
  for (const auto& d : documents) {
    publish(d);
    run([] { return checkSystemNewAnnouncement(); });
  }
  cdn.route("GET", "/files/system-notice/maintainer_mode.json", fake::Answer::fail(1, "gone", 404));
  run([] { return checkSystemNewAnnouncement(); });
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(location(), home);
}

TEST(ServiceChecks, OnlyAChangeOfTheUpdatePromptCounts) {
  UpdatePromptWatch alreadyDue(true);
  EXPECT_FALSE(alreadyDue.changedToTrue(true));
  EXPECT_FALSE(alreadyDue.changedToTrue(false));
  EXPECT_TRUE(alreadyDue.changedToTrue(true));
  UpdatePromptWatch notDue(false);
  EXPECT_FALSE(notDue.changedToTrue(false));
  EXPECT_TRUE(notDue.changedToTrue(true));
  EXPECT_FALSE(notDue.changedToTrue(true));
}

TEST_F(ChecksTest, DeletingTheSelectedChannelKeepsTheCommunity) {
  std::vector<GlobalEventSubscription> subs;
  listenerCommunityEvent(subs);
  bl::selectedCommunityAndChannel().setValue({QString("ch"), QString("c1")});
  GlobalEvents::instance().fire(GlobalEventDeleteChannel{.communityId = "c1", .channelId = "other"});
  GlobalEvents::instance().deliverPending();
  EXPECT_EQ(bl::selectedCommunityAndChannel().value().channelId, QString("ch"));
  EXPECT_EQ(window, 2);
  GlobalEvents::instance().fire(GlobalEventDeleteChannel{.communityId = "c1", .channelId = "ch"});
  GlobalEvents::instance().deliverPending();
  EXPECT_EQ(bl::selectedCommunityAndChannel().value(), (bl::CommunityAndChannel{std::nullopt, QString("c1")}));
  EXPECT_EQ(window, 0);
  for (auto& s : subs) s.cancel();
}

}  // namespace
}  // namespace korvella::global_events::testing

namespace korvella::global_events::testing {
namespace {

TEST_F(ChecksTest, VerificationChecksAndRoleClaimingNeedTheirStatusAndAMountedHome) {
  int tips = 0, ipPages = 0;
  std::vector<std::string> claims;
  bool mounted = true;
  auto& p = checkPorts();
  p.afterNextFrame = [](std::function<void()> f) { f(); };
  p.homeMounted = [&mounted] { return mounted; };
  p.showEmailVerifyTips = [&tips] { ++tips; };
  p.openIpChangeVerification = [&ipPages] { ++ipPages; };
  p.showClaimRoleQuestions = [&claims](const models::CommunityStruct& c) { claims.push_back(c.communityId); };

  checkEmailVerifyStatus();
  checkIpChangeVerifyStatus();
  EXPECT_EQ(tips + ipPages, 0);  // both checked
  auto u = user();
  u.status = api::AccountEmailCheckStatus::unchecked;
  u.ipCheckStatus = api::AccountIpCheckStatus::unchecked;
  bl::loggedInUser().setValue(bl::LoggedInUserValue{std::make_shared<const api::LoggedInUser>(u)});
  checkEmailVerifyStatus();
  checkIpChangeVerifyStatus();
  EXPECT_EQ(tips, 1);
  EXPECT_EQ(ipPages, 1);

  std::vector<GlobalEventSubscription> subs;
  listenerCommunityEvent(subs);
  auto joined = std::make_shared<korvella::CommunityStruct>();
  joined->communityId = "c9";
  joined->ownerId = "someone";
  joined->claimRole = QDateTime::fromSecsSinceEpoch(1000);
  joined->joinedAt = QDateTime::fromSecsSinceEpoch(2000);
  GlobalEvents::instance().fire(GlobalEventJoinCommunity{.community = joined});
  GlobalEvents::instance().deliverPending();
  mounted = false;
  checkEmailVerifyStatus();
  GlobalEvents::instance().fire(GlobalEventJoinCommunity{.community = joined});
  GlobalEvents::instance().deliverPending();
  EXPECT_EQ(claims, std::vector<std::string>{"c9"});
  EXPECT_EQ(tips, 1);
  for (auto& s : subs) s.cancel();
}

}  // namespace
}  // namespace korvella::global_events::testing
