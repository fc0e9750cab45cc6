// Applies an on/off state to the page one script at a time: values asked for while a script runs are merged and
// only the last one is applied. A failed apply leaves the previous value as applied.
#pragma once

#include <QtCore/QString>

#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

namespace korvella::quill {

class AsyncBoolReconciler {
 public:
  using Apply = std::function<QCoro::Task<>(bool)>;

  QCoro::Task<> setDesired(bool value, Apply apply) { return reconcile(state_, value, std::move(apply)); }

  bool applied() const { return state_->applied; }
  bool desired() const { return state_->desired; }
  bool busy() const { return state_->busy; }
  // What the page is believed to hold; a new document holds nothing, an unblock must always run.
  void setApplied(bool value) { state_->applied = value; }

 private:
  // Held by every running call: the owner (the editor view) may go while a script is still out, and the call's
  // end must then land in a live state, not in the freed owner.
  struct State {
    bool applied = false;
    bool desired = false;
    bool busy = false;
  };
  static QCoro::Task<> reconcile(std::shared_ptr<State> state, bool value, Apply apply);

  std::shared_ptr<State> state_ = std::make_shared<State>();
};

// The page-side pointer gate: while blocked, a pointer cursor everywhere and every pointer-down reported "down"
// to the host's "QvPointerGate"; the page's own handling of the click goes on.
QString buildPointerGateJs(bool blocked);

}  // namespace korvella::quill
