// The action and choice sheets: their show functions and the process-wide selection holders. Only one
// single-choice and one multi-choice sheet is open at a time; each show resets its holder.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QObject>
#include <QtCore/QVariant>
#include <QtQml/QJSValue>

#include "app/components/dialogs/src/dialog_host.h"

namespace korvella::components {

// The action sheet's dialog: `options` holds its items [{label, icon, dangerous, value, action}]; a title, when
// given, heads it.
DialogRouteOptions actionSheetRoute(const QVariant& options, const QString& title, const QString& subTitle = {});

// Set equality: order and duplicates ignored.
bool sameSelection(const QVariantList& a, const QVariantList& b);

class ChoiceSheets : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  // The single-choice sheet's selection; the empty text before first use.
  Q_PROPERTY(QVariant selectValue READ selectValue NOTIFY selectValueChanged FINAL)
  Q_PROPERTY(bool singleChanged READ singleChanged NOTIFY selectValueChanged FINAL)
  // The multi-choice sheet's selection, a set in insertion order.
  Q_PROPERTY(QVariantList selectValues READ selectValues NOTIFY selectValuesChanged FINAL)
  Q_PROPERTY(bool multiChanged READ multiChanged NOTIFY selectValuesChanged FINAL)
 public:
  static ChoiceSheets* instance();
  static ChoiceSheets* create(QQmlEngine*, QJSEngine*) { return instance(); }

  QVariant selectValue() const { return selectValue_; }
  bool singleChanged() const { return selectValue_ != initialValue_; }
  QVariantList selectValues() const { return selectValues_; }
  bool multiChanged() const { return !sameSelection(selectValues_, initialValues_); }

  Q_INVOKABLE void select(const QVariant& value);
  // Checking adds the value once; unchecking removes it.
  Q_INVOKABLE void check(const QVariant& value, bool checked);
  Q_INVOKABLE bool isChecked(const QVariant& value) const { return selectValues_.contains(value); }

  // options: items [{title, subtitle, value}], selected, title, trailing, saveAction, useCheckIcon, fitHeight
  Q_INVOKABLE korvella::components::DialogResult* showSingleChoiceSheet(const QJSValue& options);
  // options: items [{title, subtitle, value}], selected [..], title, trailing, saveAction, fitHeight,
  // onChangeListener
  Q_INVOKABLE korvella::components::DialogResult* showMultiChoiceSheet(const QJSValue& options);
  // options: items [{label, icon, dangerous, value, action}], title, subTitle, showCancel
  Q_INVOKABLE korvella::components::DialogResult* showActionSheet(const QJSValue& options);

 signals:
  void selectValueChanged();
  void selectValuesChanged();

 private:
  explicit ChoiceSheets(QObject* parent = nullptr) : QObject(parent) {}
  DialogResult* pushSheet(const QString& body, const QJSValue& options);

  QVariant selectValue_ = QString();
  QVariant initialValue_ = QString();
  QVariantList selectValues_;
  QVariantList initialValues_;
};

}  // namespace korvella::components
