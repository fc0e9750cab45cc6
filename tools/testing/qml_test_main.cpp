// main() for Qt Quick Test binaries; a package may register types in a setup
// object before the QML tests run.
#include <QtCore/QCoreApplication>
#include <QtCore/QUrl>
#include <QtQml/qqml.h>
#include <QtQuickTest/quicktest.h>

namespace {
void registerTestCase() {
  qmlRegisterType(QUrl::fromLocalFile(QStringLiteral(KORVELLA_TESTING_QML_DIR "/KorvellaTestCase.qml")),
                  "Korvella.Testing", 1, 0, "KorvellaTestCase");
}
}  // namespace

Q_COREAPP_STARTUP_FUNCTION(registerTestCase)

QUICK_TEST_MAIN(korvella)
