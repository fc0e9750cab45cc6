// The state of one form: values, initial values, errors and validity, and the items registered with it.
#pragma once

#include <QtQml/QJSEngine>
#include <QtQml/QJSValue>
#include <QtQml/qqml.h>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QVariant>

#include <functional>
#include <optional>



namespace korvella::power_form {

class PowerFormItemState;
class FormValueRetriever;

namespace ValidateModes {
Q_NAMESPACE
enum ValidateMode { onChange, onFocusChanged, manual };
Q_ENUM_NS(ValidateMode)
}  // namespace ValidateModes
using ValidateMode = ValidateModes::ValidateMode;

// QML reads enumerations only by capitalised keys; the modes keep their own names as constants here.
class ValidateModeValues : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(ValidateMode)
  QML_SINGLETON
  Q_PROPERTY(int onChange READ onChange CONSTANT FINAL)
  Q_PROPERTY(int onFocusChanged READ onFocusChanged CONSTANT FINAL)
  Q_PROPERTY(int manual READ manual CONSTANT FINAL)
 public:
  using QObject::QObject;
  int onChange() const { return ValidateModes::onChange; }
  int onFocusChanged() const { return ValidateModes::onFocusChanged; }
  int manual() const { return ValidateModes::manual; }
};

// "ValidateMode.onChange" and so on.
QString toString(ValidateMode mode);

// Absent and null both mean "nothing".
bool isNothing(const QVariant& value);
// Deep equality: maps by keys and values, lists element by element in order.
bool deepEqual(const QVariant& a, const QVariant& b);

// A map that keeps the order in which its names were first set.
class OrderedValues {
 public:
  bool contains(const QString& name) const { return values_.contains(name); }
  QVariant value(const QString& name) const { return values_.value(name); }
  void insert(const QString& name, const QVariant& value);
  bool remove(const QString& name);
  void clear();
  const QList<QString>& names() const { return names_; }
  qsizetype size() const { return names_.size(); }
  bool isEmpty() const { return names_.isEmpty(); }
  QVariantMap toMap() const;
  bool operator==(const OrderedValues& other) const;

 private:
  QList<QString> names_;
  QHash<QString, QVariant> values_;
};

class PowerFormState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("A PowerForm owns its state")
  Q_PROPERTY(QVariantMap values READ values NOTIFY valuesChanged FINAL)
  Q_PROPERTY(QVariantMap resetValues READ resetValuesMap NOTIFY valuesChanged FINAL)
  Q_PROPERTY(QStringList names READ names NOTIFY valuesChanged FINAL)
  Q_PROPERTY(QVariantMap errors READ errorsMap NOTIFY errorsChanged FINAL)
  Q_PROPERTY(bool validity READ validity NOTIFY validityChanged FINAL)
  Q_PROPERTY(bool hideErrors READ hideErrors WRITE setHideErrors NOTIFY hideErrorsChanged FINAL)
  Q_PROPERTY(korvella::power_form::ValidateModes::ValidateMode validateMode READ validateMode WRITE
                 setValidateMode NOTIFY validateModeChanged FINAL)
 public:
  using ValidateDone = std::function<void(bool ok, bool valid, const QJSValue& error)>;

  explicit PowerFormState(QObject* parent = nullptr);
  ~PowerFormState() override;

  // Used to call JS validators and to make the promises that `validate` hands to QML.
  void setEngine(QJSEngine* engine) { engine_ = engine; }
  QJSEngine* engine() const;
  // Told of every value set through setFieldValue.
  void setChangeListener(std::function<void(const QString&, const QVariant&)> listener) {
    changeListener_ = std::move(listener);
  }

  // Replaces the initial values and the current values with them; emits nothing.
  void setInitialValues(const OrderedValues& initial);
  // Current values back from the initial ones; emits dataChanged(false) and rebuilds the items.
  void reloadValues();

  QVariantMap values() const { return values_.toMap(); }
  QVariantMap resetValuesMap() const { return resetValues_.toMap(); }
  QStringList names() const { return values_.names(); }
  const OrderedValues& orderedValues() const { return values_; }
  const OrderedValues& orderedResetValues() const { return resetValues_; }
  QVariantMap errorsMap() const { return errors_.toMap(); }
  const OrderedValues& orderedErrors() const { return errors_; }
  bool validity() const { return validity_; }
  bool hideErrors() const { return hideErrors_; }
  void setHideErrors(bool hide);
  ValidateMode validateMode() const { return mode_; }
  void setValidateMode(ValidateMode mode);
  bool validatedOnce() const { return validatedOnce_; }
  bool focusVisited() const { return focusVisited_; }

  Q_INVOKABLE QVariant getFieldValue(const QString& name) const;
  Q_INVOKABLE void setFieldValue(const QString& name, const QVariant& value);
  Q_INVOKABLE QVariant getError(const QString& name) const;
  Q_INVOKABLE void clearError(const QString& name);
  Q_INVOKABLE void clearErrors();
  // Fields that differ from the initial values; nested maps compare per key, lists set since the last
  // reset or save count as changed.
  Q_INVOKABLE QVariantMap getPatchValues() const;
  OrderedValues patchValues() const;
  Q_INVOKABLE void save();
  Q_INVOKABLE void reset();
  // A promise of the new validity; with a list of names only those items are validated.
  Q_INVOKABLE QJSValue validate(const QJSValue& names = QJSValue());
  // The same for C++: `done` gets (true, validity) or (false, _, the validator's error).
  void validate(std::optional<QStringList> names, ValidateDone done);

  // Registration, for items and value views only.
  void addFormItemState(PowerFormItemState* item);
  void removeFormItemState(const QString& name, PowerFormItemState* item = nullptr);
  PowerFormItemState* itemState(const QString& name) const;
  QList<QString> itemNames() const { return itemOrder_; }
  void addValueRetriever(FormValueRetriever* retriever);
  void removeValueRetriever(const QString& name, FormValueRetriever* retriever);

  // Focus-driven validation: called with the newly focused item's enclosing form item (or null).
  void focusMoved(bool insideItem);

 signals:
  void dataChanged(bool changed);
  void valuesChanged();
  void errorsChanged();
  void validityChanged();
  void hideErrorsChanged();
  void validateModeChanged();

 private:
  void startValidation(std::optional<QStringList> names);
  void rebuildItem(const QString& name);
  void setValidity(bool valid);
  void emitDataChanged();

  QPointer<QJSEngine> engine_;
  std::function<void(const QString&, const QVariant&)> changeListener_;
  OrderedValues values_;
  OrderedValues resetValues_;
  OrderedValues errors_;
  // Names whose lists were set since the last reset or save: a new list never equals the old one.
  QSet<QString> touched_;
  QList<QString> itemOrder_;
  QHash<QString, QPointer<PowerFormItemState>> items_;
  QHash<QString, QList<QPointer<FormValueRetriever>>> retrievers_;
  bool validity_ = false;
  bool validatedOnce_ = false;
  bool focusVisited_ = false;
  bool hideErrors_ = false;
  ValidateMode mode_ = ValidateMode::manual;
  QJSValue deferredFactory_;
};

}  // namespace korvella::power_form
