// The comment composer's QML tests: the composer alone on a host page that
// records what it hands back, with a hook for the screenshot folder.
#include <QtCore/QCoreApplication>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>

#include "tools/testing/screenshots.h"

Q_IMPORT_QML_PLUGIN(Korvella_InputMenuPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_Im_InputPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_PowerFormPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)

namespace {

class InputMenuTestHooks : public QObject {
  Q_OBJECT
 public:
  Q_INVOKABLE QString path(const QString& name) const { return korvella::testing::screenshotPath(name); }
};

void setUp() {
  qmlRegisterSingletonType<InputMenuTestHooks>(
      "Korvella.InputMenuTest", 1, 0, "InputMenuTest",
      [](QQmlEngine*, QJSEngine*) -> QObject* { return new InputMenuTestHooks; });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(setUp)

#include "input_menu_qml_setup.moc"
