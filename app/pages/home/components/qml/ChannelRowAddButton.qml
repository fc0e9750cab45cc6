// A category row's add button, for those who manage channels. Made by the row's PaintedChannelRow only while shown,
// which gives it the row and the list's style.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Home.Components

// The icon font has no plus: the "+" is text, as on the app's other "+" buttons. Drawn as the app's icon button
// draws (a filled circle under the text, faded as a whole, no pressed look) from three items instead of its
// ten: every category in view makes one.
Item {
    id: button
    required property ChannelRowStyle style
    required property paneRow paneRow
    objectName: "categoryAddButton"
    readonly property string label: plus.text
    width: 16
    height: 16
    opacity: 0.6
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: button.style.pane.runMenuAction(button.paneRow.channelId, 11)
    }
    Rectangle {
        width: 16
        height: 16
        radius: 8
        color: button.style.colors.fill01
    }
    Text {
        id: plus
        anchors.centerIn: parent
        text: "+"
        font.family: button.style.fontFamily
        font.pixelSize: 18
        color: button.style.colors.icon03
    }
}
