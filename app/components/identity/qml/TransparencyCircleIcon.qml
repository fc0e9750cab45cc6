// A glyph on a translucent circle, for corners of cover images.
import QtQuick
import Korvella.Design

Rectangle {
    id: root
    property int icon: 0
    property real size: 24
    property real iconSize: 16
    property color backgroundColor: Theme.tokens.colors.scrimSecondary
    property color iconColor: "white"
    property real borderWidth: 0
    property color borderColor: Theme.tokens.colors.fill03
    width: size
    height: size
    radius: size / 2
    color: backgroundColor
    border.width: borderWidth
    border.color: borderColor
    KvlIcon {
        anchors.centerIn: parent
        codePoint: root.icon
        size: root.iconSize
        color: root.iconColor
    }
}
