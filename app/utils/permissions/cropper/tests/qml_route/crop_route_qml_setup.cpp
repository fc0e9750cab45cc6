// The picking flow end to end: an image field's pick opens the crop dialog as a route of the real root
// router; a prepared file stands in for the open-file dialog.
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QImageReader>
#include <QtGui/QPainter>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>

#include <memory>

#include "app/components/design/src/form_resource.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/permissions/cropper/crop_dialog_seam.h"
#include "app/utils/permissions/image_cropping.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "provider/src/provider.h"
#include "router/src/router.h"
#include "router/src/router_host.h"
#include "tools/testing/screenshots.h"

// Runs the root router, the built screens and the installed cropper under a QML test, with the
// file picker as the scripted part. The startup hook sets the language and the root provider
// container, then registers the singleton; creating that singleton builds the router, goes to the
// friend page and fills the cropping ports. A test starts a pick, follows the dialog through the
// route depth and top page key, and reads the answer from a stored string. Prepared pictures and
// crops share one temporary folder.
Q_IMPORT_QML_PLUGIN(Korvella_ImageCropperPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_RouterPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
#include "kvl_design/src/host/ui_host.h"

Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_PowerFormPlugin)

namespace {

using namespace korvella;

class CropRouteTest : public QObject {
  Q_OBJECT
  Q_PROPERTY(QObject* routerHost READ routerHost CONSTANT)
 public:
  CropRouteTest() {
    router_ = std::make_unique<router::Router>(routes::appRoutes());
    host_ = std::make_unique<router::RouterHost>(*router_);
    for (auto it = routes::builtScreens().cbegin(); it != routes::builtScreens().cend(); ++it)
      host_->registerScreen(it.key(), it.value());
    utils::setRootRouter(router_.get());
    router_->go(QStringLiteral("/friend"));
    // With this port set, croppedFilesFolder returns it directly and skips the per-user folder, so
    // crops land next to the prepared pictures.
    app::permissions::croppingPorts().temporaryFolder = dir_.path();
    // The scripted picker is assigned after this call, so it stays in place whatever the installer
    // does with the port.
    app::permissions::installDesktopImageCropper();
    // The open-file dialog answers with a prepared 1200 by 600 photo.
    app::permissions::croppingPorts().pickImage = [this]() -> QCoro::Task<std::optional<app::permissions::PickedFile>> {
      QImage image(1200, 600, QImage::Format_RGB32);
      image.fill(QColor(90, 160, 230));
      // The painter is a temporary that ends with this statement, which leaves the image free to
      // be saved. The field covers rows 400 to 599.
      QPainter(&image).fillRect(0, 400, 1200, 200, QColor(70, 150, 60));
      const QString path = dir_.filePath("banner.jpg");
      image.save(path, "JPEG");
      co_return app::permissions::PickedFile{path, "banner.jpg", QStringLiteral("image/jpeg")};
    };
  }
  QObject* routerHost() { return host_.get(); }
  Q_INVOKABLE int depth() const { return int(router_->configuration().size()); }
  Q_INVOKABLE QString topPageKey() const {
    // An empty configuration has no last entry to ask, so it answers with an empty string.
    return router_->configuration().empty() ? QString() : router_->configuration().back().pageKey;
  }
  Q_INVOKABLE QString path(const QString& name) const { return testing::screenshotPath(name); }

  // What an image field does; the answer lands in `picked` ("none" when nothing came back).
  Q_INVOKABLE void pickSquare() {
    // Clearing first gives three distinct states: empty while the pick is still running, "none"
    // when it ended without a file, otherwise the path of the result.
    picked_.clear();
    components::ImagePickerExtension::pickAndCropFile(1.0, [this](std::optional<QString> file) {
      picked_ = file ? *file : QStringLiteral("none");
    });
  }
  Q_INVOKABLE QString picked() const { return picked_; }
  // The system open dialog instead of the prepared photo; `photo` is a picture it can be answered with.
  Q_INVOKABLE QString useSystemPicker() {
    // The scripted picker has to be dropped before the installer runs again, or the prepared photo
    // could go on answering.
    app::permissions::croppingPorts().pickImage = nullptr;
    app::permissions::installDesktopImageCropper();
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(QColor(200, 120, 60));
    const QString path = dir_.filePath("system.png");
    image.save(path);
    return path;
  }
  Q_INVOKABLE QObject* openFileDialog() const {
    auto* host = design::UiHost::instance();
    // The layer is only searched once the host is installed; before that there is no dialog to
    // find.
    if (!host->installed()) return nullptr;
    // The search covers all descendants and goes by properties, not by type: the first object
    // having both "fileMode" and "relay" is taken as the dialog. Renaming either property makes
    // this return null.
    for (QObject* o : host->layer()->findChildren<QObject*>())
      if (o->metaObject()->indexOfProperty("fileMode") >= 0 && o->metaObject()->indexOfProperty("relay") >= 0)
        return o;
    return nullptr;
  }
  // Asks the reader for the size, with no need to keep a decoded image; a file it cannot read
  // gives an invalid size.
  Q_INVOKABLE QSize imageSize(const QString& file) const { return QImageReader(file).size(); }

 private:
  QTemporaryDir dir_;
  // Declared before the host, which is built on a reference to it, so that the host is destroyed
  // first.
  std::unique_ptr<router::Router> router_;
  std::unique_ptr<router::RouterHost> host_;
  QString picked_;
};

void setUp() {
  l10n::setLanguage(l10n::Language::en);
  // Static because setRoot is given a pointer: the container has to outlive this function.
  static provider::Container root;
  provider::Container::setRoot(&root);
  qmlRegisterSingletonType<CropRouteTest>("Korvella.CropRouteTest", 1, 0, "CropRouteTest",
                                          [](QQmlEngine*, QJSEngine*) -> QObject* {
                                            // One instance serves every engine in the process. C++
                                            // ownership keeps an engine from deleting it on
                                            // shutdown, which would leave the static pointer
                                            // dangling for the next one.
                                            static CropRouteTest* instance = new CropRouteTest;
                                            QQmlEngine::setObjectOwnership(instance, QQmlEngine::CppOwnership);
                                            return instance;
                                          });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(setUp)

#include "crop_route_qml_setup.moc"
