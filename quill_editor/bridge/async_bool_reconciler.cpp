/*
 * Brings an on/off value into the page with one apply running at a time, and builds the script
 * that switches the pointer gate. The first call to find the state idle does the applying in a
 * loop; calls that arrive meanwhile record their value and wait. The calls share one State, and
 * each holds its own pointer to it.
 */
#include "quill_editor/bridge/async_bool_reconciler.h"

#include <qcoro/qcorotimer.h>

#include <chrono>

namespace korvella::quill {

QCoro::Task<> AsyncBoolReconciler::reconcile(std::shared_ptr<State> state, bool value, Apply apply) {
  state->desired = value;
  // The running loop picks up the new desired value. If true is being applied and false, then true
  // are asked for, desired equals applied again and no second script runs.
  if (state->busy) {
    while (state->busy) co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    // When the running apply threw, the values still differ, so a waiting call tries with its own
    // apply.
    if (state->applied != state->desired) co_await reconcile(state, state->desired, apply);
    co_return;
  }
  state->busy = true;
  try {
    while (state->applied != state->desired) {
      // Copied before the wait, as desired may change while the script runs and applied must
      // record what was sent.
      const bool v = state->desired;
      co_await apply(v);
      state->applied = v;
    }
  } catch (...) {
    state->busy = false;
    throw;
  }
  state->busy = false;
}

QString buildPointerGateJs(bool blocked) {
  // The listener is kept on window because removal needs the same function object; it listens in
  // the capture phase, before the target's own handlers.
  return QStringLiteral(R"JS((function () {
  var blocked = %1;
  function notify() {
    try {
      if (typeof QvPointerGate !== 'undefined' && typeof QvPointerGate.postMessage === 'function') QvPointerGate.postMessage('down');
      else if (window.korvellaHost && typeof window.korvellaHost.callHandler === 'function') window.korvellaHost.callHandler('QvPointerGate', 'down');
    } catch (e) {}
  }
  var style = document.getElementById('__qv_pointer_gate__');
  if (blocked) {
    if (!style) {
      style = document.createElement('style');
      style.id = '__qv_pointer_gate__';
      style.textContent = 'html, body, .qv-webview-root, .qv-webview-root * {\n  cursor: pointer !important;\n}';
      (document.head || document.documentElement).appendChild(style);
    }
    if (!window.__qv_pointer_gate_on_pointerdown__) {
      window.__qv_pointer_gate_on_pointerdown__ = function () { notify(); };
      document.addEventListener('pointerdown', window.__qv_pointer_gate_on_pointerdown__, true);
    }
  } else {
    if (style) style.remove();
    if (window.__qv_pointer_gate_on_pointerdown__) {
      document.removeEventListener('pointerdown', window.__qv_pointer_gate_on_pointerdown__, true);
      window.__qv_pointer_gate_on_pointerdown__ = null;
    }
    var legacy = document.getElementById('__qv_pointer_gate_blocker__');
    if (legacy) legacy.remove();
  }
})();)JS")
      .arg(blocked ? QStringLiteral("true") : QStringLiteral("false"));
}

}  // namespace korvella::quill
