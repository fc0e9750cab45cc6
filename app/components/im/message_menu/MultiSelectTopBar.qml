// The bar over a conversation in multi-select mode: close, and how many messages are selected.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Im

Rectangle {
    id: root
    objectName: "multiSelectTopBar"
    required property MultiSelection selection
    implicitHeight: 44
    color: Theme.tokens.colors.fill04
    Row {
        anchors.verticalCenter: parent.verticalCenter
        KvlIcon {
            objectName: "multiSelectClose"
            codePoint: 0xF1F2
            size: 20
            color: Theme.tokens.colors.icon01
            anchors.verticalCenter: parent.verticalCenter
            leftPadding: 16; rightPadding: 14; topPadding: 4; bottomPadding: 4
            TapHandler { onTapped: root.selection.setActive(false) }
            HoverHandler { cursorShape: Qt.PointingHandCursor }
        }
        Text {
            objectName: "multiSelectCount"
            anchors.verticalCenter: parent.verticalCenter
            text: root.selection.count + Tr.multiSelectedCount
            font.family: Theme.controls.fontFamily
            font.pixelSize: 16
            font.weight: Font.DemiBold
            color: Theme.tokens.colors.text02
        }
    }
}
