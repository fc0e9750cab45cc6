/*
 * Checks when a drag target accepts a value, first from plain flags and then with JavaScript
 * predicates, and how the scroll step depends on the pointer's distance from a view's edges.
 */
#include "app/pages/web_pc/components/src/drag_sort_rules.h"

#include <gtest/gtest.h>

#include <QtQml/QJSEngine>

namespace korvella::webpc {
namespace {

TEST(DragSortRules, Acceptance) {
  struct Case {
    bool enabled;
    bool hasPredicate;
    QVariant answer;
    bool accepts;
  };
  // Without a predicate the answer is ignored, so a false there still accepts. A disabled target
  // refuses even when the answer is true.
  const Case cases[] = {
      {false, false, {}, false},      {false, true, true, false}, {true, false, {}, true},
      {true, false, false, true},     {true, true, false, false}, {true, true, true, true},
      {true, true, QVariant(), true},  // a predicate that gives no answer
  };
  for (const auto& c : cases)
    EXPECT_EQ(dragSortAccepts(c.enabled, c.hasPredicate, c.answer), c.accepts)
        << c.enabled << c.hasPredicate << c.answer.toString().toStdString();
}

TEST(DragSortRules, PredicateIsAskedWithTheDraggedValueOnlyWhenEnabled) {
  QJSEngine engine;
  engine.evaluate("var asked = 0");
  const QJSValue refuseLocked = engine.evaluate("(function(v) { asked++; return v !== 'locked' })");
  const QJSValue silent = engine.evaluate("(function(v) { asked++ })");
  DragSortRules rules;
  EXPECT_TRUE(rules.accepts(true, refuseLocked, QJSValue("admin")));
  EXPECT_FALSE(rules.accepts(true, refuseLocked, QJSValue("locked")));
  // A function without a return gives undefined, which counts as consent.
  EXPECT_TRUE(rules.accepts(true, silent, QJSValue("admin")));
  EXPECT_FALSE(rules.accepts(false, refuseLocked, QJSValue("admin")));
  EXPECT_TRUE(rules.accepts(true, QJSValue(QJSValue::NullValue), QJSValue("admin")));
  // Two calls to refuseLocked and one to silent make three; the disabled target and the null
  // predicate add none.
  EXPECT_EQ(engine.globalObject().property("asked").toInt(), 3);
}

TEST(DragSortRules, ScrollStartsWithin40PxOfAnEdgeAndSpeedsUp) {
  struct Case {
    qreal pointerY;
    qreal viewHeight;
    int direction;  // -1 up, 0 still, 1 down
  };
  // In a view of 400 the lower zone begins at 360, so 359 is still and 361 scrolls down. In one of
  // 60 the exact middle, 30, is still.
  const Case cases[] = {
      {200, 400, 0}, {41, 400, 0},   {39, 400, -1}, {359, 400, 0},
      {361, 400, 1}, {-20, 400, -1}, {30, 60, 0},  // a view lower than the probe: the probe is the view
      {31, 60, 1},
  };
  for (const auto& c : cases) {
    const qreal step = dragSortScrollStep(c.pointerY, 0, c.viewHeight);
    EXPECT_EQ((step > 0) - (step < 0), c.direction) << c.pointerY << " in " << c.viewHeight;
  }
  // These lie 5 and 30 px inside the lower zone. Far outside, the step is capped.
  EXPECT_LT(dragSortScrollStep(365, 0, 400), dragSortScrollStep(390, 0, 400));
  EXPECT_DOUBLE_EQ(dragSortScrollStep(1000, 0, 400), kDragScrollVelocity);
  EXPECT_EQ(dragSortScrollStep(10, 0, 0), 0);
}

}  // namespace
}  // namespace korvella::webpc
