// The bottom bar of a generic sheet, kept clear of the bottom safe area.
import QtQuick
import Korvella.Components

SafeAreaAdaptation {
    id: bar
    objectName: "sheetBottomBar"
    property var options: ({})
    width: parent ? parent.width : implicitWidth
    Loader { width: bar.width; sourceComponent: (bar.options.sheetOptions || {}).bottomBar || null }
}
