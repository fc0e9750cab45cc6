// The real root shell (route table, sign-in redirect) for the QML tests; nobody is signed in.
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>

#include "tools/testing/screenshots.h"
#include "app/shell/src/root_shell.h"

// Static QML plugins are linked and registered through these imports; without them the test pages
// could not import the modules.
Q_IMPORT_QML_PLUGIN(Korvella_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_RouterPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_RoutesPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_PowerFormPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_SignInPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_WebPagePlugin)

namespace {

// Q_OBJECT in a source file needs the generated moc include at the end of this file.
class ShellTestControl : public QObject {
  Q_OBJECT
 public:
  Q_INVOKABLE QString screenshot(const QString& name) const {
    return korvella::testing::screenshotPath(name + QStringLiteral(".png"));
  }
  Q_INVOKABLE QString currentRoute() const { return korvella::shell::RootShell::currentRoute(); }
};

void setUpShellQml() {
  // The application object owns the shell, which keeps the registered singleton alive while the
  // tests' engines use it.
  auto* shell = new korvella::shell::RootShell(QCoreApplication::instance());
  qmlRegisterSingletonInstance("Korvella.ShellTest", 1, 0, "TestShell", shell);
  qmlRegisterSingletonInstance("Korvella.ShellTest", 1, 0, "ShellTestControl", new ShellTestControl());
}

}  // namespace

// Runs while the QCoreApplication is being constructed, so instance() already exists and both
// singletons are registered before a test's QML is loaded.
Q_COREAPP_STARTUP_FUNCTION(setUpShellQml)

#include "shell_qml_setup.moc"
