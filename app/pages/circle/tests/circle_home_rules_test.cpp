/*
 * Pins the circle home's rules as plain function calls, with no page built: column counts, tabs,
 * the entry gate, reloads after a publication, and tile sizes and placement. Two fixed tabs come
 * first, so a topic's tab index is its place in the list plus 2, and the reload cases pick their
 * tabs by that. Expected heights are sums of a cover, 20-pixel text lines and the spaces between
 * them, so a changed spacing shows up as a failed sum.
 */
#include "app/pages/circle/src/circle_home_rules.h"

#include <gtest/gtest.h>

namespace korvella::circle {
namespace {

models::TopicModel topic(std::string id, std::string name) {
  models::TopicModel t;
  t.topicId = std::move(id);
  t.name = std::move(name);
  return t;
}

// The desktop cases agree with columns of at least 260 pixels and gaps of 24: two need 2 * 260 +
// 24 = 544 and four need 4 * 260 + 3 * 24 = 1112. A width of 0 still gives one column, and the
// mobile case gets two even at 1400.
TEST(CircleHomeRules, ColumnsFollowTheWidthOnTheDesktopOnly) {
  struct Case { double width; bool mobile; int columns; };
  for (const Case c : {Case{540, false, 1}, Case{543, false, 1}, Case{544, false, 2}, Case{1100, false, 3},
                       Case{1112, false, 4}, Case{1392, false, 4}, Case{0, false, 1}, Case{1400, true, 2}})
    EXPECT_EQ(circleFeedColumns(c.width, c.mobile), c.columns) << c.width << " " << c.mobile;
}

TEST(CircleHomeRules, TabsAreTheFixedOnesThenTheTopicsInOrder) {
  auto none = circleHomeTabs({});
  ASSERT_EQ(none.size(), 2u);
  EXPECT_EQ(none[0].title(), "Newest");
  EXPECT_EQ(none[1].title(), "Recommend");
  auto tabs = circleHomeTabs({topic("a", "A"), topic("b", "B"), topic("c", "C")});
  ASSERT_EQ(tabs.size(), 5u);
  EXPECT_EQ(tabs[2].title(), "#A#");
  EXPECT_EQ(tabs[4].title(), "#C#");
  // A topic tab reads its topic's hot list.
  EXPECT_EQ(tabs[3].listType(), models::CircleListType::recommend);
  EXPECT_EQ(tabs[3].topicId(), std::optional<std::string>("b"));
  EXPECT_EQ(circleTabIndex(tabs, "b"), 3);
  // An id without a tab falls back to the first tab, so the result can still be used as an index.
  EXPECT_EQ(circleTabIndex(tabs, "gone"), 0);
  EXPECT_EQ(circleTabIndex(tabs, "recommend"), 1);
  // Equal counts skip the rebuild at 2, where the fixed tabs stand alone. At 5 and 5 the topics
  // may differ though their number doesn't, so the answer is still true.
  EXPECT_FALSE(circleTabsRebuild(2, 2));
  EXPECT_TRUE(circleTabsRebuild(2, 5));
  EXPECT_TRUE(circleTabsRebuild(5, 5));
}

// Past the ban, a refusal takes both remaining flags false. An unset third flag lets the visitor
// in: not known is not the same as closed.
TEST(CircleHomeRules, GateRefusesBannedChannelsAndClosedCirclesToVisitors) {
  EXPECT_EQ(circleHomeGate(true, true, true), "Channel restricted, temporarily unavailable for viewing");
  EXPECT_EQ(circleHomeGate(false, false, false),
            "Visitors cannot browse in non-public status. Please join the community first");
  EXPECT_EQ(circleHomeGate(false, true, false), "");
  EXPECT_EQ(circleHomeGate(false, false, true), "");
  EXPECT_EQ(circleHomeGate(false, false, std::nullopt), "");
}

// The first tab reloads whatever the origin and the second for none of these cases. A topic tab
// reloads when the origin is its own id: tabs[2] holds "a", tabs[3] holds "b".
TEST(CircleHomeRules, PublicationReloadsNewestAndItsOriginTopicOnly) {
  const auto tabs = circleHomeTabs({topic("a", "A"), topic("b", "B")});
  struct Case { size_t tab; std::optional<std::string> origin; bool reloads; };
  for (const Case& c : {Case{0, std::nullopt, true}, Case{0, "a", true}, Case{1, std::nullopt, false},
                       Case{1, "a", false}, Case{2, "a", true}, Case{3, "a", false}, Case{2, std::nullopt, false}})
    EXPECT_EQ(publicationReloads(tabs[c.tab], c.origin), c.reloads) << c.tab << " " << c.origin.value_or("-");
}

TEST(CircleHomeRules, CardHeightTakesTheCoverAtItsClampedRatio) {
  auto post = [](std::optional<int64_t> w, std::optional<int64_t> h, bool cover) {
    models::PostModel p;
    if (cover) {
      p.cover = std::make_shared<models::AttachmentStruct>();
      p.cover->width = w;
      p.cover->height = h;
    }
    return p;
  };
  // The closing part of the tile, added to each height below with or without a title or topic.
  const double row = 8 + 20;
  // Without a cover the placeholder is three quarters of the width: 240 * 3 / 4 = 180. A cover
  // lacking one of its dimensions gets 240 * 4 / 3 = 320 instead.
  EXPECT_DOUBLE_EQ(circleCardHeight(post(std::nullopt, std::nullopt, false), 240, 0), 180 + row);
  EXPECT_DOUBLE_EQ(circleCardHeight(post(std::nullopt, 300, true), 240, 0), 320 + row);  // 3:4
  EXPECT_DOUBLE_EQ(circleCardHeight(post(4000, 300, true), 240, 0), 180 + row);          // never wider than 4:3
  EXPECT_DOUBLE_EQ(circleCardHeight(post(300, 300, true), 240, 2), 240 + 8 + 40 + row);
  auto withTopic = post(300, 300, true);
  withTopic.topic = topic("a", "A");
  EXPECT_DOUBLE_EQ(circleCardHeight(withTopic, 240, 1), 240 + 8 + 20 + 4 + 20 + row);
  // The phone browser's tile pads its text block: the title wraps 8 px narrower and the tile ends 8 px lower.
  EXPECT_DOUBLE_EQ(circleCardHeight(withTopic, 240, 1, true), 240 + 8 + 20 + 4 + 20 + row + 8);
  EXPECT_DOUBLE_EQ(circleCardTextWidth(240, false), 232);
  EXPECT_DOUBLE_EQ(circleCardTextWidth(240, true), 224);
}

// Covers and columns come out in whole pixels: a picture decoded for a box of a fractional size is stretched by
// the fraction and filtered again in every frame.
TEST(CircleHomeRules, CoversAndColumnsTakeWholePixels) {
  models::PostModel wide;
  wide.cover = std::make_shared<models::AttachmentStruct>();
  wide.cover->width = 640;
  wide.cover->height = 480;
  // The half rounds up, while 203.25 on the next line goes down to 203: nearest pixel, not
  // ceiling.
  EXPECT_DOUBLE_EQ(circleCoverHeight(wide, 270), 203);  // 202.5
  EXPECT_DOUBLE_EQ(circleCoverHeight(models::PostModel{}, 271), 203);  // the placeholder's 3:4, 203.25
  EXPECT_DOUBLE_EQ(circleCardHeight(wide, 270, 0), 203 + 8 + 20);
  EXPECT_DOUBLE_EQ(masonryColumnWidth(1000, 3, 24), 317);  // 317.33
  std::vector<MasonryCell> cells;
  placeMasonry({10, 10, 10}, 3, 1000, 24, cells);
  // Offsets add up from the whole-pixel width, 317 + 24 = 341 and twice that, 682, so the row may
  // end a pixel short of 1000.
  EXPECT_DOUBLE_EQ(cells[1].x, 341);
  EXPECT_DOUBLE_EQ(cells[2].x, 682);
}

TEST(CircleHomeRules, MasonryPlacesEachCardInTheShortestColumn) {
  std::vector<MasonryCell> cells;
  // Each column is (224 - 24) / 2 = 100 wide. The last card compares 188 in the first column with
  // 128 in the second and goes to the second.
  const double height = placeMasonry({100, 50, 30, 40, 10}, 2, 224, 24, cells);
  ASSERT_EQ(cells.size(), 5u);
  EXPECT_DOUBLE_EQ(cells[0].width, 100);
  EXPECT_DOUBLE_EQ(cells[1].x, 124);
  EXPECT_DOUBLE_EQ(cells[2].x, 124);  // under the shorter second card
  EXPECT_DOUBLE_EQ(cells[2].y, 74);
  EXPECT_DOUBLE_EQ(cells[3].x, 0);  // 100 vs 104: back to the first
  EXPECT_DOUBLE_EQ(cells[3].y, 124);
  EXPECT_DOUBLE_EQ(cells[4].y, 128);
  // The lowest card's bottom, 124 + 40, with no gap after it.
  EXPECT_DOUBLE_EQ(height, 164);

  // Only the cards meeting the band are handed to the view.
  EXPECT_EQ(masonryWindow(cells, 0, 60), (std::pair<int, int>{0, 2}));
  // The pair is a half-open index range: cards 3 and 4 meet the band, and the third card ends at
  // 104, above it. A band below all cards gives an empty range at the end.
  EXPECT_EQ(masonryWindow(cells, 110, 200), (std::pair<int, int>{3, 5}));
  EXPECT_EQ(masonryWindow(cells, 500, 600), (std::pair<int, int>{5, 5}));
  EXPECT_EQ(masonryWindow({}, 0, 100), (std::pair<int, int>{0, 0}));
}

TEST(CircleHomeRules, CardBadgesComeInTheirOrder) {
  // The clock is in milliseconds but recommendAt is in seconds, so 1'800'000'001 is one second
  // ahead of now.
  const int64_t now = 1'800'000'000'000;
  struct Case {
    std::optional<int64_t> recommendAt;
    models::PostVisible display;
    std::optional<bool> recommend;
    QStringList badges;
  };
  using V = models::PostVisible;
  // "hidden" needs recommend set to false; an unset value adds nothing. onlyMe and onlyMeAndAdmin
  // give "private", onlyAdmin doesn't.
  for (const Case& c : {Case{std::nullopt, V::all, std::nullopt, {}},
                        Case{1'800'000'001, V::all, true, {"recommend"}},
                        Case{1'800'000'000, V::all, true, {}},  // hot until now: no longer
                        Case{1'800'000'001, V::onlyMeAndAdmin, false, {"recommend", "private", "hidden"}},
                        Case{std::nullopt, V::onlyMe, false, {"private", "hidden"}},
                        Case{std::nullopt, V::onlyAdmin, std::nullopt, {}}}) {
    models::PostModel p;
    p.recommendAt = c.recommendAt;
    p.display = c.display;
    p.recommend = c.recommend;
    EXPECT_EQ(circleCardBadges(p, now), c.badges) << c.badges.join(",").toStdString();
  }
}

}  // namespace
}  // namespace korvella::circle
