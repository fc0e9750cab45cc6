/*
 * Connects the cropping ports to desktop dialogs: one shows the crop dialog for a picked file, the
 * other opens a file dialog when no picker has been set. It also routes the image fields of forms
 * through the pick-and-crop flow. Both dialogs are awaited as coroutines, and a cancelled or
 * unavailable dialog comes back as an empty optional, not as an exception.
 */
#include "crop_dialog_seam.h"

#include <QtCore/QFileInfo>
#include <QtCore/QMimeDatabase>
#include <QtCore/QPointer>
#include <QtCore/QUrl>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <qcoro/qcorosignal.h>

#include "app/components/design/src/form_resource.h"
#include "app/components/dialogs/src/dialog_host.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "extensions/src/logger.h"
#include "kvl_design/src/host/ui_host.h"

namespace korvella::app::permissions {

namespace {

// Carries the open dialog's answer from QML.
class OpenImageRelay : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  // Both dialog outcomes end here; an empty url means rejected. The path must be set before the
  // signal, because the waiting coroutine reads it once it resumes. A url that is not a local file
  // also gives an empty path and so counts as no choice.
  Q_INVOKABLE void finish(const QString& url) {
    path = url.isEmpty() ? QString() : QUrl(url).toLocalFile();
    emit finished();
  }
  QString path;
 signals:
  void finished();
};

// QtQuick.Dialogs' open dialog for one image, over the window of the top layer.
QCoro::Task<std::optional<PickedFile>> platformOpenImage() {
  design::UiHost* host = design::UiHost::instance();
  QQuickItem* layer = host->installed() ? host->layer() : nullptr;
  QQmlEngine* engine = layer ? qmlEngine(layer) : nullptr;
  if (!engine) co_return std::nullopt;
  QQmlComponent component(engine);
  component.setData(
      "import QtQuick\nimport QtQuick.Dialogs\n"
      "FileDialog { property var relay; fileMode: FileDialog.OpenFile\n"
      "  nameFilters: [\"Images (*.jpg *.jpeg *.png *.bmp *.gif *.webp)\"]\n"
      "  onAccepted: relay.finish(selectedFile.toString()); onRejected: relay.finish(\"\") }",
      QUrl(QStringLiteral("qrc:/korvella/cropper/OpenImageDialog.qml")));
  if (!component.isReady()) co_return std::nullopt;
  // The layer owns the relay, so the relay goes away with it.
  auto* relay = new OpenImageRelay(layer);
  QObject* dialog =
      component.createWithInitialProperties({{"relay", QVariant::fromValue<QObject*>(relay)},
                                             // Without its window the non-native dialog never shows.
                                             {"parentWindow", QVariant::fromValue<QObject*>(layer->window())}},
                                            qmlContext(layer));
  if (!dialog) {
    // No dialog will ever call finish, so the relay is removed at once and not left on the layer.
    delete relay;
    co_return std::nullopt;
  }
  // The dialog becomes the relay's child, so deleting the relay frees both.
  dialog->setParent(relay);
  QMetaObject::invokeMethod(dialog, "open");
  // The layer can be destroyed while the dialog is open and take the relay with it; the guard is
  // checked before the path is read.
  QPointer<OpenImageRelay> alive(relay);
  co_await qCoro(relay, &OpenImageRelay::finished);
  if (!alive) co_return std::nullopt;
  const QString path = relay->path;
  // Deletion is deferred because the coroutine can resume from inside the relay's own signal.
  relay->deleteLater();
  if (path.isEmpty()) co_return std::nullopt;
  co_return PickedFile{path, QFileInfo(path).fileName(), QMimeDatabase().mimeTypeForFile(path).name()};
}

}  // namespace

QVariantMap cropDialogSettings(const DesktopImageCropperConfig& config, const PickedFile& file) {
  const QVariantMap padding{{"left", 32}, {"top", 32}, {"right", 32}, {"bottom", 32}};
  QVariantMap child{{"sourcePath", file.path}};
  // Ratio and limits are passed only when configured; otherwise the keys are absent and the QML
  // component keeps its own values.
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
    // Only a byte array counts as a crop; a dismissed route or a null answer gives nothing.
    if (!result || result->typeId() != QMetaType::QByteArray) co_return std::nullopt;
    co_return result->toByteArray();
  };
  // A picker set earlier is kept, while the crop step above is replaced on each call.
  if (!croppingPorts().pickImage) croppingPorts().pickImage = platformOpenImage;
  // The image fields of forms and settings pick through the crop flow.
  components::ImagePickerExtension::setPicker([](double ratio, components::ImagePickerExtension::Answer answer) {
    // The inner lambda captures nothing and gets its values as parameters: those are copied into
    // the coroutine's frame, while captures would be gone with the temporary lambda at the first
    // suspension.
    [](double ratio, components::ImagePickerExtension::Answer answer) -> QCoro::Task<> {
      std::optional<PickedFile> file;
      try {
        QCoro::Task<std::optional<PickedFile>> picking = pickAndCropFile(CropAspectRatio{ratio, 1});
        file = co_await std::move(picking);
      } catch (const std::exception& e) {
        log::warning(std::string("picking an image to crop failed: ") + e.what());
      }
      // Reached after a caught exception too, so the field gets its answer, if an empty one.
      answer(file ? std::optional<QString>(file->path) : std::nullopt);
    }(ratio, std::move(answer));
  });
}

}  // namespace korvella::app::permissions

#include "crop_dialog_seam.moc"
