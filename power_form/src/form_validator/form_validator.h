// Ready validators, and the one routine that runs any validator: a C++ FieldValidator or a JS function that
// returns an error text, nothing, or a Promise of either.
#pragma once

#include <QtQml/QJSValue>
#include <QtQml/qqml.h>
#include <QtCore/QObject>
#include <QtCore/QVariant>

#include <functional>
#include <optional>

class QJSEngine;

namespace korvella::power_form {

// Plain checks: the message on failure, nothing on success.
namespace validators {
std::optional<QString> required(const QVariant& value, const QString& message);
std::optional<QString> minLength(const QVariant& value, int length, const QString& message);
std::optional<QString> maxLength(const QVariant& value, int length, const QString& message);
std::optional<QString> email(const QVariant& value, const QString& message);
}  // namespace validators

class FieldValidator : public QObject {
  Q_OBJECT
  QML_ANONYMOUS
 public:
  enum class Kind { required, minLength, maxLength, email, compose };
  FieldValidator(Kind kind, QString message, int length = 0, QList<QJSValue> parts = {});

  Kind kind() const { return kind_; }
  const QList<QJSValue>& parts() const { return parts_; }
  // The synchronous kinds; compose answers through runValidator only.
  std::optional<QString> check(const QVariant& value) const;

 private:
  Kind kind_;
  QString message_;
  int length_;
  QList<QJSValue> parts_;
};

class PowerFormFieldValidator : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
 public:
  using QObject::QObject;
  Q_INVOKABLE korvella::power_form::FieldValidator* required(const QString& message) const;
  Q_INVOKABLE korvella::power_form::FieldValidator* minLength(int length, const QString& message) const;
  Q_INVOKABLE korvella::power_form::FieldValidator* maxLength(int length, const QString& message) const;
  Q_INVOKABLE korvella::power_form::FieldValidator* email(const QString& message) const;
  // The first failure among the validators, each awaited in turn.
  Q_INVOKABLE korvella::power_form::FieldValidator* compose(const QJSValue& validators) const;
};

// What one validator said.
struct ValidatorOutcome {
  enum class Kind { text, nothing, other, failed };
  Kind kind = Kind::nothing;
  QString text;
  QJSValue error;  // for failed
};

// Runs `validator` on `value` and calls `done` once, at once for a plain answer, later for a Promise.
// A validator that is neither a function nor a FieldValidator answers nothing.
void runValidator(QJSEngine* engine, const QJSValue& validator, const QVariant& value,
                  std::function<void(const ValidatorOutcome&)> done);

}  // namespace korvella::power_form
