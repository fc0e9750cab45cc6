// The quick-command list and the adding form against the loopback service's bots and the real channel state.
#include "app/pages/community/command_management/command_management.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include "app/pages/robot/tests/robot_test_support.h"

namespace korvella::app::command_management {
namespace {

// Requests and bot loads finish through the event loop, so the tests poll for a state before they
// assert on it.
class QuickCommandsTest : public robot::testing::ShortcutCommandTest {
 protected:
  // Gives up without failing after 200 waits of 5 ms, about a second; the assertion that follows
  // has to catch a state that never came.
  template <class Done>
  static void until(Done done) {
    for (int i = 0; i < 200 && !done(); ++i) QTest::qWait(5);
  }
  // Reads the ids through data() in row order, so a comparison also covers the order of the rows.
  static std::vector<std::string> ids(const CommandManagementModel& m) {
    std::vector<std::string> out;
    for (int i = 0; i < m.count(); ++i)
      out.push_back(m.data(m.index(i), CommandManagementModel::CommandIdRole).toString().toStdString());
    return out;
  }
};

TEST_F(QuickCommandsTest, TwoQuickDeletesRemoveOnlyTheFirst) {
  CommandManagementModel m;
  m.open(QStringLiteral("c1"), QStringLiteral("ch1"));
  until([&] { return m.status() == "ready"; });
  ASSERT_EQ(m.count(), 18);
  const auto before = ids(m);
  m.remove(QString::fromStdString(before[0]));
  // busy has to be up by the time remove() returns, or the second call below would not be refused.
  EXPECT_TRUE(m.busy());
  m.remove(QString::fromStdString(before[1]));  // ignored while the first runs
  until([&] { return !m.busy(); });
  // Waited for apart from busy, so the test does not depend on which of the two changes first.
  until([&] { return m.count() == 17; });
  ASSERT_EQ(patches().size(), 1u);
  // The request carries the whole remaining list, 18 - 1 = 17 commands, not just the removed id.
  EXPECT_EQ(patches()[0]["commands"].size(), 17u);
  EXPECT_EQ(ids(m), std::vector<std::string>(before.begin() + 1, before.end()));
}

TEST_F(QuickCommandsTest, ARefusedDeleteKeepsTheRowAndFreesTheButtons) {
  fx.answer("ChannelApi.updateChannel", fake::Answer::fail(1012, "Not allowed"));
  CommandManagementModel m;
  m.open(QStringLiteral("c1"), QStringLiteral("ch1"));
  until([&] { return m.status() == "ready"; });
  m.remove(m.data(m.index(0), CommandManagementModel::CommandIdRole).toString());
  until([&] { return !m.busy(); });
  EXPECT_EQ(m.count(), 18);
  EXPECT_TRUE(logs.contains("modifyCommands error: "));
}

TEST_F(QuickCommandsTest, TicksSurviveABotSwitchAndAFailedLoadIsRetried) {
  CommandAddModel form;
  form.setCommunityId(QStringLiteral("c1"));
  form.setChannelId(QStringLiteral("ch1"));
  until([&] { return !form.botsLoading() && form.commands().size() == 3; });
  ASSERT_EQ(form.bots().size(), 2);
  form.toggle(0);
  EXPECT_TRUE(form.canSave());

  fx.answer("BotApi.botProfile", fake::Answer::fail(1001, "down"));
  form.chooseBot(1);
  // A wait that runs out falls through to the expectation below.
  until([&] { return form.commandsFailed(); });
  EXPECT_TRUE(form.commandsFailed());
  fx.clearScriptedAnswers();
  form.retry();  // not cached: asked again
  until([&] { return !form.commandsLoading() && form.commands().size() == 2; });
  EXPECT_FALSE(form.commandsFailed());

  form.chooseBot(0);
  until([&] { return form.commands().size() == 3; });
  EXPECT_TRUE(form.commands()[0].toMap()["ticked"].toBool()) << "the tick of the first bot stays";
  QSignalSpy saved(&form, &CommandAddModel::saved);
  form.save();
  until([&] { return saved.count() == 1; });
  ASSERT_EQ(patches().size(), 1u);
  // The 18 commands already on the channel and the one ticked: 18 + 1 = 19.
  EXPECT_EQ(patches()[0]["commands"].size(), 19u);
}

}  // namespace
}  // namespace korvella::app::command_management
