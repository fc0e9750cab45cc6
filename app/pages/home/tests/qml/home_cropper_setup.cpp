// The files-send dialog's "Edit" opens the real crop dialog in the home shell tests.
#include <QtCore/QCoreApplication>
#include <QtQml/QQmlExtensionPlugin>

#include "app/utils/permissions/cropper/crop_dialog_seam.h"

Q_IMPORT_QML_PLUGIN(Korvella_ImageCropperPlugin)

namespace {
void installCropper() { korvella::app::permissions::installDesktopImageCropper(); }
}  // namespace

Q_COREAPP_STARTUP_FUNCTION(installCropper)
