// Views of the form's validity (`FormValidity`) and of its being changed and valid at once (`FormChange`,
// for Save buttons).
#pragma once

#include <QtQml/qqml.h>
#include <QtQuick/QQuickItem>
#include <QtCore/QPointer>

namespace korvella::power_form {

class PowerFormState;

class FormValidity : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool valid READ valid NOTIFY validChanged FINAL)
 public:
  explicit FormValidity(QQuickItem* parent = nullptr) : QQuickItem(parent) {}
  virtual bool valid() const;

 signals:
  void validChanged();

 protected:
  void componentComplete() override;
  virtual void attached() {}
  QPointer<PowerFormState> form_;
};

class FormChange : public FormValidity {
  Q_OBJECT
  QML_ELEMENT
 public:
  explicit FormChange(QQuickItem* parent = nullptr) : FormValidity(parent) {}
  // Valid and the last dataChanged said changed; false until the first event after creation.
  bool valid() const override;

 protected:
  void attached() override;

 private:
  bool changed_ = false;
};

}  // namespace korvella::power_form
