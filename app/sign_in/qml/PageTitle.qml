// The heading of a sign-up step.
import QtQuick
import Korvella.Design

Text {
    property int size: 24
    width: parent ? parent.width : implicitWidth
    wrapMode: Text.Wrap
    font.family: Theme.controls.fontFamily
    font.pixelSize: size
    font.weight: Font.DemiBold
    color: Theme.tokens.colors.text01
}
