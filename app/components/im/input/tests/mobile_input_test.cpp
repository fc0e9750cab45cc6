// The touch tool bar's space and typing state, the "more" grid, the channel
// sheet's ticks and the caret menu driven by a rich-text editor's source.
#include "app/components/im/input/src/desktop_trigger_selector.h"
#include "app/components/im/input/src/mention_channel_sheet.h"
#include "app/components/im/input/src/mobile_input_bar.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtTest/QSignalSpy>

#include <stdexcept>

namespace korvella::im {
namespace {

template <class F>
bool waitFor(F done, int ms = 5000) {
  QDeadlineTimer deadline(ms);
  while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  return done();
}

TEST(MobileInputBarTest, SpaceUnderTheBarAndTheEmojiPanelHeight) {
  struct Case {
    double inset, safe;
    std::optional<double> remembered;
    bool inputting;
    double space;
  };
  const Case cases[] = {
      {0, 34, std::nullopt, false, 34},    // no keyboard yet: the safe area
      {300, 34, std::nullopt, true, 300},  // a keyboard above the safe area takes its place
      {20, 34, std::nullopt, false, 54},   // an inset below the safe area adds to it
      {0, 34, 300.0, false, 34},           // not typing: the remembered height does not count
      {0, 34, 300.0, true, 300},           // typing while the keyboard goes: the field does not drop
      {320, 34, 300.0, true, 320},
  };
  for (const Case& c : cases)
    EXPECT_EQ(mobileBarSpaceBelow(c.inset, c.safe, c.remembered, c.inputting), c.space)
        << c.inset << " " << c.safe << " " << c.remembered.value_or(-1) << " " << c.inputting;
  EXPECT_EQ(mobileEmojiPanelHeight(std::nullopt, 0), 280);
  EXPECT_EQ(mobileEmojiPanelHeight(std::nullopt, 310), 310);
  EXPECT_EQ(mobileEmojiPanelHeight(260.0, 0), 260);
}

TEST(MobileInputBarTest, TypingFollowsFocusAndKeyboardUnlessPaused) {
  MobileInputBarState s;
  QSignalSpy typing(&s, &MobileInputBarState::typingChanged);
  QSignalSpy grew(&s, &MobileInputBarState::keyboardHeightGrew);
  s.setAnyFocus(true);
  s.setKeyboardVisible(true);
  s.setKeyboardInset(300);
  EXPECT_TRUE(s.inputting());
  ASSERT_EQ(typing.count(), 1);
  EXPECT_TRUE(waitFor([&] { return grew.count() == 1; }));
  EXPECT_EQ(grew.at(0).at(0).toDouble(), 300);
  EXPECT_EQ(s.belowHeight(), 300);

  // A smaller keyboard is not remembered; the height only grows.
  s.setKeyboardInset(250);
  EXPECT_EQ(s.lastKeyboardHeight(), 300);

  // The emoji item: the keyboard goes, the panel takes its height, typing stays.
  s.itemPressed(int(MobileInputType::emoji));
  s.actionEnded(int(MobileInputType::emoji));
  s.setKeyboardVisible(false);
  s.setKeyboardInset(0);
  s.setAnyFocus(false);
  EXPECT_EQ(s.inputType(), int(MobileInputType::emoji));
  EXPECT_TRUE(s.inputting());
  EXPECT_EQ(s.belowHeight(), 300);
  // A tap on the field brings the keyboard back and the panel goes at the same height.
  s.setAnyFocus(true);
  s.setKeyboardVisible(true);
  EXPECT_EQ(s.inputType(), int(MobileInputType::text));
  EXPECT_TRUE(s.inputting());
  EXPECT_EQ(s.belowHeight(), 300);

  // The keyboard hiding ends typing although the field keeps the focus.
  s.setKeyboardVisible(false);
  EXPECT_FALSE(s.inputting());

  // While a picker sheet covers the field nothing changes the typing state.
  s.setKeyboardVisible(true);
  EXPECT_TRUE(s.inputting());
  s.setFocusSyncPaused(true);
  s.setAnyFocus(false);
  s.setKeyboardVisible(false);
  EXPECT_TRUE(s.inputting());
  s.setFocusSyncPaused(false);
  EXPECT_FALSE(s.inputting());

  // A picker item shows its own state only while its action runs.
  s.itemPressed(int(MobileInputType::at));
  EXPECT_EQ(s.inputType(), int(MobileInputType::at));
  s.actionEnded(int(MobileInputType::at));
  EXPECT_EQ(s.inputType(), int(MobileInputType::text));
}

TEST(MobileInputBarTest, MoreGridColumnsGapsAndTheFirstFour) {
  EXPECT_EQ(moreTabGridLayout(390, 6), (MoreTabGridLayout{4, (390 - 71 - 256) / 3.0, 32, 88, 35.5, 32, 4}));
  EXPECT_EQ(moreTabGridLayout(201, 2), (MoreTabGridLayout{2, 2, 32, 88, 35.5, 32, 2}));
  // Narrower than two columns: two columns, no negative gap.
  EXPECT_EQ(moreTabGridLayout(150, 3).columns, 2);
  EXPECT_EQ(moreTabGridLayout(150, 3).horizontalGap, 0);
}

TEST(MentionChannelSheetTest, TicksAppendAndUntickKeepsTheOrder) {
  const SheetChannel a{"1", "general", 0}, b{"2", "help", 0}, c{"3", "news", 0};
  auto ticked = toggleSheetChannel({}, a);
  ticked = toggleSheetChannel(ticked, b);
  ticked = toggleSheetChannel(ticked, c);
  ticked = toggleSheetChannel(ticked, a);
  EXPECT_EQ(ticked, (std::vector<SheetChannel>{b, c}));
  ticked = toggleSheetChannel(ticked, a);
  EXPECT_EQ(ticked, (std::vector<SheetChannel>{b, c, a}));
}

// The rich-text editor's side as a test sees it: the match it reports and what was asked of it.
class RecordingSource : public DesktopWebTriggerSource {
 public:
  std::optional<ActiveTriggerMatch> current;
  QStringList calls;
  bool failInsert = false;
  bool canInsert = true;

  std::optional<ActiveTriggerMatch> findMatch(const QString& trigger) const override {
    return current && current->trigger == trigger ? current : std::nullopt;
  }
  bool insertsMentions() const override { return canInsert; }
  QCoro::Task<> insertMention(QString id, QString sign, QString display, ActiveTriggerMatch match) override {
    calls << QStringLiteral("mention %1 %2 %3 %4-%5").arg(id, sign, display).arg(match.start).arg(match.end);
    if (failInsert) throw std::runtime_error("editor gone");
    co_return;
  }
  QCoro::Task<> insertChannel(QString id, QString display, ActiveTriggerMatch match) override {
    calls << QStringLiteral("channel %1 %2 %3-%4").arg(id, display).arg(match.start).arg(match.end);
    co_return;
  }
  void restore() override { calls << QStringLiteral("restore"); }
  void move(std::optional<ActiveTriggerMatch> m) {
    current = std::move(m);
    emit changed();
  }
};

TEST(DesktopTriggerSelectorTest, FollowsTheEditorsMatchAndClosesAfterTheFrameItEnds) {
  RecordingSource source;
  DesktopTriggerSelector selector;
  selector.setWebSource(&source);
  QSignalSpy closes(&selector, &DesktopTriggerSelector::closeRequested);
  source.move(ActiveTriggerMatch{"@", "ab", 4, 7});
  EXPECT_TRUE(selector.hasMatch());
  EXPECT_EQ(selector.query(), "ab");
  source.move(ActiveTriggerMatch{"#", "ab", 4, 7});  // another trigger's match is not this menu's
  EXPECT_FALSE(selector.hasMatch());
  EXPECT_EQ(closes.count(), 0);  // not in the same turn
  EXPECT_TRUE(waitFor([&] { return closes.count() == 1; }));
  EXPECT_FALSE(closes.at(0).at(0).toBool());
  // A match coming back before the deferred close keeps the menu.
  source.move(ActiveTriggerMatch{"@", "a", 4, 6});
  source.move(std::nullopt);
  source.move(ActiveTriggerMatch{"@", "ab", 4, 7});
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  EXPECT_EQ(closes.count(), 1);
  EXPECT_TRUE(selector.handleEscape());
  EXPECT_EQ(closes.count(), 2);
}

TEST(DesktopTriggerSelectorTest, PicksGoToTheEditorWithItsDisplayTextsThenItIsRestored) {
  struct Case {
    QString community, channel, trigger, shown, markup, call;
  };
  const Case cases[] = {
      {"900", "501", "@", "@Ann", "@{!42}", "mention 42 ! Ann 4-7"},
      {"900", "501", "@", "@Mods", "@{&7}", "mention 7 & 7 4-7"},  // the page names roles by id
      {"900", "501", "@", "@everyone", "@{&900}", "mention 900 & everyone 4-7"},
      {"", "501", "@", "@everyone", "@{&501}", "mention 501 & everyone 4-7"},  // a group chat's everyone
      {"900", "501", "#", "#help", "${#111}", "channel 111 help 4-7"},
  };
  for (const Case& c : cases) {
    RecordingSource source;
    DesktopTriggerSelector selector;
    selector.setCommunityId(c.community);
    selector.setChannelId(c.channel);
    selector.setTrigger(c.trigger);
    selector.setWebSource(&source);
    source.move(ActiveTriggerMatch{c.trigger, "ab", 4, 7});
    QSignalSpy closes(&selector, &DesktopTriggerSelector::closeRequested);
    selector.pick(c.shown, c.markup);
    // The menu closes first; the insertion waits for its last frame.
    ASSERT_EQ(closes.count(), 1) << c.markup.toStdString();
    EXPECT_TRUE(closes.at(0).at(0).toBool());
    EXPECT_TRUE(source.calls.isEmpty());
    EXPECT_TRUE(waitFor([&] { return source.calls.size() == 2; })) << c.markup.toStdString();
    EXPECT_EQ(source.calls, (QStringList{c.call, "restore"}));
  }
}

TEST(DesktopTriggerSelectorTest, AFailedInsertionStillRestoresTheEditorAndANoMatchPickDoesNothing) {
  RecordingSource source;
  DesktopTriggerSelector selector;
  selector.setWebSource(&source);
  QSignalSpy failed(&selector, &DesktopTriggerSelector::insertionFailed);
  QSignalSpy closes(&selector, &DesktopTriggerSelector::closeRequested);
  selector.pick("@Ann", "@{!42}");  // no match
  EXPECT_EQ(closes.count(), 0);
  source.failInsert = true;
  source.move(ActiveTriggerMatch{"@", "", 0, 1});
  selector.pick("@Ann", "@{!42}");
  EXPECT_TRUE(waitFor([&] { return failed.count() == 1; }));
  EXPECT_EQ(source.calls, (QStringList{"mention 42 ! Ann 0-1", "restore"}));
  // A source that cannot insert mentions, with no composer behind it: nothing is inserted.
  source.calls.clear();
  source.canInsert = false;
  selector.pick("@Ann", "@{!42}");
  QCoreApplication::processEvents();
  EXPECT_TRUE(source.calls.isEmpty());
}

TEST(DesktopTriggerSelectorTest, PickedMarkupNamesItsTarget) {
  EXPECT_EQ(pickedTarget("@{!42}")->kind, QLatin1Char('!'));
  EXPECT_EQ(pickedTarget("${#111}")->id, "111");
  EXPECT_FALSE(pickedTarget("@{#1}"));
  EXPECT_FALSE(pickedTarget("${!1}"));
  EXPECT_FALSE(pickedTarget("@{!}"));
  EXPECT_FALSE(pickedTarget("hello"));
}

}  // namespace
}  // namespace korvella::im
