/*
 * Registers the item with its form once QML has completed it, and copies the form's value for its
 * name at each rebuild, so readers get the last copy and not the live value.
 */
#include "power_form/src/form_retriever/form_value_retriever.h"

#include "power_form/src/form/power_form.h"
#include "power_form/src/form/power_form_state.h"

namespace korvella::power_form {

FormValueRetriever::~FormValueRetriever() {
  if (form_) form_->removeValueRetriever(registeredName_, this);
}

void FormValueRetriever::setName(const QString& name) {
  if (name_ == name) return;
  name_ = name;
  emit nameChanged();
  if (form_) {
    // The form still lists this item under the old name, while name_ already holds the new one, so
    // removal goes by registeredName_.
    form_->removeValueRetriever(registeredName_, this);
    registeredName_ = name_;
    form_->addValueRetriever(this);
    rebuild();
  }
}

void FormValueRetriever::rebuild() {
  if (form_) value_ = form_->getFieldValue(name_);
  emit rebuilt();
}

void FormValueRetriever::componentComplete() {
  QQuickItem::componentComplete();
  form_ = PowerForm::ofOrThrow(this);
  if (!form_) return;
  registeredName_ = name_;
  form_->addValueRetriever(this);
  rebuild();
}

}  // namespace korvella::power_form
