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
    implicitHeight: parts.item ? parts.item.implicitHeight : 0
    color: colors.primary07

    // Made while shown only: most lists carry the banner hidden, and its button is no small item.
    Loader {
        id: parts
        anchors.fill: parent
        active: root.visible
        sourceComponent: Item {
            implicitHeight: Math.max(button.height, label.implicitHeight) + 20
            Row {
                anchors { left: parent.left; leftMargin: 24; verticalCenter: parent.verticalCenter }
                spacing: 8
                // The icon font has no group-call glyph; the call glyph stands in.
                KvlIcon { codePoint: 0xF118; size: 20; color: root.colors.primary02; anchors.verticalCenter: parent.verticalCenter }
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
                // 96 at the least; wider where the label needs it, so it is never cut.
                width: Math.max(96, implicitWidth)
                size: ButtonStyle.ButtonSize.Small
                label: Tr.callClickToJoin
                glyph: 0xF2AE
                iconAtEnd: true
                pressHandler: () => root.join()
            }
        }
    }
}
