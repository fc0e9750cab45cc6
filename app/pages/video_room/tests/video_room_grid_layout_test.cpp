// The grid rules of the call screens as tables: desktop cards per row by the shape of the area, the phone's
// wide and square cards, which cards are big, and the geometry of the single big view.
#include <set>

#include <gtest/gtest.h>

#include "app/pages/video_room/components/video_room_grid_layout.h"

namespace korvella::call {
namespace {

using bl::SortableVideoCard;
using routes::VideoRoomSceneKind;

// The second field is the first letter of the id, so "s#content" belongs to "s". Ids listed in
// paused are marked as such; the order of the list is kept, which the partition tests depend on.
std::vector<SortableVideoCard> cardsOf(std::initializer_list<const char*> ids, std::set<std::string> paused = {}) {
  std::vector<SortableVideoCard> out;
  for (const char* id : ids) out.push_back({id, std::string(id).substr(0, 1), paused.count(id) > 0});
  return out;
}

TEST(DesktopVideoRoomGridLayout, CardsPerRowFollowTheShapeOfTheArea) {
  struct Row {
    QSizeF area;
    DesktopRatioType type;
    std::vector<std::pair<int, int>> countToPerRow;
  };
  // Width over height picks the type: 2000/1000 = 2 is already horizontal while 1990/1000 = 1.99
  // is normal, and exactly 2/3 still counts as vertical. Normal areas use the smallest square that
  // holds the cards, so 5 to 9 cards give 3 per row and 10 to 16 give 4. Horizontal areas stop at
  // 5 per row. Rows with an empty list check the type only.
  const std::vector<Row> rows{
      {{1500, 1000}, DesktopRatioType::normal, {{1, 1}, {2, 2}, {4, 2}, {5, 3}, {9, 3}, {10, 4}, {16, 4}, {17, 5}}},
      {{2000, 1000}, DesktopRatioType::horizontal, {{3, 3}, {4, 4}, {8, 4}, {9, 5}, {30, 5}}},
      {{600, 1000}, DesktopRatioType::vertical, {{2, 2}, {9, 2}, {20, 2}}},
      {{300, 900}, DesktopRatioType::verticalMore, {{2, 1}, {20, 1}}},
      {{2000, 3000}, DesktopRatioType::vertical, {}},  // exactly 2/3
      {{1990, 1000}, DesktopRatioType::normal, {}},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(desktopRatioTypeOf(r.area), r.type) << r.area.width() << "x" << r.area.height();
    for (auto [count, perRow] : r.countToPerRow)
      EXPECT_EQ(DesktopVideoRoomGridLayout::getRowCount(r.type, count), perRow) << count;
  }
}

TEST(DesktopVideoRoomGridLayout, PlacesCardsAndCentresTheShortLastRow) {
  struct Row {
    const char* name;
    QSizeF area;
    int count, index;
    QRectF rect;
  };
  // 1500x1000, two per row: w = 744, c = 418.5. 2500x1000, three in a row: w = 825.33.., c = 464.25.
  const double w3 = (2500.0 - 24) / 3;
  // Cards are 16:9 with gaps of 12, so two per row in 1500 gives (1500 - 12) / 2 = 744 by 418.5.
  // The third card stands alone in its row at x = (1500 - 744) / 2 = 378 and y = 418.5 + 12 =
  // 430.5. In an area only 500 high, a single card is bounded by the height: 888.9 wide, starting
  // at 355.6. Rows are centred sideways only, and the first one begins at y = 0.
  const std::vector<Row> rows{
      {"one card, as wide as the area", {1600, 1000}, 1, 0, QRectF(0, 0, 1600, 900)},
      {"one card higher than the area", {1600, 500}, 1, 0, QRectF((1600 - 500 * 16.0 / 9) / 2, 0, 500 * 16.0 / 9, 500)},
      {"three normal: second of the first row", {1500, 1000}, 3, 1, QRectF(756, 0, 744, 418.5)},
      {"three normal: the third alone and centred", {1500, 1000}, 3, 2, QRectF(378, 430.5, 744, 418.5)},
      {"three horizontal: one row", {2500, 1000}, 3, 2, QRectF(2 * (w3 + 12), 0, w3, w3 * 9 / 16)},
      // Ten normal, four per row (w = 366, c = 205.875): the last row of two, 744 wide, starts at 378.
      {"ten normal: the last row centred", {1500, 1000}, 10, 8, QRectF(378, 2 * (205.875 + 12), 366, 205.875)},
      {"ten normal: a full row is not shifted", {1500, 1000}, 10, 4, QRectF(0, 205.875 + 12, 366, 205.875)},
  };
  for (const Row& r : rows)
    EXPECT_EQ(DesktopVideoRoomGridLayout::cardLayout(r.area, r.count, r.index), r.rect) << r.name;
  // A single row narrower than the area is centred too (the height bounds the cards).
  const QRectF wideArea = DesktopVideoRoomGridLayout::cardLayout({3000, 300}, 2, 0);
  // By width each card would be (3000 - 12) / 2 = 1494 wide and about 840 high. The area allows
  // 300, so the cards shrink to 533.3 wide, and the row of 1078.7 starts at about 960.7.
  EXPECT_DOUBLE_EQ(wideArea.height(), 300);
  EXPECT_DOUBLE_EQ(wideArea.left(), (3000 - (2 * 300 * 16.0 / 9 + 12)) / 2);
  // No cards gives a null rectangle, so an empty grid needs no check by the caller.
  EXPECT_TRUE(DesktopVideoRoomGridLayout::cardLayout({1000, 1000}, 0, 0).isNull());
}

TEST(MobileVideoRoomGridLayout, WideCardsThenSquaresCentredInTheArea) {
  // The squares leave a gap of 13 between the columns, (413 - 13) / 2 = 200, so the second column
  // starts at 213. Rows are 16 apart, and a wide card is three quarters as high as the area is
  // wide: 413 * 0.75 = 309.75.
  const QSizeF area(413, 2000);  // s = 200, h = 309.75
  const double h = 309.75;
  // Two cards are both wide, so the second starts at 309.75 + 16 = 325.75. With three, only the
  // first is wide, and index 2 is the second square beneath it.
  EXPECT_EQ(MobileVideoRoomGridLayout::cardLayout(area, 2, 1), QRectF(0, h + 16, 413, h));
  EXPECT_EQ(MobileVideoRoomGridLayout::cardLayout(area, 3, 2), QRectF(213, h + 16, 200, 200));
  // Five squares: rows of two, the fifth centred on the third row.
  EXPECT_EQ(MobileVideoRoomGridLayout::cardLayout(area, 5, 3), QRectF(213, 216, 200, 200));
  // Index 4 is alone in the third row: y = 2 * (200 + 16) = 432 and x = (413 - 200) / 2 = 106.5.
  EXPECT_EQ(MobileVideoRoomGridLayout::cardLayout(area, 5, 4), QRectF(106.5, 432, 200, 200));
  // The group (632 high) is shifted down to the middle of a 1000 high area.
  const auto five = cardsOf({"a", "b", "c", "d", "e"});
  // Three rows of 200 and two gaps of 16 make 632, so the shift is (1000 - 632) / 2 = 184. The
  // next check has an area only 500 high, where the same sum would be -66; the shift stays at 0 so
  // that the first row is not pushed above the top.
  EXPECT_EQ(MobileVideoRoomGridLayout::centerCardLayout({413, 1000}, five, 0, 2), QRectF(0, 184, 200, 200));
  EXPECT_EQ(MobileVideoRoomGridLayout::centerCardLayout({413, 500}, five, 0, 2), QRectF(0, 0, 200, 200));

  // One shared screen and four people: the share wide, the others squares below in two columns.
  const auto shared = partitionVideoCards(cardsOf({"a", "b", "s#content", "c", "d"}));
  // Fatal on failure, because the rectangles below are laid out from this count and would only add
  // misleading errors.
  ASSERT_EQ(shared.bigCount, 1);
  const auto rects = MobileVideoRoomGridLayout::cardLayouts(area, shared.cards, shared.bigCount);
  EXPECT_EQ(rects[0], QRectF(0, 0, 413, h));
  EXPECT_EQ(rects[1], QRectF(0, h + 16, 200, 200));
  // The fourth square, in the second row and column: y = 325.75 + 216 = 541.75.
  EXPECT_EQ(rects[4], QRectF(213, h + 16 + 216, 200, 200));
  // Two shares, one paused, and one person: both shares wide, the person a centred square.
  const auto two = partitionVideoCards(cardsOf({"p", "s#content", "t#content"}, {"t#content"}));
  const auto twoRects = MobileVideoRoomGridLayout::cardLayouts(area, two.cards, two.bigCount);
  EXPECT_EQ(two.bigCount, 2);
  // Both wide cards come first, 2 * 325.75 = 651.5, and the only square of the row is centred like
  // the fifth card above.
  EXPECT_EQ(twoRects[2], QRectF(106.5, 2 * (h + 16), 200, 200));
  EXPECT_TRUE(MobileVideoRoomGridLayout::centerCardLayout(area, {}, 0, 0).isNull());
}

TEST(VideoCardPartition, SharesFirstAndTheBigCards) {
  // Shares move to the front and otherwise both shares and people keep their order. Up to two
  // cards are all big, and of three people only the first is. With shares present each share is
  // big, paused or not, and a person is big only when the list has just two cards. Four people
  // without a share have no big card.
  struct Row {
    const char* name;
    std::vector<SortableVideoCard> cards;
    std::vector<std::string> order;
    std::vector<bool> big;
  };
  const std::vector<Row> rows{
      {"two people", cardsOf({"a", "b"}), {"a", "b"}, {true, true}},
      {"three people", cardsOf({"a", "b", "c"}), {"a", "b", "c"}, {true, false, false}},
      {"four people", cardsOf({"a", "b", "c", "d"}), {"a", "b", "c", "d"}, {false, false, false, false}},
      {"a share moves first", cardsOf({"a", "b", "s#content"}), {"s#content", "a", "b"}, {true, false, false}},
      {"a share and one person", cardsOf({"a", "s#content"}), {"s#content", "a"}, {true, true}},
      {"two paused shares", cardsOf({"a", "s#content", "t#content"}, {"s#content", "t#content"}),
       {"s#content", "t#content", "a"}, {true, true, false}},
      {"three active shares", cardsOf({"a", "s#content", "t#content", "u#content"}),
       {"s#content", "t#content", "u#content", "a"}, {true, true, true, false}},
  };
  for (const Row& r : rows) {
    const auto grid = partitionVideoCards(r.cards);
    std::vector<std::string> order;
    std::vector<bool> big;
    // Walks the partitioned list and not the input, since the big flag belongs to a card's new
    // position.
    for (std::size_t i = 0; i < grid.cards.size(); ++i) {
      order.push_back(grid.cards[i].id);
      big.push_back(isBigVideoCard(grid, static_cast<int>(i)));
    }
    EXPECT_EQ(order, r.order) << r.name;
    EXPECT_EQ(big, r.big) << r.name;
  }
  EXPECT_EQ(videoCardBigCount(0, 0, 1), 1) << "clamped to the list";
  EXPECT_EQ(videoCardBigCount(3, 3, 4), 3);
  // An empty list has no big card, so a layout that starts with the big ones has nothing to place.
  EXPECT_EQ(videoCardBigCount(0, 0, 0), 0);
}

TEST(DesktopVideoRoomGrid, InviteBarPaddingAndClicks) {
  EXPECT_TRUE(desktopGridShowsInviteBar(true, 2));
  EXPECT_FALSE(desktopGridShowsInviteBar(true, 3));
  EXPECT_FALSE(desktopGridShowsInviteBar(false, 1));
  // The margins are left, top, right, bottom. The bottom one is 24 with two cards, where the
  // invite bar shows, and 88 with three, where it does not.
  EXPECT_EQ(desktopGridPadding(true, 2), QMarginsF(24, 88, 24, 24));
  EXPECT_EQ(desktopGridPadding(true, 3), QMarginsF(24, 88, 24, 88));
  // A card that is alone already fills the grid, so a click opens the big view only from two cards
  // on.
  EXPECT_FALSE(desktopCardOpensBigView(1));
  EXPECT_TRUE(desktopCardOpensBigView(2));
}

TEST(SingleBigView, StripPictureInPictureAndArrows) {
  // A half-screen that was never set depends on the scene: on for one-to-one and group calls, off
  // in channels. A value that was set wins, as the explicit false for a group shows.
  EXPECT_TRUE(effectiveHalfScreen(std::nullopt, VideoRoomSceneKind::directMessage));
  EXPECT_TRUE(effectiveHalfScreen(std::nullopt, VideoRoomSceneKind::group));
  EXPECT_FALSE(effectiveHalfScreen(std::nullopt, VideoRoomSceneKind::channel));
  EXPECT_FALSE(effectiveHalfScreen(false, VideoRoomSceneKind::group));

  // The first argument is required for the strip. Given that, half-screen hides it, unless the
  // second argument, the window's full screen, is true as well.
  EXPECT_FALSE(singleBigViewShowsStrip(true, false, true)) << "a DM call whose half-screen was never set";
  EXPECT_TRUE(singleBigViewShowsStrip(true, true, true)) << "the window full screen";
  EXPECT_TRUE(singleBigViewShowsStrip(true, false, false));
  EXPECT_FALSE(singleBigViewShowsStrip(false, true, false));

  const std::optional<std::string> me = "me";
  // The base case, and the only one that shows the small picture. Each of the next five checks
  // changes one argument: oneself as the big card, the first flag, a single card, the third flag,
  // or no known own id.
  EXPECT_TRUE(singleBigViewShowsPictureInPicture(false, 2, true, me, "other"));
  EXPECT_FALSE(singleBigViewShowsPictureInPicture(false, 2, true, me, "me")) << "oneself is big";
  EXPECT_FALSE(singleBigViewShowsPictureInPicture(true, 2, true, me, "other"));
  EXPECT_FALSE(singleBigViewShowsPictureInPicture(false, 1, true, me, "other"));
  EXPECT_FALSE(singleBigViewShowsPictureInPicture(false, 2, false, me, "other"));
  EXPECT_FALSE(singleBigViewShowsPictureInPicture(false, 2, true, std::nullopt, "other"));

  // A fifth of the width at 16:9: 1000 / 5 = 200 by 112.5. At 3000 a fifth would be 600, so the
  // cap of 320 applies.
  EXPECT_EQ(pictureInPictureSize(1000), QSizeF(200, 112.5));
  EXPECT_EQ(pictureInPictureSize(3000).width(), 320);

  // One press moves by 200 and is held within the strip: 400 + 200 = 600 becomes 450, and 150 -
  // 200 = -50 becomes 0.
  EXPECT_EQ(stripScrollTarget(0, true, 450), 200);
  EXPECT_EQ(stripScrollTarget(400, true, 450), 450) << "stops at the end";
  EXPECT_EQ(stripScrollTarget(150, false, 450), 0) << "stops at the start";

  // Tapping the card that is already big leaves the big view; tapping another one makes that one
  // big instead.
  EXPECT_EQ(bigViewTapAction("a", "a"), BigViewTap::exitFullscreen);
  EXPECT_EQ(bigViewTapAction("b", "a"), BigViewTap::switchFullscreen);
}

TEST(CallGridSmallRules, ShowAllAttendeesMemberButtonAndInviteStrip) {
  // Clears the lowest bit and keeps the others: 15 becomes 14 and 1 becomes 0. Missing preferences
  // give the same result as 15.
  EXPECT_EQ(mediaFlagsShowingAllAttendees(15), 14);
  EXPECT_EQ(mediaFlagsShowingAllAttendees(1), 0);
  EXPECT_EQ(mediaFlagsShowingAllAttendees(std::nullopt), 14) << "preferences not loaded";

  EXPECT_FALSE(showMemberButtonVisible(false, true, false, VideoRoomSceneKind::channel)) << "no card big";
  // An unset half-screen follows the scene here too, so the same call shows the button in a
  // channel and hides it in a group. With the window full screen it shows even when half-screen is
  // set to true.
  EXPECT_TRUE(showMemberButtonVisible(true, false, std::nullopt, VideoRoomSceneKind::channel));
  EXPECT_FALSE(showMemberButtonVisible(true, false, std::nullopt, VideoRoomSceneKind::group)) << "half-screen";
  EXPECT_TRUE(showMemberButtonVisible(true, true, true, VideoRoomSceneKind::group)) << "the window full screen";

  // The phone's strip is for a user who is alone, whereas the desktop bar still shows with two
  // cards.
  EXPECT_TRUE(mobileInviteBarShown(1));
  EXPECT_FALSE(mobileInviteBarShown(2));
}

TEST(PhoneFullscreenCard, TheTilesButtonAndTheSecondCard) {
  struct Case {
    const char* name;
    bool share, camera;
    int sources;
    // own counts against a share: another's share has the button even as the only source, one's
    // own does not. A camera needs a second source, and with neither a share nor a camera the
    // button stays hidden even with three sources.
    bool own, shown;
  };
  const Case cases[] = {
      {"another's share", true, false, 1, false, true},
      {"one's own share", true, false, 2, true, false},
      {"the only camera", false, true, 1, false, false},
      {"one camera of two pictures", false, true, 2, false, true},
      {"camera off", false, false, 3, false, false},
  };
  for (const auto& c : cases) EXPECT_EQ(fullscreenTagButtonShown(c.share, c.camera, c.sources, c.own), c.shown) << c.name;

  const std::vector<std::string> cards{"me", "a1", "a2"};
  // The second card is the user, unless the user is already the main one; then it is the first
  // other card in list order. With no own id the main card is skipped in the same way, so "a1"
  // gives "a2". A list with nobody else gives nothing.
  EXPECT_EQ(fullscreenSecondaryId("a1", std::string("me"), cards), std::optional<std::string>("me"));
  EXPECT_EQ(fullscreenSecondaryId("me", std::string("me"), cards), std::optional<std::string>("a1"));
  EXPECT_EQ(fullscreenSecondaryId("me", std::string("me"), {"me"}), std::nullopt) << "nobody else";
  EXPECT_EQ(fullscreenSecondaryId("a1", std::nullopt, {"a1", "a2"}), std::optional<std::string>("a2"));
}

}  // namespace
}  // namespace korvella::call
