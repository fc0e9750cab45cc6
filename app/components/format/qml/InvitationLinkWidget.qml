// The invitation link of a code in a bordered box; only the "Copy" control copies it.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

Rectangle {
    id: box
    property string code: ""
    readonly property string link: FormatHelpers.invitationLink(code)

    implicitWidth: 360
    implicitHeight: 48
    radius: 8
    clip: true
    color: Theme.tokens.colors.fill03
    border.width: 1
    border.color: Theme.tokens.colors.border01

    Text {
        objectName: "invitationLinkText"
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.right: copy.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        text: box.link
        elide: Text.ElideRight
        maximumLineCount: 1
        font.pixelSize: 14
        color: Theme.tokens.colors.text02
    }
    Item {
        id: copy
        objectName: "invitationCopy"
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        width: copyRow.implicitWidth
        height: copyRow.implicitHeight
        Row {
            id: copyRow
            spacing: 4
            KvlIcon { anchors.verticalCenter: parent.verticalCenter; codePoint: 0xF260; size: 16; color: Theme.tokens.colors.primary03 }
            Text {
                text: Tr.copy
                font.pixelSize: 14
                font.weight: Font.Medium
                color: Theme.tokens.colors.primary03
            }
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: FormatHelpers.copyLink(box.link)
        }
    }
}
