#include "kvl_design/src/components/button/loading_core.h"

#include <QtCore/QHash>
#include <QtGui/QCursor>
#include <QtQml/QJSEngine>
#include <QtQml/QQmlError>
#include <QtQml/QQmlInfo>
#include <QtQuick/QQuickItem>

#include "kvl_design/src/components/button/button_style.h"
#include "kvl_design/src/components/button/direct_property.h"

namespace korvella::design {
namespace {

struct ButtonSignals {
  int clicked = -1, hoveredChanged = -1, enabledChanged = -1;
  // Read and written through the control's own metacall, not through each QML layer's with a QVariant.
  button_detail::Accessor focusPolicy, hovered;
};

// The control's signals and properties by index, looked up once: every button is a QQuickAbstractButton, whose
// own indices do not move with the QML types over it.
const ButtonSignals& buttonSignals(const QMetaObject* meta) {
  static const ButtonSignals found = [meta] {
    ButtonSignals s;
    s.clicked = meta->indexOfSignal("clicked()");
    s.hoveredChanged = meta->indexOfSignal("hoveredChanged()");
    s.enabledChanged = meta->indexOfSignal("enabledChanged()");
    s.focusPolicy = button_detail::Accessor(meta, "focusPolicy");
    s.hovered = button_detail::Accessor(meta, "hovered");
    return s;
  }();
  return found;
}

struct Slots {
  int clicked, hoveredChanged, updateDisabled;
};
const Slots& loadingSlots() {
  static const Slots found{LoadingCore::staticMetaObject.indexOfSlot("clicked()"),
                           LoadingCore::staticMetaObject.indexOfSlot("hoveredChanged()"),
                           LoadingCore::staticMetaObject.indexOfSlot("updateDisabled()")};
  return found;
}

// The tap, over a core: made once for each engine and handed the core when called, so that a button makes no
// function of its own until one is read. A closure handed out holds the core (its life token: `alive` reads
// undefined once the button is gone), never the button.
const char kTapScript[] = R"((function() {
function run(core) {
    const result = core.handler()
    if (result === undefined || result === null || typeof result !== "object")
        return
    const end = function() { if (core.alive) core.autoLoading = false }
    if (typeof result.then === "function") {
        core.autoLoading = true
        result.then(end, function(error) {
            end()
            core.reportUncaught("tap handler", String(error))
        })
    } else if (result.settled !== undefined && typeof result.settled.connect === "function") {
        if (result.done) {
            if (!result.succeeded)
                core.reportUncaught("tap handler", result.error)
            return
        }
        core.autoLoading = true
        result.settled.connect(function(ok, error) {
            end()
            if (!ok)
                core.reportUncaught("tap handler", error)
        })
    }
}
function trigger(core) {
    if (!core.disabled && !core.autoLoading)
        run(core)
}
return {
    trigger: trigger,
    triggerFunction: function(core) { return function() { trigger(core) } },
    tapActionFunction: function(core) {
        return function() {
            if (core.disabled)
                return null
            if (core.autoLoading)
                return function() {}
            return function() { run(core) }
        }
    },
    enterAction: function(core) { return function() { if (core.alive) trigger(core) } }
}
})())";

// The tap script of each engine, dropped with its engine.
QHash<QJSEngine*, QJSValue>& tapScripts() {
  static QHash<QJSEngine*, QJSValue> scripts;
  return scripts;
}

QJSValue tapScript(QJSEngine* engine) {
  auto& scripts = tapScripts();
  if (const auto found = scripts.constFind(engine); found != scripts.cend()) return *found;
  QJSValue script = engine->evaluate(QString::fromUtf8(kTapScript), QStringLiteral("kvl_design/button_tap.js"));
  if (script.isError()) qWarning("The button tap script failed: %s", qPrintable(script.toString()));
  scripts.insert(engine, script);
  QObject::connect(engine, &QObject::destroyed, [engine] { tapScripts().remove(engine); });
  return script;
}

}  // namespace

LoadingCore::LoadingCore(QObject* parent) : QObject(parent) {}

void LoadingCore::setLoading(bool loading) {
  if (loading == loading_) return;
  loading_ = loading;
  emit loadingChanged();
  setAutoLoading(loading);
}

void LoadingCore::setAutoLoading(bool on) {
  if (on == autoLoading_) return;
  autoLoading_ = on;
  emit autoLoadingChanged();
  busyChanged();
}

void LoadingCore::setPressHandler(const QJSValue& handler) {
  if (handler.strictlyEquals(pressHandler_)) return;
  pressHandler_ = handler;
  handlersChanged(&LoadingCore::pressHandlerChanged);
}

void LoadingCore::setFallbackHandler(const QJSValue& handler) {
  if (handler.strictlyEquals(fallbackHandler_)) return;
  fallbackHandler_ = handler;
  handlersChanged(&LoadingCore::fallbackHandlerChanged);
}

QJSValue LoadingCore::handler() const {
  if (pressHandler_.isCallable()) return pressHandler_;
  if (fallbackHandler_.isCallable()) return fallbackHandler_;
  return QJSValue(QJSValue::NullValue);
}

void LoadingCore::handlersChanged(void (LoadingCore::*changed)()) {
  emit(this->*changed)();
  emit handlerChanged();
  updateDisabled();
}

void LoadingCore::classBegin() {
  // The tap is connected before the QML types over the button add their own click handlers, as a handler in the
  // button's own file would be.
  button_ = qobject_cast<QQuickItem*>(parent());
  if (!button_) return;
  const auto& s = buttonSignals(button_->metaObject());
  QMetaObject::connect(button_, s.clicked, this, loadingSlots().clicked);
  QMetaObject::connect(button_, s.enabledChanged, this, loadingSlots().updateDisabled);
}

void LoadingCore::componentComplete() {
  complete_ = true;
  if (!button_) return;
  const auto& s = buttonSignals(button_->metaObject());
  QMetaObject::connect(button_, s.hoveredChanged, this, loadingSlots().hoveredChanged);
  // A type over the button that set its own focus policy keeps it.
  if (s.focusPolicy.get<Qt::FocusPolicy>(button_) != focusPolicy_) focusPolicy_ = -1;
  applyFocusPolicy();
  hovered_ = s.hovered.get<bool>(button_);
  if (hovered_) applyCursor();
}

void LoadingCore::updateDisabled() {
  const bool disabled = (button_ && !button_->isEnabled()) || !handler().isCallable();
  if (disabled == disabled_) return;
  disabled_ = disabled;
  applyFocusPolicy();
  emit disabledChanged();
  stateChanged();
  if (hovered_) applyCursor();
}

void LoadingCore::applyFocusPolicy() {
  if (!complete_ || !button_ || focusPolicy_ < 0) return;
  const auto& property = buttonSignals(button_->metaObject()).focusPolicy;
  if (property.get<Qt::FocusPolicy>(button_) != focusPolicy_) {
    focusPolicy_ = -1;  // set by someone else since
    return;
  }
  const Qt::FocusPolicy next = disabled_ ? Qt::NoFocus : Qt::StrongFocus;
  if (next == focusPolicy_) return;
  focusPolicy_ = next;
  property.set(button_, next);
}

QJSValue LoadingCore::callTap(const char* name) {
  QJSEngine* engine = qjsEngine(this);
  if (!engine) return QJSValue(QJSValue::UndefinedValue);
  // toScriptValue keeps the core's ownership as it is (newQObject would hand it to the collector).
  return tapScript(engine).property(QLatin1String(name)).call({engine->toScriptValue<QObject*>(this)});
}

QJSValue LoadingCore::triggerFunction() { return callTap("triggerFunction"); }

QJSValue LoadingCore::tapActionFunction() { return callTap("tapActionFunction"); }

void LoadingCore::hookEnterKey(QObject* target) {
  QJSEngine* engine = qjsEngine(this);
  if (!engine || !target) return;
  engine->toScriptValue(target).setProperty(QStringLiteral("enterAction"), callTap("enterAction"));
}

void LoadingCore::reportUncaught(const QString& where, const QVariant& error) const {
  design::reportUncaught(where, error);
}

void LoadingCore::clicked() {
  if (!button_) return;
  // A click has no caller to throw to: the handler's exception is warned of, as the engine does for a handler.
  const QJSValue result = callTap("trigger");
  if (!result.isError()) return;
  QQmlError error;
  error.setUrl(QUrl(result.property(QStringLiteral("fileName")).toString()));
  error.setLine(result.property(QStringLiteral("lineNumber")).toInt());
  error.setDescription(result.toString());
  qmlWarning(button_, {error});
}

void LoadingCore::hoveredChanged() {
  hovered_ = buttonSignals(button_->metaObject()).hovered.get<bool>(button_);
  if (hovered_)
    applyCursor();
  else
    button_->unsetCursor();
  stateChanged();
}

void LoadingCore::applyCursor() { button_->setCursor(QCursor(static_cast<Qt::CursorShape>(mouseCursor()))); }

}  // namespace korvella::design
