// The list component tests: the static modules, a provider root and a place for screenshots.
#include <QtCore/QCoreApplication>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>

#include "provider/src/provider.h"
#include "tools/testing/screenshots.h"

// The plugins are linked statically, so they must be imported by name for the QML engine to find
// their modules.
Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)

namespace {

class ListsTest : public QObject {
  Q_OBJECT
 public:
  Q_INVOKABLE QString path(const QString& name) const { return korvella::testing::screenshotPath(name); }
};

void setUpListsQml() {
  // Created once and not deleted here, so the root outlives the engines that use it.
  static auto* container = new korvella::provider::Container;
  korvella::provider::Container::setRoot(container);
  qmlRegisterSingletonType<ListsTest>("Korvella.ListsTest", 1, 0, "ListsTest",
                                      [](QQmlEngine*, QJSEngine*) -> QObject* { return new ListsTest; });
}

}  // namespace

// Runs while the QCoreApplication is being constructed, before a test can load QML that needs the
// root or the ListsTest module.
Q_COREAPP_STARTUP_FUNCTION(setUpListsQml)

#include "lists_qml_setup.moc"
