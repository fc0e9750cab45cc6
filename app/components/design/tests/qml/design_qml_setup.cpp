// The form and row tests: the static modules, a provider root, the error line the application installs at
// start-up, and a place for screenshots.
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>

#include "provider/src/provider.h"

Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_PowerFormPlugin)

namespace {

class FormsTest : public QObject {
  Q_OBJECT
 public:
  // A file in the folder that the test command names in KORVELLA_SCREENSHOTS, or in the temporary folder.
  Q_INVOKABLE QString path(const QString& name) const {
    QString dir = qEnvironmentVariable("KORVELLA_SCREENSHOTS");
    if (dir.isEmpty()) dir = QDir::tempPath() + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    return QDir(dir).filePath(name);
  }
};

void setUpFormsQml() {
  static auto* container = new korvella::provider::Container;
  korvella::provider::Container::setRoot(container);
  qmlRegisterSingletonType<FormsTest>("Korvella.FormsTest", 1, 0, "FormsTest",
                                      [](QQmlEngine*, QJSEngine*) -> QObject* { return new FormsTest; });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(setUpFormsQml)

#include "design_qml_setup.moc"
