// A list row in a card: fill03, a 1 px line03 border and 8 px corners.
import QtQuick
import Korvella.Design

Rectangle {
    default property alias content: body.data
    height: 78
    radius: 8
    color: Theme.tokens.colors.fill03
    border.width: 1
    border.color: Theme.tokens.colors.line03
    Item { id: body; anchors.fill: parent }
}
