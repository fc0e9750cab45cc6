/*
 * Exercises the one notifier instance that holds the current tip and its callback. Showing a tip
 * replaces the previous one, and a press outside or a reconnect runs a callback only for the tip
 * it belongs to. The call state is kept apart from the tip, and removal due to a call waits for
 * the event loop.
 */
#include "app/pages/web_pc/components/src/top_tips.h"

#include <gtest/gtest.h>
#include <QtCore/QCoreApplication>

namespace korvella::webpc {
namespace {

class TopTips : public ::testing::Test {
 protected:
  // The notifier outlives the test, while callbacks may refer to the test's locals, so both the
  // call state and the tip are reset here.
  void TearDown() override {
    n->callCurrentChanged(false);
    TopTipsWidgetNotifier::clearTips();
  }
  TopTipsWidgetNotifier* n = TopTipsWidgetNotifier::instance();
};

TEST_F(TopTips, OnlyTheReminderActsOnAPressOutsideAndEachShowReplacesTheTip) {
  int outside = 0, reconnects = 0;
  TopTipsWidgetNotifier::showEmailVerificationTips([&] { ++outside; });
  n->tapOutside();
  EXPECT_EQ(outside, 1);
  TopTipsWidgetNotifier::showVoiceRoomDisplacedTips([&] { ++reconnects; });
  EXPECT_EQ(n->tip(), TopTipsWidgetNotifier::VoiceRoomDisplaced);
  n->tapOutside();
  n->reconnect();
  EXPECT_EQ(outside, 1);
  EXPECT_EQ(reconnects, 1);
  n->close();
  EXPECT_EQ(n->tip(), TopTipsWidgetNotifier::None);
  n->tapOutside();
  n->reconnect();
  // Still one of each: after close() neither callback can be run.
  EXPECT_EQ(outside + reconnects, 2);
}

TEST_F(TopTips, JoiningACallRemovesTheDisplacedNoticeAfterTheFrameButNotTheReminder) {
  TopTipsWidgetNotifier::showVoiceRoomDisplacedTips([] {});
  n->callCurrentChanged(true);
  // Still there within the current frame.
  EXPECT_EQ(n->tip(), TopTipsWidgetNotifier::VoiceRoomDisplaced);
  // Runs the queued removal; before this the tip is unchanged.
  QCoreApplication::processEvents();
  EXPECT_EQ(n->tip(), TopTipsWidgetNotifier::None);

  TopTipsWidgetNotifier::showEmailVerificationTips([] {});
  n->callCurrentChanged(true);
  QCoreApplication::processEvents();
  EXPECT_EQ(n->tip(), TopTipsWidgetNotifier::EmailVerification);
}

TEST_F(TopTips, ANoticeShownDuringACallGoesAtOnceWhileOneWithoutStays) {
  // The call comes first here, so the notice must check the remembered call state when shown, as
  // no further change will arrive to remove it.
  n->callCurrentChanged(true);
  TopTipsWidgetNotifier::showVoiceRoomDisplacedTips([] {});
  QCoreApplication::processEvents();
  EXPECT_EQ(n->tip(), TopTipsWidgetNotifier::None);

  n->callCurrentChanged(false);
  TopTipsWidgetNotifier::showVoiceRoomDisplacedTips([] {});
  QCoreApplication::processEvents();
  EXPECT_EQ(n->tip(), TopTipsWidgetNotifier::VoiceRoomDisplaced);
}

}  // namespace
}  // namespace korvella::webpc
