// The bot pages' bottom bar: "Cancel" beside the filled action, 16 apart, under a divider.
import QtQuick
import Korvella.Design
import Korvella.L10n

Rectangle {
    id: bar
    property alias action: action
    signal cancelled()
    height: 72
    color: Theme.tokens.colors.background03
    Rectangle { width: parent.width; height: 1; color: Theme.tokens.colors.line02 }
    Row {
        anchors { left: parent.left; right: parent.right; margins: 16; verticalCenter: parent.verticalCenter }
        spacing: 16
        AppOutlinedButton {
            objectName: "robotCancel"
            width: (parent.width - 16) / 2
            height: 40
            label: Tr.wpiCancel
            pressHandler: () => bar.cancelled()
        }
        AppFilledButton {
            id: action
            objectName: "robotAction"
            width: (parent.width - 16) / 2
            height: 40
        }
    }
}
