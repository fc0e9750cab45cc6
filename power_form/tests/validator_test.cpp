/*
 * Tests the validators at two levels. The plain checks run directly from a table of values, while
 * compose and JS functions go through runValidator by way of the run helper, which waits for
 * Promises to settle. The JS tests expose a PowerFormFieldValidator as the global V and build
 * their validators from script, as QML code would.
 */
#include <gtest/gtest.h>

#include <QtQml/QJSEngine>
#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>

#include <optional>

#include "power_form/src/form/power_form_state.h"
#include "power_form/src/form_validator/form_validator.h"

using namespace korvella::power_form;

namespace {

// One row of the table: the check, its input and whether a message is expected. The label is
// printed when an expectation fails, since all rows share the same lines.
struct Case {
  const char* label;
  std::optional<QString> (*check)(const QVariant&);
  QVariant value;
  bool fails;
};

const QString kMessage = QStringLiteral("bad");

// The checks take a message and some a length, but a row holds a pointer to a function of the
// value alone, so these wrappers fix the other arguments.
std::optional<QString> requiredCheck(const QVariant& v) { return validators::required(v, kMessage); }
std::optional<QString> min5(const QVariant& v) { return validators::minLength(v, 5, kMessage); }
std::optional<QString> max28(const QVariant& v) { return validators::maxLength(v, 28, kMessage); }
std::optional<QString> emailCheck(const QVariant& v) { return validators::email(v, kMessage); }

TEST(FieldValidatorsTest, PassAndFailAsTheRulesSay) {
  const Case cases[] = {
      {"required: one space", requiredCheck, QStringLiteral(" "), false},
      {"required: empty text", requiredCheck, QString(), true},
      {"required: true", requiredCheck, true, false},
      {"required: false", requiredCheck, false, true},
      {"required: empty list", requiredCheck, QVariantList{}, false},
      {"required: nothing", requiredCheck, QVariant(), true},
      {"required: null", requiredCheck, QVariant::fromValue(nullptr), true},
      {"required: zero", requiredCheck, 0, false},
      {"minLength 5: nothing", min5, QVariant(), true},
      {"minLength 5: 4 units", min5, QStringLiteral("abcd"), true},
      {"minLength 5: 5 units", min5, QStringLiteral("abcde"), false},
      // One emoji is two UTF-16 units.
      {"minLength 5: 3 letters and an emoji", min5, QStringLiteral("abc\U0001F600"), false},
      {"maxLength 28: 28 units", max28, QString(28, QLatin1Char('x')), false},
      {"maxLength 28: 29 units", max28, QString(29, QLatin1Char('x')), true},
      {"maxLength 28: nothing", max28, QVariant(), false},
      {"email: dots and hyphens", emailCheck, QStringLiteral("first.last-name@my-host.com"), false},
      {"email: one-letter last label", emailCheck, QStringLiteral("a@example.c"), true},
      {"email: five-letter last label", emailCheck, QStringLiteral("a@example.comco"), true},
      {"email: no dot in the domain", emailCheck, QStringLiteral("a@localhost"), true},
      {"email: nothing", emailCheck, QVariant(), true},
      {"email: trailing line break", emailCheck, QStringLiteral("a@example.com\n"), true},
      {"email: upper case", emailCheck, QStringLiteral("A.B@Example.ORG"), false},
  };
  for (const Case& c : cases) {
    const auto result = c.check(c.value);
    // Failure is judged by whether a message came back; its text is compared only in that case.
    EXPECT_EQ(result.has_value(), c.fails) << c.label;
    if (result) {
      EXPECT_EQ(*result, kMessage) << c.label;
    }
  }
}

// Runs a validator and spins the event loop until it answers (Promises settle on a later turn).
ValidatorOutcome run(QJSEngine& engine, const QJSValue& validator, const QVariant& value) {
  std::optional<ValidatorOutcome> outcome;
  // A plain answer sets outcome before this call returns, and the loop below then ends without
  // processing any events.
  runValidator(&engine, validator, value, [&](const ValidatorOutcome& o) { outcome = o; });
  QElapsedTimer timer;
  timer.start();
  while (!outcome && timer.elapsed() < 5000) QCoreApplication::processEvents();
  EXPECT_TRUE(outcome.has_value());
  // After a timeout the fallback is other and not nothing, so a validator that never answered
  // cannot look like one that passed.
  return outcome.value_or(ValidatorOutcome{ValidatorOutcome::Kind::other, {}, {}});
}

TEST(FieldValidatorsTest, ComposeAnswersTheFirstFailureInOrder) {
  QJSEngine engine;
  // The object has no parent, so the engine owns it and frees it.
  engine.globalObject().setProperty(QStringLiteral("V"), engine.newQObject(new PowerFormFieldValidator));
  const QJSValue composed = engine.evaluate(QStringLiteral("V.compose([V.required('m1'), V.minLength(6, 'm2')])"));
  ASSERT_FALSE(composed.isError()) << composed.toString().toStdString();

  // Empty text would fail both parts, and m1 shows that the first one wins. "abc" passes required
  // but has 3 of 6 units, so m2 answers; "abcdef" has exactly 6 and passes.
  const struct {
    QString value;
    ValidatorOutcome::Kind kind;
    QString text;
  } cases[] = {
      {QString(), ValidatorOutcome::Kind::text, QStringLiteral("m1")},
      {QStringLiteral("abc"), ValidatorOutcome::Kind::text, QStringLiteral("m2")},
      {QStringLiteral("abcdef"), ValidatorOutcome::Kind::nothing, QString()},
  };
  for (const auto& c : cases) {
    const ValidatorOutcome outcome = run(engine, composed, c.value);
    EXPECT_EQ(outcome.kind, c.kind) << c.value.toStdString();
    EXPECT_EQ(outcome.text, c.text) << c.value.toStdString();
  }
}

TEST(FieldValidatorsTest, ComposeAwaitsPromisesOfJsValidators) {
  QJSEngine engine;
  engine.globalObject().setProperty(QStringLiteral("V"), engine.newQObject(new PowerFormFieldValidator));
  // order is a global variable of the engine, so the later evaluate calls can read which parts
  // ran. The script's value is its last expression, the composed validator.
  const QJSValue composed = engine.evaluate(QStringLiteral(
      "var order = [];"
      "V.compose([function(v) { order.push('slow'); return Promise.resolve(v === 'taken' ? 'in use' : null) },"
      "           function(v) { order.push('second'); return v.length > 3 ? 'long' : undefined }])"));
  ASSERT_FALSE(composed.isError());
  EXPECT_EQ(run(engine, composed, QStringLiteral("taken")).text, QStringLiteral("in use"));
  // 'taken' is refused by the first part, so the second must not have run, even though the refusal
  // came through a Promise.
  EXPECT_EQ(engine.evaluate(QStringLiteral("order.join()")).toString(), QStringLiteral("slow"));
  EXPECT_EQ(run(engine, composed, QStringLiteral("fresh")).text, QStringLiteral("long"));
  // The array is not cleared between runs: the first slow is from 'taken'. 'fresh' passes the
  // first part and has 5 characters, more than 3, so the second part answers 'long'.
  EXPECT_EQ(engine.evaluate(QStringLiteral("order.join()")).toString(), QStringLiteral("slow,slow,second"));
}

TEST(FieldValidatorsTest, ThrowingAndRejectingValidatorsFail) {
  QJSEngine engine;
  const QJSValue throwing = engine.evaluate(QStringLiteral("(function(v) { throw new Error('boom') })"));
  const QJSValue rejecting = engine.evaluate(QStringLiteral("(function(v) { return Promise.reject('no') })"));
  const ValidatorOutcome thrown = run(engine, throwing, 1);
  EXPECT_EQ(thrown.kind, ValidatorOutcome::Kind::failed);
  // The text of an Error object carries more than its message, hence contains and not an exact
  // match.
  EXPECT_TRUE(thrown.error.toString().contains(QStringLiteral("boom")));
  const ValidatorOutcome rejected = run(engine, rejecting, 1);
  EXPECT_EQ(rejected.kind, ValidatorOutcome::Kind::failed);
  // A rejection passes its reason on unchanged, here a plain string and not an Error, so the text
  // matches exactly.
  EXPECT_EQ(rejected.error.toString(), QStringLiteral("no"));
  // A number is neither an error text nor nothing, so it is reported as other instead of counting
  // as a pass.
  EXPECT_EQ(run(engine, engine.evaluate(QStringLiteral("(function(v) { return 3 })")), 1).kind,
            ValidatorOutcome::Kind::other);
}

}  // namespace
