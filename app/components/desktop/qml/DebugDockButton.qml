// The debug dock's floating button, which opens the debug page. In a file of its own so that a start without the
// dock does not load the floating dock's types.
import QtQuick
import Korvella.Design
import Korvella.Components

FloatingDockPositioned {
    id: dock
    objectName: "debugDock"
    // The safe-area insets of the screen; none on the desktop.
    property rect safeArea: Qt.rect(0, 0, 0, 0)
    // The settings glyph of the design icon font.
    readonly property int settingsGlyph: 0xF2C7
    type: FloatingDockState.Global
    dockSize: Qt.size(48, 48)
    margin: Qt.rect(safeArea.x + 16, safeArea.y + 16, safeArea.width + 16, safeArea.height + 16)
    content: Rectangle {
        color: "transparent"
        AppIconButton3 {
            objectName: "debugButton"
            anchors.centerIn: parent
            size: ButtonStyle.ButtonSize.Mini
            type: ButtonStyle.ButtonType.Adaptive
            variant: ButtonStyle.IconButtonVariant.Tertiary
            glyph: dock.settingsGlyph
            onClicked: RootNavigator.pushPlainPage("debug")
        }
    }
}
