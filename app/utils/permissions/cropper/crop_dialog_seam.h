// Fills the picking flow's crop step with the desktop crop dialog.
#pragma once

#include <QtCore/QVariantMap>

#include "app/utils/permissions/image_cropping.h"

namespace korvella::app::permissions {

// The dialog route's settings for a file and a configuration: 600 wide, at most 602 high, 32 of padding,
// titled "Cropper", not closed by a click outside it.
QVariantMap cropDialogSettings(const DesktopImageCropperConfig& config, const PickedFile& file);
void installDesktopImageCropper();

}  // namespace korvella::app::permissions
