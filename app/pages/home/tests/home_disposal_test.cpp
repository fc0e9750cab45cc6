/*
 * Checks the clean-up that runs when the user signs out: the steps run in a fixed order, a failing
 * one is logged and does not stop the rest, and the stores can be opened again afterwards. The
 * first test uses steps that only record themselves; the fixture tests run the default steps
 * against real boxes and a real database file. Tray options, account hooks and database settings
 * are shared by the process, so the tests set them before the disposal runs.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include <QtDBus/QDBusConnection>

#include "app/pages/home/src/home_session.h"
#include "boxes/src/boxes.h"
#include "business_layer/src/providers/im/send/slow_mode.h"
#include "business_layer/src/providers/im/send_gate.h"
#include "business_layer/src/providers/user/login_state.h"
#include "data_access_layer/src/database/app_database.h"
#include "data_access_layer/src/database/sql/sql_database.h"
#include "tray/src/tray.h"
#include "tools/testing/await.h"
#include "tools/testing/log_capture.h"
#include "tools/testing/open_boxes.h"

namespace korvella::home {
namespace {

using Steps = std::vector<std::string>;

// Every step records itself; the named one fails after recording.
HomeDisposalSteps recordingSteps(Steps& ran, const std::string& failing) {
  // The failing name is copied into the closures because the parameter is a reference that may be
  // gone when a step runs.
  auto sync = [&ran, failing](std::string name) {
    return [&ran, failing, name] {
      ran.push_back(name);
      if (name == failing) throw std::runtime_error(name + " failed");
    };
  };
  auto async = [&ran, failing](std::string name) {
    return [&ran, failing, name]() -> QCoro::Task<> {
      ran.push_back(name);
      // Inside a coroutine the exception is kept in the task and comes out when it is awaited,
      // unlike the direct throw of the plain steps, so both ways of failing are covered.
      if (name == failing) throw std::runtime_error(name + " failed");
      co_return;
    };
  };
  return {sync("tray"), sync("socket"), sync("writes"), async("boxes"), async("database"), async("wallet")};
}

// The full list is expected in each round, so a failure may neither skip a later step nor change
// the order. The log must hold the error line exactly when a step was made to fail.
TEST(HomeDisposalTest, EveryStepRunsWhateverFailsBeforeIt) {
  const Steps all{"tray", "socket", "writes", "boxes", "database", "wallet"};
  for (const std::string failing : {"", "tray", "socket", "writes", "boxes", "database", "wallet"}) {
    SCOPED_TRACE(failing);
    testing::LogCapture logs;
    Steps ran;
    testing::await(disposeHomePage(recordingSteps(ran, failing)));
    EXPECT_EQ(ran, all);
    EXPECT_EQ(logs.contains("dispose home page error: " + failing + " failed"), !failing.empty());
  }
}

class HomeDisposalBoxesTest : public testing::OpenBoxesTest {};

TEST_F(HomeDisposalBoxesTest, AFailingSocketStillClosesTheRealBoxes) {
  // Without open boxes at the start, finding them closed at the end would prove nothing.
  ASSERT_TRUE(boxes::Boxes::opened);
  testing::LogCapture logs;
  auto steps = defaultDisposalSteps();
  // Emptied so that this run leaves the tray alone.
  steps.clearTray = {};
  steps.destroySocket = [] { throw std::runtime_error("socket gone"); };
  testing::await(disposeHomePage(std::move(steps)));
  EXPECT_TRUE(logs.contains("dispose home page error: socket gone"));
  EXPECT_FALSE(boxes::Boxes::opened);
  // The files reopen for the next sign-in.
  testing::await(boxes::openDatabase("123"));
  EXPECT_TRUE(boxes::Boxes::opened);
}

TEST_F(HomeDisposalBoxesTest, TheDefaultStepsClearTheTrayAndCloseTheUserDatabaseAndTheWallet) {
  Steps ran;
  tray::TrayOptions recording;
  recording.resetFlash = [&ran] { ran.push_back("tray"); };
  // No connection has this name, so the object stays disconnected and nothing reaches the
  // desktop's session bus.
  recording.bus = QDBusConnection(QStringLiteral("no-bus"));
  tray::configureTray(recording).setCount(4);
  auto& hooks = bl::accountHooks();
  // The hooks are shared by the process, so the real one is kept here and put back after the
  // disposal.
  const auto keptWalletHook = hooks.closeWalletDatabase;
  hooks.closeWalletDatabase = [&ran]() -> QCoro::Task<> {
    ran.push_back("wallet");
    co_return;
  };
  QTemporaryDir data;
  db::databaseSettings().folder = data.path();
  auto database = db::AppDatabase::defaults("123");
  // A statement that works now shows that the failure expected after the disposal comes from the
  // closing.
  testing::await(database->sql().exec("SELECT 1"));

  testing::await(disposeHomePage(defaultDisposalSteps()));
  hooks.closeWalletDatabase = keptWalletHook;
  // Replaces the options whose callback refers to the local list before that list goes away.
  tray::configureTray({.bus = QDBusConnection(QStringLiteral("no-bus"))});

  // Only these two steps record themselves; the boxes and the database are judged by their state
  // below.
  EXPECT_EQ(ran, (Steps{"tray", "wallet"}));
  EXPECT_FALSE(boxes::Boxes::opened);
  EXPECT_THROW(testing::await(database->sql().exec("SELECT 1")), db::SqlError);
  // The same file opens again for the next sign-in.
  auto reopened = db::AppDatabase::defaults("123");
  EXPECT_EQ(reopened->path(), database->path());
  EXPECT_NO_THROW(testing::await(reopened->sql().exec("SELECT 1")));
  testing::await(reopened->close());
}

// A send's bookkeeping still waiting for its frame when the user signs out is written, in its order, before the
// stores close; the frame that comes later writes nothing more.
TEST_F(HomeDisposalBoxesTest, WritesStillWaitingForASendsFrameRunBeforeTheStoresClose) {
  QTemporaryDir data;
  db::databaseSettings().folder = data.path();
  auto database = db::AppDatabase::defaults("123");
  std::vector<std::function<void()>> held;  // no frame comes before the sign-out
  Steps order;
  {
    // The gate gets a scheduler that merely stores the start callbacks, so whatever waits for a
    // frame stays waiting. The block ends the gate's life before the disposal begins.
    bl::SendRequestGate gate([&](std::function<void()> start) { held.push_back(std::move(start)); });
    bl::saveLastSendMessageTime("c1");
    bl::whenSendsStart([&] {
      order.push_back("first");
      (void)database->sql().exec("CREATE TABLE kept (x INTEGER)");
    });
    bl::whenSendsStart([&] { order.push_back("second"); });
  }
  // Shows that a start was really held back, which the rest of the test depends on.
  ASSERT_FALSE(held.empty());
  auto steps = defaultDisposalSteps();
  steps.clearTray = {};
  steps.closeWalletDatabase = {};
  testing::await(disposeHomePage(std::move(steps)));
  EXPECT_EQ(order, (Steps{"first", "second"}));
  // Plays the late frame: the writes have already run, so the order must not grow.
  for (auto& start : held) start();
  EXPECT_EQ(order, (Steps{"first", "second"}));

  testing::await(boxes::openDatabase("123"));
  EXPECT_TRUE(boxes::Boxes::lastSendMessageTime.get("c1"));
  auto reopened = db::AppDatabase::defaults("123");
  // The insert works only if the table was created before the database closed, although nobody
  // awaited the creating statement.
  EXPECT_NO_THROW(testing::await(reopened->sql().exec("INSERT INTO kept VALUES (1)")));
  testing::await(reopened->close());
}

}  // namespace
}  // namespace korvella::home
