// The large success sign of the result pages.
import QtQuick
import Korvella.Design

Rectangle {
    width: 88; height: 88
    radius: 44
    color: Theme.tokens.colors.primary02
    Text {
        anchors.centerIn: parent
        text: "\u2713"
        font.pixelSize: 52
        font.weight: Font.Bold
        color: "white"
    }
}
