// A heading of the report form.
import QtQuick
import Korvella.Design

Text {
    font.family: Theme.controls.fontFamily
    font.pixelSize: 14
    font.weight: Font.Medium
    lineHeight: 1.43
    color: Theme.tokens.colors.text02
    wrapMode: Text.Wrap
    width: parent ? parent.width : implicitWidth
}
