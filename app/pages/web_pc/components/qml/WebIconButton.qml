// An icon button of desktop pages: the glyph in a size x size box, a grey hover tint clipped to the radius.
import QtQuick
import Korvella.Design

Item {
    id: root
    property int icon: 0
    property real iconSize: 20
    property color color: Theme.tokens.colors.icon03
    property real size: 28
    property var onTap: null
    property real padding: 0
    property real borderWidth: 0
    property color borderColor: "transparent"
    property real borderRadius: 4
    readonly property bool hovered: hover.hovered
    implicitWidth: size
    implicitHeight: size

    Rectangle {
        objectName: "webIconButtonTint"
        // A transparent box is still painted in every frame that covers it.
        visible: hover.hovered || root.borderWidth > 0
        anchors.fill: parent
        radius: root.borderRadius
        // The standard grey at alpha 50 of 255 while hovered.
        color: hover.hovered ? Qt.rgba(0x9E / 255, 0x9E / 255, 0x9E / 255, 50 / 255) : "transparent"
        border.width: root.borderWidth
        border.color: root.borderColor
    }
    KvlIcon {
        anchors.centerIn: parent
        codePoint: root.icon
        size: root.iconSize
        color: root.color
    }
    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    TapHandler { onTapped: if (typeof root.onTap === "function") root.onTap() }
}
