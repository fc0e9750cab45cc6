// The "All" face of the member filters.
import QtQuick
import Korvella.Design

Rectangle {
    width: Theme.isDesktop ? 24 : 32
    height: width
    radius: width / 2
    color: Theme.tokens.colors.primary02
    Text {
        anchors.centerIn: parent
        text: "All"
        textFormat: Text.PlainText
        color: Theme.tokens.colors.achromaticColorsWhite
        font.family: Theme.controls.fontFamily
        font.pixelSize: 10
        font.weight: Font.Bold
    }
}
