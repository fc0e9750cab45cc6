#include "quill_editor/bridge/async_bool_reconciler.h"

#include <qcoro/qcorotimer.h>

#include <chrono>

namespace korvella::quill {

QCoro::Task<> AsyncBoolReconciler::setDesired(bool value, Apply apply) {
  desired_ = value;
  if (busy_) {
    while (busy_) co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    if (applied_ != desired_) co_await setDesired(desired_, apply);
    co_return;
  }
  busy_ = true;
  try {
    while (applied_ != desired_) {
      const bool v = desired_;
      co_await apply(v);
      applied_ = v;
    }
  } catch (...) {
    busy_ = false;
    throw;
  }
  busy_ = false;
}

QString buildPointerGateJs(bool blocked) {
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
