// Over a group's list while a call runs that the user is not in: "Group call in progress" and "Click to join",
// which opens who is in the call.
import QtQuick
import Korvella.Design
import Korvella.L10n

Rectangle {
    id: root
    objectName: "groupCallBanner"
    signal join()
    readonly property var colors: Theme.tokens.colors
    implicitHeight: Math.max(button.height, label.implicitHeight) + 20
    color: colors.primary07

    Row {
        anchors { left: parent.left; leftMargin: 24; verticalCenter: parent.verticalCenter }
        spacing: 8
        KvlIcon { codePoint: 0xF121; size: 20; color: root.colors.primary02; anchors.verticalCenter: parent.verticalCenter }
        Text {
            id: label
            objectName: "groupCallText"
            anchors.verticalCenter: parent.verticalCenter
            text: Tr.msgListGroupCalling
            font.pixelSize: 14
            color: root.colors.text02
        }
    }
    AppFilledButton {
        id: button
        objectName: "groupCallJoin"
        anchors { right: parent.right; rightMargin: 24; verticalCenter: parent.verticalCenter }
        width: 96
        size: ButtonStyle.ButtonSize.Small
        label: Tr.callClickToJoin
        glyph: 0xF163
        iconAtEnd: true
        pressHandler: () => root.join()
    }
}
