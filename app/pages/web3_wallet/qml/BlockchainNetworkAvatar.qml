// A network's round icon on the fill colour, with a thin outline.
import QtQuick
import Korvella.Design

Rectangle {
    id: avatar
    property string icon: ""
    property real size: 24
    property color borderColor: Qt.rgba(0, 0, 0, 0.05)
    property real borderWidth: 0.5
    width: size
    height: size
    radius: size / 2
    color: Theme.tokens.colors.fill04
    border.color: borderColor
    border.width: borderWidth
    Image {
        anchors.centerIn: parent
        width: avatar.size
        height: avatar.size
        sourceSize: Qt.size(avatar.size * 2, avatar.size * 2)
        source: avatar.icon
    }
}
