// "Sharing" on one's own shared-screen tile: compact on the desktop, larger and fully rounded elsewhere.
import QtQuick
import Korvella.Design
import Korvella.L10n

Rectangle {
    id: badge
    property bool desktop: true
    readonly property real padH: desktop ? 6 : 10
    readonly property real padV: desktop ? 2 : 4
    implicitWidth: row.implicitWidth + 2 * padH
    implicitHeight: row.implicitHeight + 2 * padV
    radius: desktop ? 4 : height / 2
    color: Theme.tokens.colors.extendedColorsCommonColorsCommonGreen
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 4
        KvlIcon { codePoint: 0xF27C; size: badge.desktop ? 14 : 18; color: "white"; anchors.verticalCenter: parent.verticalCenter }
        Text {
            text: Tr.callSharingBadge
            color: "white"
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pixelSize: badge.desktop ? 12 : 14
            anchors.verticalCenter: parent.verticalCenter
        }
    }
}
