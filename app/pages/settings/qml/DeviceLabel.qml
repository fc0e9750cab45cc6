import QtQuick
import Korvella.Design

Text {
    font.family: Theme.controls.fontFamily
    font.pixelSize: 14
    font.weight: Font.DemiBold
    color: Theme.tokens.colors.text02
}
