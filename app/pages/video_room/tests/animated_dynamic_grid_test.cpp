// The animated grid on a hand-moved clock: moves, fade-in, a leaving card fading at its old place and a card that
// comes back during its fade; the breathing outline's strokes and the frame's decisions as tables.
#include <QtTest/QSignalSpy>
#include <gtest/gtest.h>

#include "app/pages/video_room/components/video_frame_rules.h"
#include "app/pages/video_room/views/animated_dynamic_grid.h"
#include "app/pages/video_room/views/breathing_border.h"

namespace korvella::call {
namespace {

using Item = AnimatedDynamicGridModel::Item;

// The clock is declared before the model because the model keeps a pointer to it: members are
// destroyed in reverse order, so the clock outlives its user.
struct Grid {
  GridAnimationClock clock;
  AnimatedDynamicGridModel model;
  Grid() { model.setClock(&clock); }
  QRectF rect(const char* key) const { return model.rectAt(model.rowOf(key)); }
  double opacity(const char* key) const { return model.opacityAt(model.rowOf(key)); }
};

// Both the fade-in and the move are expected to be complete after 300 on the clock, and the
// content height to follow the target places, not the drawn ones.
TEST(AnimatedDynamicGrid, NewCardsFadeInAndMovedCardsGlide) {
  Grid g;
  g.model.setItems({{"a", QRectF(0, 0, 100, 50), {}}});
  // Before the clock moves, the new card is already a row but fully transparent.
  EXPECT_EQ(g.opacity("a"), 0);
  EXPECT_TRUE(g.model.animating());
  g.clock.advance(300);
  EXPECT_EQ(g.opacity("a"), 1);
  EXPECT_FALSE(g.model.animating());
  EXPECT_EQ(g.model.contentHeight(), 50);

  g.model.setItems({{"a", QRectF(100, 0, 100, 50), {}}, {"b", QRectF(0, 60, 100, 50), {}}});
  EXPECT_EQ(g.rect("a"), QRectF(0, 0, 100, 50)) << "starts where it stood";
  g.clock.advance(150);
  const double halfway = g.rect("a").x();
  // A linear move from 0 to 100 would stand at exactly 50 after 150 of 300, so a value above 50
  // shows the easing.
  EXPECT_GT(halfway, 50) << "ease-out covers more than half in the first half";
  EXPECT_LT(halfway, 100);
  // Moved again mid-flight: it continues from where it is drawn, not from its old target.
  g.model.setItems({{"a", QRectF(0, 0, 100, 50), {}}, {"b", QRectF(0, 60, 100, 50), {}}});
  // Setting items must not shift the drawn place; a restart from the old target, 100, would make
  // the card jump.
  EXPECT_DOUBLE_EQ(g.rect("a").x(), halfway);
  g.clock.advance(300);
  EXPECT_EQ(g.rect("a"), QRectF(0, 0, 100, 50));
  // The lower card ends at 60 + 50 = 110.
  EXPECT_EQ(g.model.contentHeight(), 110);
}

// A card missing from the new items keeps its row until its fade ends. Returning before then must
// cancel the removal, not merely restart the opacity.
TEST(AnimatedDynamicGrid, ALeavingCardFadesAtItsPlaceAndCanComeBack) {
  Grid g;
  g.model.setItems({{"a", QRectF(0, 0, 100, 50), {{"name", "A"}}}, {"b", QRectF(110, 0, 100, 50), {}}});
  g.clock.advance(300);

  QSignalSpy removed(&g.model, &QAbstractItemModel::rowsRemoved);
  g.model.setItems({{"b", QRectF(0, 0, 100, 50), {}}});
  // One item was set, yet two rows remain: "b" and the fading "a".
  ASSERT_EQ(g.model.rowCount(), 2) << "the leaving card stays while it fades";
  EXPECT_TRUE(g.model.leavingAt(g.model.rowOf("a")));
  // The leaving row keeps the card data it had, so its name can still be drawn during the fade.
  EXPECT_EQ(g.model.data(g.model.index(0), AnimatedDynamicGridModel::CardRole).toMap().value("name"), "A");
  g.clock.advance(150);
  EXPECT_EQ(g.rect("a"), QRectF(0, 0, 100, 50)) << "fades at its old place";
  EXPECT_GT(g.opacity("a"), 0);
  EXPECT_LT(g.opacity("a"), 1);
  // "b" travels from 110 to 0 and is still on its way at half time.
  EXPECT_GT(g.rect("b").x(), 0) << "the other card moves meanwhile";

  // Back during the fade: current again, fading in anew; the old fade's end must not take it away.
  g.model.setItems({{"b", QRectF(0, 0, 100, 50), {}}, {"a", QRectF(110, 0, 100, 50), {}}});
  EXPECT_FALSE(g.model.leavingAt(g.model.rowOf("a")));
  EXPECT_EQ(g.opacity("a"), 0);
  EXPECT_EQ(g.model.rowOf("a"), 0) << "keeps its place in the paint order";
  // The fade-out began at 300 and would have ended at 600. The card came back at 450, so this step
  // reaches 650, where a removal left pending would already have taken the row.
  g.clock.advance(200);
  EXPECT_EQ(removed.count(), 0);
  // Now at 850, past the end of the new fade-in at 450 + 300 = 750.
  g.clock.advance(200);
  EXPECT_EQ(g.opacity("a"), 1);

  g.model.setItems({});
  // One step short of the end, both rows are still there, while the content height has dropped to
  // 0 at once because leaving cards take no space.
  g.clock.advance(299);
  EXPECT_EQ(g.model.rowCount(), 2);
  EXPECT_EQ(g.model.contentHeight(), 0);
  g.clock.advance(1);
  EXPECT_EQ(g.model.rowCount(), 0) << "gone once the fade ends";
  // Each row leaves with a signal of its own, and the earlier return of "a" added none.
  EXPECT_EQ(removed.count(), 2);
}

// A settled row must not emit dataChanged on each tick, or idle cards would be refreshed for
// nothing.
TEST(AnimatedDynamicGrid, ATickReportsOnlyAnimatingRows) {
  Grid g;
  g.model.setItems({{"a", QRectF(0, 0, 10, 10), {}}, {"b", QRectF(20, 0, 10, 10), {}}});
  g.clock.advance(300);
  g.clock.advance(16);  // settled: nothing more to report
  QSignalSpy changed(&g.model, &QAbstractItemModel::dataChanged);
  g.clock.advance(16);
  EXPECT_EQ(changed.count(), 0);
  g.model.setItems({{"a", QRectF(0, 0, 10, 10), {}}, {"b", QRectF(40, 0, 10, 10), {}}});
  // Drops whatever setItems itself reported, so the count below belongs to the tick alone.
  changed.clear();
  g.clock.advance(16);
  ASSERT_EQ(changed.count(), 1);
  // The first argument of the signal is the top-left index; only "b", in row 1, changed its place.
  EXPECT_EQ(changed.at(0).at(0).toModelIndex().row(), 1);
}

// A stroke is centred on its rectangle, so the rectangle is inset by half the width to keep the
// outline inside the area, and the radius shrinks by the same amount.
TEST(BreathingStrokes, IdleOnceSpeakingTwiceWithinTheArea) {
  const QSizeF area(100, 60);
  // Width 1 insets by 0.5: 100 x 60 becomes 99 x 59 and the radius 24 becomes 23.5. The phase of
  // 0.7 has no effect while idle, so no opacity is set.
  EXPECT_EQ(breathingStrokes(area, 1, 24, false, 0.7),
            (std::vector<BreathingStroke>{{QRectF(0.5, 0.5, 99, 59), 23.5, 1, std::nullopt}}));
  const auto speaking = breathingStrokes(area, 2, 24, true, 0.5);
  ASSERT_EQ(speaking.size(), 2u);
  EXPECT_EQ(speaking[0], (BreathingStroke{QRectF(1, 1, 98, 58), 23, 2, 0.35}));
  EXPECT_EQ(speaking[1].width, 3);
  // At phase 0.5 the second stroke has opacity 0.725; its width of 3 insets by 1.5, which leaves
  // 97 x 57.
  EXPECT_DOUBLE_EQ(*speaking[1].opacity, 0.45 + 0.55 * 0.5);
  EXPECT_EQ(speaking[1].rect, QRectF(1.5, 1.5, 97, 57));
  // A tiny frame: widths stay within half the shorter side, the radius never below 0.
  const auto tiny = breathingStrokes({4, 3}, 2, 0, true, 1);
  // Half the shorter side, 3, caps the width at 1.5. Taking the inset from a radius of 0 would go
  // negative, hence the floor checked next.
  EXPECT_EQ(tiny[1].width, 1.5);
  EXPECT_EQ(tiny[1].radius, 0);
  // A requested width of 0 still draws a stroke of 0.5.
  EXPECT_EQ(breathingStrokes({2, 2}, 0, 8, false, 0)[0].width, 0.5);
  // An area with one side of 0 gives no strokes, even while speaking.
  EXPECT_TRUE(breathingStrokes({0, 10}, 1, 8, true, 1).empty());
}

TEST(VideoFrameRules, WhatAFrameDraws) {
  const VideoFrameInputs camera{.id = "u1", .cameraOn = true};
  // Each row changes its own copy of the plain camera frame, so a row states only what differs
  // from it.
  auto with = [&](auto change) {
    VideoFrameInputs in = camera;
    change(in);
    return in;
  };
  struct Row {
    const char* name;
    VideoFrameInputs in;
    bool video, pause, elsewhere;
  };
  // A frame whose id is the fullscreen one gives up its video unless it is the big copy or a mini
  // one. A share draws without the camera flag, and its pause button disappears when it is paused
  // or big.
  const std::vector<Row> rows{
      {"a camera", camera, true, false, false},
      {"camera off: the avatar card only", with([](auto& i) { i.cameraOn = false; }), false, false, false},
      {"suppressed by the caller", with([](auto& i) { i.hideVideo = true; }), false, false, false},
      {"all rendering hidden", with([](auto& i) { i.renderingHidden = true; }), false, false, false},
      {"shown big elsewhere", with([](auto& i) { i.fullscreenId = "u1"; }), false, false, true},
      {"the big copy itself", with([](auto& i) { i.fullscreenId = "u1"; i.isBig = true; }), true, false, false},
      {"a mini copy of the big one", with([](auto& i) { i.fullscreenId = "u1"; i.mode = VideoFrameMode::mini; }),
       true, false, false},
      {"a share", with([](auto& i) { i.cameraOn = false; i.isContentShare = true; }), true, true, false},
      {"a paused share", with([](auto& i) { i.isContentShare = true; i.paused = true; }), false, false, false},
      {"a big share", with([](auto& i) { i.isContentShare = true; i.isBig = true; }), true, false, false},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(videoFrameShowsVideo(r.in), r.video) << r.name;
    EXPECT_EQ(videoFrameShowsPauseButton(r.in), r.pause) << r.name;
    EXPECT_EQ(videoFrameShownFullscreenElsewhere(r.in), r.elsewhere) << r.name;
  }
  // Of the four combinations tried, only the one with every flag false rings.
  EXPECT_TRUE(videoFrameShowsRinging(false, false, false)) << "a callee not yet in";
  EXPECT_FALSE(videoFrameShowsRinging(false, false, true)) << "joined and left";
  EXPECT_FALSE(videoFrameShowsRinging(false, true, false)) << "oneself";
  EXPECT_FALSE(videoFrameShowsRinging(true, false, true));
  // Contain needs both flags; either one alone gives cover.
  EXPECT_EQ(videoFrameContentFit(true, true), VideoTileFit::contain);
  EXPECT_EQ(videoFrameContentFit(true, false), VideoTileFit::cover);
  EXPECT_EQ(videoFrameContentFit(false, true), VideoTileFit::cover);
  // The flags rank from left to right: the first one that is true picks the icon, and the last
  // result is for none.
  EXPECT_EQ(videoFrameStatusIcon(true, true, false), 0xF2B7);
  EXPECT_EQ(videoFrameStatusIcon(false, true, true), 0xF28A);
  EXPECT_EQ(videoFrameStatusIcon(false, false, true), 0xF27F);
  EXPECT_EQ(videoFrameStatusIcon(false, false, false), 0xF2A3);
  EXPECT_EQ(videoFrameElsewhereIcon(false, false), 0xF27F);
  EXPECT_EQ(videoFrameElsewhereIcon(false, true), 0xF151);
  EXPECT_TRUE(videoFrameShowsDeviceIcon(true, false, false, false));
  EXPECT_FALSE(videoFrameShowsDeviceIcon(true, true, true, false)) << "the big frame of a share";
  EXPECT_FALSE(videoFrameShowsDeviceIcon(true, false, false, true)) << "oneself";
  EXPECT_FALSE(videoFrameShowsDeviceIcon(false, false, false, false));
  // The first flag is a precondition: without it the other two cannot bring the name back.
  EXPECT_FALSE(desktopStatusShowsNickname(false, true, true)) << "a narrow tile never shows the name";
  EXPECT_TRUE(desktopStatusShowsNickname(true, true, false));
  EXPECT_FALSE(desktopStatusShowsNickname(true, false, false));
}

}  // namespace
}  // namespace korvella::call
