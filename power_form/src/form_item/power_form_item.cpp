/*
 * Connects one named QML item to the form above it. The item attaches once it is complete and has
 * a parent: it registers under its name, then rebuilds, which copies its value and error out of
 * the form and emits rebuilt. Edits go the other way through didChange, and the form answers with
 * another rebuild.
 */
#include "power_form/src/form_item/power_form_item.h"

#include <QtQml/QQmlComponent>

#include "power_form/src/form/power_form.h"
#include "power_form/src/form/power_form_state.h"

namespace korvella::power_form {

PowerFormItemState::PowerFormItemState(QQuickItem* parent) : QQuickItem(parent) {}

PowerFormItemState::~PowerFormItemState() {
  if (form_) form_->removeFormItemState(name_, this);
}

void PowerFormItemState::setName(const QString& name) {
  if (name_ == name) return;
  // Must run before name_ changes, as the form finds its items by name.
  if (form_) form_->removeFormItemState(name_, this);
  name_ = name;
  emit nameChanged();
  if (form_) {
    form_->addFormItemState(this);
    rebuild();
  }
}

void PowerFormItemState::setDependencies(const QStringList& dependencies) {
  if (dependencies_ == dependencies) return;
  dependencies_ = dependencies;
  emit dependenciesChanged();
}

void PowerFormItemState::setValidator(const QJSValue& validator) {
  validator_ = validator;
  emit validatorChanged();
}

void PowerFormItemState::setErrorBuilder(QQmlComponent* builder) {
  if (errorBuilder_ == builder) return;
  errorBuilder_ = builder;
  emit errorBuilderChanged();
}

bool PowerFormItemState::showError() const { return form_ && !form_->hideErrors() && hasError_; }

void PowerFormItemState::didChange(const QVariant& value) {
  PowerFormState* form = form_ ? form_.data() : PowerForm::ofOrThrow(this);
  if (form) form->setFieldValue(name_, value);
}

void PowerFormItemState::rebuild() {
  if (form_) {
    value_ = form_->getFieldValue(name_);
    const QVariant error = form_->getError(name_);
    // Tested on the variant, so an error with an empty text still counts.
    hasError_ = error.isValid();
    error_ = error.toString();
  }
  ++builds_;
  emit rebuilt();
}

void PowerFormItemState::componentComplete() {
  QQuickItem::componentComplete();
  attach();
}

void PowerFormItemState::itemChange(ItemChange change, const ItemChangeData& data) {
  QQuickItem::itemChange(change, data);
  // Catches items completed before they had a parent. Once attached, an item keeps its form even
  // when moved.
  if (change == ItemParentHasChanged && isComponentComplete() && !form_) attach();
}

void PowerFormItemState::attach() {
  if (form_ || !parentItem()) return;
  attachTo(PowerForm::ofOrThrow(this));
}

void PowerFormItemState::attachTo(PowerFormState* form) {
  if (form_ || !form) return;
  form_ = form;
  form->addFormItemState(this);
  emit formChanged();
  rebuild();
}

}  // namespace korvella::power_form
