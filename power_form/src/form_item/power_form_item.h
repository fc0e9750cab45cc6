// One named value of the enclosing form: registers itself at its first build and rebuilds (emits `rebuilt`)
// when its value, its error or a value it depends on changes. PowerFormItem.qml adds the error line.
#pragma once

#include <QtQml/QJSValue>
#include <QtQml/qqml.h>
#include <QtQuick/QQuickItem>
#include <QtCore/QPointer>

namespace korvella::power_form {

class PowerFormState;

class PowerFormItemState : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged FINAL)
  Q_PROPERTY(QStringList dependencies READ dependencies WRITE setDependencies NOTIFY dependenciesChanged FINAL)
  Q_PROPERTY(QJSValue validator READ validator WRITE setValidator NOTIFY validatorChanged FINAL)
  Q_PROPERTY(QQmlComponent* errorBuilder READ errorBuilder WRITE setErrorBuilder NOTIFY errorBuilderChanged FINAL)
  Q_PROPERTY(korvella::power_form::PowerFormState* form READ form NOTIFY formChanged FINAL)
  // What the latest build saw.
  Q_PROPERTY(QVariant value READ value NOTIFY rebuilt FINAL)
  Q_PROPERTY(QString error READ error NOTIFY rebuilt FINAL)
  Q_PROPERTY(bool hasError READ hasError NOTIFY rebuilt FINAL)
  Q_PROPERTY(bool showError READ showError NOTIFY rebuilt FINAL)
  Q_PROPERTY(int buildCount READ buildCount NOTIFY rebuilt FINAL)
 public:
  explicit PowerFormItemState(QQuickItem* parent = nullptr);
  ~PowerFormItemState() override;

  QString name() const { return name_; }
  void setName(const QString& name);
  QStringList dependencies() const { return dependencies_; }
  void setDependencies(const QStringList& dependencies);
  QJSValue validator() const { return validator_; }
  void setValidator(const QJSValue& validator);
  QQmlComponent* errorBuilder() const { return errorBuilder_; }
  void setErrorBuilder(QQmlComponent* builder);
  PowerFormState* form() const { return form_; }
  QVariant value() const { return value_; }
  QString error() const { return error_; }
  bool hasError() const { return hasError_; }
  bool showError() const;
  int buildCount() const { return builds_; }

  // Sets this item's value through the enclosing form.
  Q_INVOKABLE void didChange(const QVariant& value);
  // Reads the value and the error again.
  Q_INVOKABLE void rebuild();
  // Registers with `form` and builds for the first time; the QML path finds the form above the item.
  void attachTo(PowerFormState* form);

 signals:
  void nameChanged();
  void dependenciesChanged();
  void validatorChanged();
  void errorBuilderChanged();
  void formChanged();
  void rebuilt();

 protected:
  void componentComplete() override;
  void itemChange(ItemChange change, const ItemChangeData& data) override;

 private:
  void attach();

  QString name_;
  QStringList dependencies_;
  QJSValue validator_;
  QPointer<QQmlComponent> errorBuilder_;
  QPointer<PowerFormState> form_;
  QVariant value_;
  QString error_;
  bool hasError_ = false;
  int builds_ = 0;
};

}  // namespace korvella::power_form
