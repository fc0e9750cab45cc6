// The long article's focus recovery stepped on a hand-run clock.
#include "app/pages/circle/src/circle_focus_recovery.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace korvella::circle {
namespace {

using namespace std::chrono_literals;

// Holds every scheduled step until the test lets the next one run; the page's wake answer likewise.
struct Bench {
  std::deque<std::pair<std::chrono::milliseconds, std::function<void()>>> due;
  std::vector<std::string> log;
  std::function<void()> wakeDone;
  bool blocked = false;
  std::unique_ptr<FocusRecovery> recovery;

  Bench() {
    FocusRecovery::Actions a;
    a.blocked = [this] { return blocked; };
    a.reapplyGate = [this] { log.push_back("gate"); };
    a.focusSurface = [this] { log.push_back("surface"); };
    a.wake = [this](std::function<void()> done) {
      log.push_back("wake");
      wakeDone = std::move(done);
    };
    a.focusEditor = [this] { log.push_back("focus"); };
    recovery = std::make_unique<FocusRecovery>(std::move(a), [this](std::chrono::milliseconds d, std::function<void()> f) {
      due.emplace_back(d, std::move(f));
    });
  }
  // Runs the next wait, or answers the wake when no wait is due; false when nothing is pending.
  bool step() {
    if (!due.empty()) {
      auto [d, f] = std::move(due.front());
      due.pop_front();
      log.push_back(std::to_string(d.count()) + "ms");
      f();
      return true;
    }
    if (!wakeDone) return false;
    auto done = std::exchange(wakeDone, {});
    done();
    return true;
  }
  void runOut() {
    while (step()) {
    }
  }
};

TEST(CircleFocusRecovery, RunsItsStepsInOrderWithTheirWaitsAndTakesOneRunAtATime) {
  Bench b;
  ASSERT_TRUE(b.recovery->start());
  // A second window focus while the first recovery waits does nothing.
  EXPECT_FALSE(b.recovery->start());
  b.step();
  EXPECT_FALSE(b.recovery->start());
  b.runOut();
  EXPECT_EQ(b.log, (std::vector<std::string>{"gate", "50ms", "16ms", "surface", "50ms", "wake", "50ms", "focus"}));
  EXPECT_FALSE(b.recovery->running());
  // Once finished, the next focus runs again.
  b.log.clear();
  EXPECT_TRUE(b.recovery->start());
  b.runOut();
  EXPECT_EQ(b.log.back(), "focus");
}

TEST(CircleFocusRecovery, AMenuOpenedDuringAWaitStopsTheRunThere) {
  struct Case {
    const char* name;
    int stepsBeforeMenu;  // the steps run before the gate is held
    std::vector<std::string> log;
  } cases[] = {
      {"open before the start", -1, {}},
      {"during the first wait", 1, {"gate", "50ms", "16ms"}},
      {"after the surface", 2, {"gate", "50ms", "16ms", "surface", "50ms"}},
      {"while the session wakes", 3, {"gate", "50ms", "16ms", "surface", "50ms", "wake", "50ms"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bench b;
    b.blocked = c.stepsBeforeMenu < 0;
    EXPECT_EQ(b.recovery->start(), !b.blocked);
    for (int i = 0; i < c.stepsBeforeMenu; ++i) b.step();
    b.blocked = true;
    b.runOut();
    EXPECT_EQ(b.log, c.log);
    EXPECT_FALSE(b.recovery->running());
    // The menu closed: the next window focus recovers in full.
    b.blocked = false;
    b.log.clear();
    EXPECT_TRUE(b.recovery->start());
    b.runOut();
    EXPECT_EQ(b.log.back(), "focus");
  }
}

TEST(CircleFocusRecovery, StepsDueAfterThePageWentDoNothing) {
  Bench b;
  b.recovery->start();
  b.step();
  b.recovery.reset();
  b.runOut();
  // The clock still fires its frame wait; nothing of the recovery runs on it.
  EXPECT_EQ(b.log, (std::vector<std::string>{"gate", "50ms", "16ms"}));
}

TEST(CircleFocusRecovery, BodyFocusIsTakenBackBeforeTheUserTouchedTheEditorAndIgnoredUnderAMenu) {
  struct Case {
    bool blocked, touched;
    EditorFocusAction action;
  } cases[] = {
      {false, false, EditorFocusAction::takeBack},
      {false, true, EditorFocusAction::edit},
      {true, false, EditorFocusAction::ignore},
      {true, true, EditorFocusAction::ignore},
  };
  for (const auto& c : cases) EXPECT_EQ(editorFocusAction(c.blocked, c.touched), c.action) << c.blocked << c.touched;
}

}  // namespace
}  // namespace korvella::circle
