// The title over the favourite channels. Made by the row's PaintedChannelRow only while shown, in the row's context,
// from which it reads `row` and `surface`.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Home.Components

Row {
    objectName: "favoritesTitle"
    leftPadding: 16
    spacing: 8
    KvlIcon { anchors.verticalCenter: parent.verticalCenter; codePoint: 0xF21F; size: 16; opacity: 0.6
              color: row.style.colors.schemesOnSurface }
    Text {
        anchors.verticalCenter: parent.verticalCenter
        text: Tr.channelPaneFavorite
        font.family: row.style.fontFamily
        font.pixelSize: 12
        color: row.style.colors.schemesOnSurface
        opacity: 0.6
    }
}
