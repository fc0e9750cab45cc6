// main() for Qt Quick Test binaries; a package may register types in a setup
// object before the QML tests run.
#include <QtQuickTest/quicktest.h>

QUICK_TEST_MAIN(korvella)
