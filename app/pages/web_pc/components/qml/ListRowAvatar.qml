// A person's picture over its circle for the rows of long desktop lists: the avatar without the ring and badge
// parts these rows never show, so that a screen of rows builds a third of the items.
import QtQuick
import Korvella.Design

Rectangle {
    id: root
    property string url
    property real size: 32
    width: size
    height: size
    radius: size / 2
    color: Theme.tokens.colors.fill01
    AppImage {
        objectName: "avatarImage"
        anchors.fill: parent
        visible: root.url !== ""
        url: root.url
        radius: root.radius
    }
}
