/*
 * Checks the helpers behind adding an app to a community: which permissions are shown and sent,
 * which channel and communities are offered, and how dates, links and the success line are formed.
 * Most tests call a free function with plain values and compare the result, so no window or server
 * takes part. Bit 63 serves throughout as a permission bit without a name, which must be neither
 * shown nor sent.
 */
#include <gtest/gtest.h>

#include <QtGui/QColor>

#include "app/pages/web_pc/components/settings/src/app_integration_web.h"
#include "business_layer/src/permission/permission.h"

namespace korvella::webpc::settings {
namespace {

using bl::Permission;
using bl::PermissionX;

// Reduces the groups to their keys in the order returned, so a comparison checks the order too.
std::vector<QString> keysOf(const std::vector<AppPermissionGroup>& groups) {
  std::vector<QString> out;
  for (const auto& g : groups) out.push_back(g.key);
  return out;
}

TEST(AppPermissionGroups, OnlyWhatTheAppAsksForInGroupOrder) {
  struct Case {
    const char* name;
    uint64_t required;
    std::vector<QString> keys;
  };
  // The text case lists sendContent first yet expects "general" before "text": the order comes
  // from the groups, not from the request. A bit without a name yields no group at all, not even
  // "advanced".
  const Case cases[] = {
      {"nothing asked", 0, {}},
      {"voice only", PermissionX::connect | PermissionX::speak, {"voice"}},
      {"text and general", PermissionX::sendContent | PermissionX::viewChannel, {"general", "text"}},
      {"a right outside the groups", PermissionX::manageBot, {"advanced"}},
      {"a bit no permission names", uint64_t{1} << 63, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(keysOf(appPermissionGroups(c.required)), c.keys) << c.name;
}

TEST(AppPermissionGroups, EveryRequiredNamedBitIsShownOnce) {
  // Administrator and managing bots belong to none of the three groups: they must not be granted unseen.
  const uint64_t required = PermissionX::admin | PermissionX::manageBot | PermissionX::sendContent |
                            PermissionX::viewChannel | (uint64_t{1} << 63);
  // Gathers the bits of the rows seen so far; a row whose bit is already in here would be a
  // duplicate.
  uint64_t shown = 0;
  int rows = 0;
  for (const auto& g : appPermissionGroups(required))
    for (Permission p : g.permissions) {
      EXPECT_EQ(shown & PermissionX::value(p), 0u) << "a bit shown twice";
      shown |= PermissionX::value(p);
      ++rows;
    }
  // Bit 63 is masked out on the right, so the check demands every named bit that was asked for and
  // nothing more.
  EXPECT_EQ(shown, required & namedPermissionBits());
  EXPECT_EQ(rows, 4);  // viewChannels and viewCircleChannel share one bit: one row
  const auto groups = appPermissionGroups(required);
  // Rights outside the three groups land in "advanced", which comes last.
  EXPECT_EQ(groups.back().key, "advanced");
  EXPECT_EQ(groups.back().permissions, (std::vector<Permission>{Permission::administrator, Permission::manageBot}));
}

TEST(JoinPermissions, SendsOnlyBitsAskedForLeftOnAndNamed) {
  const uint64_t unnamed = uint64_t{1} << 63;
  const uint64_t required = PermissionX::sendContent | PermissionX::connect | unnamed;
  // The user withheld connect; a bit the app never asked for cannot sneak in through granted.
  const uint64_t granted = PermissionX::sendContent | PermissionX::manageBot | unnamed;
  // Only sendContent is in both masks and named: connect is missing from granted, manageBot from
  // required, and bit 63 has no name.
  EXPECT_EQ(joinPermissions(granted, required), PermissionX::sendContent);
  EXPECT_EQ(joinPermissions(0, required), 0u);
}

TEST(JoinChannelId, OnlyAChannelOfTheChosenCommunity) {
  using bl::CommunityAndChannel;
  struct Case {
    const char* name;
    CommunityAndChannel selection;
    std::string community;
    std::optional<std::string> expected;
  };
  // The channel id comes first in the selection and the community id second, despite the type's
  // name. An empty channel id counts as none, and a community that differs from the chosen one,
  // "dm" included, gives no channel.
  const Case cases[] = {
      {"same community", {QString("c1"), QString("k1")}, "k1", "c1"},
      {"another community's channel", {QString("c1"), QString("k1")}, "k2", std::nullopt},
      {"no channel selected", {std::nullopt, QString("k1")}, "k1", std::nullopt},
      {"empty channel id", {QString(""), QString("k1")}, "k1", std::nullopt},
      {"direct messages", {QString("c1"), QString("dm")}, "k1", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(joinChannelId(c.selection, c.community), c.expected) << c.name;
}

TEST(AppCreationDate, SecondsAndMillisecondsAreTheSameInstant) {
  // Zero and negative times mean no date, not one in or before 1970.
  EXPECT_FALSE(appCreationDate(0).has_value());
  EXPECT_FALSE(appCreationDate(-5).has_value());
  ASSERT_TRUE(appCreationDate(1'700'000'000).has_value());
  // The same instant is given once in seconds and once in milliseconds, so the function has to
  // tell the unit from the size of the number.
  EXPECT_EQ(*appCreationDate(1'700'000'000), *appCreationDate(1'700'000'000'000));
  EXPECT_EQ(appCreationDate(1'700'000'000)->toMSecsSinceEpoch(), 1'700'000'000'000);
}

TEST(AppDetail, CompactActionsFrom156AndCommandsByScope) {
  // The two calls pin the limit: 156 itself is already compact.
  EXPECT_FALSE(showsCompactActions(155));
  EXPECT_TRUE(showsCompactActions(156));
  using models::BotCommandScope;
  // The flag opens administrator commands only; a direct message command stays unlisted even when
  // it is true.
  EXPECT_TRUE(commandListed(BotCommandScope::all, false));
  EXPECT_FALSE(commandListed(BotCommandScope::administrators, false));
  EXPECT_TRUE(commandListed(BotCommandScope::administrators, true));
  EXPECT_FALSE(commandListed(BotCommandScope::directMessage, true));
}

TEST(AppStoreLink, TheAppsOwnAddressNotItsIcon) {
  // The & in the id must become %26, or it would end client_id and begin another query parameter.
  EXPECT_EQ(appStoreLink("open.example", "7&1"), "https://open.example/oauth2/authorize?client_id=7%261");
}

TEST(OfferedCommunities, BySourceAndTheRightToManageBots) {
  auto community = [](const char* id) {
    models::CommunityStruct c;
    c.communityId = id;
    c.name = id;
    return c;
  };
  const std::vector<models::CommunityStruct> mine{community("a"), community("b"), community("c")};
  // "b" does not let the member manage bots.
  auto bits = [](const std::string& id) { return id == "b" ? PermissionX::sendContent : PermissionX::manageBot; };
  models::RobotListResult app;
  app.appId = "1";
  app.market = false;
  // The list names only "c", so a result containing "a" shows that the list was not applied.
  app.applicableCommunities = std::vector<std::string>{"c"};
  auto ids = [](const std::vector<models::CommunityStruct>& cs) {
    std::vector<std::string> out;
    for (const auto& c : cs) out.push_back(c.communityId);
    return out;
  };
  // From the market the list is ignored and only the right to manage bots counts, which removes
  // "b".
  EXPECT_EQ(ids(offeredCommunities(mine, robot::AppAddSource::appMarket, app, bits)),
            (std::vector<std::string>{"a", "c"}));
  // From a bot's profile an app outside the market is held to its own list; once market is true,
  // the same call gives "a" and "c" again.
  EXPECT_EQ(ids(offeredCommunities(mine, robot::AppAddSource::botProfile, app, bits)), (std::vector<std::string>{"c"}));
  app.market = true;
  EXPECT_EQ(ids(offeredCommunities(mine, robot::AppAddSource::botProfile, app, bits)),
            (std::vector<std::string>{"a", "c"}));
}

TEST(AddedLine, EveryOccurrenceOfTheNameMarkedAndTheRestEscaped) {
  const QColor red(255, 0, 0);
  // The colour is written with alpha first, hence ff before ff0000. The <b> must come out escaped,
  // or a name or text could bring in markup of its own.
  EXPECT_EQ(highlightedAddedLine("Dice <b> Dice", "Dice", red),
            "<font color=\"#ffff0000\">Dice</font> &lt;b&gt; <font color=\"#ffff0000\">Dice</font>");
  // An empty name marks nothing, though an empty string could be found at every position.
  EXPECT_EQ(highlightedAddedLine("a <i>", "", red), "a &lt;i&gt;");
}

}  // namespace
}  // namespace korvella::webpc::settings
