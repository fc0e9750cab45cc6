/*
 * Runs the navigation helpers against a real router built from the application's route table, and
 * compares the whole page stack, read as location strings, after the steps. Tests that need a
 * router call use() first, which sets the process-wide platform and then builds it; the helpers
 * take that router and change its stack. Where a helper waits for a pushed page, the test starts
 * it as a coroutine and a queued pop supplies the result. Tear-down resets the platform and the
 * home-switch callback, because both outlive the fixture.
 */
#include <gtest/gtest.h>

#include <QtTest/QTest>

#include "app/routes/src/navigation_helpers.h"
#include "tools/testing/await.h"

namespace {

using namespace korvella::routes;
namespace router = korvella::router;

class NavigationHelpers : public ::testing::Test {
 protected:
  // The platform is set before appRoutes() runs, since the list of entries depends on it. A second
  // call in the same test replaces the router, so the stack starts afresh.
  void use(router::Platform p) {
    router::setPlatform(p);
    router_ = std::make_unique<router::Router>(appRoutes());
  }
  // The callback must be cleared here: a test may have set a lambda that refers to its own local
  // variables, which are gone by now.
  void TearDown() override {
    router_.reset();
    router::setPlatform({});
    setSwitchHomeToConversationList({});
  }
  // Bottom page first; each entry is the full location with its query, so a changed parameter
  // shows up as well as a changed page.
  QStringList stack() const {
    QStringList out;
    for (const auto& e : router_->configuration()) out << e.match.state.uri;
    return out;
  }
  std::unique_ptr<router::Router> router_;
};

TEST_F(NavigationHelpers, SingleTaskOnMobileKeepsOneConversation) {
  use({false, false});
  int switched = 0;
  setSwitchHomeToConversationList([&] { ++switched; });
  router_->go("/");
  DirectMessageRoute a;
  a.channelId = "1";
  pushSingleTask(*router_, a);
  router_->pushLocation("/dm/1/notification-message/text");
  GroupChatMessageRoute b;
  b.channelId = "2";
  router_->pushLocation(b.location());
  DirectMessageRoute c;
  c.channelId = "3";
  // The third conversation drops the three pages opened above home, so "/", "/dm/1", the
  // notification page and the group page become "/" and "/dm/3".
  pushSingleTask(*router_, c);
  EXPECT_EQ(stack(), (QStringList{"/", "/dm/3"}));
  // The wait outlasts the 200 ms delay by 60 ms. It also lets the pending calls run while the
  // counter they refer to still exists.
  QTest::qWait(260);
  EXPECT_EQ(switched, 2);  // once per opening, after 200 ms
}

TEST_F(NavigationHelpers, SingleTaskOnDesktopGoes) {
  use({true, false});
  router_->go("/friend");
  router_->pushLocation("/settings/about-us");
  GroupChatMessageRoute g;
  g.channelId = "7";
  pushSingleTask(*router_, g);
  EXPECT_EQ(stack(), QStringList{"/dm/group/7"});
}

// A pure check of the path, so neither a platform nor a router is set up.
TEST_F(NavigationHelpers, IsHomePath) {
  const std::pair<const char*, bool> cases[] = {{"/", true},
                                                {"/channels/12", true},
                                                {"/channels/12/34", true},
                                                {"/channels/12/circle/34", false},
                                                {"/friend", false}};
  for (const auto& [loc, want] : cases) EXPECT_EQ(isHomePath(loc), want) << loc;
}

TEST_F(NavigationHelpers, BackHomeClosesPagesAndARootDialog) {
  use({false, false});
  router_->go("/channels/1/2");
  auto settings = router_->pushLocation("/settings/about-us");
  router_->pushLocation("/change-theme");
  QObject rootDialog;
  bool closed = false;
  // The lambda assigns on purpose: it records that it was called and returns true in one
  // expression.
  router_->addTransient(&rootDialog, [&] { return closed = true; });
  backHomeOrRoute(*router_);
  EXPECT_EQ(stack(), QStringList{"/channels/1/2"});
  EXPECT_TRUE(closed);
  EXPECT_TRUE(settings->isDone());

  router_->pushLocation("/settings/about-us");
  router_->pushLocation("/change-theme");
  // With a predicate the closing stops at the first page that matches, so only the theme page goes
  // and the settings page stays.
  backHomeOrRoute(*router_, [](const router::RouteMatch& m) { return m.node->name == "AboutUsPageRoute"; });
  EXPECT_EQ(stack(), (QStringList{"/channels/1/2", "/settings/about-us"}));
}

TEST_F(NavigationHelpers, NavigateAsVisitor) {
  use({false, false});
  router_->go("/");
  HomeChannelRoute route;
  route.communityId = "4";
  route.channelId = "8";
  auto result = korvella::testing::run([&]() -> QCoro::Task<std::optional<QVariant>> {
    // The page is pushed by the call itself, before anything is awaited, so the stack can be
    // checked at once.
    auto task = navigateAsVisitor(*router_, route, false);
    EXPECT_EQ(stack(), (QStringList{"/", "/channels/4/8?visitor=true"}));
    // Queued, so that the pop runs from the event loop once the coroutine below is already waiting
    // for its result.
    QMetaObject::invokeMethod(
        router_.get(), [&] { router_->pop(QVariant(3)); }, Qt::QueuedConnection);
    co_return co_await std::move(task);
  });
  EXPECT_EQ(result, std::optional<QVariant>(QVariant(3)));
  // Replacing has no result to wait for: it returns nullopt, and the visitor location takes the
  // place of "/", the one page left after the pop.
  auto replaced = korvella::testing::run([&] { return navigateAsVisitor(*router_, route, true); });
  EXPECT_EQ(replaced, std::nullopt);
  EXPECT_EQ(stack(), (QStringList{"/channels/4/8?visitor=true"}));
}

TEST_F(NavigationHelpers, OpenByPlatform) {
  use({true, false});
  router_->go("/friend");
  QAChannelRoute qa;
  qa.communityId = "3";
  qa.channelId = "9";
  EXPECT_EQ(korvella::testing::run([&] { return open(*router_, qa); }), std::nullopt);
  EXPECT_EQ(stack(), QStringList{"/channels/3/9"});
  // On the desktop a circle opens inside the channel view, with its id in the channel's place:
  // circle 11 of community 3 becomes "/channels/3/11".
  CircleHomePageRoute circle;
  circle.communityId = "3";
  circle.circleId = "11";
  EXPECT_EQ(korvella::testing::run([&] { return open(*router_, circle, false); }), std::nullopt);
  EXPECT_EQ(stack(), QStringList{"/channels/3/11"});

  use({false, false});
  router_->go("/");
  circle.topicId = "t";
  router_->pushLocation("/change-theme");
  // On a phone, true replaces the top page, so "/change-theme" gives way to the circle's own page.
  // Without the argument, as below, the page is pushed and its result awaited.
  EXPECT_EQ(korvella::testing::run([&] { return open(*router_, circle, true); }), std::nullopt);
  EXPECT_EQ(stack(), (QStringList{"/", "/channels/3/circle/11?topic-id=t"}));
  auto pushed = korvella::testing::run([&]() -> QCoro::Task<std::optional<QVariant>> {
    auto task = open(*router_, qa);
    EXPECT_EQ(stack().last(), "/channel/qa/3/9");
    QMetaObject::invokeMethod(
        router_.get(), [&] { router_->pop(QVariant(true)); }, Qt::QueuedConnection);
    co_return co_await std::move(task);
  });
  EXPECT_EQ(pushed, std::optional<QVariant>(QVariant(true)));
}

}  // namespace
