/*
 * Checks how refused attempts to leave grow stronger. While the guard is not closeable, each
 * tryPop() returns false, requests a shake and raises the level up to 4; making it closeable
 * resets the level. The level in turn selects the strength of the shake through guardShakeStyle().
 */
#include "app/pages/web_pc/components/src/shake_guard.h"

#include <gtest/gtest.h>

#include <QtTest/QSignalSpy>

#include <vector>

namespace korvella::webpc {
namespace {

TEST(ShakeGuard, LevelsRunFromTheLightToTheStrongPreset) {
  struct Case {
    int level;
    GuardShakeStyle style;
  };
  // Each level adds a quarter of the span: level 1 is 0.4 + 2.2 / 4 = 0.95 and, for rotation, 0.3
  // + 2.1 / 4 = 0.825. Levels 9 and -1 are clamped to the ends.
  const Case cases[] = {{0, {0.4, 0.4, 0.3}}, {1, {0.95, 0.95, 0.825}}, {2, {1.5, 1.5, 1.35}}, {3, {2.05, 2.05, 1.875}},
                        {4, {2.6, 2.6, 2.4}}, {9, {2.6, 2.6, 2.4}},     {-1, {0.4, 0.4, 0.3}}};
  for (const auto& c : cases) {
    const auto s = guardShakeStyle(c.level);
    EXPECT_NEAR(s.horizontal, c.style.horizontal, 1e-9) << c.level;
    EXPECT_NEAR(s.vertical, c.style.vertical, 1e-9) << c.level;
    EXPECT_NEAR(s.rotation, c.style.rotation, 1e-9) << c.level;
  }
}

TEST(ShakeGuard, RefusalsStepUpToTheTopAndStay) {
  ShakeGuardState guard;
  QSignalSpy shakes(&guard, &ShakeGuardState::shakeRequested);
  QSignalSpy reported(&guard, &ShakeGuardState::closeableChanged);
  EXPECT_TRUE(guard.tryPop());
  EXPECT_EQ(shakes.count(), 0);

  guard.setCloseable(false);
  guard.setCloseable(false);
  EXPECT_EQ(reported.count(), 1);
  // Each shake starts at the level before its step; the content redraws at the new one at once.
  std::vector<int> levelsAtShake;
  // Runs inside tryPop(), so it records the level before that call raises it.
  QObject::connect(&guard, &ShakeGuardState::shakeRequested, [&] { levelsAtShake.push_back(guard.level()); });
  for (int expected : {1, 2, 3, 4, 4, 4}) {
    EXPECT_FALSE(guard.tryPop());
    EXPECT_EQ(guard.level(), expected);
  }
  EXPECT_EQ(levelsAtShake, (std::vector<int>{0, 1, 2, 3, 4, 4}));
  EXPECT_EQ(shakes.count(), 6);

  // Saving and changing again starts over.
  guard.setCloseable(true);
  EXPECT_EQ(guard.level(), 0);
  EXPECT_TRUE(guard.tryPop());
  guard.setCloseable(false);
  EXPECT_FALSE(guard.tryPop());
  EXPECT_EQ(guard.level(), 1);
  // Three real changes: false, true, false. The repeated false at the start reported nothing.
  EXPECT_EQ(reported.count(), 3);
}

}  // namespace
}  // namespace korvella::webpc
