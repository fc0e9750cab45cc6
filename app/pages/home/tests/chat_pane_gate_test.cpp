/*
 * Checks which bar a chat pane gets and which notice it shows, from membership, mute, send right
 * and loading state. Each row feeds one input to chatPaneGates and compares its two results, which
 * are decided separately: a muted member without the send right gets the muted bar and the notice
 * together. A fixed clock makes the edges of a mute exact.
 */
#include <gtest/gtest.h>

#include "app/pages/home/src/chat_pane_gate.h"

namespace korvella::home {
namespace {

using std::chrono::seconds;

// Fixed so that offsets of one second or 999 ms give the same result in each run.
const QDateTime kNow = QDateTime::fromSecsSinceEpoch(1'800'000'000, Qt::UTC);

TEST(ChatPaneGateTest, BarAndNoticeFollowMembershipMuteAndSendRight) {
  struct Case {
    const char* what;
    bool member;
    std::optional<QDateTime> muteEnd;
    bool canSend;
    bool notice;
    ChatPaneBar bar;
    ChatPaneNotice shown;
  };
  // For the bar, missing membership comes first, then a running mute, then the send right: a
  // visitor with a stale mute still gets join, and a muted member without the right gets muted. A
  // mute with 999 ms left is over, because only whole seconds count.
  const Case cases[] = {
      {"member who may send", true, std::nullopt, true, false, ChatPaneBar::input, ChatPaneNotice::none},
      {"muted a minute ahead", true, kNow.addSecs(60), true, false, ChatPaneBar::muted, ChatPaneNotice::none},
      {"mute ended", true, kNow.addSecs(-1), true, false, ChatPaneBar::input, ChatPaneNotice::none},
      {"mute ends within the second", true, kNow.addMSecs(999), true, false, ChatPaneBar::input, ChatPaneNotice::none},
      {"no send right", true, std::nullopt, false, false, ChatPaneBar::none, ChatPaneNotice::noPermission},
      {"no send right, muted", true, kNow.addSecs(60), false, false, ChatPaneBar::muted, ChatPaneNotice::noPermission},
      {"notice channel without send right", true, std::nullopt, false, true, ChatPaneBar::none,
       ChatPaneNotice::subscribe},
      {"notice channel with send right", true, std::nullopt, true, true, ChatPaneBar::input, ChatPaneNotice::none},
      {"visitor", false, std::nullopt, true, false, ChatPaneBar::join, ChatPaneNotice::none},
      {"visitor with a stale mute", false, kNow.addSecs(60), true, false, ChatPaneBar::join, ChatPaneNotice::none},
      {"visitor without send right", false, std::nullopt, false, false, ChatPaneBar::join,
       ChatPaneNotice::noPermission},
  };
  for (const auto& c : cases) {
    const auto g = chatPaneGates({c.member, c.muteEnd, kNow, c.canSend, c.notice});
    EXPECT_EQ(g.bar, c.bar) << c.what;
    EXPECT_EQ(g.notice, c.shown) << c.what;
  }
}

TEST(ChatPaneGateTest, SelectingMessagesTakesTheBarButKeepsTheNotice) {
  struct Case {
    const char* what;
    bool member;
    std::optional<QDateTime> muteEnd;
    bool canSend;
    ChatPaneNotice shown;
  } cases[] = {
      {"member who may send", true, std::nullopt, true, ChatPaneNotice::none},
      {"muted member", true, kNow.addSecs(60), true, ChatPaneNotice::none},
      {"member without send right", true, std::nullopt, false, ChatPaneNotice::noPermission},
  };
  for (const auto& c : cases) {
    // The sixth value turns selection on. It replaces even the muted bar, while the notice is
    // worked out as before.
    const auto g = chatPaneGates({c.member, c.muteEnd, kNow, c.canSend, false, true});
    EXPECT_EQ(g.bar, ChatPaneBar::multiSelect) << c.what;
    EXPECT_EQ(g.notice, c.shown) << c.what;
  }
}

TEST(ChatPaneGateTest, NothingIsAssumedBeforeTheMembershipAndChannelArrive) {
  struct Case {
    const char* what;
    bool membershipKnown;
    bool channelKnown;
    bool member;
    bool multiSelect;
    ChatPaneBar bar;
    ChatPaneNotice shown;
  } cases[] = {
      {"nothing arrived yet", false, false, false, false, ChatPaneBar::none, ChatPaneNotice::none},
      {"membership arrived, not yet the channel", true, false, true, false, ChatPaneBar::input, ChatPaneNotice::none},
      {"a visitor known before the channel", true, false, false, false, ChatPaneBar::join, ChatPaneNotice::none},
      {"a visitor with the channel", true, true, false, false, ChatPaneBar::join, ChatPaneNotice::noPermission},
      {"selecting before anything arrived", false, false, false, true, ChatPaneBar::multiSelect, ChatPaneNotice::none},
  };
  for (const auto& c : cases) {
    // The send right follows membership here, so a visitor's row would call for noPermission;
    // while the channel is unknown the notice stays none.
    ChatPaneGateInput in{c.member, std::nullopt, kNow, c.member, false, c.multiSelect};
    in.canSend = c.member;
    // Unknown membership is not the same as none: in the first row member is false, yet the pane
    // must not offer join and gets no bar.
    in.membershipKnown = c.membershipKnown;
    in.channelKnown = c.channelKnown;
    const auto g = chatPaneGates(in);
    EXPECT_EQ(g.bar, c.bar) << c.what;
    EXPECT_EQ(g.notice, c.shown) << c.what;
  }
}

TEST(ChatPaneGateTest, RemainingMuteCountsWholeSeconds) {
  EXPECT_EQ(muteRemaining(std::nullopt, kNow), seconds(0));
  EXPECT_EQ(muteRemaining(QDateTime(), kNow), seconds(0));
  EXPECT_EQ(muteRemaining(kNow, kNow), seconds(0));
  // Rounded down: 1500 ms leave one second.
  EXPECT_EQ(muteRemaining(kNow.addMSecs(1500), kNow), seconds(1));
  EXPECT_EQ(muteRemaining(kNow.addSecs(60), kNow), seconds(60));
  EXPECT_EQ(muteRemaining(kNow.addSecs(60), kNow.addSecs(59)), seconds(1));
  // 90061 s is one day, one hour, one minute and one second, so the count must not wrap at a day.
  EXPECT_EQ(muteRemaining(kNow.addSecs(90061), kNow), seconds(90061));
}

}  // namespace
}  // namespace korvella::home
