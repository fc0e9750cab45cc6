// The touch list's search entry: it takes no input; a tap asks for the conversation search.
import QtQuick
import Korvella.Design
import Korvella.L10n

Item {
    signal tapped()
    Rectangle {
        objectName: "dmSearchEntry"
        anchors { fill: parent; leftMargin: 16; rightMargin: 16; topMargin: 8; bottomMargin: 8 }
        radius: 8
        color: Theme.tokens.colors.fill02
        Text {
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            text: Tr.dmListSearch
            font.family: Theme.controls.fontFamily
            font.pixelSize: 14
            color: Theme.tokens.colors.text04
        }
        HoverHandler { cursorShape: Qt.PointingHandCursor }
        TapHandler { onTapped: parent.parent.tapped() }
    }
}
