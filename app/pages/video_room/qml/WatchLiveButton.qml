// "View Share" over a paused shared screen; the tile beneath takes the tap. Larger and rounded on a phone browser.
import QtQuick
import Korvella.Design
import Korvella.L10n

Rectangle {
    id: button
    property bool portrait: false
    implicitWidth: label.implicitWidth + (portrait ? 32 : 16)
    implicitHeight: label.implicitHeight + (portrait ? 16 : 8)
    radius: portrait ? height / 2 : 4
    color: Theme.tokens.colors.scrimPrimary
    Text {
        id: label
        anchors.centerIn: parent
        text: Tr.callViewShare
        color: "white"
        elide: Text.ElideRight
        maximumLineCount: 1
        font.pixelSize: button.portrait ? 16 : 13
    }
    HoverHandler { cursorShape: Qt.PointingHandCursor }
}
