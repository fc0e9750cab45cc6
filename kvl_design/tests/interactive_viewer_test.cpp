// The viewer's matrix rules: covering or centring, the scale limits, the wheel, flings and quarter turns.
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>

#include <cmath>

#include "kvl_design/src/components/viewer/interactive_viewer.h"

namespace korvella::design {
namespace {

using namespace viewer;

// Feeds sizes, wheel steps and touch gestures to the viewer's state object without a window, then
// reads the scale and translation from its matrix, whose column-major data holds the translation
// at 12 and 13. The free functions for clamping and coasting are also checked on their own. Once
// both sizes are known, a gesture's matrix is clamped, so expected positions are those after
// clamping. Coasting is tested by moving paused animations to a chosen time, not by waiting.
QPointF translation(const QMatrix4x4& m) { return {m.constData()[12], m.constData()[13]}; }

// Translate comes before scale, so a point maps to s * point + t and the translation stays in
// viewport pixels. The other order would scale it too: 4 and -500 would give -2000.
QMatrix4x4 at(double s, double tx, double ty) {
  QMatrix4x4 m;
  m.translate(float(tx), float(ty));
  m.scale(float(s), float(s), float(s));
  return m;
}

struct ClampCase {
  const char* name;
  QSizeF content;
  double scale, tx, ty;
  QPointF expected;
};

// Each axis is settled by itself. Content no larger than the viewport is centred: (400 - 200) / 2
// = 100. Larger content may move between viewport minus content and 0, so with 1000 in 400 an x of
// -900 stops at -600. The scaled size is what counts: 200 by 100 at scale 4 is 800 by 400, with
// limits -400 and -100.
TEST(InteractiveViewer, CoversOrCentres) {
  const QSizeF viewport(400, 300);
  const ClampCase cases[] = {
      {"narrow content sits centred", {200, 100}, 1, -50, 40, {100, 100}},
      {"wide content leaves no gap on the left", {1000, 1000}, 1, 30, 10, {0, 0}},
      {"wide content leaves no gap on the right", {1000, 1000}, 1, -900, -900, {-600, -700}},
      {"wide content inside its range stays", {1000, 1000}, 1, -120, -80, {-120, -80}},
      {"the scale counts", {200, 100}, 4, -500, -500, {-400, -100}},
      {"exactly the viewport's width is centred", {400, 300}, 1, -10, -10, {0, 0}},
  };
  for (const ClampCase& c : cases) {
    const QMatrix4x4 out = clampTranslation(at(c.scale, c.tx, c.ty), c.content, viewport);
    EXPECT_NEAR(translation(out).x(), c.expected.x(), 1e-3) << c.name;
    EXPECT_NEAR(translation(out).y(), c.expected.y(), 1e-3) << c.name;
    EXPECT_NEAR(matrixScale(out), c.scale, 1e-6) << c.name;
  }
  // Before layout the matrix is used as it is.
  EXPECT_EQ(clampTranslation(at(1, 30, 10), std::nullopt, viewport), at(1, 30, 10));
  EXPECT_EQ(clampTranslation(at(1, 30, 10), QSizeF(10, 10), std::nullopt), at(1, 30, 10));
}

TEST(InteractiveViewer, ScaleStopsAtItsLimits) {
  KvlInteractiveViewerState v;
  v.setContentSize({400, 300});
  v.setViewportSize({400, 300});
  // One step of -400 multiplies the scale by exp(2), so 40 steps run far past the limit and the
  // clamp is what holds it.
  for (int i = 0; i < 40; ++i) v.scroll({200, 150}, {0, -400}, false);
  EXPECT_NEAR(v.scale(), kMaxScale, 1e-5);
  for (int i = 0; i < 40; ++i) v.scroll({200, 150}, {0, 400}, false);
  EXPECT_NEAR(v.scale(), kMinScale, 1e-6);
  // A zoomed-out picture is centred.
  EXPECT_NEAR(translation(v.matrix()).x(), (400 - 400 * kMinScale) / 2, 1e-3);
}

TEST(InteractiveViewer, WheelZoomsAroundThePointer) {
  KvlInteractiveViewerState v;
  v.setContentSize({2000, 2000});
  v.setViewportSize({500, 500});
  const QPointF p(120, 340);
  // The content point under the pointer, which must be the same after zooming. The content is
  // large enough here that clamping does not shift it.
  const QPointF before = v.controller()->toScene(p);
  v.scroll(p, {0, -100}, false);
  EXPECT_NEAR(v.scale(), std::exp(0.5), 1e-5);
  const QPointF after = v.controller()->toScene(p);
  EXPECT_NEAR(after.x(), before.x(), 1e-3);
  EXPECT_NEAR(after.y(), before.y(), 1e-3);

  // Counting starts after the zoom. A wheel event with just a horizontal delta must leave the
  // matrix alone and send no change signal.
  int changes = 0;
  QObject::connect(v.controller(), &KvlTransformationController::valueChanged, [&] { ++changes; });
  const QMatrix4x4 kept = v.matrix();
  v.scroll(p, {30, 0}, false);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(v.matrix(), kept);

  // A trackpad moves the content by minus its delta and never scales.
  v.scroll(p, {0, 40}, true);
  EXPECT_NEAR(v.scale(), std::exp(0.5), 1e-5);
  EXPECT_NEAR(translation(v.matrix()).y(), translation(kept).y() - 40, 1e-3);
}

TEST(InteractiveViewer, DraggingNarrowContentLeavesItCentred) {
  KvlInteractiveViewerState v;
  v.setContentSize({200, 1000});
  v.setViewportSize({400, 300});
  v.scaleStart({100, 100});
  // The sideways drag of 100 is undone by centring, (400 - 200) / 2 = 100, while the tall axis
  // follows the finger from 100 to 60, which is -40.
  v.scaleUpdate({160, 100}, 1);
  v.scaleUpdate({200, 60}, 1);
  EXPECT_NEAR(translation(v.matrix()).x(), 100, 1e-3);
  EXPECT_NEAR(translation(v.matrix()).y(), -40, 1e-3);
  v.scaleEnd({0, 0}, 0);
  EXPECT_FALSE(v.coasting());
}

// With neither size set there is nothing to clamp against, so the matrix takes the raw movement of
// 30 and -10.
TEST(InteractiveViewer, NoClampingBeforeLayout) {
  KvlInteractiveViewerState v;
  v.scaleStart({100, 100});
  v.scaleUpdate({130, 90}, 1);
  EXPECT_NEAR(translation(v.matrix()).x(), 30, 1e-3);
  EXPECT_NEAR(translation(v.matrix()).y(), -10, 1e-3);
}

TEST(InteractiveViewer, PinchKeepsTheFingersOnTheirPoint) {
  KvlInteractiveViewerState v;
  v.setContentSize({1000, 1000});
  v.setViewportSize({500, 500});
  v.scaleStart({250, 250});
  // Doubling around (250, 250) needs a translation of 250 - 2 * 250 = -250, which lies inside the
  // allowed range and so survives clamping.
  v.scaleUpdate({250, 250}, 2);
  EXPECT_NEAR(v.scale(), 2, 1e-5);
  EXPECT_NEAR(v.controller()->toScene({250, 250}).x(), 250, 1e-3);
  v.scaleUpdate({250, 250}, 100);  // far beyond the limit
  EXPECT_NEAR(v.scale(), kMaxScale, 1e-5);
  // Released slowly: the scale stays.
  v.scaleEnd({0, 0}, 0.05);
  EXPECT_FALSE(v.coasting());
  EXPECT_NEAR(v.scale(), kMaxScale, 1e-5);
}

TEST(InteractiveViewer, FlingsCoastOnlyWhenFast) {
  EXPECT_FALSE(panCoast({0, 0}, {30, 30}));  // 42 px/s
  const std::optional<Coast> c = panCoast({10, 0}, {0, -1000});
  ASSERT_TRUE(c);
  // The end is the start minus velocity / log(kDrag), taken per axis: x has no velocity and stays
  // at 10.
  EXPECT_NEAR(c->end.y(), 1000 / std::log(kDrag), 1e-6);
  EXPECT_NEAR(c->end.x(), 10, 1e-9);
  EXPECT_EQ(c->durationMs, int(std::lround(1000 * std::log(10.0 / 1000) / std::log(kDrag / 100))));
  EXPECT_FALSE(scaleCoast(1, 0.09));
  const std::optional<ScaleCoast> s = scaleCoast(1, 2);
  ASSERT_TRUE(s);
  EXPECT_GT(s->end, 1);

  KvlInteractiveViewerState v;
  v.setContentSize({1000, 4000});
  v.setViewportSize({1000, 500});
  v.scaleStart({500, 400});
  v.scaleUpdate({500, 300}, 1);
  v.scaleEnd({0, -2000}, 0);
  ASSERT_TRUE(v.coasting());
  QVariantAnimation* a = v.inertiaAnimation();
  // Paused, the animation no longer follows the clock, so the halfway point is the same on each
  // run.
  a->pause();
  a->setCurrentTime(a->duration() / 2);
  const double halfway = translation(v.matrix()).y();
  // The drag itself reached -100, so anything lower was travelled by coasting.
  EXPECT_LT(halfway, -100);
  // A new touch stops the coasting where it is.
  v.scaleStart({10, 10});
  EXPECT_FALSE(v.coasting());
  // An animation that was still running could move the matrix during this pass.
  QCoreApplication::processEvents();
  EXPECT_NEAR(translation(v.matrix()).y(), halfway, 1e-3);
}

TEST(InteractiveViewer, FastPinchCoastsWithinTheLimits) {
  KvlInteractiveViewerState v;
  v.setContentSize({500, 500});
  v.setViewportSize({500, 500});
  v.scaleStart({250, 250});
  v.scaleUpdate({250, 250}, 4.5);
  v.scaleEnd({0, 0}, 40);
  ASSERT_TRUE(v.coasting());
  QVariantAnimation* a = v.scaleAnimation();
  a->pause();
  // Jumps to the end of the coast, where the scale has grown past the pinch's 4.5 and must still
  // respect the limit.
  a->setCurrentTime(a->duration());
  EXPECT_LE(v.scale(), kMaxScale + 1e-5);
  EXPECT_GT(v.scale(), 4.5);
}

TEST(InteractiveViewer, QuarterTurnReCentres) {
  KvlInteractiveViewerState v;
  v.setViewportSize({400, 400});
  v.setContentSize({200, 100});
  // The wheel's factor is exp(-dy / 200), so this delta gives exactly 2.
  v.scroll({0, 0}, {0, -200 * std::log(2.0)}, false);
  ASSERT_NEAR(v.scale(), 2, 1e-5);
  v.setContentSize({100, 200});  // turned once
  // At scale 2 the turned content is 200 by 400 in a 400 by 400 viewport, so it is centred at x =
  // 100 and fits exactly at y = 0. The scale is kept.
  v.adjustForRotation();
  EXPECT_NEAR(v.scale(), 2, 1e-5);
  EXPECT_NEAR(translation(v.matrix()).x(), 100, 1e-3);
  EXPECT_NEAR(translation(v.matrix()).y(), 0, 1e-3);
}

TEST(InteractiveViewer, CallersControllerIsUsedAndKept) {
  // Has no parent and outlives the viewer's scope below, so the test owns it. Reading it after
  // that scope shows that the viewer left it alive with its value.
  auto* own = new KvlTransformationController;
  {
    KvlInteractiveViewerState v;
    v.setViewportSize({400, 400});
    v.setContentSize({200, 100});
    v.setController(own);
    v.scroll({0, 0}, {0, -100}, false);
    EXPECT_NEAR(matrixScale(own->value()), std::exp(0.5), 1e-5);
  }
  EXPECT_NEAR(matrixScale(own->value()), std::exp(0.5), 1e-5);  // not disposed by the viewer
  delete own;
}

}  // namespace
}  // namespace korvella::design
