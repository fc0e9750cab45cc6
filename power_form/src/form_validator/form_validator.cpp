/*
 * Checks field values and hands each answer to a callback as a ValidatorOutcome. runValidator is
 * the entry: a simple FieldValidator answers through check, and a compose one goes to runCompose,
 * which calls runValidator again for its parts in turn. A JS function is called directly, and a
 * Promise it returns is tied to a PromiseSink that passes on the settlement. When no Promise is
 * involved, the callback has run before runValidator returns.
 */
#include "power_form/src/form_validator/form_validator.h"

#include <QtQml/QJSEngine>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>

#include <memory>

#include "power_form/src/form/power_form_state.h"

namespace korvella::power_form {

namespace validators {

// Text fails only when empty and a bool only when false; other types are left to isNothing. So one
// space, 0 and an empty list pass.
std::optional<QString> required(const QVariant& value, const QString& message) {
  if (value.typeId() == QMetaType::QString) {
    if (value.toString().isEmpty()) return message;
    return std::nullopt;
  }
  if (value.typeId() == QMetaType::Bool) {
    if (!value.toBool()) return message;
    return std::nullopt;
  }
  if (isNothing(value)) return message;
  return std::nullopt;
}

namespace {
// UTF-16 code units; nothing counts as 0.
qsizetype textLength(const QVariant& value) { return isNothing(value) ? 0 : value.toString().size(); }
}  // namespace

// An absent value has length 0, so it fails for a length of 1 or more, while maxLength lets it
// pass.
std::optional<QString> minLength(const QVariant& value, int length, const QString& message) {
  if (textLength(value) < length) return message;
  return std::nullopt;
}

std::optional<QString> maxLength(const QVariant& value, int length, const QString& message) {
  if (textLength(value) > length) return message;
  return std::nullopt;
}

std::optional<QString> email(const QVariant& value, const QString& message) {
  // Anchored at both ends of the whole text: no trailing line break slips through.
  static const QRegularExpression pattern(
      QRegularExpression::anchoredPattern(QStringLiteral(R"([\w.-]+@([\w-]+\.)+[\w-]{2,4})")));
  if (isNothing(value) || !pattern.match(value.toString()).hasMatch()) return message;
  return std::nullopt;
}

}  // namespace validators

FieldValidator::FieldValidator(Kind kind, QString message, int length, QList<QJSValue> parts)
    : kind_(kind), message_(std::move(message)), length_(length), parts_(std::move(parts)) {}

std::optional<QString> FieldValidator::check(const QVariant& value) const {
  switch (kind_) {
    case Kind::required: return validators::required(value, message_);
    case Kind::minLength: return validators::minLength(value, length_, message_);
    case Kind::maxLength: return validators::maxLength(value, length_, message_);
    case Kind::email: return validators::email(value, message_);
    // The parts may answer later, through a Promise, so there is no result to give here. The
    // nullopt below reads as success, so a compose validator must go through runValidator.
    case Kind::compose: break;
  }
  return std::nullopt;
}

// The new object has no parent, so when QML or JS calls this the engine takes ownership; a C++
// caller has to own it itself. The same holds for the other factories below.
FieldValidator* PowerFormFieldValidator::required(const QString& message) const {
  return new FieldValidator(FieldValidator::Kind::required, message);
}
FieldValidator* PowerFormFieldValidator::minLength(int length, const QString& message) const {
  return new FieldValidator(FieldValidator::Kind::minLength, message, length);
}
FieldValidator* PowerFormFieldValidator::maxLength(int length, const QString& message) const {
  return new FieldValidator(FieldValidator::Kind::maxLength, message, length);
}
FieldValidator* PowerFormFieldValidator::email(const QString& message) const {
  return new FieldValidator(FieldValidator::Kind::email, message);
}
FieldValidator* PowerFormFieldValidator::compose(const QJSValue& list) const {
  QList<QJSValue> parts;
  // A value without a length gives 0 here, and so a validator with no parts, which passes
  // everything.
  const int n = list.property(QStringLiteral("length")).toInt();
  for (int i = 0; i < n; ++i) parts.append(list.property(quint32(i)));
  return new FieldValidator(FieldValidator::Kind::compose, {}, 0, std::move(parts));
}

namespace {

// Receives a Promise's settlement; JS owns it, the promise's reactions keep it alive.
class PromiseSink : public QObject {
  Q_OBJECT
 public:
  explicit PromiseSink(std::function<void(const ValidatorOutcome&)> done) : done_(std::move(done)) {}
  Q_INVOKABLE void fulfilled(const QJSValue& value);
  Q_INVOKABLE void rejected(const QJSValue& error) {
    finish({ValidatorOutcome::Kind::failed, {}, error});
  }

 private:
  void finish(const ValidatorOutcome& outcome) {
    if (!done_) return;
    // Emptied before the call, so a second settlement, or one arriving during the callback, finds
    // nothing to run.
    auto done = std::exchange(done_, nullptr);
    done(outcome);
  }
  std::function<void(const ValidatorOutcome&)> done_;
};

ValidatorOutcome plainOutcome(const QJSValue& result) {
  // An empty string is still text and so ends a compose. Null and undefined mean no error; a
  // number such as 3 becomes other.
  if (result.isString()) return {ValidatorOutcome::Kind::text, result.toString(), {}};
  if (result.isUndefined() || result.isNull()) return {};
  return {ValidatorOutcome::Kind::other, {}, {}};
}

void PromiseSink::fulfilled(const QJSValue& value) { finish(plainOutcome(value)); }

// Goes by shape: an object with a callable then is awaited, whether or not it is a real Promise.
bool isThenable(const QJSValue& value) {
  return value.isObject() && value.property(QStringLiteral("then")).isCallable();
}

// Each part starts only after the one before it answered nothing; text, other and failed all end
// the walk. With required 'm1' and minLength 6 'm2', "abc" passes part 0 and stops at part 1 with
// m2, while "abcdef" reaches index 2, the end, and answers nothing.
void runCompose(QJSEngine* engine, QList<QJSValue> parts, qsizetype index, QVariant value,
                std::function<void(const ValidatorOutcome&)> done) {
  if (index >= parts.size()) {
    done({});
    return;
  }
  // Copied out, because parts is moved into the callback in the call below.
  const QJSValue part = parts.at(index);
  // The engine is held by QPointer since a Promise may settle late; if it is gone by then, the
  // remaining JS functions answer nothing.
  runValidator(engine, part, value,
               [engine = QPointer<QJSEngine>(engine), parts = std::move(parts), index, value,
                done = std::move(done)](const ValidatorOutcome& outcome) mutable {
                 if (outcome.kind != ValidatorOutcome::Kind::nothing) {
                   done(outcome);
                   return;
                 }
                 runCompose(engine, std::move(parts), index + 1, std::move(value), std::move(done));
               });
}

}  // namespace

void runValidator(QJSEngine* engine, const QJSValue& validator, const QVariant& value,
                  std::function<void(const ValidatorOutcome&)> done) {
  if (auto* cpp = qobject_cast<FieldValidator*>(validator.toQObject())) {
    if (cpp->kind() == FieldValidator::Kind::compose) {
      runCompose(engine, cpp->parts(), 0, value, std::move(done));
      return;
    }
    const auto text = cpp->check(value);
    done(text ? ValidatorOutcome{ValidatorOutcome::Kind::text, *text, {}} : ValidatorOutcome{});
    return;
  }
  if (!validator.isCallable() || !engine) {
    done({});
    return;
  }
  const QJSValue result = validator.call({engine->toScriptValue(value)});
  if (engine->hasError()) {
    done({ValidatorOutcome::Kind::failed, {}, engine->catchError()});
    return;
  }
  // An Error that comes back as the call's value counts as a failure, whether the function threw
  // it or returned it.
  if (result.isError()) {
    done({ValidatorOutcome::Kind::failed, {}, result});
    return;
  }
  if (!isThenable(result)) {
    done(plainOutcome(result));
    return;
  }
  const QJSValue sink = engine->newQObject(new PromiseSink(std::move(done)));
  // The promise is passed as this, which then needs in order to know what it belongs to. Exactly
  // one of the two functions is called on settlement.
  result.property(QStringLiteral("then"))
      .callWithInstance(result, {sink.property(QStringLiteral("fulfilled")), sink.property(QStringLiteral("rejected"))});
}

}  // namespace korvella::power_form

#include "form_validator.moc"
