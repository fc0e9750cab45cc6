// The form package's QML tests import its static module.
#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(Korvella_PowerFormPlugin)
