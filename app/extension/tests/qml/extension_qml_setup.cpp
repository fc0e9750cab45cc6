// The extension's QML tests run against the application's route table.
#include <QtCore/QCoreApplication>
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
};

void setUpExtensionQml() {
  qmlRegisterSingletonInstance("Korvella.ExtensionTest", 1, 0, "ExtensionTest", new ExtensionTest());
  auto* router = new korvella::router::Router(korvella::routes::appRoutes(), QCoreApplication::instance());
  korvella::utils::setRootRouter(router);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(setUpExtensionQml)
Q_IMPORT_QML_PLUGIN(Korvella_ExtensionPlugin)

#include "extension_qml_setup.moc"
