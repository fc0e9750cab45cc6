#include "quill_editor/runtime/runtime_assets.h"

#include <QtCore/QDir>

// Outside any namespace: the macro declares the resource's initialiser by its global name.
static void initQuillRuntimeResources() { Q_INIT_RESOURCE(quill_richtext_runtime); }

namespace korvella::quill {

void ensureRuntimeAssets() {
  static const bool done = (initQuillRuntimeResources(), true);
  (void)done;
}

}  // namespace korvella::quill
