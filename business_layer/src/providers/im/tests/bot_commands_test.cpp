// Bot commands of the composer over the loopback service (main and open
// platform) and the real provider-state rows of an encrypted database.
#include "business_layer/src/providers/im/channel/bot_commands.h"

#include "business_layer/src/global_events/global_event_records.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/providers/im/channel/channel_feature_links.h"
#include "business_layer/src/providers/im/tests/im_test_support.h"
#include "business_layer/src/providers/user/persisted_state.h"

namespace korvella::bl {
namespace bot_commands_test {

using korvella::testing::await;
using models::BotCommandScope;
using testing::ImTest;
using testing::settle;

// The command belongs to app a1 whatever its id, also when it is put into another app's list, so
// tests can tell commands apart by id only.
Json command(const std::string& id, BotCommandScope scope = BotCommandScope::all) {
  return Json{{"command_id", id}, {"name", "cmd" + id}, {"visible_level", int(scope)}, {"type", 1}, {"app_id", "a1"}};
}

Json app(const std::string& appId, const std::string& botId, int status, Json commands) {
  return Json{{"app_id", appId}, {"name", "app" + appId}, {"bot_username", "bot" + botId},
              {"icon", ""},      {"owner_id", "1"},       {"bot_id", botId},
              {"created_at", 1}, {"status", status},      {"commands", std::move(commands)}};
}

template <class T>
std::vector<std::string> idsOf(const std::vector<T>& list) {
  std::vector<std::string> out;
  for (const auto& e : list) {
    // A command has an app id too, so appId alone would not tell the types apart; only an element
    // that also has a bot id counts as an app and is listed by its app id.
    if constexpr (requires {
                    e.appId;
                    e.botId;
                  })
      out.push_back(e.appId);
    else
      out.push_back(e.commandId);
  }
  return out;
}

class BotCommandsTest : public ImTest {
 protected:
  void SetUp() override {
    // The function reads the member now on each call, so a test ages the stored rows just by
    // adding milliseconds to it.
    db::databaseSettings().clock = [this] { return now; };  // read when the database opens
    ImTest::SetUp();
    installChannelFeatureLinks(container());
  }
  void channelCommands(Json list) {
    fx.answer("CommunityApi.getCommunityCommands", fake::Answer::ok(Json{{"list", std::move(list)}}));
  }
  void commandList(Json commands) { fx.answer("BotApi.getCommandList", fake::Answer::ok(std::move(commands))); }
  template <class P>
  auto settled(provider::Container& c, const P& p) {
    // The subscription is kept in subs so that the provider stays listened to after this returns.
    // The value is read again after settle(), so it includes changes that came just after loading
    // ended, and it is returned as a copy.
    subs.push_back(c.listen(p, [](const auto*, const auto&) {}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !c.read(p).isLoading(); }, 10000));
    settle();
    return c.read(p).value();
  }
  // Gives a container with no provider state, over the same database and service, much like a
  // restart of the app: a provider read there must restore its value or fetch it. The
  // subscriptions to earlier containers are dropped first.
  provider::Container& fresh() {
    subs.clear();
    containers.push_back(std::make_unique<provider::Container>());
    return *containers.back();
  }
  int requests(const QString& path) { return int(requestsTo(path).size()); }
  bool stored(const std::string& key) {
    auto& c = container();
    // The key is passed as a parameter, so the coroutine keeps its own copy while it is suspended.
    return korvella::testing::await([](provider::Container& c, std::string key) -> QCoro::Task<bool> {
      auto storage = co_await provider::futureOf(c, storageProvider);
      co_return (co_await storage->read(key)).has_value();
    }(c, key));
  }

  int64_t now = 1'700'000'000'000;
  std::vector<provider::Subscription> subs;
  const QString communityCommandsPath = QStringLiteral("/v1/communities/500/commands");
  const QString commandListPath = QStringLiteral("/v1/apps/commands");
};

TEST_F(BotCommandsTest, NothingToAskGivesAnEmptyMapWithoutTheAppStore) {
  EXPECT_TRUE(settled(container(), quickCommandProvider("")).empty());
  EXPECT_TRUE(fx.log().empty());
  // The community's list is fetched, but it names no command, so the second request is skipped and
  // the whole map is empty, without even an entry for 9001.
  channelCommands(Json{{"9001", Json::array()}});
  EXPECT_TRUE(settled(container(), quickCommandProvider("500")).empty());
  EXPECT_EQ(requests(communityCommandsPath), 1);
  EXPECT_EQ(requests(commandListPath), 0);
}

TEST_F(BotCommandsTest, ChannelsListTheKnownCommandsInTheirOrder) {
  channelCommands(Json{{"9001", Json::array({Json{{"command_id", "c2"}, {"app_id", "a1"}},
                                             Json{{"command_id", "gone"}, {"app_id", "a1"}},
                                             Json{{"command_id", "c1"}, {"app_id", "a1"}}})},
                       {"9002", Json::array({Json{{"command_id", "gone"}, {"app_id", "a1"}}})}});
  // The answer has another order than channel 9001 and lacks one id it asked for. Each channel's
  // list keeps the channel's own order and drops the unknown command, while a channel with only
  // unknown ones keeps an entry with an empty list.
  commandList(Json::array({command("c1"), command("c2")}));
  const QuickCommandMap map = settled(container(), quickCommandProvider("500"));
  EXPECT_EQ(idsOf(map.at("9001")), (std::vector<std::string>{"c2", "c1"}));
  EXPECT_TRUE(map.at("9002").empty());
  // The id "gone" stands in both channels but is asked for once, at the place where it was first
  // met.
  EXPECT_EQ(requestsTo(commandListPath).at(0).queryValue("ids"), QStringLiteral("c2,gone,c1"));

  // Setting one channel's commands changes the loaded map in place and leaves the other channels
  // as they were.
  await(container()
            .notifier(quickCommandProvider("500"))
            .setChannelCommands("9003", {models::BotCommand::fromJson(command("c9"))}));
  const QuickCommandMap next = container().read(quickCommandProvider("500")).value();
  EXPECT_EQ(idsOf(next.at("9003")), (std::vector<std::string>{"c9"}));
  EXPECT_EQ(idsOf(next.at("9001")), (std::vector<std::string>{"c2", "c1"}));
  EXPECT_TRUE(await(QuickCommandSelector::channel(container(), "500", std::nullopt)).empty());
  EXPECT_EQ(idsOf(await(QuickCommandSelector::channel(container(), "500", std::string("9003")))),
            (std::vector<std::string>{"c9"}));
}

TEST_F(BotCommandsTest, AStoredMapRestoresWithinItsLifetimeAndNotAfterInvalidation) {
  channelCommands(Json{{"9001", Json::array({Json{{"command_id", "c1"}, {"app_id", "a1"}}})}});
  commandList(Json::array({command("c1")}));
  settled(container(), quickCommandProvider("500"));
  // Saving goes on after the value is ready; without this wait the fresh container could look
  // before the row exists and fetch again.
  ASSERT_TRUE(QTest::qWaitFor([&] { return stored("quick_command_500"); }, 10000));

  // 299 s after the first load the stored map still counts, and 301 s after the second it doesn't,
  // so the test pins the lifetime to about 300 s.
  now += 299'000;
  EXPECT_EQ(idsOf(settled(fresh(), quickCommandProvider("500")).at("9001")), (std::vector<std::string>{"c1"}));
  EXPECT_EQ(requests(communityCommandsPath), 1) << "restored, not fetched";

  // Invalidation has to reach the stored row as well: the fresh container has nothing in memory
  // and, with the clock unmoved, would otherwise restore the map again.
  storeLinks().invalidateQuickCommand("500");  // the community list was reloaded
  settled(fresh(), quickCommandProvider("500"));
  EXPECT_EQ(requests(communityCommandsPath), 2);

  now += 301'000;
  settled(fresh(), quickCommandProvider("500"));
  EXPECT_EQ(requests(communityCommandsPath), 3) << "expired";
}

TEST(CommandVisibilityTest, Table) {
  struct Case {
    BotCommandScope scope;
    // The rows give this rule: "all" shows everywhere, "administrators" only to a manager outside
    // direct messages, "directMessage" only inside them, and "community" not even to a manager.
    bool manager, dm, visible;
  };
  const Case cases[] = {
      {BotCommandScope::all, false, false, true},           {BotCommandScope::all, false, true, true},
      {BotCommandScope::administrators, true, false, true}, {BotCommandScope::administrators, false, false, false},
      {BotCommandScope::administrators, true, true, false}, {BotCommandScope::directMessage, true, false, false},
      {BotCommandScope::directMessage, false, true, true},  {BotCommandScope::community, true, false, false},
      {BotCommandScope::community, true, true, false},
  };
  for (const auto& c : cases) {
    const auto cmd = models::BotCommand::fromJson(command("x", c.scope));
    // The printed scope and flags tell which row failed, since all rows share this one line.
    EXPECT_EQ(checkCommandVisible(cmd, c.manager, c.dm), c.visible)
        << int(c.scope) << " manager " << c.manager << " dm " << c.dm;
  }
}

class CommunityCommandsTest : public BotCommandsTest {
 protected:
  void SetUp() override {
    BotCommandsTest::SetUp();
    Json added = Json::array();
    // All four apps are added to the community, so what drops out later does so because of its
    // status or the level of its commands, and not because it was never added.
    for (const char* id : {"a1", "a2", "a3", "a4"})
      added.push_back(Json{{"appid", id},
                           {"user_id", "1"},
                           {"community_id", "500"},
                           {"created_at", "2026-01-01T00:00:00Z"},
                           {"app_type", "bot"}});
    fx.answer("BotApi.getAddedApp", fake::Answer::ok(added));
    // Each app stands for one case: a1 is usable with commands of three levels, a2 and a3 have a
    // status other than 0, and a4 is usable but its one command is shown to nobody.
    fx.answer("BotApi.getAppStoreApps",
              fake::Answer::ok(Json::array(
                  {app("a1", "b1", 0,
                       Json::array({command("c1"), command("c2", BotCommandScope::administrators),
                                    command("c3", BotCommandScope::directMessage)})),
                   app("a2", "b2", 1, Json::array({command("c4")})), app("a3", "b3", 2, Json::array({command("c5")})),
                   app("a4", "b4", 0, Json::array({command("c6", BotCommandScope::community)}))})));
  }
};

TEST_F(CommunityCommandsTest, UsableAppsWithTheCommandsTheUserMaySee) {
  const auto apps = settled(container(), communityCommandsProvider("500"));
  // Status decides whether an app is listed, and visibility only filters its commands, so a4 stays
  // with an empty list.
  EXPECT_EQ(idsOf(apps), (std::vector<std::string>{"a1", "a4"}));
  EXPECT_EQ(idsOf(*apps.at(0).commands), (std::vector<std::string>{"c1"})) << "not a manager";
  EXPECT_TRUE(apps.at(1).commands->empty());
  // The selector looks an app up by its bot id, b1, and not by its app id, a1.
  EXPECT_EQ(idsOf(CommunityCommandsSelector::botCommands(container(), "500", "b1")), (std::vector<std::string>{"c1"}));
}

TEST_F(CommunityCommandsTest, DirectMessagesAskNothing) {
  EXPECT_TRUE(settled(container(), communityCommandsProvider("dm")).empty());
  EXPECT_TRUE(settled(container(), communityCommandsProvider("")).empty());
  EXPECT_TRUE(fx.log().empty());
}

TEST_F(CommunityCommandsTest, ABotThatQuitIsDroppedWithoutARequest) {
  settled(container(), communityCommandsProvider("500"));
  // The first load made requests of its own; clearing them lets the empty log at the end speak for
  // the event alone.
  fx.clearLog();
  GlobalEvents::instance().fire(GlobalEventBotQuit{.communityId = "500", .botId = "b1"});
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        return idsOf(container().read(communityCommandsProvider("500")).value()) == std::vector<std::string>{"a4"};
      },
      10000));
  // A request set off by the event could still be on its way once the list has changed, so the log
  // is checked only after things settle.
  settle();
  EXPECT_TRUE(fx.log().empty());
  EXPECT_TRUE(CommunityCommandsSelector::botCommands(container(), "500", "b1").empty());
}

TEST(RecentCommandListTest, ARepeatMovesToTheFrontAndTheSeventhPushesTheOldestOut) {
  RecentCommandList list;
  // Each command goes to the front, so the loop leaves 6, 5, 4, 3, 2, 1.
  for (const char* id : {"1", "2", "3", "4", "5", "6"}) list = withRecentCommand(list, {id, "a"});
  // A repeat is found by its command id alone: 3 moves to the front, the list stays at six
  // entries, and the new app id "b" replaces "a".
  list = withRecentCommand(list, {"3", "b"});
  EXPECT_EQ(idsOf(list), (std::vector<std::string>{"3", "6", "5", "4", "2", "1"}));
  EXPECT_EQ(list.front().appId, "b");
  // Six is the most the list keeps: 7 goes in front and 1, now the oldest, falls out.
  list = withRecentCommand(list, {"7", "a"});
  EXPECT_EQ(idsOf(list), (std::vector<std::string>{"7", "3", "6", "5", "4", "2"}));
}

TEST_F(BotCommandsTest, RecentCommandsAreKeptAndForgottenWhenTheCommunityIsLeft) {
  auto& app = container();  // the one the links serve
  auto view = app.listen(recentCommandsProvider("500"), [](const auto*, const auto&) {});
  await(app.notifier(recentCommandsProvider("500")).add("c1", "a1"));
  await(app.notifier(recentCommandsProvider("500")).add("c2", "a1"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return stored("recentCommands_500"); }, 10000));
  // A whole day passes, far more than the lifetime of a stored quick command map, and the recent
  // commands are still restored, newest first.
  now += 86'400'000;
  EXPECT_EQ(idsOf(settled(fresh(), recentCommandsProvider("500"))), (std::vector<std::string>{"c2", "c1"}));

  // The delete must clear both places. The live provider is empty at once, read without a wait,
  // and after settling a fresh container finds nothing to restore.
  storeLinks().deleteRecentCommands("500");
  EXPECT_TRUE(app.read(recentCommandsProvider("500")).value().empty());
  settle();
  EXPECT_TRUE(settled(fresh(), recentCommandsProvider("500")).empty());
}

}  // namespace bot_commands_test
}  // namespace korvella::bl
