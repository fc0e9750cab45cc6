// A read-only view of one form value: rebuilds (emits `rebuilt`) when that value is set.
#pragma once

#include <QtQml/qqml.h>
#include <QtQuick/QQuickItem>
#include <QtCore/QPointer>

namespace korvella::power_form {

class PowerFormState;

class FormValueRetriever : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged FINAL)
  Q_PROPERTY(QVariant value READ value NOTIFY rebuilt FINAL)
 public:
  explicit FormValueRetriever(QQuickItem* parent = nullptr) : QQuickItem(parent) {}
  ~FormValueRetriever() override;

  QString name() const { return name_; }
  void setName(const QString& name);
  QVariant value() const { return value_; }
  Q_INVOKABLE void rebuild();

 signals:
  void nameChanged();
  void rebuilt();

 protected:
  void componentComplete() override;

 private:
  QString name_;
  // The name the form holds this item under. It can differ from name_ before completion and for a
  // moment inside setName, so removal must use this one.
  QString registeredName_;
  QVariant value_;
  // Null before componentComplete and again once the form state is destroyed, which is why the
  // destructor, setName and rebuild test it first.
  QPointer<PowerFormState> form_;
};

}  // namespace korvella::power_form
