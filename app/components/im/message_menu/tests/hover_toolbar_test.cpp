/*
 * Checks the message hover toolbar: where it is placed, which buttons it offers, and when it shows
 * and hides. The step tests drive HoverToolbarSteps by hand, calling frameEnded() and
 * hideTimerFired() themselves, so they need no window and no real delay.
 */
#include "app/components/im/message_menu/hover_toolbar.h"

#include <gtest/gtest.h>

namespace korvella::im {
namespace {

TEST(HoverToolbarPosition, BesideOrOverTheBubbleAndInsideTheList) {
  // The expected points fit a toolbar 120 px wide. Beside the bubble it starts 8 px after the
  // right edge: 300 + 8 = 308, ending at 428. Over the bubble it starts 116 px before that edge
  // and 18 px above the top: 300 - 116 = 184, 50 - 18 = 32. The result is then held within the
  // list, and the left end wins.
  struct Case {
    const char* what;
    QRectF bubble, list;
    QPointF at;
  } cases[] = {
      {"128 px free: beside, at the top", {100, 50, 200, 40}, {0, 0, 428, 600}, {308, 50}},
      {"127 px free: over the upper right corner", {100, 50, 200, 40}, {0, 0, 427, 600}, {184, 32}},
      {"kept 120 px from the right end", {300, 50, 200, 40}, {0, 0, 400, 600}, {280, 32}},
      {"never left of the list", {10, 50, 20, 40}, {0, 0, 140, 600}, {0, 32}},
      {"a list narrower than the toolbar starts it at its left", {20, 50, 30, 40}, {10, 0, 100, 600}, {10, 32}},
  };
  for (const Case& c : cases) EXPECT_EQ(hoverToolbarPosition(c.bubble, c.list), c.at) << c.what;
}

TEST(HoverToolbarButtons, CallsAndEncryptedMessagesTakeNoReaction) {
  EXPECT_TRUE(hoverToolbarButtons(models::MessageType::text, false).reaction);
  EXPECT_FALSE(hoverToolbarButtons(models::MessageType::call, false).reaction);
  EXPECT_FALSE(hoverToolbarButtons(models::MessageType::awsCall, false).reaction);
  const HoverToolbarButtons encrypted = hoverToolbarButtons(models::MessageType::text, true);
  EXPECT_FALSE(encrypted.reaction);
  EXPECT_TRUE(encrypted.reply && encrypted.more);
}

TEST(HoverToolbarSteps, AnUnsentMessageNeverShowsOne) {
  HoverToolbarSteps s;
  // The two steps that show a sent message's toolbar both run, so only this flag can keep it away.
  s.sent = false;
  s.rowEntered();
  s.frameEnded();
  EXPECT_FALSE(s.layerShown);
}

TEST(HoverToolbarSteps, CrossingFromTheBubbleToTheToolbarKeepsItUp) {
  HoverToolbarSteps s;
  s.rowEntered();
  EXPECT_FALSE(s.layerShown) << "shown after the frame";
  s.frameEnded();
  ASSERT_TRUE(s.layerShown);
  s.rowLeft();
  EXPECT_TRUE(s.hidePending);
  s.toolbarEntered();  // within the delay
  EXPECT_FALSE(s.hidePending) << "the pending hide is cancelled";
  s.hideTimerFired();  // a late tick of the cancelled timer changes nothing
  EXPECT_TRUE(s.layerShown);
  s.toolbarLeft();
  s.hideTimerFired();
  EXPECT_FALSE(s.layerShown);

  // The toolbar's hover report may come before the row's.
  s.rowEntered();
  s.frameEnded();
  s.toolbarEntered();
  s.rowLeft();
  EXPECT_TRUE(s.shown && !s.hidePending);
}

TEST(HoverToolbarSteps, TheMenuLockFreezesAndThenFollowsThePointer) {
  HoverToolbarSteps pointed, other;
  pointed.rowEntered();
  pointed.frameEnded();
  pointed.lockChanged(true);
  other.lockChanged(true);
  // The lock stops these moves from acting, yet they have to be remembered for the release.
  pointed.rowLeft();
  other.rowEntered();
  EXPECT_TRUE(pointed.shown) << "leaving does not hide while locked";
  EXPECT_FALSE(other.shown) << "hovering does not show while locked";
  // Released: each takes whether the pointer is over its row.
  pointed.lockChanged(false);
  other.lockChanged(false);
  EXPECT_FALSE(pointed.shown);
  EXPECT_TRUE(pointed.hidePending);
  EXPECT_TRUE(other.shown);
}

}  // namespace
}  // namespace korvella::im
