// A selectable row or tile of desktop menus and lists: the content on selectedColor while selected, else
// transparent; hover, press and splash colours clipped to the radius.
import QtQuick
import Korvella.Design

Item {
    id: root
    property var onTap: null
    property var onTapDown: null
    property bool selected: false
    property color selectedColor: Theme.tokens.colors.fill02
    property color hoverColor: Theme.tokens.colors.fill02
    property color highlightColor: Theme.tokens.colors.fill03
    property color splashColor: Theme.tokens.colors.fill03
    property real radius: 8
    property real padding: 0
    property real margin: 0
    default property alias content: body.data
    readonly property bool hovered: hover.hovered
    readonly property bool pressed: tap.pressed
    implicitWidth: body.childrenRect.width + 2 * (padding + margin)
    implicitHeight: body.childrenRect.height + 2 * (padding + margin)

    Rectangle {
        id: surface
        objectName: "materialSurface"
        anchors.fill: parent
        anchors.margins: root.margin
        radius: root.radius
        color: root.selected ? root.selectedColor : "transparent"
        clip: true
        Rectangle {
            anchors.fill: parent
            radius: root.radius
            visible: hover.hovered || tap.pressed
            color: tap.pressed ? root.highlightColor : root.hoverColor
        }
        Item {
            id: body
            anchors.fill: parent
            anchors.margins: root.padding
        }
    }
    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    TapHandler {
        id: tap
        gesturePolicy: TapHandler.ReleaseWithinBounds
        onPressedChanged: if (pressed && typeof root.onTapDown === "function") root.onTapDown()
        onTapped: if (typeof root.onTap === "function") root.onTap()
    }
}
