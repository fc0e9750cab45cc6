// Imports the static Korvella.L10n plugin and registers a control that switches the language.
#include <QtCore/QCoreApplication>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>

#include "business_layer/src/l10n/app_localizations.h"

// A static plugin is not registered without this import, and the macro has to stand outside any
// namespace.
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)

namespace {

class L10nTestControl : public QObject {
  Q_OBJECT
 public:
  Q_INVOKABLE void setLanguage(const QString& name) {
    korvella::l10n::setLanguage(korvella::l10n::languageFromName(name));
  }
};

// Runs when the application object is constructed, so the language starts as English whatever the
// system prefers. The QML engine owns the control that the callback creates.
void setUpL10nQml() {
  korvella::l10n::setLanguage(korvella::l10n::Language::en);
  qmlRegisterSingletonType<L10nTestControl>("Korvella.L10nTest", 1, 0, "L10nTestControl",
                                            [](QQmlEngine*, QJSEngine*) -> QObject* { return new L10nTestControl; });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(setUpL10nQml)

#include "l10n_qml_setup.moc"
