#include "crop_dialog_seam.h"

#include <QtCore/QUrl>

#include "app/components/dialogs/src/dialog_host.h"
#include "business_layer/src/l10n/app_localizations.h"

namespace korvella::app::permissions {

QVariantMap cropDialogSettings(const DesktopImageCropperConfig& config, const PickedFile& file) {
  const QVariantMap padding{{"left", 32}, {"top", 32}, {"right", 32}, {"bottom", 32}};
  QVariantMap child{{"sourcePath", file.path}};
  if (config.aspectRatio) {
    child["ratioX"] = config.aspectRatio->width;
    child["ratioY"] = config.aspectRatio->height;
  }
  if (config.maxWidth) child["maxWidth"] = *config.maxWidth;
  if (config.maxHeight) child["maxHeight"] = *config.maxHeight;
  return {{"title", QVariantMap{{"title", l10n::tr().cropperTitle()}}},
          {"width", 600},
          {"maxHeight", 602},
          {"padding", padding},
          {"crossAxisAlignment", int(Qt::AlignHCenter)},
          {"childSource", QUrl(QStringLiteral("qrc:/qt-project.org/imports/Korvella/ImageCropper/DesktopImageCropDialog.qml"))},
          {"childProperties", child}};
}

void installDesktopImageCropper() {
  croppingPorts().cropImage = [](DesktopImageCropperConfig config,
                                 PickedFile file) -> QCoro::Task<std::optional<QByteArray>> {
    components::DialogRouteOptions options;
    options.dialog = cropDialogSettings(config, file);
    options.barrierDismissible = false;
    QCoro::Task<std::optional<QVariant>> showing = components::showDialogRoute(std::move(options));
    const std::optional<QVariant> result = co_await std::move(showing);
    if (!result || result->typeId() != QMetaType::QByteArray) co_return std::nullopt;
    co_return result->toByteArray();
  };
}

}  // namespace korvella::app::permissions
