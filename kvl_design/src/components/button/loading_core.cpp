#include "kvl_design/src/components/button/loading_core.h"

#include <QtGui/QCursor>
#include <QtQuick/QQuickItem>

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

void LoadingCore::clicked() {
  if (button_) QMetaObject::invokeMethod(button_, "trigger");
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
