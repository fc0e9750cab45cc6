// A group's picture, or its initial on the placeholder when it has none. Made by the row's DmRowItem only while
// shown, as its child.
import QtQuick
import Korvella.Design
import Korvella.Components

Avatar {
    id: group
    objectName: "dmGroupIcon"
    readonly property Item from: parent
    url: from ? from.avatar : ""
    size: from ? from.avatarSize : 36
    radius: 8
    Text {
        anchors.centerIn: parent
        visible: group.url === ""
        text: group.from && group.from.title.length > 0 ? group.from.title.charAt(0).toUpperCase() : "#"
        font.family: Theme.controls.fontFamily
        font.pixelSize: group.size / 2.4
        font.weight: Font.DemiBold
        color: Theme.tokens.colors.text03
    }
}
