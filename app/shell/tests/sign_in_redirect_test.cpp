#include <gtest/gtest.h>

#include <map>

#include "app/shell/src/sign_in_redirect.h"
#include "router/src/codec.h"

namespace korvella::shell {
namespace {

// The matched location is the path alone, while uri keeps the query: "/channels/5/9?visitor=true"
// matches as "/channels/5/9" with visitor among the parameters.
router::RouteState stateOf(const QString& uri) {
  router::RouteState s;
  s.uri = uri;
  const auto parts = router::splitLocation(uri);
  s.matchedLocation = parts.path;
  s.queryParameters = router::parseQuery(parts.query);
  return s;
}

// A small world: which channels exist where, what is remembered, what was written.
struct World {
  bool signedIn = false;
  bool boxesOpen = false;
  std::map<QString, QString> channelCommunity;  // channel -> community
  std::map<QString, QString> remembered;        // community -> channel
  std::map<QString, QString> firstText;         // community -> channel
  // Still empty after a run means that the redirect did not call the callback, which the visitor
  // test relies on.
  std::optional<QString> initialRoutePath;
  std::optional<routes::HomeRouteSelection> synced;

  // The callbacks capture this World by pointer, so the context must not outlive it. They read the
  // fields when called, which makes later changes to the fields visible.
  RedirectContext context() {
    RedirectContext c;
    c.signedIn = [this] { return signedIn; };
    c.boxesOpen = [this] { return boxesOpen; };
    c.rememberedChannel = [this](const QString& k) -> std::optional<QString> {
      auto it = remembered.find(k);
      return it == remembered.end() ? std::nullopt : std::optional(it->second);
    };
    c.rememberChannel = [this](const QString& k, const QString& v) { remembered[k] = v; };
    c.channelInCommunity = [this](const QString& community, const QString& channel) {
      // An unknown channel belongs to no community, just as one listed under another community
      // fails the check.
      auto it = channelCommunity.find(channel);
      return it != channelCommunity.end() && it->second == community;
    };
    c.firstTextChannel = [this](const QString& k) -> std::optional<QString> {
      auto it = firstText.find(k);
      return it == firstText.end() ? std::nullopt : std::optional(it->second);
    };
    c.storeInitialRoutePath = [this](const QString& l) { initialRoutePath = l; };
    c.syncSelection = [this](const routes::HomeRouteSelection& s) { synced = s; };
    c.syncFromLocation = [](const QString&, const QString&) {};
    c.badgeAcquired = [](const QString&, const QString&) {};
    return c;
  }
};

class SignInRedirect : public ::testing::Test {
 protected:
  // The waiting address is static and would otherwise carry over from one test to the next.
  void SetUp() override { globalRedirectTarget().setValue(std::nullopt); }
  World world;
  std::optional<QString> run(const QString& uri) { return signInRedirect(stateOf(uri), world.context()); }
};

TEST_F(SignInRedirect, Table) {
  struct Row {
    bool signedIn;
    bool boxesOpen;
    const char* uri;
    std::optional<QString> expected;
  };
  const std::vector<Row> rows{
      {false, false, "/friend", QStringLiteral("/login")},
      {false, false, "/settings", QStringLiteral("/login")},
      {false, false, "/login", std::nullopt},
      {false, false, "/reset-password-page?code=123", std::nullopt},
      {false, false, "/dialog/loggedout?reason=banned", std::nullopt},
      {false, false, "/no-such-place", QStringLiteral("/login")},
      {true, false, "/mobile-login", QStringLiteral("/")},
      {true, false, "/friend", std::nullopt},
      {true, false, "/channels/5", QStringLiteral("/channels/5")},
      {true, false, "/channels/5/7", QStringLiteral("/channels/5/7")},
      {true, true, "/channels/5", QStringLiteral("/channels/5/9")},   // remembered 9 of community 5
      {true, true, "/channels/6", QStringLiteral("/channels/6/61")},  // remembered 8 moved away: first text channel
      {true, true, "/channels/5/7", QStringLiteral("/channels/5")},   // 7 is not in 5, and 5 has no text channel
      {true, true, "/channels/7", QStringLiteral("/channels/7")},     // nothing to choose
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.uri);
    // The redirect writes remembered channels and selections into the world, so a row starts from
    // a fresh one.
    world = World{};
    world.signedIn = r.signedIn;
    world.boxesOpen = r.boxesOpen;
    // For "/channels/5/7", channel 7 belongs to 3 and is dropped; 5 has no first text channel, so
    // the community address alone results. The remembered 9 is not consulted, since the address
    // did name a channel.
    world.channelCommunity = {{"9", "5"}, {"8", "4"}, {"61", "6"}, {"7", "3"}};
    world.remembered = {{"5", "9"}, {"6", "8"}};
    world.firstText = {{"6", "61"}};
    // Signed-out rows leave their address waiting. Without this reset the "/mobile-login" row
    // would return "/no-such-place" from the row before it instead of "/".
    globalRedirectTarget().setValue(std::nullopt);
    EXPECT_EQ(run(QString::fromUtf8(r.uri)), r.expected);
  }
}

TEST_F(SignInRedirect, SignedOutDeepLinkWaitsForTheFirstHomeNavigationAfterSignIn) {
  EXPECT_EQ(run("/channels/1/2"), QStringLiteral("/login"));
  EXPECT_EQ(globalRedirectTarget().value(), QStringLiteral("/channels/1/2"));
  world.signedIn = true;
  EXPECT_EQ(run("/friend"), std::nullopt);  // not a home navigation: the target waits
  EXPECT_EQ(run("/"), QStringLiteral("/channels/1/2"));
  // The visit to "/" consumed the address, so a further one would not jump to it again.
  EXPECT_EQ(globalRedirectTarget().value(), std::nullopt);
}

TEST_F(SignInRedirect, VisitorAddressSelectsAsVisitorAndLeavesTheStartPath) {
  world.signedIn = true;
  // The boxes are closed here, so channel 9 passes although this world lists no channels.
  EXPECT_EQ(run("/channels/5/9?visitor=true"), QStringLiteral("/channels/5/9"));
  ASSERT_TRUE(world.synced);
  EXPECT_TRUE(world.synced->isVisitor);
  EXPECT_EQ(world.initialRoutePath, std::nullopt);
  // The same address without the flag is the counter-check: now the start path is written.
  EXPECT_EQ(run("/channels/5/9"), QStringLiteral("/channels/5/9"));
  EXPECT_EQ(world.initialRoutePath, QStringLiteral("/channels/5/9"));
  EXPECT_FALSE(world.synced->isVisitor);
}

TEST_F(SignInRedirect, RemembersTheChosenChannel) {
  world.signedIn = world.boxesOpen = true;
  world.channelCommunity = {{"61", "6"}};
  world.firstText = {{"6", "61"}};
  // Nothing is remembered for 6, so the first text channel 61 is chosen and then written back.
  EXPECT_EQ(run("/channels/6"), QStringLiteral("/channels/6/61"));
  EXPECT_EQ(world.remembered["6"], QStringLiteral("61"));
}

}  // namespace
}  // namespace korvella::shell
