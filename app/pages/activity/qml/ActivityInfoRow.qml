// One line of the activity detail: an icon, optional avatars, the text (a link underlined in the accent colour),
// an optional bordered tag and, when it opens something, a chevron.
import QtQuick
import Korvella.Design
import Korvella.Components

Item {
    id: row

    property int glyph: 0
    property string text
    property bool link: false
    property string tag
    property var avatarIds: []
    property bool chevron: false
    property var tapHandler: null

    implicitHeight: 28

    HoverHandler { enabled: typeof row.tapHandler === "function"; cursorShape: Qt.PointingHandCursor }
    TapHandler { enabled: typeof row.tapHandler === "function"; onTapped: row.tapHandler() }

    Row {
        anchors { left: parent.left; right: trailing.left; verticalCenter: parent.verticalCenter }
        spacing: 8
        KvlIcon { anchors.verticalCenter: parent.verticalCenter; codePoint: row.glyph; size: 16; color: Theme.tokens.colors.text03 }
        AvatarStack {
            anchors.verticalCenter: parent.verticalCenter
            visible: row.avatarIds.length > 0
            userIds: row.avatarIds
            avatarSize: 20
        }
        Text {
            objectName: "infoText"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, row.width - x - trailing.width - 8)
            text: row.text
            color: row.link ? Theme.tokens.colors.primary03 : Theme.tokens.colors.text02
            font.pixelSize: 14
            font.underline: row.link
            elide: Text.ElideRight
        }
        Rectangle {
            visible: row.tag !== ""
            anchors.verticalCenter: parent.verticalCenter
            width: tagText.implicitWidth + 12
            height: 20
            radius: 4
            color: "transparent"
            border.width: 1
            border.color: Theme.tokens.colors.border05
            Text { id: tagText; anchors.centerIn: parent; text: row.tag; font.pixelSize: 11; color: Theme.tokens.colors.text03 }
        }
    }
    KvlIcon {
        id: trailing
        objectName: "infoChevron"
        visible: row.chevron
        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
        width: visible ? 12 : 0
        codePoint: 0xF1DC
        size: 12
        color: Theme.tokens.colors.text03
    }
}
