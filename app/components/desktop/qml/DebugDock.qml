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
    // The settings glyph of the design icon font.
    readonly property int settingsGlyph: 0xF2C7

    DebugDockSwitch { id: debugSwitch }
    property bool debugPageBuilt: RootNavigator.hasPlainPage("debug")
    Connections {
        target: RootNavigator
        function onPagesChanged() { root.debugPageBuilt = RootNavigator.hasPlainPage("debug") }
    }

    Loader {
        objectName: "debugDockLoader"
        active: debugSwitch.on && root.debugPageBuilt
        sourceComponent: FloatingDockPositioned {
            objectName: "debugDock"
            type: FloatingDockState.Global
            dockSize: Qt.size(48, 48)
            margin: Qt.rect(root.safeArea.x + 16, root.safeArea.y + 16, root.safeArea.width + 16,
                            root.safeArea.height + 16)
            content: Rectangle {
                color: "transparent"
                AppIconButton3 {
                    objectName: "debugButton"
                    anchors.centerIn: parent
                    size: ButtonStyle.ButtonSize.Mini
                    type: ButtonStyle.ButtonType.Adaptive
                    variant: ButtonStyle.IconButtonVariant.Tertiary
                    glyph: root.settingsGlyph
                    onClicked: RootNavigator.pushPlainPage("debug")
                }
            }
        }
    }
}
