// "Edit invite link" with an edit glyph; only the label runs onTap.
import QtQuick
import Korvella.Design
import Korvella.L10n

Row {
    id: row
    property var onTap: null
    spacing: 2
    Text {
        objectName: "editInviteLabel"
        text: Tr.editInviteLink
        font.pixelSize: 12
        font.weight: Font.Medium
        color: Theme.tokens.colors.primary03
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: if (typeof row.onTap === "function") row.onTap()
        }
    }
    KvlIcon {
        objectName: "editInviteGlyph"
        anchors.verticalCenter: parent.verticalCenter
        codePoint: 0xF232
        size: 12
        color: Theme.tokens.colors.primary03
    }
}
