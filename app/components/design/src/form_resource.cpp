/*
 * Holds the one picker shared by the whole process and passes its answer to C++ or QML callers.
 */
#include "app/components/design/src/form_resource.h"

#include <QtCore/QPointer>

namespace korvella::components {

QVariant FormResource::of(const QVariant& value) {
  // The type must match exactly: a plain string holding a path gives an invalid QVariant.
  if (value.metaType() == QMetaType::fromType<FormResourceValue>()) return value;
  return {};
}

namespace {
ImagePickerExtension::Picker& installed() {
  // Built on first use, so setPicker() works even during static initialisation.
  static ImagePickerExtension::Picker picker;
  return picker;
}
}  // namespace

void ImagePickerExtension::setPicker(Picker picker) { installed() = std::move(picker); }

void ImagePickerExtension::pickAndCropFile(double ratio, Answer answer) {
  if (!installed()) {
    answer(std::nullopt);
    return;
  }
  installed()(ratio, std::move(answer));
}

void ImagePickerExtension::pickAndCropFile(double ratio, const QJSValue& answer) {
  // A picker may answer after this object is destroyed; the guarded pointer then drops the answer.
  QPointer<ImagePickerExtension> self(this);
  pickAndCropFile(ratio, [self, answer](std::optional<QString> file) {
    if (!self || !answer.isCallable()) return;
    answer.call({file ? QJSValue(*file) : QJSValue(QJSValue::NullValue)});
  });
}

}  // namespace korvella::components
