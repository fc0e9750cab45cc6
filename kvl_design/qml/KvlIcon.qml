// One glyph of the design icon font, named by code point.
import QtQuick
import Korvella.Design

Text {
    property int codePoint: 0
    property real size: 24
    text: codePoint > 0 ? String.fromCodePoint(codePoint) : ""
    textFormat: Text.PlainText
    font.family: "icons"
    font.pixelSize: size
    color: Theme.tokens.colors.icon01
}
