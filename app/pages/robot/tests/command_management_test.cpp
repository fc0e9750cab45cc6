// A channel's shortcut commands against the loopback service: 18 pinned, two bots to pick more from.
#include "app/pages/robot/providers/command_management.h"

#include "app/pages/robot/tests/robot_test_support.h"
#include "business_layer/src/providers/im/channel/bot_commands.h"

namespace korvella::robot {
namespace {

using korvella::testing::await;
using testing::Json;

using testing::kDiceBot;
using testing::kWeather;
using testing::kWeatherBot;

class CommandManagementTest : public testing::ShortcutCommandTest {
 protected:
  void SetUp() override {
    ShortcutCommandTest::SetUp();
    // The listener keeps the provider alive for the whole test. Without a watcher its state may be
    // released between two calls, and the ticks with it.
    watching.push_back(c.listen(commandManagementProvider, [](auto*, auto&) {}));
  }
  CommandManagement& m() { return c.notifier(commandManagementProvider); }
  // The full command records from the selector, held apart from the id pairs in the channel state.
  // A save has to bring both up to date, so the tests check both.
  std::vector<models::BotCommand> cached() {
    return await(bl::QuickCommandSelector::channel(c, "c1", std::string("ch1")));
  }
  std::vector<BotCommandData> weatherCommands() {
    return await(m().queryCommandList("c1", "ch1", kWeatherBot, kWeather));
  }
};

TEST_F(CommandManagementTest, TwoTickedOnEighteenSaveTwentyWithThePickedBotsApp) {
  auto offered = weatherCommands();
  ASSERT_EQ(offered.size(), 3u);
  offered[1].command.appId = "999";  // the record's own app id does not count
  m().changeSel(offered[0]);
  m().changeSel(offered[1]);
  EXPECT_TRUE(await(m().modifyCommands("c1", "ch1")));

  ASSERT_EQ(patches().size(), 1u);
  const Json body = patches()[0];
  EXPECT_EQ(body["channel_id"], "ch1");
  // 18 carried plus 2 ticked makes 20, the largest number accepted. The pinned ones stay in front.
  ASSERT_EQ(body["commands"].size(), 20u);
  EXPECT_EQ(body["commands"][0], pinned[0]);
  EXPECT_EQ(body["commands"][18], (Json{{"command_id", "w1"}, {"app_id", kWeather}}));
  // The app id is the one passed to queryCommandList, not the "999" written into the record.
  EXPECT_EQ(body["commands"][19], (Json{{"command_id", "w2"}, {"app_id", kWeather}}));
  settle();
  ASSERT_EQ(channelCommands().size(), 20u);
  EXPECT_EQ(channelCommands()[19], (models::SimpleCommand{"w2", kWeather}));
  const auto commands = cached();
  ASSERT_EQ(commands.size(), 20u);
  // The id pairs sent hold no name, so this shows that the full record of the new command reached
  // the cache.
  EXPECT_EQ(commands[19].name, "cmdw2");
  EXPECT_FALSE(m().hasSelect());
}

TEST_F(CommandManagementTest, ThreeTickedOnEighteenAreRefusedWithNothingSentAndTheTicksKept) {
  for (const auto& d : weatherCommands()) m().changeSel(d);
  // 18 + 3 = 21 is over the limit of 20. The refusal is a false result with an info toast, not an
  // exception, and the user can untick one and save again.
  EXPECT_FALSE(await(m().modifyCommands("c1", "ch1")));
  EXPECT_TRUE(patches().empty());
  EXPECT_EQ(shown, std::vector<std::string>{"info:Up to 20 shortcut commands can be added"});
  EXPECT_EQ(c.read(commandManagementProvider).selection.size(), 3u);
  EXPECT_EQ(channelCommands().size(), 18u);
}

TEST_F(CommandManagementTest, RemovingSendsTheListWithoutItAndDropsItsTick) {
  struct Case {
    const char* what;
    std::string deleteId;
    size_t left;
  };
  const std::string carried = pinned[4]["command_id"];
  // The id to delete is ticked as well, and the tick must not add it back: "nope" leaves 18, not
  // 19, and the carried one leaves 17. The list is sent even when nothing was removed. The order
  // matters, as the second case builds on the 18 left by the first.
  for (const Case& k : {Case{"not carried", "nope", 18}, Case{"carried", carried, 17}}) {
    // Empties the request log, so that each round finds exactly its own write.
    fx.clearLog();
    models::BotCommand ticked;
    ticked.commandId = k.deleteId;
    m().changeSel({ticked, kWeatherBot, kWeather});
    EXPECT_TRUE(await(m().modifyCommands("c1", "ch1", k.deleteId))) << k.what;
    ASSERT_EQ(patches().size(), 1u) << k.what;
    EXPECT_EQ(patches()[0]["commands"].size(), k.left) << k.what;
    EXPECT_FALSE(c.read(commandManagementProvider).selection.contains(k.deleteId)) << k.what;
    settle();
    EXPECT_EQ(channelCommands().size(), k.left) << k.what;
    EXPECT_EQ(cached().size(), k.left) << k.what;
  }
}

TEST_F(CommandManagementTest, ARefusedWriteChangesNothingLocal) {
  const auto before = cached();
  m().changeSel(weatherCommands()[0]);
  fx.answer("ChannelApi.updateChannel", fake::Answer::fail(1012, "no permission"));
  // A refusal by the service is thrown to the caller, unlike the limit, which returns false.
  EXPECT_THROW(await(m().modifyCommands("c1", "ch1")), dal::HttpBusinessError);
  // Gives a late local change the time to show up before the state is compared.
  settle();
  EXPECT_EQ(c.read(commandManagementProvider).selection.size(), 1u);
  EXPECT_EQ(channelCommands().size(), 18u);
  EXPECT_EQ(cached().size(), before.size());
  EXPECT_THROW(await(m().modifyCommands("c1", "unknown")), std::runtime_error) << "a channel the state lacks";
}

TEST_F(CommandManagementTest, OfferedAreTheBotsCommandsTheChannelLacks) {
  struct Case {
    const char* what;
    std::string bot;
    std::vector<std::string> offered;
  };
  // All three bots are in the store. The second one's commands are already on the channel, and the
  // third, "Quiet", has none, so both give an empty list; an id the service does not know throws
  // instead.
  const Case cases[] = {{"none pinned", kDiceBot, {"d1", "d2"}},
                        {"all pinned", "700000000000000103", {}},
                        {"no commands", "700000000000000109", {}}};
  for (const auto& k : cases) {
    std::vector<std::string> ids;
    for (const auto& d : await(m().queryCommandList("c1", "ch1", k.bot))) {
      ids.push_back(d.command.commandId);
      // Each entry is tagged with the bot that was asked for, since the save takes its app id from
      // the entry.
      EXPECT_EQ(d.botId, k.bot);
    }
    EXPECT_EQ(ids, k.offered) << k.what;
  }
  EXPECT_THROW(await(m().queryCommandList("c1", "ch1", "unknown")), dal::HttpBusinessError);
}

TEST_F(CommandManagementTest, TickingTwiceLeavesTheSelectionAsBefore) {
  const auto offered = weatherCommands();
  m().changeSel(offered[2]);
  // Copied with w3 already ticked, so the comparison covers a selection that is not empty.
  const CommandManagementState before = c.read(commandManagementProvider);
  m().changeSel(offered[0]);
  m().changeSel(offered[0]);
  EXPECT_EQ(c.read(commandManagementProvider), before);
  m().changeSel(offered[1]);
  std::vector<std::string> order;
  // w3 was ticked before w2, so the selection keeps insertion order; sorting by id would give w2
  // first.
  for (const auto& [id, d] : c.read(commandManagementProvider).selection) order.push_back(id);
  EXPECT_EQ(order, (std::vector<std::string>{"w3", "w2"})) << "in the order ticked";
}

TEST_F(CommandManagementTest, AddedBotsAreTheStoreEntriesOrNoneOnAFailure) {
  auto bots = await(m().queryAddedBots("c1"));
  ASSERT_EQ(bots.size(), 2u);
  EXPECT_EQ(bots[0].name, "Weather Bot");
  // No apps were added to c9. A failed store read gives the same empty list, so the log line is
  // what tells the two apart.
  EXPECT_TRUE(await(m().queryAddedBots("c9")).empty());
  fx.answer("BotApi.getAppStoreApps", fake::Answer::fail(1001, "down"));
  EXPECT_TRUE(await(m().queryAddedBots("c1")).empty());
  EXPECT_TRUE(logs.contains("queryAddedBots error: "));
}

}  // namespace
}  // namespace korvella::robot
