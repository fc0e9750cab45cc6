// An inline text link: no padding, no minimum size, the colour fades with hover, focus and press.
import QtQuick
import Korvella.Design

KvlButton {
    id: control
    property bool dangerous: false
    applyMinimumSize: false
    leftPadding: 0
    rightPadding: 0
    colors: ButtonStyle.link(Theme.tokens, dangerous, disabled, hovered, visualFocus, pressed)
}
