// A category row's add button, for those who manage channels. Made by the row's PaintedChannelRow only while shown,
// in the row's context, from which it reads `row` and `surface`.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Home.Components

// The icon font has no plus: the "+" is text, as on the app's other "+" buttons.
AppIconButton {
    objectName: "categoryAddButton"
    readonly property string label: plus.text
    iconSize: 16
    opacity: 0.6
    tapHandler: () => row.style.pane.runMenuAction(row.paneRow.channelId, 11)
    Text {
        id: plus
        anchors.centerIn: parent
        text: "+"
        font.family: row.style.fontFamily
        font.pixelSize: 18
        color: row.style.colors.icon03
    }
}
