// A pending result that a tap handler can hand back from C++: one `settled` signal, success or failure.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <QCoro/QCoroTask>

namespace korvella::design {

class Pending : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Pending comes from C++")
  Q_PROPERTY(bool done READ done NOTIFY settled FINAL)
  Q_PROPERTY(bool succeeded READ succeeded NOTIFY settled FINAL)
  Q_PROPERTY(QString error READ error NOTIFY settled FINAL)
 public:
  explicit Pending(QObject* parent = nullptr) : QObject(parent) {}

  // Runs the task; the result settles when it ends, an exception being a failure.
  static Pending* fromTask(QCoro::Task<> task, QObject* parent = nullptr);

  bool done() const { return done_; }
  bool succeeded() const { return succeeded_; }
  QString error() const { return error_; }

  // Only the first settlement counts.
  Q_INVOKABLE void resolve();
  Q_INVOKABLE void reject(const QString& error);

 signals:
  void settled(bool succeeded, const QString& error);

 private:
  void settle(bool ok, const QString& error);
  bool done_ = false;
  bool succeeded_ = false;
  QString error_;
};

}  // namespace korvella::design
