// One line that underlines itself while the pointer is over it, for names that act as links.
import QtQuick
import Korvella.Design

Text {
    id: root
    readonly property alias hovered: hover.hovered
    textFormat: Text.PlainText
    maximumLineCount: 1
    elide: Text.ElideRight
    font.family: Theme.controls.fontFamily
    font.underline: hover.hovered
    color: Theme.tokens.colors.text01

    HoverHandler {
        id: hover
        cursorShape: Qt.PointingHandCursor
    }
}
