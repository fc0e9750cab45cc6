// The content in a box whose colour becomes hoverColor while the pointer is over it.
import QtQuick
import Korvella.Design

Rectangle {
    id: root
    property color hoverColor: Theme.tokens.colors.background03
    property color restColor: "transparent"
    default property alias content: body.data
    readonly property bool hovered: hover.hovered
    color: hover.hovered ? hoverColor : restColor
    implicitWidth: body.childrenRect.width
    implicitHeight: body.childrenRect.height
    Item { id: body; anchors.fill: parent }
    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
}
