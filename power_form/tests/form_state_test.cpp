/*
 * Tests PowerFormState together with its items: patches, save and reset, rebuild counts, the
 * validation modes and the asynchronous walk over validators. Each test builds a Form, which joins
 * a JS engine, a state and the items attached to it. JS validators log their names in a global
 * array named calls, so a test can tell which ones ran and in what order.
 */
#include <gtest/gtest.h>

#include <QtQml/QJSEngine>
#include <QtTest/QSignalSpy>
#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>

#include <memory>
#include <optional>

#include "power_form/src/form/power_form_state.h"
#include "power_form/src/form_item/power_form_item.h"

using namespace korvella::power_form;

namespace {

// Entries land in a sorted map, so the order they are written in does not matter to comparisons,
// and a repeated key keeps its last value.
QVariantMap map(std::initializer_list<std::pair<QString, QVariant>> entries) {
  QVariantMap m;
  for (const auto& [k, v] : entries) m.insert(k, v);
  return m;
}

// Members are destroyed in reverse order: the items go first, while the state they are attached to
// and the engine behind their validators still exist.
struct Form {
  QJSEngine engine;
  PowerFormState state;
  std::vector<std::unique_ptr<PowerFormItemState>> items;

  Form() {
    state.setEngine(&engine);
    engine.globalObject().setProperty(QStringLiteral("calls"), engine.newArray());
  }
  // An empty validatorJs leaves the item without a validator. The returned pointer stays owned by
  // items and is valid until the item is removed from there.
  PowerFormItemState* item(const QString& name, const QString& validatorJs = {}) {
    auto item = std::make_unique<PowerFormItemState>();
    item->setName(name);
    if (!validatorJs.isEmpty()) item->setValidator(engine.evaluate(validatorJs));
    item->attachTo(&state);
    items.push_back(std::move(item));
    return items.back().get();
  }
  // splice(0) empties the array while reading it, so each check sees only the calls made since the
  // last one; no calls give an empty string.
  QString calls() { return engine.evaluate(QStringLiteral("calls.splice(0).join()")).toString(); }
  // Waits for a validation to finish; returns (succeeded, validity).
  std::pair<bool, bool> validate(std::optional<QStringList> names = std::nullopt) {
    std::optional<std::pair<bool, bool>> result;
    // The callback may run before validate returns or on a later turn of the event loop, so the
    // loop below waits only while result is still empty.
    state.validate(std::move(names), [&](bool ok, bool valid, const QJSValue&) { result = {ok, valid}; });
    QElapsedTimer timer;
    timer.start();
    while (!result && timer.elapsed() < 5000) QCoreApplication::processEvents();
    // Running out of the 5 seconds is reported here, and the caller then gets false for both
    // values.
    EXPECT_TRUE(result.has_value());
    return result.value_or(std::pair{false, false});
  }
};

// A validator that logs its name and fails on an empty or absent value.
QString logging(const QString& name) {
  // arg replaces both places of %1. For "a", an empty or absent value logs 'a' and returns 'a
  // empty'; a filled one logs 'a' and returns null.
  return QStringLiteral("(function(v) { calls.push('%1'); return v ? null : '%1 empty' })").arg(name);
}

OrderedValues initial() {
  OrderedValues v;
  v.insert(QStringLiteral("a"), 0);
  v.insert(QStringLiteral("b"), QVariantList{1});
  v.insert(QStringLiteral("m"), map({{QStringLiteral("x"), 1}}));
  return v;
}

TEST(PowerFormStateTest, PatchFollowsChangesSaveAndReset) {
  Form f;
  f.state.setInitialValues(initial());
  QSignalSpy changed(&f.state, &PowerFormState::dataChanged);
  EXPECT_EQ(f.state.names(), (QStringList{"a", "b", "m"}));

  f.state.setFieldValue(QStringLiteral("a"), 1);
  // The nested map m is compared key by key, so it appears in the patch even when unchanged, as an
  // empty map. The unchanged b is left out.
  EXPECT_EQ(f.state.getPatchValues(), map({{"a", 1}, {"m", QVariantMap{}}}));
  EXPECT_EQ(changed.takeLast().at(0).toBool(), true);

  // A new list of the same elements is a different value for the patch, not for dataChanged.
  f.state.setFieldValue(QStringLiteral("b"), QVariantList{1});
  EXPECT_EQ(f.state.getPatchValues(), map({{"a", 1}, {"b", QVariantList{1}}, {"m", QVariantMap{}}}));
  f.state.setFieldValue(QStringLiteral("a"), 0);
  // With a back at 0 the form counts as unchanged, although b was set to an equal new list.
  EXPECT_EQ(changed.takeLast().at(0).toBool(), false);

  f.state.setFieldValue(QStringLiteral("a"), 5);
  f.state.setFieldValue(QStringLiteral("extra"), QStringLiteral("new"));
  // Names keep the order of the initial values, with a field that was not among them at the end.
  EXPECT_EQ(f.state.patchValues().names(), (QList<QString>{"a", "b", "m", "extra"}));

  f.state.save();
  EXPECT_EQ(changed.takeLast().at(0).toBool(), false);
  EXPECT_EQ(f.state.getPatchValues(), map({{"m", QVariantMap{}}}));
  // save makes the current values the new base, so a later reset returns to 5 and not to the
  // initial 0.
  EXPECT_EQ(f.state.resetValuesMap().value("a"), 5);

  f.state.setFieldValue(QStringLiteral("a"), 9);
  f.state.reset();
  EXPECT_EQ(changed.takeLast().at(0).toBool(), false);
  EXPECT_EQ(f.state.getFieldValue(QStringLiteral("a")), 5);
  EXPECT_EQ(f.state.getPatchValues(), map({{"m", QVariantMap{}}}));
}

TEST(PowerFormStateTest, NestedMapsCompareByKeyAndEmptyInitialGivesEmptyPatch) {
  Form f;
  EXPECT_TRUE(f.state.values().isEmpty());
  EXPECT_TRUE(f.state.getPatchValues().isEmpty());
  f.state.setInitialValues(initial());
  f.state.setFieldValue(QStringLiteral("m"), map({{"x", 1}, {"y", 2}}));
  // x equals its initial value, so only the added key y is left in the patch.
  EXPECT_EQ(f.state.getPatchValues().value("m"), QVariant(map({{"y", 2}})));
}

TEST(PowerFormStateTest, SettingTheSameValueStillEmitsAndRebuilds) {
  Form f;
  f.state.setInitialValues(initial());
  PowerFormItemState* a = f.item(QStringLiteral("a"));
  PowerFormItemState* dependent = f.item(QStringLiteral("d"));
  dependent->setDependencies({QStringLiteral("a")});
  PowerFormItemState* other = f.item(QStringLiteral("b"));
  QSignalSpy changed(&f.state, &PowerFormState::dataChanged);
  QStringList told;
  f.state.setChangeListener([&](const QString& name, const QVariant&) { told << name; });

  f.state.setFieldValue(QStringLiteral("a"), 0);
  ASSERT_EQ(changed.size(), 1);
  EXPECT_FALSE(changed.at(0).at(0).toBool());
  EXPECT_EQ(told, QStringList{"a"});
  // The count goes from 1 to 2 for the field set and for the item that depends on it; the
  // unrelated b stays at 1.
  EXPECT_EQ(a->buildCount(), 2);
  EXPECT_EQ(dependent->buildCount(), 2);
  EXPECT_EQ(other->buildCount(), 1);
}

TEST(PowerFormStateTest, OnChangeValidatesAllFirstThenOnlyTheFieldSet) {
  Form f;
  f.state.setValidateMode(ValidateMode::onChange);
  f.item(QStringLiteral("a"), logging("a"));
  f.item(QStringLiteral("b"), logging("b"));
  f.state.setFieldValue(QStringLiteral("b"), QStringLiteral("x"));
  // The first change runs both validators: a is absent and fails, while b holds "x" and passes.
  // The next change runs only a's.
  EXPECT_EQ(f.calls(), QStringLiteral("a,b"));
  EXPECT_FALSE(f.state.validity());
  EXPECT_EQ(f.state.errorsMap(), map({{"a", "a empty"}}));
  f.state.setFieldValue(QStringLiteral("a"), QStringLiteral("y"));
  EXPECT_EQ(f.calls(), QStringLiteral("a"));
  EXPECT_TRUE(f.state.validity());
  EXPECT_EQ(toString(ValidateMode::onFocusChanged), QStringLiteral("ValidateMode.onFocusChanged"));
}

TEST(PowerFormStateTest, ValidateWalksInOrderAwaitingPromisesAndRebuildsChangedItems) {
  Form f;
  PowerFormItemState* a = f.item(QStringLiteral("a"), QStringLiteral(
      "(function(v) { calls.push('a'); return new Promise(function(ok) { ok(v ? null : 'a needed') }) })"));
  PowerFormItemState* b = f.item(QStringLiteral("b"), logging("b"));
  PowerFormItemState* c = f.item(QStringLiteral("c"));  // no validator
  f.state.setFieldValue(QStringLiteral("b"), QStringLiteral("ok"));
  // Read after b was set, because setting a field rebuilds its item and would blur the counts
  // compared below.
  const int aBuilds = a->buildCount();
  const int bBuilds = b->buildCount();

  // The first value says the walk completed, the second whether the form is valid. A validator
  // that reports an error still completes the walk.
  EXPECT_EQ(f.validate(), (std::pair{true, false}));
  EXPECT_EQ(f.calls(), QStringLiteral("a,b"));
  EXPECT_EQ(f.state.getError(QStringLiteral("a")), QStringLiteral("a needed"));
  EXPECT_TRUE(a->hasError());
  EXPECT_EQ(a->error(), QStringLiteral("a needed"));
  EXPECT_EQ(a->buildCount(), aBuilds + 1);
  EXPECT_EQ(b->buildCount(), bBuilds);  // its error did not change
  EXPECT_EQ(c->buildCount(), 1);

  // An error of a field not validated this time still counts for validity.
  EXPECT_EQ(f.validate(QStringList{"b"}), (std::pair{true, false}));
  f.state.clearError(QStringLiteral("a"));
  EXPECT_FALSE(a->hasError());
  EXPECT_FALSE(f.state.validity());  // clearError leaves validity as it was
  // Validating b works out validity afresh, and with a's error cleared nothing is left to make the
  // form invalid.
  EXPECT_EQ(f.validate(QStringList{"b"}), (std::pair{true, true}));
}

TEST(PowerFormStateTest, ItemsLeavingDuringAnAsyncWalkAreSkipped) {
  Form f;
  auto* a = f.item(QStringLiteral("a"), QStringLiteral("(function(v) { calls.push('a'); return Promise.resolve('late') })"));
  (void)a;
  f.item(QStringLiteral("b"), logging("b"));
  std::optional<bool> valid;
  f.state.validate(std::nullopt, [&](bool, bool v, const QJSValue&) { valid = v; });
  // a's promise settles only when events are processed, so b is destroyed before the walk reaches
  // it and its validator must not show up in calls.
  f.items.pop_back();  // b goes away while a's promise is pending
  QElapsedTimer timer;
  timer.start();
  while (!valid && timer.elapsed() < 5000) QCoreApplication::processEvents();
  ASSERT_TRUE(valid.has_value());
  EXPECT_FALSE(*valid);
  EXPECT_EQ(f.calls(), QStringLiteral("a"));
  EXPECT_EQ(f.state.errorsMap(), map({{"a", "late"}}));
}

TEST(PowerFormStateTest, AThrowingValidatorFailsAndKeepsErrorsAndValidity) {
  Form f;
  f.item(QStringLiteral("a"), logging("a"));
  f.item(QStringLiteral("b"), QStringLiteral("(function(v) { throw new Error('broken') })"));
  // Leaves a with an error and validity false, the state that the failing run below is measured
  // against.
  EXPECT_EQ(f.validate(QStringList{"a"}), (std::pair{true, false}));
  f.state.setFieldValue(QStringLiteral("a"), QStringLiteral("filled"));
  std::optional<QString> error;
  f.state.validate(std::nullopt, [&](bool ok, bool, const QJSValue& e) {
    EXPECT_FALSE(ok);
    error = e.toString();
  });
  // No event loop is needed: both validators are synchronous, so the callback has run by the time
  // validate returns.
  ASSERT_TRUE(error.has_value());
  EXPECT_TRUE(error->contains(QStringLiteral("broken")));
  // a's run already cleared its error; validity keeps the last completed answer.
  EXPECT_TRUE(f.state.errorsMap().isEmpty());
  EXPECT_FALSE(f.state.validity());
}

TEST(PowerFormStateTest, AReplacedItemLeavingKeepsItsSuccessor) {
  Form f;
  PowerFormItemState* first = f.item(QStringLiteral("a"));
  PowerFormItemState* second = f.item(QStringLiteral("a"));
  EXPECT_EQ(f.state.itemState(QStringLiteral("a")), second);
  // Removal names the item as well as the field. The entry for a belongs to second by now, so
  // removing first must leave it alone.
  f.state.removeFormItemState(QStringLiteral("a"), first);
  EXPECT_EQ(f.state.itemState(QStringLiteral("a")), second);
  EXPECT_EQ(f.state.itemNames(), QList<QString>{"a"});
}

TEST(PowerFormStateTest, FocusValidationStartsAfterTheFirstVisit) {
  Form f;
  f.state.setValidateMode(ValidateMode::onFocusChanged);
  f.item(QStringLiteral("a"), logging("a"));
  f.state.focusMoved(false);
  f.state.focusMoved(true);
  // The first focusMoved(true) only marks the visit. The second one runs the validator, and the
  // focusMoved(false) after it adds no further run.
  EXPECT_EQ(f.calls(), QString());
  f.state.focusMoved(true);
  EXPECT_EQ(f.calls(), QStringLiteral("a"));
  f.state.focusMoved(false);
  EXPECT_EQ(f.calls(), QStringLiteral("a"));
}

}  // namespace
