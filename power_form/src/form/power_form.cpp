/*
 * Ties a group of QML items to one PowerFormState, which it owns and whose changes it passes on as
 * its own signals. Items below reach that state by walking up their parents through of(). Initial
 * values set before completion are only stored, while later ones also reload the items and
 * validate them. Mode, window and completion all feed watchFocus, which keeps the focus connection
 * in step with the three.
 */
#include "power_form/src/form/power_form.h"

#include <QtQml/QJSValueIterator>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickWindow>

#include "power_form/src/form_item/power_form_item.h"

namespace korvella::power_form {

PowerForm::PowerForm(QQuickItem* parent) : QQuickItem(parent), state_(new PowerFormState(this)) {
  state_->setChangeListener([this](const QString& name, const QVariant& value) { emit changed(name, value); });
  connect(state_, &PowerFormState::hideErrorsChanged, this, &PowerForm::hideErrorsChanged);
}

PowerForm::~PowerForm() {
  // QObject would drop this connection only in its own destructor, after the members here are
  // gone, so it is cut first.
  if (focusConnection_) disconnect(focusConnection_);
}

PowerFormState* PowerForm::of(const QQuickItem* item) {
  // The walk starts at the parent, so a PowerForm passed in finds the form around it, not itself.
  // A null item gives null.
  for (const QQuickItem* p = item ? item->parentItem() : nullptr; p; p = p->parentItem())
    if (auto* form = qobject_cast<const PowerForm*>(p)) return form->formState();
  return nullptr;
}

QString PowerForm::notFoundMessage() {
  return QStringLiteral(
      "No PowerFormState was found above this item: a PowerForm must enclose every form item, value view and "
      "didChange call.");
}

PowerFormState* PowerForm::ofOrThrow(const QQuickItem* item) {
  PowerFormState* form = of(item);
  if (!form) {
    // The error surfaces in the calling script. Null is returned either way, so C++ callers must
    // still check the result.
    if (QJSEngine* engine = qjsEngine(item)) engine->throwError(QJSValue::GenericError, notFoundMessage());
    else qWarning("%s", qPrintable(notFoundMessage()));
  }
  return form;
}

OrderedValues PowerForm::initialValues() const {
  OrderedValues values;
  if (!initValue_.isObject()) return values;
  // The JS object keeps the order of its keys; a QVariantMap would sort them.
  QJSValueIterator it(initValue_);
  while (it.hasNext()) {
    it.next();
    values.insert(it.name(), it.value().toVariant());
  }
  return values;
}

void PowerForm::setInitValue(const QJSValue& value) {
  initValue_ = value;
  emit initValueChanged();
  const OrderedValues next = initialValues();
  // Before completion: the items inside build after this and must already see the initial values.
  if (!isComponentComplete()) {
    lastInitial_ = next;
    state_->setInitialValues(next);
    return;
  }
  // Compared by content, so a binding that yields a new but equal object does not wipe edits: with
  // {a: 1} set and a since changed to 2, assigning {a: 1} again leaves 2 in place.
  if (next == lastInitial_) return;
  lastInitial_ = next;
  state_->setInitialValues(next);
  state_->reloadValues();
  state_->validate(std::nullopt, [](bool, bool, const QJSValue&) {});
}

void PowerForm::setValidateMode(ValidateMode mode) {
  if (mode == state_->validateMode()) return;
  state_->setValidateMode(mode);
  emit validateModeChanged();
  watchFocus();
}

void PowerForm::componentComplete() {
  QQuickItem::componentComplete();
  state_->setEngine(qmlEngine(this));
  // The first validation comes before any item takes part, so the form starts valid whatever its fields hold
  // (the items inside have registered by now: none of them is asked).
  state_->validate(QStringList{}, [](bool, bool, const QJSValue&) {});
  watchFocus();
  updateImplicitSize();
}

void PowerForm::itemChange(ItemChange change, const ItemChangeData& data) {
  QQuickItem::itemChange(change, data);
  if (change == ItemSceneChange) {
    window_ = data.window;
    watchFocus();
  } else if (change == ItemChildAddedChange && data.item) {
    connect(data.item, &QQuickItem::implicitWidthChanged, this, &PowerForm::updateImplicitSize);
    connect(data.item, &QQuickItem::implicitHeightChanged, this, &PowerForm::updateImplicitSize);
    connect(data.item, &QQuickItem::widthChanged, this, &PowerForm::updateImplicitSize);
    connect(data.item, &QQuickItem::heightChanged, this, &PowerForm::updateImplicitSize);
    updateImplicitSize();
  } else if (change == ItemChildRemovedChange && data.item) {
    disconnect(data.item, nullptr, this, nullptr);
    updateImplicitSize();
  }
}

// The form is as large as its content, so it can sit in columns and layouts.
void PowerForm::updateImplicitSize() {
  qreal w = 0;
  qreal h = 0;
  for (QQuickItem* child : childItems()) {
    // Takes the larger of actual and implicit size: a child at x 10 with width 50 and implicit
    // width 80 needs 90.
    w = std::max(w, child->x() + std::max(child->width(), child->implicitWidth()));
    h = std::max(h, child->y() + std::max(child->height(), child->implicitHeight()));
  }
  setImplicitSize(w, h);
}

void PowerForm::watchFocus() {
  // Dropping the old connection before the checks leaves at most one, however often this runs, and
  // none to a window the form has left.
  if (focusConnection_) disconnect(focusConnection_);
  if (!isComponentComplete() || !window_ || state_->validateMode() != ValidateMode::onFocusChanged) return;
  focusConnection_ =
      connect(window_, &QQuickWindow::activeFocusItemChanged, this, &PowerForm::onActiveFocusItemChanged);
}

void PowerForm::onActiveFocusItemChanged() {
  bool inside = false;
  if (window_) {
    for (QQuickItem* p = window_->activeFocusItem(); p && !inside; p = p->parentItem()) {
      auto* item = qobject_cast<PowerFormItemState*>(p);
      // An item of a nested form does not match, but the walk goes on upwards and may still reach
      // an item of this form that encloses it.
      inside = item && item->form() == state_;
    }
  }
  state_->focusMoved(inside);
}

}  // namespace korvella::power_form
