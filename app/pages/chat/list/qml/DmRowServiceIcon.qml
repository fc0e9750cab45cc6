// A service conversation's glyph on its disc. Made by the row's DmRowItem only while shown, as its child.
import QtQuick
import Korvella.Design
import Korvella.Components

Rectangle {
    id: service
    objectName: "dmServiceIcon"
    readonly property Item from: parent
    width: from ? from.avatarSize : 36
    height: width
    radius: width / 2
    color: Theme.tokens.colors.primary01
    KvlIcon {
        anchors.centerIn: parent
        codePoint: service.from ? service.from.serviceGlyph : 0
        size: Math.round(service.width * 0.55)
        color: "white"
    }
}
