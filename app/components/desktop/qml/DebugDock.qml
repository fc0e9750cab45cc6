// A floating settings button over the whole application that opens the debug page; there only while the
// experimental switch "debugDock" is on and the build has a debug page. Put it above the application's content in a stack.
import QtQuick
import Korvella.Design
import Korvella.Components

Item {
    id: root
    anchors.fill: parent
    // The safe-area insets of the screen; none on the desktop.
    property rect safeArea: Qt.rect(0, 0, 0, 0)

    DebugDockSwitch { id: debugSwitch }
    property bool debugPageBuilt: RootNavigator.hasPlainPage("debug")
    Connections {
        target: RootNavigator
        function onPagesChanged() { root.debugPageBuilt = RootNavigator.hasPlainPage("debug") }
    }

    Loader {
        objectName: "debugDockLoader"
        active: debugSwitch.on && root.debugPageBuilt
        Component.onCompleted: setSource(Qt.resolvedUrl("DebugDockButton.qml"), { safeArea: root.safeArea })
        onLoaded: item.safeArea = Qt.binding(() => root.safeArea)
    }
}
