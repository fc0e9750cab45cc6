// The card over a reaction chip: who added it; a click opens the reaction viewer on its emoji.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Im

Rectangle {
    id: root
    objectName: "reactionUsersPopover"
    required property imMessage message
    required property var reaction
    signal clicked()
    implicitWidth: row.implicitWidth + 16
    implicitHeight: row.implicitHeight + 12
    color: Theme.tokens.colors.fill04
    border.width: 1
    border.color: Theme.tokens.colors.line06
    radius: 6
    Row {
        id: row
        x: 8
        y: 6
        spacing: 6
        Image {
            width: 40
            height: 40
            sourceSize: Qt.size(80, 80)
            source: ImRows.emojiUrl(root.reaction.name)
        }
        Text {
            objectName: "reactionUsersText"
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.StyledText
            text: {
                const plain = Tr.reactionAddedBy(root.reaction.name, root.reaction.count)
                const n = String(root.reaction.count)
                const at = plain.lastIndexOf(n)
                return at < 0 ? plain : plain.slice(0, at) + "<font color=\"" + Theme.tokens.colors.bluePrimary + "\">"
                                        + n + "</font>" + plain.slice(at + n.length)
            }
            font.family: Theme.controls.fontFamily
            font.pixelSize: 12
            lineHeight: 1.33
            color: Theme.tokens.colors.text02
        }
    }
    HoverHandler { cursorShape: Qt.PointingHandCursor }
    TapHandler { onTapped: root.clicked() }
}
