// "… pinned this message" under a pinned message.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Im

Row {
    id: root
    required property imMessage message
    objectName: "pinRow"
    readonly property string pinner: ImRows.namesVersion >= 0 ? ImRows.userName(message.pinId) : ""
    leftPadding: 72
    height: 24
    spacing: 4
    KvlIcon { objectName: "pinGlyph"; codePoint: 0xF22F; size: 16; color: Theme.tokens.colors.primary02; anchors.verticalCenter: parent.verticalCenter }
    Text {
        visible: root.pinner !== ""
        anchors.verticalCenter: parent.verticalCenter
        text: Tr.pinnedThisMessage.replace("#username#", root.pinner)
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font.family: Theme.controls.fontFamily
        font.pixelSize: 12
        color: Theme.tokens.colors.primary02
    }
}
