// "Select question type": two tiles, multiple choice chosen at first; "Confirm" closes with the chosen type
// (0 single choice, 1 multiple choice).
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

Item {
    id: dialog
    objectName: "questionTypeDialog"
    property int chosen: 1
    implicitWidth: 380
    implicitHeight: tiles.height + buttons.height + 32

    Row {
        id: tiles
        anchors.horizontalCenter: parent.horizontalCenter
        y: 8
        spacing: 24
        Repeater {
            model: [{ type: 1, label: Tr.crMultipleChoiceLong, picture: "Multiple_Choice" },
                    { type: 0, label: Tr.crSingleChoiceLong, picture: "Single_Choice" }]
            delegate: Rectangle {
                required property var modelData
                objectName: "questionTypeTile_" + modelData.type
                width: 154
                height: 108
                radius: 8
                color: "transparent"
                border.width: dialog.chosen === modelData.type ? 2 : 1
                border.color: dialog.chosen === modelData.type ? Theme.controls.schemePrimary : Theme.tokens.colors.line01
                Column {
                    anchors.centerIn: parent
                    spacing: 8
                    KvlIcon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        codePoint: modelData.type === 1 ? 0xF21F : 0xF199
                        size: 48
                        color: Theme.controls.schemePrimary
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: modelData.label
                        font { family: Theme.controls.fontFamily; pixelSize: 14 }
                        color: Theme.tokens.colors.text01
                    }
                }
                MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: dialog.chosen = modelData.type }
            }
        }
    }
    Row {
        id: buttons
        anchors { right: parent.right; bottom: parent.bottom }
        spacing: 12
        AppOutlinedButton { objectName: "questionTypeCancel"; label: Tr.crCancel; pressHandler: function() { DialogHost.popRoute(dialog) } }
        AppFilledButton {
            objectName: "questionTypeConfirm"
            label: Tr.crConfirm
            pressHandler: function() { DialogHost.popRoute(dialog, dialog.chosen) }
        }
    }
}
