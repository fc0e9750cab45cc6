// The screens of this folder and of the profile folder, on top of the home screen tests' signed-in setup.
#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(Korvella_Home_SearchPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_Home_ProfilePlugin)
