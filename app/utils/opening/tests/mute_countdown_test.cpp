// Mute countdowns on the shared tick, over a clock the test moves.
#include <gtest/gtest.h>

#include <QtTest/QSignalSpy>

#include <memory>
#include <vector>

#include "app/utils/opening/opening_dialogs.h"

namespace korvella::opening {
namespace {

class MuteCountdownTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The clock is shared by the whole process, so the previous one is kept for TearDown. The
    // lambda captures this fixture and must not outlive it.
    saved_ = MuteCountdown::clock();
    MuteCountdown::clock() = [this] { return base_.addSecs(offset_); };
  }
  void TearDown() override { MuteCountdown::clock() = saved_; }

  const QDateTime base_ = QDateTime::fromSecsSinceEpoch(1800000000, Qt::UTC);
  int offset_ = 0;
  std::function<QDateTime()> saved_;
};

TEST_F(MuteCountdownTest, AllRunningCountdownsMoveOnOneTickAndLetItGoAtTheEnd) {
  std::vector<std::unique_ptr<MuteCountdown>> shown;
  // 90000 seconds is 86400 plus 3600, one day and one hour, which brings the day part into the
  // text.
  for (int left : {2, 5, 90000}) {
    shown.push_back(std::make_unique<MuteCountdown>());
    shown.back()->setUntil(base_.addSecs(left));
  }
  QSignalSpy firstEnded(shown[0].get(), &MuteCountdown::finished);
  EXPECT_TRUE(SecondTick::instance().running());
  EXPECT_EQ(shown[2]->text(), QStringLiteral("1:01:00:00"));

  offset_ = 1;
  // No event loop runs in the test, so the tick is fired by hand once the clock has moved.
  SecondTick::instance().fire();
  EXPECT_EQ(shown[0]->text(), QStringLiteral("00:00:01"));
  EXPECT_EQ(shown[1]->text(), QStringLiteral("00:00:04"));
  EXPECT_EQ(shown[2]->text(), QStringLiteral("1:00:59:59"));

  offset_ = 2;
  SecondTick::instance().fire();
  SecondTick::instance().fire();
  EXPECT_EQ(shown[0]->text(), QStringLiteral("00:00:00"));
  EXPECT_EQ(firstEnded.count(), 1);  // once, however often the tick comes after
  // The other two still have 3 and 89998 seconds left here, so they are what keeps the tick going
  // until they are destroyed.
  EXPECT_FALSE(shown[0]->running());

  shown.clear();  // gone from the screen: nothing holds the tick any more
  EXPECT_FALSE(SecondTick::instance().running());
}

TEST_F(MuteCountdownTest, AnEndAlreadyPastShowsZerosAndReportsNothing) {
  MuteCountdown countdown;
  // Attached before setUntil, so a signal sent from inside that call would be counted too.
  QSignalSpy ended(&countdown, &MuteCountdown::finished);
  countdown.setUntil(base_.addSecs(-30));
  EXPECT_EQ(countdown.text(), QStringLiteral("00:00:00"));
  EXPECT_FALSE(SecondTick::instance().running());
  SecondTick::instance().fire();
  EXPECT_EQ(ended.count(), 0);
}

}  // namespace
}  // namespace korvella::opening
