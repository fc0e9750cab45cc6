// Applies an on/off state to the page one script at a time: values asked for while a script runs are merged and
// only the last one is applied. A failed apply leaves the previous value as applied.
#pragma once

#include <QtCore/QString>

#include <functional>

#include <qcoro/qcorotask.h>

namespace korvella::quill {

class AsyncBoolReconciler {
 public:
  using Apply = std::function<QCoro::Task<>(bool)>;

  QCoro::Task<> setDesired(bool value, Apply apply);

  bool applied() const { return applied_; }
  bool desired() const { return desired_; }
  bool busy() const { return busy_; }
  // What the page is believed to hold; a new document holds nothing, an unblock must always run.
  void setApplied(bool value) { applied_ = value; }

 private:
  bool applied_ = false;
  bool desired_ = false;
  bool busy_ = false;
};

// The page-side pointer gate: while blocked, a pointer cursor everywhere and every pointer-down reported "down"
// to the host's "QvPointerGate"; the page's own handling of the click goes on.
QString buildPointerGateJs(bool blocked);

}  // namespace korvella::quill
