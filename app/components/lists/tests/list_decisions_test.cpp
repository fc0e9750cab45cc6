/*
 * Checks the list rules as plain function calls, without QML or an event loop. A table covers text
 * and icon together for pairs of mode and result, and the other tests pin the header texts, the
 * grouping, the badge and the tab margins at their edges.
 */
#include "app/components/lists/src/list_decisions.h"

#include <gtest/gtest.h>

namespace korvella::components {
namespace {

using M = IndicatorMode;
using R = TaskResult;
using I = IndicatorIcon;

TEST(ClassicIndicator, TextAndIconByModeAndResult) {
  // Each slot gets its own word, so a text taken from the wrong slot shows up as a mismatch.
  const ClassicTexts texts{"drag", "armed", "ready", "processing", "processed", "no more", "failed"};
  struct Case {
    M mode;
    R result;
    QString text;
    I icon;
  };
  // The rows cover the branches of both functions: the fallback modes, the two finished modes with
  // success and with failure, and no more overriding the mode.
  const std::vector<Case> cases{
      {M::inactive, R::none, "drag", I::arrow},
      {M::drag, R::success, "drag", I::arrow},
      {M::armed, R::none, "armed", I::arrow},
      {M::ready, R::none, "ready", I::spinner},
      {M::processing, R::none, "processing", I::spinner},
      {M::processed, R::success, "processed", I::check},
      {M::done, R::success, "processed", I::check},
      {M::processed, R::fail, "failed", I::none},
      {M::done, R::fail, "failed", I::none},
      {M::secondaryOpen, R::fail, "drag", I::arrow},
      // After no more: empty and without icon in every mode.
      {M::processing, R::noMore, "", I::none},
      {M::inactive, R::noMore, "", I::none},
      {M::done, R::noMore, "", I::none},
  };
  for (const auto& c : cases) {
    // The streamed numbers are the mode and the result, which tell the failing row from the
    // others.
    EXPECT_EQ(indicatorText(c.mode, c.result, texts), c.text) << int(c.mode) << " " << int(c.result);
    EXPECT_EQ(indicatorIcon(c.mode, c.result), c.icon) << int(c.mode) << " " << int(c.result);
  }
}

TEST(ClassicIndicator, AFailedRefreshReadsRefreshing) {
  // These are the real localized texts, so the expected strings hold only while the language is
  // English.
  const auto texts = classicHeaderTexts();
  EXPECT_EQ(indicatorText(M::processed, R::fail, texts), "Refreshing");
  EXPECT_EQ(indicatorText(M::drag, R::none, texts), "Pull down to refresh the page");
  EXPECT_EQ(indicatorText(M::done, R::success, texts), "Loaded successfully");
  EXPECT_TRUE(texts.noMore.isEmpty());
}

TEST(AlphabetSections, OnlySymbolsWithItemsInSymbolOrder) {
  const auto sections = alphabetSections({"#", "B", "B", "?"});
  // An assert, not an expect, because the lines below index both sections and must not run on a
  // shorter vector.
  ASSERT_EQ(sections.size(), 2u);
  EXPECT_EQ(sections[0].symbol, "B");
  EXPECT_EQ(sections[0].items, (std::vector<int>{1, 2}));
  EXPECT_EQ(sections[1].symbol, "#");
  EXPECT_EQ(alphabetSymbols().size(), 27);
}

TEST(SelectionIndicator, NumberAndVisibility) {
  EXPECT_EQ(selectionIndicatorText(0), "1");
  EXPECT_EQ(selectionIndicatorText(-1), "");
  // The one hidden combination; each of the next three lines changes a single input and the badge
  // appears.
  EXPECT_FALSE(selectionIndicatorShown(-1, false, true));
  EXPECT_TRUE(selectionIndicatorShown(-1, true, true));
  EXPECT_TRUE(selectionIndicatorShown(-1, false, false));
  EXPECT_TRUE(selectionIndicatorShown(2, false, true));
}

// With three tabs the last index is 2, so 0 and 1 get 32 and 2 gets 0.
TEST(CommonTabBar, MarginsAfterAllButTheLast) {
  EXPECT_EQ(commonTabMargin(0, 3), 32);
  EXPECT_EQ(commonTabMargin(1, 3), 32);
  EXPECT_EQ(commonTabMargin(2, 3), 0);
}

}  // namespace
}  // namespace korvella::components
