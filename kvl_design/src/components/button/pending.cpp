#include "kvl_design/src/components/button/pending.h"

#include <exception>

namespace korvella::design {
namespace {

QCoro::Task<> drive(QPointer<Pending> pending, QCoro::Task<> task) {
  QString failure;
  bool ok = true;
  try {
    co_await std::move(task);
  } catch (const std::exception& e) {
    ok = false;
    failure = QString::fromUtf8(e.what());
  } catch (...) {
    ok = false;
    failure = QStringLiteral("unknown error");
  }
  if (!pending) co_return;
  if (ok)
    pending->resolve();
  else
    pending->reject(failure);
}

// Holds unsettled results without an owner: the script engine collects only objects without a parent, and a
// button that waits on `settled` holds no reference, so a collection mid-flight left it busy for good.
QObject& keeper() {
  static QObject* holder = new QObject;
  return *holder;
}

}  // namespace

Pending* Pending::fromTask(QCoro::Task<> task, QObject* parent) {
  auto* pending = new Pending(parent ? parent : &keeper());
  // Started at once; the frame ends with the task, whoever holds the result.
  drive(QPointer<Pending>(pending), std::move(task));
  return pending;
}

void Pending::resolve() { settle(true, {}); }
void Pending::reject(const QString& error) { settle(false, error); }

void Pending::settle(bool ok, const QString& error) {
  if (done_) return;
  done_ = true;
  succeeded_ = ok;
  error_ = error;
  emit settled(ok, error);
  // Settled: whoever still holds the result decides its life again.
  if (parent() == &keeper()) setParent(nullptr);
}

}  // namespace korvella::design
