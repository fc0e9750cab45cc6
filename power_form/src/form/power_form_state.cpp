/*
 * Holds a form's current values, the baseline they reset to and the errors, and tells the
 * registered items when to read them again. A set value is stored first, then announced, then the
 * items and value views concerned are rebuilt, and only then may validation start. Validation is a
 * Walk that asks the items one at a time, waits for late answers, and at its end rebuilds the
 * items whose error changed and updates the validity. Values, baseline and errors are all
 * OrderedValues, so names keep the order in which they were first set.
 */
#include "power_form/src/form/power_form_state.h"

#include <QtQml/QJSEngine>
#include <QtCore/QMetaEnum>

#include <memory>

#include "extensions/src/logger.h"
#include "power_form/src/form_item/power_form_item.h"
#include "power_form/src/form_retriever/form_value_retriever.h"
#include "power_form/src/form_validator/form_validator.h"

namespace korvella::power_form {

QString toString(ValidateMode mode) {
  return QStringLiteral("ValidateMode.") +
         QString::fromLatin1(QMetaEnum::fromType<ValidateMode>().valueToKey(int(mode)));
}

// Only an invalid or nullptr variant counts: an empty string or 0 is a value.
bool isNothing(const QVariant& value) {
  return !value.isValid() || value.typeId() == QMetaType::Nullptr;
}

namespace {

bool isMap(const QVariant& v) {
  return v.typeId() == QMetaType::QVariantMap || v.typeId() == QMetaType::QVariantHash;
}
bool isList(const QVariant& v) {
  return v.typeId() == QMetaType::QVariantList || v.typeId() == QMetaType::QStringList;
}

// Values from QML may arrive wrapped in a QJSValue.
QVariant plain(const QVariant& value) {
  // Unwrapping turns JS arrays and objects into variant lists and maps, the types that isList and
  // isMap recognise.
  if (value.metaType() == QMetaType::fromType<QJSValue>()) return value.value<QJSValue>().toVariant();
  return value;
}

// Equality for the patch: under a field set since the last reset or save, a list or map is always new
// (QVariant holds no identity to compare); untouched fields still hold the very values they started with.
bool plainEqual(const QVariant& base, const QVariant& current, bool touched) {
  if (touched && (isList(base) || isList(current) || isMap(base) || isMap(current))) return false;
  return deepEqual(base, current);
}

// Keys missing from current come back with their base value, and new keys are added: base {a: 1,
// b: 2, c: 3} against current {a: 1, b: 5, d: 4} gives {b: 5, c: 3, d: 4}.
QVariantMap compareMaps(const QVariantMap& base, const QVariantMap& current, bool touched) {
  QVariantMap result;
  for (auto it = base.cbegin(); it != base.cend(); ++it) {
    const auto found = current.constFind(it.key());
    if (found == current.cend()) {
      result.insert(it.key(), it.value());
    } else if (isMap(it.value()) && isMap(found.value())) {
      result.insert(it.key(), compareMaps(it.value().toMap(), found.value().toMap(), touched));
    } else if (!plainEqual(it.value(), found.value(), touched)) {
      result.insert(it.key(), found.value());
    }
  }
  for (auto it = current.cbegin(); it != current.cend(); ++it)
    if (!base.contains(it.key())) result.insert(it.key(), it.value());
  return result;
}

}  // namespace

bool deepEqual(const QVariant& a, const QVariant& b) {
  if (isNothing(a) || isNothing(b)) return isNothing(a) && isNothing(b);
  // Both list types pass through toList, so a QStringList equals a QVariantList with the same
  // strings.
  if (isList(a) || isList(b)) {
    if (!isList(a) || !isList(b)) return false;
    const QVariantList x = a.toList();
    const QVariantList y = b.toList();
    if (x.size() != y.size()) return false;
    for (qsizetype i = 0; i < x.size(); ++i)
      if (!deepEqual(x.at(i), y.at(i))) return false;
    return true;
  }
  if (isMap(a) || isMap(b)) {
    if (!isMap(a) || !isMap(b)) return false;
    const QVariantMap x = a.toMap();
    const QVariantMap y = b.toMap();
    // With equal sizes, finding each key of x in y is enough; y cannot hold an extra one.
    if (x.size() != y.size()) return false;
    for (auto it = x.cbegin(); it != x.cend(); ++it) {
      const auto found = y.constFind(it.key());
      if (found == y.cend() || !deepEqual(it.value(), found.value())) return false;
    }
    return true;
  }
  return a == b;
}

void OrderedValues::insert(const QString& name, const QVariant& value) {
  // names_ and values_ must hold the same names. Setting a name again keeps its place: a, b, then
  // a leaves the order a, b.
  if (!values_.contains(name)) names_.append(name);
  values_.insert(name, value);
}

bool OrderedValues::remove(const QString& name) {
  if (!values_.remove(name)) return false;
  names_.removeOne(name);
  return true;
}

void OrderedValues::clear() {
  names_.clear();
  values_.clear();
}

QVariantMap OrderedValues::toMap() const {
  QVariantMap map;
  for (auto it = values_.cbegin(); it != values_.cend(); ++it) map.insert(it.key(), it.value());
  return map;
}

// Order does not count: {a, b} equals {b, a} when the values match.
bool OrderedValues::operator==(const OrderedValues& other) const {
  if (size() != other.size()) return false;
  for (const QString& name : names_)
    if (!other.contains(name) || !deepEqual(value(name), other.value(name))) return false;
  return true;
}

PowerFormState::PowerFormState(QObject* parent) : QObject(parent) {}

PowerFormState::~PowerFormState() = default;

QJSEngine* PowerFormState::engine() const { return engine_ ? engine_.data() : qjsEngine(this); }

void PowerFormState::setInitialValues(const OrderedValues& initial) {
  resetValues_ = initial;
  values_ = resetValues_;
  touched_.clear();
  emit valuesChanged();
}

// Leaves errors and validity as they are. The values must be back in place before the items
// rebuild, because rebuild reads them through getFieldValue.
void PowerFormState::reloadValues() {
  values_ = resetValues_;
  touched_.clear();
  emit valuesChanged();
  emit dataChanged(false);
  // Walks a copy, since handlers of rebuilt may add or remove items. A name removed meanwhile is
  // skipped by rebuildItem.
  for (const QString& name : QList<QString>(itemOrder_)) rebuildItem(name);
}

void PowerFormState::setHideErrors(bool hide) {
  if (hideErrors_ == hide) return;
  hideErrors_ = hide;
  emit hideErrorsChanged();
}

void PowerFormState::setValidateMode(ValidateMode mode) {
  if (mode_ == mode) return;
  mode_ = mode;
  emit validateModeChanged();
}

QVariant PowerFormState::getFieldValue(const QString& name) const { return values_.value(name); }

void PowerFormState::setFieldValue(const QString& name, const QVariant& value) {
  const QVariant stored = plain(value);
  values_.insert(name, stored);
  // Marks the field so that patchValues reports a list set here even if its content equals the
  // baseline.
  touched_.insert(name);
  emit valuesChanged();
  if (changeListener_) changeListener_(name, stored);
  emitDataChanged();
  rebuildItem(name);
  for (const QString& other : QList<QString>(itemOrder_)) {
    PowerFormItemState* item = items_.value(other);
    if (item && item->dependencies().contains(name)) item->rebuild();
  }
  for (const auto& retriever : QList<QPointer<FormValueRetriever>>(retrievers_.value(name)))
    if (retriever) retriever->rebuild();
  if (mode_ == ValidateMode::onChange) {
    // The first change validates the whole form, later ones only the changed field: with a and b,
    // setting a asks both, and setting b afterwards asks b alone. reset() does not bring the first
    // case back.
    if (!validatedOnce_) {
      validatedOnce_ = true;
      startValidation(std::nullopt);
    } else {
      startValidation(QStringList{name});
    }
  }
}

// An invalid variant means no error; the items test for exactly that.
QVariant PowerFormState::getError(const QString& name) const { return errors_.value(name); }

// Validity is not recomputed here; it changes only when a validation finishes.
void PowerFormState::clearError(const QString& name) {
  if (!errors_.remove(name)) return;
  emit errorsChanged();
  rebuildItem(name);
}

void PowerFormState::clearErrors() {
  // A copy, because clear() empties the list that names() refers to, and the items are rebuilt
  // after it.
  const QList<QString> names = errors_.names();
  errors_.clear();
  if (!names.isEmpty()) emit errorsChanged();
  for (const QString& name : names) rebuildItem(name);
}

// Baseline names come first, in their order, then names that exist only in the current values. A
// baseline name missing from the current values is reported with its baseline value.
OrderedValues PowerFormState::patchValues() const {
  OrderedValues result;
  for (const QString& name : resetValues_.names()) {
    const QVariant base = resetValues_.value(name);
    if (!values_.contains(name)) {
      result.insert(name, base);
      continue;
    }
    const QVariant current = values_.value(name);
    const bool touched = touched_.contains(name);
    if (isMap(base) && isMap(current))
      result.insert(name, compareMaps(base.toMap(), current.toMap(), touched));
    else if (!plainEqual(base, current, touched))
      result.insert(name, current);
  }
  for (const QString& name : values_.names())
    if (!resetValues_.contains(name)) result.insert(name, values_.value(name));
  return result;
}

QVariantMap PowerFormState::getPatchValues() const { return patchValues().toMap(); }

void PowerFormState::save() {
  // The current values become the baseline for reset, patches and dataChanged. Items need no
  // rebuild, as what they show stays the same.
  resetValues_ = values_;
  touched_.clear();
  emit valuesChanged();
  emit dataChanged(false);
}

void PowerFormState::reset() { reloadValues(); }

namespace {

// One walk over the items; validators run strictly one after another.
struct Walk : std::enable_shared_from_this<Walk> {
  QPointer<PowerFormState> form;
  // No value asks all items; an empty list asks none.
  std::optional<QStringList> names;
  // Copied when the walk starts, so items that register later are not asked.
  QList<QString> order;
  qsizetype index = 0;
  bool stopped = false;
  PowerFormState::ValidateDone done;
  std::function<void(const QString&, const ValidatorOutcome&)> apply;
  std::function<void()> finish;

  // Runs validators in a loop while they answer at once and returns when one has to wait; its
  // callback then calls step again. Looping instead of recursing keeps the stack flat however many
  // items answer at once.
  void step() {
    while (!stopped && form && index < order.size()) {
      // Advances before the validator runs, so a resumed step goes on with the next item.
      const QString name = order.at(index++);
      if (names && !names->contains(name)) continue;
      PowerFormItemState* item = form->itemState(name);
      if (!item) continue;  // left while the walk waited
      auto sync = std::make_shared<int>(0);  // 0 running, 1 answered at once, 2 waiting
      // The callback's copy keeps the walk alive after validate has returned.
      auto self = shared_from_this();
      runValidator(form->engine(), item->validator(), form->getFieldValue(name),
                   [self, name, sync](const ValidatorOutcome& outcome) {
                     if (self->stopped || !self->form) return;
                     // A failure ends the walk without finish: errors already applied stay,
                     // validity keeps its old value and the remaining items are not asked.
                     if (outcome.kind == ValidatorOutcome::Kind::failed) {
                       self->stopped = true;
                       self->done(false, false, outcome.error);
                       return;
                     }
                     self->apply(name, outcome);
                     // Still 0 means the answer came from inside runValidator, so the loop below
                     // carries on; stepping here as well would run the walk twice.
                     if (*sync == 0) {
                       *sync = 1;
                       return;
                     }
                     self->step();
                   });
      if (*sync == 1) continue;
      *sync = 2;
      return;
    }
    if (!stopped && form) {
      stopped = true;
      finish();
    }
  }
};

}  // namespace

void PowerFormState::validate(std::optional<QStringList> names, ValidateDone done) {
  auto walk = std::make_shared<Walk>();
  walk->form = this;
  walk->names = std::move(names);
  walk->order = itemOrder_;
  walk->done = std::move(done);
  // Taken before any validator runs, so that finish can tell which errors changed during the walk.
  const OrderedValues previous = errors_;
  // The raw this relies on the walk checking its QPointer before it calls apply or finish.
  walk->apply = [this](const QString& name, const ValidatorOutcome& outcome) {
    if (outcome.kind == ValidatorOutcome::Kind::text) {
      if (errors_.value(name) != outcome.text || !errors_.contains(name)) {
        errors_.insert(name, outcome.text);
        emit errorsChanged();
      }
    } else if (outcome.kind == ValidatorOutcome::Kind::nothing) {
      if (errors_.remove(name)) emit errorsChanged();
    }
  };
  // Captures done, not the walk: a walk whose own finish held it would never be freed.
  walk->finish = [this, previous, done = walk->done]() {
    if (!hideErrors_) {
      // Joins old and new names so that vanished errors are redrawn too: with a before and b now,
      // both items rebuild.
      QList<QString> names = errors_.names();
      for (const QString& name : previous.names())
        if (!names.contains(name)) names.append(name);
      for (const QString& name : names) {
        if (errors_.contains(name) != previous.contains(name) || errors_.value(name) != previous.value(name))
          rebuildItem(name);
      }
    }
    // Errors of items this walk did not ask still count: if only a is validated and passes while b
    // keeps an earlier error, the form stays invalid.
    setValidity(errors_.isEmpty());
    done(true, validity_, {});
  };
  walk->step();
}

QJSValue PowerFormState::validate(const QJSValue& names) {
  std::optional<QStringList> list;
  // Anything but an array, such as a missing argument, validates all items.
  if (names.isArray()) {
    QStringList parsed;
    const int n = names.property(QStringLiteral("length")).toInt();
    for (int i = 0; i < n; ++i) parsed.append(names.property(quint32(i)).toString());
    list = parsed;
  }
  QJSEngine* js = engine();
  // Without an engine no promise can be made, but the validation still runs and the caller gets
  // undefined.
  if (!js) {
    validate(list, [](bool, bool, const QJSValue&) {});
    return {};
  }
  // The factory is evaluated once and kept; each call returns a fresh promise with its resolve and
  // reject functions.
  if (deferredFactory_.isUndefined())
    deferredFactory_ = js->evaluate(QStringLiteral(
        "(function() { const d = {}; d.promise = new Promise(function(ok, fail) { d.resolve = ok; d.reject = fail; });"
        " return d; })"));
  const QJSValue deferred = deferredFactory_.call();
  validate(list, [deferred](bool ok, bool valid, const QJSValue& error) {
    if (ok)
      deferred.property(QStringLiteral("resolve")).call({QJSValue(valid)});
    else
      deferred.property(QStringLiteral("reject")).call({error});
  });
  // The promise may be settled already when all validators answered at once; handlers added later
  // still run.
  return deferred.property(QStringLiteral("promise"));
}

void PowerFormState::startValidation(std::optional<QStringList> names) {
  // Nobody waits for this result, so a validator's failure is logged.
  validate(std::move(names), [](bool ok, bool, const QJSValue& error) {
    if (!ok) log::error("Form validation failed: " + error.toString().toStdString());
  });
}

void PowerFormState::addFormItemState(PowerFormItemState* item) {
  const QString name = item->name();
  // An item taking over a name already in use inherits its place in the order.
  if (!items_.contains(name)) itemOrder_.append(name);
  items_.insert(name, item);
}

void PowerFormState::removeFormItemState(const QString& name, PowerFormItemState* item) {
  const auto found = items_.constFind(name);
  if (found == items_.cend()) return;
  // A replaced item going away leaves its successor registered.
  if (item && found.value() && found.value() != item) return;
  items_.remove(name);
  itemOrder_.removeOne(name);
}

PowerFormItemState* PowerFormState::itemState(const QString& name) const { return items_.value(name); }

void PowerFormState::addValueRetriever(FormValueRetriever* retriever) {
  auto& set = retrievers_[retriever->name()];
  if (!set.contains(retriever)) set.append(retriever);
}

void PowerFormState::removeValueRetriever(const QString& name, FormValueRetriever* retriever) {
  auto found = retrievers_.find(name);
  if (found == retrievers_.end()) return;
  found->removeAll(retriever);
  // Also clears out entries whose view has been destroyed, which QPointer has set to null.
  found->removeAll(nullptr);
  if (found->isEmpty()) retrievers_.erase(found);
}

void PowerFormState::focusMoved(bool insideItem) {
  // Tested before the flag is set, so entering the first field does not validate. Moving on from
  // it does, for all items, wherever the focus lands.
  if (focusVisited_) startValidation(std::nullopt);
  if (insideItem) focusVisited_ = true;
}

void PowerFormState::rebuildItem(const QString& name) {
  if (PowerFormItemState* item = items_.value(name)) item->rebuild();
}

void PowerFormState::setValidity(bool valid) {
  if (validity_ == valid) return;
  validity_ = valid;
  emit validityChanged();
}

// Compares with the baseline, so changing 1 to 2 reports true and changing it back to 1 reports
// false.
void PowerFormState::emitDataChanged() { emit dataChanged(!(values_ == resetValues_)); }

}  // namespace korvella::power_form
