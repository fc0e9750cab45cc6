// Imports the static design module and gives the QML tests a place for their screenshots.
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)

namespace {

class TestScreens : public QObject {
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

void setUpDesignQml() {
  qmlRegisterSingletonType<TestScreens>("Korvella.DesignTest", 1, 0, "TestScreens",
                                        [](QQmlEngine*, QJSEngine*) -> QObject* { return new TestScreens; });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(setUpDesignQml)

#include "qml_setup.moc"
