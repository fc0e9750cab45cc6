/*
 * Checks how home locations are built, recognised and turned into a selected community and
 * channel, and how that selection drives redirects. A location is parsed into a selection, which
 * sync writes to one of two shared holders, one for ordinary visits and one for visitors. The
 * redirect from "/" then reads the ordinary holder. These holders, the platform and the
 * joined-community hook outlive a test, so the tests set what they need first and put most of it
 * back afterwards.
 */
#include <gtest/gtest.h>

#include "app/routes/generated/app_routes.h"
#include "app/routes/src/home_route_selection.h"
#include "app/routes/src/routes_path.h"

namespace {

using namespace korvella::routes;
namespace router = korvella::router;

TEST(RoutePath, LocationsAndRecognition) {
  // The channel id is the first argument but the last path segment: ("34", "12") gives community
  // 12, channel 34.
  EXPECT_EQ(RoutePath::homeChannelLocation("34", "12"), "/channels/12/34");
  EXPECT_EQ(RoutePath::notificationMessageLocation("5", "groupChat"), "/dm/5/notification-message/groupChat");
  EXPECT_EQ(RoutePath::withVisitorQuery("/channels/1/2"), "/channels/1/2?visitor=true");
  // An existing visitor value is replaced rather than duplicated, and other parameters stay. The
  // value is matched case-sensitively, so "True" does not count.
  EXPECT_EQ(RoutePath::withVisitorQuery("/channels/1/2?a=b&visitor=false"), "/channels/1/2?a=b&visitor=true");
  EXPECT_TRUE(RoutePath::isVisitorUri("/friend?visitor=true"));
  EXPECT_FALSE(RoutePath::isVisitorUri("/friend?visitor=True"));

  // One or two numeric segments must follow "channels". Empty segments are skipped, and hex digits
  // with a 0x prefix or spaces around a number are accepted.
  const std::pair<const char*, bool> home[] = {
      {"/channels/12", true},
      {"/channels/12/34", true},
      {"/channels/12/", true},
      {"/channels//12", true},
      {"/channels/0x1f/ 7 ", true},
      {"/channels/abc", false},
      {"/channels/12/circle/34", false},
      {"/channels", false},
      {"/channel/12", false},
  };
  for (const auto& [uri, want] : home) EXPECT_EQ(RoutePath::isChannelsHomeUri(uri), want) << uri;

  const std::pair<const char*, const char*> migrate[] = {{"/channel/1/2", "/channels/1/2"},
                                                         {"/channels/1/2", "/channels/1/2"},
                                                         {"/dm/5", "/dm/5"},
                                                         {"/friend", "/friend"}};
  for (const auto& [in, out] : migrate) EXPECT_EQ(RoutePath::migrateHomePath(in), out);
}

TEST(HomeRouteSelection, FromLocation) {
  const CommunityAndChannel current{QString("77"), QString("9")};
  struct Case {
    const char* location;
    const char* uri;
    std::optional<HomeRouteSelection> want;
  };
  // The path decides the ids and the query in the uri decides the visitor flag.
  // "/community/explore/result" keeps the current channel, 77, instead of taking "result" as an
  // id. "/friends" does not match "/friend", yet "/community/explorer" does count as explore, with
  // no channel.
  const Case cases[] = {
      {"/dm/group", "/dm/group", HomeRouteSelection{"dm", QString("group"), false}},
      {"/dm/group/8", "/dm/group/8", HomeRouteSelection{"dm", QString("8"), false}},
      {"/friend", "/friend?visitor=true", HomeRouteSelection{"dm", QString("fl"), true}},
      {"/friends", "/friends", std::nullopt},
      {"/dm/4/notification-message/text", "/dm/4/notification-message/text", HomeRouteSelection{"dm", QString("4")}},
      {"/community/explore/result", "/community/explore/result", HomeRouteSelection{"explore", QString("77")}},
      {"/community/explore", "/community/explore", HomeRouteSelection{"explore", std::nullopt}},
      {"/community/explore/x", "/community/explore/x", HomeRouteSelection{"explore", QString("x")}},
      {"/community/explorer", "/community/explorer", HomeRouteSelection{"explore", std::nullopt}},
      {"/channels/1/2", "/channels/1/2", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HomeRouteSelection::fromLocationOrNull(current, c.location, c.uri), c.want) << c.location;
    // The redirect check must agree with the parser: it is true exactly where a selection was
    // found.
    EXPECT_EQ(HomeRouteSelection::shouldSyncSelectedInRedirect(c.location, c.uri), c.want.has_value());
  }
}

TEST(HomeRouteSelection, SyncNotifiesOnceAndKeepsVisitorsApart) {
  // Both holders are cleared before listening, so the resets are not counted. The second sync
  // writes an equal value and must not notify again.
  selectedCommunityAndChannel().setValue({});
  visitorCommunityAndChannel().setValue({});
  int selectedChanges = 0, visitorChanges = 0;
  const auto a = selectedCommunityAndChannel().addListener([&] { ++selectedChanges; });
  const auto b = visitorCommunityAndChannel().addListener([&] { ++visitorChanges; });
  const HomeRouteSelection s{"5", QString("9"), false};
  HomeRouteSelectionSync::sync(s);
  HomeRouteSelectionSync::sync(s);
  EXPECT_EQ(selectedChanges, 1);
  HomeRouteSelectionSync::syncFromLocation("/friend", "/friend?visitor=true");
  EXPECT_EQ(visitorChanges, 1);
  EXPECT_EQ(selectedChanges, 1);
  // The pair stores the channel first, the reverse of HomeRouteSelection: community "dm" with
  // channel "fl" is held as {"fl", "dm"}.
  EXPECT_EQ(visitorCommunityAndChannel().value(), (CommunityAndChannel{QString("fl"), QString("dm")}));
  EXPECT_TRUE(homePageControllerIsVisitor().value());
  // The listeners capture local counters by reference, so they must be removed before the counters
  // go out of scope.
  selectedCommunityAndChannel().removeListener(a);
  visitorCommunityAndChannel().removeListener(b);
}

TEST(HomeRoute, RedirectInLandscape) {
  const auto saved = router::platform();
  router::setPlatform({true, false});
  // Community 5 is the one joined community here, which is why selecting 6 falls back to
  // "/friend".
  setJoinedCommunityTest([](const QString& id) { return id == "5"; });
  struct Case {
    CommunityAndChannel selected;
    const char* want;
  };
  // Pairs are channel, then community. A joined community without a channel still redirects,
  // leaving a trailing slash: "/channels/5/".
  const Case cases[] = {
      {{QString("1"), QString("dm")}, "/friend"},     {{QString("1"), QString("6")}, "/friend"},  // not joined
      {{std::nullopt, QString("5")}, "/channels/5/"}, {{QString("3"), QString("5")}, "/channels/5/3"}, {{}, "/friend"},
  };
  for (const auto& c : cases) {
    selectedCommunityAndChannel().setValue(c.selected);
    EXPECT_EQ(homeRouteRedirect({}), std::optional<QString>(c.want)) << c.want;
  }
  // Through the router: "/" never shows a page of its own on the desktop.
  selectedCommunityAndChannel().setValue({std::nullopt, QString("5")});
  router::Router r(appRoutes());
  r.go("/");
  EXPECT_EQ(r.currentLocation(), "/channels/5/");
  EXPECT_EQ(r.configuration().back().match.node->name, "HomeChannelRoute");
  // With the first platform flag off, "/" is not redirected.
  router::setPlatform({false, false});
  EXPECT_EQ(homeRouteRedirect({}), std::nullopt);
  router::setPlatform(saved);
  setJoinedCommunityTest({});
  selectedCommunityAndChannel().setValue({});
}

TEST(LandscapeCommunityPage, VisitorAndHint) {
  // Channel 2 of community 1 is held as visited, so it counts as a visitor page without any query.
  // Channel 3 does not match the held pair and needs visitor=true in its uri.
  visitorCommunityAndChannel().setValue({QString("2"), QString("1")});
  EXPECT_TRUE(isLandscapeCommunityVisitor("/channels/1/2", "1", "2"));
  EXPECT_FALSE(isLandscapeCommunityVisitor("/channels/1/3", "1", "3"));
  EXPECT_TRUE(isLandscapeCommunityVisitor("/channels/1/3?visitor=true", "1", "3"));
  visitorCommunityAndChannel().setValue({});
  using korvella::models::ChannelType;
  // The trailing comma is part of the expected text. With no channel type the hint is empty.
  EXPECT_EQ(visitorHint(ChannelType::circle), "No permission to publish post,");
  EXPECT_EQ(visitorHint(ChannelType::announcement), "No input permission,");
  EXPECT_EQ(visitorHint(ChannelType::voice), "No operation permission,");
  EXPECT_EQ(visitorHint(std::nullopt), "");
}

}  // namespace
