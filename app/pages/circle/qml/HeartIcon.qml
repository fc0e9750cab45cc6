// The like heart, filled in red when liked, outlined otherwise. The design icon font carries no heart, so the
// text face's heart signs draw it.
import QtQuick
import Korvella.Design

Text {
    property bool filled: false
    property real size: 16
    property color outlineColor: Theme.tokens.colors.text03
    property color filledColor: Theme.tokens.colors.redPrimary
    width: size
    height: size
    text: filled ? "\u2665" : "\u2661"
    textFormat: Text.PlainText
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    font.pixelSize: size
    color: filled ? filledColor : outlineColor
}
