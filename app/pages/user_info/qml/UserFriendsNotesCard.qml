// The viewer's private notes about a friend; a tap edits them.
import QtQuick
import Korvella.Design
import Korvella.L10n

Item {
    id: root
    objectName: "userFriendsNotesCard"
    property string notes
    property int maxLines: 0          // 0: no limit
    property bool prefix: false
    property bool chevron: false
    property real spacing: 2
    signal tapped()
    implicitHeight: column.implicitHeight + 16
    Column {
        id: column
        x: 16
        y: 8
        width: parent.width - 32 - (root.chevron ? 20 : 0)
        spacing: root.spacing
        Text {
            text: Tr.profileFriendInfo
            font.family: Theme.controls.fontFamily
            font.pixelSize: 14
            font.weight: Font.DemiBold
            color: Theme.tokens.colors.text01
        }
        Text {
            objectName: "userFriendsNotesText"
            width: parent.width
            text: root.prefix ? Tr.userInfoFriendNotes + ": " + root.notes : root.notes
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: root.maxLines > 0 ? root.maxLines : 100000
            elide: Text.ElideRight
            font.family: Theme.controls.fontFamily
            font.pixelSize: 13
            color: Theme.tokens.colors.text02
        }
    }
    Text {
        visible: root.chevron
        anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
        text: "\u203A"
        font.pixelSize: 20
        color: Theme.tokens.colors.text03
    }
    TapHandler {
        cursorShape: Qt.PointingHandCursor
        onTapped: root.tapped()
    }
}
