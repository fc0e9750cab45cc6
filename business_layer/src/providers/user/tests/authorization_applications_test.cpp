// The authorised applications over the loopback service: paging, search, the
// cursor check, the dates and the withdrawal.
#include <QtTest/QTest>

#include "business_layer/src/providers/user/authorization_applications.h"
#include "data_access_layer/src/api/tests/api_test_support.h"
#include "data_access_layer/src/http/http_result.h"
#include "extensions/src/logger.h"
#include "tools/fake_service/routes_community_extras.h"

namespace korvella::bl {
namespace {

using Json = nlohmann::ordered_json;
using korvella::testing::run;

Json authorizedApp(int n, const std::string& name) {
  return Json{{"app_id", std::to_string(800000000000000000LL + n)},
              {"name", name},
              {"bot_id", "b" + std::to_string(n)},
              {"created_at", 1700000000},
              {"icon", ""},
              {"owner_id", "1"},
              {"user_id", "2"}};
}

class AuthorizationApplicationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fx.started());
    fake::installCommunityExtrasAnswers(fx.opsOf(fake::Host::main), fx.opsOf(fake::Host::openPlatform), fx.state);
    log::addSink(&AuthorizationApplicationsTest::sink, this);
  }
  void TearDown() override { log::removeSink(&AuthorizationApplicationsTest::sink, this); }
  static void sink(log::Level level, std::string_view line, void* self) {
    if (level == log::Level::error) static_cast<AuthorizationApplicationsTest*>(self)->errors.emplace_back(line);
  }

  // The signed-out test client's apps (the fake files them under the empty user).
  void seed(int count, const std::string& name = "App") {
    Json& apps = fx.state.tables["userApps"][""];
    apps = Json::array();
    for (int i = 1; i <= count; ++i) apps.push_back(authorizedApp(i, name + " " + std::to_string(i)));
  }
  // Holds the provider as a page does and waits for its first value.
  const AuthorizationApplicationsState& loaded() {
    if (!held) held = true, hold = c.listen(authorizationApplicationsProvider, [](const auto*, const auto&) {});
    EXPECT_TRUE(QTest::qWaitFor([this] { return !c.read(authorizationApplicationsProvider).isLoading(); }, 10000));
    return c.read(authorizationApplicationsProvider).value();
  }
  AuthorizationApplicationsNotifier& notifier() { return c.notifier(authorizationApplicationsProvider); }
  std::vector<fake::Request> pageRequests() const {
    std::vector<fake::Request> out;
    for (const auto& e : fx.log())
      if (e.request.path == "/v1/users/installed-apps") out.push_back(e.request);
    return out;
  }

  api::testing::ApiFixture fx;
  provider::Container c;
  provider::Subscription hold;
  bool held = false;
  std::vector<std::string> errors;
};

TEST_F(AuthorizationApplicationsTest, PagesFollowTheLastIdUntilAShortPage) {
  seed(20);
  EXPECT_TRUE(loaded().hasMore);
  EXPECT_EQ(loaded().applications.size(), 20u);
  auto first = pageRequests();
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].queryValue("after"), "0");
  EXPECT_EQ(first[0].queryValue("limit"), "20");
  for (const auto& [key, value] : first[0].query) EXPECT_NE(key, "keyword");

  run([this] { return notifier().loadMore(); });
  auto pages = pageRequests();
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[1].queryValue("after"), "800000000000000020");
  EXPECT_FALSE(loaded().hasMore);
  EXPECT_EQ(loaded().applications.size(), 20u);
  EXPECT_FALSE(loaded().hasLoadMoreError);
}

TEST_F(AuthorizationApplicationsTest, AShortFirstPageEndsPaging) {
  seed(19);
  EXPECT_FALSE(loaded().hasMore);
  run([this] { return notifier().loadMore(); });
  EXPECT_EQ(pageRequests().size(), 1u);
}

TEST_F(AuthorizationApplicationsTest, SearchTrimsTheKeywordAndIgnoresAnUnchangedOne) {
  seed(3);
  Json& apps = fx.state.tables["userApps"][""];
  apps[1]["name"] = "The abc helper";
  loaded();
  run([this] { return notifier().search("   "); });
  EXPECT_EQ(pageRequests().size(), 1u);

  run([this] { return notifier().search("  abc "); });
  auto pages = pageRequests();
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[1].queryValue("keyword"), "abc");
  EXPECT_EQ(pages[1].queryValue("after"), "0");
  ASSERT_EQ(loaded().applications.size(), 1u);
  EXPECT_EQ(loaded().applications[0].appResult.name, "The abc helper");
  EXPECT_TRUE(notifier().hasKeyword());
}

TEST_F(AuthorizationApplicationsTest, ASupersededPageIsDropped) {
  seed(25, "Old");
  loaded();
  fake::Answer slow = fake::Answer::ok(Json::array({authorizedApp(30, "Old 30")}));
  slow.delay = std::chrono::milliseconds(300);
  fx.answer("BotApi.getUserAuthorizedApps", slow);
  auto more = notifier().loadMore();
  fx.clearScriptedAnswers();
  run([this] { return notifier().search("new"); });
  run([&more]() -> QCoro::Task<> { co_await std::move(more); });
  EXPECT_TRUE(loaded().applications.empty());
  EXPECT_FALSE(loaded().isLoadingMore);
}

TEST_F(AuthorizationApplicationsTest, ANonDecimalCursorEndsPagingWithoutARequest) {
  Json page = Json::array();
  for (int i = 1; i <= 20; ++i) page.push_back(authorizedApp(i, "A"));
  page[19]["app_id"] = "abc";
  fx.answer("BotApi.getUserAuthorizedApps", fake::Answer::ok(page));
  loaded();
  run([this] { return notifier().loadMore(); });
  EXPECT_EQ(pageRequests().size(), 1u);
  EXPECT_FALSE(loaded().hasMore);
  EXPECT_TRUE(loaded().hasLoadMoreError);
  EXPECT_NE(std::find(errors.begin(), errors.end(), "Invalid authorization application ID: abc"), errors.end());
}

TEST_F(AuthorizationApplicationsTest, SecondsAndMillisecondsGiveTheSameDate) {
  EXPECT_EQ(applicationCreatedAt(1700000000), applicationCreatedAt(1700000000000));
  EXPECT_EQ(applicationCreatedAt(1700000000).toMSecsSinceEpoch(), 1700000000000);
}

TEST_F(AuthorizationApplicationsTest, AFailedFirstPageIsAnErrorThatRefreshClears) {
  seed(2);
  fx.answer("BotApi.getUserAuthorizedApps", fake::Answer::fail(1500, "down"));
  held = true;
  hold = c.listen(authorizationApplicationsProvider, [](const auto*, const auto&) {});
  EXPECT_TRUE(QTest::qWaitFor([this] { return c.read(authorizationApplicationsProvider).hasError(); }, 10000));
  EXPECT_FALSE(errors.empty());
  EXPECT_EQ(errors.front().rfind("Authorization applications parsing failed: ", 0), 0u);
  fx.clearScriptedAnswers();
  run([this] { return notifier().refresh(); });
  EXPECT_EQ(loaded().applications.size(), 2u);
}

TEST_F(AuthorizationApplicationsTest, RevokeRemovesTheAppOnlyAfterTheServiceAgrees) {
  seed(3);
  const AuthorizedApplication second = loaded().applications[1];
  fx.state.tables["switches"]["refuseRevoke"] = true;
  EXPECT_TRUE(korvella::testing::failure<dal::HttpBusinessError>([&] { return notifier().revoke(second); }));
  EXPECT_EQ(loaded().applications.size(), 3u);

  fx.state.tables["switches"]["refuseRevoke"] = false;
  fx.clearLog();
  run([&] { return notifier().revoke(second); });
  auto log = fx.log();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].request.method, "DELETE");
  EXPECT_EQ(log[0].request.path, "/v1/users/apps/800000000000000002");
  ASSERT_EQ(loaded().applications.size(), 2u);
  EXPECT_NE(loaded().applications[1].appResult.appId, second.appResult.appId);

  AuthorizedApplication odd = second;
  odd.appResult.appId = "../users";
  fx.clearLog();
  EXPECT_THROW(run([&] { return notifier().revoke(odd); }), std::invalid_argument);
  EXPECT_TRUE(fx.log().empty());
}

}  // namespace
}  // namespace korvella::bl
