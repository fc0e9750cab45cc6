// The quick-command form's state against the loopback service's bots and commands.
#include "app/mixins/command_add_state.h"

#include <QtTest/QTest>

#include "business_layer/src/providers/im/tests/im_test_support.h"
#include "tools/fake_service/routes_community_extras.h"

namespace korvella::mixins {
namespace {

using bl::testing::ImTest;
using korvella::testing::await;

// The name is built from the id, so id "111" gives "cmd111"; the app id ties the command to its
// bot.
fake::Json command(const std::string& id, const std::string& app) {
  return {{"command_id", id}, {"name", "cmd" + id}, {"visible_level", 0}, {"type", 0}, {"app_id", app}};
}

// Community "c1" gets two bots, apps "11" and "12", with two commands each: 111 and 112, 121 and
// 122. Reading the pinned list and saving go through hooks on the CommandManagement singleton that
// use this fixture's fields, so a test steers an outcome by changing pinned or failSave before the
// call and reads the result from saves and saved.
class CommandAddStateTest : public ImTest {
 protected:
  void SetUp() override {
    ImTest::SetUp();
    fake::installCommunityExtrasAnswers(fx.opsOf(fake::Host::main), fx.opsOf(fake::Host::openPlatform), fx.state);
    for (const auto& [app, bot] : {std::pair{"11", "b11"}, std::pair{"12", "b12"}}) {
      // The icon sits on the store entry, not on the commands, so a command can only get "i11"
      // from its app.
      fx.state.tables["appStore"][app] = fake::Json{
          {"app_id", app},   {"name", std::string("App ") + app}, {"bot_username", bot}, {"icon", std::string("i") + app},
          {"owner_id", "1"}, {"bot_id", bot},                     {"created_at", 1},
          {"commands", fake::Json::array({command(std::string(app) + "1", app), command(std::string(app) + "2", app)})}};
      fx.state.tables["addedApps"]["c1"].push_back(
          fake::Json{{"appid", app}, {"user_id", "1"}, {"community_id", "c1"}, {"created_at", "2026-01-01T00:00:00.000Z"}, {"app_type", "bot"}});
    }
    // The singleton outlives each test, so ticks left by an earlier one are dropped before the
    // hooks go in.
    auto& m = CommandManagement::instance();
    m.clearSelDate();
    pinned = {models::SimpleCommand{"112", "11"}};
    // Returns the field as it is at the time of the call, so a test may edit pinned later without
    // installing the hook again.
    m.pinnedCommands = [this](const std::string&) { return pinned; };
    // Counts and records the list before it may throw, so a refused save still shows in saves.
    m.saveChannelCommands = [this](std::string, std::string, std::vector<models::SimpleCommand> list) -> QCoro::Task<> {
      ++saves;
      saved = list;
      if (failSave) throw std::runtime_error("refused");
      co_return;
    };
  }
  // The hooks capture this fixture; left in place they would point at a destroyed object when the
  // next user of the singleton calls them.
  void TearDown() override {
    auto& m = CommandManagement::instance();
    m.pinnedCommands = {};
    m.saveChannelCommands = {};
    m.clearSelDate();
    ImTest::TearDown();
  }
  // Counts over the whole log, so a test compares the number before and after a step.
  int commandRequests() {
    int n = 0;
    for (const auto& l : fx.log()) n += l.request.path.endsWith("/apps/commands");
    return n;
  }
  std::vector<models::SimpleCommand> pinned, saved;
  int saves = 0;
  bool failSave = false;
};

TEST_F(CommandAddStateTest, ASecondVisitComesFromTheCacheAndTicksAcrossBotsAreSavedTogether) {
  CommandAddState form("c1", "ch1");
  await(form.queryBotData());
  ASSERT_EQ(form.bots.size(), 2u);
  ASSERT_EQ(form.commands.size(), 1u);  // 112 is pinned already
  EXPECT_EQ(form.commands[0].command.commandId, "111");
  form.toggleCommand(form.commands[0]);
  EXPECT_EQ(CommandManagement::instance().selection()[0].command.icon, std::optional<std::string>("i11"));

  // Nothing of the second bot is pinned, so both its commands are listed and index 1 is 122.
  await(form.queryBotCommandData(1, false));
  ASSERT_EQ(form.commands.size(), 2u);
  form.toggleCommand(form.commands[1]);
  // Taken once both bots have been loaded; going back to the first must leave the number as it is.
  const int fetched = commandRequests();
  await(form.queryBotCommandData(0, false));
  EXPECT_EQ(commandRequests(), fetched) << "bot A again from the cache";
  await(form.queryBotCommandData(2, false));  // beyond the list: nothing
  EXPECT_EQ(form.chosenBot, 0u);

  EXPECT_TRUE(await(form.saveCommand()));
  // The hook receives the full list: index 0 is left for the pinned 112, then 111 and 122 follow
  // in the order they were ticked.
  ASSERT_EQ(saved.size(), 3u);
  EXPECT_EQ(saved[1].commandId, "111");
  EXPECT_EQ(saved[2].commandId, "122");
  EXPECT_FALSE(CommandManagement::instance().hasSelect());
}

TEST_F(CommandAddStateTest, NothingTickedSavesNothingAndTickingTwiceUnticks) {
  CommandAddState form("c1", "ch1");
  await(form.queryBotData());
  ASSERT_FALSE(form.commands.empty());
  form.toggleCommand(form.commands[0]);
  form.toggleCommand(form.commands[0]);
  EXPECT_FALSE(form.canSave());
  EXPECT_FALSE(await(form.saveCommand()));
  EXPECT_EQ(saves, 0);
}

TEST_F(CommandAddStateTest, ASecondTapWhileSavingIsIgnoredAndAFailureKeepsTheTicks) {
  CommandAddState form("c1", "ch1");
  await(form.queryBotData());
  ASSERT_FALSE(form.commands.empty());
  form.toggleCommand(form.commands[0]);
  // Setting the flag by hand imitates a pending save; the call must then return false without
  // reaching the hook.
  form.saving = true;  // a save in flight
  EXPECT_FALSE(await(form.saveCommand()));
  EXPECT_EQ(saves, 0);
  // Without this reset the next save would be turned away by the flag and the failure path would
  // not run.
  form.saving = false;
  failSave = true;
  EXPECT_FALSE(await(form.saveCommand()));
  // The flag has to drop after a failure too, or the form would ignore every later attempt; the
  // ticks stay for a retry.
  EXPECT_FALSE(form.saving);
  EXPECT_TRUE(CommandManagement::instance().hasSelect());
}

TEST_F(CommandAddStateTest, MoreThanTwentyIsRefusedBeforeAnyWrite) {
  pinned.clear();
  // Twenty pinned and one ticked make 21, which is refused; after the pop_back below, 19 and 1
  // make 20, which passes, so the limit itself is allowed.
  for (int i = 0; i < 20; ++i) pinned.push_back(models::SimpleCommand{"p" + std::to_string(i), "9"});
  CommandAddState form("c1", "ch1");
  await(form.queryBotData());
  ASSERT_FALSE(form.commands.empty());
  form.toggleCommand(form.commands[0]);
  EXPECT_FALSE(await(CommandManagement::instance().modifyCommands("c1", "ch1")));
  EXPECT_EQ(saves, 0);
  pinned.pop_back();
  EXPECT_TRUE(await(CommandManagement::instance().modifyCommands("c1", "ch1")));
}

TEST_F(CommandAddStateTest, ClosingTheFormClearsTheSelectionAfterTheEvent) {
  CommandAddState form("c1", "ch1");
  await(form.queryBotData());
  ASSERT_FALSE(form.commands.empty());
  form.toggleCommand(form.commands[0]);
  form.disposeCommandAddState();
  // Disposal only schedules the clearing, so the tick is still there until the event loop has run
  // in the wait below.
  EXPECT_TRUE(CommandManagement::instance().hasSelect());
  QTest::qWait(20);
  EXPECT_FALSE(CommandManagement::instance().hasSelect());
}

}  // namespace
}  // namespace korvella::mixins
