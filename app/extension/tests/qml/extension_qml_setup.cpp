// The extension's QML tests run against the application's route table.
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>

#include "app/routes/generated/app_routes.h"
#include "app/utils/sign_in_ports.h"
#include "router/src/router.h"
#include "tools/testing/screenshots.h"

namespace {

class ExtensionTest : public QObject {
  Q_OBJECT
 public:
  Q_INVOKABLE QString screenshot(const QString& name) const {
    return korvella::testing::screenshotPath(name + QStringLiteral(".png"));
  }
  // A picture in one colour with a darker left half, written to the temporary folder.
  Q_INVOKABLE QString writePicture(const QString& name) const {
    QImage image(160, 120, QImage::Format_RGB32);
    image.fill(QColor(0x2E, 0x7D, 0x5B));
    QPainter p(&image);
    p.fillRect(QRect(0, 0, 80, 120), QColor(0x1B, 0x4D, 0x38));
    // The painter is still in scope when the image is saved, so painting has to be ended by hand
    // first.
    p.end();
    const QString path = QDir::temp().filePath(name + QStringLiteral(".png"));
    // An empty text tells the QML test that the picture could not be written.
    return image.save(path) ? path : QString();
  }
};

// The router must be set before a test calls UiUtils.matchTextChannel, which answers nothing
// without one. It belongs to the application object, while the singleton has no parent and stays
// for the whole run.
void setUpExtensionQml() {
  qmlRegisterSingletonInstance("Korvella.ExtensionTest", 1, 0, "ExtensionTest", new ExtensionTest());
  auto* router = new korvella::router::Router(korvella::routes::appRoutes(), QCoreApplication::instance());
  korvella::utils::setRootRouter(router);
}

}  // namespace

// Qt runs this while the application object is being constructed, so QCoreApplication::instance()
// is already there to be the router's parent.
Q_COREAPP_STARTUP_FUNCTION(setUpExtensionQml)
Q_IMPORT_QML_PLUGIN(Korvella_ExtensionPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)

#include "extension_qml_setup.moc"
