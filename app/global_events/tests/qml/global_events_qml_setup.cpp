// The maintenance dialog's test: the static modules and a place for screenshots.
#include <QtCore/QCoreApplication>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>

#include "data_access_layer/src/http/preferences.h"
#include "tools/testing/screenshots.h"

Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_GlobalEventsPlugin)

namespace {

class GlobalEventsTest : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  Q_INVOKABLE QString path(const QString& name) const { return korvella::testing::screenshotPath(name); }
};

void setUpGlobalEventsQml() {
  korvella::dal::Preferences::loadFrom({});
  qmlRegisterSingletonType<GlobalEventsTest>("Korvella.GlobalEventsTest", 1, 0, "GlobalEventsTest",
                                             [](QQmlEngine*, QJSEngine*) -> QObject* { return new GlobalEventsTest; });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(setUpGlobalEventsQml)

#include "global_events_qml_setup.moc"
