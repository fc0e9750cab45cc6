/*
 * Checks the two layouts with plain numbers: children are given as sizes, constraints as ranges,
 * and the results are compared as offsets, sizes and hidden flags. The wrap tests build their
 * children with tags(), which puts the "..." indicator last, so in a result the index after the
 * last tag is the indicator's. Tags 20 high with gaps of 8 put the runs at y 0, 28 and 56. The
 * column tests share bubble(), a 120 wide child above an 80 wide one.
 */
#include "app/components/extend_wrap/src/flow_layouts.h"

#include <gtest/gtest.h>

namespace korvella::components {
namespace {

std::vector<LayoutChild> tags(const std::vector<double>& widths, double height = 20) {
  std::vector<LayoutChild> children;
  for (double w : widths) children.push_back({QSizeF(w, height), w, {}});
  // Lower than a tag, so a run holding only "..." adds 17 and not 20 to the height.
  children.push_back({QSizeF(12, 17), 12, {}});  // "..."
  return children;
}

// The height is unbounded so that the width alone decides where a run breaks.
BoxConstraints upTo(double width) { return {0, width, 0, kUnbounded}; }

// The parentheses choose the count constructor, giving n copies of w; braces would mean a list of
// elements.
std::vector<double> repeat(int n, double w) { return std::vector<double>(size_t(n), w); }

// Three tags take 60 + 8 + 60 + 8 + 60 = 196 of 200. In the third run a ninth tag followed by
// "..." would need 196 + 8 + 12 = 216, so that tag gives way and the indicator takes its place at
// x 136. rowCount is 4 because it counts the runs of the unlimited flow, while runs holds the 3
// laid out.
TEST(ExtendedWrap, TenTagsShowThreeRunsEndedByTheIndicator) {
  const auto children = tags(repeat(10, 60));
  const auto r = ExtendedWrapLayout::layout(children, upTo(200));
  EXPECT_EQ(r.rowCount, 4);
  EXPECT_EQ(r.size, QSizeF(196, 76));
  const std::vector<QPointF> shown{{0, 0}, {68, 0}, {136, 0}, {0, 28}, {68, 28}, {136, 28}, {0, 56}, {68, 56}};
  for (size_t i = 0; i < shown.size(); ++i) {
    EXPECT_FALSE(r.hidden[i]) << i;
    EXPECT_EQ(r.offsets[i], shown[i]) << i;
    EXPECT_EQ(r.sizes[i], QSizeF(60, 20)) << i;
  }
  EXPECT_TRUE(r.hidden[8]);
  EXPECT_TRUE(r.hidden[9]);
  EXPECT_EQ(r.sizes[9], QSizeF(0, 0));
  EXPECT_FALSE(r.hidden[10]);
  EXPECT_EQ(r.offsets[10], QPointF(136, 56));
  EXPECT_EQ(r.runs.size(), 3u);
  // The dry layout is the unlimited flow: 3, 3, 3 tags, then the tenth with "...".
  EXPECT_EQ(ExtendedWrapLayout::dryLayout(children, upTo(200)), QSizeF(196, 4 * 20 + 3 * 8));
  EXPECT_EQ(ExtendedWrapLayout::intrinsicHeight(children, 200), 104);
}

// With no tag left over the third run needs no room for "...", so the ninth tag stays although
// both together would take 216.
TEST(ExtendedWrap, NineTagsAreAllShownWithoutTheIndicator) {
  const auto r = ExtendedWrapLayout::layout(tags(repeat(9, 60)), upTo(200));
  EXPECT_EQ(r.rowCount, 3);
  EXPECT_EQ(r.size, QSizeF(196, 76));
  for (size_t i = 0; i < 9; ++i) EXPECT_FALSE(r.hidden[i]) << i;
  EXPECT_EQ(r.offsets[8], QPointF(136, 56));
  EXPECT_TRUE(r.hidden[9]);
}

// No two tags fit together in 120. After the third tag "..." would end at 110 + 8 + 12 = 130, and
// a run's only tag is not given up for it, so it moves down to y 84 and the height becomes 84 + 17
// = 101.
TEST(ExtendedWrap, TheIndicatorStandsAloneInAFourthRunWhenTheThirdIsFull) {
  const auto r = ExtendedWrapLayout::layout(tags({60, 110, 110, 46}), upTo(120));
  EXPECT_EQ(r.size, QSizeF(110, 101));
  EXPECT_EQ(r.offsets[0], QPointF(0, 0));
  EXPECT_EQ(r.offsets[1], QPointF(0, 28));
  EXPECT_EQ(r.offsets[2], QPointF(0, 56));
  EXPECT_TRUE(r.hidden[3]);
  EXPECT_FALSE(r.hidden[4]);
  EXPECT_EQ(r.offsets[4], QPointF(0, 84));
  EXPECT_EQ(r.runs.size(), 4u);
}

TEST(ExtendedWrap, SmallCases) {
  // Only the indicator: the smallest size, the indicator hidden.
  auto r = ExtendedWrapLayout::layout(tags({}), {30, 200, 10, kUnbounded});
  EXPECT_EQ(r.size, QSizeF(30, 10));
  EXPECT_TRUE(r.hidden.back());
  // One run: its width, the indicator hidden.
  r = ExtendedWrapLayout::layout(tags({40, 50}), upTo(200));
  EXPECT_EQ(r.size, QSizeF(98, 20));
  EXPECT_TRUE(r.hidden.back());
  EXPECT_EQ(r.offsets[1], QPointF(48, 0));
  // Exactly three runs: all shown, three run heights and 16.
  r = ExtendedWrapLayout::layout(tags({150, 150, 150}), upTo(200));
  EXPECT_EQ(r.size, QSizeF(150, 76));
  EXPECT_FALSE(r.hidden[2]);
  EXPECT_TRUE(r.hidden.back());
}

TEST(ExtendedWrap, ALastTagThatFitsAloneIsShownInsteadOfTheIndicator) {
  // The third run's last tag fits alone (128 + 8 + 64 = 200) but not with "...".
  auto widths = repeat(8, 60);
  widths.push_back(64);
  const auto r = ExtendedWrapLayout::layout(tags(widths), upTo(200));
  // A run may fill the maximum exactly: 200 of 200 does not break it.
  EXPECT_EQ(r.rowCount, 3);
  EXPECT_FALSE(r.hidden[8]);
  EXPECT_EQ(r.offsets[8], QPointF(136, 56));
  EXPECT_TRUE(r.hidden.back());
  EXPECT_EQ(r.size, QSizeF(200, 76));
  EXPECT_EQ(r.runs[2].width, 200);  // the spacing before the last tag counts
}

TEST(ExtendedWrap, HiddenTagsAlwaysShowTheIndicator) {
  // The third run holds 100 and 68 (176 wide); the next tag is hidden as not fitting with "...", and the last
  // tag, hidden as past the third run, still leaves "..." to end the third run.
  const auto r = ExtendedWrapLayout::layout(tags({200, 200, 100, 68, 50, 50}), upTo(200));
  EXPECT_EQ(r.rowCount, 4);
  EXPECT_TRUE(r.hidden[4]);
  EXPECT_TRUE(r.hidden[5]);
  EXPECT_FALSE(r.hidden[6]);
  EXPECT_EQ(r.offsets[3], QPointF(108, 56));
  EXPECT_EQ(r.offsets[6], QPointF(184, 56));
  // 176 + 8 + 12; the total width of 200 comes from the first two runs.
  EXPECT_EQ(r.runs[2].width, 196);
  EXPECT_EQ(r.size, QSizeF(200, 76));
}

// The widest single child sets the minimum. The maximum adds up all widths, the indicator's
// included, without the gaps of 8.
TEST(ExtendedWrap, IntrinsicWidths) {
  const auto children = tags({60, 110, 46});
  EXPECT_EQ(ExtendedWrapLayout::minIntrinsicWidth(children), 110);
  EXPECT_EQ(ExtendedWrapLayout::maxIntrinsicWidth(children), 60 + 110 + 46 + 12);
}

std::vector<LayoutChild> bubble() { return {{QSizeF(120, 40), 120, {}}, {QSizeF(80, 20), 80, {}}}; }

TEST(ContentAdaptiveColumn, TakesItsWidestChildsWidth) {
  struct Case {
    CrossAlignment alignment;
    BoxConstraints c;
    QSizeF size;
    QSizeF second;
    QPointF secondAt;
    double firstWidth;
  };
  // The widest child gives 120, which the constraints then bound: a maximum of 100 squeezes both
  // stretched children, a minimum of 200 widens them. The 40 left beside the second child puts it
  // at x 40 for end and x 20 for center. With an unbounded maximum an end-aligned child stays at x
  // 0.
  const std::vector<Case> cases{
      {CrossAlignment::stretch, {0, 300, 0, 500}, {120, 60}, {120, 20}, {0, 40}, 120},
      {CrossAlignment::start, {0, 300, 0, 500}, {120, 60}, {80, 20}, {0, 40}, 120},
      {CrossAlignment::end, {0, 300, 0, 500}, {120, 60}, {80, 20}, {40, 40}, 120},
      {CrossAlignment::center, {0, 300, 0, 500}, {120, 60}, {80, 20}, {20, 40}, 120},
      {CrossAlignment::stretch, {0, 100, 0, 500}, {100, 60}, {100, 20}, {0, 40}, 100},
      {CrossAlignment::stretch, {200, 300, 0, 500}, {200, 60}, {200, 20}, {0, 40}, 200},
      {CrossAlignment::end, {0, kUnbounded, 0, 500}, {120, 60}, {80, 20}, {0, 40}, 120},
  };
  for (const auto& c : cases) {
    const auto r = ContentAdaptiveColumnLayout::layout(bubble(), c.alignment, c.c);
    EXPECT_EQ(r.size, c.size) << int(c.alignment) << " " << c.c.maxWidth;
    EXPECT_EQ(r.sizes[0].width(), c.firstWidth);
    EXPECT_EQ(r.offsets[0], QPointF(0, 0));
    EXPECT_EQ(r.sizes[1], c.second);
    EXPECT_EQ(r.offsets[1], c.secondAt);
  }
}

TEST(ContentAdaptiveColumn, DryLayoutAndIntrinsics) {
  EXPECT_EQ(ContentAdaptiveColumnLayout::dryLayout(bubble(), {0, 300, 0, 500}), QSizeF(120, 60));
  // For the same constraints layout() gives 120 x 60; the dry layout answers an unbounded width
  // with an empty size.
  EXPECT_EQ(ContentAdaptiveColumnLayout::dryLayout(bubble(), {0, kUnbounded, 0, 500}), QSizeF(0, 0));
  EXPECT_EQ(ContentAdaptiveColumnLayout::layout({}, CrossAlignment::stretch, {10, 300, 5, 500}).size, QSizeF(10, 5));
  EXPECT_EQ(ContentAdaptiveColumnLayout::intrinsicWidth(bubble()), 120);
  EXPECT_EQ(ContentAdaptiveColumnLayout::intrinsicHeight(bubble(), 300), 60);
  // A child that wraps: squeezed to 60 it is twice as high.
  std::vector<LayoutChild> wrapping{{QSizeF(120, 20), 60, [](double w) { return w < 120 ? 40.0 : 20.0; }}};
  // The height has to be asked for at the squeezed width: 60 is below 120, so the function returns
  // 40, not the natural 20.
  EXPECT_EQ(ContentAdaptiveColumnLayout::layout(wrapping, CrossAlignment::stretch, {0, 60, 0, 500}).size,
            QSizeF(60, 40));
}

}  // namespace
}  // namespace korvella::components
