// The desktop chrome's QML tests: the static modules, a root provider container whose experimental
// switches the tests turn, a connectivity source they set, and a place for screenshots.
#include "tools/testing/screenshots.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>

#include "app/components/desktop/src/desktop_chrome.h"
#include "business_layer/src/providers/user/persisted_state.h"
#include "provider/src/provider.h"

Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)

namespace {

class DesktopTest : public QObject {
  Q_OBJECT
 public:
  Q_INVOKABLE QString path(const QString& name) const { return korvella::testing::screenshotPath(name); }
  Q_INVOKABLE void setDebugDock(bool on) const {
    korvella::provider::globalRef()
        .notifier(korvella::bl::experimentalFeaturesProvider)
        .toggle(korvella::bl::ExperimentalFeature::debugDock, on);
  }
};

void setUpDesktopQml() {
  static korvella::provider::Container root;
  korvella::provider::Container::setRoot(&root);
  qmlRegisterSingletonInstance("Korvella.DesktopTest", 1, 0, "DesktopTest", new DesktopTest());
  // Any built page stands in for the debug page here.
  korvella::app::desktop::RootNavigator::registerPlainPage(
      QStringLiteral("debug"), QUrl(QStringLiteral("qrc:/qt-project.org/imports/Korvella/Components/WindowPageHeader.qml")));
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(setUpDesktopQml)

#include "desktop_qml_setup.moc"
