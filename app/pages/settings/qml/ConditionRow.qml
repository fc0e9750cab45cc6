// One condition of the deletion: its mark, title, subtitle and an optional action.
import QtQuick
import Korvella.Design

Row {
    id: row
    property bool met: false
    property bool warning: false
    property string title
    property string subtitle
    property string actionText
    signal actionTriggered()
    spacing: 12

    Rectangle {
        objectName: row.warning ? "warningMark" : row.met ? "metMark" : "unmetMark"
        width: 20; height: 20; radius: 10
        color: row.warning ? Theme.tokens.colors.yellowPrimary
                           : row.met ? Theme.tokens.colors.primary02 : Theme.tokens.colors.redPrimary
        Text {
            anchors.centerIn: parent
            text: row.warning ? "!" : row.met ? "✓" : "✕"
            color: "white"
            font.pixelSize: 12
            font.bold: true
        }
    }
    Column {
        width: row.width - 32
        spacing: 4
        Text {
            width: parent.width
            wrapMode: Text.Wrap
            text: row.title
            font.family: Theme.controls.fontFamily
            font.pixelSize: 15
            font.weight: Font.DemiBold
            color: Theme.tokens.colors.text01
        }
        Text {
            width: parent.width
            visible: row.subtitle.length > 0
            wrapMode: Text.Wrap
            text: row.subtitle
            font.family: Theme.controls.fontFamily
            font.pixelSize: 12
            color: Theme.tokens.colors.text03
        }
        AppTextButton {
            objectName: "conditionAction"
            visible: row.actionText.length > 0
            label: row.actionText
            pressHandler: () => row.actionTriggered()
        }
    }
}
