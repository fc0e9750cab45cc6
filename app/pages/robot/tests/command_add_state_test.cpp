// The quick-command form against the loopback service's bots and the real channel state.
#include "app/mixins/command_add_state.h"

#include <QtTest/QTest>

#include "app/pages/robot/tests/robot_test_support.h"

namespace korvella::mixins {
namespace {

using korvella::testing::await;

class CommandAddStateTest : public robot::testing::ShortcutCommandTest {
 protected:
  robot::CommandManagement& m() { return c.notifier(robot::commandManagementProvider); }
  const robot::CommandSelection& selection() { return c.read(robot::commandManagementProvider).selection; }
  // Fetching a bot's commands reads its profile, so this count tells a fetch from a cache hit.
  size_t profileReads() const {
    size_t n = 0;
    for (const auto& l : fx.log()) n += l.request.path.endsWith("/profile");
    return n;
  }
};

TEST_F(CommandAddStateTest, ASecondVisitComesFromTheCacheAndTicksAcrossBotsAreSavedTogether) {
  CommandAddState form("c1", "ch1");
  // Loads the added bots and the commands of the first one, here w1 to w3 of Weather Bot.
  await(form.queryBotData());
  ASSERT_EQ(form.bots.size(), 2u);
  ASSERT_EQ(form.commands.size(), 3u);
  EXPECT_EQ(form.commands[0].command.commandId, "w1");
  form.toggleCommand(form.commands[0]);
  ASSERT_EQ(selection().size(), 1u);
  // The command record carries no icon of its own; this one comes from the bot's store entry.
  EXPECT_EQ(selection().begin()->second.command.icon, std::optional<std::string>("weather.png"));

  // Switching bots replaces the form's commands but not the ticks, which live in the provider's
  // selection.
  await(form.queryBotCommandData(1, false));
  ASSERT_EQ(form.commands.size(), 2u);
  form.toggleCommand(form.commands[1]);
  const size_t fetched = profileReads();
  await(form.queryBotCommandData(0, false));
  EXPECT_EQ(profileReads(), fetched) << "the first bot again from the cache";
  await(form.queryBotCommandData(2, false));  // beyond the list: nothing
  EXPECT_EQ(form.chosenBot, 0u);

  EXPECT_TRUE(await(form.saveCommand()));
  ASSERT_EQ(patches().size(), 1u);
  const auto saved = patches()[0]["commands"];
  // 18 pinned plus two ticks. The new ones follow at 18 and 19 in the order ticked, each with the
  // app id of its own bot.
  ASSERT_EQ(saved.size(), 20u);
  EXPECT_EQ(saved[18]["command_id"], "w1");
  EXPECT_EQ(saved[19], (robot::testing::Json{{"command_id", "d2"}, {"app_id", robot::testing::kDice}}));
  EXPECT_FALSE(m().hasSelect());
}

TEST_F(CommandAddStateTest, NothingTickedSavesNothingAndTickingTwiceUnticks) {
  CommandAddState form("c1", "ch1");
  await(form.queryBotData());
  ASSERT_FALSE(form.commands.empty());
  form.toggleCommand(form.commands[0]);
  form.toggleCommand(form.commands[0]);
  // The second toggle took the tick back, so the form counts as empty and saving returns false
  // without a request.
  EXPECT_FALSE(form.canSave());
  EXPECT_FALSE(await(form.saveCommand()));
  EXPECT_TRUE(patches().empty());
}

TEST_F(CommandAddStateTest, ASecondTapWhileSavingIsIgnoredAndAFailureKeepsTheTicks) {
  CommandAddState form("c1", "ch1");
  await(form.queryBotData());
  ASSERT_FALSE(form.commands.empty());
  form.toggleCommand(form.commands[0]);
  // Set by hand to stand for a running save. The ignored call does not clear the flag, so the test
  // lowers it itself before the real attempt.
  form.saving = true;  // a save in flight
  EXPECT_FALSE(await(form.saveCommand()));
  EXPECT_TRUE(patches().empty());
  form.saving = false;
  fx.answer("ChannelApi.updateChannel", fake::Answer::fail(1012, "refused"));
  // modifyCommands throws on a refused write; the form turns that into false and a log line,
  // lowers the flag and keeps the ticks for another try.
  EXPECT_FALSE(await(form.saveCommand()));
  EXPECT_FALSE(form.saving);
  EXPECT_TRUE(m().hasSelect());
  EXPECT_TRUE(logs.contains("modifyCommands save error: "));
}

TEST_F(CommandAddStateTest, ClosingTheFormClearsTheSelectionAfterTheEventAndReleasesTheState) {
  {
    // The inner block ends the form's life before the release is checked.
    CommandAddState form("c1", "ch1");
    await(form.queryBotData());
    ASSERT_FALSE(form.commands.empty());
    form.toggleCommand(form.commands[0]);
    form.disposeCommandAddState();
    // The clearing is put off, so the tick is still there right after the call and goes once the
    // event loop has turned.
    EXPECT_TRUE(m().hasSelect());
    QTest::qWait(20);
    EXPECT_FALSE(m().hasSelect());
  }
  c.flush();
  EXPECT_FALSE(c.exists(robot::commandManagementProvider)) << "released when the form is gone";
}

}  // namespace
}  // namespace korvella::mixins
