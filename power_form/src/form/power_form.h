// The item that encloses a form's fields and owns its state.
#pragma once

#include <QtQml/QJSValue>
#include <QtQml/qqml.h>
#include <QtQuick/QQuickItem>
#include <QtCore/QMetaObject>
#include <QtCore/QPointer>

#include "power_form/src/form/power_form_state.h"

namespace korvella::power_form {

class PowerForm : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(korvella::power_form::PowerFormState* formState READ formState CONSTANT FINAL)
  Q_PROPERTY(QJSValue initValue READ initValue WRITE setInitValue NOTIFY initValueChanged FINAL)
  Q_PROPERTY(korvella::power_form::ValidateModes::ValidateMode validateMode READ validateMode WRITE
                 setValidateMode NOTIFY validateModeChanged FINAL)
  Q_PROPERTY(bool hideErrors READ hideErrors WRITE setHideErrors NOTIFY hideErrorsChanged FINAL)
 public:
  explicit PowerForm(QQuickItem* parent = nullptr);
  ~PowerForm() override;

  // The nearest enclosing form's state, or null.
  static PowerFormState* of(const QQuickItem* item);
  // The same, raising the error that says a PowerForm must enclose the caller (for QML callers).
  static PowerFormState* ofOrThrow(const QQuickItem* item);
  static QString notFoundMessage();

  PowerFormState* formState() const { return state_; }
  QJSValue initValue() const { return initValue_; }
  void setInitValue(const QJSValue& value);
  ValidateMode validateMode() const { return state_->validateMode(); }
  void setValidateMode(ValidateMode mode);
  bool hideErrors() const { return state_->hideErrors(); }
  void setHideErrors(bool hide) { state_->setHideErrors(hide); }

 signals:
  // Every value set through setFieldValue (QML: onChanged).
  void changed(const QString& name, const QVariant& value);
  void initValueChanged();
  void validateModeChanged();
  void hideErrorsChanged();

 protected:
  void componentComplete() override;
  void itemChange(ItemChange change, const ItemChangeData& data) override;

 private:
  OrderedValues initialValues() const;
  void watchFocus();
  void onActiveFocusItemChanged();
  void updateImplicitSize();

  PowerFormState* state_;
  QJSValue initValue_;
  OrderedValues lastInitial_;
  QPointer<QQuickWindow> window_;
  QMetaObject::Connection focusConnection_;
};

}  // namespace korvella::power_form
