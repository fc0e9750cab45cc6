// The comment composer's QML tests: the composer alone on a host page that
// records what it hands back, with hooks for the screenshot folder and an
// input method's composition.
#include <QtCore/QCoreApplication>
#include <QtGui/QInputMethodEvent>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>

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
  // An input method's composition in the field: a non-empty pre-edit starts or changes it, an empty commit
  // text with no pre-edit ends it.
  Q_INVOKABLE void compose(QQuickItem* field, const QString& preedit, const QString& commit) {
    QInputMethodEvent event(preedit, {});
    if (!commit.isEmpty() || preedit.isEmpty()) event.setCommitString(commit);
    QCoreApplication::sendEvent(field, &event);
  }
};

void setUp() {
  qmlRegisterSingletonType<InputMenuTestHooks>(
      "Korvella.InputMenuTest", 1, 0, "InputMenuTest",
      [](QQmlEngine*, QJSEngine*) -> QObject* { return new InputMenuTestHooks; });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(setUp)

#include "input_menu_qml_setup.moc"
