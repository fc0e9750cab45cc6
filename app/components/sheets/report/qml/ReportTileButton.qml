// A small round control on an evidence image.
import QtQuick
import Korvella.Design

Rectangle {
    id: button
    property string label: ""
    signal tapped()
    width: 20; height: 20
    radius: 10
    color: Theme.tokens.colors.scrimPrimary
    Text {
        anchors.centerIn: parent
        text: button.label
        font.pixelSize: 14
        color: Theme.tokens.colors.fill04
    }
    TapHandler { onTapped: button.tapped() }
    HoverHandler { cursorShape: Qt.PointingHandCursor }
}
