/*
 * Checks the arithmetic that finds the unread channels outside the visible part of a list and the
 * offset that brings one into view. A list is a run of entries, each an optional id and a height,
 * so a row's position is the sum of the heights before it. Some tests build that run from
 * channels, others write it by hand with gapsAndIds. UnreadEdgeIndex must answer like the plain
 * calculation over the same entries, and the fixed-extent functions do the job by index for rows
 * of equal height.
 */
#include "app/pages/home/components/src/channel_unread_layout.h"

#include <gtest/gtest.h>

#include <memory>

namespace korvella::home {
namespace {

using models::ChannelType;

models::ChannelPtr channel(std::string id, ChannelType type = ChannelType::text) {
  auto c = std::make_shared<models::ChannelStruct>();
  c->channelId = std::move(id);
  c->type = type;
  return c;
}

// The height callback handed to the builder. It assumes no call and the smaller set of heights, so
// a category takes 32 and the other types used here 40.
double extentOfType(const models::ChannelStruct& c) { return channelItemExtent({c.type, false, 0, true}); }

// A null id makes an entry a mere gap, which takes up height but can't be a target.
std::vector<ChannelUnreadEntry> gapsAndIds(std::initializer_list<std::pair<const char*, double>> list) {
  std::vector<ChannelUnreadEntry> out;
  for (const auto& [id, extent] : list) out.push_back({id ? std::optional<std::string>(id) : std::nullopt, extent});
  return out;
}

TEST(ChannelItemExtent, FollowsTypeCallAndLayout) {
  // Only a voice channel with both the call flag and attendees grows, to 56 or 64; the flag or the
  // attendees alone keep it at 40, and an announcement channel ignores both.
  struct Case {
    ChannelExtentFacts facts;
    double extent;
  } cases[] = {
      {{ChannelType::category, false, 0, true}, 32},  {{ChannelType::category, false, 0, false}, 36},
      {{ChannelType::text, false, 0, true}, 40},      {{ChannelType::voice, true, 2, true}, 56},
      {{ChannelType::voice, true, 2, false}, 64},     {{ChannelType::voice, true, 0, true}, 40},
      {{ChannelType::voice, false, 3, true}, 40},     {{ChannelType::announcement, true, 3, true}, 40},
  };
  for (const auto& c : cases) EXPECT_EQ(channelItemExtent(c.facts), c.extent) << int(c.facts.type);
}

TEST(BuildChannelUnreadEntries, DesktopSectionsInOrder) {
  const auto circle = channel("circle", ChannelType::circle);
  const auto event = channel("event", ChannelType::event);
  const auto entries = buildChannelUnreadEntries({channel("cat", ChannelType::category), channel("a")}, circle, event,
                                                 true, {channel("f1"), channel("f2")}, extentOfType,
                                                 kDesktopChannelUnreadLayout);
  // Gaps of 4 stand only between neighbours of one section: f1 and f2, cat and a. A gap of 9
  // stands before and after the favourites, and 8 closes the list. The event takes 56 because the
  // flag for exposed events is true; the next test passes false and gets 40.
  EXPECT_EQ(entries, gapsAndIds({{"circle", 40}, {"event", 56}, {nullptr, 9}, {nullptr, 36}, {"f1", 40},
                                 {nullptr, 4}, {"f2", 40}, {nullptr, 9}, {"cat", 32}, {nullptr, 4}, {"a", 40},
                                 {nullptr, 8}}));
}

TEST(BuildChannelUnreadEntries, OneFavouriteNoGapAndEventWithoutExposedEvents) {
  const auto entries = buildChannelUnreadEntries({}, nullptr, channel("event", ChannelType::event), false,
                                                 {channel("f1")}, extentOfType, kDesktopChannelUnreadLayout);
  // No rows: no divider after the favourites.
  EXPECT_EQ(entries, gapsAndIds({{"event", 40}, {nullptr, 9}, {nullptr, 36}, {"f1", 40}, {nullptr, 8}}));
  // A leading extent of 0 adds no entry, while 135 puts one gap in front.
  EXPECT_EQ(withLeadingExtent(entries, 0).size(), entries.size());
  EXPECT_EQ(withLeadingExtent(entries, 135).front(), (ChannelUnreadEntry{std::nullopt, 135}));
}

TEST(CalculatedUnreadEdgeTargets, EightPixelsOrLessCountAsOutside) {
  // a: 0-40, b: 50-90, c: 100-140, d: 150-190.
  const auto entries = gapsAndIds({{"a", 40}, {nullptr, 10}, {"b", 40}, {nullptr, 10}, {"c", 40}, {nullptr, 10},
                                   {"d", 40}});
  const std::vector<std::string> ids{"a", "d"};
  // `top` and `bottom` are insets cut off the viewport. With a top of 44 the visible range starts
  // at 44, past the end of a at 40. Insets of 60 and 50 use up a viewport of 100, which gives no
  // targets rather than both.
  struct Case {
    double offset, viewport, top, bottom;
    UnreadEdgeTargets<std::string> expected;
  } cases[] = {
      {32, 200, 0, 0, {"a", std::nullopt}},            // 8 px of a show: outside
      {31, 100, 0, 0, {std::nullopt, "d"}},            // 9 px of a show: inside
      {50, 108, 0, 0, {"a", "d"}},                     // bottom 158: d shows 8 px
      {50, 109, 0, 0, {"a", std::nullopt}},            // d shows 9 px
      {0, 100, 44, 0, {"a", "d"}},                     // a hidden under the pinned bar
      {0, 0, 0, 0, {}},                                // no viewport
      {0, 100, 60, 50, {}},                            // nothing left between the insets
  };
  for (const auto& c : cases)
    EXPECT_EQ(calculatedUnreadEdgeTargets(entries, ids, c.offset, c.viewport, c.top, c.bottom), c.expected)
        << c.offset << " " << c.viewport;
  EXPECT_EQ(calculatedUnreadEdgeTargets(entries, {}, 50, 50, 0, 0), (UnreadEdgeTargets<std::string>{}));
  EXPECT_EQ(calculatedUnreadEdgeTargets({}, ids, 50, 50, 0, 0), (UnreadEdgeTargets<std::string>{}));
}

TEST(CalculatedUnreadEdgeTargets, PreferAboveHidesTheLowerOne) {
  const UnreadEdgeTargets<std::string> both{"a", "d"};
  EXPECT_EQ(applyUnreadEdgeDisplayPolicy(both, UnreadEdgeDisplayPolicy::preferAbove),
            (UnreadEdgeTargets<std::string>{"a", std::nullopt}));
  EXPECT_EQ(applyUnreadEdgeDisplayPolicy(both, UnreadEdgeDisplayPolicy::both), both);
  const UnreadEdgeTargets<std::string> belowOnly{std::nullopt, "d"};
  // The lower target gives way only to an upper one; alone it stays.
  EXPECT_EQ(applyUnreadEdgeDisplayPolicy(belowOnly, UnreadEdgeDisplayPolicy::preferAbove), belowOnly);
}

TEST(UnreadEdgeIndex, MatchesTheWholeListWithItsLeadingGapAtEveryStep) {
  // "f" is a favourite listed twice; the leading gap is not a whole number.
  const auto entries = gapsAndIds({{"f", 40},
                                   {nullptr, 9},
                                   {"a", 40},
                                   {nullptr, 4},
                                   {"f", 40},
                                   {nullptr, 4},
                                   {"b", 32},
                                   {nullptr, 4},
                                   {"d", 56},
                                   {nullptr, 8}});
  // f lies at 0 to 40 and again at 93 to 133, so one copy can be above the viewport while the
  // other is inside or below it. The index must settle this as the plain calculation does.
  const std::vector<std::string> ids{"f", "d"};
  for (const double leading : {0.0, 100.5}) {
    const UnreadEdgeIndex index(entries, ids, leading);
    // The index takes the leading gap as a number, the plain calculation as an entry in front;
    // both must give the same positions.
    const auto whole = withLeadingExtent(entries, leading);
    // Steps of 0.5 are exact in floating point, so the loop meets the edges without drift. The
    // entries add up to 237, with the larger lead 337.5, so the offsets also run past the end of
    // the list.
    for (double offset = 0; offset <= 400; offset += 0.5)
      for (const double viewport : {0.0, 60.0, 150.0})
        ASSERT_EQ(index.targets(offset, viewport, 44, 0),
                  calculatedUnreadEdgeTargets(whole, ids, offset, viewport, 44, 0))
            << leading << " " << offset << " " << viewport;
  }
  EXPECT_EQ(UnreadEdgeIndex(entries, {}, 100).targets(0, 100, 0, 0), (UnreadEdgeTargets<std::string>{}));
}

TEST(CalculatedUnreadItemOffset, RowJustInsideTheInsets) {
  const auto entries = gapsAndIds({{nullptr, 100}, {"x", 40}, {nullptr, 8}});
  // x spans 100 to 140. Upwards its top goes just under the inset: 100 - 44 = 56. Downwards its
  // end goes just above the lower inset: 140 - 300 + 24 = -136. The negative value shows that the
  // result isn't clamped to the scroll range.
  EXPECT_EQ(calculatedUnreadItemOffset(entries, "x", UnreadEdgeDirection::up, 300, 44, 0), 56);
  EXPECT_EQ(calculatedUnreadItemOffset(entries, "x", UnreadEdgeDirection::down, 300, 44, 24), -136);
  EXPECT_EQ(calculatedUnreadItemOffset(entries, "gone", UnreadEdgeDirection::up, 300, 44, 0), std::nullopt);
}

TEST(FixedExtentUnreadEdgeTargets, EndVisibleIndexIsBelow) {
  // Rows of 58 after 10 of leading space; offset 126 and viewport 174: first visible 2, end visible 5.
  struct Case {
    // Row i starts at 10 + 58 * i: row 2 at 126, level with the top edge, and row 5 at 300, where
    // the viewport ends. Rows 2 to 4 are therefore inside, row 1 is above and row 5 already below.
    std::vector<int> indexes;
    UnreadEdgeTargets<int> expected;
  } cases[] = {
      {{5}, {std::nullopt, 5}},
      {{4}, {}},
      {{2}, {}},
      {{1}, {1, std::nullopt}},
      {{9, 0, 7, 1, 6}, {1, 6}},
  };
  // The indexes need no order: of 9, 0, 7, 1 and 6 the nearest on each side win, 1 above and 6
  // below.
  for (const auto& c : cases) EXPECT_EQ(fixedExtentUnreadEdgeTargets(c.indexes, 58, 126, 10, 174), c.expected);
  // A row height of 0 and a viewport of 0 each give no targets.
  EXPECT_EQ(fixedExtentUnreadEdgeTargets({0, 9}, 0, 0, 0, 100), (UnreadEdgeTargets<int>{}));
  EXPECT_EQ(fixedExtentUnreadEdgeTargets({0, 9}, 58, 0, 0, 0), (UnreadEdgeTargets<int>{}));
  // Upwards the result is 3 * 58 = 174, so row 3, which starts at 184, keeps the leading 10 above
  // it. Downwards row 6 ends at the lower edge: 10 + 7 * 58 - 174 = 242.
  EXPECT_EQ(fixedExtentUnreadItemOffset(3, UnreadEdgeDirection::up, 58, 10, 174), 174);
  EXPECT_EQ(fixedExtentUnreadItemOffset(6, UnreadEdgeDirection::down, 58, 10, 174), 242);
}

}  // namespace
}  // namespace korvella::home
