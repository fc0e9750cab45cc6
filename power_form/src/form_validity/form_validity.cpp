/*
 * Finds the form on completion and reads validity from it at each call, while FormChange also
 * keeps the last dataChanged flag. Changes of either are announced as validChanged.
 */
#include "power_form/src/form_validity/form_validity.h"

#include "power_form/src/form/power_form.h"
#include "power_form/src/form/power_form_state.h"

namespace korvella::power_form {

bool FormValidity::valid() const { return form_ && form_->validity(); }

void FormValidity::componentComplete() {
  QQuickItem::componentComplete();
  form_ = PowerForm::ofOrThrow(this);
  if (!form_) return;
  connect(form_, &PowerFormState::validityChanged, this, &FormValidity::validChanged);
  // Must follow the assignment of form_, which FormChange's override connects to.
  attached();
  emit validChanged();
}

bool FormChange::valid() const { return changed_ && FormValidity::valid(); }

void FormChange::attached() {
  connect(form_, &PowerFormState::dataChanged, this, [this](bool changed) {
    changed_ = changed;
    emit validChanged();
  });
}

}  // namespace korvella::power_form
